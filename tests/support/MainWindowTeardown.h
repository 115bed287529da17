// The end of a test that built the program's main window in its own process:
// the window destroyed as the program destroys it, what it posted to itself
// dropped, its class unregistered so that the next test can register it
// again, and the application object deleted.
#pragma once
#include <windows.h>
#include "app/AppWindow.h"

inline void TearDownMainWindow(AppWindow*& app)
{
    if (app->window && IsWindow(app->window))
        DestroyWindow(app->window);
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    }
    UnregisterClassA("Vornik", GetModuleHandleA(NULL));
    delete app;
    app = NULL;
    TheAppWindow = NULL;
}
