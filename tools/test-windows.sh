#!/usr/bin/env bash
# Cross-builds Wordloom for Windows with MinGW-w64 and runs its tests under
# Wine: the compiler's, the platform's, wordloomc's and the window's, and
# those of its MSI and zip. CTest
# starts every test program through the emulator of the toolchain file, in
# a Wine prefix of the build's own, with one wineserver for the whole run
# (tools/wine-session.sh), all on an X server of their own (xvfb-run), on
# which the window's tests draw wordloom.exe's windows.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/deps.sh windows
if [ -z "${WL_WINDOWS_TESTS_INSIDE:-}" ]; then
  exec env WL_WINDOWS_TESTS_INSIDE=1 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$@"
fi
jobs=${WORDLOOM_JOBS:-$(nproc)}
build=build-windows-test

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORDLOOM_PACKAGES=ON >/dev/null

# The prefix is the one the toolchain file names for the emulator.
source tools/wine-session.sh
start_wine_session "$PWD/$build/wine-prefix"

cmake --build "$build" -j "$jobs"
# About one Wine start in a thousand ends at once with status 1, before the
# program runs; a test is run a second time when it fails, so only a test
# that fails twice fails the run.
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300 --repeat until-pass:2
