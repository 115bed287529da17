#include "app/AppFixture.h"
#include "support/MainWindowTeardown.h"
#include "resident/ResidentIds.h"

SystemCallLog TheSystemCallLog;

void PrintTo(const SystemCall& call, std::ostream* out)
{
    // Indexed by SystemCall::Kind, so the order must follow the enum.
    static const char* const names[] = { "SetTimer", "KillTimer", "SystemParametersInfo", "ExitWindowsEx" };
    *out << names[call.kind] << "(" << call.id << ", " << call.value << ")";
}

void PrintTo(const KeyInput& input, std::ostream* out)
{
    char text[96];
    wsprintfA(text, "{ type %lu, key %02X, scan %02X, flags %lX, time %lu, extra %lX }", (unsigned long)input.type,
              (unsigned)input.key, (unsigned)input.scanCode, (unsigned long)input.flags, (unsigned long)input.time,
              (unsigned long)input.extraInfo);
    *out << text;
}

static std::vector<SystemCall>& TimerLog(UINT_PTR id)
{
    if (id == CountdownBandTimerId)
        return TheSystemCallLog.bandCalls;
    if (id == FeedbackTimerId)
        return TheSystemCallLog.feedbackCalls;
    if (id == TrayIconTimerId)
        return TheSystemCallLog.trayCalls;
    return TheSystemCallLog.calls;
}

static UINT_PTR WINAPI FakeSetTimer(HWND, UINT_PTR id, UINT elapse, TIMERPROC)
{
    SystemCall call = { SystemCall::SetTimerCall, id, elapse };
    TimerLog(id).push_back(call);
    return id;
}

static BOOL WINAPI FakeKillTimer(HWND, UINT_PTR id)
{
    SystemCall call = { SystemCall::KillTimerCall, id, 0 };
    TimerLog(id).push_back(call);
    return TRUE;
}

static BOOL WINAPI FakeSystemParametersInfo(UINT action, UINT param, PVOID value, UINT winIni)
{
    if (action == SPI_GETANIMATION || action == SPI_SETANIMATION) {
        SystemCall call = { SystemCall::ParametersCall, action, param };
        TheSystemCallLog.calls.push_back(call);
        EXPECT_EQ(0u, winIni);
        ANIMATIONINFO* info = (ANIMATIONINFO*)value;
        EXPECT_EQ(8u, info->cbSize);
        // Reading takes minAnimate and writing goes to setMinAnimate, so a value set does not
        // change what a later read reports.
        if (action == SPI_GETANIMATION)
            info->iMinAnimate = TheSystemCallLog.minAnimate;
        else
            TheSystemCallLog.setMinAnimate = info->iMinAnimate;
        return TRUE;
    }
    // The screen saver flag round-trips under Wine: tests use the real one.
    return SystemParametersInfoA(action, param, value, winIni);
}

static BOOL WINAPI FakeExitWindowsEx(UINT flags, DWORD reason)
{
    SystemCall call = { SystemCall::ExitWindowsCall, flags, reason };
    TheSystemCallLog.calls.push_back(call);
    return TheSystemCallLog.exitWindowsResult;
}

static int WINAPI FakeMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    ShownMessageBox box = { owner, text ? text : "", caption ? caption : "", type };
    TheSystemCallLog.boxes.push_back(box);
    return IDOK;
}

static UINT WINAPI FakeSendInput(UINT count, LPINPUT inputs, int size)
{
    EXPECT_EQ((int)sizeof(INPUT), size);
    std::vector<KeyInput> call;
    for (UINT i = 0; i < count; ++i) {
        const KEYBDINPUT& key = inputs[i].ki;
        KeyInput input = { inputs[i].type, key.wVk, key.wScan, key.dwFlags, key.time, key.dwExtraInfo };
        call.push_back(input);
    }
    TheSystemCallLog.inputs.push_back(call);
    // SendInput gives the number of events it took, so 0 means refusal; the call is logged either
    // way.
    return TheSystemCallLog.inputRefused ? 0 : count;
}

static BOOL WINAPI FakeShellNotifyIcon(DWORD message, PNOTIFYICONDATAA data)
{
    IconCall call = { message, data->cbSize, data->hWnd, data->uID, data->uFlags, data->uCallbackMessage,
                      data->hIcon != NULL, data->szTip, message == NIM_SETVERSION ? data->uVersion : 0 };
    TheSystemCallLog.icons.push_back(call);
    if (message == NIM_ADD && TheSystemCallLog.iconRefused)
        return FALSE;
    if (message == NIM_SETVERSION && data->uVersion == 4 && TheSystemCallLog.versionRefused)
        return FALSE;
    return TRUE;
}

static SystemCalls RealSystemCalls;

void WatchSystemCalls()
{
    RealSystemCalls = TheSystemCalls;
    TheSystemCallLog.calls.clear();
    TheSystemCallLog.bandCalls.clear();
    TheSystemCallLog.feedbackCalls.clear();
    TheSystemCallLog.trayCalls.clear();
    TheSystemCallLog.icons.clear();
    TheSystemCallLog.iconRefused = false;
    TheSystemCallLog.versionRefused = false;
    TheSystemCallLog.exitWindowsResult = FALSE;
    TheSystemCallLog.boxes.clear();
    TheSystemCallLog.inputs.clear();
    TheSystemCallLog.inputRefused = false;
    TheSystemCallLog.minAnimate = 0;
    TheSystemCallLog.setMinAnimate = -1;
    TheSystemCalls.setTimer = FakeSetTimer;
    TheSystemCalls.killTimer = FakeKillTimer;
    TheSystemCalls.systemParametersInfo = FakeSystemParametersInfo;
    TheSystemCalls.exitWindowsEx = FakeExitWindowsEx;
    TheSystemCalls.messageBox = FakeMessageBox;
    TheSystemCalls.sendInput = FakeSendInput;
    TheSystemCalls.shellNotifyIcon = FakeShellNotifyIcon;
}

void UnwatchSystemCalls()
{
    TheSystemCalls = RealSystemCalls;
}

void AppFixture::SetUp()
{
    WatchSystemCalls();
    app = TheAppWindow = new AppWindow;
    // A failure here skips the test body, but TearDown still runs and restores the table.
    ASSERT_EQ(1, app->CreateMainWindow(GetModuleHandleA(NULL), NULL, SW_SHOWNOACTIVATE));
    window = app->window;
    // Drops what creation logged, so that a test sees its own calls; feedbackCalls, boxes and
    // inputs are not emptied here.
    TheSystemCallLog.calls.clear();
    TheSystemCallLog.bandCalls.clear();
}

void AppFixture::TearDown()
{
    TearDownMainWindow(app);
    UnwatchSystemCalls();
}

LRESULT AppFixture::Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(window, message, wParam, lParam);
}

void AppFixture::DrainPosted()
{
    MSG msg;
    // Only mouse messages are taken; others stay queued. The loop ends when none is left, so those
    // posted during a dispatch are handled too.
    while (PeekMessageA(&msg, window, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
        DispatchMessageA(&msg);
}

void AppFixture::HoldChord()
{
    Send(WM_LBUTTONDOWN);
    Send(WM_RBUTTONDOWN);
    // The fake timer never fires, so the tick is sent by hand once both buttons are down.
    Send(WM_TIMER, ClickTimerId);
}
