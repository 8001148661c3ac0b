#!/usr/bin/env bash
# ./play runs the game in the folder it was called from: a relative data folder and script given from
# elsewhere are the caller's, not the checkout's. The tests' own build stands in for ./play's.
set -euo pipefail
game="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir=$(mktemp -d)
name="play-relative-$$"
trap 'rm -rf "$dir" "$root/$name"' EXIT

mkdir -p "$dir/caller/scripts"
printf '2 down 270 480\n12 up 270 480\n' >"$dir/caller/scripts/tap.txt"
(cd "$dir/caller" && CREWBUILD_PLAY_GAME="$game" "$root/play" --headless --frames 30 --seed 5 \
    --data-dir "$name" --script scripts/tap.txt --log-level info >/dev/null)
test -f "$dir/caller/$name/prefs.sqlite3"
grep -q "Input script played: 2 pointer events up to frame 12" "$dir/caller/$name/crewbuild.log"
if [ -e "$root/$name" ]; then echo "the data folder was made in the checkout" >&2; exit 1; fi
echo "e2e play relative paths: ok"
