#!/usr/bin/env bash
# A person's drags on the work area, replayed headless: six saved workers fill the bench; one is dragged
# onto the free work zone and earns coins there, and two others are dragged together and merge. The store
# read back holds the coins and the roster with one worker fewer, one of them a level higher.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
data="$dir/data"
mkdir -p "$data"

# The store as a previous session left it: past the first launch, six level-1 workers in the roster.
guids=""
for i in 1 2 3 4 5 6; do
    guids="$guids{\"guid\":\"0000000$i-0000-4000-8000-00000000000$i\",\"level\":1},"
done
roster="[${guids%,}]"
sqlite3 "$data/prefs.sqlite3" <<SQL
CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT NOT NULL, value);
INSERT INTO prefs VALUES ('StartedLevel', 'int', 1);
INSERT INTO prefs VALUES ('WorkersDatas', 'string', '$roster');
SQL

# Screen pixels of world points, seen by the game scene's camera (high behind the bench, looking at the
# house) on the headless 540x960 screen.
screen() {
    python3 - "$1" "$2" "$3" <<'PY'
import math, sys
px, py, pz = map(float, sys.argv[1:4])
cam, look, fov, w, h = (0.0, 17.0, -22.0), (0.0, 2.0, -1.0), 50.0, 540, 960
f = [l - c for l, c in zip(look, cam)]
n = math.sqrt(sum(v * v for v in f)); f = [v / n for v in f]
r = [f[2], 0.0, -f[0]]  # up x forward
n = math.sqrt(sum(v * v for v in r)); r = [v / n for v in r]
u = [f[1] * r[2] - f[2] * r[1], f[2] * r[0] - f[0] * r[2], f[0] * r[1] - f[1] * r[0]]
d = [px - cam[0], py - cam[1], pz - cam[2]]
x, y, z = (sum(a * b for a, b in zip(d, axis)) for axis in (r, u, f))
hh = math.tan(math.radians(fov) / 2)
print(f"{(x / (z * hh * w / h) + 1) / 2 * w:.1f} {(y / (z * hh) + 1) / 2 * h:.1f}")
PY
}
# Bench spots stand 2 units apart at z = -7 (x = -5 ... 5); zone 0 at (-4.5, 0, -3). A worker is pressed at
# its middle, 0.6 above the floor.
spot0=$(screen -5 0.6 -7); spot1=$(screen -3 0.6 -7); spot2=$(screen -1 0.6 -7)
zone0=$(screen -4.5 0 -3); mid=$(screen -4.7 0 -5)
cat >"$dir/drags.txt" <<SCRIPT
# the worker on the first spot onto the free zone
120 down $spot0
124 move $mid
128 move $zone0
132 up $zone0
# the worker on the second spot onto the one on the third: the same level, they merge
160 down $spot1
164 move $spot2
168 up $spot2
SCRIPT
"$game" --headless --frames 420 --seed 5 --data-dir "$data" --script "$dir/drags.txt"

if ! grep -q "Input script played: 7 pointer events" "$data/crewbuild.log"; then
    echo "the script was not played" >&2; exit 1
fi
stored() { sqlite3 "$data/prefs.sqlite3" "SELECT value FROM prefs WHERE key = '$1'"; }
levels=$(stored WorkersDatas | python3 -c 'import json,sys; print(" ".join(str(w["level"]) for w in sorted(json.load(sys.stdin), key=lambda w: w["level"])))')
coins=$(stored CoinsCount)
[ "$levels" = "1 1 1 1 2" ] || { echo "roster after the drags: $levels" >&2; exit 1; }
python3 -c "import sys; sys.exit(0 if float('${coins:-0}') > 0 else 1)" || { echo "no coins earned: ${coins:-none}" >&2; exit 1; }
grep -q '"af_worker_2_opened"' "$data/analytics.jsonl" || { echo "level 2 not reported" >&2; exit 1; }
echo "e2e drag to zone: ok (roster $levels, coins $coins)"
