#include "feedback/CountdownBand.h"
#include "feedback/Band.h"
#include "system/SystemCalls.h"

static const WCHAR CountdownFormat[] = L"Switching off in %d s";
static const WCHAR CancelHint[] = L"Let go to cancel";
// The band's texts are drawn as Unicode: the ellipsis is one character there,
// and no ANSI code page the program may run under is sure to have it.
static const WCHAR SwitchingOffText[] = L"Switching off\x2026";

CountdownBand::CountdownBand(HWND window, UINT_PTR timerId)
    : state(BandHidden), seconds(0), window(window), timerId(timerId)
{
    SetRectEmpty(&rect);
}

void CountdownBand::Show(int countdownMs, UINT dpi)
{
    // A band still saying "Switching off" gives way to the new count-down.
    StopTimer();
    state = BandCounting;
    seconds = (countdownMs + 999) / 1000;
    if (seconds < 1)
        seconds = 1;
    TheSystemCalls.setTimer(window, timerId, CountdownBandTickMs, NULL);
    LayoutBand(window, dpi, MiddleBand, &rect);
    InvalidateRect(window, &rect, FALSE);
}

void CountdownBand::ShowSwitchingOff()
{
    StopTimer();
    state = BandSwitchingOff;
    // Under Wine, and on Windows behind a program that refuses, a request the
    // system does not carry out may never reach this program: no query, no
    // cancelled end.  Without word from the system within this time the band
    // goes, and the window is as before the chord.
    TheSystemCalls.setTimer(window, timerId, SwitchingOffShownMs, NULL);
    InvalidateRect(window, &rect, TRUE);
    // On the screen before the request: the end of the session may leave no
    // time for another paint.
    UpdateWindow(window);
}

void CountdownBand::Hide()
{
    if (state == BandHidden)
        return;
    StopTimer();
    state = BandHidden;
    // The picture and the background come back where the band stood.
    InvalidateRect(window, &rect, TRUE);
}

void CountdownBand::StopTimer()
{
    if (state == BandCounting || state == BandSwitchingOff)
        TheSystemCalls.killTimer(window, timerId);
}

void CountdownBand::OnTimer()
{
    switch (state) {
    case BandCounting:
        // It stays at 1 until the power-off timer runs out: never "0 s"
        // while the request is still to come.
        if (seconds > 1) {
            --seconds;
            InvalidateRect(window, &rect, FALSE);
        }
        break;
    case BandSwitchingOff:
        Hide();
        break;
    }
}

void CountdownBand::OnQueryEndSession()
{
    // The request has reached the program: however long another program holds
    // up the end, WM_ENDSESSION will say how it went.
    if (state == BandSwitchingOff) {
        StopTimer();
        state = BandSessionEnding;
    }
}

void CountdownBand::OnEndSessionCancelled()
{
    if (state == BandSwitchingOff || state == BandSessionEnding)
        Hide();
}

int CountdownBand::Text(WCHAR* firstLine, WCHAR* secondLine) const
{
    firstLine[0] = secondLine[0] = L'\0';
    switch (state) {
    case BandCounting:
        wsprintfW(firstLine, CountdownFormat, seconds);
        lstrcpyW(secondLine, CancelHint);
        return 2;
    case BandSwitchingOff:
    case BandSessionEnding:
        lstrcpyW(firstLine, SwitchingOffText);
        return 1;
    }
    return 0;
}

void CountdownBand::Paint(HDC target, UINT dpi)
{
    if (state == BandHidden)
        return;
    WCHAR lines[2][CountdownBandLineSize];
    int count = Text(lines[0], lines[1]);
    const WCHAR* const shown[2] = { lines[0], lines[1] };
    PaintBand(window, target, dpi, MiddleBand, &rect, shown, count);
}
