#!/usr/bin/env bash
# A headless run replays a pointer script to its end; a malformed script is refused before the run starts,
# with one error line naming the file and the line; a missing script is refused too.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cat >"$dir/drag.txt" <<'SCRIPT'
# press in the middle of the screen, drag down and to the right, let go
2 down 270 480
5 move 300 420   # halfway
8 move 330 360
12 up 330 360
SCRIPT
"$game" --headless --frames 30 --seed 3 --data-dir "$dir/data" --script "$dir/drag.txt"
grep -q "Input script played: 4 pointer events up to frame 12" "$dir/data/crewbuild.log"

printf '2 down 270 480\n\n3 drag 280 470\n9 up 280 470\n' >"$dir/bad.txt"
if "$game" --headless --frames 30 --data-dir "$dir/data2" --script "$dir/bad.txt" 2>"$dir/err"; then
    echo "malformed script accepted" >&2; exit 1
fi
[ "$(wc -l <"$dir/err")" -eq 1 ]
grep -q "bad.txt: line 3: unknown action \"drag\"" "$dir/err"
test ! -e "$dir/data2"  # refused before anything ran

if "$game" --headless --frames 30 --data-dir "$dir/data" --script "$dir/missing.txt" 2>"$dir/err"; then
    echo "missing script accepted" >&2; exit 1
fi
grep -q "missing.txt: cannot be read" "$dir/err"
echo "e2e script replay: ok"
