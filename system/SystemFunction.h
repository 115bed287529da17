// Functions of the system libraries that are looked up when they are used
// rather than imported.  Those that only the Options dialog and the "&Winamp"
// command need: importing the shell, the common dialogs, the common controls
// and COM at start would load all four for every run and cost a sixth of the
// start-up time and several megabytes, for features a listener may never
// touch.  And those that an older system may lack, which the program can do
// without.
#pragma once
#include <windows.h>

// The library is named with the system folder in front, so that no copy in
// the program's own or the current folder is ever loaded in its place.  It
// stays loaded for the rest of the run.  Gives null when it is not there.
template <typename Function>
Function SystemFunction(const char* library, const char* name)
{
    char path[MAX_PATH];
    UINT length = GetSystemDirectoryA(path, MAX_PATH);
    if (length == 0 || length + 1 + lstrlenA(library) >= MAX_PATH)
        return NULL;
    path[length] = '\\';
    lstrcpyA(path + length + 1, library);
    HMODULE module = LoadLibraryA(path);
    if (!module)
        return NULL;
    // Through the generic function type, which converts to any other.
    return (Function)(void (*)(void))GetProcAddress(module, name);
}
