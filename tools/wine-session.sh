#!/usr/bin/env bash
# Runs one command inside a private X display and Wine prefix, then tears both down.
#
#   tools/wine-session.sh PREFIX_DIR COMMAND [ARGS...]
#
# When no display of its own can be had it runs nothing and exits with 1.
set -u
prefix=$(realpath -m "$1"); shift
here=$(dirname "$0")
. "$here/wine-prefix.sh"
. "$here/x-display.sh"

unset DISPLAY
start_private_display || { echo "wine-session: not running: $*" >&2; exit 1; }

cleanup() {
    wineserver -k >/dev/null 2>&1
    stop_private_display
}
trap cleanup EXIT INT TERM

use_wine_prefix "$prefix"
start_wine_server
"$@"
