// The benchmarks and the soak measure against a player window in a process of
// its own, so that every message crosses processes as it does with the real
// player: the measuring program starts itself a second time with an argument
// that makes it that player, and waits for its window.
#pragma once
#include <windows.h>

struct PlayerProcessSearch {
    DWORD processId;
    HWND window;
};

inline BOOL CALLBACK FindPlayerWindowOf(HWND window, LPARAM context)
{
    PlayerProcessSearch* search = (PlayerProcessSearch*)context;
    char name[80];
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && GetClassNameA(window, name, sizeof name) && !lstrcmpA(name, "Winamp v1.x")) {
        search->window = window;
        return FALSE;
    }
    return TRUE;
}

// Gives the player's window, or null when it did not appear within 20 s.
inline HWND StartPlayerProcess(const char* argument, PROCESS_INFORMATION* process)
{
    char program[MAX_PATH];
    GetModuleFileNameA(NULL, program, MAX_PATH);
    char commandLine[MAX_PATH + 32];
    wsprintfA(commandLine, "\"%s\" %s", program, argument);
    STARTUPINFOA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    if (!CreateProcessA(program, commandLine, NULL, NULL, FALSE, 0, NULL, NULL, &startup, process))
        return NULL;
    // A console program: WaitForInputIdle does not wait for it.
    PlayerProcessSearch search = { process->dwProcessId, NULL };
    for (int waited = 0; !search.window && waited < 20000; waited += 10) {
        Sleep(10);
        EnumWindows(FindPlayerWindowOf, (LPARAM)&search);
    }
    return search.window;
}

// The player's side: a window of the player's class that the given procedure
// serves, and its message loop until WM_QUIT.
inline int RunPlayerWindow(WNDPROC procedure, const char* title)
{
    WNDCLASSA windowClass;
    ZeroMemory(&windowClass, sizeof windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.lpszClassName = "Winamp v1.x";
    RegisterClassA(&windowClass);
    CreateWindowExA(0, "Winamp v1.x", title, WS_POPUP, 0, 0, 10, 10, NULL, NULL, GetModuleHandleA(NULL), NULL);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}
