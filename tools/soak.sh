#!/usr/bin/env bash
# make soak: 10,000 mixed gestures and 100 Options dialogs through the
# program's window procedure, against a counting player in another process;
# every gesture must give exactly its command and the resources must stay flat.
#   tools/soak.sh BUILD_DIR       (inside tools/wine-session.sh)
set -u
build=$(realpath "$1")
soak="$build/tools/soak/qvsoak.exe"
[ -f "$soak" ] || { echo "soak: $soak is not built (tools/CMakeLists.txt must add the soak folder)" >&2; exit 1; }
wine "$soak" </dev/null 2>/dev/null | tr -d '\r'
exit "${PIPESTATUS[0]}"
