#!/usr/bin/env bash
# An autoplayed run killed (SIGKILL) or hung up on (SIGHUP) at random moments leaves a store that passes its
# integrity check and whose crew is worth exactly the hires it paid for (a hire is one level-1 worker; two
# level-n workers merge into one level-n+1), a log of whole lines, and a game that carries on from there.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
data="$dir/data"
store="$data/prefs.sqlite3"
value() { sqlite3 "$store" "select value from prefs where key = '$1'"; }
worth() {
    sqlite3 "$store" "select coalesce(sum(1 << (json_extract(w.value, '$.level') - 1)), 0)
                      from prefs, json_each(prefs.value) w where prefs.key = 'WorkersDatas'"
}
check() {
    local what="$1"
    [ "$(sqlite3 "$store" 'pragma integrity_check')" = ok ] || { echo "$what: store damaged" >&2; exit 1; }
    local hires crew
    hires=$(value PurchasedWorkers)
    crew=$(worth)
    [ "${hires:-0}" -eq "$crew" ] || {
        echo "$what: $hires hires paid for, but the crew is worth $crew: $(value WorkersDatas)" >&2; exit 1; }
}
# Whole lines only, once a run has opened the log again: it ends with a line break and every line starts with
# its time stamp.
check_log() {
    [ "$(tail -c 1 "$data/crewbuild.log" | od -An -c | tr -d ' ')" = '\n' ] || {
        echo "the log ends in a half line" >&2; tail -c 200 "$data/crewbuild.log" >&2; exit 1; }
    if grep -v '^\[20[0-9][0-9]-' "$data/crewbuild.log" | head -1 | grep -q .; then
        echo "a broken log line: $(grep -v '^\[20[0-9][0-9]-' "$data/crewbuild.log" | head -1)" >&2; exit 1
    fi
}

RANDOM=$$
hired_before=0
for round in 1 2 3 4 5 6; do
    signal=KILL
    [ $((round % 2)) -eq 0 ] && signal=HUP
    # 0.05 s frames run a level in a few seconds: moments early (consent, first hires) and deep in play.
    delay=$(printf '0.%02d' $((RANDOM % 90 + 5)))
    [ "$round" -gt 4 ] && delay=$((RANDOM % 2 + 1)).$((RANDOM % 10))
    "$game" --headless --autoplay --fixed-dt 0.05 --seed "$round" --data-dir "$data" >"$dir/out" 2>&1 &
    pid=$!
    # No program can catch a hang-up before its main() runs (a loaded machine can take a while to get there):
    # the hang-up comes once the game has said it is starting.
    if [ "$signal" = HUP ]; then
        for _ in $(seq 200); do grep -q starting "$dir/out" 2>/dev/null && break; sleep 0.05; done
    fi
    sleep "$delay"
    kill -"$signal" "$pid"
    status=0
    wait "$pid" || status=$?
    if [ "$signal" = HUP ] && [ "$status" -ne 0 ]; then
        echo "SIGHUP did not end the run cleanly (status $status)" >&2; cat "$dir/out" >&2; exit 1
    fi
    [ -f "$store" ] || continue  # killed before the store was made
    check "round $round (SIG$signal after ${delay}s)"
    hired=$(value PurchasedWorkers)
    [ "${hired:-0}" -ge "$hired_before" ] || { echo "round $round lost hires: $hired < $hired_before" >&2; exit 1; }
    hired_before=${hired:-0}
done
if [ "$signal" = HUP ]; then
    grep -q "crewbuild stopped after" "$data/crewbuild.log" || { echo "no clean stop after SIGHUP" >&2; exit 1; }
fi

# The next run carries on from what the last kill left.
level=$(value CurrentLevelNumber)
"$game" --headless --autoplay --fixed-dt 0.05 --frames 600 --seed 99 --data-dir "$data" >"$dir/out" 2>&1 || {
    cat "$dir/out"; exit 1; }
check "the run after"
check_log
[ "$(value CurrentLevelNumber)" -ge "${level:-1}" ]
[ "$(value PurchasedWorkers)" -ge "$hired_before" ]
echo "e2e kill and resume: ok ($hired_before hires, crew worth $(worth), level $(value CurrentLevelNumber))"
