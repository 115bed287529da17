// What the mouse hook of Anywhere costs the events it lets through, which is
// every event of the session but the few it takes.  The way of a left click
// and of a wheel notch from SendInput to the window under the cursor, with
// the hook on against the same with it off.  And the hook's own time per
// event: two watching hooks stamp each event as the newest hook sees it and
// as the oldest one does; the time between them with the hook set between
// them, less that with nothing between, against the same with a bare hook of
// its own thread that only passes each event on.  Figures in one run: ten
// rounds of 200 events for each set-up, taken turn about.
//
// The window under the cursor is a window of this process, on a thread of
// its own: over it the hook looks at the place for the wheel as it would over
// any other program's window.
#include <windows.h>
#include <vector>
#include "anywhere/AnywhereHook.h"
#include "tests/support/MouseEvents.h"
#include "tools/bench/BenchReport.h"

namespace {

const int Rounds = 10;
const int EventsPerRound = 200;
const POINT Under = { 200, 200 };

HANDLE Received;            // set when the receiving window got the event
volatile double ReceivedAt;
volatile double NewestAt, OldestAt;

LRESULT CALLBACK ReceiverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEWHEEL:
        ReceivedAt = BenchSeconds();
        SetEvent(Received);
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

DWORD WINAPI ReceiverThread(void* ready)
{
    HWND window = CreateReceivingWindow("QvBenchReceiver", ReceiverProc, WS_EX_TOPMOST, WS_VISIBLE, Under.x - 100,
                                        Under.y - 100, 200, 200);
    SetForegroundWindow(window);
    SetEvent((HANDLE)ready);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}

LRESULT CALLBACK NewestHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam != WM_MOUSEMOVE)
        NewestAt = BenchSeconds();
    return CallNextHookEx(NULL, code, wParam, lParam);
}

LRESULT CALLBACK OldestHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam != WM_MOUSEMOVE)
        OldestAt = BenchSeconds();
    return CallNextHookEx(NULL, code, wParam, lParam);
}

LRESULT CALLBACK BareHook(int code, WPARAM wParam, LPARAM lParam)
{
    return CallNextHookEx(NULL, code, wParam, lParam);
}

// A thread with its own loop that sets one hook at the start and removes it
// at WM_QUIT, as the hook of Anywhere does.
struct HookThread {
    HOOKPROC proc;
    HANDLE ready;
    HANDLE thread;
    DWORD id;
};

DWORD WINAPI RunHookThread(void* context)
{
    HookThread* hook = (HookThread*)context;
    MSG msg;
    PeekMessageA(&msg, NULL, WM_USER, WM_USER, PM_NOREMOVE);
    HHOOK handle = SetWindowsHookExA(WH_MOUSE_LL, hook->proc, GetModuleHandleA(NULL), 0);
    SetEvent(hook->ready);
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
    }
    UnhookWindowsHookEx(handle);
    return 0;
}

void StartHook(HookThread* hook, HOOKPROC proc)
{
    hook->proc = proc;
    hook->ready = CreateEventA(NULL, FALSE, FALSE, NULL);
    hook->thread = CreateThread(NULL, 0, RunHookThread, hook, 0, &hook->id);
    WaitForSingleObject(hook->ready, INFINITE);
}

void StopHook(HookThread* hook)
{
    PostThreadMessageA(hook->id, WM_QUIT, 0, 0);
    WaitForSingleObject(hook->thread, INFINITE);
    CloseHandle(hook->thread);
    CloseHandle(hook->ready);
}

struct Sample {
    double way;     // SendInput to the window's procedure
    double chain;   // the newest watching hook to the oldest
};

// One event sent and waited for; 0 when it never came.
int Measure(DWORD flags, DWORD data, Sample* sample)
{
    ResetEvent(Received);
    NewestAt = OldestAt = 0;
    double start = BenchSeconds();
    SendMouseEvent(flags, data);
    if (WaitForSingleObject(Received, 1000) != WAIT_OBJECT_0)
        return 0;
    sample->way = ReceivedAt - start;
    sample->chain = OldestAt - NewestAt;
    return 1;
}

// What is set between the watchers, if anything, for a round.
enum Between { NothingBetween, BareBetween, AnywhereBetween };

struct Results {
    std::vector<double> clickWay[3], wheelWay[3], clickChain[3], wheelChain[3];
};

void Round(int between, int watched, HWND target, Results* results)
{
    HookThread oldest, newest, bare;
    AnywhereHook* anywhere = NULL;
    if (watched)
        StartHook(&oldest, OldestHook);
    if (between == BareBetween)
        StartHook(&bare, BareHook);
    if (between == AnywhereBetween) {
        anywhere = new AnywhereHook(target);
        anywhere->SetSwitch(1);
    }
    if (watched)
        StartHook(&newest, NewestHook);
    for (int i = 0; i < EventsPerRound; ++i) {
        Sample down, up, wheel;
        if (Measure(MOUSEEVENTF_LEFTDOWN, 0, &down) && Measure(MOUSEEVENTF_LEFTUP, 0, &up)) {
            (watched ? results->clickChain : results->clickWay)[between].push_back(watched ? down.chain : down.way);
        }
        if (Measure(MOUSEEVENTF_WHEEL, WHEEL_DELTA, &wheel))
            (watched ? results->wheelChain : results->wheelWay)[between].push_back(watched ? wheel.chain : wheel.way);
    }
    if (watched)
        StopHook(&newest);
    delete anywhere;
    if (between == BareBetween)
        StopHook(&bare);
    if (watched)
        StopHook(&oldest);
}

double Microseconds(const std::vector<double>& with, const std::vector<double>& without)
{
    return (BenchMedian(with) - BenchMedian(without)) * 1e6;
}

}  // namespace

int main()
{
    Received = CreateEventA(NULL, FALSE, FALSE, NULL);
    HANDLE ready = CreateEventA(NULL, FALSE, FALSE, NULL);
    CreateThread(NULL, 0, ReceiverThread, ready, 0, NULL);
    WaitForSingleObject(ready, INFINITE);
    SetCursorPos(Under.x, Under.y);
    // The posts of what the hook took would go here; over the receiver it
    // takes nothing.
    HWND target = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, GetModuleHandleA(NULL), NULL);

    Results results;
    // Rounds taken turn about, so that the machine's drift falls on all alike.
    for (int round = 0; round < Rounds; ++round) {
        Round(NothingBetween, 0, target, &results);
        Round(AnywhereBetween, 0, target, &results);
        Round(BareBetween, 0, target, &results);
        Round(NothingBetween, 1, target, &results);
        Round(BareBetween, 1, target, &results);
        Round(AnywhereBetween, 1, target, &results);
    }
    if (results.clickWay[AnywhereBetween].empty() || results.wheelWay[AnywhereBetween].empty())
        return 1;
    BenchRow("left click to the window under it, hook on, median", BenchMedian(results.clickWay[AnywhereBetween]) * 1e3,
             "ms", "the same, hook off", BenchMedian(results.clickWay[NothingBetween]) * 1e3);
    BenchRow("wheel notch to the window under it, hook on, median", BenchMedian(results.wheelWay[AnywhereBetween]) * 1e3,
             "ms", "the same, hook off", BenchMedian(results.wheelWay[NothingBetween]) * 1e3);
    // Under Wine every low-level hook costs the events it passes a call to
    // its thread, whatever it does: the same way with a hook that only
    // passes them on.
    BenchRow("left click to the window under it, hook on, median", BenchMedian(results.clickWay[AnywhereBetween]) * 1e3,
             "ms", "the same, a bare hook", BenchMedian(results.clickWay[BareBetween]) * 1e3);
    BenchRow("wheel notch to the window under it, hook on, median", BenchMedian(results.wheelWay[AnywhereBetween]) * 1e3,
             "ms", "the same, a bare hook", BenchMedian(results.wheelWay[BareBetween]) * 1e3);
    BenchRow("the hook's own time per left click", Microseconds(results.clickChain[AnywhereBetween],
             results.clickChain[NothingBetween]), "us", "a bare hook on a thread of its own",
             Microseconds(results.clickChain[BareBetween], results.clickChain[NothingBetween]));
    BenchRow("the hook's own time per wheel notch (place looked up)", Microseconds(results.wheelChain[AnywhereBetween],
             results.wheelChain[NothingBetween]), "us", "a bare hook on a thread of its own",
             Microseconds(results.wheelChain[BareBetween], results.wheelChain[NothingBetween]));
    return 0;
}
