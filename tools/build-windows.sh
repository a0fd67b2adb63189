#!/usr/bin/env bash
# Cross-builds wordloom.exe (the window), wordloomc.exe and wordloom-lsp.exe
# (the language server) for 64-bit Windows with MinGW-w64 (installing what
# it needs with apt-get) into build-windows/, and writes the two packages of
# them (packaging/) to dist/:
#   wordloom-VERSION-windows-x64.msi   the installer
#   wordloom-VERSION-windows-x64.zip   the programs, README.txt, the guides,
#                                      the example scripts and the VS Code
#                                      extension (made by the build with
#                                      editors/vscode/build.sh: node, npm
#                                      and the npm registry)
# The programs need no DLL beyond Windows' own.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/deps.sh windows
version=$(sed -n 's/^project(Wordloom VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=wordloom-$version-windows-x64

cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=Release -DWORDLOOM_TESTS=OFF -DWORDLOOM_PACKAGES=ON >/dev/null
cmake --build build-windows

# Copied beside their places and moved there, so a failed run leaves no half file.
mkdir -p dist
for package in "$name.msi" "$name.zip"; do
  cp "build-windows/packages/$package" "dist/$package.part"
  mv "dist/$package.part" "dist/$package"
  echo "dist/$package"
done
