// The gesture engine and the side buttons in the main window: their timers
// are the window's timers, their player is the window's player, and the
// count-down the engine runs shows as the count-down band.  Each adapter
// hands its call to the window; the buttons reach the engine from the window
// procedure.
#include "app/AppWindow.h"
#include "app/PowerOff.h"
#include "player/Player.h"
#include "settings/Settings.h"
#include "system/SystemCalls.h"

namespace {

void StartGestureTimer(void* context, unsigned id, unsigned elapseMs)
{
    ((AppWindow*)context)->StartGestureTimer(id, elapseMs);
}

void StopGestureTimer(void* context, unsigned id)
{
    ((AppWindow*)context)->StopGestureTimer(id);
}

// The side buttons' repeat is no part of the count-down.
void StartSideTimer(void* context, unsigned id, unsigned elapseMs)
{
    ((AppWindow*)context)->StartWindowTimer(id, elapseMs);
}

void StopSideTimer(void* context, unsigned id)
{
    ((AppWindow*)context)->StopWindowTimer(id);
}

int SendCommand(void* context, PlayerCommand command)
{
    return ((AppWindow*)context)->SendCommand(command);
}

int SendSideStep(void* context, PlayerCommand command)
{
    return ((AppWindow*)context)->SendSideStep(command);
}

int PlayOrStop(void* context)
{
    return ((AppWindow*)context)->PlayOrStop();
}

int SeekStep(void* context, int direction)
{
    return ((AppWindow*)context)->SeekStep(direction);
}

}  // namespace

GestureEngine* CreateGestureEngine(AppWindow* app)
{
    GestureTimers timers = { app, StartGestureTimer, StopGestureTimer };
    GesturePlayer player = { app, SendCommand, PlayOrStop, SeekStep };
    GestureDelays delays = { &app->settings->Delay1, &app->settings->Delay2, &app->settings->Delay3 };
    return new GestureEngine(timers, player, delays);
}

SideButtons* CreateSideButtons(AppWindow* app)
{
    GestureTimers timers = { app, StartSideTimer, StopSideTimer };
    GesturePlayer player = { app, SendSideStep, PlayOrStop, SeekStep };
    return new SideButtons(timers, player, &app->settings->Delay2);
}

void AppWindow::StartWindowTimer(unsigned id, unsigned elapseMs)
{
    TheSystemCalls.setTimer(window, id, elapseMs, NULL);
}

void AppWindow::StopWindowTimer(unsigned id)
{
    TheSystemCalls.killTimer(window, id);
}

void AppWindow::StartGestureTimer(unsigned id, unsigned elapseMs)
{
    StartWindowTimer(id, elapseMs);
    if (id != PowerOffTimerId)
        return;
    // The count-down's band takes the place of the feedback of an earlier
    // command.
    feedback->Hide();
    countdown->Show((int)elapseMs, dpi);
}

void AppWindow::StopGestureTimer(unsigned id)
{
    StopWindowTimer(id);
    // While the band counts, the timer stopped is the power-off count-down:
    // abandoned, or run out.
    if (countdown->Counting())
        countdown->Hide();
}

int AppWindow::SendCommand(PlayerCommand command)
{
    return OnPlayerCommand(player->Send(command));
}

// A side button's step says what it did where its press was made.
int AppWindow::SendSideStep(PlayerCommand command)
{
    return OnPlayerCommand(player->Send(command), sideStepsOutside);
}

int AppWindow::PlayOrStop()
{
    return OnPlayerCommand(player->PlayOrStop());
}

int AppWindow::SeekStep(int direction)
{
    return OnPlayerCommand(player->SeekStep(direction));
}

void AppWindow::OnGestureTimer(WPARAM id)
{
    // The count-down has run out.  A request the system did not take leaves
    // the window as it was.
    if (!gestures->OnTimer((unsigned)id))
        return;
    countdown->ShowSwitchingOff();
    if (!RequestPowerOff())
        countdown->Hide();
}

void AppWindow::OnButtonDown(GestureButton button)
{
    // One gesture at a time: the press ends a side button's repeat first.
    sideButtons->OnOtherButtonDown();
    gestures->OnButtonDown(button);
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
