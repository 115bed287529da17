# Helpers for the journeys: the built program driven with real X input inside
# the Wine session that tools/wine-session.sh made for the test run.
#
# A journey is a shell function; run-journey.sh sources this file and the
# journeys, makes a fresh folder for the run and calls the function.  A failed
# check ends the journey with a message and exit status 1.

set -u

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

expect_eq() {  # expect_eq WANTED ACTUAL WHAT
    [ "$1" = "$2" ] || fail "$3: wanted '$1', got '$2'"
    echo "ok: $3"
}

probe() {
    wine "$BUILD/tools/probe/qvprobe.exe" "$@" | tr -d '\r'
}

# Starts the program from the journey's folder, so that its settings file is
# the folder's QelVornik.ini.  Sets PROGRAM_PID, MAIN (window handle) and the
# client area's screen rectangle CLIENT_LEFT/TOP/RIGHT/BOTTOM.
start_program() {
    cp "$BUILD/app/QelVornik.exe" "$WORK/QelVornik.exe"
    (cd "$WORK" && exec wine QelVornik.exe) &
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
    expect_eq "$1" "$code" "exit code"
}

client_centre() {
    echo $(((CLIENT_LEFT + CLIENT_RIGHT) / 2)) $(((CLIENT_TOP + CLIENT_BOTTOM) / 2))
}

# Starts the stand-in player with a log of what it receives.
start_player() {
    PLAYER_LOG="$WORK/player.log"
    : >"$PLAYER_LOG"
    (cd "$WORK" && exec wine "$BUILD/tools/standin/StandinPlayer.exe" "/log:$(winepath -w "$PLAYER_LOG")" "$@") &
    PLAYER_PID=$!
    local found
    found=$(probe wait "Winamp v1.x" 15000) || fail "the stand-in player did not appear"
    read -r PLAYER _ <<<"$found"
}

# The commands the player received, one per line (key presses and jumps).
player_commands() {
    tr -d '\r' <"$PLAYER_LOG" | grep -E '^(KEYDOWN|KEYUP|JUMP)' || true
}
