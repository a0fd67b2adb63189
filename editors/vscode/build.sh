#!/usr/bin/env bash
# Builds the VS Code extension: installs its npm packages as the lock file
# pins them (from the npm registry), tests the grammar, bundles the client
# with esbuild and packages everything into dist/wordloom-VERSION.vsix
# at the top of the tree with @vscode/vsce. Needs node and npm (tools/deps.sh
# test installs them).
set -euo pipefail
cd "$(dirname "$0")"

npm ci --no-audit --no-fund --loglevel=error
npm test
mkdir -p ../../dist
npm run package --silent -- --skip-license --allow-missing-repository
