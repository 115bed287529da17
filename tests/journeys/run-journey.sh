#!/usr/bin/env bash
# run-journey.sh BUILD_DIR JOURNEY: runs one journey in a fresh folder.
BUILD=$(realpath "$1")
JOURNEY=$2
here=$(dirname "$(realpath "$0")")
WORK="$BUILD/journeys/$JOURNEY"
rm -rf "$WORK"
mkdir -p "$WORK"
# The stand-in media session's state under a name of the journey's own, so
# that nothing a journey leaves behind reaches the tests after it.
export QV_MEDIA_SESSION="QelVornikJourney-$JOURNEY"
. "$here/lib.sh"
. "$here/journeys.sh"

cleanup() {
    # Whatever the journey left running ends with it; the guard last, so that
    # it is there for as long as anything could ask to power off.
    [ -n "${PROGRAM_PID:-}" ] && kill "$PROGRAM_PID" 2>/dev/null
    [ -n "${PLAYER_PID:-}" ] && kill "$PLAYER_PID" 2>/dev/null
    [ -n "${LISTENER_PID:-}" ] && kill "$LISTENER_PID" 2>/dev/null
    [ -n "${SESSION_PID:-}" ] && kill "$SESSION_PID" 2>/dev/null
    [ -n "${HOLDER_PID:-}" ] && kill "$HOLDER_PID" 2>/dev/null
    [ -n "${OTHER_PID:-}" ] && kill "$OTHER_PID" 2>/dev/null
    # The icon is taken away, so that the taskbar goes with it.
    [ -n "${TRAY_PID:-}" ] && { probe closeclass QvTray; wait "$TRAY_PID" 2>/dev/null; }
    wine taskkill /f /im QelVornik.exe >/dev/null 2>&1
    wine taskkill /f /im StandinPlayer.exe >/dev/null 2>&1
    wine taskkill /f /im Winamp.exe >/dev/null 2>&1
    [ -n "${GUARD_PID:-}" ] && kill "$GUARD_PID" 2>/dev/null
    return 0
}
trap cleanup EXIT
"journey_$JOURNEY"
