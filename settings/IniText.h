// The settings file's own text rules, shared by the files of the store.
#pragma once
#include <string.h>

// Blanks around keys, values and section names: spaces and tabs, nothing else.
inline int IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Writes "[name]" and its NUL into header, which has room for nameLength + 3
// bytes.
inline void PutSectionHeader(char* header, const char* name, int nameLength)
{
    header[0] = '[';
    memcpy(header + 1, name, nameLength);
    header[nameLength + 1] = ']';
    header[nameLength + 2] = '\0';
}
