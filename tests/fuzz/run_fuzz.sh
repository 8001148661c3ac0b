#!/usr/bin/env bash
# Builds the roster-text fuzz target with clang's libFuzzer and gives it a short, bounded run over the seed
# corpus. Usage: run_fuzz.sh <repo root> <build dir>. Exit 77 (skipped) when clang++ is not installed.
set -euo pipefail

repo="$1"
build="$2"
clang="${CLANGXX:-$(command -v clang++ || true)}"
if [[ -z "$clang" ]]; then
    echo "clang++ not found: skipping the fuzz run"
    exit 77
fi

out="$build/fuzz"
mkdir -p "$out/workers_datas_findings"
"$clang" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$repo" "$repo/core/SavedWorkerData.cpp" "$repo/tests/fuzz/WorkersDatasFuzz.cpp" \
    -o "$out/workers_datas_fuzz"

# New inputs go to a scratch folder so the checked-in seeds stay as written; crashes land in $out.
work="$(mktemp -d "$out/workers_datas_corpus.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$out"
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" \
    "$out/workers_datas_fuzz" -runs=20000 -seed=1 -max_total_time=60 -max_len=4096 \
    -artifact_prefix="$out/workers_datas_findings/" "$work" "$repo/tests/fuzz/corpus/workers_datas"
