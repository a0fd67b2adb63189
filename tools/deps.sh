#!/usr/bin/env bash
# Installs the Debian packages that building (and, with "test", testing)
# Wordloom needs. Quick when everything is there already.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-translations-l10n fonts-ipafont-gothic)
if [ "${1:-}" = "test" ]; then
  packages+=(libgtest-dev xvfb xauth xdotool desktop-file-utils clang-14 libclang-rt-14-dev
             srecord binutils gcc make)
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
