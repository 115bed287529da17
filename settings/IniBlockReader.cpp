#include "settings/IniBlockReader.h"
#include "settings/IniLimits.h"
#include "settings/TextConversion.h"
#include <stdlib.h>
#include <string.h>

namespace {

// The byte-order mark of UTF-16, first in the file: FF FE little end first,
// FE FF big end first, as Windows' own profile functions read them.
const unsigned char LittleEndMark[] = {0xFF, 0xFE};
const unsigned char BigEndMark[] = {0xFE, 0xFF};
const DWORD MarkSize = 2;
// The UTF-8 mark that some editors write first.  Such a file is still held as
// its bytes, only without the mark, as Windows' own profile functions read it.
const unsigned char Utf8Mark[] = {0xEF, 0xBB, 0xBF};
const DWORD Utf8MarkSize = 3;
// Three bytes a unit at most, and a high surrogate left from the block before.
const DWORD UnicodeTextSize = BlockSize / 2 * 3 + 4;

}  // namespace

IniFile::BlockReader::BlockReader(HANDLE file, DWORD size, char* copy)
    : file(file), size(size), copy(copy), encoding(IniFile::BytesEncoding), textEnd(size), rawEnd(0), start(0),
      end(0), block(NULL), raw((char*)malloc(BlockSize)), units(NULL), pending(0), rawAtStart(0), countedText(0),
      countedRaw(0)
{
}

IniFile::BlockReader::~BlockReader()
{
    if (IniFile::IsUtf16(encoding))
        free(block);
    free(raw);
    free(units);
}

int IniFile::BlockReader::AtEnd(DWORD offset) const
{
    return offset == end && rawEnd >= textEnd && !pending;
}

int IniFile::BlockReader::Next()
{
    if (!raw)
        return 0;
    for (;;) {
        DWORD from = rawEnd;
        DWORD want = 0;
        if (from < textEnd) {
            want = size - from < BlockSize ? size - from : BlockSize;
            DWORD got = 0;
            if (!ReadFile(file, raw, want, &got, NULL) || got < want)
                return 0;
            if (copy)
                memcpy(copy + from, raw, want);
            rawEnd += want;
        }
        if (from == 0 && !ChooseEncoding(want))
            return 0;
        if (!IniFile::IsUtf16(encoding)) {
            DWORD skipped = from == 0 && encoding == IniFile::Utf8WithMark ? Utf8MarkSize : 0;
            block = raw + skipped;
            start = end;
            end += want - skipped;
            rawAtStart = from + skipped;
            return 1;
        }
        // The units of this block, after the mark in the first, before an
        // odd last byte in the last.
        DWORD first = from == 0 ? MarkSize : 0;
        DWORD last = rawEnd < textEnd ? want : textEnd - from;
        int count = 0;
        for (DWORD i = first; i < last; i += 2) {
            unsigned char a = (unsigned char)raw[i];
            unsigned char b = (unsigned char)raw[i + 1];
            units[count++] = encoding == IniFile::Utf16LittleEndian ? (WCHAR)(a | (b << 8)) : (WCHAR)((a << 8) | b);
        }
        // A high surrogate left from the block before is this text's first.
        DWORD textRaw = from + first - (pending ? 2 : 0);
        int length = Utf16ToUtf8(units, count, block, &pending);
        if (rawEnd >= textEnd)
            length += FinishUtf16(block + length, &pending);
        if (length == 0 && rawEnd < textEnd)
            continue;
        start = end;
        end += (DWORD)length;
        rawAtStart = textRaw;
        countedText = start;
        countedRaw = rawAtStart;
        return 1;
    }
}

int IniFile::BlockReader::ChooseEncoding(DWORD got)
{
    if (got >= MarkSize && memcmp(raw, LittleEndMark, MarkSize) == 0)
        encoding = IniFile::Utf16LittleEndian;
    else if (got >= MarkSize && memcmp(raw, BigEndMark, MarkSize) == 0)
        encoding = IniFile::Utf16BigEndian;
    else if (got >= Utf8MarkSize && memcmp(raw, Utf8Mark, Utf8MarkSize) == 0)
        encoding = IniFile::Utf8WithMark;
    if (!IniFile::IsUtf16(encoding))
        return 1;
    textEnd = size - ((size - MarkSize) & 1);
    block = (char*)malloc(UnicodeTextSize);
    units = (WCHAR*)malloc(BlockSize / 2 * sizeof(WCHAR));
    return block && units;
}

DWORD IniFile::BlockReader::RawOffset(DWORD offset)
{
    if (encoding == IniFile::BytesEncoding)
        return offset;
    if (encoding == IniFile::Utf8WithMark)
        return offset + Utf8MarkSize;
    // Each sequence's first byte is a unit of the file, or two for the four
    // bytes of a pair.
    if (offset < countedText) {
        countedText = start;
        countedRaw = rawAtStart;
    }
    for (; countedText < offset; ++countedText) {
        unsigned char c = (unsigned char)block[countedText - start];
        if ((c & 0xC0) != 0x80)
            countedRaw += c >= 0xF0 ? 4 : 2;
    }
    return countedRaw;
}
