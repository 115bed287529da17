#!/usr/bin/env bash
# Runs every benchmark program of the build (names ending in _bench) under
# Wine and prints one table: each figure beside its reference from the same run.
#   tools/bench.sh BUILD_DIR       (inside tools/wine-session.sh)
set -u
build=$(realpath "$1")
winbuild=$(winepath -w "$build" 2>/dev/null | tr -d '\r')
printf '%-52s %12s %-6s %-34s %12s %8s\n' figure value unit reference "ref value" ratio
printf '%s\n' "$(printf '%.0s-' $(seq 1 130))"
status=0
for bench in $(find "$build/tools/bench" -name '*_bench.exe' | sort); do
    out=$(wine "$bench" "$winbuild" 2>/dev/null | tr -d '\r') || status=1
    while IFS=$'\t' read -r figure value unit reference refvalue ratio; do
        [ -n "$figure" ] || continue
        printf '%-52s %12s %-6s %-34s %12s %8s\n' "$figure" "$value" "$unit" "$reference" "$refvalue" "$ratio"
    done <<<"$out"
done
# Figures measured natively, where a build of the platform-free logic exists.
native=$(dirname "$build")/native
if [ -d "$native" ]; then
    for bench in $(find "$native" -name '*_bench' -type f -perm -u+x | sort); do
        "$bench" | while IFS=$'\t' read -r figure value unit reference refvalue ratio; do
            [ -n "$figure" ] || continue
            printf '%-52s %12s %-6s %-34s %12s %8s\n' "$figure" "$value" "$unit" "$reference" "$refvalue" "$ratio"
        done
    done
fi
exit $status
