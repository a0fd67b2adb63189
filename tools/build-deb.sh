#!/usr/bin/env bash
# Builds Wordloom in Release into build-deb/ (installing what it needs with
# apt-get) and writes its Debian package to dist/wordloom_VERSION_ARCH.deb:
# the window with its desktop entry and icons, wordloomc, the language
# server wordloom-lsp, the man pages, the bash completion and the guides
# (packaging/debian.cmake).
#   sudo dpkg -i dist/wordloom_VERSION_ARCH.deb   (or: sudo apt install ./dist/...)
set -euo pipefail
cd "$(dirname "$0")/.."

tools/deps.sh package
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DWORDLOOM_TESTS=OFF \
      -DWORDLOOM_PACKAGES=ON >/dev/null
cmake --build build-deb
rm -f build-deb/packages/*.deb
(cd build-deb && cpack -G DEB >/dev/null)

mkdir -p dist
for package in build-deb/packages/*.deb; do
  name=$(basename "$package")
  cp "$package" "dist/$name.part"
  mv "dist/$name.part" "dist/$name"
  echo "dist/$name"
done
