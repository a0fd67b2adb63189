# Sourced by the scripts that run Windows programs under Wine:
#   start_wine_session PREFIX
# makes the Wine prefix PREFIX once (later runs find it ready) with a
# desktop for windows, starts one wineserver that is kept for the whole
# run, so that a program starts in a fraction of a second instead of
# seconds, and stops it when the script exits. Console programs need no
# display; windows need an X server (xvfb-run) to be drawn on.
start_wine_session() {
  export WINEPREFIX=$1
  export WINEDEBUG=-all
  # Shortcuts that an installer makes stay in the prefix: Wine's menu
  # builder would copy them into the Linux desktop's menus.
  export WINEDLLOVERRIDES=winemenubuilder.exe=d
  # wineboot returns before the prefix is complete; the server it started
  # ends when the prefix is.
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Making the Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
  # Windows are drawn on an X server; with one, the prefix gets a desktop.
  if [ -n "${DISPLAY:-}" ]; then prepare_wine_desktop; fi
  wineserver -p >/dev/null 2>&1 </dev/null
  trap 'wineserver -k 2>/dev/null || true' EXIT
  # The first program started brings up Wine's own services, which would
  # otherwise inherit, and hold open, the output pipe of a later program
  # (a test's listing, say).
  wine cmd.exe /c exit >/dev/null 2>&1 </dev/null
}

# The prefix's desktop, set up once: a virtual desktop of 1024 x 768 (the
# screen of xvfb-run), so that windows get Windows' own frames and title
# bars with no X window manager, and fonts for the texts of the program:
# Wine's Marlett, which draws the buttons of title bars, and Debian's IPA
# gothic faces, standing in for the faces the dialog templates name and
# linked to Wine's interface face (Tahoma, which stands for a face of the
# system's then) for the Japanese of titles and menus.
prepare_wine_desktop() {
  local marker="$WINEPREFIX/wordloom-desktop-2"
  [ -f "$marker" ] && return 0
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  local font
  for font in /usr/share/wine/fonts/marlett.ttf \
              /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf \
              /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf; do
    [ -f "$font" ] && ln -sf "$font" "$fonts/"
  done
  # A multi-string value of the registry as regedit's hex(7) bytes.
  local link
  link=$(printf 'ipagp.ttf,IPAPGothic\0\0' | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 -v |
         tr -s ' \n' ',,' | sed 's/^,//; s/,$//')
  local reg="$WINEPREFIX/wordloom-desktop.reg"
  { printf '\xff\xfe'
    iconv -f UTF-8 -t UTF-16LE <<END
Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]
"ＭＳ ゴシック"="IPAGothic"
"ＭＳ Ｐゴシック"="IPAPGothic"
"MS Gothic"="IPAGothic"
"MS PGothic"="IPAPGothic"
"MS UI Gothic"="IPAPGothic"

[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]
"Tahoma"=hex(7):$link

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]
"Default"="1024x768"
END
  } >"$reg"
  wine regedit "$(winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1 </dev/null
  # The desktop takes its settings when it starts: the server, and the
  # desktop with it, go before the session begins.
  wineserver -k 2>/dev/null || true
  wineserver -w
  touch "$marker"
}
