#include "anywhere/AnywhereHook.h"
#include "anywhere/HookDecision.h"

namespace {

enum HookState {
    HookOff,        // switched off; the thread ends once no taken press is held
    HookOn,
    HookEnded       // the thread has ended, or is ending
};

// Told by the main window that the switch went off.
const UINT SwitchedOffMessageId = WM_APP + 1;

// The hook procedure has no context of its own: it runs on the one hook
// thread, and finds its object here.  One hook per process.
AnywhereHook* HookOwner = NULL;

int SideButtonIndex(DWORD mouseData)
{
    switch (HIWORD(mouseData)) {
    case XBUTTON1: return 0;
    case XBUTTON2: return 1;
    default: return -1;
    }
}

int EventOf(UINT message, DWORD mouseData)
{
    switch (message) {
    case WM_XBUTTONDOWN:
        return SideButtonIndex(mouseData) >= 0 ? SideButtonPress : OtherMouseEvent;
    case WM_XBUTTONUP:
        return SideButtonIndex(mouseData) >= 0 ? SideButtonRelease : OtherMouseEvent;
    case WM_MOUSEWHEEL:
        return WheelTurn;
    default:
        return OtherMouseEvent;
    }
}

// WindowFromPoint sends nothing to windows of other threads, and this thread
// has none: the look never waits on another program.
int PlaceOf(POINT point)
{
    HWND root = GetAncestor(WindowFromPoint(point), GA_ROOT);
    if (!root)
        return OverOtherWindow;
    DWORD process = 0;
    GetWindowThreadProcessId(root, &process);
    if (process == GetCurrentProcessId())
        return OverOwnWindow;
    char name[80];
    if (GetClassNameA(root, name, sizeof name) &&
        (!lstrcmpiA(name, "Shell_TrayWnd") || !lstrcmpiA(name, "Shell_SecondaryTrayWnd")))
        return OverTaskbar;
    return OverOtherWindow;
}

}  // namespace

AnywhereHook::AnywhereHook(HWND target)
    : hookSets(0), target(target), thread(NULL), threadId(0), ready(CreateEventA(NULL, FALSE, FALSE, NULL)),
      state(HookEnded), hook(NULL), eventsSeen(0)
{
    taken[0] = taken[1] = 0;
    lastPoint.x = lastPoint.y = 0;
}

AnywhereHook::~AnywhereHook()
{
    End();
    CloseHandle(ready);
}

void AnywhereHook::SetSwitch(int on)
{
    if (on) {
        // A thread that has not ended yet, waiting for a release, simply
        // goes on.
        if (thread && InterlockedCompareExchange(&state, HookOn, HookOff) != HookEnded)
            return;
        End();
        state = HookOn;
        taken[0] = taken[1] = 0;
        thread = CreateThread(NULL, 0, ThreadMain, this, 0, &threadId);
        if (!thread) {
            state = HookEnded;
            return;
        }
        // Every mouse event of the session passes through this thread.
        SetThreadPriority(thread, THREAD_PRIORITY_HIGHEST);
        WaitForSingleObject(ready, INFINITE);
    } else if (thread && InterlockedCompareExchange(&state, HookOff, HookOn) == HookOn) {
        PostThreadMessageA(threadId, SwitchedOffMessageId, 0, 0);
    }
}

void AnywhereHook::End()
{
    if (!thread)
        return;
    InterlockedExchange(&state, HookEnded);
    PostThreadMessageA(threadId, WM_QUIT, 0, 0);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    thread = NULL;
    threadId = 0;
}

int AnywhereHook::Running() const
{
    return thread && WaitForSingleObject(thread, 0) == WAIT_TIMEOUT;
}

DWORD WINAPI AnywhereHook::ThreadMain(void* context)
{
    ((AnywhereHook*)context)->Run();
    return 0;
}

void AnywhereHook::Run()
{
    // The thread's queue exists before the main window is told it is ready,
    // so that nothing posted to it is lost.
    MSG msg;
    PeekMessageA(&msg, NULL, WM_USER, WM_USER, PM_NOREMOVE);
    HookOwner = this;
    SetHook();
    UINT_PTR watch = SetTimer(NULL, 0, HookWatchMs, NULL);
    SetEvent(ready);
    // The hook procedure runs inside GetMessageA.  The thread's one timer is
    // the watch.
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        if (msg.message == WM_TIMER)
            OnWatchTick();
        else if (msg.message == SwitchedOffMessageId)
            EndWhenNothingHeld();
    }
    KillTimer(NULL, watch);
    UnhookWindowsHookEx(hook);
    hook = NULL;
    HookOwner = NULL;
}

void AnywhereHook::SetHook()
{
    hook = SetWindowsHookExA(WH_MOUSE_LL, HookProc, GetModuleHandleA(NULL), 0);
    if (hook)
        InterlockedIncrement(&hookSets);
    GetCursorPos(&lastPoint);
    eventsSeen = 0;
}

LRESULT CALLBACK AnywhereHook::HookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && HookOwner && HookOwner->OnMouseEvent((UINT)wParam, (const MSLLHOOKSTRUCT*)lParam))
        return 1;
    return CallNextHookEx(NULL, code, wParam, lParam);
}

int AnywhereHook::OnMouseEvent(UINT message, const MSLLHOOKSTRUCT* event)
{
    lastPoint = event->pt;
    ++eventsSeen;
    int kind = EventOf(message, event->mouseData);
    if (kind == OtherMouseEvent)
        return 0;
    int button = SideButtonIndex(event->mouseData);
    HookInput input;
    input.event = kind;
    input.place = kind == SideButtonRelease ? OverOtherWindow : PlaceOf(event->pt);
    input.switchOn = state == HookOn;
    input.pressTaken = button >= 0 && taken[button];
    int take = HookTakes(input);
    if (kind == SideButtonPress)
        taken[button] = take;
    else if (kind == SideButtonRelease)
        taken[button] = 0;
    if (!take)
        return 0;
    UINT post = kind == SideButtonPress ? AnywherePressMessageId
              : kind == SideButtonRelease ? AnywhereReleaseMessageId
                                          : AnywhereWheelMessageId;
    PostMessageA(target, post, MAKEWPARAM(0, HIWORD(event->mouseData)), 0);
    if (kind == SideButtonRelease && state == HookOff)
        EndWhenNothingHeld();
    return 1;
}

void AnywhereHook::OnWatchTick()
{
    POINT now;
    if (!GetCursorPos(&now))
        return;
    if (HookLooksRemoved(lastPoint.x, lastPoint.y, now.x, now.y, eventsSeen)) {
        UnhookWindowsHookEx(hook);
        SetHook();
    }
    lastPoint = now;
    eventsSeen = 0;
}

void AnywhereHook::EndWhenNothingHeld()
{
    if (!taken[0] && !taken[1] && InterlockedCompareExchange(&state, HookEnded, HookOff) == HookOff)
        PostQuitMessage(0);
}
