#!/bin/sh
# Checks an installed game under PREFIX (cmake --install, or the Debian package unpacked):
# the three programs, the desktop entry, the icons, the privacy page and the design data are
# where the desktop looks for them, and the console runs from there.
set -eu
prefix=$1
fail() {
  echo "installed under $prefix: $*" >&2
  exit 1
}
for program in orvanta orvanta-sim orvanta-save; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing"
done
entry="$prefix/share/applications/orvanta.desktop"
[ -s "$entry" ] || fail "share/applications/orvanta.desktop is missing"
grep -qx 'Exec=orvanta' "$entry" || fail "the desktop entry does not start orvanta"
grep -qx 'Icon=orvanta' "$entry" || fail "the desktop entry names no icon orvanta"
for px in 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${px}x${px}/apps/orvanta.png"
  [ -s "$icon" ] || fail "the ${px} px icon is missing"
  # A PNG of that size: the signature, then the header's width and height.
  head -c 24 "$icon" | od -An -tx1 | tr -d ' \n' | grep -q "^89504e470d0a1a0a" ||
    fail "the ${px} px icon is no PNG"
  size=$(printf '%08x%08x' "$px" "$px")
  head -c 24 "$icon" | od -An -tx1 | tr -d ' \n' | grep -q "$size\$" ||
    fail "the ${px} px icon is not ${px}x${px}"
done
grep -q "sends nothing anywhere" "$prefix/share/orvanta/privacy.html" ||
  fail "share/orvanta/privacy.html is missing"
[ -s "$prefix/share/orvanta/data/jobs.json" ] || fail "share/orvanta/data is missing"
"$prefix/bin/orvanta-sim" --help >/dev/null || fail "orvanta-sim --help does not run"
"$prefix/bin/orvanta-save" --help >/dev/null || fail "orvanta-save --help does not run"
"$prefix/bin/orvanta" --help >/dev/null || fail "orvanta --help does not run"
# The installed console plays a month on the installed design data, too.
printf 'newlife Ada 0 1\ndays 31\nquit\n' |
  "$prefix/bin/orvanta-sim" --data "$prefix/share/orvanta/data" --data-dir "$prefix/../life" \
    >/dev/null || fail "orvanta-sim does not play on the installed data"
echo "installed under $prefix: all there"
