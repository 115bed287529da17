# Sourced by the scripts that run Wine: the environment, the prefix (made once
# and kept: booting a new one takes about ten seconds) and the server.

. "$(dirname "${BASH_SOURCE[0]}")/mediasession/register.sh"

use_wine_prefix() {
    export WINEPREFIX=$1
    # Wine names the files on disk in the locale's character set: a UTF-8 one,
    # so that a name in any language reaches the disk whole.  Its language, C,
    # gives Windows programs the Western code page (1252), whatever the
    # machine's own locale, so that every run sees the same system.
    export LC_ALL=C.UTF-8
    export WINEARCH=win64
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    unset WAYLAND_DISPLAY
    [ -f "$WINEPREFIX/.qv-ready" ] && return 0
    mkdir -p "$WINEPREFIX"
    wine wineboot -i </dev/null >/dev/null 2>&1
    wineserver -w
    # A virtual desktop: Wine then draws captions, frames and menus itself, and
    # closing a window takes milliseconds instead of seconds.
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f </dev/null >/dev/null 2>&1
    wineserver -w
    # Without these fonts caption buttons show as letters and dialogs grow wider.
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null
    touch "$WINEPREFIX/.qv-ready"
}

# Wine's helper processes inherit the standard streams of whoever starts them
# first, so the server and the desktop start here with their streams on
# /dev/null: otherwise a pipe reader such as CTest would wait for them forever.
start_wine_server() {
    setsid wineserver -p </dev/null >/dev/null 2>&1 &
    wine wineboot </dev/null >/dev/null 2>&1
    wine explorer /desktop=Default,1024x768 cmd /c exit </dev/null >/dev/null 2>&1 || true
    # The build folder is QV_BUILD, or the one the Makefile builds.
    register_media_session_standin "${QV_BUILD:-$(dirname "${BASH_SOURCE[0]}")/../build/mingw}"
}
