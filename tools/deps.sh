#!/usr/bin/env bash
# Installs the Debian packages that building (and, with "test", testing)
# Wordloom needs; with "windows", what cross-building it for Windows and
# testing it under Wine need. Quick when everything is there already.
set -euo pipefail

if [ "${1:-}" = "windows" ]; then
  packages=(cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 fonts-wine googletest zip
            xvfb xauth fonts-ipafont-gothic python3)
else
  packages=(cmake ninja-build g++ pkg-config libxcb1-dev qt6-base-dev qt6-translations-l10n fonts-ipafont-gothic)
fi
if [ "${1:-}" = "test" ]; then
  packages+=(libgtest-dev xvfb xauth xdotool openbox desktop-file-utils clang-14 libclang-rt-14-dev
             srecord binutils gcc make python3)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
