#!/bin/sh
# A recorded session replays to the same life: two sessions (the second continuing the life
# the first saved) are each played while recorded, then the recordings are played into
# directories of their own; the saves must be equal, byte for byte. A file that cannot be
# written is refused at start, and so is a replay without a directory of its own.
# Arguments: the client, a scratch directory.
set -eu
client=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"
export XDG_CONFIG_HOME="$dir/config"
save=OrvantaSim.Save

"$client" --headless --data-dir "$dir/played" --script tests/desktop/recorded-session.cscript \
  --record "$dir/first.cscript"
"$client" --headless --data-dir "$dir/replayed" --script "$dir/first.cscript"
cmp "$dir/played/$save" "$dir/replayed/$save" || { echo "the first replay differs"; exit 1; }

# The second begins from the saved life: the recording carries it.
"$client" --headless --data-dir "$dir/played" --script tests/desktop/resumed-session.cscript \
  --record "$dir/second.cscript"
grep -q '^start-save "' "$dir/second.cscript" || { echo "no life at start recorded"; exit 1; }
grep -q '^signal term$' "$dir/second.cscript" || { echo "the signal was not recorded"; exit 1; }
"$client" --headless --data-dir "$dir/second" --script "$dir/second.cscript"
cmp "$dir/played/$save" "$dir/second/$save" || { echo "the second replay differs"; exit 1; }

if out=$("$client" --headless --data-dir "$dir/none" --frames 1 --record "$dir/no/such/dir/x" 2>&1); then
  echo "a recording that cannot be written was not refused"; exit 1
fi
echo "$out" | grep -q "cannot record into $dir/no/such/dir/x" || { echo "$out"; exit 1; }
[ ! -e "$dir/none/$save" ] || { echo "a refused run left a save"; exit 1; }

if out=$("$client" --headless --script "$dir/first.cscript" 2>&1); then
  echo "a replay without --data-dir was not refused"; exit 1
fi
echo "$out" | grep -q "pass --data-dir" || { echo "$out"; exit 1; }
