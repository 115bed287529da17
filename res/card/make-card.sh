#!/usr/bin/env bash
# Draws the instruction card, the program's default background picture, from
# card.txt: every line but the last in pale text, one per gesture or key group,
# and the last (version and date) in red, on a green that lightens towards the
# top.  Writes it as the 270 x 184, 256-colour RLE8 bitmap card.bmp that the
# resource script takes in.  Needs ImageMagick and the DejaVu fonts.
set -eu
cd "$(dirname "$0")"

width=270
height=184
font=DejaVu-Sans-Condensed-Bold
top='#4f9a45'
bottom='#0a3212'
pale='#f6f2d2'
red='#ff5a4a'

mapfile -t lines < card.txt
count=${#lines[@]}
args=()
y=9
for ((i = 0; i < count; ++i)); do
    if ((i == count - 1)); then
        args+=(-fill "$red" -annotate "+0+$((y + 5))" "${lines[i]}")
    else
        args+=(-fill "$pale" -annotate "+0+$y" "${lines[i]}")
        y=$((y + 18))
    fi
done

# No dithering: each row of the gradient stays one colour, which is what makes
# the run-length encoding small.  Only -type Palette gives an 8-bit RLE8 file.
convert -size "${width}x${height}" "gradient:$top-$bottom" \
    -font "$font" -pointsize 12 -gravity north "${args[@]}" \
    +dither -colors 256 -type Palette -compress RLE BMP3:card.bmp
