# Sourced by the scripts that drive the program and the stand-in player inside
# a Wine session: the demonstration (tools/demo.sh), the screenshots
# (tools/screenshot.sh) and the journeys (tests/journeys/lib.sh).  The script
# sets PROBE_EXE, the built qvprobe.exe, before it calls probe.

# What the probe prints, without the CR of Wine's console, and the probe's own
# exit status (not that of the filter), so that a check such as
# `probe gone "$window" 5000 || fail ...` can fail.
probe() {  # probe VERB ARGUMENTS...
    wine "$PROBE_EXE" "$@" </dev/null | tr -d '\r'
    return "${PIPESTATUS[0]}"
}

# Runs COMMAND until it prints WANTED, for ten seconds at most: for states
# a program reaches on its own time (a window painted, a player started, a
# log grown).  Gives 1 when the time ran out; WAITED_OUTPUT holds what
# COMMAND printed last.
wait_until() {  # wait_until WANTED COMMAND [ARGS...]
    local wanted=$1 deadline=$((SECONDS + 10))
    shift
    while :; do
        WAITED_OUTPUT=$("$@")
        [ "$WAITED_OUTPUT" = "$wanted" ] && return 0
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

pixel_of() {  # pixel_of FILE X Y -> RRGGBB
    convert "$1" -format '%[hex:p{'"$2,$3"'}]' info: 2>/dev/null | cut -c1-6
}

# A system media key as the stand-in in its media-key mode logs it: a press
# and a release of the extended key, with its scan code.
media_key() {  # media_key VK SCAN NAME
    printf 'MEDIAKEY DOWN %s E0%s %s\nMEDIAKEY UP %s E0%s %s' "$1" "$2" "$3" "$1" "$2" "$3"
}
