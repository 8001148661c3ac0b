#!/usr/bin/env bash
# The game in a window (run under Xvfb by under_xvfb.sh): a scripted drag plays through, the screenshot of
# the last frame has the window's size and shows the boot scene's consent popup over the sky; level 1 in the
# middle of its build shows the hotel with its element half revealed, a worker on the zone it was dragged
# to with its level label and a money pop-up rising over it, the shop's buttons, the coins and the progress
# bar; other sizes come out at their size; a screenshot without the window is refused; SIGTERM ends a
# windowed run cleanly, with the store committed and the last frame saved.
set -euo pipefail
game="$1"
probe="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cat >"$dir/drag.txt" <<'SCRIPT'
# press near the bottom, drag up across the popup, let go
2 down 270 100
6 move 270 300
10 move 270 500
14 up 270 500
SCRIPT
"$game" --frames 30 --seed 3 --data-dir "$dir/data" --script "$dir/drag.txt" --screenshot "$dir/shot.png"
grep -q "Input script played: 4 pointer events up to frame 14" "$dir/data/crewbuild.log"
grep -q "Screenshot of frame 30 written to $dir/shot.png" "$dir/data/crewbuild.log"

# Size, colour count, then (from the top-left): the dimmed sky, the navy card, the green accept button.
read -r width height colours <<<"$("$probe" "$dir/shot.png" | head -1)"
[ "$width" = 540 ] && [ "$height" = 960 ] || { echo "screenshot is ${width}x${height}" >&2; exit 1; }
[ "$colours" -gt 2 ] || { echo "screenshot holds $colours colours" >&2; exit 1; }
mapfile -t px < <("$probe" "$dir/shot.png" 270 40 270 275 270 660 | tail -3)
read -r r g b <<<"${px[0]}"; [ "$b" -lt 150 ] && [ "$b" -gt 20 ] || { echo "shade: ${px[0]}" >&2; exit 1; }
read -r r g b <<<"${px[1]}"; [ "$r" -lt 80 ] && [ "$b" -gt $((r + 20)) ] || { echo "panel: ${px[1]}" >&2; exit 1; }
read -r r g b <<<"${px[2]}"; [ "$g" -gt $((r + 60)) ] || { echo "accept button: ${px[2]}" >&2; exit 1; }

# Level 1 as a previous session left it: consent given, past the tutorial, six workers on the bench and
# 38.6% of the house's hit points dealt, so the walls of the hotel's third storey are the element being built,
# revealed to half their height.
mkdir -p "$dir/level"
guids=""
for i in 1 2 3 4 5 6; do guids="$guids{\"guid\":\"0000000$i-0000-4000-8000-00000000000$i\",\"level\":1},"; done
sqlite3 "$dir/level/prefs.sqlite3" <<SQL
CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT NOT NULL, value);
INSERT INTO prefs VALUES ('StartedLevel', 'int', 1);
INSERT INTO prefs VALUES ('QuillaryGDPR', 'int', 1);
INSERT INTO prefs VALUES ('TutorialStage', 'int', 10);
INSERT INTO prefs VALUES ('WorkersDatas', 'string', '[${guids%,}]');
INSERT INTO prefs VALUES ('SavedDamageOnLevel', 'int', 1);
INSERT INTO prefs VALUES ('DamagedHouseValue', 'float', 386.0);
INSERT INTO prefs VALUES ('CoinsCount', 'float', 1234.0);
SQL
# The image pixel (from the top-left) of a world point through the game scene's camera: high behind the
# bench at (0, 17, -22), looking at (0, 2, -1), 50 degrees, on the 540 x 960 screen.
pixel() {
    awk -v px="$1" -v py="$2" -v pz="$3" 'BEGIN {
        cx = 0; cy = 17; cz = -22; fx = -cx; fy = 2 - cy; fz = -1 - cz; w = 540; h = 960
        n = sqrt(fx*fx + fy*fy + fz*fz); fx /= n; fy /= n; fz /= n
        rx = fz; rz = -fx; n = sqrt(rx*rx + rz*rz); rx /= n; rz /= n
        ux = fy*rz; uy = fz*rx - fx*rz; uz = -fy*rx
        dx = px - cx; dy = py - cy; dz = pz - cz
        x = dx*rx + dz*rz; y = dx*ux + dy*uy + dz*uz; z = dx*fx + dy*fy + dz*fz
        t = sin(25 * 3.14159265 / 180) / cos(25 * 3.14159265 / 180)
        printf "%d %d\n", (x / (z * t * w / h) + 1) / 2 * w, h - (y / (z * t) + 1) / 2 * h }'
}
up() { read -r x y <<<"$1"; echo "$x $((960 - y))"; }  # the script counts from the bottom-left
spot0=$(pixel -5 0.6 -7); zone0=$(pixel -4.5 0 -3); between=$(pixel -4.7 0 -5)
cat >"$dir/to_zone.txt" <<SCRIPT
# the worker on the first bench spot onto the free front-left zone
120 down $(up "$spot0")
124 move $(up "$between")
128 move $(up "$zone0")
132 up $(up "$zone0")
SCRIPT
"$game" --frames 258 --fixed-dt 0.0166667 --seed 5 --data-dir "$dir/level" --script "$dir/to_zone.txt" \
    --screenshot "$dir/level.png" --log-level warning
# Each check names a pixel and what it must look like: r, g, b compared as a shell expression.
check() {
    local what="$1" xy="$2" test="$3" r g b
    read -r r g b <<<"$("$probe" "$dir/level.png" $xy | tail -1)"
    if ! (( $test )); then echo "$what at $xy is $r $g $b, wanted $test" >&2; exit 1; fi
}
check "the first floor (house, not background)" "$(pixel -2 1.4 -2.5)" 'r > 150 && r > g && g > b'
# A pier of the third storey's front wall (the hotel stands turned 20 degrees): sand below the cut; above
# it, past the cut, the cream floor inside.
check "the built lower part of the third storey" "$(pixel -0.76 4.6 -2.735)" 'r > 150 && r > g && g > b && b < 130'
check "where the third storey's top would be: the floor inside seen past the cut" "$(pixel -0.76 5.6 -2.735)" 'b > 150'
# It has turned to face the house, so the camera may see its face in the sun or its side in shade.
check "the worker standing on zone 0" "$(pixel -4.5 0.6 -3)" 'r > 140 && g > 80 && g < 170 && b < 70 && r > g + 40'
check "the first bench spot, left empty" "$(pixel -5 0.05 -7)" 'b > r && r < 120'
check "the hire button, green" "35 870" 'g > r + 60 && g > b + 60'
check "the speed button, blue" "205 870" 'b > r + 100 && b > g'
check "the spot button, orange" "375 870" 'r > 200 && g > 100 && b < 90'
check "the shop panel's rounded corner, scene behind it" "6 803" 'g > r && g > b'
check "the shop panel beside its corner" "16 860" 'b > r && b > g'
check "the progress bar's fill" "125 125" 'g > r + 60 && g > b + 60'
check "the progress bar's empty part" "400 125" 'r < 80 && g < 80'
# White ink of the labels that stand in the world, in a box of the image: sampled pixels near white. The
# scene has no white of its own there (sky, grass, worker orange).
white_in() {
    local args="" x y
    for ((y = $2; y <= $4; y += 2)); do for ((x = $1; x <= $3; x += 2)); do args="$args $x $y"; done; done
    "$probe" "$dir/level.png" $args | tail -n +2 | awk '$1 > 230 && $2 > 230 && $3 > 230' | wc -l
}
read -r lx ly <<<"$(pixel -4.5 2.0 -3)"
ink=$(white_in $((lx - 12)) $((ly - 12)) $((lx + 12)) $((ly + 12)))
[ "$ink" -gt 2 ] || { echo "no level label over the worker on zone 0 (ink $ink)" >&2; exit 1; }
# The worker earns from the frame it lands (132); its first pop-up takes off about two seconds later and
# fades within one, so frame 258 catches it white on its way up from 5 units above the income point.
read -r sx sy <<<"$(pixel -4.5 5 -3)"; read -r ex ey <<<"$(pixel -4.5 10.5 -3)"
ink=$(white_in $((ex - 12)) "$ey" $((sx + 12)) "$sy")
[ "$ink" -gt 10 ] || { echo "no money pop-up over the working worker (ink $ink)" >&2; exit 1; }
# The coins read "1.2k" in white beside the coin.
ink=0
for x in $(seq 100 4 160); do
    read -r r g b <<<"$("$probe" "$dir/level.png" "$x" 45 | tail -1)"
    (( r > 200 && g > 200 && b > 200 )) && ink=$((ink + 1))
done
[ "$ink" -gt 2 ] || { echo "no coin count drawn" >&2; exit 1; }

"$game" --frames 3 --data-dir "$dir/small" --width 360 --height 640 --screenshot "$dir/small.png"
[ "$("$probe" "$dir/small.png" | head -1 | cut -d' ' -f1-2)" = "360 640" ]

if "$game" --headless --frames 3 --data-dir "$dir/h" --screenshot "$dir/h.png" 2>"$dir/err"; then
    echo "screenshot accepted without a window" >&2; exit 1
fi
[ "$(wc -l <"$dir/err")" -eq 1 ] && grep -q -- "--screenshot needs the window" "$dir/err"
test ! -e "$dir/h"

# A display that cannot be reached is refused in one line; SDL's offscreen fallback is no window to play in.
if DISPLAY=:987 "$game" --frames 3 --data-dir "$dir/gone" 2>"$dir/err"; then
    echo "ran without a reachable display" >&2; exit 1
fi
[ "$(wc -l <"$dir/err")" -eq 1 ] && grep -q -- "--headless" "$dir/err" || { cat "$dir/err" >&2; exit 1; }
test ! -e "$dir/gone"

# SIGTERM ends an endless windowed run: quit notification, store committed, last frame saved.
"$game" --data-dir "$dir/term" --log-level info --screenshot "$dir/term.png" &
pid=$!
for _ in $(seq 100); do grep -q "Quillary: Initialize AppMetrica" "$dir/term/crewbuild.log" 2>/dev/null && break; sleep 0.1; done
sleep 0.5
kill -TERM "$pid"
wait "$pid"
grep -q "crewbuild stopped after" "$dir/term/crewbuild.log"
[ "$(sqlite3 "$dir/term/prefs.sqlite3" 'pragma integrity_check')" = ok ]
[ "$("$probe" "$dir/term.png" | head -1 | cut -d' ' -f1-2)" = "540 960" ]
echo "window game run: ok"
