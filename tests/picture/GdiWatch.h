// Watches the GDI objects and device contexts the program's own code makes
// and frees, by routing this test program's imports of the calls that make
// and free them through a record of the handles alive.  GetGuiResources
// would count them too, but Wine does not implement it.
#pragma once
#include <windows.h>
#include <set>

struct GdiWatch {
    std::set<void*> objects;   // bitmaps, fonts and memory device contexts alive
    std::set<void*> windowDcs; // device contexts got with GetDC, not released
    int made;                  // objects made while watched
};
extern GdiWatch TheGdiWatch;

// Routes the calls through the record from now on; the record starts empty.
void WatchGdi();
void UnwatchGdi();
