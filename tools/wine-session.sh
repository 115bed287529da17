#!/usr/bin/env bash
# Runs one command inside a private X display and Wine prefix, then tears both down.
#
#   tools/wine-session.sh PREFIX_DIR COMMAND [ARGS...]
set -u
prefix=$(realpath -m "$1"); shift
. "$(dirname "$0")/wine-prefix.sh"

# A display number of our own, so that parallel sessions never share input.
display=""
for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "wine-session: no free X display" >&2; exit 1; }

Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp -noreset </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"

cleanup() {
    wineserver -k >/dev/null 2>&1
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT INT TERM

for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.05
done

use_wine_prefix "$prefix"
start_wine_server
"$@"
