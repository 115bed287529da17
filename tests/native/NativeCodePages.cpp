// MultiByteToWideChar, WideCharToMultiByte and GetACP over Windows-1252 and
// UTF-8, as Windows converts them: invalid UTF-8 gives U+FFFD for each byte
// that starts no whole sequence (an error with MB_ERR_INVALID_CHARS), a lone
// surrogate gives U+FFFD in UTF-8, a unit Windows-1252 lacks gives the
// default character.
#include <windows.h>
#include "NativeFaults.h"
#include <string.h>
#include <string>
#include <vector>

namespace {

// Converts text between bytes and UTF-16 units by building the whole result in memory first and
// only then measuring it against the caller's buffer, so a buffer that is too small stays
// unwritten. CP_ACP is resolved to ProcessCodePage, the number GetACP reports, before a conversion
// picks its path; LegacyCodePage is reported by GetLocaleInfoA alone. Failures go through
// SetError, which returns 0 and sets the last error; success leaves the last error as it was.
UINT ProcessCodePage = 1252;
UINT LegacyCodePage = 1252;

// Windows-1252 from 0x80 to 0x9F; the five bytes it leaves free stand for
// the C1 controls of the same number.
const WCHAR Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D,
    0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A,
    0x0153, 0x009D, 0x017E, 0x0178,
};

// A process page other than 1252 or 65001 passes through here and is refused by the converters'
// own check.
UINT Resolved(UINT codePage)
{
    return codePage == CP_ACP ? ProcessCodePage : codePage;
}

int SetError(DWORD error)
{
    SetLastError(error);
    return 0;
}

// The code points of UTF-8 text; 0 when invalid and strict.
int DecodeUtf8(const unsigned char* text, size_t size, int strict, std::vector<unsigned>* points)
{
    // A bad byte moves i by one, not by the length its lead byte announced, so the bytes after it
    // are tried again: E2 82 41 gives FFFD, FFFD, 41.
    for (size_t i = 0; i < size;) {
        unsigned c = text[i];
        // C0 and C1 could only begin overlong forms and F5 upward would pass 10FFFF, so they get
        // length 0, as stray continuation bytes do.
        size_t length = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                        : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        unsigned point = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        // Checked before the loop reads on, so a sequence cut off by the end of the text is never
        // read past size.
        int whole = length > 0 && i + length <= size;
        for (size_t k = 1; whole && k < length; ++k) {
            unsigned next = text[i + k];
            if ((next & 0xC0) != 0x80)
                whole = 0;
            point = (point << 6) | (next & 0x3F);
        }
        // Catches what the lead byte alone lets through: E0 80 80 is an overlong 0, ED A0 80 the
        // surrogate D800, F4 90 80 80 gives 110000.
        if (whole && ((length == 3 && (point < 0x800 || (point >= 0xD800 && point <= 0xDFFF))) ||
                      (length == 4 && (point < 0x10000 || point > 0x10FFFF))))
            whole = 0;
        if (!whole) {
            if (strict)
                return 0;
            points->push_back(0xFFFD);
            ++i;
            continue;
        }
        points->push_back(point);
        i += length;
    }
    return 1;
}

}  // namespace

void NativeUseCodePages(unsigned processCodePage, unsigned legacyCodePage)
{
    ProcessCodePage = processCodePage ? processCodePage : 1252;
    LegacyCodePage = legacyCodePage ? legacyCodePage : 1252;
}

UINT WINAPI GetACP()
{
    return ProcessCodePage;
}

int WINAPI GetLocaleInfoA(DWORD, DWORD type, char* data, int size)
{
    if (type != LOCALE_IDEFAULTANSICODEPAGE)
        return SetError(ERROR_INVALID_PARAMETER);
    std::string value = std::to_string(LegacyCodePage);
    if (size == 0)
        return (int)value.size() + 1;
    // The count includes the NUL: "1252" needs 5, and 4 fails.
    if (!data || size < (int)value.size() + 1)
        return SetError(ERROR_INSUFFICIENT_BUFFER);
    memcpy(data, value.c_str(), value.size() + 1);
    return (int)value.size() + 1;
}

int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int size, WCHAR* wide, int wideSize)
{
    codePage = Resolved(codePage);
    if (!text || size == 0 || wideSize < 0 || (codePage != 1252 && codePage != CP_UTF8))
        return SetError(ERROR_INVALID_PARAMETER);
    // A negative size takes in the NUL, so it is converted and counted too: "A" gives 2 units with
    // -1 but 1 with size 1.
    size_t length = size < 0 ? strlen(text) + 1 : (size_t)size;
    const unsigned char* bytes = (const unsigned char*)text;
    std::vector<WCHAR> units;
    if (codePage == 1252) {
        for (size_t i = 0; i < length; ++i)
            units.push_back(bytes[i] >= 0x80 && bytes[i] < 0xA0 ? Windows1252High[bytes[i] - 0x80] : bytes[i]);
    } else {
        std::vector<unsigned> points;
        if (!DecodeUtf8(bytes, length, (flags & MB_ERR_INVALID_CHARS) != 0, &points))
            return SetError(ERROR_NO_UNICODE_TRANSLATION);
        for (unsigned point : points) {
            // Split into a surrogate pair: 1F600 less 10000 is F600, whose upper bits 3D give D83D
            // and lower ten bits 200 give DE00.
            if (point >= 0x10000) {
                units.push_back((WCHAR)(0xD800 + ((point - 0x10000) >> 10)));
                units.push_back((WCHAR)(0xDC00 + ((point - 0x10000) & 0x3FF)));
            } else {
                units.push_back((WCHAR)point);
            }
        }
    }
    // Asked after the conversion, so a size query fails on invalid strict input just as the real
    // call does.
    if (wideSize == 0)
        return (int)units.size();
    if (units.size() > (size_t)wideSize)
        return SetError(ERROR_INSUFFICIENT_BUFFER);
    for (size_t i = 0; i < units.size(); ++i)
        wide[i] = units[i];
    return (int)units.size();
}

int WINAPI WideCharToMultiByte(UINT codePage, DWORD, const WCHAR* wide, int wideSize, char* text, int size,
                               const char* defaultChar, LPBOOL usedDefaultChar)
{
    codePage = Resolved(codePage);
    if (!wide || wideSize == 0 || size < 0 || (codePage != 1252 && codePage != CP_UTF8))
        return SetError(ERROR_INVALID_PARAMETER);
    if (codePage == CP_UTF8 && (defaultChar || usedDefaultChar))
        return SetError(ERROR_INVALID_PARAMETER);
    size_t length = 0;
    if (wideSize < 0) {
        while (wide[length])
            ++length;
        ++length;
    } else {
        length = (size_t)wideSize;
    }
    std::string out;
    int usedDefault = 0;
    for (size_t i = 0; i < length; ++i) {
        unsigned unit = wide[i];
        if (codePage == 1252) {
            int found = -1;
            // 80 to 9F are left to the table: unit 81 is found there, unit 80 is not and gets the
            // default character.
            if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
                found = (int)unit;
            for (int k = 0; found < 0 && k < 32; ++k) {
                if (Windows1252High[k] == unit)
                    found = 0x80 + k;
            }
            if (found < 0) {
                out += defaultChar ? *defaultChar : '?';
                usedDefault = 1;
            } else {
                out += (char)found;
            }
            continue;
        }
        unsigned point = unit;
        // The low half is consumed here by the extra ++i; D83D DE00 joins to 10000 + F400 + 200 =
        // 1F600. A high half at the end of the text counts as lone.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
            point = 0x10000 + ((unit - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            point = 0xFFFD;
        }
        if (point < 0x80) {
            out += (char)point;
        } else if (point < 0x800) {
            out += (char)(0xC0 | (point >> 6));
            out += (char)(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            out += (char)(0xE0 | (point >> 12));
            out += (char)(0x80 | ((point >> 6) & 0x3F));
            out += (char)(0x80 | (point & 0x3F));
        } else {
            out += (char)(0xF0 | (point >> 18));
            out += (char)(0x80 | ((point >> 12) & 0x3F));
            out += (char)(0x80 | ((point >> 6) & 0x3F));
            out += (char)(0x80 | (point & 0x3F));
        }
    }
    // Set before the size checks, so a size query and a short buffer report it too.
    if (usedDefaultChar)
        *usedDefaultChar = usedDefault;
    if (size == 0)
        return (int)out.size();
    if (out.size() > (size_t)size)
        return SetError(ERROR_INSUFFICIENT_BUFFER);
    memcpy(text, out.data(), out.size());
    return (int)out.size();
}

// The system's functions that the program looks up by name
// (system/SystemFunction.h): none here, so that the store takes the ways of
// the systems that lack them.
FARPROC SystemFunctionAddress(const char*, const char*)
{
    return NULL;
}
