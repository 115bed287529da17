// Colour values and "HEX:" byte lists.
#include "settings/IniChanges.h"
#include "settings/IniText.h"
#include <string.h>

namespace {

// A byte list's lines stay below 128 characters, closing "\" included, so
// they always fit the smallest line buffer.
const int LastListColumn = 123;
// At offset 122, "HEX:" ends at 126, the closing "\" goes to index 126 and the NUL to 127, which
// just fills 128 bytes.
const int LargestListOffset = 122;
const int ListLineHint = 128;

// Gives -1 for anything else, the NUL included, which is what ends the loop in ReadHexMagnitude.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads an optionally signed hexadecimal number with an optional 0x.  The
// magnitude saturates just above 32 bits, enough for both readers below.
unsigned long long ReadHexMagnitude(const char* p, int* negative)
{
    while (*p == ' ' || *p == '\t' || *p == '\v' || *p == '\f' || *p == '\r' || *p == '\n')
        ++p;
    *negative = 0;
    if (*p == '+' || *p == '-') {
        *negative = *p == '-';
        ++p;
    }
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
        p += 2;
    unsigned long long magnitude = 0;
    for (int digit; (digit = HexDigit(*p)) >= 0; ++p) {
        // Tested before multiplying, so growth stops once the value passes 32 bits: "123456789A"
        // stays at 0x123456789.
        if (magnitude <= 0xFFFFFFFFull)
            magnitude = magnitude * 16 + (unsigned)digit;
    }
    return magnitude;
}

unsigned ReadHexUnsigned(const char* p)
{
    int negative;
    unsigned long long magnitude = ReadHexMagnitude(p, &negative);
    unsigned value = magnitude > 0xFFFFFFFFull ? 0xFFFFFFFFu : (unsigned)magnitude;
    return negative ? 0u - value : value;
}

int ReadHexSigned(const char* p)
{
    int negative;
    unsigned long long magnitude = ReadHexMagnitude(p, &negative);
    if (negative) {
        // "-80000000" and anything lower end at the lowest int, which is spelled as a subtraction
        // because 0x80000000 does not fit an int.
        if (magnitude >= 0x80000000ull)
            return (int)(-0x7FFFFFFF - 1);
        return -(int)magnitude;
    }
    return magnitude > 0x7FFFFFFFull ? 0x7FFFFFFF : (int)magnitude;
}

unsigned SwapRedBlue(unsigned value)
{
    // Drops the top byte. Swapping twice restores a 24-bit colour, so reading and writing share
    // it: 0xFF8000 becomes 0x0080FF and back.
    return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

int EndsWithBackslash(const char* text)
{
    int length = lstrlenA(text);
    return length > 0 && text[length - 1] == '\\';
}

}  // namespace

unsigned IniFile::GetColor(const char* key, unsigned defaultValue, int swapRedBlue)
{
    const char* value = GetValue(key, 1);
    if (!value)
        return defaultValue;
    unsigned colour = ReadHexUnsigned(value);
    if (swapRedBlue)
        colour = SwapRedBlue(colour);
    return colour < 0x1000000 ? colour : defaultValue;
}

int IniFile::SetColor(const char* key, unsigned value, int swapRedBlue)
{
    if (swapRedBlue)
        value = SwapRedBlue(value);
    char text[16];
    wsprintfA(text, "%06X", value);
    return SetString(key, text, 0);
}

// Returns the number of bytes read. 0 stands for an empty list as well as for a missing key, a
// value without "HEX:" and a list longer than the buffer.
int IniFile::GetHexBytes(const char* key, unsigned char* buffer, int size)
{
    if (!allowHex || !buffer || size <= 0)
        return 0;
    unsigned line;
    int offset;
    if (!Find(key, &line, &offset, NULL))
        return 0;
    const char* p = lines[line] + offset;
    while (IsBlank(*p))
        ++p;
    if ((p[0] != 'H' && p[0] != 'h') || (p[1] != 'E' && p[1] != 'e') ||
        (p[2] != 'X' && p[2] != 'x') || p[3] != ':')
        return 0;
    p += 4;
    // WriteHexBytes leaves a bare "HEX:\" when a long key has used up the line; the first byte is
    // then on the next line.
    if (*p == '\\') {
        ++line;
        if (line >= rangeEnd)
            return 0;
        p = lines[line];
    }
    int count = 0;
    for (;;) {
        while (IsBlank(*p))
            ++p;
        while (*p) {
            // A list that does not fit is refused whole, but by then the buffer's size bytes have
            // been overwritten.
            if (count == size)
                return 0;
            buffer[count++] = (unsigned char)(ReadHexSigned(p) & 0xFF);
            ++p;
            while (*p && *p != ',')
                ++p;
            if (*p == ',')
                ++p;
        }
        if (!EndsWithBackslash(lines[line]) || line + 1 >= rangeEnd)
            break;
        ++line;
        p = lines[line];
    }
    return count;
}

int IniFile::SetHexBytes(const char* key, const unsigned char* bytes, int count, int forceNew)
{
    if (!allowHex || !bytes || !key || !*key || count < 0)
        return 0;
    // Made before any line is touched, so that a store that keeps changes fails here with its
    // lines as they were.
    Change* change = NewChange(ChangeBytes, ReplayHexBytes, selection, key, (const char*)bytes, count, forceNew);
    if (keepsChanges && !change)
        return 0;
    int made = WriteHexBytes(key, bytes, count, forceNew);
    KeepChange(change, made);
    return made;
}

int IniFile::ReplayHexBytes(IniFile* target, const Change* change, const char* key, const char* value)
{
    // The recorded size is passed on because the bytes may contain zeros, so no NUL can mark their
    // end.
    return target->SetHexBytes(key, (const unsigned char*)value, change->size, change->forceNew);
}

int IniFile::WriteHexBytes(const char* key, const unsigned char* bytes, int count, int forceNew)
{
    unsigned line;
    int position;
    int equals;
    if (!PlaceValue(key, forceNew, &line, &position, &equals))
        return 0;
    if (position + equals > LargestListOffset)
        return 0;
    char* text = lines[line];
    // Read before the text is overwritten: the old "\" is the only sign that the old list runs on
    // into the next lines.
    int continued = EndsWithBackslash(text);
    // WriteAll prefers a remembered length to the text's own, so a stale one would write the wrong
    // number of bytes.
    ForgetReadLength(line);
    if (equals)
        text[position++] = '=';
    memcpy(text + position, "HEX:", 4);
    position += 4;
    for (int i = 0; i < count; ++i) {
        // A continuation line takes 42 bytes: after them position is 42 * 3 - 1 = 125, and the "\"
        // follows.
        if (position > LastListColumn) {
            text[position] = '\\';
            text[position + 1] = '\0';
            ++line;
            // The old list's continuation lines are reused first; new lines are inserted once they
            // run out.
            if (!continued || line >= rangeEnd) {
                if (!InsertLine(line, ListLineHint)) {
                    changed = 1;
                    return 0;
                }
                continued = 0;
            } else {
                continued = EndsWithBackslash(lines[line]);
                ForgetReadLength(line);
            }
            text = lines[line];
            position = 0;
        }
        // No comma starts a continuation line, since the line break already separates the bytes.
        if (i > 0 && position != 0)
            text[position++] = ',';
        wsprintfA(text + position, "%02X", (unsigned)bytes[i]);
        position += 2;
    }
    text[position] = '\0';
    // A shorter list leaves old continuation lines over. Each one's own "\" is read before it is
    // removed, to know whether another follows.
    while (continued && line + 1 < rangeEnd) {
        continued = EndsWithBackslash(lines[line + 1]);
        RemoveLine(line + 1);
    }
    changed = 1;
    return 1;
}
