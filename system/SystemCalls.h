// The few system calls whose effects or failures no test can bring about or
// observe from outside: window timers, the system-wide parameters the program
// switches for the time it runs, the power-off request, the messages to the
// player (which a player of higher rights refuses), the media keys sent as
// input to the whole session, the message boxes that come of them, and the
// icon in the notification area, which a test's own shell would show.  They
// go through this table so that tests can watch them; the program itself
// never changes it.
#pragma once
#include <windows.h>
#include <shellapi.h>

struct SystemCalls {
    UINT_PTR (WINAPI* setTimer)(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
    BOOL (WINAPI* killTimer)(HWND window, UINT_PTR id);
    BOOL (WINAPI* systemParametersInfo)(UINT action, UINT param, PVOID value, UINT winIni);
    BOOL (WINAPI* exitWindowsEx)(UINT flags, DWORD reason);
    int (WINAPI* messageBox)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
    LRESULT (WINAPI* sendMessageTimeout)(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                                         UINT timeout, PDWORD_PTR result);
    UINT (WINAPI* sendInput)(UINT count, LPINPUT inputs, int size);
    // Shell_NotifyIconA, from the shell's library, which is loaded at the
    // first call.
    BOOL (WINAPI* shellNotifyIcon)(DWORD message, PNOTIFYICONDATAA data);
};

extern SystemCalls TheSystemCalls;
