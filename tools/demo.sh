#!/usr/bin/env bash
# make run without a display: Qel Vornik and the stand-in player in a private
# X display, a few gestures made with the real mouse, a picture of the screen,
# and what the player received, in plain words.  Then the player is closed and
# a player of another family, the stand-in in its media-key mode, takes its
# place: with MediaKeys set, the same gestures reach it as the system's media
# keys.  Last, the stand-in media session appears, as a player that publishes
# one would: the same gestures reach it as the session's own commands, and
# the hold seeks in it.  Every gesture must give its command and the pictures
# must show the windows, or the demonstration fails.  Between the first two
# acts, the icon in the notification area and the side buttons anywhere: the
# icon's menu plays the next track, and with Anywhere set a side button over
# the stand-in player's own window steps the track forward.
#   tools/demo.sh BUILD_DIR OUTPUT_PNG       (inside tools/wine-session.sh)
set -u
build=$(realpath "$1")
output=$(realpath -m "$2")
here=$(dirname "$(realpath "$0")")
. "$here/session-helpers.sh"
PROBE_EXE="$build/tools/probe/qvprobe.exe"
run="$build/demo"
player_log="$run/player.log"
listener_log="$run/listener.log"
# The log that received and the gestures read: the player's, then the listener's.
log=$player_log

fail() {
    echo "demo: $*" >&2
    exit 1
}
# What the player received, one message a line, and how many.
received() {
    tr -d '\r' <"$log" | grep -v '^START' || true
}
received_count() {
    received | wc -l
}

rm -rf "$run"
mkdir -p "$run"
cp "$build/app/QelVornik.exe" "$run/"
# The media keys chosen.  Without the user's section in the file every key is
# read from the first line that holds it, whoever the user is.
printf 'MediaKeys=1\r\nAnywhere=1\r\n' >"$run/QelVornik.ini"
: >"$log"
(cd "$run" && exec wine "$build/tools/standin/StandinPlayer.exe" /current "/log:$(winepath -w "$log")") \
    </dev/null >/dev/null 2>&1 &
read -r player player_left player_top player_right player_bottom <<<"$(probe wait "Winamp v1.x" 15000)"
[ -n "${player_bottom:-}" ] || fail "the stand-in player did not start"
(cd "$run" && exec wine QelVornik.exe) </dev/null >/dev/null 2>&1 &
read -r main left top right bottom <<<"$(probe wait Vornik 15000)"
[ -n "${bottom:-}" ] || fail "Qel Vornik did not start"
wait_until mixed probe fill "$main" || fail "Qel Vornik did not paint its picture"
wait_until mixed probe fill "$player" || fail "the stand-in player did not paint its window"
probe activate "$main" || fail "Qel Vornik could not be made the active window"

# The messages a gesture must give to a player of today, as the stand-in logs
# them: its own commands, the first one after the version query that picks
# their form.
NEXT=$'USER 0 0\nCOMMAND 40048'
PREVIOUS='COMMAND 40044'
PLAY=$'USER 0 104\nCOMMAND 40045'
SEEK_STEP=$'USER 0 0\nUSER 1 105\nUSER 0 105'
HOLD_STEPS=3

# One chained xdotool command per gesture keeps its hold times exact; then the
# demonstration waits until the player has had as many messages as the
# gesture must give.
gesture() {  # gesture NAME MESSAGE_COUNT XDOTOOL_ARGS...
    local name=$1 count=$2
    shift 2
    local before
    before=$(received_count)
    xdotool "$@"
    wait_until $((before + count)) received_count || true
    GOT=$(received | tail -n +$((before + 1)))
    echo "  $name"
}
expect() {  # expect NAME WANTED
    [ "$GOT" = "$2" ] || fail "the $1 gave the wrong command: wanted
$2
got
$GOT"
}

echo "Gestures in the Qel Vornik window:"
xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) sleep 0.2
gesture "right click" 2 mousedown 3 sleep 0.1 mouseup 3
expect "right click" "$NEXT"
gesture "left click" 1 mousedown 1 sleep 0.1 mouseup 1
expect "left click" "$PREVIOUS"
gesture "both buttons together" 2 mousedown 1 sleep 0.1 mousedown 3 sleep 0.1 mouseup 3 sleep 0.05 mouseup 1
expect "chord" "$PLAY"
# Steps at 400, 900 and 1400 ms, each 10 s on from where the playing track is.
gesture "right button held for 1.5 s" $((HOLD_STEPS * 4)) mousedown 3 sleep 1.5 mouseup 3
previous=0
for ((step = 0; step < HOLD_STEPS; ++step)); do
    lines=$(sed -n "$((step * 4 + 1)),$((step * 4 + 4))p" <<<"$GOT")
    target=$(sed -n '4s/^JUMP \([0-9]*\)$/\1/p' <<<"$lines")
    [ "$(head -n 3 <<<"$lines")" = "$SEEK_STEP" ] && [ -n "$target" ] && [ "$target" -ge $((previous + 10000)) ] \
        || fail "the hold gave the wrong seek steps: wanted $HOLD_STEPS steps of 10 s forward, got
$GOT"
    previous=$target
done
# Each notch is followed by the feedback's question of the volume.
gesture "wheel turned two notches away" 4 click 4 sleep 0.1 click 4
expect "wheel" $'COMMAND 40058\nUSER -666 122\nCOMMAND 40058\nUSER -666 122'

# Nothing may have come after the gestures while the screen was taken.
before=$(received_count)
import -window root "$output" || fail "no screenshot"
[ "$(received_count)" = "$before" ] || fail "the player received more than the gestures gave:
$(received | tail -n +$((before + 1)))"

# The icon stands at the right end of the taskbar, which Wine's desktop shows
# once an icon is there.
read -r _ bar_left bar_top bar_right bar_bottom _ <<<"$(probe tray 10000 | head -n 1)"
[ -n "${bar_bottom:-}" ] || fail "Qel Vornik's icon did not appear in the notification area"
echo "Qel Vornik's icon in the notification area, and a side button anywhere (Anywhere=1):"
xdotool mousemove $((bar_right - 10)) $(((bar_top + bar_bottom) / 2)) sleep 0.2 click 3
probe wait '#32768' 5000 >/dev/null || fail "no menu at a right click on the icon"
gesture "the icon's menu: Next" 1 key n
expect "icon's Next" 'COMMAND 40048'
# Over another program's window, the player's here; the step's feedback asks
# where the track now stands.
xdotool mousemove $(((player_left + player_right) / 2)) $(((player_top + player_bottom) / 2)) sleep 0.2
gesture "forward side button over the player's window" 3 click 9
expect "side button" $'COMMAND 40060\nUSER 0 105\nUSER 1 105'
before=$(received_count)
probe close "$player"
probe gone "$player" 5000 || fail "the stand-in player did not close"

# No player window now: the media keys, for a player of another family.
log=$listener_log
: >"$log"
(cd "$run" && exec wine "$build/tools/standin/StandinPlayer.exe" /mediakeys "/log:$(winepath -w "$log")") \
    </dev/null >/dev/null 2>&1 &
read -r listener listener_left listener_top listener_right listener_bottom <<<"$(probe wait StandinMediaKeys 15000)"
[ -n "${listener_bottom:-}" ] || fail "the media-key listener did not start"
probe activate "$main" || fail "Qel Vornik could not be made the active window again"
echo "The player closed; the same gestures as media keys (MediaKeys=1):"
xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) sleep 0.2
gesture "right click" 2 mousedown 3 sleep 0.1 mouseup 3
expect "right click" "$(media_key B0 19 "next track")"
gesture "left click" 2 mousedown 1 sleep 0.1 mouseup 1
expect "left click" "$(media_key B1 10 "previous track")"
gesture "both buttons together" 2 mousedown 1 sleep 0.1 mousedown 3 sleep 0.1 mouseup 3 sleep 0.05 mouseup 1
expect "chord" "$(media_key B3 22 play/pause)"
gesture "wheel turned one notch away, one towards" 4 click 4 sleep 0.1 click 5
expect "wheel" "$(media_key AF 30 "volume up")"$'\n'"$(media_key AE 2E "volume down")"
media_shot="${output%.png}-media-keys.png"
import -window root "$media_shot" || fail "no screenshot of the media keys"
probe close "$listener"
probe gone "$listener" 5000 || fail "the media-key listener did not close"

# A media session appears, paused at the start of its track: the commands go
# to it now.  Its window shows its state and the calls it received.
session_control="$build/tools/mediasession/MediaSessionControl.exe"
wine "$session_control" window session=1 status=paused position=0 end=200 </dev/null >/dev/null 2>&1 &
read -r session session_left session_top session_right session_bottom <<<"$(probe wait QelVornikMediaSession 15000)"
[ -n "${session_bottom:-}" ] || fail "the stand-in media session did not start"
wine "$session_control" clear </dev/null >/dev/null 2>&1
# Its commands as the session logs them: the questions a command asks first
# and the feedback's questions of the title are left out.
session_log="$run/session.log"
session_commands() {
    wine "$session_control" log </dev/null 2>/dev/null | tr -d '\r' | grep '^Try' | grep -v '^TryGetMediaProperties' \
        >"$session_log"
}
log=$session_log
: >"$log"
session_gesture() {  # session_gesture NAME COUNT XDOTOOL_ARGS...
    local name=$1 count=$2
    shift 2
    xdotool "$@"
    wait_until "$count" eval 'session_commands; received_count' || true
    GOT=$(received)
    wine "$session_control" clear </dev/null >/dev/null 2>&1
    echo "  $name"
}
probe activate "$main" || fail "Qel Vornik could not be made the active window again"
echo "A media session appeared; the same gestures reach it as its own commands:"
xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) sleep 0.2
session_gesture "right click" 1 mousedown 3 sleep 0.1 mouseup 3
expect "right click" TrySkipNextAsync
session_gesture "left click" 1 mousedown 1 sleep 0.1 mouseup 1
expect "left click" TrySkipPreviousAsync
session_gesture "both buttons together" 1 mousedown 1 sleep 0.1 mousedown 3 sleep 0.1 mouseup 3 sleep 0.05 mouseup 1
expect "chord" TryPlayAsync
# Steps at 400, 900 and 1400 ms, each 10 s on from where the playing session is.
session_gesture "right button held for 1.5 s" $HOLD_STEPS mousedown 3 sleep 1.5 mouseup 3
previous=0
for ((step = 1; step <= HOLD_STEPS; ++step)); do
    target=$(sed -n "${step}s/^TryChangePlaybackPositionAsync \([0-9]*\)\..*$/\1/p" <<<"$GOT")
    [ -n "$target" ] && [ "$target" -ge $((previous + 10)) ] \
        || fail "the hold gave the wrong steps in the session: wanted $HOLD_STEPS steps of 10 s forward, got
$GOT"
    previous=$target
done
session_targets=$GOT
session_shot="${output%.png}-media-session.png"
import -window root "$session_shot" || fail "no screenshot of the media session"

xdotool key alt+x
probe gone "$main" 5000 || fail "Qel Vornik did not close"
# The stand-ins go too: in a test run the session outlives the demonstration.
probe close "$session"
probe gone "$session" 5000 || fail "the stand-in media session did not close"

# The picture: the whole screen, with the card in Qel Vornik's client area and
# the stand-in's text on its white.
picture_fail() {
    fail "the screenshot $output does not show both windows: $*"
}
colours_in() {  # colours_in FILE LEFT TOP RIGHT BOTTOM -> number of distinct colours
    convert "$1" -crop "$(($4 - $2))x$(($5 - $3))+$2+$3" +repage -format %k info: 2>/dev/null
}
near() {  # near RRGGBB RRGGBB: every channel within 8
    local a=$1 b=$2 i
    for i in 0 2 4; do
        local d=$((16#${a:i:2} - 16#${b:i:2}))
        [ "${d#-}" -le 8 ] || return 1
    done
}
size=$(identify -format '%wx%h' "$output" 2>/dev/null)
[ "$size" = 1024x768 ] || picture_fail "it is ${size:-no picture}, not the 1024x768 screen"
card="$here/../res/card/card.bmp"
# The card fills the client area: its rows stand one to one, or one row
# stretched, so the card's own pixel of that row is the one expected.
wanted=$(pixel_of "$card" 3 3)
got=$(pixel_of "$output" $((left + 3)) $((top + 3)))
near "$wanted" "$got" || picture_fail "Qel Vornik's card at (3, 3) should be $wanted, is $got"
# At its foot the feedback band of the last notch, in the colours of a tip.
got=$(pixel_of "$output" $((left + 3)) $((bottom - 4)))
[ "$got" = "$(probe syscolor 24)" ] || picture_fail "the feedback band should stand at the foot of the card, in $(probe syscolor 24), not $got"
[ "$(colours_in "$output" "$left" "$top" "$right" "$bottom")" -gt 8 ] || picture_fail "Qel Vornik's card is blank"
got=$(pixel_of "$output" $((player_right - 5)) $((player_bottom - 5)))
[ "$got" = "$(probe syscolor 5)" ] || picture_fail "the stand-in's background should be $(probe syscolor 5), is $got"
[ "$(colours_in "$output" "$player_left" "$player_top" "$player_right" "$player_bottom")" -gt 1 ] \
    || picture_fail "the stand-in's window is blank"
echo "Screenshot of both windows: $output"
[ "$(colours_in "$media_shot" "$listener_left" "$listener_top" "$listener_right" "$listener_bottom")" -gt 1 ] \
    || fail "the media-key listener's window is blank in $media_shot"
echo "Screenshot with the media-key listener: $media_shot"
[ "$(colours_in "$session_shot" "$session_left" "$session_top" "$session_right" "$session_bottom")" -gt 1 ] \
    || fail "the media session's window is blank in $session_shot"
echo "Screenshot with the media session: $session_shot"

echo "The player received:"
log=$player_log
received | head -n "$before" | while read -r kind key rest; do
    case "$kind $key" in
        "COMMAND 40044") echo "  previous track" ;;
        "COMMAND 40048") echo "  next track" ;;
        "COMMAND 40045") echo "  play" ;;
        "COMMAND 40047") echo "  stop" ;;
        "COMMAND 40046") echo "  pause" ;;
        "COMMAND 40058") echo "  volume up" ;;
        "COMMAND 40060") echo "  5 s forward" ;;
        JUMP*) printf '  seek to %d:%02d\n' $((key / 60000)) $((key / 1000 % 60)) ;;
    esac
done
echo "The player of another family saw the media keys:"
log=$listener_log
received | sed -n 's/^MEDIAKEY DOWN [^ ]* [^ ]* /  /p'
echo "The media session was told:"
echo "  next track"
echo "  previous track"
echo "  play"
sed -n 's/^TryChangePlaybackPositionAsync \([0-9]*\)\..*$/\1/p' <<<"$session_targets" | while read -r seconds; do
    printf '  seek to %d:%02d\n' $((seconds / 60)) $((seconds % 60))
done
