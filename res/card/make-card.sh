#!/usr/bin/env bash
# Draws the instruction card, the program's default background picture, from
# card.txt: every line but the last in pale text, one per gesture or key group,
# and the last (version and date) in red, on a green that lightens towards the
# top.  Writes it as the 270 x 184, 256-colour RLE8 bitmap card.bmp that the
# resource script takes in, and writes Card.h: the same lines, colours and
# layout for the program, which draws the card itself at other scales.  Both
# come from this one run, so that the two cards cannot tell different things.
# Needs ImageMagick and the DejaVu fonts.
#
#   make-card.sh            writes card.bmp and Card.h
#   make-card.sh --check    only compares Card.h with what card.txt gives now
set -eu
cd "$(dirname "$0")"

width=270
height=184
font=DejaVu-Sans-Condensed-Bold
top='#4f9a45'
bottom='#0a3212'
pale='#f6f2d2'
red='#ff5a4a'

# The layout at 96 DPI, in pixels.  The first line stands 9 down; the last
# (version and date) 5 further from the line before it than the lines are
# from each other, and no lower than 158, which leaves the bottom margin the
# card has always had.  Lines are 18 apart, or closer when more must fit, and
# the letters then shrink from 12 so that 3 stay between one line's and the
# next one's.  No line may come nearer than 8 to either side.
first_top=9
lowest_last_top=158
last_gap=5
widest_pitch=18
largest_size=12
side_margin=8

mapfile -t lines < card.txt
count=${#lines[@]}
((count >= 1)) || { echo "make-card: card.txt holds no line" >&2; exit 1; }
pitch=$widest_pitch
if ((count > 1)); then
    pitch=$(((lowest_last_top - first_top - last_gap) / (count - 1)))
    ((pitch > widest_pitch)) && pitch=$widest_pitch
fi
size=$((pitch - 3))
((size > largest_size)) && size=$largest_size

# The header: the lines as C++ wide strings, every letter outside ASCII by its
# number, so that the compiler's idea of the file's code page does not matter.
write_header() {  # write_header FILE
    local colour
    {
        echo "// Made by make-card.sh from card.txt, together with card.bmp: edit those, not this."
        echo "#pragma once"
        echo
        echo "// The card at 96 DPI: its size and layout in pixels, as card.bmp has them."
        echo "const int CardWidth = $width;"
        echo "const int CardHeight = $height;"
        echo "const int CardFirstLineTop = $first_top;"
        echo "const int CardLinePitch = $pitch;"
        echo "const int CardLastLineGap = $last_gap;"
        echo "const int CardFontSize = $size;"
        echo "const int CardSideMargin = $side_margin;"
        echo
        echo "// Colours as 0xRRGGBB: the gradient from top to bottom, the lines, the last line."
        for colour in "CardTopColour $top" "CardBottomColour $bottom" "CardTextColour $pale" "CardLastLineColour $red"; do
            set -- $colour
            echo "const unsigned int $1 = 0x${2#\#};"
        done
        echo
        echo "// Top to bottom; the last is the version and date."
        echo "const int CardLineCount = $count;"
        # In UTF-16 units, as the program counts them: a letter beyond the
        # first 65536 takes two.
        echo "const int CardLongestLine = $(printf '%s\n' "${lines[@]}" | perl -CSD -ne '
            chomp;
            $units = length() + (() = /[^\x{0}-\x{FFFF}]/g);
            $longest = $units if $units > $longest;
            END { print $longest + 0 }');  // in UTF-16 units"
        echo "const wchar_t* const CardLines[CardLineCount] = {"
        printf '%s\n' "${lines[@]}" | perl -CSD -ne '
            chomp;
            s/\\/\\\\/g;
            s/"/\\"/g;
            s/([^\x20-\x7e])/ord($1) > 0xFFFF ? sprintf("\\U%08X", ord $1) : sprintf("\\u%04X", ord $1)/ge;
            print "    L\"$_\",\n";'
        echo "};"
    } >"$1"
}

if [ "${1:-}" = --check ]; then
    made=$(mktemp)
    trap 'rm -f "$made"' EXIT
    write_header "$made"
    if ! cmp -s "$made" Card.h; then
        echo "make-card: Card.h is not what card.txt gives; run res/card/make-card.sh" >&2
        diff "$made" Card.h >&2 || true
        exit 1
    fi
    exit 0
fi

args=()
y=$first_top
for ((i = 0; i < count; ++i)); do
    # Measured as ImageMagick sets it, the width the line takes on the card.
    taken=$(convert -font "$font" -pointsize "$size" "label:${lines[i]}" -format %w info:)
    if ((taken > width - 2 * side_margin)); then
        echo "make-card: \"${lines[i]}\" is $taken pixels wide, more than the card's $((width - 2 * side_margin))" >&2
        exit 1
    fi
    if ((i < count - 1)); then
        args+=(-fill "$pale" -annotate "+0+$y" "${lines[i]}")
        y=$((y + pitch))
    else
        ((count > 1)) && y=$((y + last_gap))
        args+=(-fill "$red" -annotate "+0+$y" "${lines[i]}")
    fi
done

# No dithering: each row of the gradient stays one colour, which is what makes
# the run-length encoding small.  Only -type Palette gives an 8-bit RLE8 file.
convert -size "${width}x${height}" "gradient:$top-$bottom" \
    -font "$font" -pointsize "$size" -gravity north "${args[@]}" \
    +dither -colors 256 -type Palette -compress RLE BMP3:card.bmp
# The same pixels in the shortest RLE8: a third of the file, which is a fourth
# of the program.
./pack-rle8.pl card.bmp
write_header Card.h
