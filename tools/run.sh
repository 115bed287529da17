#!/usr/bin/env bash
# make run: the program under Wine on the current display, with the stand-in
# player beside it, acting as a player of today, so that every gesture visibly
# reaches a player.  Below it a second stand-in, a player of another family,
# shows the media keys, and at the top right the stand-in media session shows
# its state and the calls it received: close the player, tick "Other
# players: control them through Windows" in Options, and the gestures reach
# the session (the wheel the media keys); close the session's window too, and
# the media keys take over.  Without a display it plays a scripted
# demonstration on a private one.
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
if [ -f "$build/tools/mediasession/MediaSessionControl.exe" ]; then
    wine "$build/tools/mediasession/MediaSessionControl.exe" window session=1 status=paused end=200 &
fi
(cd "$run" && wine QelVornik.exe)
