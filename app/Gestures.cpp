// The gesture engine and the side buttons in the main window: their timers
// are the window's timers, their player is the window's player, and the
// count-down the engine runs shows as the count-down band.  The buttons reach
// them from the window procedure.
#include "app/AppWindow.h"
#include "player/Player.h"
#include "settings/Settings.h"
#include "system/SystemCalls.h"

namespace {

GestureTimer StartWindowTimer(void* context, unsigned id, unsigned elapseMs)
{
    AppWindow* app = (AppWindow*)context;
    GestureTimer timer = TheSystemCalls.setTimer(app->window, id, elapseMs, NULL);
    if (id == PowerOffTimerId)
        app->ShowCountdownBand((int)elapseMs);
    return timer;
}

void StopWindowTimer(void* context, GestureTimer timer)
{
    AppWindow* app = (AppWindow*)context;
    TheSystemCalls.killTimer(app->window, timer);
    // While the band counts, the timer stopped is the power-off count-down:
    // abandoned, or run out.
    if (app->bandState == BandCounting)
        app->HideCountdownBand();
}

// The side buttons' repeat is no part of the count-down.
GestureTimer StartSideTimer(void* context, unsigned id, unsigned elapseMs)
{
    return TheSystemCalls.setTimer(((AppWindow*)context)->window, id, elapseMs, NULL);
}

void StopSideTimer(void* context, GestureTimer timer)
{
    TheSystemCalls.killTimer(((AppWindow*)context)->window, timer);
}

// Each command is followed by its feedback.
int SendToPlayer(void* context, PlayerCommand command)
{
    AppWindow* app = (AppWindow*)context;
    int reached = app->player->Send(command);
    app->OnPlayerCommand(reached);
    return reached;
}

// A side button's step says what it did where the press was made.
int SendSideStep(void* context, PlayerCommand command)
{
    AppWindow* app = (AppWindow*)context;
    int reached = app->player->Send(command);
    app->OnPlayerCommand(reached, app->sideStepsOutside);
    return reached;
}

int PlayOrStop(void* context)
{
    AppWindow* app = (AppWindow*)context;
    int reached = app->player->PlayOrStop();
    app->OnPlayerCommand(reached);
    return reached;
}

int SeekStep(void* context, int direction)
{
    AppWindow* app = (AppWindow*)context;
    int reached = app->player->SeekStep(direction);
    app->OnPlayerCommand(reached);
    return reached;
}

}  // namespace

GestureEngine* CreateGestureEngine(AppWindow* app)
{
    GestureTimers timers = { app, StartWindowTimer, StopWindowTimer };
    GesturePlayer player = { app, SendToPlayer, PlayOrStop, SeekStep };
    GestureDelays delays = { &app->settings->Delay1, &app->settings->Delay2, &app->settings->Delay3 };
    return new GestureEngine(timers, player, delays);
}

SideButtons* CreateSideButtons(AppWindow* app)
{
    GestureTimers timers = { app, StartSideTimer, StopSideTimer };
    GesturePlayer player = { app, SendSideStep, PlayOrStop, SeekStep };
    return new SideButtons(timers, player, &app->settings->Delay2);
}

void AppWindow::OnGestureTimer(WPARAM id)
{
    // The count-down has run out.  A request the system did not take leaves
    // the window as it was.
    if (!gestures->OnTimer((unsigned)id))
        return;
    ShowSwitchingOffBand();
    if (!RequestPowerOff())
        HideCountdownBand();
}

LRESULT AppWindow::OnMiddleButtonDown(WPARAM wParam, LPARAM lParam)
{
    // The middle button is both buttons at once: the posted pair comes back
    // through the window procedure, SwapButtons included, as a chord.
    PostMessageA(window, WM_LBUTTONDOWN, wParam, lParam);
    PostMessageA(window, WM_RBUTTONDOWN, wParam, lParam);
    return 0;
}

LRESULT AppWindow::OnMiddleButtonUp(WPARAM wParam, LPARAM lParam)
{
    PostMessageA(window, WM_LBUTTONUP, wParam, lParam);
    PostMessageA(window, WM_RBUTTONUP, wParam, lParam);
    return 0;
}

static SideButton SideButtonOf(WPARAM wParam)
{
    switch (GET_XBUTTON_WPARAM(wParam)) {
    case XBUTTON1: return BackSideButton;
    case XBUTTON2: return ForwardSideButton;
    default: return NoSideButton;
    }
}

// Both give TRUE, as the system asks of a window that handles the side
// buttons: it then makes no back or forward command of them for others.
LRESULT AppWindow::OnSideButtonDown(WPARAM wParam, int outside)
{
    // A press that starts no steps leaves those that run as they were.
    if (sideButtons->Held() == NoSideButton)
        sideStepsOutside = outside;
    sideButtons->OnButtonDown(SideButtonOf(wParam), gestures->State().timerRunning);
    return TRUE;
}

LRESULT AppWindow::OnSideButtonUp(WPARAM wParam)
{
    sideButtons->OnButtonUp(SideButtonOf(wParam));
    return TRUE;
}

int AppWindow::RequestPowerOff()
{
    // Current Windows refuses to shut down unless the process has enabled its
    // shut-down privilege; where it cannot be enabled the request is made all
    // the same and simply fails.
    HANDLE token;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
        TOKEN_PRIVILEGES privileges;
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        if (LookupPrivilegeValueA(NULL, "SeShutdownPrivilege", &privileges.Privileges[0].Luid))
            AdjustTokenPrivileges(token, FALSE, &privileges, 0, NULL, NULL);
        CloseHandle(token);
    }
    // A program that has stopped answering would hold the power-off at "apps
    // are preventing shut-down" while the listener is away; one that answers
    // and refuses still stops it.
    return TheSystemCalls.exitWindowsEx(EWX_SHUTDOWN | EWX_POWEROFF | EWX_FORCEIFHUNG, 0) != 0;
}
