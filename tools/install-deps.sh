#!/usr/bin/env bash
# Installs with apt-get whatever of the build and test tools this machine lacks.
set -eu
packages="cmake make clang libclang-rt-14-dev g++-mingw-w64-i686 mingw-w64-i686-dev binutils-mingw-w64-i686
wine wine32:i386 wine64 libxi6:i386 libxfixes3:i386 xvfb xdotool x11-utils imagemagick fonts-wine
googletest zip"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
sudo=""
[ "$(id -u)" = 0 ] || sudo=sudo
# The 32-bit half of Wine is only found once the architecture is known.
dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
