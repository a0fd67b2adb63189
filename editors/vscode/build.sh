#!/usr/bin/env bash
# Builds the VS Code extension: installs its npm packages as the lock file
# pins them (from the npm registry), tests the grammar, bundles the client
# with esbuild and packages everything into FOLDER/wordloom-VERSION.vsix
# with @vscode/vsce, FOLDER being dist/ at the top of the tree unless given
# (the Windows zip's build gives its own). Needs node and npm (tools/deps.sh
# test and windows install them).
#   editors/vscode/build.sh [FOLDER]
set -euo pipefail
out=$(realpath -m "${1:-$(dirname "$0")/../../dist}")
cd "$(dirname "$0")"

npm ci --no-audit --no-fund --loglevel=error
npm test
mkdir -p "$out"
npm run package --silent -- --skip-license --allow-missing-repository --out "$out/"
