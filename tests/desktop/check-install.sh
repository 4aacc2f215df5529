#!/bin/sh
# Checks an installed game under PREFIX (cmake --install, or the Debian package unpacked):
# the three programs, the desktop entry, the icons, the privacy page, the design data and the
# package's copyright and changelog are where the desktop and Debian's tools look for them,
# and the console runs from there. Given the package too (check-install.sh PREFIX DEB), it
# also checks the package's description and that its version is the changelog's.
set -eu
prefix=$1
deb=${2-}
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
doc="$prefix/share/doc/orvanta"
head -n 1 "$doc/copyright" 2>/dev/null |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "share/doc/orvanta/copyright is missing or not in the machine-readable format"
for field in Files Copyright License; do
  grep -q "^$field: [^ ]" "$doc/copyright" || fail "share/doc/orvanta/copyright has no $field"
done
changelog="$doc/changelog.Debian.gz"
[ -s "$changelog" ] || fail "share/doc/orvanta/changelog.Debian.gz is missing"
header=$(head -c 8 "$changelog" | od -An -tx1 | tr -d ' \n')
case $header in
  1f8b08*) ;;
  *) fail "share/doc/orvanta/changelog.Debian.gz is no gzip file" ;;
esac
gzip -t "$changelog" 2>/dev/null || fail "share/doc/orvanta/changelog.Debian.gz is damaged"
# Compressed with -n: the header holds no file name (flag 8) and no time stamp, so that two
# builds of one version give the same package.
[ $((0x$(echo "$header" | cut -c7-8) & 8)) -eq 0 ] || fail "the changelog's gzip header names a file"
[ "$(echo "$header" | cut -c9-16)" = 00000000 ] || fail "the changelog's gzip header holds a time"
top=$(gzip -dc "$changelog" | head -n 1)
echo "$top" | grep -Eq '^orvanta \([0-9][^)]*\) [a-z-]+; urgency=[a-z]+$' ||
  fail "the changelog does not begin with an entry of orvanta: $top"
gzip -dc "$changelog" | grep -Eq '^ -- .+ <.+>  [A-Z][a-z]{2}, [0-9]{2} [A-Z][a-z]{2} [0-9]{4} ' ||
  fail "the changelog's entry has no sign-off line"
if [ -n "$deb" ]; then
  version=$(dpkg-deb -f "$deb" Version)
  echo "$top" | grep -q "^orvanta ($version) " ||
    fail "the package's version $version is not the changelog's: $top"
  # The description as Debian's tools show it: a short line, then the long description,
  # every line of which begins with a space, a lone "." between paragraphs, within 80
  # columns; and no semicolon a list of strings left between two words.
  description=$(dpkg-deb -f "$deb" Description)
  summary=$(echo "$description" | head -n 1)
  [ -n "$summary" ] || fail "the package has no short description"
  [ "${#summary}" -le 80 ] || fail "the short description is longer than 80 columns"
  long=$(echo "$description" | tail -n +2)
  [ -n "$long" ] || fail "the package has no long description"
  echo "$long" | grep -qv '^ ' && fail "a line of the long description does not begin with a space"
  echo "$long" | grep -Eq '^ ?[[:space:]]*$' && fail "the long description has an empty line (not \" .\")"
  echo "$long" | awk 'length > 80 { exit 1 }' || fail "a line of the long description is over 80 columns"
  echo "$description" | grep -Eq ' ;|;([^ ]|$)' && fail "the description has a stray semicolon: $description"
fi
"$prefix/bin/orvanta-sim" --help >/dev/null || fail "orvanta-sim --help does not run"
"$prefix/bin/orvanta-save" --help >/dev/null || fail "orvanta-save --help does not run"
"$prefix/bin/orvanta" --help >/dev/null || fail "orvanta --help does not run"
# The installed console plays a month on the installed design data, too.
printf 'newlife Ada 0 1\ndays 31\nquit\n' |
  "$prefix/bin/orvanta-sim" --data "$prefix/share/orvanta/data" --data-dir "$prefix/../life" \
    >/dev/null || fail "orvanta-sim does not play on the installed data"
echo "installed under $prefix: all there"
