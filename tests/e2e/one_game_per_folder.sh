#!/usr/bin/env bash
# A second game started on a data folder that a running game holds says so in one line naming the folder,
# exits 1 and writes nothing there: the first plays on and its level never goes backwards. Once the first is
# killed, the next start plays.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
first=
trap '[ -n "$first" ] && kill -KILL "$first" 2>/dev/null; rm -rf "$dir"' EXIT
data="$dir/data"
store="$data/prefs.sqlite3"
level() { sqlite3 "$store" "select coalesce((select value from prefs where key = 'CurrentLevelNumber'), 1)"; }

# 0.05 s frames play a level in a few seconds.
"$game" --headless --autoplay --fixed-dt 0.05 --seed 3 --data-dir "$data" >"$dir/first.out" 2>&1 &
first=$!
for _ in $(seq 400); do [ -f "$store" ] && grep -q starting "$dir/first.out" && break; sleep 0.05; done
grep -q starting "$dir/first.out" || { echo "the first game did not start" >&2; cat "$dir/first.out" >&2; exit 1; }

levels=()
for second in 1 2 3; do
    levels+=("$(level)")
    names=$(ls -A "$data")
    starts=$(grep -c starting "$data/crewbuild.log" || true)
    status=0
    "$game" --headless --autoplay --fixed-dt 0.05 --seed 4 --frames 600 --data-dir "$data" >"$dir/out" 2>"$dir/err" ||
        status=$?
    [ "$status" -eq 1 ] || { echo "second game $second: exit $status, not 1" >&2; cat "$dir/err" >&2; exit 1; }
    [ "$(wc -l <"$dir/err")" -eq 1 ] && [ ! -s "$dir/out" ] || {
        echo "second game $second: not one line:" >&2; cat "$dir/out" "$dir/err" >&2; exit 1; }
    grep -qF "$data is already in use by another crewbuild" "$dir/err" || {
        echo "second game $second: $(cat "$dir/err")" >&2; exit 1; }
    [ "$(ls -A "$data")" = "$names" ] || { echo "second game $second made files: $(ls -A "$data")" >&2; exit 1; }
    [ "$(grep -c starting "$data/crewbuild.log" || true)" -eq "$starts" ] || {
        echo "second game $second wrote to the log" >&2; exit 1; }
    kill -0 "$first" || { echo "the first game stopped" >&2; cat "$dir/first.out" >&2; exit 1; }
    sleep 1
done
levels+=("$(level)")
kill -KILL "$first"
wait "$first" || true
first=
levels+=("$(level)")
for ((i = 1; i < ${#levels[@]}; ++i)); do
    [ "${levels[i]}" -ge "${levels[i - 1]}" ] || { echo "the level went backwards: ${levels[*]}" >&2; exit 1; }
done

# The killed game's lock went with it.
"$game" --headless --autoplay --fixed-dt 0.05 --seed 5 --frames 60 --data-dir "$data" >"$dir/out" 2>&1 || {
    echo "the start after a killed game was refused:" >&2; cat "$dir/out" >&2; exit 1; }
[ "$(level)" -ge "${levels[-1]}" ]
echo "e2e one game per folder: ok (levels ${levels[*]})"
