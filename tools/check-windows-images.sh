#!/usr/bin/env bash
# Checks that wordloomc.exe, run under Wine, writes byte for byte the images
# that wordloomc writes on Linux: for every workload of the benchmark
# (bench/gen_workloads.py, at every scale) and for the example, in both byte
# orders; and, for the example, the image in every text form with its
# listing, map and dependency file, which differ only in their line ends
# (CR LF by default on Windows, LF on Linux), so each is compared with the
# other program's asked for by --line-ends. Builds both programs first
# (build-windows/ and build-images/).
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

# The example in every text form, with its listing, map and dependency
# file, as NAME.FORMAT and beside it: PROGRAM... runs in the example's
# folder, so that both programs name its files alike.
text_files() {  # NAME FORMAT PROGRAM...
  local name=$1 format=$2
  shift 2
  (cd "$work" && "$@" -f "$format" -o "$name.$format" --listing "$name.$format.lst" \
     --map "$name.$format.map" -MD -MF "$name.$format.d" -MT image example.txt </dev/null)
}
linux=$PWD/build-images/wordloomc
windows=$PWD/build-windows/wordloomc.exe
texts=0
for format in ihex ihex-word srec vmem mif coe c; do
  # Each program by default against the other told its line ends.
  text_files linux-crlf "$format" "$linux" --line-ends=crlf
  text_files windows-crlf "$format" wine "$windows"
  text_files linux-lf "$format" "$linux"
  text_files windows-lf "$format" wine "$windows" --line-ends=lf
  for ends in crlf lf; do
    for file in "" .lst .map .d; do
      cmp "$work/linux-$ends.$format$file" "$work/windows-$ends.$format$file"
      texts=$((texts + 1))
    done
  done
done
echo "wordloomc.exe wrote the same image as wordloomc for all $checked conversions"
echo "and the same $texts text files, with CR LF by default on Windows and LF on Linux"
