# Sourced by the scripts that need an X display of their own.
#
# start_private_display: starts an Xvfb that picks a free display number
# itself and says which one it took (-displayfd), so that the session never
# talks to a server somebody else started: a number whose lock file is not
# visible may still be in use through the abstract socket of another root or
# container on the same network.  Exports DISPLAY and sets XVFB_PID.  Gives 1,
# with a message and nothing left running, when no display could be had.
#
# stop_private_display: ends that server.

start_private_display() {
    XVFB_PID=""
    command -v Xvfb >/dev/null || { echo "x-display: Xvfb is not installed" >&2; return 1; }
    local said
    said=$(mktemp) || return 1
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$said" </dev/null >/dev/null 2>&1 &
    XVFB_PID=$!
    # Xvfb writes the number once it listens; until then, or when it gives up,
    # nothing may use any display.
    local number="" _
    for _ in $(seq 1 200); do
        read -r number <"$said" 2>/dev/null
        [ -n "$number" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    rm -f "$said"
    if [ -z "$number" ] || ! kill -0 "$XVFB_PID" 2>/dev/null; then
        echo "x-display: no X display could be started (Xvfb failed or did not answer)" >&2
        stop_private_display
        return 1
    fi
    export DISPLAY=":$number"
    # Answering, and with our screen: the one we asked for.
    local size
    size=$(xdpyinfo 2>/dev/null | awk '/dimensions:/ { print $2; exit }')
    if [ "$size" != 1024x768 ]; then
        echo "x-display: display $DISPLAY does not answer as the server this session started" >&2
        stop_private_display
        unset DISPLAY
        return 1
    fi
    return 0
}

stop_private_display() {
    [ -n "${XVFB_PID:-}" ] || return 0
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
}
