#!/usr/bin/env bash
# The Windows zip as its users unpack it:
#   check_zip.sh CMAKE ZIP FOLDER
# (CMAKE unpacks it; FOLDER is the one folder it must hold). It holds the
# three programs and the VS Code extension that README.txt names, a
# package VS Code installs. README.txt and the guides have CR LF line ends
# and nothing else, README.txt a UTF-8 byte-order mark and the name of
# every guide, and every link of a guide (a page, a part of one, a picture)
# resolves inside the zip: to a guide beside it and an id in it, or to data
# of its own.
set -euo pipefail
cmake=$1 zip=$(realpath "$2") top=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "check_zip: $*" >&2; failed=1; }

(cd "$work" && "$cmake" -E tar xf "$zip")
[ "$(ls "$work")" = "$top" ] || fail "the zip holds $(ls "$work" | tr '\n' ' ')instead of $top/ alone"
root=$work/$top
for file in wordloom.exe wordloomc.exe wordloom-lsp.exe README.txt examples/example.txt \
            examples/example_include.txt; do
  [ -f "$root/$file" ] || fail "$file is missing"
done

# Every line ended by CR LF: as many CRs as LFs, each line's last byte a
# CR, and a line end at the end.
crlf_only() {
  local lines
  lines=$(wc -l <"$1")
  [ "$lines" -gt 0 ] && [ "$(tr -cd '\r' <"$1" | wc -c)" -eq "$lines" ] &&
    [ "$(grep -c $'\r$' "$1")" -eq "$lines" ] && [ -z "$(tail -c 1 "$1" | tr -d '\n')" ]
}

readme=$root/README.txt
crlf_only "$readme" || fail "README.txt has line ends other than CR LF"
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = "efbbbf" ] ||
  fail "README.txt does not begin with a UTF-8 byte-order mark"
iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null || fail "README.txt is not UTF-8"

guides=("$root"/guides/*.html)
[ -f "${guides[0]}" ] || fail "the zip holds no guides"
for guide in "${guides[@]}"; do
  name=guides/$(basename "$guide")
  crlf_only "$guide" || fail "$name has line ends other than CR LF"
  grep -qF "guides\\$(basename "$guide")" "$readme" || fail "README.txt does not name $name"
  # Every href and src, each on a line of its own.
  while IFS= read -r link; do
    case $link in
      data:* | https://* | http://*) continue ;;
    esac
    page=${link%%#*} part=
    [[ $link == *#* ]] && part=${link#*#}
    target=$guide
    if [ -n "$page" ]; then
      target=$root/guides/$page
      [ -f "$target" ] || { fail "$name links to $link, which is not in the zip"; continue; }
    fi
    if [ -n "$part" ] && ! grep -qF "id=\"$part\"" "$target"; then
      fail "$name links to $link, and $(basename "$target") has no id \"$part\""
    fi
  done < <(grep -oE '(href|src)="[^"]*"' "$guide" | sed -E 's/^(href|src)="//; s/"$//')
done
# The extension README.txt tells how to install: a zip with its manifest
# and its package.json where VS Code looks for them.
vsix=$(grep -oE 'wordloom-[0-9.]+\.vsix' "$readme" | sort -u)
if [ "$(echo "$vsix" | wc -w)" -ne 1 ]; then
  fail "README.txt names no one .vsix but '$vsix'"
elif [ ! -f "$root/$vsix" ]; then
  fail "README.txt names $vsix, which is not in the zip"
else
  listed=$(cd "$work" && "$cmake" -E tar tf "$root/$vsix")
  for part in extension.vsixmanifest extension/package.json; do
    grep -qx "$part" <<<"$listed" || fail "$vsix holds no $part"
  done
fi
for mentioned in $(grep -oE 'guides\\[A-Za-z0-9_.-]+\.html' "$readme" | tr '\\' '/'); do
  [ -f "$root/$mentioned" ] || fail "README.txt names $mentioned, which is not in the zip"
done
exit $failed
