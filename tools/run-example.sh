#!/usr/bin/env bash
# Builds Wordloom and opens its window on the bundled example script. On a
# machine without a display it compiles the example with wordloomc instead
# and shows the image as a hex dump.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DWORDLOOM_TESTS=OFF >/dev/null
cmake --build build

example=examples/example.txt
if [ -x build/app/wordloom ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  # Falls through to wordloomc when the display can't be opened.
  build/app/wordloom "$example" && exit 0
fi

echo "No display to open the window on: compiling $example with wordloomc instead."
build/wordloomc -o build/example.bin "$example"
echo "Image of $example (big-endian, $(stat -c %s build/example.bin) bytes):"
od -A x -t x1z -v build/example.bin
