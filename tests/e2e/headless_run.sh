#!/usr/bin/env bash
# A headless run on a fresh data folder exits cleanly and leaves a valid store and a log behind;
# a bad flag is refused in one line naming it; no display without --headless is a clear error.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$game" --headless --frames 60 --seed 7 --data-dir "$dir/data"
test -s "$dir/data/crewbuild.log"
test -f "$dir/data/prefs.sqlite3"
[ "$(sqlite3 "$dir/data/prefs.sqlite3" 'pragma integrity_check')" = ok ]
# The SDK's own log lines: local time, then " Quillary: ", then the message.
grep -Eq '[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{6} Quillary: Initialize AppMetrica' \
    "$dir/data/crewbuild.log"

if "$game" --headless --frames=-3 --data-dir "$dir/data" 2>"$dir/err"; then
    echo "negative frame count accepted" >&2; exit 1
fi
[ "$(wc -l <"$dir/err")" -eq 1 ]
grep -q -- --frames "$dir/err"
if "$game" --no-such-flag 2>"$dir/err"; then echo "unknown flag accepted" >&2; exit 1; fi
[ "$(wc -l <"$dir/err")" -eq 1 ]
grep -q -- --no-such-flag "$dir/err"
if env -u DISPLAY -u WAYLAND_DISPLAY "$game" --frames 1 --data-dir "$dir/data" 2>"$dir/err"; then
    echo "ran without a display" >&2; exit 1
fi
[ "$(wc -l <"$dir/err")" -eq 1 ]
grep -q -- --headless "$dir/err"

# SIGTERM ends an endless run cleanly.
"$game" --headless --data-dir "$dir/data" --log-level warning &
pid=$!
sleep 0.5
kill -TERM "$pid"
wait "$pid"
echo "e2e headless run: ok"
