// Sections, key lines and their text and integer values.
#include "settings/IniChanges.h"
#include "settings/IniText.h"
#include "system/SameBytes.h"
#include <stdlib.h>
#include <string.h>

namespace {

const int FirstStringSize = 32;
const int NewLineHint = 128;

// Only ASCII letters fold: the file's other bytes belong to no known code page.
char FoldCase(char c)
{
    return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c;
}

}  // namespace

int IniFile::MatchKey(const char* key, int foldCase, unsigned* lineIndex, int* valueOffset,
                      int* hasEquals)
{
    if (!key || !*key || !lineIndex || !valueOffset || rangeStart >= rangeEnd)
        return 0;
    for (unsigned i = rangeStart; i < rangeEnd; ++i) {
        const char* line = lines[i];
        const char* p = line;
        while (IsBlank(*p))
            ++p;
        const char* k = key;
        if (foldCase) {
            while (*k && FoldCase(*k) == FoldCase(*p)) {
                ++k;
                ++p;
            }
        } else {
            while (*k && *k == *p) {
                ++k;
                ++p;
            }
        }
        if (*k)
            continue;
        while (IsBlank(*p))
            ++p;
        int offset;
        int equals;
        if (*p == '\0') {
            offset = lstrlenA(line);
            equals = 0;
        } else if (*p == '=') {
            offset = (int)(p + 1 - line);
            equals = 1;
        } else {
            continue;
        }
        *lineIndex = i;
        *valueOffset = offset;
        if (hasEquals)
            *hasEquals = equals;
        return 1;
    }
    return 0;
}

int IniFile::FindKey(const char* key, unsigned* lineIndex, int* valueOffset)
{
    return MatchKey(key, 0, lineIndex, valueOffset, NULL);
}

int IniFile::FindKeyNoCase(const char* key, unsigned* lineIndex, int* valueOffset)
{
    return MatchKey(key, 1, lineIndex, valueOffset, NULL);
}

int IniFile::SameName(const char* a, const char* b) const
{
    if (caseSensitive)
        return SameBytes(a, b);
    while (*a && FoldCase(*a) == FoldCase(*b)) {
        ++a;
        ++b;
    }
    return FoldCase(*a) == FoldCase(*b);
}

int IniFile::Find(const char* key, unsigned* lineIndex, int* valueOffset, int* hasEquals)
{
    return MatchKey(key, !caseSensitive, lineIndex, valueOffset, hasEquals);
}

int IniFile::SelectSection(const char* name)
{
    rangeStart = 0;
    rangeEnd = lineCount;
    if (!name) {
        free(selection);
        selection = NULL;
        return 1;
    }
    int nameLength = lstrlenA(name);
    char* header = (char*)malloc(nameLength + 3);
    if (header)
        PutSectionHeader(header, name, nameLength);
    // name may be the selection itself: it is not read from here on.
    free(selection);
    selection = NULL;
    unsigned headerLine;
    int offset;
    if (!header || !Find(header, &headerLine, &offset, NULL)) {
        free(header);
        return 0;
    }
    unsigned end = headerLine + 1;
    for (; end < lineCount; ++end) {
        const char* p = lines[end];
        while (IsBlank(*p))
            ++p;
        if (*p == '[')
            break;
    }
    rangeStart = headerLine + 1;
    rangeEnd = end;
    // The header's buffer keeps the name.
    memmove(header, header + 1, nameLength);
    header[nameLength] = '\0';
    selection = header;
    return 1;
}

// Does not look for an existing header: callers add a section only after
// SelectSection failed for the same name.
int IniFile::AddSection(const char* name)
{
    return AddNamedSection(ChangeSection, name, NULL);
}

int IniFile::AddSectionFrom(const char* name, const char* from)
{
    return AddNamedSection(ChangeSectionFrom, name, from);
}

int IniFile::AddNamedSection(int kind, const char* name, const char* from)
{
    if (!name)
        return 0;
    int nameLength = lstrlenA(name);
    char* selected = (char*)malloc(nameLength + 1);
    if (!selected)
        return 0;
    memcpy(selected, name, nameLength + 1);
    Change* change = NewChange(kind, NULL, selected, from, NULL, 0, 0);
    if (keepsChanges && !change) {
        free(selected);
        return 0;
    }
    // The section to copy is found before anything is added; lines are only
    // added after it, so its indices stay valid.
    unsigned copyStart = 0;
    unsigned copyEnd = 0;
    if (from && !SameName(from, name) && SelectSection(from)) {
        copyStart = rangeStart;
        copyEnd = rangeEnd;
    }
    int made = AppendSection(selected, nameLength) && CopyLines(copyStart, copyEnd);
    KeepChange(change, made);
    if (!made) {
        free(selected);
        return 0;
    }
    free(selection);
    selection = selected;
    return 1;
}

// The header at the end of the file, after an empty line, and the section's
// own empty line, which is the range.
int IniFile::AppendSection(const char* name, int nameLength)
{
    if (lineCount > 0 && lines[lineCount - 1][0] != '\0') {
        if (!InsertLine(lineCount, NewLineHint))
            return 0;
        changed = 1;
    }
    if (!InsertLine(lineCount, nameLength + 2))
        return 0;
    changed = 1;
    PutSectionHeader(lines[lineCount - 1], name, nameLength);
    if (!InsertLine(lineCount, NewLineHint))
        return 0;
    rangeStart = lineCount - 1;
    rangeEnd = lineCount;
    return 1;
}

// The range ends in its empty line: the copies go before it.
int IniFile::CopyLines(unsigned from, unsigned to)
{
    for (unsigned i = from; i < to; ++i) {
        const char* line = lines[i];
        if (line[0] == '\0')
            continue;
        unsigned at = rangeEnd - 1;
        if (!InsertLine(at, lstrlenA(line)))
            return 0;
        lstrcpyA(lines[at], line);
    }
    return 1;
}

char* IniFile::GetValue(const char* key, int emptyIsAbsent)
{
    unsigned line;
    int offset;
    if (!Find(key, &line, &offset, NULL))
        return NULL;
    char* value = lines[line] + offset;
    if (emptyIsAbsent && *value == '\0')
        return NULL;
    return value;
}

char* IniFile::GetString(const char* key)
{
    const char* p = GetValue(key, 0);
    if (!p)
        return NULL;
    while (IsBlank(*p))
        ++p;
    int size = FirstStringSize;
    char* copy = (char*)malloc(size);
    if (!copy)
        return NULL;
    int length = 0;
    while (*p) {
        if (length == size - 1) {
            char* grown = (char*)GrowBuffer(copy, length, size * 2);
            if (!grown) {
                free(copy);
                return NULL;
            }
            copy = grown;
            size *= 2;
        }
        copy[length++] = *p++;
    }
    copy[length] = '\0';
    return copy;
}

int IniFile::GetInt(const char* key, int* value)
{
    if (!value)
        return 0;
    const char* p = GetValue(key, 0);
    if (!p || *p < '0' || *p > '9')
        return 0;
    // Only the low 32 bits are kept, as the file has always been read.
    unsigned number = 0;
    while (*p >= '0' && *p <= '9')
        number = number * 10u + (unsigned)(*p++ - '0');
    *value = (int)number;
    return 1;
}

int IniFile::GetIntInRange(const char* key, int lowest, int highest, int defaultValue)
{
    int value;
    if (GetInt(key, &value) && lowest <= value && value <= highest)
        return value;
    return defaultValue;
}

// Where a value for key goes: the key's line at its value, or, when the key is
// absent or forceNew asks for it, a new key line.  equals is 1 when the line's
// key stands alone and needs its "=" first: "Delay1" and 500 must give
// "Delay1=500", which still carries the key.
int IniFile::PlaceValue(const char* key, int forceNew, unsigned* lineIndex, int* valueOffset, int* equals)
{
    int hasEquals = 1;
    if (!Find(key, lineIndex, valueOffset, &hasEquals) || forceNew) {
        *valueOffset = AddKeyLine(key, lineIndex);
        if (!*valueOffset)
            return 0;
        hasEquals = 1;
    }
    *equals = hasEquals ? 0 : 1;
    return 1;
}

// A new key line goes in at the range's first empty line (pushing it down) or
// at the range's end.
int IniFile::AddKeyLine(const char* key, unsigned* lineIndex)
{
    unsigned index = rangeEnd;
    for (unsigned i = rangeStart; i < rangeEnd; ++i) {
        if (lines[i][0] == '\0') {
            index = i;
            break;
        }
    }
    int keyLength = lstrlenA(key);
    if (!InsertLine(index, keyLength + 1))
        return 0;
    char* text = lines[index];
    memcpy(text, key, keyLength);
    text[keyLength] = '=';
    text[keyLength + 1] = '\0';
    changed = 1;
    *lineIndex = index;
    return keyLength + 1;
}

int IniFile::SetString(const char* key, const char* value, int forceNew)
{
    if (!value || !key || !*key)
        return 0;
    Change* change = NewChange(ChangeText, ReplayString, selection, key, value, 0, forceNew);
    if (keepsChanges && !change)
        return 0;
    int made = WriteString(key, value, forceNew);
    KeepChange(change, made);
    return made;
}

int IniFile::ReplaceString(const char* key, const char* value)
{
    if (!value || !key || !*key)
        return 0;
    Change* change = NewChange(ChangeText, ReplayReplace, selection, key, value, 0, 0);
    if (keepsChanges && !change)
        return 0;
    unsigned line;
    int offset;
    int made = Find(key, &line, &offset, NULL) ? WriteString(key, value, 0) : 1;
    KeepChange(change, made);
    // The file as the save finds it may hold the key.
    if (made && keepsChanges)
        changed = 1;
    return made;
}

int IniFile::ReplayString(IniFile* target, const Change* change, const char* key, const char* value)
{
    return target->SetString(key, value, change->forceNew);
}

int IniFile::ReplayReplace(IniFile* target, const Change*, const char* key, const char* value)
{
    return target->ReplaceString(key, value);
}

int IniFile::ReplaceInt(const char* key, int value)
{
    char text[16];
    wsprintfA(text, "%ld", value);
    return ReplaceString(key, text);
}

int IniFile::WriteString(const char* key, const char* value, int forceNew)
{
    unsigned line;
    int position;
    int equals;
    if (!PlaceValue(key, forceNew, &line, &position, &equals))
        return 0;
    int valueLength = lstrlenA(value);
    char* text = lines[line];
    int capacity = lineCapacities[line];
    char* ownCopy = NULL;
    if (value >= text && value < text + capacity) {
        ownCopy = (char*)malloc(valueLength + 1);
        if (!ownCopy)
            return 0;
        memcpy(ownCopy, value, valueLength + 1);
        value = ownCopy;
    }
    if (valueLength > 0x3FFFFFFF - position - equals - 1) {
        free(ownCopy);
        return 0;
    }
    // Writing the value a line already holds changes none of its bytes, so
    // whatever a NUL hides behind the value stays the user's.
    int sameText = readLengths && readLengths[line] && !equals && strcmp(text + position, value) == 0;
    int needed = position + equals + valueLength + 1;
    if (needed > capacity) {
        while (capacity < needed)
            capacity *= 2;
        char* grown = (char*)GrowBuffer(text, position, capacity);
        if (!grown) {
            free(ownCopy);
            return 0;
        }
        text = grown;
        lines[line] = text;
        lineCapacities[line] = capacity;
    }
    if (equals)
        text[position++] = '=';
    memcpy(text + position, value, valueLength + 1);
    free(ownCopy);
    if (!sameText)
        ForgetReadLength(line);
    changed = 1;
    return 1;
}

int IniFile::SetInt(const char* key, int value, int forceNew)
{
    char text[16];
    wsprintfA(text, "%ld", value);
    return SetString(key, text, forceNew);
}
