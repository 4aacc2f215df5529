#!/bin/sh
# The client keeps its scale between runs, and sets a damaged settings file aside with a
# message, starting on the defaults. Arguments: the client, a scratch directory.
set -eu
client=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir/config/orvanta"
export XDG_CONFIG_HOME="$dir/config"
settings="$dir/config/orvanta/settings.json"

printf '{"scale": 1.5, "width": 450, "height": 900}\n' >"$settings"
"$client" --headless --size 1200x1000 --data-dir "$dir/data" --script tests/desktop/kept-scale.cscript
grep -q '"scale": 1.4,' "$settings" || { echo "the scale was not kept:"; cat "$settings"; exit 1; }

printf 'not json' >"$settings"
out=$("$client" --headless --size 450x900 --frames 2 --data-dir "$dir/data" 2>&1)
echo "$out"
echo "$out" | grep -q "could not be read" || { echo "no message for the damaged file"; exit 1; }
[ "$(cat "$settings.damaged")" = "not json" ] || { echo "the damaged file was not kept"; exit 1; }
grep -q '"scale": 1.0,' "$settings" || { echo "the defaults were not written:"; cat "$settings"; exit 1; }
