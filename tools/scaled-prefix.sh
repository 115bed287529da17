# Sourced by the scripts that run the program at another display scale.
#
# Wine takes the scale from LogPixels (HKCU\Control Panel\Desktop, REG_DWORD)
# when its server starts: every process then has that DPI, and the system
# fonts, the caption and the menu bar grow with it.  Restarting the test
# session's server would end every test running beside, so a scaled run gets a
# prefix and a server of its own, on the session's display.  The prefix is
# made from the session's in a moment: the system folders, which nothing
# writes to, are hard links to the session's; the registry and the rest are
# copies.
#
# make_scaled_prefix SOURCE DEST: DEST, a prefix made afresh from SOURCE.
# start_scaled_server DEST DPI: DEST's server running at DPI, with the
#   session's virtual desktop; exports WINEPREFIX=DEST.  Gives 1 when the
#   server could not be started.
# stop_scaled_server DEST: DEST's server ended, with everything it ran.

# The folders of DLLs that make most of a prefix's 1.3 GB.
scaled_prefix_linked_folders="drive_c/windows/system32 drive_c/windows/syswow64 drive_c/windows/winsxs"

make_scaled_prefix() {
    local source=$1 dest=$2 folder excludes=()
    [ -f "$source/system.reg" ] || { echo "scaled-prefix: $source is no Wine prefix" >&2; return 1; }
    rm -rf "$dest"
    mkdir -p "$dest" || return 1
    for folder in $scaled_prefix_linked_folders; do
        excludes+=(--exclude="./$folder")
    done
    # The file wineserver names the source's own server; the copy's server
    # writes its own.
    (cd "$source" && tar -cf - "${excludes[@]}" --exclude=./wineserver .) | (cd "$dest" && tar -xf -) || return 1
    for folder in $scaled_prefix_linked_folders; do
        [ -d "$source/$folder" ] && { cp -al "$source/$folder" "$dest/$folder" || return 1; }
    done
    return 0
}

# As start_wine_server does it (tools/wine-prefix.sh): the server and the
# desktop start with their streams on /dev/null, or a pipe reader such as
# CTest would wait for them forever.
scaled_prefix_boot() {
    setsid wineserver -p </dev/null >/dev/null 2>&1 &
    wine wineboot </dev/null >/dev/null 2>&1
    wine explorer /desktop=Default,1024x768 cmd /c exit </dev/null >/dev/null 2>&1 || true
}

start_scaled_server() {
    local dest=$1 dpi=$2 tries
    export WINEPREFIX=$dest
    # Written through a server of the prefix's own, which saves the registry
    # as it ends; the next one reads the value as it starts.  The first start
    # in a new copy may still be setting the prefix up and refuse: it is given
    # two more tries, each with a new server.
    for tries in 1 2 3; do
        setsid wineserver -p </dev/null >/dev/null 2>&1 &
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1 &&
            break
        stop_scaled_server "$dest"
        [ "$tries" -lt 3 ] || { echo "scaled-prefix: LogPixels could not be set" >&2; return 1; }
    done
    wineserver -k >/dev/null 2>&1
    wineserver -w
    scaled_prefix_boot
}

stop_scaled_server() {
    WINEPREFIX=$1 wineserver -k >/dev/null 2>&1
    WINEPREFIX=$1 wineserver -w
    return 0
}
