#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while.
#
#   fuzz/run.sh [SECONDS [TARGET...]]
#
# SECONDS is the time per target (default 20, the short pass CI runs).
# TARGET is any of fuzz_conversion, fuzz_settings, fuzz_editor_command, fuzz_lsp
# (default: every target that is built). Environment:
#   BUILD_DIR  the build folder (default build-fuzz)
#   WORKERS    parallel fuzzing processes per target (libFuzzer -fork, default 1)
#   CC_VERSION clang version to use (default 14)
# Each target starts from its seed corpus in fuzz/corpus/<target> and keeps
# what it learns in $BUILD_DIR/corpus/<target>, so a later run goes on from
# there. A crash, sanitizer report, timeout or failed check stops the target
# and leaves the input in $BUILD_DIR/artifacts/<target>/; the script then
# exits 1. See fuzz/README.md for longer runs.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
shift || true
build=${BUILD_DIR:-build-fuzz}
workers=${WORKERS:-1}
version=${CC_VERSION:-14}

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="clang++-$version" >/dev/null
all_targets=(fuzz_conversion fuzz_settings fuzz_editor_command fuzz_lsp)
known=$(ninja -C "$build" -t targets all)
built=()
for t in "${all_targets[@]}"; do
  if grep -q "^$t:" <<<"$known"; then built+=("$t"); fi
done
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then targets=("${built[@]}"); fi
cmake --build "$build" --target "${targets[@]}"

status=0
for t in "${targets[@]}"; do
  seeds=fuzz/corpus/${t#fuzz_}
  corpus=$build/corpus/$t
  artifacts=$build/artifacts/$t
  mkdir -p "$corpus" "$artifacts"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096
           -print_final_stats=1 -artifact_prefix="$artifacts/")
  [ -f "fuzz/dict/${t#fuzz_}.dict" ] && options+=(-dict="fuzz/dict/${t#fuzz_}.dict")
  [ "$workers" -gt 1 ] && options+=(-fork="$workers")
  echo "== $t: $seconds s"
  if ! "$build/$t" "${options[@]}" "$corpus" "$seeds" 2>"$build/$t.log"; then
    echo "!! $t failed; the input is in $artifacts/, the log in $build/$t.log"
    tail -n 40 "$build/$t.log"
    status=1
  else
    grep -E '^#[0-9]+.*cov:' "$build/$t.log" | tail -n 1 || true
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$build/$t.log" || true
  fi
done
exit $status
