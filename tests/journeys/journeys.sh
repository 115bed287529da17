# The journeys, one function each.  The table in CMakeLists.txt names them.

# Capture mode: on and off with Alt+S, and the clip given up while another
# window is active.  Menus live in the program's own process, out of the
# probe's reach: the cursor clip shows capture mode instead.
journey_capture_follows_activation() {
    start_player
    start_program
    local free="0 0 1024 768" confined="$CLIENT_LEFT $CLIENT_TOP $CLIENT_RIGHT $CLIENT_BOTTOM"
    expect_eq "$free" "$(probe clip)" "cursor free at start"

    xdotool key alt+s
    wait_for "$confined" "cursor confined to the client area" probe clip
    # The pointer cannot leave the client area now.
    xdotool mousemove 5 5
    sleep 0.2
    eval "$(xdotool getmouselocation --shell | grep -E '^(X|Y)=')"
    [ "$X" -ge "$CLIENT_LEFT" ] && [ "$Y" -ge "$CLIENT_TOP" ] || fail "pointer left the client area ($X, $Y)"
    echo "ok: pointer kept inside"

    probe activate "$PLAYER" || fail "the player could not be activated"
    wait_for "$free" "cursor free while the player is active" probe clip
    probe activate "$MAIN" || fail "the main window could not be activated again"
    wait_for "$confined" "cursor confined again on return" probe clip

    xdotool key alt+s
    wait_for "$free" "cursor free after Alt+S" probe clip
    exit_program
}

journey_clicks_change_tracks() {
    gesture_setup
    # The instruction card is drawn (the malformed-picture journey relies on
    # this check telling a picture from a bare background).
    wait_for mixed "the default picture is shown" probe fill "$MAIN"
    click 1
    expect_messages "$VERSION"$'\n'"$PREVIOUS" "left click is previous track, the version asked first"
    click 3
    expect_messages "$NEXT" "right click is next track"
    # No double clicks for this window class: two quick clicks are two clicks.
    xdotool mousedown 1 sleep 0.05 mouseup 1 sleep 0.05 mousedown 1 sleep 0.05 mouseup 1
    expect_messages "$PREVIOUS"$'\n'"$PREVIOUS" "a double click is two clicks"
}

journey_holds_seek_back_and_forward() {
    gesture_setup
    # The player stands stopped at 0:00 of a 200 s track, so that each target
    # is exact: 10 s steps at 400, 900 and 1400 ms; the release sends nothing.
    hold 3 1.6
    expect_messages "$(seek_steps 10000 20000 30000)" "right hold: three steps forward"
    hold 1 1.6
    expect_messages "$(seek_steps 20000 10000 0)" "left hold: three steps back"
}

journey_chord_plays_then_stops() {
    gesture_setup
    chord 1 3 0.1
    expect_messages "$PLAY_FIRST" "play"
    chord 3 1 0.1
    expect_messages "$STOP" "stop"
}

journey_middle_click_is_a_chord() {
    gesture_setup
    click 2
    expect_messages "$PLAY_FIRST" "play"
}

journey_play_pause_from_the_settings_file() {
    write_settings "[$SECTION]" "PlayPause=1"
    gesture_setup
    chord 1 3 0.1
    expect_messages "$PLAY_FIRST" "play"
    chord 1 3 0.1
    expect_messages "$PAUSE" "pause instead of stop"
    # Paused is not playing: the next chord plays on.
    chord 1 3 0.1
    expect_messages "$PLAY" "play after the pause"
}

journey_held_chord_asks_to_power_off() {
    start_guard
    gesture_setup
    expect_guard_first "$PLAYER" "$MAIN"
    # The count-down runs from 800 ms (Delay1 + 300 after the second press) to
    # 3800 ms; a release at 2900 ms abandons it.  The wait goes past its end.
    chord 1 3 2.8
    sleep 1.2
    expect_eq "" "$(guard_requests)" "no power-off request after an early release"
    expect_messages "" "nothing sent at the early release"
    click 3
    expect_messages "$VERSION"$'\n'"$NEXT" "the next click works"

    chord 1 3 4.0
    wait_for "$POWER_OFF_REQUEST" "power-off request after 3.8 s" guard_requests
    expect_messages "" "nothing sent to the player"
    expect_session_goes_on
    # Refused, the run goes on.  The held chord's buttons are still recorded,
    # so the first click after it only ends that gesture; the second works.
    click 3
    click 3
    expect_messages "$NEXT" "one click ends the held chord, the next is a click"
    exit_program
    expect_eq "$POWER_OFF_REQUEST" "$(guard_requests)" "one power-off request in all"
}

# Both buttons held: a band across the middle of the card counts down to the
# power-off, once a second, and letting go takes it away, the card as it was.
# The count-down starts 800 ms after the first press and would ask to power
# off at 3.8 s; the buttons are let go at about 2.7 s, and the guard stands
# should they not be.
journey_held_chord_shows_the_count_down_band() {
    start_guard
    gesture_setup
    expect_guard_first "$PLAYER" "$MAIN"
    wait_for mixed "the card is shown" probe fill "$MAIN"
    shoot_client "$WORK/before.png"
    xdotool mousedown 1 sleep 0.1 mousedown 3 sleep 1.3
    shoot_client "$WORK/band-3s.png"
    sleep 0.9
    shoot_client "$WORK/band-2s.png"
    xdotool mouseup 3 sleep 0.05 mouseup 1
    sleep 0.3
    shoot_client "$WORK/after.png"

    local middle=$(((CLIENT_BOTTOM - CLIENT_TOP) / 2)) fill
    fill=$(probe syscolor 24)
    expect_eq "$fill" "$(pixel_of "$WORK/band-3s.png" 3 "$middle")" "the band across the middle of the card"
    expect_eq "$fill" "$(pixel_of "$WORK/band-2s.png" 3 "$middle")" "the band a second later"
    [ "$(pixels_differing "$WORK/before.png" "$WORK/band-3s.png")" -gt 1000 ] || fail "no band over the card"
    [ "$(pixels_differing "$WORK/band-3s.png" "$WORK/band-2s.png")" -gt 0 ] || fail "the count did not change"
    echo "ok: the count changed"
    expect_eq 0 "$(pixels_differing "$WORK/before.png" "$WORK/after.png")" "the card back pixel for pixel"
    expect_eq "" "$(guard_requests)" "no power-off request"
    expect_messages "" "nothing sent to the player"
}

# After a click the feedback band stands at the foot of the card, with the
# player's title of the new track; three seconds later the card is back pixel
# for pixel.
journey_feedback_band_answers_a_click_and_goes() {
    gesture_setup /current
    wait_for mixed "the card is shown" probe fill "$MAIN"
    shoot_client "$WORK/before.png"
    click 3
    expect_messages $'USER 0 0\nCOMMAND 40048' "the click's command, and no question after it"
    wait_for "2. Copper Lanterns - Winamp" "the player names the new track" probe text "$PLAYER"
    sleep 0.4
    shoot_client "$WORK/band.png"
    local foot=$((CLIENT_BOTTOM - CLIENT_TOP - 4))
    expect_eq "$(probe syscolor 24)" "$(pixel_of "$WORK/band.png" 3 "$foot")" "the band at the foot of the card"
    [ "$(pixels_differing "$WORK/before.png" "$WORK/band.png")" -gt 500 ] || fail "no band over the card"
    echo "ok: the band is there"
    sleep 2.6
    shoot_client "$WORK/after.png"
    expect_eq 0 "$(pixels_differing "$WORK/before.png" "$WORK/after.png")" "the card back pixel for pixel"
}

# The large letters at the bottom of the screen take neither the focus nor
# the clicks: the next click and key still reach the program.
journey_feedback_on_screen_never_takes_the_focus() {
    write_settings "[$SECTION]" "FeedbackOnScreen=1"
    gesture_setup /current
    click 3
    expect_messages $'USER 0 0\nCOMMAND 40048' "the click's command"
    local overlay
    overlay=$(probe wait VornikFeedback 3000) || fail "no large letters on the screen"
    read -r overlay _ <<<"$overlay"
    expect_eq "$MAIN" "$(probe foreground)" "the program keeps the foreground"
    click 1
    xdotool key r
    expect_messages $'COMMAND 40044\nCOMMAND 40022' "the next click and key still reach the program"
    expect_eq "$MAIN" "$(probe foreground)" "and still has the foreground"
}

# The wheel turns the player's volume in its own form, one step per notch:
# away from the user (button 4) up, towards the user (button 5) down.  A notch
# while a button is held leaves the hold as it was: its seek steps come at 400
# and 900 ms as without it.
journey_wheel_turns_the_volume_of_a_current_player() {
    gesture_setup /current
    xdotool click 4 sleep 0.1 click 4 sleep 0.1 click 5
    expect_messages "USER 0 0"$'\n'"$VOLUME_UP"$'\n'"$VOLUME_UP"$'\n'"$VOLUME_DOWN" "two notches away, one towards"
    xdotool mousedown 3 sleep 0.1 click 4 sleep 1.1 mouseup 3
    expect_messages "$VOLUME_UP"$'\n'"$(seek_steps 10000 20000)" "a notch during a hold"
}

# The side buttons (xdotool's 8, back, and 9, forward): the player's own
# five-second steps, one at the press and one more every 500 ms while held,
# each followed by the feedback's question of where the track now stands.
side_buttons_journey() {  # side_buttons_journey OPTION BACK FORWARD
    local back="$2"$'\n'"$NUDGE_QUESTIONS" forward="$3"$'\n'"$NUDGE_QUESTIONS"
    gesture_setup $1
    click 9
    expect_messages "$VERSION"$'\n'"$forward" "forward: one step"
    hold 8 1.2
    expect_messages "$back"$'\n'"$back"$'\n'"$back" "back, held: a step at once and at 500 and 1000 ms"
}

journey_side_buttons_step_a_first_line_player() {
    side_buttons_journey "" $'KEYDOWN 25 014B0001\nKEYUP 25 C14B0001' $'KEYDOWN 27 014D0001\nKEYUP 27 C14D0001'
}

journey_side_buttons_step_a_current_player() {
    side_buttons_journey /current "COMMAND 40061" "COMMAND 40060"
}

journey_wheel_turns_the_volume_of_a_first_line_player() {
    gesture_setup
    xdotool click 4 sleep 0.1 click 5 sleep 0.1 click 5
    expect_messages $'USER 0 0\nKEYDOWN 26 01480001\nKEYUP 26 C1480001
KEYDOWN 28 01500001\nKEYUP 28 C1500001\nKEYDOWN 28 01500001\nKEYUP 28 C1500001' "one notch away, two towards"
}

# The power-off ends the session for the program: it agrees, and writes the
# settings confirmed in Options before Wine ends it, as the end of a normal
# run would have written them.  Only the guard behind it refuses.
journey_power_off_writes_the_settings_at_the_end_of_the_session() {
    write_settings "[$SECTION]" "Delay3=1"
    cp "$WORK/QelVornik.ini" "$WORK/before.ini"
    start_program
    start_guard_after_program
    use_options key Up sleep 0.1 key Return
    expect_settings_bytes "$WORK/before.ini" "nothing written before the end"

    # The count-down starts 710 ms after the second press (Delay1 is 410 now)
    # and lasts a second: the request comes before the release.
    read -r X Y <<<"$(client_centre)"
    xdotool mousemove "$X" "$Y" sleep 0.2
    chord 1 3 2.2
    wait_for "$POWER_OFF_REQUEST" "the guard behind the program was asked" guard_requests
    probe gone "$MAIN" 5000 || fail "the session did not end for the program"
    expect_exit_code 0
    expect_settings_lines "settings written at the end of the session" "[$SECTION]" Delay3=1 Step=10 Delay2=500 \
        Delay1=410 SwapButtons=0 DeactivateScr=0 PlayPause=0 AspectRatio=0 StretchBMP=1 UseBMP=0
}

journey_swapped_buttons_from_the_settings_file() {
    printf '[Someone]\r\nSwapButtons=1\r\n' >"$WORK/QelVornik.ini"
    gesture_setup
    click 1
    expect_messages "$VERSION"$'\n'"$NEXT" "left click is next track"
    click 3
    expect_messages "$PREVIOUS" "right click is previous track"
}

journey_changed_delays_from_the_settings_file() {
    write_settings "[$SECTION]" "Delay1=200" "Delay2=200" "Delay3=1"
    start_guard
    gesture_setup
    expect_guard_first "$PLAYER" "$MAIN"
    hold 3 0.3
    expect_messages "$(seek_steps 10000)" "a 300 ms press is a hold: one step at 200 ms"
    hold 3 0.7
    expect_messages "$(seek_steps 20000 30000 40000)" "steps every 200 ms: at 200, 400 and 600 ms"
    click 1
    expect_messages "$PREVIOUS" "a 100 ms press is still a click"
    # The count-down starts 500 ms after the second press and lasts one second:
    # the request comes at 1.6 s, before the release at 1.9 s.
    chord 1 3 1.8
    wait_for "$POWER_OFF_REQUEST" "power-off request after 1.6 s" guard_requests
    expect_messages "" "nothing sent to the player"
    expect_session_goes_on
}

journey_keys_reach_the_player() {
    gesture_setup
    # A and the numeric pad's 0 are not the player's keys; the others reach it
    # with the lParams the keyboard gave (arrows with the extended-key bit).
    xdotool key a r s Up KP_5 KP_0
    expect_messages $'USER 0 0\nKEYDOWN 52 00130001\nKEYUP 52 C0130001
KEYDOWN 53 001F0001\nKEYUP 53 C01F0001
KEYDOWN 26 01480001\nKEYUP 26 C1480001
KEYDOWN 65 004C0001\nKEYUP 65 C04C0001' "R, S, Up and numeric 5 passed on; A and numeric 0 not"
}

# "&Winamp" with no player running starts Winamp.exe from the configured
# folder; with the player running it brings it forward, restored if minimised.
journey_winamp_command_starts_then_brings_forward_the_player() {
    # A player that an earlier test ended may take a moment to go; found by
    # the command, it would be brought forward instead of a new one started.
    wait_for 0 "no player left from before" probe count "Winamp v1.x"
    local folder="$WORK/Player Folder"
    mkdir -p "$folder"
    cp "$BUILD/tools/standin/StandinPlayer.exe" "$folder/Winamp.exe"
    local winfolder
    winfolder=$(winepath -w "$folder")
    # The program passes no options: the started player finds its log here.
    PLAYER_LOG="$WORK/player.log"
    : >"$PLAYER_LOG"
    STANDIN_LOG=$(winepath -w "$PLAYER_LOG")
    export STANDIN_LOG
    write_settings "[$SECTION]" "WinampPath=$winfolder"
    start_program

    xdotool key alt+w
    local found
    found=$(probe wait "Winamp v1.x" 15000) || fail "the player did not start"
    read -r PLAYER _ <<<"$found"
    wait_for "START $winfolder" "started in its own folder" player_starts
    probe activate "$MAIN" || fail "the main window could not be activated"
    read -r X Y <<<"$(client_centre)"
    xdotool mousemove "$X" "$Y" sleep 0.2
    click 3
    expect_messages "$VERSION"$'\n'"$NEXT" "the started player takes commands"

    xdotool key alt+w
    wait_for "$PLAYER" "the running player is brought forward" probe foreground
    expect_eq 1 "$(probe count "Winamp v1.x")" "no second player started"

    probe activate "$MAIN" || fail "the main window could not be activated"
    probe minimize "$PLAYER" || fail "the player could not be minimised"
    xdotool key alt+w
    wait_for 0 "the minimised player is restored" probe iconic "$PLAYER"
    wait_for "$PLAYER" "and brought forward" probe foreground
    expect_eq 1 "$(probe count "Winamp v1.x")" "still the one player"

    probe close "$PLAYER"
    probe activate "$MAIN" || fail "the main window could not be activated"
    exit_program
}

# "&Winamp" with no Winamp.exe in the player's folder: the message names the
# file it looked for, in its own letters, and is answered.
expect_missing_player_message() {  # expect_missing_player_message FOLDER
    xdotool key alt+w
    local box
    box=$(probe find "Did you know ?" 10000) || fail "no message box"
    expect_eq "'$1\\Winamp.exe' does not exist." "$(probe textw "$box" 0xFFFF)" "message text"
    probe command "$box" 1
    probe gone "$box" 5000 || fail "the message box did not close"
}

journey_winamp_command_reports_a_missing_player() {
    start_program
    expect_missing_player_message 'C:\Program Files\Winamp'
    expect_eq 0 "$(probe count "Winamp v1.x")" "nothing started"
    probe activate "$MAIN" || fail "the main window could not be activated"
    exit_program
    [ ! -e "$WORK/QelVornik.ini" ] || fail "a settings file was written"
    echo "ok: no settings file"
}

journey_options_confirmed_reach_the_settings_file() {
    start_program
    # The release delay has the focus: its arrow key steps by 10.  Four tabs on
    # is the button swap.
    use_options key Up sleep 0.1 key Tab Tab Tab Tab sleep 0.1 key space sleep 0.1 key Return
    exit_program
    expect_settings_lines "settings file" "[$SECTION]" Step=10 Delay3=3 Delay2=500 Delay1=410 SwapButtons=1 \
        DeactivateScr=0 PlayPause=0 AspectRatio=0 StretchBMP=1 UseBMP=0 ""
}

journey_options_cancelled_leave_no_file() {
    start_program
    use_options key Up sleep 0.1 key Escape
    exit_program
    [ ! -e "$WORK/QelVornik.ini" ] || fail "a settings file was written"
    echo "ok: no settings file"
}

# A settings file the program did not write: a comment, another user's
# section, a key in other letter case, an LF-only line end and a last line
# without one.
journey_settings_file_kept_or_updated_at_exit() {
    printf '%s\r\n' "; Qel Vornik, by hand" "[Someone Else]" "Delay1=250" "" "[$SECTION]" "Step=5" "swapbuttons=1" \
        >"$WORK/QelVornik.ini"
    printf 'Custom=kept\n\r\n[Trailing]\r\nLast=1' >>"$WORK/QelVornik.ini"
    cp "$WORK/QelVornik.ini" "$WORK/before.ini"

    # A run that changes no setting leaves the file as it was, byte for byte.
    start_program
    xdotool key alt+s sleep 0.2 key alt+s sleep 0.2
    use_options key Up sleep 0.1 key Escape
    xdotool key alt+F4
    probe gone "$MAIN" 10000 || fail "Alt+F4 did not close the window"
    expect_exit_code 0
    expect_settings_bytes "$WORK/before.ini" "unchanged file left byte-identical"

    # Confirmed Options: the user's keys are replaced where they stand, new ones
    # go before the section's empty line, and every line ends in CR LF.
    start_program
    use_options key Up sleep 0.1 key Return
    exit_program
    expect_settings_lines "file after confirmed Options" "; Qel Vornik, by hand" "[Someone Else]" "Delay1=250" "" \
        "[$SECTION]" Step=5 swapbuttons=1 Custom=kept Delay3=3 Delay2=500 Delay1=410 DeactivateScr=0 PlayPause=0 \
        AspectRatio=0 StretchBMP=1 UseBMP=0 "" "[Trailing]" Last=1
}

# A folder where the settings file should be: nothing can be read or written
# there.  The end of the run says so, and the folder stays.
# A folder stands where the settings file should be: the save fails, the
# end of the run says so with the file's name, in its own letters, and the
# system's reason, and the folder is left as it was.
failed_save_journey() {  # failed_save_journey FOLDER
    local folder=$1 box
    mkdir -p "$folder/QelVornik.ini"
    start_program "$folder"
    use_options key Up sleep 0.1 key Return
    xdotool key alt+x
    probe gone "$MAIN" 10000 || fail "the window did not close"
    box=$(probe find "Qel Vornik" 10000) || fail "no message box"
    expect_eq "The settings could not be saved to
$(winepath -w "$folder/QelVornik.ini")

$(probe reason 5)" "$(probe textw "$box" 0xFFFF)" "message text"
    probe command "$box" 1
    probe gone "$box" 5000 || fail "the message box did not close"
    expect_exit_code 0
    [ -d "$folder/QelVornik.ini" ] && [ -z "$(ls -A "$folder/QelVornik.ini")" ] || fail "the folder was changed"
    echo "ok: the folder is as it was"
}

journey_failed_save_at_exit_says_so() {
    failed_save_journey "$WORK"
}

journey_malformed_picture_leaves_an_empty_background() {
    # An RLE8 header for a 270 x 184 picture whose palette and pixels are cut off.
    printf 'BM\120\303\000\000\000\000\000\000\066\004\000\000\050\000\000\000\016\001\000\000\270\000\000\000'\
'\001\000\010\000\001\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000'\
'\377\000\001\377' >"$WORK/broken.bmp"
    write_settings "[$SECTION]" "UseBMP=1" "BMPFileName=$(winepath -w "$WORK/broken.bmp")"
    cp "$WORK/QelVornik.ini" "$WORK/before.ini"
    gesture_setup
    # COLOR_GRAYTEXT, the window class's background, and nothing on it.
    wait_for "$(probe syscolor 17)" "the client area shows only the class background" probe fill "$MAIN"
    click 3
    expect_messages "$VERSION"$'\n'"$NEXT" "gestures still work"
    exit_program
    expect_settings_bytes "$WORK/before.ini" "settings file untouched"
}

# Each kind of player gets the same gestures and keys in its own form: the 1.x
# line as its keys, today's players and the players that emulate their window
# as their own WM_COMMAND ids.  The player stands stopped at 0:00 of the next
# track after the click, so the hold's targets are exact; the first chord
# plays, the second stops, and the numeric 5 plays again.
player_kind_journey() {  # player_kind_journey "OPTIONS" CLICK HOLD PLAY STOP KEYS
    gesture_setup $1
    click 3
    expect_messages "$2" "right click, the version asked first"
    hold 3 1.6
    expect_messages "$3" "right hold: three steps forward"
    chord 1 3 0.1
    expect_messages "$4" "chord when stopped: play"
    chord 3 1 0.1
    expect_messages "$5" "chord when playing: stop"
    xdotool key a r Up KP_5 KP_0
    expect_messages "$6" "R, Up and numeric 5 typed in the window; A and numeric 0 not passed on"
}

journey_player_of_the_first_line_takes_keys() {
    player_kind_journey "" "$VERSION"$'\n'"$NEXT" "$(seek_steps 10000 20000 30000)" "$PLAY" "$STOP" \
        $'KEYDOWN 52 00130001\nKEYUP 52 C0130001\nKEYDOWN 26 01480001\nKEYUP 26 C1480001
KEYDOWN 65 004C0001\nKEYUP 65 C04C0001'
}

journey_current_player_takes_its_own_commands() {
    player_kind_journey /current $'USER 0 0\nCOMMAND 40048' "$(seek_steps 10000 20000 30000)" \
        $'USER 0 104\nCOMMAND 40045' $'USER 0 104\nCOMMAND 40047' $'COMMAND 40022\nCOMMAND 40058\nCOMMAND 40045'
}

journey_emulating_player_takes_its_own_commands() {
    player_kind_journey /emulator $'USER 0 0\nCOMMAND 40048' "$(seek_steps 10000 20000 30000)" \
        $'USER 0 104\nCOMMAND 40045' $'USER 0 104\nCOMMAND 40047' $'COMMAND 40022\nCOMMAND 40058\nCOMMAND 40045'
}

# The player answers the version query and then leaves the click's command
# unanswered for 6 s.  The program gives up on it after about a second: the
# Alt+S typed right after the click is handled while the player still hangs.
# Once the player answers again, the next click reaches it.
journey_hung_player_holds_up_the_program_for_a_second_at_most() {
    gesture_setup /current /hang:1:6000
    local confined="$CLIENT_LEFT $CLIENT_TOP $CLIENT_RIGHT $CLIENT_BOTTOM"
    click 3
    xdotool key alt+s
    sleep 1.5
    expect_eq "$confined" "$(probe clip)" "the program took the next input"
    expect_eq 0 "$(probe answers "$PLAYER" 200)" "while the player still hangs"
    xdotool key alt+s
    wait_for 1 "the player answers again" probe answers "$PLAYER" 300
    click 3
    expect_messages $'USER 0 0\nCOMMAND 40048\nHANG 6000\nCOMMAND 40048' "the command left unanswered, then the next"
}

# A player of another family, with no window of the player's class, follows
# the system's media keys.  Without MediaKeys nothing reaches it, as always;
# with it, every click, chord and notch is one media key, pressed and let go,
# while holds and typed keys send none.
journey_media_keys_reach_a_player_of_another_family() {
    start_listener
    start_program
    read -r X Y <<<"$(client_centre)"
    xdotool mousemove "$X" "$Y" sleep 0.2
    click 3
    xdotool click 4
    expect_media_keys "" "nothing without the setting"
    exit_program
    [ ! -e "$WORK/QelVornik.ini" ] || fail "a settings file was written"
    echo "ok: no settings file"

    write_settings "[$SECTION]" "MediaKeys=1"
    cp "$WORK/QelVornik.ini" "$WORK/before.ini"
    start_program
    xdotool mousemove "$X" "$Y" sleep 0.2
    click 3
    expect_media_keys "$MEDIA_NEXT" "right click: next track"
    click 1
    expect_media_keys "$MEDIA_PREVIOUS" "left click: previous track"
    chord 1 3 0.1
    expect_media_keys "$MEDIA_PLAY_PAUSE" "chord: play/pause"
    click 2
    expect_media_keys "$MEDIA_PLAY_PAUSE" "middle click: play/pause"
    xdotool click 4 sleep 0.1 click 4 sleep 0.1 click 5
    expect_media_keys "$MEDIA_VOLUME_UP"$'\n'"$MEDIA_VOLUME_UP"$'\n'"$MEDIA_VOLUME_DOWN" \
        "two notches away, one towards: volume up, up, down"
    # No key of the numeric pad: under Wine, the next program run of the
    # display that is typed the same key loses its release, and the journeys
    # of the player's keys count on theirs.
    hold 3 1.0
    xdotool key z Up r
    expect_media_keys "" "a hold and typed keys: nothing"
    exit_program
    expect_settings_bytes "$WORK/before.ini" "settings file untouched"
}

# The player window wins whenever it is there: started during the run it
# gets the next command and no media key goes out; closed, the media keys
# take over again at the next command.
# With other players chosen and no player window, the gestures go to the
# stand-in media session: each asks for the current session anew.  The hold
# steps 10 s from where the paused session stands, at the start of the track
# the clicks moved to; the chord plays it and then stops it.  The wheel turns the system's volume, as the session has none.
journey_gestures_reach_the_current_media_session() {
    write_settings "[$SECTION]" "MediaKeys=1"
    start_listener
    start_session session=1 status=paused position=100 end=200
    start_program
    read -r X Y <<<"$(client_centre)"
    xdotool mousemove "$X" "$Y" sleep 0.2
    local current=GetCurrentSession
    click 3
    expect_session_calls "DllGetActivationFactory"$'\n'"RequestAsync"$'\n'"$current"$'\n'"TrySkipNextAsync" \
        "right click: the next track, the session found first"
    click 1
    expect_session_calls "$current"$'\n'"TrySkipPreviousAsync" "left click: the previous track"
    hold 3 1.6
    local target steps=""
    for target in 10 20 30; do
        steps="${steps:+$steps$'\n'}$current"$'\nGetPlaybackInfo\nGetTimelineProperties\nTryChangePlaybackPositionAsync '"$target.000"
    done
    expect_session_calls "$steps" "right hold: three steps of 10 s from where it stands"
    chord 1 3 0.1
    expect_session_calls "$current"$'\nGetPlaybackInfo\nTryPlayAsync' "the chord plays the paused session"
    chord 3 1 0.1
    expect_session_calls "$current"$'\nGetPlaybackInfo\nTryStopAsync' "and stops it when it plays"
    xdotool click 4
    expect_media_keys "$MEDIA_VOLUME_UP" "the wheel: the system's volume key"
    expect_session_calls "" "nothing of the wheel for the session"
}

journey_player_window_wins_over_the_media_keys() {
    write_settings "[$SECTION]" "MediaKeys=1"
    start_listener
    start_program
    read -r X Y <<<"$(client_centre)"
    xdotool mousemove "$X" "$Y" sleep 0.2
    click 3
    expect_media_keys "$MEDIA_NEXT" "no player: the media key"

    start_player /current
    probe activate "$MAIN" || fail "the main window could not be activated"
    xdotool mousemove "$X" "$Y" sleep 0.2
    click 3
    xdotool click 5
    expect_messages $'USER 0 0\nCOMMAND 40048\n'"$VOLUME_DOWN" "the player started: its own commands"
    expect_media_keys "" "and no media key"

    probe close "$PLAYER"
    probe gone "$PLAYER" 5000 || fail "the player did not close"
    probe activate "$MAIN" || fail "the main window could not be activated"
    xdotool mousemove "$X" "$Y" sleep 0.2
    click 1
    expect_media_keys "$MEDIA_PREVIOUS" "the player closed: the media key again"
    expect_messages "" "nothing for the closed player"
    exit_program
}

# Names beyond the system's code page, under Wine's Western one: the program's
# own code page is UTF-8.  In a folder named in Cyrillic it reads its
# settings file (the buttons exchanged) and saves what Options confirmed (a
# shut-down delay of 7); the player's folder, named in Cyrillic too, stands
# in the Options box and in the missing player's message as it was written.
journey_a_folder_named_in_cyrillic_reads_and_saves_its_settings() {
    local folder="$WORK/Дмитрий"
    mkdir -p "$folder"
    printf '%s\r\n' "[$SECTION]" "SwapButtons=1" "WinampPath=C:\\Плеер" >"$folder/QelVornik.ini"
    start_program "$folder"
    expect_missing_player_message 'C:\Плеер'

    start_player
    probe activate "$MAIN" || fail "the main window could not be activated"
    read -r X Y <<<"$(client_centre)"
    xdotool mousemove "$X" "$Y" sleep 0.2
    click 1
    expect_messages "$VERSION"$'\n'"$NEXT" "the left click is the next track: the settings were read"
    xdotool key alt+o
    local dialog
    dialog=$(probe find Options 10000) || fail "the Options dialog did not open"
    expect_eq 'C:\Плеер' "$(probe textw "$dialog" 1005)" "the player's folder in the Options box"
    # Three tabs on is the shut-down delay: four steps up.
    xdotool key Tab Tab Tab sleep 0.1 key Up Up Up Up sleep 0.1 key Return
    probe gone "$dialog" 5000 || fail "the dialog did not close"
    exit_program
    grep -q $'^Delay3=7\r$' "$folder/QelVornik.ini" || fail "the shut-down delay was not saved in $folder"
    grep -q $'^SwapButtons=1\r$' "$folder/QelVornik.ini" || fail "the exchange was lost"
    echo "ok: saved in the Cyrillic folder"
}

# A failed save in that folder names the file in its own letters.
journey_failed_save_names_a_cyrillic_file() {
    failed_save_journey "$WORK/Дмитрий"
}

# A picture file with a Chinese name, typed into the Options dialog with the
# picture switched on: shown, and its name saved in UTF-8.
journey_a_picture_with_a_chinese_name_is_chosen_and_shown() {
    local picture="$WORK/写真.bmp" name
    convert -size 8x8 xc:'#C81E3C' -type truecolor BMP3:"$picture"
    name=$(winepath -w "$picture")
    write_settings "[$SECTION]" "UseBMP=1"
    start_program
    xdotool key alt+o
    local dialog
    dialog=$(probe find Options 10000) || fail "the Options dialog did not open"
    probe settext "$dialog" 1011 "$name" || fail "the name could not be typed"
    xdotool key Return
    probe gone "$dialog" 5000 || fail "the dialog did not close"
    wait_for C81E3C "the picture fills the window" probe fill "$MAIN"
    exit_program
    grep -qF "BMPFileName=$name"$'\r' "$WORK/QelVornik.ini" || fail "the name was not saved as it was chosen"
    echo "ok: the name saved in UTF-8"
}

# A picture path that an older version wrote in the Western code page
# (M\xfcller.bmp): shown, named right in Options, and kept byte for byte
# when Options is confirmed without changing it.
journey_a_picture_path_of_an_older_version_is_shown_and_kept() {
    local picture="$WORK/Müller.bmp" legacy
    convert -size 8x8 xc:'#3C1EC8' -type truecolor BMP3:"$picture"
    legacy=$(winepath -w "$picture" | iconv -f UTF-8 -t WINDOWS-1252)
    printf '%s\r\n' "[$SECTION]" "UseBMP=1" "BMPFileName=$legacy" >"$WORK/QelVornik.ini"
    start_program
    wait_for 3C1EC8 "the picture fills the window" probe fill "$MAIN"
    xdotool key alt+o
    local dialog
    dialog=$(probe find Options 10000) || fail "the Options dialog did not open"
    expect_eq "$(winepath -w "$picture")" "$(probe textw "$dialog" 1011)" "the name in the Options box"
    xdotool key Return
    probe gone "$dialog" 5000 || fail "the dialog did not close"
    exit_program
    grep -qaF "BMPFileName=$legacy"$'\r' "$WORK/QelVornik.ini" || fail "the older bytes were not kept"
    echo "ok: the older bytes kept"
}

# A settings file saved as "Unicode" (UTF-16 with FF FE): read (the buttons
# exchanged) and written back in UTF-16 with what Options confirmed.
journey_a_utf16_settings_file_is_read_and_saved_in_utf16() {
    printf '\xff\xfe' >"$WORK/QelVornik.ini"
    printf '%s\r\n' "; saved by Notepad" "[$SECTION]" "SwapButtons=1" | iconv -f UTF-8 -t UTF-16LE >>"$WORK/QelVornik.ini"
    gesture_setup
    click 1
    expect_messages "$VERSION"$'\n'"$NEXT" "the left click is the next track: the file was read"
    use_options key Up sleep 0.1 key Return
    exit_program
    expect_eq "fffe" "$(head -c 2 "$WORK/QelVornik.ini" | od -An -tx1 | tr -d ' \n')" "the byte-order mark"
    local text
    text=$(tail -c +3 "$WORK/QelVornik.ini" | iconv -f UTF-16LE -t UTF-8 | tr -d '\r')
    grep -qx "; saved by Notepad" <<<"$text" || fail "the comment was lost: $text"
    grep -qx "SwapButtons=1" <<<"$text" || fail "the exchange was lost: $text"
    grep -qx "Delay1=410" <<<"$text" || fail "the confirmed delay is not in the file: $text"
    echo "ok: written back in UTF-16"
}

# With Anywhere on, the side buttons over another program's window give the
# same steps as in the program's own window, at the press and on repeat,
# and that window receives nothing of them.
anywhere_side_buttons_journey() {  # anywhere_side_buttons_journey OPTION BACK FORWARD
    local back="$2"$'\n'"$NUDGE_QUESTIONS" forward="$3"$'\n'"$NUDGE_QUESTIONS"
    write_settings "[$SECTION]" "Anywhere=1"
    start_player $1
    start_program
    start_other
    xdotool mousemove "$OTHER_X" "$OTHER_Y" sleep 0.2
    click 9
    expect_messages "$VERSION"$'\n'"$forward" "forward over the other window: one step"
    hold 8 1.2
    expect_messages "$back"$'\n'"$back"$'\n'"$back" "back, held: a step at once and at 500 and 1000 ms"
    expect_other "" "the other window received nothing of the buttons"
}

journey_side_buttons_outside_step_a_first_line_player() {
    anywhere_side_buttons_journey "" $'KEYDOWN 25 014B0001\nKEYUP 25 C14B0001' \
        $'KEYDOWN 27 014D0001\nKEYUP 27 C14D0001'
}

journey_side_buttons_outside_step_a_current_player() {
    anywhere_side_buttons_journey /current "COMMAND 40061" "COMMAND 40060"
}

# Switched off (the default), the other program's window receives every
# press and release and the player nothing.  Ticked in Options, the switch
# takes at the OK; cleared again, the buttons are the other window's again,
# and the file keeps the choice.
journey_side_buttons_outside_follow_the_switch_in_options() {
    local forward=$'COMMAND 40060\n'"$NUDGE_QUESTIONS"
    start_player /current
    start_program
    start_other
    xdotool mousemove "$OTHER_X" "$OTHER_Y" sleep 0.2
    click 9
    hold 8 0.7
    expect_other "$OTHER_FORWARD"$'\n'"$OTHER_BACK" "switched off: the other window receives them all"
    expect_messages "" "and the player nothing"

    # The box is the last stop of the dialog's tab order, before the first.
    probe activate "$MAIN" || fail "the main window could not be activated"
    use_options key shift+Tab sleep 0.1 key space sleep 0.1 key Return
    xdotool mousemove "$OTHER_X" "$OTHER_Y" sleep 0.2
    click 9
    expect_messages "USER 0 0"$'\n'"$forward" "switched on in Options: a step at once"
    expect_other "" "and the other window gets nothing"

    probe activate "$MAIN" || fail "the main window could not be activated"
    use_options key shift+Tab sleep 0.1 key space sleep 0.1 key Return
    xdotool mousemove "$OTHER_X" "$OTHER_Y" sleep 0.2
    click 9
    expect_other "$OTHER_FORWARD" "switched off again: the other window's"
    expect_messages "" "and the player's nothing"
    probe activate "$MAIN" || fail "the main window could not be activated"
    exit_program
    grep -q $'^Anywhere=0\r$' "$WORK/QelVornik.ini" || fail "the switch was not saved"
    echo "ok: the switch saved"
}

# Over Wine's taskbar the wheel turns the volume as in the window; over the
# other program's window, which has the focus, it still scrolls that window.
journey_wheel_over_the_taskbar_turns_the_volume() {
    write_settings "[$SECTION]" "Anywhere=1"
    start_tray
    start_player /current
    start_program
    start_other
    xdotool mousemove "$TASKBAR_X" "$TASKBAR_Y" sleep 0.2
    xdotool click 4 sleep 0.1 click 4 sleep 0.1 click 5
    expect_messages "USER 0 0"$'\n'"$VOLUME_UP"$'\n'"$VOLUME_UP"$'\n'"$VOLUME_DOWN" \
        "over the taskbar: two notches away, one towards"
    xdotool mousemove "$OTHER_X" "$OTHER_Y" sleep 0.2 click 5
    expect_other "MOUSEWHEEL -120" "over the other window the wheel still scrolls it"
    expect_messages "" "and the player gets nothing of it"
}

# Minimised, the program still takes the side buttons over the other window
# and the wheel over the taskbar.
journey_anywhere_works_while_the_program_is_minimised() {
    local forward=$'COMMAND 40060\n'"$NUDGE_QUESTIONS" back=$'COMMAND 40061\n'"$NUDGE_QUESTIONS"
    write_settings "[$SECTION]" "Anywhere=1"
    start_tray
    start_player /current
    start_program
    probe minimize "$MAIN" || fail "the program could not be minimised"
    start_other
    xdotool mousemove "$OTHER_X" "$OTHER_Y" sleep 0.2
    click 9
    expect_messages "USER 0 0"$'\n'"$forward" "forward over the other window: one step"
    hold 8 0.7
    expect_messages "$back"$'\n'"$back" "back, held: a step at once and at 500 ms"
    xdotool mousemove "$TASKBAR_X" "$TASKBAR_Y" sleep 0.2 click 4
    expect_messages "$VOLUME_UP" "a notch over the taskbar"
    expect_other "" "the other window received nothing of the buttons"
    expect_eq 1 "$(probe iconic "$MAIN")" "the program stayed minimised"
}

# Over the program's own window the hook takes nothing: exactly one step per
# press, and per repeat, as with the switch off.
journey_side_buttons_in_the_window_step_once_with_anywhere_on() {
    write_settings "[$SECTION]" "Anywhere=1"
    side_buttons_journey /current "COMMAND 40061" "COMMAND 40060"
}

# One copy per settings file: a second start in the same folder (its name
# written in other letter case) brings the first copy's minimised window
# forward and ends with 0, leaving the settings file as it was and showing
# nothing.
journey_a_second_start_brings_the_first_forward() {
    write_settings "[$SECTION]" "Delay1=300"
    cp "$WORK/QelVornik.ini" "$WORK/before.ini"
    start_program
    probe minimize "$MAIN" || fail "the window could not be minimised"
    probe deactivate
    local code=0
    (cd "$WORK" && exec wine QELVORNIK.EXE) </dev/null >/dev/null 2>&1 || code=$?
    expect_eq 0 "$code" "the second start's exit code"
    wait_for 0 "the first copy's window restored" probe iconic "$MAIN"
    wait_for "$MAIN" "and in front" probe foreground
    expect_eq 1 "$(probe count Vornik)" "one main window"
    expect_eq 0 "$(probe count '#32770')" "no message"
    expect_settings_bytes "$WORK/before.ini" "the settings file untouched by the second start"
    exit_program
}

# A copy in another folder has a settings file of its own: it runs beside.
journey_a_copy_in_a_second_folder_runs_beside_the_first() {
    start_program
    local first=$MAIN first_pid=$PROGRAM_PID
    mkdir -p "$WORK/second"
    cp "$BUILD/app/QelVornik.exe" "$WORK/second/QelVornik.exe"
    (cd "$WORK/second" && exec wine QelVornik.exe) &
    local second_pid=$!
    wait_for 2 "two main windows" probe count Vornik
    probe activate "$first" || fail "the first window could not be activated"
    xdotool key alt+x
    probe gone "$first" 10000 || fail "the first window did not close"
    wait "$first_pid"
    expect_eq 1 "$(probe count Vornik)" "the second copy runs on"
    PROGRAM_PID=$second_pid
    MAIN=$(probe window Vornik 1000)
    probe activate "$MAIN" || fail "the second window could not be activated"
    exit_program
}

# Minimised with MinimizeToTray, the window leaves the taskbar for the icon;
# a real click on the icon brings it back, restored and in front.
journey_a_click_on_the_icon_restores_a_hidden_window() {
    write_settings "[$SECTION]" "MinimizeToTray=1"
    start_program
    find_tray_icon
    probe minimize "$MAIN" || fail "the window could not be minimised"
    wait_for 0 "the window hidden" probe visible "$MAIN"
    xdotool mousemove "$TRAY_X" "$TRAY_Y" sleep 0.2 click 1
    wait_for 1 "shown again by a click on the icon" probe visible "$MAIN"
    expect_eq 0 "$(probe iconic "$MAIN")" "restored"
    wait_for "$MAIN" "and in front" probe foreground
    # Closed as its caption's button would: under Wine, after a long run of
    # journeys, a key typed right after a click on the taskbar is sometimes
    # lost, though the window's thread has the focus.
    probe close "$MAIN"
    probe gone "$MAIN" 10000 || fail "the window did not close"
    expect_exit_code 0
}

# Started with /tray, as at sign-in: the window hidden, the icon there; a
# click on the icon shows the window, which then takes gestures as always.
journey_started_in_the_tray_the_icon_shows_the_window() {
    start_player
    start_program_in_tray
    find_tray_icon
    expect_eq 0 "$(probe visible "$MAIN")" "the window hidden at the start"
    xdotool mousemove "$TRAY_X" "$TRAY_Y" sleep 0.2 click 1
    wait_for 1 "shown by a click on the icon" probe visible "$MAIN"
    wait_for "$MAIN" "and in front" probe foreground
    read_client_area
    read -r X Y <<<"$(client_centre)"
    xdotool mousemove "$X" "$Y" sleep 0.2
    click 3
    expect_messages "$VERSION"$'\n'"$NEXT" "a right click in the window is the next track"
    exit_program
}

# The icon's menu: Escape closes it, Next reaches the stand-in player, and
# Exit ends the program as the menu bar's Exit does, the icon gone with it.
journey_the_icons_menu_plays_the_next_track_and_exits() {
    start_player
    start_program
    find_tray_icon
    wait_for icon "the icon in the notification area" tray_icon_shown
    local menu
    xdotool mousemove "$TRAY_X" "$TRAY_Y" sleep 0.2 click 3
    menu=$(probe wait '#32768' 5000) || fail "no menu at a right click on the icon"
    read -r menu _ <<<"$menu"
    xdotool key Escape
    wait_for 0 "Escape closes the menu" probe visible "$menu"
    expect_messages "" "nothing sent"

    xdotool mousemove "$TRAY_X" "$TRAY_Y" sleep 0.2 click 3
    probe wait '#32768' 5000 >/dev/null || fail "no menu at the second right click"
    xdotool key n
    expect_messages "$VERSION"$'\n'"$NEXT" "the menu's Next is the next track"

    xdotool mousemove "$TRAY_X" "$TRAY_Y" sleep 0.2 click 3
    probe wait '#32768' 5000 >/dev/null || fail "no menu at the third right click"
    xdotool key x
    probe gone "$MAIN" 10000 || fail "the window did not close"
    expect_exit_code 0
    wait_for none "the icon gone from the notification area" tray_icon_shown
}

# The start at sign-in through Options: ticked, the Run value names this
# program in quotes with /tray; unticked, it is gone.  The settings file
# holds nothing of it.
journey_options_write_and_delete_the_run_value() {
    start_program
    local wanted
    wanted="\"$(winepath -w "$WORK/QelVornik.exe")\" /tray"
    expect_eq "(absent)" "$(run_value)" "no Run value at first"
    # The box is the last stop of the tab order but one: two Shift+Tabs
    # from the first.
    use_options key shift+Tab sleep 0.1 key shift+Tab sleep 0.1 key space sleep 0.1 key Return
    wait_for "$wanted" "the Run value written" run_value
    use_options key shift+Tab sleep 0.1 key shift+Tab sleep 0.1 key space sleep 0.1 key Return
    wait_for "(absent)" "the Run value deleted" run_value
    exit_program
    if grep -qi 'sign\|Run\|tray' "$WORK/QelVornik.ini"; then
        fail "the settings file holds the start at sign-in: $(cat "$WORK/QelVornik.ini")"
    fi
    echo "ok: nothing of it in the settings file"
}
