#!/usr/bin/env bash
# Cross-builds wordloom.exe (the window), wordloomc.exe and wordloom-lsp.exe
# (the language server) for 64-bit Windows with MinGW-w64 (installing what it needs with apt-get) into
# build-windows/, and puts dist/wordloom-VERSION-windows-x64.zip together:
# the programs, the README and the example scripts. The programs need no DLL
# beyond Windows' own.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/deps.sh windows
version=$(sed -n 's/^project(Wordloom VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=wordloom-$version-windows-x64

cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=Release -DWORDLOOM_TESTS=OFF >/dev/null
cmake --build build-windows

stage=build-windows/stage/$name
rm -rf build-windows/stage
mkdir -p "$stage/examples"
x86_64-w64-mingw32-strip -o "$stage/wordloom.exe" build-windows/app/wordloom.exe
x86_64-w64-mingw32-strip -o "$stage/wordloomc.exe" build-windows/wordloomc.exe
x86_64-w64-mingw32-strip -o "$stage/wordloom-lsp.exe" build-windows/lsp/wordloom-lsp.exe
cp README.md "$stage/"
cp examples/example.txt examples/example_include.txt "$stage/examples/"

# Written beside its place and moved there, so a failed run leaves no half zip.
mkdir -p dist
rm -f "dist/$name.zip.part"
(cd build-windows/stage && zip -qrX "../../dist/$name.zip.part" "$name")
mv "dist/$name.zip.part" "dist/$name.zip"
echo "dist/$name.zip"
