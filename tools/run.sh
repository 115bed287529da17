#!/usr/bin/env bash
# make run: the program under Wine on the current display, with the stand-in
# player beside it so that every gesture visibly reaches a player.
#   tools/run.sh BUILD_DIR PREFIX_DIR
set -u
build=$(realpath "$1")
prefix=$(realpath -m "$2")
here=$(dirname "$(realpath "$0")")

if [ -z "${DISPLAY:-}" ]; then
    echo "No display: set DISPLAY to an X server to see Qel Vornik, for example"
    echo "    Xvfb :5 & DISPLAY=:5 make run    (and look with a VNC viewer or xwd)"
    echo "or run 'make test' to run every test headless."
    exit 0
fi

. "$here/wine-prefix.sh"
use_wine_prefix "$prefix"
start_wine_server
trap 'wineserver -k >/dev/null 2>&1' EXIT

# The program and its settings file live in a folder of their own.
run="$build/run"
mkdir -p "$run"
cp "$build/app/QelVornik.exe" "$run/"
if [ -f "$build/tools/standin/StandinPlayer.exe" ]; then
    (cd "$run" && exec wine "$build/tools/standin/StandinPlayer.exe") &
fi
(cd "$run" && wine QelVornik.exe)
