#!/usr/bin/env bash
# make fuzz: runs every libFuzzer program of the native build for a while on
# WORKERS processes at once (libFuzzer's fork mode), says per program how many
# inputs it ran, how many per second and what it found, then merges what it
# found into the kept corpus, keeping it small.  Inputs that crash, hang or run
# out of memory are kept under BUILD/fuzz-findings/PROGRAM/, and the run then
# ends with status 1.
#   tools/fuzz.sh NATIVE_BUILD_DIR SECONDS_EACH [WORKERS]
set -eu
build=$(realpath "$1")
seconds=$2
workers=${3:-$(nproc)}
status=0
for fuzzer in $(find "$build" -name '*_fuzz' -type f -perm -u+x | sort); do
    name=$(basename "$fuzzer")
    corpus=$(cat "$fuzzer.corpus")
    seeds=$(cat "$fuzzer.seeds" 2>/dev/null || true)
    dictionary=$(cat "$fuzzer.dict" 2>/dev/null || true)
    findings=$build/fuzz-findings/$name
    scratch=$(mktemp -d)
    log=$(mktemp)
    # The files the settings fuzzer writes for each input, in memory.
    files=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
    mkdir -p "$corpus" "$findings"
    echo "== $name: $seconds s on $workers workers, corpus $corpus"

    # New inputs go to the first folder; the kept corpus and the seeds are
    # read.  A crash does not end the run: every finding is kept.
    options=(-fork="$workers" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=1024
        -ignore_crashes=1 -artifact_prefix="$findings/")
    [ -n "$dictionary" ] && options+=(-dict="$dictionary")
    folders=("$scratch" "$corpus")
    [ -n "$seeds" ] && folders+=("$seeds")
    before=$(ls "$findings" | wc -l)
    started=$(date +%s.%N)
    QV_FUZZ_FILES=$files "$fuzzer" "${options[@]}" "${folders[@]}" >"$log" 2>&1 || true
    ended=$(date +%s.%N)

    # The fork mode's status lines count the inputs of all its workers:
    #   #1314898: cov: 558 ft: 405 corp: 67 exec/s 7798 oom/timeout/crash: 0/0/0 time: 56s ...
    last=$(grep -E '^#[0-9]+: ' "$log" | tail -1)
    runs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"${last:-#0: }")
    faults=$(grep -oE 'oom/timeout/crash: [0-9]+/[0-9]+/[0-9]+' <<<"$last" | cut -d' ' -f2)
    IFS=/ read -r ooms timeouts crashes <<<"${faults:-0/0/0}"
    found=$(($(ls "$findings" | wc -l) - before))
    awk -v runs="$runs" -v from="$started" -v to="$ended" \
        'BEGIN { printf "   inputs run: %d in %.0f s, %.0f per second\n", runs, to - from, runs / (to - from) }'
    if [ "$found" -gt 0 ] || [ "$((ooms + timeouts + crashes))" -gt 0 ]; then
        echo "   found: $crashes crashes, $timeouts timeouts, $ooms out of memory; inputs in $findings"
        # One line for each kind of fault, with how often it was met.
        grep -E '^==[0-9]+== ?ERROR: ' "$log" | sed -E 's/^==[0-9]+== ?//; s/ on (unknown )?address .*//' |
            sort | uniq -c | sort -rn | head -20 || true
        status=1
    else
        echo "   found: nothing"
    fi

    # Keep a small set that covers the same edges: counting each edge once,
    # not by how often it runs, keeps the corpus to tens of files.
    # A merge that fails leaves the kept corpus as it was.
    merged=$(mktemp -d)
    if QV_FUZZ_FILES=$files "$fuzzer" -set_cover_merge=1 -use_counters=0 "$merged" "$corpus" "$scratch" >/dev/null 2>&1 &&
        [ -n "$(ls "$merged")" ]; then
        rm -rf "$corpus"/* && cp "$merged"/* "$corpus"/
    fi
    echo "   kept $(ls "$corpus" | wc -l) inputs"
    rm -rf "$scratch" "$merged" "$log" "$files"
done
exit $status
