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
FARPROC SystemFunctionAddress(const char* library, const char* name);

// The same, as the function's own type.  Every caller shares the one lookup
// above; this only converts its result.
template <typename Function>
Function SystemFunction(const char* library, const char* name)
{
    // Through the generic function type, which converts to any other.
    return (Function)(void (*)(void))SystemFunctionAddress(library, name);
}
