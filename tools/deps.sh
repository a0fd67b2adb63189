#!/usr/bin/env bash
# Installs the Debian packages that building (and, with "test", testing)
# Wordloom needs; with "package", what making its Debian package, man pages
# and guides needs; with "windows", what cross-building it for Windows,
# making its MSI and zip (with the VS Code extension) and testing them
# under Wine need. Quick when everything is there already.
set -euo pipefail

if [ "${1:-}" = "windows" ]; then
  # gcc, libc6-dev and libx11-dev build the tests' drag source for the X
  # server (tests/e2e/xdnd_drop.c).
  packages=(cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 fonts-wine googletest zip
            xvfb xauth fonts-ipafont-gothic gcc libc6-dev libx11-dev nlohmann-json3-dev wixl
            msitools pandoc python3)
else
  packages=(cmake ninja-build g++ pkg-config libxcb1-dev qt6-base-dev qt6-translations-l10n fonts-ipafont-gothic
            nlohmann-json3-dev)
fi
# The Debian package: pandoc renders the guides and the window's man page,
# help2man wordloomc's; dpkg-shlibdeps finds the dependencies; lintian, man
# and bash-completion check the package.
if [ "${1:-}" = "package" ] || [ "${1:-}" = "test" ]; then
  packages+=(pandoc help2man gzip dpkg-dev lintian man-db bash-completion)
fi
if [ "${1:-}" = "test" ]; then
  packages+=(libgtest-dev xvfb xauth xdotool openbox desktop-file-utils clang-14 libclang-rt-14-dev
             srecord binutils gcc make neovim python3)
fi
# The VS Code extension (tested, and packaged for the Windows zip) is built
# with node and npm; a node of another origin that is there already (with
# its own npm) is used as it is.
if [ "${1:-}" = "test" ] || [ "${1:-}" = "windows" ]; then
  command -v npm >/dev/null || packages+=(nodejs npm)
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
