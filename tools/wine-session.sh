# Sourced by the scripts that run Windows programs under Wine:
#   start_wine_session PREFIX
# makes the Wine prefix PREFIX once (later runs find it ready), starts one
# wineserver that is kept for the whole run, so that a program starts in a
# fraction of a second instead of seconds, and stops it when the script
# exits. Nothing needs a display.
start_wine_session() {
  export WINEPREFIX=$1
  export WINEDEBUG=-all
  # wineboot returns before the prefix is complete; the server it started
  # ends when the prefix is.
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Making the Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
  wineserver -p >/dev/null 2>&1 </dev/null
  trap 'wineserver -k 2>/dev/null || true' EXIT
  # The first program started brings up Wine's own services, which would
  # otherwise inherit, and hold open, the output pipe of a later program
  # (a test's listing, say).
  wine cmd.exe /c exit >/dev/null 2>&1 </dev/null
}
