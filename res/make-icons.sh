#!/usr/bin/env bash
# Draws the program's icons (a grey mouse with a green note) and writes them
# as 256-colour icons beside this script: icon32.ico (32 x 32) and icon16.ico
# (16 x 16).  Needs ImageMagick.
set -eu
cd "$(dirname "$0")"
draw() {  # draw SIZE OUTPUT
    local s=$1 out=$2 tmp
    tmp=$(mktemp --suffix=.png)
    # Drawn at 128 x 128, then scaled down, so both sizes share one design.
    convert -size 128x128 xc:none \
        -fill '#d8d8d8' -stroke '#404040' -strokewidth 5 -draw 'roundrectangle 22,34 90,122 30,30' \
        -stroke '#404040' -strokewidth 4 -draw 'line 56,36 56,72' -draw 'line 24,72 88,72' \
        -fill '#9a9a9a' -stroke none -draw 'roundrectangle 50,44 62,64 5,5' \
        -stroke '#404040' -strokewidth 4 -fill none -draw 'bezier 56,34 60,20 72,22 80,18' \
        -fill '#1e9e3a' -stroke '#0b4d1a' -strokewidth 3 \
        -draw 'ellipse 96,92 14,10 0,360' -draw 'rectangle 106,30 112,92' \
        -draw 'polygon 106,30 124,40 124,54 112,44' \
        -resize "${s}x${s}" "$tmp"
    convert "$tmp" -channel A -threshold 50% +channel -colors 255 -type PaletteMatte "$out"
    rm -f "$tmp"
}
draw 32 icon32.ico
draw 16 icon16.ico
