#!/usr/bin/env bash
# Takes the Windows pictures in docs/ from the real wordloom.exe under Wine:
# the main window after a conversion that failed, the settings dialog over
# it and the About box. Runs the program on an X server of its own
# (xvfb-run, 1024 x 768) in the Wine prefix of the Windows test build, with
# its virtual desktop and fonts (tools/wine-session.sh), where the tool
# wl_window_pictures of that build drives it and grabs each window.
#
#   docs/windows-screenshots.sh [BUILD-FOLDER]   (default: build-windows-test,
#                                                 which tools/test-windows.sh builds)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build-windows-test}" && pwd)

if [ -z "${WL_SCREENSHOTS_INSIDE:-}" ]; then
  for tool in xvfb-run wine convert; do
    command -v "$tool" >/dev/null || { echo "windows-screenshots.sh: $tool is not installed" >&2; exit 1; }
  done
  for program in app/wordloom.exe tests/e2e/wl_window_pictures.exe; do
    [ -f "$build/$program" ] || { echo "windows-screenshots.sh: build $build/$program first" >&2; exit 1; }
  done
  exec env WL_SCREENSHOTS_INSIDE=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build"
fi

source tools/wine-session.sh
start_wine_session "$build/wine-prefix"
# A folder of the prefix's own drive, C:\work, so the pictures show the same
# path in every run.
work=$WINEPREFIX/drive_c/work
rm -rf "$work"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/prog" "$work/scripts"
printf '; the first words of a boot image\r\n@start\r\n0x1234, start\r\n(3 +\r\n' \
  >"$work/scripts/boot.txt"
# The settings file in code page 932 (the section is [設定]): the window a
# little off the corner, and Notepad as the editor.
printf '[\x90\xdd\x92\xe8]\r\nWIN_X=40\r\nWIN_Y=40\r\nCFLAG=1\r\nENAME=%s\r\n' \
  'C:\Windows\notepad.exe' >"$work/prog/WLoom.ini"

wine "$build/tests/e2e/wl_window_pictures.exe" "$(winepath -w "$build/app/wordloom.exe")" \
  'C:\work' </dev/null
for picture in main-window settings-dialog about; do
  convert "$work/$picture.bmp" -strip "docs/windows-$picture.png"
done
echo "docs/windows-main-window.png, docs/windows-settings-dialog.png and docs/windows-about.png written"
