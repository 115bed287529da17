#!/usr/bin/env bash
# make fuzz: runs every libFuzzer program of the native build for a while,
# then merges what it found into the kept corpus, keeping it small.
#   tools/fuzz.sh NATIVE_BUILD_DIR SECONDS_EACH
set -eu
build=$(realpath "$1")
seconds=$2
for fuzzer in $(find "$build" -name '*_fuzz' -type f -perm -u+x | sort); do
    corpus=$(cat "$fuzzer.corpus")
    scratch=$(mktemp -d)
    echo "== $(basename "$fuzzer"): $seconds s, corpus $corpus"
    mkdir -p "$corpus"
    "$fuzzer" -max_total_time="$seconds" -max_len=16384 "$scratch" "$corpus" 2>&1 | grep -E '^(#[0-9]+.*DONE|==|SUMMARY)' || true
    # Keep a small set that covers the same edges: counting each edge once,
    # not by how often it runs, keeps the corpus to tens of files.
    merged=$(mktemp -d)
    "$fuzzer" -set_cover_merge=1 -use_counters=0 "$merged" "$corpus" "$scratch" >/dev/null 2>&1
    rm -rf "$corpus"/* && cp "$merged"/* "$corpus"/ 2>/dev/null || true
    echo "   kept $(ls "$corpus" | wc -l) inputs"
    rm -rf "$scratch" "$merged"
done
