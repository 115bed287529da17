/*
 * Joins the system folder and the library name, then loads that path and looks up the function.
 */
#include "system/SystemFunction.h"

FARPROC SystemFunctionAddress(const char* library, const char* name)
{
    char path[MAX_PATH];
    UINT length = GetSystemDirectoryA(path, MAX_PATH);
    // Counts the backslash; >= keeps a byte for the NUL.
    if (length == 0 || length + 1 + lstrlenA(library) >= MAX_PATH)
        return NULL;
    path[length] = '\\';
    lstrcpyA(path + length + 1, library);
    HMODULE module = LoadLibraryA(path);
    if (!module)
        return NULL;
    return GetProcAddress(module, name);
}
