#!/usr/bin/env bash
# Builds Wordloom and runs every test: once as built (the Debian package's
# among them), once more under AddressSanitizer and UndefinedBehaviorSanitizer,
# then a short pass of the fuzzers; then the Windows build's tests under Wine
# (the MSI's and the zip's among them), and a check that wordloomc.exe writes
# the images that wordloomc writes.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/deps.sh test
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORDLOOM_PACKAGES=ON >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test -j "$jobs" --output-on-failure --timeout 300

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWORDLOOM_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp \
  ctest --test-dir build-sanitize -j "$jobs" --output-on-failure --timeout 600

# A short pass of every fuzzer (libFuzzer under ASan and UBSan).
fuzz/run.sh 20

# The Windows build: its tests under Wine, then the released wordloomc.exe
# (and its zip) against the images of the Linux one. The zip's build makes
# the VS Code extension with editors/vscode/build.sh, which tests its
# grammar in node first.
WORDLOOM_JOBS=$jobs tools/test-windows.sh
tools/check-windows-images.sh

# Every step above stops the script on a failure, so reaching here means all passed.
count() { ctest --test-dir "$1" -N | sed -n 's/^Total Tests: //p'; }
total=$(( $(count build-test) + $(count build-sanitize) + $(count build-windows-test) ))
echo "tests: $total passed, 0 failed"
