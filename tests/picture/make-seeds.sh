#!/usr/bin/env bash
# Writes the seeds of the picture fuzzer into seeds/: one small, well-made file
# of every bit depth and compression the reader knows, and of the header sizes
# it meets, so that mutations start from files that reach every branch of the
# reader rather than from bytes that fail its first checks.
#   tests/picture/make-seeds.sh
set -eu
cd "$(dirname "$0")"
mkdir -p seeds
rm -f seeds/*.bmp

# Bytes are written as hexadecimal pairs; le16 and le32 give little-endian
# fields in the same form.
le16() { printf '%02x%02x' $(($1 & 255)) $((($1 >> 8) & 255)); }
le32() { printf '%s%s' "$(le16 $(($1 & 65535)))" "$(le16 $((($1 >> 16) & 65535)))"; }
repeat() { local out=; for ((i = 0; i < $2; ++i)); do out+=$1; done; printf '%s' "$out"; }

# A colour table of N entries: blue, green, red, reserved.
table() {
    local out=
    for ((i = 0; i < $1; ++i)); do out+=$(printf '%02x%02x%02x00' $(((i * 37 + 11) & 255)) $((255 - i)) $i); done
    printf '%s' "$out"
}

# write NAME WIDTH HEIGHT BITS COMPRESSION CLRUSED INFOSIZE EXTRA TABLE PIXELS
# EXTRA follows the first 40 bytes of the info header (bit-field masks, the
# rest of a longer header); TABLE and PIXELS follow the whole header.
write() {
    local name=$1 width=$2 height=$3 bits=$4 compression=$5 clrused=$6 infosize=$7 extra=$8 table=$9
    local pixels=${10// /}
    local offbits=$((14 + 40 + ${#extra} / 2 + ${#table} / 2))
    local size=$((offbits + ${#pixels} / 2))
    local hex="424d$(le32 $size)00000000$(le32 $offbits)"
    hex+="$(le32 "$infosize")$(le32 "$width")$(le32 "$height")$(le16 1)$(le16 "$bits")$(le32 "$compression")"
    hex+="$(le32 $((${#pixels} / 2)))$(le32 2835)$(le32 2835)$(le32 "$clrused")$(le32 0)"
    hex+="$extra$table$pixels"
    emit "$name" "$hex"
}

# A colour table of N entries of the core header: blue, green, red.
triples() {
    local out=
    for ((i = 0; i < $1; ++i)); do out+=$(printf '%02x%02x%02x' $(((i * 37 + 11) & 255)) $((255 - i)) $i); done
    printf '%s' "$out"
}

# write_core NAME WIDTH HEIGHT BITS TABLE PIXELS: the 12-byte core header of
# OS/2 1.x, 16-bit fields, no compression, the table right behind it.
write_core() {
    local name=$1 width=$2 height=$3 bits=$4 table=$5
    local pixels=${6// /}
    local offbits=$((14 + 12 + ${#table} / 2))
    local size=$((offbits + ${#pixels} / 2))
    emit "$name" "424d$(le32 $size)00000000$(le32 $offbits)$(le32 12)$(le16 "$width")$(le16 "$height")$(le16 1)$(le16 "$bits")$table$pixels"
}

emit() {  # emit NAME HEX
    local hex=$2 bytes=
    for ((i = 0; i < ${#hex}; i += 2)); do bytes+="\\x${hex:i:2}"; done
    printf '%b' "$bytes" >"seeds/$1.bmp"
}

# Bottom row first, every row padded to 4 bytes.
write 1-bit 9 2 1 0 0 40 '' "$(table 2)" 'b5800000 66000000'
write 4-bit 5 2 4 0 0 40 '' "$(table 16)" '1f709000 23ec5000'
write 8-bit 3 2 8 0 0 40 '' "$(table 256)" '04050600 01020300'
write 8-bit-16-colours 3 2 8 0 16 40 '' "$(table 16)" '040f0600 01020300'
write 16-bit-555 3 2 16 0 0 40 '' '' 'ff7f0000007c0000 007ce0031f000000'
write 16-bit-fields-565 3 2 16 3 0 40 '00f80000e00700001f000000' '' 'ffff000000f80000 00f8e0071f000000'
write 24-bit 3 2 24 0 0 40 '' '' 'ffffff0000000000ff000000 0000ff00ff00ff0000000000'
write 24-bit-top-down 3 -2 24 0 0 40 '' '' '0000ff00ff00ff0000000000 ffffff0000000000ff000000'
write 32-bit 3 2 32 0 0 40 '' '' 'ffffff00000000000000ff00 0000ff0000ff0000ff000000'
write 32-bit-fields-v4 3 2 32 3 0 108 "ff00000000ff00000000ff00$(repeat 00 56)" '' \
    'ffffff0000000000ff000000 ff00000000ff00000000ff00'
write 8-bit-v5 3 2 8 0 0 124 "$(repeat 00 84)" "$(table 256)" '04050600 01020300'
# Encoded runs, an odd absolute run with its pad byte, a delta, end of line,
# end of bitmap.
write rle8 6 3 8 1 0 40 '' "$(table 256)" '0305 0000 0003 010203 00 0002 0201 0207 0001'
write rle4 6 2 4 2 0 40 '' "$(table 16)" '0612 0000 0004 3456 0001'
# The core header at 1, 8 and 24 bits.
write_core core-1-bit 9 2 1 "$(triples 2)" 'b5800000 66000000'
write_core core-8-bit 3 2 8 "$(triples 256)" '04050600 01020300'
write_core core-24-bit 3 2 24 '' 'ffffff0000000000ff000000 0000ff00ff00ff0000000000'
# Files the reader refuses: JPEG and PNG data, and an info header whose size
# field says 12, which makes it a core header of no height.
write jpeg 3 2 0 4 0 40 '' '' 'ffd8ffd9'
write png 3 2 0 5 0 40 '' '' '89504e470d0a1a0a'
write core-size-on-an-info-header 3 2 8 0 0 12 '' "$(table 256)" '04050600 01020300'
