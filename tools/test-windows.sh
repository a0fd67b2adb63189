#!/usr/bin/env bash
# Cross-builds Wordloom for Windows with MinGW-w64 and runs its tests under
# Wine: the compiler's, the platform's and wordloomc's. CTest starts every
# test program through the emulator of the toolchain file, in a Wine prefix
# of the build's own. The prefix is made once (later runs find it ready),
# and one wineserver is kept for the whole run, so that a test program
# starts in a fraction of a second instead of seconds; it is stopped at the
# end. The tests need no display.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/deps.sh windows
jobs=${WORDLOOM_JOBS:-$(nproc)}
build=build-windows-test
export WINEPREFIX=$PWD/$build/wine-prefix
export WINEDEBUG=-all

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

# The prefix before anything runs in it: its first start takes many seconds.
# wineboot returns before the prefix is complete; the server it started
# ends when the prefix is.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Making the Wine prefix $WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
# The first program started brings up Wine's own services, which would
# otherwise inherit, and hold open, the output pipe of a test's listing.
wine cmd.exe /c exit >/dev/null 2>&1 </dev/null

cmake --build "$build" -j "$jobs"
# About one Wine start in a thousand ends at once with status 1, before the
# program runs; a test is run a second time when it fails, so only a test
# that fails twice fails the run.
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300 --repeat until-pass:2
