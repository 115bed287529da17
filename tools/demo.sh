#!/usr/bin/env bash
# make run without a display: Qel Vornik and the stand-in player in a private
# X display, a few gestures made with the real mouse, a picture of the screen,
# and what the player received, in plain words.
#   tools/demo.sh BUILD_DIR OUTPUT_PNG       (inside tools/wine-session.sh)
set -u
build=$(realpath "$1")
output=$(realpath -m "$2")
run="$build/demo"
log="$run/player.log"

probe() {
    wine "$build/tools/probe/qvprobe.exe" "$@" </dev/null 2>/dev/null | tr -d '\r'
}
fail() {
    echo "demo: $*" >&2
    exit 1
}

rm -rf "$run"
mkdir -p "$run"
cp "$build/app/QelVornik.exe" "$run/"
: >"$log"
(cd "$run" && exec wine "$build/tools/standin/StandinPlayer.exe" "/log:$(winepath -w "$log")") </dev/null >/dev/null 2>&1 &
probe wait "Winamp v1.x" 15000 >/dev/null || fail "the stand-in player did not start"
(cd "$run" && exec wine QelVornik.exe) </dev/null >/dev/null 2>&1 &
read -r main left top right bottom <<<"$(probe wait Vornik 15000)"
[ -n "${bottom:-}" ] || fail "Qel Vornik did not start"
probe activate "$main" || fail "Qel Vornik could not be made the active window"

# Each gesture is one chained xdotool command, so the hold times are exact.
gesture() {  # gesture WORDS -- XDOTOOL ARGS...
    echo "  $1"
    shift 2
    xdotool "$@"
    sleep 0.4
}
echo "Gestures in the Qel Vornik window:"
xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) sleep 0.2
gesture "right click" -- mousedown 3 sleep 0.1 mouseup 3
gesture "left click" -- mousedown 1 sleep 0.1 mouseup 1
gesture "both buttons together" -- mousedown 1 sleep 0.1 mousedown 3 sleep 0.1 mouseup 3 sleep 0.05 mouseup 1
gesture "right button held for 1.5 s" -- mousedown 3 sleep 1.5 mouseup 3

import -window root "$output" || fail "no screenshot"
echo "Screenshot of both windows: $output"

echo "The player received:"
tr -d '\r' <"$log" | while read -r kind key rest; do
    case "$kind $key" in
        "KEYDOWN 5A") echo "  previous track" ;;
        "KEYDOWN 42") echo "  next track" ;;
        "KEYDOWN 58") echo "  play" ;;
        "KEYDOWN 56") echo "  stop" ;;
        "KEYDOWN 43") echo "  pause" ;;
        "KEYDOWN 25") echo "  back (arrow key)" ;;
        "KEYDOWN 27") echo "  forward (arrow key)" ;;
        KEYDOWN*) echo "  key $key" ;;
        JUMP*) printf '  seek to %d:%02d\n' $((key / 60000)) $((key / 1000 % 60)) ;;
    esac
done

# Ending the program from its own menu: it closes as it would for a person.
xdotool key alt+x
probe gone "$main" 5000 || fail "Qel Vornik did not close"
