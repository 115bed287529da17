#!/usr/bin/env bash
# Takes a picture of the program's window as Wine draws it, caption, menu bar
# and frame included, then closes the program.  Run it inside a Wine session:
#
#   tools/wine-session.sh PREFIX tools/screenshot.sh [PROGRAM.exe] [OUTPUT.png]
#
# The defaults are build/mingw/app/QelVornik.exe and build/screenshot.png.
set -eu
cd "$(dirname "$0")/.."
program=${1:-build/mingw/app/QelVornik.exe}
output=${2:-build/screenshot.png}
title="Qel Vornik"
[ -f "$program" ] || { echo "screenshot: no $program" >&2; exit 1; }

wine "$program" </dev/null >/dev/null 2>&1 &
pid=$!

geometry=""
for _ in $(seq 1 200); do
    info=$(xwininfo -name "$title" 2>/dev/null || true)
    if grep -q "Map State: IsViewable" <<<"$info"; then
        x=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
        y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
        w=$(awk '/Width:/ { print $2 }' <<<"$info")
        h=$(awk '/Height:/ { print $2 }' <<<"$info")
        geometry="${w}x${h}+${x}+${y}"
        break
    fi
    sleep 0.05
done
if [ -z "$geometry" ]; then
    echo "screenshot: the window \"$title\" did not appear" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
fi

# Wine hands what the program painted to the X server a moment after the
# window is mapped.
sleep 0.5
mkdir -p "$(dirname "$output")"
import -window root -crop "$geometry" +repage "$output"

# A close request, as the system menu's Close gives it.
wine taskkill /IM "$(basename "$program")" </dev/null >/dev/null 2>&1 || true
wait "$pid" 2>/dev/null || true
echo "screenshot: $output ($geometry)"
