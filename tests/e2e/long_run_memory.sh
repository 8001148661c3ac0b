#!/usr/bin/env bash
# A long autoplayed run holds no more memory at level 50 than at level 5, give or take 1 MB: nothing the
# game keeps grows with the levels played (pool records, recorded analytics calls, pooled labels).
set -euo pipefail
game="$1"
dir=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
# Freed blocks that the address sanitizer holds back would read as growth.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0:thread_local_quarantine_size_kb=0"

# 0.1 s frames: the fiftieth level ends after about 17,000 s of game time.
"$game" --headless --autoplay --fixed-dt 0.1 --frames 400000 --seed 5 --log-level off --data-dir "$dir/data" \
    >"$dir/out" 2>&1 &
pid=$!

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }
# Polls the output for a level's line and reads the resident memory then, in KB.
rss_after_level() {
    while ! grep -q "^level $1 completed" "$dir/out"; do
        kill -0 "$pid" 2>/dev/null || { cat "$dir/out"; echo "the run ended before level $1" >&2; exit 1; }
        sleep 0.02
    done
    rss
}
at5=$(rss_after_level 5)
at50=$(rss_after_level 50)
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "resident memory: ${at5} KB after level 5, ${at50} KB after level 50"
[ $((at50 - at5)) -le 1024 ] || { echo "memory grew by $((at50 - at5)) KB" >&2; exit 1; }
echo "e2e long_run_memory: ok"
