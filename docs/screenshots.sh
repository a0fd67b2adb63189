#!/usr/bin/env bash
# Takes the screenshots in docs/ from the real program: the main window
# after a conversion that failed, and the settings dialog over it. Runs
# wordloom on an X server of its own (xvfb-run, 1024 x 768), drives it with
# xdotool and grabs each window with wl_grab_window, a small tool of the
# test build. Without a window manager the pictures show the windows'
# insides, with no title bar.
#
#   docs/screenshots.sh [BUILD-FOLDER]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)

if [ -z "${WL_SCREENSHOTS_INSIDE:-}" ]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "screenshots.sh: $tool is not installed" >&2; exit 1; }
  done
  for program in app/wordloom tests/e2e/wl_grab_window; do
    [ -x "$build/$program" ] || { echo "screenshots.sh: build $build/$program first" >&2; exit 1; }
  done
  exec env -u QT_QPA_PLATFORM WL_SCREENSHOTS_INSIDE=1 \
    xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build"
fi

work=$(mktemp -d)
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/prog" "$work/scripts"
cp "$build/app/wordloom" "$work/prog/"
printf '; the first words of a boot image\r\n@start\r\n0x1234, start\r\n(3 +\r\n' \
  >"$work/scripts/boot.txt"
# The settings file in code page 932 (the section is [設定]): vim in an
# xterm, on the error's line.
printf '[\x90\xdd\x92\xe8]\r\nCFLAG=1\r\nSFLAG=1\r\nSOPT=-e vim\r\nLFLAG=1\r\nLOPT=+\r\n%s\r\n' \
  'ENAME=/usr/bin/xterm' >"$work/prog/WLoom.ini"

# Started in the script's folder on its bare name, so the error message
# names it the same way.
(cd "$work/scripts" && XDG_CONFIG_HOME="$work/xdg" exec "$work/prog/wordloom" boot.txt) &
pid=$!

# Waits up to 10 seconds for a visible window of the program whose title
# matches $1 and prints its id.
find_window() {
  for _ in $(seq 100); do
    id=$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  echo "screenshots.sh: no window titled $1" >&2
  return 1
}

main=$(find_window '^Wordloom - ')
eval "$(xdotool getwindowgeometry --shell "$main")"
# The convert button's middle: 150 dialog units across of the window's 172,
# 16.5 units above its bottom edge; a unit down is 13/12 of one across in
# the dialog font.
x=$((WIDTH * 150 / 172))
y=$((HEIGHT - WIDTH * 33 * 13 / (172 * 2 * 12)))
xdotool mousemove --window "$main" "$x" "$y" click 1
sleep 1
"$build/tests/e2e/wl_grab_window" "$main" docs/main-window.png

xdotool windowfocus "$main"
sleep 0.3
xdotool key alt+f
sleep 0.5
xdotool key s
dialog=$(find_window '^設定 \[Wordloom\]$')
sleep 0.5
"$build/tests/e2e/wl_grab_window" "$dialog" docs/settings-dialog.png
xdotool key Escape
sleep 0.3
xdotool windowfocus "$main"
xdotool key alt+f
sleep 0.5
xdotool key x
wait "$pid" || true
echo "docs/main-window.png and docs/settings-dialog.png written"
