// The count-down band: while the held chord counts down to the power-off, a
// band across the middle of the client area says how long is left and how to
// stop it, and then that the request is made.  It has a timer of its own and
// leaves the gesture engine's timers and state as they are.
#include "app/AppWindow.h"
#include "app/Band.h"
#include "system/SystemCalls.h"

static const WCHAR CountdownFormat[] = L"Switching off in %d s";
static const WCHAR CancelHint[] = L"Let go to cancel";
// The band's texts are drawn as Unicode: the ellipsis is one character there,
// and no ANSI code page the program may run under is sure to have it.
static const WCHAR SwitchingOffText[] = L"Switching off\x2026";

void AppWindow::ShowCountdownBand(int countdownMs)
{
    // A band still saying "Switching off" gives way to the new count-down,
    // and so does the feedback of an earlier command.
    StopCountdownBandTimer();
    feedback.Hide(window);
    bandState = BandCounting;
    bandSeconds = (countdownMs + 999) / 1000;
    if (bandSeconds < 1)
        bandSeconds = 1;
    TheSystemCalls.setTimer(window, CountdownBandTimerId, CountdownBandTickMs, NULL);
    LayoutBand(window, dpi, MiddleBand, &bandRect);
    InvalidateRect(window, &bandRect, FALSE);
}

void AppWindow::ShowSwitchingOffBand()
{
    StopCountdownBandTimer();
    bandState = BandSwitchingOff;
    // Under Wine, and on Windows behind a program that refuses, a request the
    // system does not carry out may never reach this program: no query, no
    // cancelled end.  Without word from the system within this time the band
    // goes, and the window is as before the chord.
    TheSystemCalls.setTimer(window, CountdownBandTimerId, SwitchingOffShownMs, NULL);
    InvalidateRect(window, &bandRect, TRUE);
    // On the screen before the request: the end of the session may leave no
    // time for another paint.
    UpdateWindow(window);
}

void AppWindow::HideCountdownBand()
{
    if (bandState == BandHidden)
        return;
    StopCountdownBandTimer();
    bandState = BandHidden;
    // The picture and the background come back where the band stood.
    InvalidateRect(window, &bandRect, TRUE);
}

void AppWindow::StopCountdownBandTimer()
{
    if (bandState == BandCounting || bandState == BandSwitchingOff)
        TheSystemCalls.killTimer(window, CountdownBandTimerId);
}

void AppWindow::OnCountdownBandTimer()
{
    switch (bandState) {
    case BandCounting:
        // It stays at 1 until the power-off timer runs out: never "0 s"
        // while the request is still to come.
        if (bandSeconds > 1) {
            --bandSeconds;
            InvalidateRect(window, &bandRect, FALSE);
        }
        break;
    case BandSwitchingOff:
        HideCountdownBand();
        break;
    }
}

void AppWindow::OnQueryEndSession()
{
    // The request has reached the program: however long another program holds
    // up the end, WM_ENDSESSION will say how it went.
    if (bandState == BandSwitchingOff) {
        StopCountdownBandTimer();
        bandState = BandSessionEnding;
    }
}

int AppWindow::CountdownBandText(WCHAR* firstLine, WCHAR* secondLine)
{
    firstLine[0] = secondLine[0] = L'\0';
    switch (bandState) {
    case BandCounting:
        wsprintfW(firstLine, CountdownFormat, bandSeconds);
        lstrcpyW(secondLine, CancelHint);
        return 2;
    case BandSwitchingOff:
    case BandSessionEnding:
        lstrcpyW(firstLine, SwitchingOffText);
        return 1;
    }
    return 0;
}

void AppWindow::PaintCountdownBand(HDC target)
{
    if (bandState == BandHidden)
        return;
    WCHAR lines[2][CountdownBandLineSize];
    int count = CountdownBandText(lines[0], lines[1]);
    const WCHAR* const shown[2] = { lines[0], lines[1] };
    PaintBand(window, target, dpi, MiddleBand, &bandRect, shown, count);
}
