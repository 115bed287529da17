#!/usr/bin/env bash
# Writes the seeds of the settings-file fuzzer into seeds/: one input for each
# fault the settings file once had, and for each kind of file it must keep,
# which make test replays and make fuzz starts from.  An input is a flag byte,
# the file's length (two bytes, little end first), the file, the section to
# change (0xFF: the user's), the section a new one is made from (0xFF: none)
# and the values written there, and with flag bit 2 the other file that takes
# the first one's place before the save; see IniFileFuzz.cpp.
#   tests/settings/make-seeds.sh
set -eu
cd "$(dirname "$0")"
mkdir -p seeds
rm -f seeds/*.input
user='[S-1-5-21-0-0-0-1000]'

# A file's length and bytes (in printf %b notation).
file_of() {
    local file
    file=$(mktemp)
    printf '%b' "$1" >"$file"
    local size
    size=$(stat -c %s "$file")
    printf '%b' "\\x$(printf %02x $((size & 255)))\\x$(printf %02x $((size >> 8)))"
    cat "$file"
    rm -f "$file"
}

# seed NAME SECTION_BYTE FILE_BYTES [FLAGS [OTHER_FILE_BYTES]]
seed() {
    {
        printf '%b' "\\x${4:-00}"
        file_of "$3"
        # The section, made from none, then Step 6 and SwapButtons 1, and
        # WinampPath C:\W.
        printf '%b' "\\x$2\\xff\\xcd\\x04C:\\\\W"
        [ $# -lt 5 ] || file_of "$5"
    } >"seeds/$1.input"
}

# The units of ASCII text in UTF-16, the little end first; \uXXXX for others.
utf16() {
    python3 -c 'import sys; t = sys.argv[1].encode().decode("unicode_escape"); \
print("".join("\\x%02x\\x%02x" % (ord(u) & 255, ord(u) >> 8) for u in t), end="")' "$1"
}

# NUL bytes in every kind of line, in the user's section and in others; a
# NUL-cut header still heads its section.
nul="; head\\x00er comment\\r\\n\\x00\\r\\n$user\\r\\nStep=5\\x00hidden tail\\r\\n"
nul+="; comment\\x00 after nul\\r\\n\\x00Delay1=999\\r\\n[Other]\\x00 junk\\r\\nA=1\\x00\\x00\\x00B\\r\\n"
nul+="[Third]\\r\\nx\\x00[Fake]\\r\\n\\x00\\x00\\x00\\r\\nlast\\x00"
seed nul-bytes-in-the-users-section ff "$nul"
seed nul-bytes-in-another-section 01 "$nul"

# Letters from 0xF0 up where the load tests a full line buffer for text (the
# 125th to the 128th byte, and the 253rd to the 256th), at the start and end
# of long lines, and the comment that once hid the user's section.
x122=$(printf '%0122d' 0 | tr 0 x)
high="; ${x122:0:122}\\xfcabc\\r\\n"
for byte in f0 f1 f2 f3 f4 f5 f6 f7 f8 f9 fa fb fc fd fe ff; do
    for before in 124 125 126 127; do
        line=$(printf "%0${before}d" 0 | tr 0 x)
        high+="$line\\x$byte$(printf "%0$((129 - before))d" 0 | tr 0 y)\\r\\n"
    done
    high+="\\x$byte$(printf '%0129d' 0 | tr 0 x)\\r\\n$(printf '%0129d' 0 | tr 0 x)\\x$byte\\r\\n"
done
high+="$(printf '%0252d' 0 | tr 0 x)\\xf0\\xf8\\xfc\\xff\\r\\n$user\\r\\nSwapButtons=1\\r\\n"
seed letters-from-0xf0-at-the-tested-places ff "$high"

# The user's section between others, lines of every terminator, blanks,
# comments, NUL bytes and bytes from 0x80 up, and a tail the load cannot take
# (a control byte in the 125th place) that hides another copy of the section.
rest="; settings\\r\\n[Before]\\r\\nk = v  \\x00old\\r\\n;c\\n\\n\\r\\r\\n\\t[Indented] \\r\\n=\\r\\n"
rest+="$user\\r\\nStep=5\\r\\n\\r\\nDelay1=300\\n[After]\\rq=1\\n\\rz\\xff\\xfe\\xe4\\r\\n"
rest+="; $(printf '%0123d' 0 | tr 0 x)\\xf5\\xe9\\xe8\\r\\n"
rest+="$(printf '%0124d' 0 | tr 0 x)\\x01tail\\r\\n$user\\r\\nSwapButtons=1\\r\\n"
seed save-keeps-every-byte-outside-the-section ff "$rest"

# A UTF-16 file (flag bits 3-4: 1, the little end first): lone surrogates of
# both kinds, a pair, NUL units, and an odd last byte.
seed utf16-lone-surrogates-and-an-odd-last-byte ff \
    "$(utf16 '; \ud83d\ude00 \ud800 \udc00\r\n[S-1-5-21-0-0-0-1000]\r\nStep=5\r\nA=\x00hidden\r\n[Other]\r\nB=\udbff\r\n')\\x41" 08

# A file of bytes after the UTF-8 mark (flag bits 3-4: 3), the user's section
# on its first line.
seed utf8-mark-before-the-users-section ff "$user\\r\\nStep=5\\r\\nDelay1=300\\r\\n\\r\\n[Other]\\r\\nA=1\\r\\n" 18

# The file changed by another between the load and the save (flag bit 2):
# another section edited, a comment, and a key of the user's not written;
# then the same into a file that gained the UTF-8 mark (bits 5-6: 3) and
# into a UTF-16 file (bits 5-6: 1).
other="; by hand\r\n[Other]\r\nA=2\r\nB=3\r\n$user\r\nStep=5\r\nCustom=2\r\nMediaKeys=1\r\n"
seed merge-into-a-file-another-wrote ff "$user\r\nStep=5\r\n\r\n[Other]\r\nA=1\r\n" 04 "$other"
seed merge-into-a-file-marked-utf8-meanwhile ff "$user\r\nStep=5\r\n" 64 "$user\r\nStep=5\r\nCustom=\xc3\xa4\r\n"
seed merge-into-a-file-made-utf16-meanwhile ff "$user\r\nStep=5\r\n" 24 \
    "$(utf16 '[S-1-5-21-0-0-0-1000]\r\nStep=5\r\nCustom=\u0414\ud800\r\n')"
