// The line table of the settings file, and reading the file into it.
#include "settings/IniBlockReader.h"
#include "settings/IniChanges.h"
#include "settings/IniLimits.h"
#include <stdlib.h>
#include <string.h>

namespace {

const int FirstLineSize = 128;
const int FirstTableSize = 128;

// A full line buffer whose last four bytes hold a control byte means the file
// is not a text file: loading stops there rather than swallow it as one line.
// Every byte from 0x20 up is text: the letters of the ANSI code pages and the
// bytes of UTF-8 among them.
int IsTextTail(const char* end)
{
    for (int i = 1; i <= 4; ++i) {
        unsigned char c = (unsigned char)end[-i];
        if (c < 0x20 && c != '\t')
            return 0;
    }
    return 1;
}

}  // namespace

char* IniFile::FileNameFromCommandLine(const char* commandLine)
{
    if (!commandLine)
        return NULL;
    const char* start = commandLine;
    const char* end;
    if (*start == '"') {
        ++start;
        end = start;
        while (*end && *end != '"')
            ++end;
    } else {
        end = start;
        while (*end && *end != ' ')
            ++end;
    }
    int length = (int)(end - start);
    if (length < 3)
        return NULL;
    char* name = (char*)malloc(length + 1);
    if (!name)
        return NULL;
    memcpy(name, start, length);
    lstrcpyA(name + length - 3, "ini");
    return name;
}

IniFile::IniFile(const char* fileName, int allowHex, int caseSensitive)
    : caseSensitive(caseSensitive), changed(0), allowHex(allowHex), ownsFileName(0), fileName(fileName),
      encoding(BytesEncoding), lines(NULL), lineCount(0), lineCapacities(NULL), tableCapacity(0), rangeStart(0), rangeEnd(0),
      readLengths(NULL), unreadBytes(NULL), unreadSize(0), unreadLost(0), fileError(NO_ERROR), selection(NULL),
      changes(NULL), lastChange(&changes), keepsChanges(1), loadedBytes(NULL), loadedSize(0), loadedKnown(1)
{
    if (!fileName) {
        this->fileName = FileNameFromCommandLine(GetCommandLineA());
        ownsFileName = this->fileName != NULL;
    }
    HANDLE file = INVALID_HANDLE_VALUE;
    if (this->fileName) {
        file = CreateFileA(this->fileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
        // A file that is there but cannot be read now (locked by a backup
        // tool, say) gives an empty store that must never overwrite it.
        DWORD error = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
            unreadLost = 1;
            fileError = error;
        }
    }
    int made = MakeTables();
    if (file != INVALID_HANDLE_VALUE) {
        if (made)
            Load(file);
        else
            unreadLost = 1;
        CloseHandle(file);
    }
    rangeStart = 0;
    rangeEnd = lineCount;
}

IniFile::IniFile(HANDLE file, const IniFile& like)
    : caseSensitive(like.caseSensitive), changed(0), allowHex(like.allowHex), ownsFileName(0), fileName(NULL),
      encoding(file == INVALID_HANDLE_VALUE ? like.encoding : BytesEncoding), lines(NULL), lineCount(0), lineCapacities(NULL), tableCapacity(0), rangeStart(0), rangeEnd(0),
      readLengths(NULL), unreadBytes(NULL), unreadSize(0), unreadLost(0), fileError(NO_ERROR), selection(NULL),
      changes(NULL), lastChange(&changes), keepsChanges(0), loadedBytes(NULL), loadedSize(0), loadedKnown(0)
{
    if (!MakeTables())
        unreadLost = 1;
    else if (file != INVALID_HANDLE_VALUE)
        Load(file);
    rangeStart = 0;
    rangeEnd = lineCount;
}

int IniFile::MakeTables()
{
    lines = (char**)malloc(FirstTableSize * sizeof(char*));
    lineCapacities = (int*)malloc(FirstTableSize * sizeof(int));
    if (lines && lineCapacities)
        tableCapacity = FirstTableSize;
    return tableCapacity > 0;
}

IniFile::~IniFile()
{
    Save();
    for (unsigned i = 0; i < lineCount; ++i)
        free(lines[i]);
    free(lines);
    free(lineCapacities);
    free(readLengths);
    free(unreadBytes);
    free(selection);
    free(loadedBytes);
    ForgetChanges();
    if (ownsFileName)
        free((void*)fileName);
}

void* IniFile::GrowBuffer(void* buffer, int keep, int newSize)
{
    void* grown = malloc(newSize);
    if (!grown)
        return NULL;
    if (keep > 0)
        memcpy(grown, buffer, keep);
    free(buffer);
    return grown;
}

int IniFile::GrowTables()
{
    if (tableCapacity <= 0 || tableCapacity > LargestBuffer / (int)sizeof(char*) / 2)
        return 0;
    int capacity = tableCapacity * 2;
    void* grown = GrowBuffer(lines, lineCount * sizeof(char*), capacity * sizeof(char*));
    if (!grown)
        return 0;
    lines = (char**)grown;
    // A table that grew when a later one could not is harmless: the capacity
    // stays what every table has.
    grown = GrowBuffer(lineCapacities, lineCount * sizeof(int), capacity * sizeof(int));
    if (!grown)
        return 0;
    lineCapacities = (int*)grown;
    if (readLengths) {
        grown = GrowBuffer(readLengths, lineCount * sizeof(int), capacity * sizeof(int));
        if (!grown)
            return 0;
        readLengths = (int*)grown;
    }
    tableCapacity = capacity;
    return 1;
}

// length 0: the line is its text.  The table of read lengths is made when the
// first line that needs it is read.
int IniFile::KeepReadLength(unsigned index, int length)
{
    if (!readLengths) {
        if (length == 0)
            return 1;
        readLengths = (int*)malloc(tableCapacity * sizeof(int));
        if (!readLengths)
            return 0;
        memset(readLengths, 0, lineCount * sizeof(int));
    }
    readLengths[index] = length;
    return 1;
}

// A line the program has written to is saved as the program made it.
void IniFile::ForgetReadLength(unsigned index)
{
    if (readLengths)
        readLengths[index] = 0;
}

void IniFile::Load(HANDLE file)
{
    DWORD size = GetFileSize(file, NULL);
    if (size == 0)
        return;
    if (size == INVALID_FILE_SIZE) {
        unreadLost = 1;
        return;
    }
    // The copy only tells whether anyone wrote the file meanwhile: without
    // memory for it, a save takes the file as changed.
    if (keepsChanges) {
        loadedBytes = (char*)malloc(size);
        loadedKnown = loadedBytes != NULL;
    }
    BlockReader reader(file, size, loadedBytes);
    loadedSize = size;
    if (!reader.Next()) {
        KeepUnread(file, 0);
        return;
    }
    encoding = reader.encoding;
    for (DWORD consumed = 0; !reader.AtEnd(consumed);) {
        DWORD lineStart = reader.RawOffset(consumed);
        if (!ReadLine(&reader, &consumed)) {
            KeepUnread(file, lineStart);
            return;
        }
    }
    // An odd last byte of a UTF-16 file is no unit: it goes back as it is.
    if (reader.textEnd < size)
        KeepUnread(file, reader.textEnd);
}

// The copy of a stopped load ends where the unread bytes start: they follow.
void IniFile::CopyUnread(DWORD offset)
{
    if (!loadedBytes)
        return;
    char* grown = NULL;
    if (unreadSize <= (DWORD)LargestBuffer - offset)
        grown = (char*)GrowBuffer(loadedBytes, offset, offset + unreadSize);
    if (!grown) {
        free(loadedBytes);
        loadedBytes = NULL;
        loadedKnown = 0;
        return;
    }
    memcpy(grown + offset, unreadBytes, unreadSize);
    loadedBytes = grown;
    loadedSize = offset + unreadSize;
}

// One line from *at on, and its terminator.  0 when the line cannot be taken
// whole: the load stops before it.
int IniFile::ReadLine(BlockReader* reader, DWORD* at)
{
    if (lineCount == (unsigned)tableCapacity && !GrowTables())
        return 0;
    char* text = (char*)malloc(FirstLineSize);
    if (!text)
        return 0;
    int length = 0;
    int capacity = FirstLineSize;
    DWORD consumed = *at;
    for (;;) {
        if (length == capacity) {
            char* grown = NULL;
            if (IsTextTail(text + length) && capacity < LargestBuffer)
                grown = (char*)GrowBuffer(text, length, capacity * 2);
            if (!grown) {
                free(text);
                return 0;
            }
            text = grown;
            capacity *= 2;
        }
        if (consumed == reader->end) {
            if (reader->AtEnd(consumed))
                break;
            if (!reader->Next()) {
                free(text);
                return 0;
            }
        }
        // The line's bytes up to its terminator, the block's end or the
        // buffer's end, whichever comes first.
        const char* bytes = reader->block + (consumed - reader->start);
        DWORD span = reader->end - consumed;
        if (span > (DWORD)(capacity - length))
            span = (DWORD)(capacity - length);
        DWORD taken = 0;
        while (taken < span && bytes[taken] != '\r' && bytes[taken] != '\n')
            ++taken;
        memcpy(text + length, bytes, taken);
        length += (int)taken;
        consumed += taken;
        if (taken == span)
            continue;
        // CR LF and LF LF are each one line break: the byte after the
        // terminator is looked at, in the next block if it starts there.
        ++consumed;
        if (consumed == reader->end && !reader->AtEnd(consumed) && !reader->Next()) {
            free(text);
            return 0;
        }
        if (consumed < reader->end && reader->block[consumed - reader->start] == '\n')
            ++consumed;
        break;
    }
    // The bytes after a NUL are nobody's text, but they are the user's:
    // when they cannot be kept with the line, the load stops before it.
    if (!KeepReadLength(lineCount, memchr(text, '\0', length) ? length : 0)) {
        free(text);
        return 0;
    }
    text[length] = '\0';
    lines[lineCount] = text;
    lineCapacities[lineCount] = capacity;
    ++lineCount;
    *at = consumed;
    return 1;
}

void IniFile::KeepUnread(HANDLE file, DWORD offset)
{
    KeepUnreadBytes(file, offset);
    CopyUnread(offset);
}

void IniFile::KeepUnreadBytes(HANDLE file, DWORD offset)
{
    LONG high = 0;
    SetLastError(NO_ERROR);
    if (SetFilePointer(file, (LONG)offset, &high, FILE_BEGIN) == INVALID_SET_FILE_POINTER &&
        GetLastError() != NO_ERROR) {
        unreadLost = 1;
        return;
    }
    DWORD capacity = 0;
    for (;;) {
        if (capacity - unreadSize < BlockSize) {
            DWORD grownSize = capacity ? capacity * 2 : BlockSize;
            char* grown = NULL;
            if (capacity < (DWORD)LargestBuffer)
                grown = (char*)GrowBuffer(unreadBytes, unreadSize, grownSize);
            if (!grown) {
                unreadLost = 1;
                return;
            }
            unreadBytes = grown;
            capacity = grownSize;
        }
        DWORD got = 0;
        if (!ReadFile(file, unreadBytes + unreadSize, BlockSize, &got, NULL)) {
            unreadLost = 1;
            return;
        }
        if (got == 0)
            return;
        unreadSize += got;
    }
}

int IniFile::Clear()
{
    if (lineCount == 0 && unreadSize == 0)
        return 1;
    Change* change = NewChange(ChangeClear, NULL, NULL, NULL, NULL, 0, 0);
    if (keepsChanges && !change)
        return 0;
    KeepChange(change, 1);
    free(selection);
    selection = NULL;
    for (unsigned i = 0; i < lineCount; ++i)
        free(lines[i]);
    lineCount = 0;
    free(readLengths);
    readLengths = NULL;
    free(unreadBytes);
    unreadBytes = NULL;
    unreadSize = 0;
    changed = 1;
    rangeStart = 0;
    rangeEnd = 0;
    return 1;
}

int IniFile::InsertLine(unsigned position, int sizeHint)
{
    if (position > lineCount)
        return 0;
    if (sizeHint < 0)
        sizeHint = 0;
    if (sizeHint > LargestBuffer - FirstLineSize * 2)
        return 0;
    if (lineCount == (unsigned)tableCapacity && !GrowTables())
        return 0;
    int size = ((sizeHint + 1) / FirstLineSize + 1) * FirstLineSize;
    char* text = (char*)malloc(size);
    if (!text)
        return 0;
    text[0] = '\0';
    memmove(lines + position + 1, lines + position, (lineCount - position) * sizeof(char*));
    memmove(lineCapacities + position + 1, lineCapacities + position,
            (lineCount - position) * sizeof(int));
    if (readLengths) {
        memmove(readLengths + position + 1, readLengths + position, (lineCount - position) * sizeof(int));
        readLengths[position] = 0;
    }
    lines[position] = text;
    lineCapacities[position] = size;
    ++lineCount;
    if (position < rangeStart) {
        ++rangeStart;
        ++rangeEnd;
    } else if (position <= rangeEnd) {
        ++rangeEnd;
    }
    return 1;
}

void IniFile::RemoveLine(unsigned index)
{
    free(lines[index]);
    memmove(lines + index, lines + index + 1, (lineCount - index - 1) * sizeof(char*));
    memmove(lineCapacities + index, lineCapacities + index + 1,
            (lineCount - index - 1) * sizeof(int));
    if (readLengths)
        memmove(readLengths + index, readLengths + index + 1, (lineCount - index - 1) * sizeof(int));
    --lineCount;
    if (index < rangeStart) {
        --rangeStart;
        --rangeEnd;
    } else if (index < rangeEnd) {
        --rangeEnd;
    }
}
