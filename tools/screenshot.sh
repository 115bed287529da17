#!/usr/bin/env bash
# Takes pictures of the program as Wine draws it, caption, menu bar and frame
# included: the main window with its instruction card, the count-down band of
# the held chord, the feedback band after a click reached the stand-in player,
# and the Options dialog over the window, at 100 %; then the main window once
# more at 150 % (144 DPI), under a Wine server of its own started at that
# scale.  Run it inside a Wine session, from a build that has the probe of the
# journeys:
#
#   tools/wine-session.sh PREFIX tools/screenshot.sh BUILD/app/QelVornik.exe FOLDER
#
# writes FOLDER/main-window.png, FOLDER/countdown.png, FOLDER/feedback.png,
# FOLDER/options.png and FOLDER/main-window-150.png.
set -eu
cd "$(dirname "$0")/.."
. tools/session-helpers.sh
. tools/scaled-prefix.sh
program=$1
folder=$2
PROBE_EXE=$(dirname "$program")/../tools/probe/qvprobe.exe
[ -f "$program" ] || { echo "screenshot: no $program" >&2; exit 1; }
[ -f "$PROBE_EXE" ] || { echo "screenshot: no $PROBE_EXE" >&2; exit 1; }
mkdir -p "$folder"

# The geometry of a window as X sees it, once it is mapped.
geometry_of() {  # geometry_of TITLE
    local info
    for _ in $(seq 1 200); do
        info=$(xwininfo -name "$1" 2>/dev/null || true)
        if grep -q "Map State: IsViewable" <<<"$info"; then
            awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
                 /Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h "+" x "+" y }' <<<"$info"
            return 0
        fi
        sleep 0.05
    done
    echo "screenshot: the window \"$1\" did not appear" >&2
    return 1
}

# Wine hands what a program painted to the X server a moment after the window
# is mapped.
shoot() {  # shoot TITLE FILE
    local geometry
    geometry=$(geometry_of "$1")
    sleep 0.5
    import -window root -crop "$geometry" +repage "$2"
    echo "screenshot: $2 ($geometry)"
}

# A window that refuses the end of the session, started before the program:
# should the held chord below outlast its count-down, the power-off request
# stops there (Wine asks the processes in the order they started).
guard_log=$(mktemp)
wine "$PROBE_EXE" guard "$(winepath -w "$guard_log")" </dev/null >/dev/null 2>&1 &
guard_pid=$!
guard=$(probe wait QvGuard 15000 | cut -d' ' -f1)
[ -n "$guard" ] || { echo "screenshot: no guard window" >&2; exit 1; }

wine "$program" </dev/null >/dev/null 2>&1 &
pid=$!
trap 'wine taskkill /F /IM "$(basename "$program")" </dev/null >/dev/null 2>&1 || true;
      probe close "$guard" || true; wait "$guard_pid" 2>/dev/null || true; rm -f "$guard_log"' EXIT

shoot "Qel Vornik" "$folder/main-window.png"

# Both buttons held in the middle of the card: the count-down starts 800 ms
# after the first press, and the picture is taken about a second into it.
# The buttons are let go long before the request would come, at 3.8 s.
read -r main left top right bottom <<<"$(probe wait Vornik 15000)"
# A click into an inactive window only activates it.
probe activate "$main" || { echo "screenshot: the window could not be activated" >&2; exit 1; }
xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) sleep 0.2 \
    mousedown 1 sleep 0.1 mousedown 3 sleep 1.2
shoot "Qel Vornik" "$folder/countdown.png"
xdotool mouseup 3 sleep 0.05 mouseup 1
sleep 0.3

# A right click with the stand-in player there: the feedback band names the
# command and the track it moved to.
wine "$(dirname "$program")/../tools/standin/StandinPlayer.exe" /current </dev/null >/dev/null 2>&1 &
player=$(probe wait "Winamp v1.x" 15000 | cut -d' ' -f1)
[ -n "$player" ] || { echo "screenshot: no stand-in player" >&2; exit 1; }
probe activate "$main" || { echo "screenshot: the window could not be activated" >&2; exit 1; }
xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) sleep 0.2 mousedown 3 sleep 0.1 mouseup 3
sleep 0.3
shoot "Qel Vornik" "$folder/feedback.png"
probe close "$player"
probe gone "$player" 5000 || true
sleep 2

xdotool key alt+o
shoot "Options" "$folder/options.png"
xdotool key Escape
sleep 0.3
xdotool key alt+x
wait "$pid" 2>/dev/null || true
if grep -q QUERYENDSESSION "$guard_log"; then
    echo "screenshot: the chord was held into a power-off request" >&2
    exit 1
fi

# At 150 %: a prefix and server of their own, so that the session's keep 96
# DPI.  A subshell, so that the rest of the script keeps the session's prefix.
(
    scaled=$WINEPREFIX-scaled
    trap 'stop_scaled_server "$scaled"; rm -rf "$scaled"' EXIT
    make_scaled_prefix "$WINEPREFIX" "$scaled"
    start_scaled_server "$scaled" 144
    wine "$program" </dev/null >/dev/null 2>&1 &
    shoot "Qel Vornik" "$folder/main-window-150.png"
)
