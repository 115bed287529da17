// What the tests and the benchmark of the mouse hook share: one mouse event
// given to the system as the hardware would give it, and the popup window
// that receives such events.
#pragma once
#include <windows.h>

inline void SendMouseEvent(DWORD flags, DWORD data)
{
    INPUT input;
    ZeroMemory(&input, sizeof input);
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.mouseData = data;
    SendInput(1, &input, sizeof input);
}

// A popup window of a class of its own, made with that class.
inline HWND CreateReceivingWindow(const char* className, WNDPROC proc, DWORD exStyle, DWORD style, int x, int y,
                                  int width, int height)
{
    WNDCLASSA windowClass;
    ZeroMemory(&windowClass, sizeof windowClass);
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.lpszClassName = className;
    RegisterClassA(&windowClass);
    return CreateWindowExA(exStyle, className, className, WS_POPUP | style, x, y, width, height, NULL, NULL,
                           windowClass.hInstance, NULL);
}
