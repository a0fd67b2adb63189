#!/usr/bin/env bash
# Runs the whole benchmark with one command: installs what it needs, builds
# wordloomc in Release in its own folder, writes the workloads, checks that
# wordloomc, NASM and GNU as + objcopy give the same images, times them and
# the floor, and prints the table.
#
#   bench/run.sh            the full run (a few minutes)
#   bench/run.sh --quick    fewer runs per command, for a first look
#   bench/run.sh --only data,labels
#   bench/run.sh --instructions   also count instructions with callgrind (repeatable)
#   bench/run.sh --micro    the Google Benchmark binary of the inner loops instead
#   bench/run.sh --window   the window's start-up instead: start to shown, under Xvfb
#
# Environment: WL_BENCH_BUILD (default build-bench), WL_BENCH_WORK (the
# workloads and outputs; default WL_BENCH_BUILD/work).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${WL_BENCH_BUILD:-$root/build-bench}
work=${WL_BENCH_WORK:-$build/work}

micro=0
window=0
args=()
for a in "$@"; do
  case "$a" in
    --micro) micro=1 ;;
    --window) window=1 ;;
    *) args+=("$a") ;;
  esac
done

# Debian packages: the build, the peers, the timer.
packages=(cmake g++ python3 nasm binutils hyperfine)
for a in "$@"; do [ "$a" = --instructions ] && packages+=(valgrind); done
command -v ninja >/dev/null || packages+=(ninja-build)
[ $micro -eq 1 ] && packages+=(libbenchmark-dev)
[ $window -eq 1 ] && packages+=(qt6-base-dev xvfb xauth libxcb1-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DWORDLOOM_MICROBENCH=$([ $micro -eq 1 ] && echo ON || echo OFF) >/dev/null
if [ $micro -eq 1 ]; then
  cmake --build "$build" --target wl_microbench
  exec "$build/wl_microbench" "${args[@]}"
fi
if [ $window -eq 1 ]; then
  cmake --build "$build" --target wordloom wl_window_start
  echo "wordloom, from start to its window shown (Xvfb, 20 runs):"
  exec xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/wl_window_start" 20 "$build/wordloom/app/wordloom" "${args[@]}"
fi
cmake --build "$build" --target wordloomc wl_floor wl_peak

# The workloads depend only on the generator: write them again when it changed.
stamp="$work/.generator"
sum=$(sha256sum "$here/gen_workloads.py" | cut -d' ' -f1)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$sum" ]; then
  echo "Writing the workloads into $work"
  rm -rf "$work"
  mkdir -p "$work"
  python3 "$here/gen_workloads.py" "$work"
  echo "$sum" >"$stamp"
fi

python3 "$here/bench.py" --build "$build" --work "$work" \
  --json "$build/results.json" --markdown "$build/results.md" "${args[@]}"
