#!/usr/bin/env bash
# run-scaled.sh PROGRAM DPI...: runs the test program once at each display
# scale, each time under a Wine server started at that DPI in a prefix of its
# own (tools/scaled-prefix.sh), made from the test session's; the session's
# own server and prefix are left as they were.  The program learns the DPI it
# should find from QV_SCALED_DPI.  Fails when any run fails.
set -u
program=$(realpath "$1")
shift
here=$(dirname "$(realpath "$0")")
. "$here/../../tools/scaled-prefix.sh"

session=${WINEPREFIX:?run-scaled: no Wine session (WINEPREFIX is not set)}
scaled=$session-scaled
make_scaled_prefix "$session" "$scaled" || exit 1
cleanup() {
    stop_scaled_server "$scaled"
    rm -rf "$scaled"
}
trap cleanup EXIT

status=0
for dpi in "$@"; do
    echo "== $dpi DPI"
    if ! start_scaled_server "$scaled" "$dpi"; then
        status=1
        continue
    fi
    QV_SCALED_DPI=$dpi wine "$program" --gtest_color=no </dev/null 2>&1 | tr -d '\r'
    [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "== $dpi DPI: failed"; status=1; }
    stop_scaled_server "$scaled"
done
exit $status
