#!/usr/bin/env bash
# Checks that wordloomc.exe, run under Wine, writes byte for byte the images
# that wordloomc writes on Linux: for every workload of the benchmark
# (bench/gen_workloads.py, at every scale) and for the example, in both byte
# orders. Builds both programs first (build-windows/ and build-images/).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/build-windows.sh >/dev/null
tools/deps.sh
cmake -S . -B build-images -G Ninja -DCMAKE_BUILD_TYPE=Release -DWORDLOOM_TESTS=OFF >/dev/null
cmake --build build-images --target wordloomc >/dev/null

work=build-images/work
rm -rf "$work"
mkdir -p "$work"
python3 bench/gen_workloads.py "$work/workloads" >/dev/null
cp examples/example.txt examples/example_include.txt "$work/"

source tools/wine-session.sh
start_wine_session "$PWD/build-windows/wine-prefix"

checked=0
for script in "$work/example.txt" "$work"/workloads/*/*/main.txt; do
  for order in -b -l; do
    build-images/wordloomc "$order" -o "$script.linux$order.bin" "$script"
    wine build-windows/wordloomc.exe "$order" -o "$script.windows$order.bin" "$script" </dev/null
    cmp "$script.linux$order.bin" "$script.windows$order.bin"
    checked=$((checked + 1))
  done
done
echo "wordloomc.exe wrote the same image as wordloomc for all $checked conversions"
