#!/usr/bin/env bash
# The test session's own X display: never somebody else's server, never a
# command run without a display.
#   tests/session/display-test.sh TOOLS_DIR
set -u
tools=$(realpath "$1")
. "$tools/x-display.sh"
scratch=$(mktemp -d)
decoy=""
trap 'kill $decoy 2>/dev/null; rm -rf "$scratch"' EXIT
failed=0
check() {  # check WHAT COMMAND...
    local what=$1; shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what" >&2; failed=1; fi
}

# Another X server, of another size, on the lowest free number: the number a
# session would try first.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$scratch/decoy" </dev/null >/dev/null 2>&1 &
decoy=$!
for _ in $(seq 1 200); do [ -s "$scratch/decoy" ] && break; sleep 0.05; done
read -r taken <"$scratch/decoy"
[ -n "$taken" ] || { echo "FAILED: the decoy server did not start" >&2; exit 1; }

# A session in a root of its own /tmp sees neither the decoy's lock file nor
# its socket file, only its abstract socket, as a container on this network
# would.  Where no mount namespace can be made the plain case is still run.
session_sees() {  # prints "DISPLAY SIZE" as a session's command sees them
    bash -c ". '$tools/x-display.sh'; start_private_display || exit 1
             echo \"\$DISPLAY \$(xdpyinfo | awk '/dimensions:/ { print \$2; exit }')\"; stop_private_display"
}
# The script is read before /tmp is hidden: the checkout may live there.
if unshare -m true 2>/dev/null; then
    seen=$(X_DISPLAY_SCRIPT=$(cat "$tools/x-display.sh") unshare -m bash -c \
        "mount -t tmpfs tmp /tmp && install -d -m 1777 /tmp/.X11-unix && eval \"\$X_DISPLAY_SCRIPT\" &&
        start_private_display &&
        echo \"\$DISPLAY \$(xdpyinfo | awk '/dimensions:/ { print \$2; exit }')\"; stop_private_display")
    read -r display size <<<"$seen"
    check "a session with its own /tmp takes a free display, not :$taken (got $display)" \
        test -n "$display" -a "$display" != ":$taken"
    check "and talks to its own server (got $size)" test "$size" = 1024x768
fi
read -r display size <<<"$(session_sees)"
check "a session beside the decoy takes a free display, not :$taken (got $display)" \
    test -n "$display" -a "$display" != ":$taken"
check "and talks to its own server (got $size)" test "$size" = 1024x768

# Two sessions started at the same moment get a display each.
session_sees >"$scratch/one" &
first=$!
session_sees >"$scratch/two" &
wait "$first" $!
read -r one one_size <"$scratch/one"
read -r two two_size <"$scratch/two"
check "two sessions at once: $one and $two, both their own" \
    test -n "$one" -a -n "$two" -a "$one" != "$two" -a "$one_size" = 1024x768 -a "$two_size" = 1024x768

# No display to be had: a clear message, exit status 1, and nothing run.
mkdir -p "$scratch/bin"
printf '#!/bin/sh\nexit 1\n' >"$scratch/bin/Xvfb"
chmod +x "$scratch/bin/Xvfb"
PATH="$scratch/bin:$PATH" "$tools/wine-session.sh" "$scratch/prefix" touch "$scratch/ran" 2>"$scratch/said"
status=$?
check "without a display the session fails (status $status)" test "$status" -ne 0
check "and says why: $(head -n 1 "$scratch/said")" grep -q "no X display" "$scratch/said"
check "and runs nothing" test ! -e "$scratch/ran" -a ! -e "$scratch/prefix"
exit $failed
