#!/usr/bin/env bash
# make run: the program under Wine on the current display, with the stand-in
# player beside it, acting as a player of today, so that every gesture visibly
# reaches a player.  Below it a second stand-in, a player of another family,
# shows the media keys: close the player, and with "Other players: use the
# media keys" ticked in Options the gestures reach it instead.  Without a
# display it plays a scripted demonstration on a private one.
#   tools/run.sh BUILD_DIR PREFIX_DIR
set -u
build=$(realpath "$1")
prefix=$(realpath -m "$2")
here=$(dirname "$(realpath "$0")")

if [ -z "${DISPLAY:-}" ]; then
    echo "No display: a short headless demonstration instead (screenshot in $build/demo.png)."
    exec "$here/wine-session.sh" "$prefix" "$here/demo.sh" "$build" "$build/demo.png"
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
    (cd "$run" && exec wine "$build/tools/standin/StandinPlayer.exe" /current) &
    (cd "$run" && exec wine "$build/tools/standin/StandinPlayer.exe" /mediakeys) &
fi
(cd "$run" && wine QelVornik.exe)
