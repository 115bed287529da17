// The side buttons and the wheel over the taskbar while the user works in
// another program: a low-level mouse hook on a thread of its own, with its
// own message loop.  The hook decides from the event alone (anywhere/
// HookDecision.h), posts what it took to the main window and returns; the
// main window sends the commands.  Windows drops a low-level hook that keeps
// input waiting past its timeout, so nothing that may wait happens here.
#pragma once
#include <windows.h>

// Posted to the main window for what the hook took.  wParam is laid out as
// the window's own message gives it: the side button (XBUTTON1 back, XBUTTON2
// forward) or the wheel's signed delta in its high word.
const UINT AnywherePressMessageId = WM_APP + 5;
const UINT AnywhereReleaseMessageId = WM_APP + 6;
const UINT AnywhereWheelMessageId = WM_APP + 7;

// How often the hook thread looks whether the system has dropped the hook.
const UINT HookWatchMs = 1000;

class AnywhereHook {
public:
    // target: the main window, which gets the posts; its process's windows
    // are the program's own, over which nothing is taken.
    explicit AnywhereHook(HWND target);
    ~AnywhereHook();

    // Switched on, the hook is set on a new thread (or the thread still
    // running goes on).  Switched off, the hook stays until the release of a
    // press it took, which it takes too, and then goes with its thread.
    void SetSwitch(int on);
    // The end of the run: the hook goes at once, and its thread ends.
    void End();

    // 1 while the hook thread runs.
    int Running() const;
    DWORD ThreadId() const { return threadId; }
    // How many times the hook was set: once per start, and once more each
    // time the watch found it gone.
    volatile LONG hookSets;

private:
    static DWORD WINAPI ThreadMain(void* context);
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
    void Run();
    void SetHook();
    int OnMouseEvent(UINT message, const MSLLHOOKSTRUCT* event);
    void OnWatchTick();
    void EndWhenNothingHeld();

    HWND target;
    HANDLE thread;
    DWORD threadId;
    HANDLE ready;               // set once the thread's hook and queue are there
    volatile LONG state;        // a HookState, shared by both threads
    // The hook thread's own.
    HHOOK hook;
    int taken[2];               // per side button: its press was taken, its release will be
    POINT lastPoint;            // where the last event was, or the cursor at the last look
    int eventsSeen;             // events since the watch's last look
};
