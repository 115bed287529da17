#!/usr/bin/env bash
# make dist: the zip a Windows user unpacks and runs.
#   tools/dist.sh BUILD_DIR
set -eu
build=$(realpath "$1")
top=$(dirname "$(realpath "$0")")/..
version=$(sed -n 's/^project(QelVornik VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
name="QelVornik-$version"
stage="$build/dist/$name"
rm -rf "$build/dist"
mkdir -p "$stage"
cp "$build/app/QelVornik.exe" "$stage/"
# Windows users read text files with CR LF line ends.
sed 's/$/\r/' "$top/dist/ReadMe.txt" >"$stage/ReadMe.txt"
sed 's/$/\r/' "$top/LICENSE" >"$stage/LICENSE.txt"
(cd "$build/dist" && zip -q -X -r "$name.zip" "$name")
echo "$build/dist/$name.zip"
unzip -l "$build/dist/$name.zip" | tail -n +2
