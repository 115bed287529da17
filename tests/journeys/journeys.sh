# The journeys, one function each.  The table in CMakeLists.txt names them.

journey_capture_and_exit() {
    # Menus live in the program's own process, out of the probe's reach: the
    # cursor clip shows capture mode instead.
    start_program
    expect_eq "0 0 1024 768" "$(probe clip)" "cursor free at start"

    xdotool key alt+s
    sleep 0.3
    expect_eq "$CLIENT_LEFT $CLIENT_TOP $CLIENT_RIGHT $CLIENT_BOTTOM" "$(probe clip)" "cursor confined to the client area"
    # The pointer cannot leave the client area now.
    xdotool mousemove 5 5
    sleep 0.2
    eval "$(xdotool getmouselocation --shell | grep -E '^(X|Y)=')"
    [ "$X" -ge "$CLIENT_LEFT" ] && [ "$Y" -ge "$CLIENT_TOP" ] || fail "pointer left the client area ($X, $Y)"
    echo "ok: pointer kept inside"

    xdotool key alt+s
    sleep 0.3
    expect_eq "0 0 1024 768" "$(probe clip)" "cursor free again"

    xdotool key alt+x
    probe gone "$MAIN" 10000 || fail "the window did not close"
    expect_exit_code 0
}

# Mouse gestures in the client area, seen at the stand-in player.
gesture_setup() {
    start_player "$@"
    start_program
    read -r X Y <<<"$(client_centre)"
    xdotool mousemove "$X" "$Y"
    sleep 0.2
}

# Waits until the player has logged at least N commands, then prints them.
commands_after() {  # commands_after N
    for _ in $(seq 1 50); do
        [ "$(player_commands | wc -l)" -ge "$1" ] && break
        sleep 0.1
    done
    sleep 0.3
    player_commands
}

journey_right_click_is_next_track() {
    gesture_setup
    xdotool mousedown 3 sleep 0.1 mouseup 3
    expect_eq $'KEYDOWN 42 00300001\nKEYUP 42 C0300001' "$(commands_after 2)" "next track"
}

journey_left_hold_seeks_back_three_times() {
    gesture_setup
    xdotool key x   # passed on: the player plays, so that there is a position to seek in
    sleep 0.3
    : >"$PLAYER_LOG"
    # Seek steps at 400, 900 and 1400 ms; the release sends nothing.
    xdotool mousedown 1 sleep 1.55 mouseup 1
    local got
    got=$(commands_after 3)
    expect_eq 3 "$(grep -c '^JUMP' <<<"$got")" "seek steps"
    expect_eq 0 "$(grep -c '^KEY' <<<"$got")" "keys sent"
}

journey_chord_plays_then_stops() {
    gesture_setup
    xdotool mousedown 1 sleep 0.1 mousedown 3 sleep 0.1 mouseup 3 sleep 0.05 mouseup 1
    expect_eq $'KEYDOWN 58 002D0001\nKEYUP 58 C02D0001' "$(commands_after 2)" "play"
    : >"$PLAYER_LOG"
    xdotool mousedown 3 sleep 0.1 mousedown 1 sleep 0.1 mouseup 1 sleep 0.05 mouseup 3
    expect_eq $'KEYDOWN 56 002F0001\nKEYUP 56 C02F0001' "$(commands_after 2)" "stop"
}

journey_middle_click_is_a_chord() {
    gesture_setup
    xdotool mousedown 2 sleep 0.1 mouseup 2
    expect_eq $'KEYDOWN 58 002D0001\nKEYUP 58 C02D0001' "$(commands_after 2)" "play"
}

journey_swapped_buttons_from_the_settings_file() {
    printf '[Someone]\r\nSwapButtons=1\r\n' >"$WORK/QelVornik.ini"
    gesture_setup
    xdotool mousedown 1 sleep 0.1 mouseup 1
    expect_eq $'KEYDOWN 42 00300001\nKEYUP 42 C0300001' "$(commands_after 2)" "left click is next track"
    : >"$PLAYER_LOG"
    xdotool mousedown 3 sleep 0.1 mouseup 3
    expect_eq $'KEYDOWN 5A 002C0001\nKEYUP 5A C02C0001' "$(commands_after 2)" "right click is previous track"
}

# The settings file as the program writes it, with CR LF shown as \r\n.
settings_file() {
    od -An -c -w10000 "$WORK/QelVornik.ini" | tr -s ' ' | sed 's/^ //; s/ \\r \\n/\\r\\n\n/g' | tr -d ' '
}

journey_options_confirmed_reach_the_settings_file() {
    start_program
    xdotool key alt+o
    local dialog
    dialog=$(probe find Options 10000) || fail "the Options dialog did not open"
    # The release delay has the focus: its arrow key steps by 10.  Four tabs on
    # is the button swap.
    xdotool key Up sleep 0.1 key Tab Tab Tab Tab sleep 0.1 key space sleep 0.1 key Return
    probe gone "$dialog" 5000 || fail "the dialog did not close"
    xdotool key alt+x
    expect_exit_code 0
    local user="S-1-5-21-0-0-0-1000"
    expect_eq "[$user]\r\nStep=10\r\nDelay3=3\r\nDelay2=500\r\nDelay1=410\r\nSwapButtons=1\r\nDeactivateScr=0\r\nPlayPause=0\r\nAspectRatio=0\r\nStretchBMP=1\r\nUseBMP=0\r\n\r\n" \
        "$(settings_file | tr -d '\n')" "settings file"
}

journey_options_cancelled_leave_no_file() {
    start_program
    xdotool key alt+o
    local dialog
    dialog=$(probe find Options 10000) || fail "the Options dialog did not open"
    xdotool key Up sleep 0.1 key Escape
    probe gone "$dialog" 5000 || fail "the dialog did not close"
    xdotool key alt+x
    expect_exit_code 0
    [ ! -e "$WORK/QelVornik.ini" ] || fail "a settings file was written"
    echo "ok: no settings file"
}
