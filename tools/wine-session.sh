#!/usr/bin/env bash
# Runs one command inside a private X display and Wine prefix, then tears both down.
#
#   tools/wine-session.sh PREFIX_DIR COMMAND [ARGS...]
#
# The prefix is made once and kept (booting a new one takes about ten seconds);
# the X server and the Wine server live only as long as the command.  Wine's
# helper processes inherit the standard streams of whoever starts them first, so
# the server and the desktop are started here with their streams on /dev/null:
# otherwise a pipe reader such as CTest would wait for them forever.
set -u
prefix=$(realpath -m "$1"); shift

export WINEPREFIX="$prefix"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset WAYLAND_DISPLAY

# A display number of our own, so that parallel sessions never share input.
display=""
for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "wine-session: no free X display" >&2; exit 1; }

Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp -noreset </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"

cleanup() {
    wineserver -k >/dev/null 2>&1
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT INT TERM

for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.05
done

if [ ! -f "$prefix/.qv-ready" ]; then
    mkdir -p "$prefix"
    wine wineboot -i </dev/null >/dev/null 2>&1
    wineserver -w
    # A virtual desktop: Wine then draws captions, frames and menus itself, and
    # closing a window takes milliseconds instead of seconds.
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f </dev/null >/dev/null 2>&1
    wineserver -w
    mkdir -p "$prefix/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/" 2>/dev/null
    touch "$prefix/.qv-ready"
fi

setsid wineserver -p </dev/null >/dev/null 2>&1 &
wine wineboot </dev/null >/dev/null 2>&1
# Start the desktop process now, detached from our streams.
wine explorer /desktop=Default,1024x768 cmd /c exit </dev/null >/dev/null 2>&1 || true

"$@"
