# Sourced by tools/wine-prefix.sh.  The stand-in media session in the prefix's
# registry: MediaSessionStandin.dll of the build folder serves the system's
# session manager class, as Windows 10 has it, with no current session until
# someone sets one.  The control program registers the DLL that lies beside
# it, in the 32-bit view of HKLM\Software, where a 32-bit process's
# RoGetActivationFactory looks under Wine.  The prefix keeps the program last
# registered, so that a session pays for the registration only when the
# build folder is new or has moved.

register_media_session_standin() {  # BUILD_DIR
    local control marker
    control=$(realpath -m "$1/tools/mediasession/MediaSessionControl.exe")
    marker="$WINEPREFIX/.qv-media-session"
    [ -f "$control" ] || return 0
    [ "$(cat "$marker" 2>/dev/null)" = "$control" ] && return 0
    wine "$control" register </dev/null >/dev/null 2>&1 && printf '%s\n' "$control" >"$marker"
}
