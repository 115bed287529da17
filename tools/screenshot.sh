#!/usr/bin/env bash
# Takes pictures of the program as Wine draws it, caption, menu bar and frame
# included: the main window with its instruction card, and the Options dialog
# over it.  Run it inside a Wine session:
#
#   tools/wine-session.sh PREFIX tools/screenshot.sh PROGRAM.exe FOLDER
#
# writes FOLDER/main-window.png and FOLDER/options.png.
set -eu
cd "$(dirname "$0")/.."
program=$1
folder=$2
[ -f "$program" ] || { echo "screenshot: no $program" >&2; exit 1; }
mkdir -p "$folder"

# The geometry of a window as X sees it, once it is mapped.
geometry_of() {  # geometry_of TITLE
    local info
    for _ in $(seq 1 200); do
        info=$(xwininfo -name "$1" 2>/dev/null || true)
        if grep -q "Map State: IsViewable" <<<"$info"; then
            awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
                 /Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h "+" x "+" y }' <<<"$info"
            return 0
        fi
        sleep 0.05
    done
    echo "screenshot: the window \"$1\" did not appear" >&2
    return 1
}

# Wine hands what a program painted to the X server a moment after the window
# is mapped.
shoot() {  # shoot TITLE FILE
    local geometry
    geometry=$(geometry_of "$1")
    sleep 0.5
    import -window root -crop "$geometry" +repage "$2"
    echo "screenshot: $2 ($geometry)"
}

wine "$program" </dev/null >/dev/null 2>&1 &
pid=$!
trap 'wine taskkill /F /IM "$(basename "$program")" </dev/null >/dev/null 2>&1 || true' EXIT

shoot "Qel Vornik" "$folder/main-window.png"
xdotool key alt+o
shoot "Options" "$folder/options.png"
xdotool key Escape
sleep 0.3
xdotool key alt+x
wait "$pid" 2>/dev/null || true
trap - EXIT
