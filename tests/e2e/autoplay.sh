#!/usr/bin/env bash
# The play driver, playing through the pointer, finishes level 1 headless on a fresh data folder and starts
# level 2, walking through the tutorial on the way; the store then holds the next level and house and the
# finished tutorial, and a second run on the same folder carries on from there.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
store="$dir/data/prefs.sqlite3"
value() { sqlite3 "$store" "select value from prefs where key = '$1'"; }

# 0.05 s frames: 6000 frames are 300 s of game time, well past level 1's two to three minutes.
"$game" --headless --autoplay --fixed-dt 0.05 --frames 6000 --seed 11 --data-dir "$dir/data" >"$dir/out1" 2>&1 || {
    cat "$dir/out1"; exit 1; }
grep -q "level 1 completed" "$dir/out1" || { cat "$dir/out1"; echo "level 1 not completed" >&2; exit 1; }
[ "$(value CurrentLevelNumber)" -ge 2 ]
[ "$(value CurrentHouse_)" -ge 1 ]
[ -n "$(value CoinsCount)" ]
grep -q '"af_level_complete"' "$dir/data/analytics.jsonl" || grep -q 'level_complete' "$dir/data/analytics.jsonl"
[ "$(value TutorialStage)" = 4 ] || { echo "tutorial stage $(value TutorialStage)" >&2; exit 1; }
[ "$(grep -c '"af_tutorial_complete"' "$dir/data/analytics.jsonl")" = 1 ] || { echo "tutorial end not reported once" >&2; exit 1; }

level=$(value CurrentLevelNumber)
"$game" --headless --autoplay --fixed-dt 0.05 --frames 200 --seed 12 --data-dir "$dir/data" >"$dir/out2" 2>&1 || {
    cat "$dir/out2"; exit 1; }
[ "$(value CurrentLevelNumber)" -ge "$level" ]
echo "e2e autoplay: ok (level $(value CurrentLevelNumber) reached)"
