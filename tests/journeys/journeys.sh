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
