/*
 * Tries an open for reading, so an existing file that refuses access counts as missing.
 */
#include "system/FileExists.h"
#include <windows.h>

int FileExists(const char* fileName)
{
    HANDLE file =
        CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    CloseHandle(file);
    return 1;
}
