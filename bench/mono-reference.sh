#!/usr/bin/env bash
# The save codec beside the runtime it speaks to. Where Mono is installed (mono, mcs), builds
# a small C# program declaring the same record as the game (the interoperability test's
# peer), and for the long life's save (about 60 KB) and a short life's (about 4 KB) times,
# in-process after warm-up: the runtime's Deserialize and Serialize, our decoder and encoder
# on the same bytes, and memcpy of those bytes. Prints the medians and the ratios.
#
#   bench/mono-reference.sh [BUILD_DIR]     (default build/release, built if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"

if ! command -v mono >/dev/null || ! command -v mcs >/dev/null; then
  echo "bench/mono-reference.sh: Mono is not installed (apt-get install mono-devel)" >&2
  exit 2
fi
if [ "$build" = build/release ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target orvanta_save_reference >/dev/null
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mcs -nologo -optimize+ -main:SaveBench -out:"$work/SaveBench.exe" \
  tests/save/mono/SaveDataPeer.cs bench/mono/SaveBench.cs
"$build/bench/orvanta_save_reference" write "$work"

printf '%-7s %8s | %12s %12s | %12s %12s | %10s | %9s %9s | %s\n' file bytes \
  "mono read" "mono write" "our decode" "our encode" memcpy "read x" "write x" path
for name in large short; do
  file="$work/$name.save"
  read -r _ mono_read mono_write < <(mono --optimize=all "$work/SaveBench.exe" "$file")
  read -r _ our_decode our_encode copy path < <("$build/bench/orvanta_save_reference" time "$file")
  awk -v n="$name" -v b="$(stat -c %s "$file")" -v mr="$mono_read" -v mw="$mono_write" \
    -v d="$our_decode" -v e="$our_encode" -v c="$copy" -v p="$path" 'BEGIN {
      printf "%-7s %8d | %9.2f us %9.2f us | %9.2f us %9.2f us | %7.3f us | %8.0fx %8.0fx | %s\n",
        n, b, mr, mw, d, e, c, mr / d, mw / e, p
      printf "%-7s %8s   decode is %.1fx memcpy, encode %.1fx memcpy\n", "", "", d / c, e / c
    }'
done
