#!/usr/bin/env bash
# Every bad flag is refused before anything runs: exit 2, one line naming the flag and what it takes, and
# nothing written anywhere (not even to the player's real saves, which an empty --data-dir would reach).
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export XDG_DATA_HOME="$dir/xdg" HOME="$dir/home"

# flag, its value, and the words the refusal must hold besides the flag
touch "$dir/a-file"
cases=(
    "--fixed-dt|nan|0.0001 to 1"
    "--fixed-dt|inf|0.0001 to 1"
    "--fixed-dt|-0.05|0.0001 to 1"
    "--fixed-dt|0|0.0001 to 1"
    "--fixed-dt|2|0.0001 to 1"
    "--fixed-dt|fast|0.0001 to 1"
    "--seed|-1|0 to 2^64-1"
    "--seed|18446744073709551616|0 to 2^64-1"
    "--seed|1e3|0 to 2^64-1"
    "--data-dir||not an empty one"
    "--data-dir|$dir/a-file|not a file"
    "--data-dir|$dir/a-file/saves|not a file"
    "--data-dir|/proc/crewbuild-saves|cannot make the folder"
    "--frames|-3|0 or more"
    "--frames|99999999999999999999|0 or more"
    "--frames|1.5|0 or more"
    "--width|10|64 to 8192"
    "--height|99999999999|64 to 8192"
    "--screenshot|$dir/no-such-folder/shot.png|FILE.png in a folder that exists"
    "--screenshot|$dir/shot.jpg|FILE.png in a folder that exists"
    "--scene|Moon|Play"
)
for case in "${cases[@]}"; do
    IFS='|' read -r flag value words <<<"$case"
    args=(--headless --frames 1)
    [ "$flag" = --data-dir ] || args+=(--data-dir "$dir/data")  # a flag given twice is refused for that alone
    set +e
    "$game" "${args[@]}" "$flag" "$value" 2>"$dir/err" >"$dir/out"
    status=$?
    set -e
    if [ "$status" -ne 2 ]; then echo "$flag '$value': exit $status, not 2" >&2; cat "$dir/err" >&2; exit 1; fi
    if [ "$(wc -l <"$dir/err")" -ne 1 ]; then echo "$flag '$value': not one line:" >&2; cat "$dir/err" >&2; exit 1; fi
    grep -qF -- "$flag" "$dir/err" || { echo "$flag '$value': flag not named: $(cat "$dir/err")" >&2; exit 1; }
    grep -qF -- "$words" "$dir/err" || { echo "$flag '$value': no '$words': $(cat "$dir/err")" >&2; exit 1; }
    if [ "$(wc -c <"$dir/err")" -gt 200 ]; then echo "$flag '$value': too long: $(cat "$dir/err")" >&2; exit 1; fi
    if [ -e "$dir/data" ] || [ -e "$dir/xdg" ] || [ -e "$dir/home" ]; then
        echo "$flag '$value': wrote before refusing" >&2; exit 1
    fi
done

set +e
"$game" --headless --no-such-flag 2>"$dir/err"
status=$?
set -e
[ "$status" -eq 2 ] && [ "$(wc -l <"$dir/err")" -eq 1 ] && grep -qF -- --no-such-flag "$dir/err"

# What the terminal is shown of a refused value or a broken script carries no control characters.
printf '1 d\033[2Jown 1 2\n' >"$dir/script.txt"
for args in "--scene|Mo"$'\e'"[2Jon" "--script|$dir/script.txt"; do
    IFS='|' read -r flag value <<<"$args"
    set +e
    "$game" --headless --frames 1 --data-dir "$dir/data" "$flag" "$value" 2>"$dir/err"
    status=$?
    set -e
    [ "$status" -eq 2 ] || { echo "$flag: exit $status, not 2" >&2; exit 1; }
    [ "$(wc -l <"$dir/err")" -eq 1 ] || { echo "$flag: not one line" >&2; exit 1; }
    if [ "$(tr -d '\000-\011\013-\037\177' <"$dir/err" | wc -c)" -ne "$(wc -c <"$dir/err")" ]; then
        echo "$flag: control characters reached the terminal" >&2; exit 1
    fi
    grep -qF '\x1b[2J' "$dir/err" || { echo "$flag: not shown escaped: $(cat "$dir/err")" >&2; exit 1; }
done
rm -rf "$dir/data"

# The edges are taken.
"$game" --headless --frames 2 --data-dir "$dir/data" --seed 18446744073709551615 --fixed-dt 1
"$game" --headless --frames 2 --data-dir "$dir/data" --seed 0 --fixed-dt 0.0001 --log-level off
grep -q "seed 18446744073709551615" "$dir/data/crewbuild.log"
echo "e2e bad flags: ok"
