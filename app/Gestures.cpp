// The gesture engine: presses, releases and ticks of one window timer at a time
// become player commands.  "Left" and "right" are the buttons as seen after the
// SwapButtons exchange of the window procedure.
#include "app/AppWindow.h"
#include "system/SystemCalls.h"
#include "settings/Settings.h"
#include "winamp/KeyCommands.h"
#include "winamp/WinampLink.h"

static int OtherButton(int button)
{
    return button == WM_LBUTTONDOWN ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
}

void AppWindow::StartGestureTimer(UINT_PTR id, UINT elapse)
{
    // A failed SetTimer is stored as it is: no tick ever comes, so the press
    // simply ends as a click at its release.
    timerId = TheSystemCalls.setTimer(window, id, elapse, NULL);
    timerRunning = 1;
}

void AppWindow::StopGestureTimer()
{
    TheSystemCalls.killTimer(window, timerId);
    timerRunning = 0;
    // While the band counts, the timer stopped is the power-off count-down:
    // abandoned, or run out.
    if (bandState == BandCounting)
        HideCountdownBand();
}

void AppWindow::OnButtonDown(int button)
{
    // A press stops a running repeat or count-down and starts the click timer
    // afresh; the second press of a chord gets longer to decide.
    if (timerRunning)
        StopGestureTimer();
    int elapse = settings->Delay1;
    if (currentButton == OtherButton(button))
        elapse += ChordExtraDelay;
    StartGestureTimer(ClickTimerId, elapse);
    previousButton = currentButton;
    currentButton = button;
}

void AppWindow::OnLeftButtonDown()
{
    OnButtonDown(WM_LBUTTONDOWN);
}

void AppWindow::OnRightButtonDown()
{
    OnButtonDown(WM_RBUTTONDOWN);
}

void AppWindow::OnButtonUp(int clickKey, LPARAM clickLParam)
{
    if (timerRunning != 1)
        return;
    if (holdDirection != 0) {
        // A hold ends silently.
        StopGestureTimer();
        currentButton = previousButton = 0;
        holdDirection = 0;
        return;
    }
    if (currentButton == 0)
        return;
    StopGestureTimer();
    if (chordHeld) {
        // The power-off count-down is abandoned.
        chordHeld = 0;
        currentButton = previousButton = 0;
        return;
    }
    // The first release of a chord decides; the second finds no timer.
    if (previousButton == 0)
        link->SendKeyCommand(clickKey, clickLParam);
    else
        link->SendPlayOrStop();
    currentButton = previousButton = 0;
}

void AppWindow::OnLeftButtonUp()
{
    OnButtonUp(PreviousCommand.key, PreviousCommand.lParam);
}

void AppWindow::OnRightButtonUp()
{
    OnButtonUp(NextCommand.key, NextCommand.lParam);
}

void AppWindow::OnGestureTimer(WPARAM id)
{
    if (timerRunning != 1)
        return;
    switch (id) {
    case ClickTimerId:
        StopGestureTimer();
        if (previousButton == 0 && (currentButton == WM_LBUTTONDOWN || currentButton == WM_RBUTTONDOWN)) {
            holdDirection = currentButton == WM_LBUTTONDOWN ? -1 : +1;
            StartGestureTimer(RepeatTimerId, settings->Delay2);
            link->SeekStep(holdDirection);
        } else if (previousButton != 0 && previousButton == OtherButton(currentButton)) {
            StartGestureTimer(PowerOffTimerId, settings->Delay3);
            chordHeld = 1;
            ShowCountdownBand(settings->Delay3);
        }
        // Anything else (the same button pressed twice without a release seen):
        // no timer runs, so the next release is ignored.
        break;
    case PowerOffTimerId:
        StopGestureTimer();
        ShowSwitchingOffBand();
        // A request the system did not take leaves the window as it was.
        if (!RequestPowerOff())
            HideCountdownBand();
        break;
    case RepeatTimerId:
        link->SeekStep(holdDirection);
        break;
    }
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
