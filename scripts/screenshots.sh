#!/usr/bin/env bash
# Makes the README's two screenshots again, from seeded autoplay runs of the real game at a fixed frame time
# (so each frame is the same on every machine): the first level mid-build with its crew at work, and the
# level's end. Builds what is missing through ./play; without a display it runs under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
out=docs/screenshots
mkdir -p "$out"
runner=()
[ -n "${DISPLAY:-}" ] || runner=(xvfb-run -a)

shoot() {
    local frames=$1 file=$2 data
    data=$(mktemp -d)
    "${runner[@]}" ./play --autoplay --seed 1 --fixed-dt 0.05 --frames "$frames" --screenshot "$file" \
        --data-dir "$data" --log-level warning >/dev/null
    rm -rf "$data"
    echo "screenshots: $file (frame $frames)"
}

shoot 2350 "$out/mid-build.png"  # 117.5 s into the first level: the hotel two thirds up, three at work
shoot 2992 "$out/level-end.png"  # the first level ends at 148.3 s (frame 2966); its card is up
