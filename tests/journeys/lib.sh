# Helpers for the journeys: the built program driven with real X input inside
# the Wine session that tools/wine-session.sh made for the test run.
#
# A journey is a shell function; run-journey.sh sources this file and the
# journeys, makes a fresh folder for the run and calls the function.  A failed
# check ends the journey with a message and exit status 1.

set -u
. "$(dirname "${BASH_SOURCE[0]}")/../../tools/session-helpers.sh"
PROBE_EXE="$BUILD/tools/probe/qvprobe.exe"

# The settings file's section in a fresh test prefix: the first user under
# HKEY_USERS after ".Default".
SECTION="S-1-5-21-0-0-0-1000"

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

expect_eq() {  # expect_eq WANTED ACTUAL WHAT
    [ "$1" = "$2" ] || fail "$3: wanted '$1', got '$2'"
    echo "ok: $3"
}

# wait_until as a check: WHAT passes once COMMAND prints WANTED.
wait_for() {  # wait_for WANTED WHAT COMMAND [ARGS...]
    local wanted=$1 what=$2
    shift 2
    wait_until "$wanted" "$@" || true
    expect_eq "$wanted" "$WAITED_OUTPUT" "$what"
}

# The settings file beside the program, one argument per line, with CR LF.
write_settings() {  # write_settings LINE...
    printf '%s\r\n' "$@" >"$WORK/QelVornik.ini"
}

# Compares the settings file with FILE byte for byte; a difference shows both
# with their line ends (^M$ for CR LF).
expect_settings_bytes() {  # expect_settings_bytes FILE WHAT
    if ! cmp -s "$1" "$WORK/QelVornik.ini"; then
        echo "wanted:" >&2; cat -A "$1" >&2
        echo "got:" >&2; cat -A "$WORK/QelVornik.ini" >&2 2>/dev/null || echo "(no file)" >&2
        fail "$2"
    fi
    echo "ok: $2"
}

# The same for a file as the program writes it: each line ended by CR LF.
expect_settings_lines() {  # expect_settings_lines WHAT LINE...
    local what=$1
    shift
    printf '%s\r\n' "$@" >"$WORK/wanted.ini"
    expect_settings_bytes "$WORK/wanted.ini" "$what"
}

# Starts the program from the journey's folder, so that its settings file is
# the folder's QelVornik.ini.  Sets PROGRAM_PID, MAIN (window handle) and the
# client area's screen rectangle CLIENT_LEFT/TOP/RIGHT/BOTTOM.
start_program() {  # start_program [FOLDER]: the journey's folder unless named
    local folder=${1:-$WORK}
    cp "$BUILD/app/QelVornik.exe" "$folder/QelVornik.exe"
    (cd "$folder" && exec wine QelVornik.exe) &
    PROGRAM_PID=$!
    local found
    found=$(probe wait Vornik 15000) || fail "the main window did not appear"
    read -r MAIN CLIENT_LEFT CLIENT_TOP CLIENT_RIGHT CLIENT_BOTTOM <<<"$found"
    probe activate "$MAIN" || fail "the main window could not be activated"
}

# Waits for the program to end and checks its exit code.
expect_exit_code() {
    local code=0
    wait "$PROGRAM_PID" || code=$?
    PROGRAM_PID=""
    expect_eq "$1" "$code" "exit code"
}

# Ends the run from the menu bar ("E&xit") and checks the exit code.
exit_program() {
    xdotool key alt+x
    probe gone "$MAIN" 10000 || fail "the window did not close"
    expect_exit_code 0
}

# Opens Options with Alt+O, gives it WORDS (xdotool's: keys and pauses, the
# last key Return or Escape) and waits until it has closed.
use_options() {  # use_options WORDS...
    xdotool key alt+o
    local dialog
    dialog=$(probe find Options 10000) || fail "the Options dialog did not open"
    xdotool "$@"
    probe gone "$dialog" 5000 || fail "the dialog did not close"
}

client_centre() {
    echo $(((CLIENT_LEFT + CLIENT_RIGHT) / 2)) $(((CLIENT_TOP + CLIENT_BOTTOM) / 2))
}

# Starts the stand-in player with a log of what it receives.  Sets PLAYER_PID,
# PLAYER (window handle) and PLAYER_LOG.
start_player() {
    PLAYER_LOG="$WORK/player.log"
    : >"$PLAYER_LOG"
    (cd "$WORK" && exec wine "$BUILD/tools/standin/StandinPlayer.exe" "/log:$(winepath -w "$PLAYER_LOG")" "$@") &
    PLAYER_PID=$!
    local found
    found=$(probe wait "Winamp v1.x" 15000) || fail "the stand-in player did not appear"
    read -r PLAYER _ <<<"$found"
}

# The stand-in in its media-key mode, a player of another family, with a log
# of the media keys it sees.  Sets LISTENER_PID, LISTENER (window handle) and
# LISTENER_LOG.
start_listener() {
    LISTENER_LOG="$WORK/listener.log"
    : >"$LISTENER_LOG"
    (cd "$WORK" && exec wine "$BUILD/tools/standin/StandinPlayer.exe" /mediakeys \
        "/log:$(winepath -w "$LISTENER_LOG")") &
    LISTENER_PID=$!
    local found
    found=$(probe wait StandinMediaKeys 15000) || fail "the media-key listener did not appear"
    read -r LISTENER _ <<<"$found"
}

# The stand-in media session's window, which holds the session's state (set as
# given) and shows it, and the calls the program made of it since the last
# check.  The feedback's questions of the title come on the band's own time,
# and are left out.  Sets SESSION_PID.
SESSION_CONTROL="$BUILD/tools/mediasession/MediaSessionControl.exe"
start_session() {  # start_session NAME=VALUE...
    wine "$SESSION_CONTROL" window "$@" </dev/null >/dev/null 2>&1 &
    SESSION_PID=$!
    probe wait QelVornikMediaSession 15000 >/dev/null || fail "the stand-in media session did not appear"
}
session_calls() {
    wine "$SESSION_CONTROL" log </dev/null 2>/dev/null | tr -d '\r' | grep -v '^TryGetMediaPropertiesAsync$'
}
expect_session_calls() {  # expect_session_calls WANTED WHAT
    wait_until "$1" session_calls || true
    expect_eq "$1" "$WAITED_OUTPUT" "$2"
    wine "$SESSION_CONTROL" clear </dev/null >/dev/null 2>&1
}

# A log's lines without its START lines.
log_lines() {  # log_lines LOG
    tr -d '\r' <"$1" | grep -v '^START' || true
}

# Everything the player received since the log was last emptied, one message
# a line: keys, queries ("USER wParam lParam") and jumps.
player_messages() {
    log_lines "$PLAYER_LOG"
}

# The START lines of the log: one per player started, with its working folder.
player_starts() {
    tr -d '\r' <"$PLAYER_LOG" | grep '^START' || true
}

# Waits until LOG has as many lines as WANTED, compares them all, and empties
# the log for the next gesture.  An empty WANTED checks that nothing came.
expect_log() {  # expect_log LOG WANTED WHAT
    local count=0 deadline=$((SECONDS + 5))
    [ -z "$2" ] || count=$(printf '%s\n' "$2" | wc -l)
    while [ "$(log_lines "$1" | wc -l)" -lt "$count" ] && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
    done
    # A line too many would come right behind the wanted ones.
    sleep 0.3
    expect_eq "$2" "$(log_lines "$1")" "$3"
    : >"$1"
}

# What the player received since the last check: WANTED, one message a line.
expect_messages() {  # expect_messages WANTED WHAT
    expect_log "$PLAYER_LOG" "$1" "$2"
}

# The media keys the listener saw since the last check.
expect_media_keys() {  # expect_media_keys WANTED WHAT
    expect_log "$LISTENER_LOG" "$1" "$2"
}

# The messages of the key commands and of one seek step, as the player logs them.
# The program asks each player window it finds for its version once, with the
# first command: VERSION comes before the first command's keys, and a chord's
# first command comes after its play-state query (the _FIRST forms).
VERSION='USER 0 0'
PREVIOUS=$'KEYDOWN 5A 002C0001\nKEYUP 5A C02C0001'
NEXT=$'KEYDOWN 42 00300001\nKEYUP 42 C0300001'
PLAY=$'USER 0 104\nKEYDOWN 58 002D0001\nKEYUP 58 C02D0001'
STOP=$'USER 0 104\nKEYDOWN 56 002F0001\nKEYUP 56 C02F0001'
PAUSE=$'USER 0 104\nKEYDOWN 43 002E0001\nKEYUP 43 C02E0001'
PLAY_FIRST=$'USER 0 104\nUSER 0 0\nKEYDOWN 58 002D0001\nKEYUP 58 C02D0001'
# A notch of the wheel to a later player: its volume command, then the
# feedback's question of the volume it came to.
VOLUME_UP=$'COMMAND 40058\nUSER -666 122'
VOLUME_DOWN=$'COMMAND 40059\nUSER -666 122'
# After a side button's step, the feedback asks where the track stands.
NUDGE_QUESTIONS=$'USER 0 105\nUSER 1 105'
# The system's media keys as the listener logs them.
MEDIA_NEXT=$(media_key B0 19 "next track")
MEDIA_PREVIOUS=$(media_key B1 10 "previous track")
MEDIA_PLAY_PAUSE=$(media_key B3 22 play/pause)
MEDIA_VOLUME_UP=$(media_key AF 30 "volume up")
MEDIA_VOLUME_DOWN=$(media_key AE 2E "volume down")
seek_steps() {  # seek_steps TARGET_MS...: version, length and position queries, then the jump
    local target
    for target in "$@"; do
        printf 'USER 0 0\nUSER 1 105\nUSER 0 105\nJUMP %s\n' "$target"
    done
}

# Mouse gestures in the client area, seen at the stand-in player.  Each is one
# chained xdotool command, so that the hold times are the asked ones.
gesture_setup() {
    start_player "$@"
    start_program
    read -r X Y <<<"$(client_centre)"
    xdotool mousemove "$X" "$Y"
    sleep 0.2
}
click() {  # click BUTTON (1 left, 2 middle, 3 right): a 100 ms press
    xdotool mousedown "$1" sleep 0.1 mouseup "$1"
}
hold() {  # hold BUTTON SECONDS
    xdotool mousedown "$1" sleep "$2" mouseup "$1"
}
chord() {  # chord FIRST SECOND SECONDS: the second press 100 ms after the first, held SECONDS
    xdotool mousedown "$1" sleep 0.1 mousedown "$2" sleep "$3" mouseup "$2" sleep 0.05 mouseup "$1"
}

# Pictures of the client area as the screen shows it, and what is in them.
shoot_client() {  # shoot_client FILE
    import -window root -crop "$((CLIENT_RIGHT - CLIENT_LEFT))x$((CLIENT_BOTTOM - CLIENT_TOP))+$CLIENT_LEFT+$CLIENT_TOP" \
        +repage "$1"
}
pixels_differing() {  # pixels_differing FILE FILE -> how many pixels differ
    compare -metric AE "$1" "$2" null: 2>&1 >/dev/null | awk '{ printf "%d\n", $1 }'
}

# The guard: a window that refuses the end of the session and logs what it
# is asked.  Wine asks the processes in the order of their ids, and a refusal
# stops the request there: a process after the guard is asked nothing, one
# before it is asked first, agrees, and is ended.  Waits until the guard's
# window stands and the guard has logged its id.  Sets GUARD_PID, GUARD_ID
# and GUARD_LOG.
run_guard() {
    GUARD_LOG="$WORK/guard.log"
    rm -f "$GUARD_LOG"
    wine "$PROBE_EXE" guard "$(winepath -w "$GUARD_LOG")" </dev/null >/dev/null 2>&1 &
    GUARD_PID=$!
    wait_until 1 eval '[ -n "$(guard_id)" ] && echo 1' || fail "the guard window did not appear"
    GUARD_ID=$(guard_id)
}
guard_id() {
    tr -d '\r' 2>/dev/null <"$GUARD_LOG" | sed -n 's/^GUARD //p'
}

# Ids come from one pool, from which the Wine server hands out freed ones
# again, oldest first, once a long run has freed many: a process started
# later may then get a lower id than one started before it.  The probe's
# threads take the freed ones until new ids come, above ID, so that every
# process started while they are held comes after the process of ID.  Sets
# HOLDER_PID; release_ids lets them go.
hold_ids_above() {  # hold_ids_above ID
    local ready="$WORK/ids-held"
    rm -f "$ready"
    wine "$PROBE_EXE" holdids "$1" "$(winepath -w "$ready")" </dev/null >/dev/null 2>&1 &
    HOLDER_PID=$!
    wait_until ready eval 'cut -d" " -f1 "$ready" 2>/dev/null' || fail "no ids could be held"
}
release_ids() {
    kill "$HOLDER_PID" 2>/dev/null
    wait "$HOLDER_PID" 2>/dev/null
    HOLDER_PID=""
}

# A guard that stops every power-off request before it reaches anyone else,
# started before the player and the program: the ids stay held above its own
# until the journey ends, so that everything the journey starts comes after
# it however the ids of the run before it were handed out.  Check with
# expect_guard_first once the journey's windows stand.
start_guard() {
    run_guard
    hold_ids_above "$GUARD_ID"
}

# The guard comes before the processes of the given windows in Wine's order.
expect_guard_first() {  # expect_guard_first WINDOW...
    local window id ids=""
    for window in "$@"; do
        id=$(probe pid "$window") || fail "no process for window $window"
        [ "$id" -gt "$GUARD_ID" ] || fail "the guard (id $GUARD_ID) does not come before window $window (id $id)"
        ids+=" $id"
    done
    echo "ok: the guard comes first (ids $GUARD_ID, then$ids)"
}

# After a power-off request that the guard refused: the player and the
# program run on, the program in the foreground, as before the request.
expect_session_goes_on() {
    expect_eq 1 "$(probe count "Winamp v1.x")" "the player runs on"
    expect_eq "$MAIN" "$(probe foreground)" "the program runs on in the foreground"
}

# A guard started after the program instead: Wine asks the program first,
# the program agrees and is ended, and the guard's refusal stops the request
# there.  Should the guard's id come below the program's, it is started anew
# while the ids are held above the program's.
start_guard_after_program() {
    local program
    program=$(probe pid "$MAIN") || fail "no process for the main window"
    run_guard
    if [ "$GUARD_ID" -le "$program" ]; then
        kill "$GUARD_PID" 2>/dev/null
        wait "$GUARD_PID" 2>/dev/null
        hold_ids_above "$program"
        run_guard
        release_ids
    fi
    [ "$GUARD_ID" -gt "$program" ] || fail "no guard could be started after the program (ids $GUARD_ID and $program)"
    echo "ok: the guard comes after the program"
}

# The requests to end the session that the guard refused.
guard_requests() {
    tr -d '\r' <"$GUARD_LOG" | grep '^QUERYENDSESSION' || true
}
# WM_QUERYENDSESSION with lParam 0: shut down, not log off.
POWER_OFF_REQUEST="QUERYENDSESSION 00000000 00000000"

# A window of another program (top right), with a log of the side buttons,
# WM_APPCOMMAND and the wheel it receives.  Sets OTHER_PID, OTHER (window
# handle), OTHER_LOG and OTHER_X/OTHER_Y, the middle of its client area.
start_other() {
    OTHER_LOG="$WORK/other.log"
    : >"$OTHER_LOG"
    wine "$PROBE_EXE" other "$(winepath -w "$OTHER_LOG")" </dev/null >/dev/null 2>&1 &
    OTHER_PID=$!
    local found left top right bottom
    found=$(probe wait QvOther 15000) || fail "the other program's window did not appear"
    read -r OTHER left top right bottom <<<"$found"
    OTHER_X=$(((left + right) / 2))
    OTHER_Y=$(((top + bottom) / 2))
}

# What the other program's window received since the last check.
expect_other() {  # expect_other WANTED WHAT
    expect_log "$OTHER_LOG" "$1" "$2"
}

# An icon in the notification area, so that Wine's desktop shows its taskbar
# at the bottom of the screen.  Sets TRAY_PID and TASKBAR_X/TASKBAR_Y, a
# point on the taskbar between its Start button and its icons.
start_tray() {
    wine "$PROBE_EXE" addicon </dev/null >/dev/null 2>&1 &
    TRAY_PID=$!
    local left top right bottom
    read -r left top right bottom <<<"$(probe windowrect Shell_TrayWnd 15000)" || fail "no taskbar"
    [ -n "$bottom" ] || fail "the taskbar did not show"
    TASKBAR_X=$(((left + right) / 2))
    TASKBAR_Y=$(((top + bottom) / 2))
}

# The side buttons as the other program's window receives them without the
# hook: each press and release, and the back or forward command the system
# makes of the release (APPCOMMAND_BROWSER_BACKWARD 1, _FORWARD 2).
OTHER_FORWARD=$'XBUTTONDOWN 2\nXBUTTONUP 2\nAPPCOMMAND 2'
OTHER_BACK=$'XBUTTONDOWN 1\nXBUTTONUP 1\nAPPCOMMAND 1'

# The program's icon in the notification area.  The taskbar of Wine's virtual
# desktop has a rectangle only while some icon is there; the icons stand from
# its right end, and the program's is the only one.  Sets TRAY_X and TRAY_Y,
# the middle of the icon.
find_tray_icon() {
    local bar
    bar=$(probe tray 10000 | head -n 1) || fail "no icon in the notification area"
    local _class left top right bottom
    read -r _class left top right bottom _ <<<"$bar"
    TRAY_X=$((right - 10))
    TRAY_Y=$(((top + bottom) / 2))
}

# Starts the program with /tray, as the start at sign-in does: its window
# hidden.  Sets PROGRAM_PID and MAIN.
start_program_in_tray() {
    cp "$BUILD/app/QelVornik.exe" "$WORK/QelVornik.exe"
    (cd "$WORK" && exec wine QelVornik.exe /tray) &
    PROGRAM_PID=$!
    MAIN=$(probe window Vornik 15000) || fail "the main window was not made"
}

# The window's client area on the screen once it is shown.
read_client_area() {
    local found
    found=$(probe wait Vornik 5000) || fail "the main window is not shown"
    read -r MAIN CLIENT_LEFT CLIENT_TOP CLIENT_RIGHT CLIENT_BOTTOM <<<"$found"
}

# The user's Run value of the start at sign-in, or "(absent)".
run_value() {
    wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' /v 'Qel Vornik' 2>/dev/null | tr -d '\r' |
        sed -n 's/^ *Qel Vornik *REG_SZ *//p' | grep . || echo "(absent)"
}

# "icon" while the icon's place (find_tray_icon's) shows more than one
# colour, else "none": the bar stays while a window has a button on it.
tray_icon_shown() {
    local colours
    colours=$(import -window root -crop "16x16+$((TRAY_X - 8))+$((TRAY_Y - 8))" +repage txt:- 2>/dev/null |
        tail -n +2 | awk '{ print $3 }' | sort -u | wc -l)
    if [ "$colours" -gt 1 ]; then echo icon; else echo none; fi
}
