// Conversions between UTF-16, generalized UTF-8 and the code pages of the
// process and the system.
#include "settings/TextConversion.h"
#include <stdlib.h>
#include <string.h>

namespace {

UINT ProcessCodePage()
{
    return GetACP();
}

UINT LegacyCodePage()
{
    return LegacyAnsiCodePage();
}

// Utf8ToUtf16 puts one of these for each byte that starts no well-formed sequence.
const WCHAR Replacement = 0xFFFD;

int IsHighSurrogate(unsigned unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

int IsLowSurrogate(unsigned unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Returns the 1 to 4 bytes written, without a NUL of its own. Surrogates are not refused: 0xD800
// becomes ED A0 80, which is what makes the UTF-8 generalized. 0x20AC becomes E2 82 AC.
int PutCode(unsigned code, char* out)
{
    if (code < 0x80) {
        out[0] = (char)code;
        return 1;
    }
    if (code < 0x800) {
        out[0] = (char)(0xC0 | (code >> 6));
        out[1] = (char)(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        out[0] = (char)(0xE0 | (code >> 12));
        out[1] = (char)(0x80 | ((code >> 6) & 0x3F));
        out[2] = (char)(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = (char)(0xF0 | (code >> 18));
    out[1] = (char)(0x80 | ((code >> 12) & 0x3F));
    out[2] = (char)(0x80 | ((code >> 6) & 0x3F));
    out[3] = (char)(0x80 | (code & 0x3F));
    return 4;
}

// The length of the well-formed sequence at text (surrogates allowed when
// generalized), with its code in *code; 0 for a byte that starts none.
int SequenceAt(const unsigned char* text, int length, int generalized, unsigned* code)
{
    unsigned c = text[0];
    if (c < 0x80) {
        *code = c;
        return 1;
    }
    // C0 and C1 could only start overlong forms and F5 upwards would pass 0x10FFFF, so neither
    // counts as a first byte.
    int size = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (size == 0 || size > length)
        return 0;
    // Keeps the first byte's payload: the mask is 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes.
    unsigned value = c & (0x7F >> size);
    for (int i = 1; i < size; ++i) {
        if ((text[i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (text[i] & 0x3F);
    }
    // Refuses overlong forms, such as E0 80 80 for 0, and codes past the end of Unicode. Two bytes
    // need no test, as C2 already starts at 0x80.
    if ((size == 3 && value < 0x800) || (size == 4 && (value < 0x10000 || value > 0x10FFFF)))
        return 0;
    if (!generalized && value >= 0xD800 && value <= 0xDFFF)
        return 0;
    *code = value;
    return size;
}

// Generalized UTF-8 stands for itself in the two conversions below.
const UINT GeneralizedUtf8 = 0;

// The text as NUL-terminated UTF-16, from malloc; null when it fails.
WCHAR* Widened(const char* text, UINT codePage)
{
    // The NUL is converted with the text and ends the result. One unit per byte is enough for
    // UTF-8: even four bytes give only two units.
    int length = lstrlenA(text) + 1;
    WCHAR* wide = (WCHAR*)malloc(length * sizeof(WCHAR));
    if (!wide)
        return NULL;
    if (codePage == GeneralizedUtf8)
        Utf8ToUtf16(text, length, wide);
    else if (MultiByteToWideChar(codePage, 0, text, length, wide, length) <= 0) {
        free(wide);
        return NULL;
    }
    return wide;
}

// NUL-terminated UTF-16 in the code page, from malloc; null when it fails.
// A unit the code page lacks (a lone surrogate among them) becomes its
// default character.
char* Narrowed(const WCHAR* wide, UINT codePage)
{
    int units = 0;
    while (wide[units])
        ++units;
    ++units;
    // Three bytes per unit cover the worst case, since a surrogate pair takes four bytes for its
    // two units.
    int size = codePage == GeneralizedUtf8 ? units * 3 + 3 : WideCharToMultiByte(codePage, 0, wide, units, NULL, 0,
                                                                                    NULL, NULL);
    char* text = size > 0 ? (char*)malloc(size) : NULL;
    if (!text)
        return NULL;
    if (codePage == GeneralizedUtf8) {
        // Nothing is left pending at the end: the closing NUL is no low surrogate, so it forces
        // out a high one before it.
        WCHAR pending = 0;
        Utf16ToUtf8(wide, units, text, &pending);
    } else if (WideCharToMultiByte(codePage, 0, wide, units, text, size, NULL, NULL) != size) {
        free(text);
        return NULL;
    }
    return text;
}

// The result is from malloc and the caller frees it, even when nothing had to be converted. Equal
// pages give a plain copy, which keeps ill-formed bytes as they are.
char* Converted(const char* text, UINT from, UINT to)
{
    if (from == to) {
        int size = lstrlenA(text) + 1;
        char* copy = (char*)malloc(size);
        if (copy)
            memcpy(copy, text, size);
        return copy;
    }
    WCHAR* wide = Widened(text, from);
    char* out = wide ? Narrowed(wide, to) : NULL;
    free(wide);
    return out;
}

}  // namespace

// TextForUse and TextForFile ask for their code pages through these pointers, so replacing one
// changes what both conversions assume.
CodePageSource TheCodePageSource = { ProcessCodePage, LegacyCodePage };

// Asks the system locale, because GetACP gives UTF-8 in a process that runs under it. 0 means that
// no such page is known, and TextForUse then converts nothing.
UINT LegacyAnsiCodePage()
{
    char number[8];
    if (GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, number, sizeof number) <= 0)
        return 0;
    return (UINT)atoi(number);
}

// Strict: encoded surrogates are refused. Empty and plain ASCII text pass.
int IsUtf8(const char* text, int length)
{
    const unsigned char* bytes = (const unsigned char*)text;
    for (int i = 0; i < length;) {
        unsigned code;
        int size = SequenceAt(bytes + i, length - i, 0, &code);
        if (size == 0)
            return 0;
        i += size;
    }
    return 1;
}

// A high surrogate at the end of a block waits in *pending for the next call, so *pending must
// start as 0 and FinishUtf16 must follow the last block. out needs room for count * 3 + 3 bytes.
int Utf16ToUtf8(const WCHAR* units, int count, char* out, WCHAR* pending)
{
    int written = 0;
    for (int i = 0; i < count; ++i) {
        unsigned unit = units[i];
        if (*pending) {
            unsigned high = *pending;
            *pending = 0;
            if (IsLowSurrogate(unit)) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                written += PutCode(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00), out + written);
                continue;
            }
            // The waiting surrogate has no partner and is written alone; the current unit is then
            // handled as usual.
            written += PutCode(high, out + written);
        }
        if (IsHighSurrogate(unit))
            *pending = (WCHAR)unit;
        else
            written += PutCode(unit, out + written);
    }
    return written;
}

int FinishUtf16(char* out, WCHAR* pending)
{
    if (!*pending)
        return 0;
    int written = PutCode(*pending, out);
    *pending = 0;
    return written;
}

// out needs room for length units. A NUL within length is converted like any other character, and
// none is added.
int Utf8ToUtf16(const char* text, int length, WCHAR* out)
{
    const unsigned char* bytes = (const unsigned char*)text;
    int units = 0;
    for (int i = 0; i < length;) {
        unsigned code;
        int size = SequenceAt(bytes + i, length - i, 1, &code);
        if (size == 0) {
            out[units++] = Replacement;
            // Only one byte is skipped, so a good sequence right after a broken one is still read.
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            out[units++] = (WCHAR)(0xD800 + ((code - 0x10000) >> 10));
            out[units++] = (WCHAR)(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            out[units++] = (WCHAR)code;
        }
        i += size;
    }
    return units;
}

char* TextForUse(const char* text, int unicode)
{
    UINT process = TheCodePageSource.processCodePage();
    if (unicode)
        return Converted(text, GeneralizedUtf8, process == CP_UTF8 ? GeneralizedUtf8 : process);
    UINT legacy = TheCodePageSource.legacyCodePage();
    // Bytes that are not valid UTF-8 in a UTF-8 process are taken as legacy text: under code page
    // 1252 a lone E9 becomes C3 A9.
    int fromLegacy = process == CP_UTF8 && legacy != 0 && legacy != CP_UTF8 && !IsUtf8(text, lstrlenA(text));
    return fromLegacy ? Converted(text, legacy, GeneralizedUtf8) : Converted(text, 0, 0);
}

char* TextForFile(const char* text, int unicode)
{
    UINT process = TheCodePageSource.processCodePage();
    // Only a Unicode file under another process code page needs converting. Otherwise both pages
    // are equal and the text is copied byte for byte.
    return Converted(text, unicode && process != CP_UTF8 ? process : GeneralizedUtf8, GeneralizedUtf8);
}
