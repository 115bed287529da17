/*
 * Keeps up to two lines of text up for a counted number of timer ticks, as a band in the window,
 * as an overlay on the screen, or both. The tick count is also the shown state: Show sets it,
 * OnTimer counts it down and Hide clears it, and painting and updating do nothing while it is
 * zero.
 */
#include "app/FeedbackBand.h"
#include "app/Band.h"
#include "system/SystemCalls.h"

FeedbackBand::FeedbackBand() : inWindow(0), onScreen(0), ticksLeft(0)
{
    lines[0][0] = lines[1][0] = L'\0';
    SetRectEmpty(&rect);
}

void FeedbackBand::Show(HWND window, UINT dpi, int inWindow, int onScreen, const WCHAR* first,
                        const WCHAR* second)
{
    // A new command's band replaces the one still up, and starts its time anew.
    if (Shown() && this->inWindow)
        InvalidateRect(window, &rect, TRUE);
    // A timer already running is left alone, so a replacing band may get a short first tick and
    // stay nearer 1750 than 2000 ms.
    if (!Shown())
        TheSystemCalls.setTimer(window, FeedbackTimerId, FeedbackTickMs, NULL);
    ticksLeft = FeedbackTicks;
    this->inWindow = inWindow;
    this->onScreen = onScreen;
    lstrcpynW(lines[0], first, FeedbackLineSize);
    lstrcpynW(lines[1], second, FeedbackLineSize);
    if (inWindow) {
        LayoutBand(window, dpi, BottomBand, &rect);
        InvalidateRect(window, &rect, FALSE);
    }
    if (onScreen)
        overlay.Show(window, lines[0], lines[1]);
}

void FeedbackBand::ShowSecondLine(HWND window, const WCHAR* second)
{
    if (!Shown() || lstrcmpW(lines[1], second) == 0)
        return;
    lstrcpynW(lines[1], second, FeedbackLineSize);
    if (inWindow)
        InvalidateRect(window, &rect, TRUE);
    if (onScreen)
        overlay.Show(window, lines[0], lines[1]);
}

int FeedbackBand::OnTimer(HWND window)
{
    if (!Shown())
        return 0;
    // From 8, seven ticks count down to 1 and the eighth hides the band.
    if (ticksLeft > 1) {
        --ticksLeft;
        return 1;
    }
    Hide(window);
    return 0;
}

void FeedbackBand::Hide(HWND window)
{
    if (!Shown())
        return;
    ticksLeft = 0;
    TheSystemCalls.killTimer(window, FeedbackTimerId);
    // The picture and the background come back where the band stood.
    if (inWindow)
        InvalidateRect(window, &rect, TRUE);
    overlay.Hide();
}

void FeedbackBand::Paint(HWND window, HDC target, UINT dpi)
{
    if (!Shown() || !inWindow)
        return;
    const WCHAR* const shown[2] = { lines[0], lines[1] };
    // Without a title the first line alone is centred in a band still two lines high.
    PaintBand(window, target, dpi, BottomBand, &rect, shown, lines[1][0] ? 2 : 1);
}
