#include "feedback/FeedbackBand.h"
#include "feedback/Band.h"
#include "system/SystemCalls.h"

FeedbackBand::FeedbackBand(HWND window, UINT_PTR timerId)
    : inWindow(0), onScreen(0), ticksLeft(0), form(NoPlayerForm), window(window), timerId(timerId), dpi(0)
{
    lines[0][0] = lines[1][0] = L'\0';
    SetRectEmpty(&rect);
}

void FeedbackBand::Show(const PlayerReport& report, const WCHAR* title, UINT dpi, int inWindow, int onScreen)
{
    // A new command's band replaces the one still up, and starts its time anew.
    if (Shown() && this->inWindow)
        InvalidateRect(window, &rect, TRUE);
    if (!Shown())
        TheSystemCalls.setTimer(window, timerId, FeedbackTickMs, NULL);
    ticksLeft = FeedbackTicks;
    this->inWindow = inWindow;
    this->onScreen = onScreen;
    this->dpi = dpi;
    form = report.form;
    FeedbackFirstLine(report, lines[0]);
    lstrcpynW(lines[1], title, FeedbackLineSize);
    if (inWindow) {
        LayoutBand(window, dpi, BottomBand, &rect);
        InvalidateRect(window, &rect, FALSE);
    }
    if (onScreen)
        overlay.Show(window, dpi, lines[0], lines[1]);
}

void FeedbackBand::ShowSecondLine(const WCHAR* second)
{
    if (!Shown() || lstrcmpW(lines[1], second) == 0)
        return;
    lstrcpynW(lines[1], second, FeedbackLineSize);
    if (inWindow)
        InvalidateRect(window, &rect, TRUE);
    if (onScreen)
        overlay.Show(window, dpi, lines[0], lines[1]);
}

int FeedbackBand::OnTimer()
{
    if (!Shown())
        return 0;
    if (ticksLeft <= 1) {
        Hide();
        return 0;
    }
    --ticksLeft;
    // A window's title costs nothing to read: it is read at every tick.  A
    // session, whose every answer may keep the window waiting, is asked once
    // more, half a second on.
    return form != SessionForm || ticksLeft == FeedbackTicks - 2;
}

void FeedbackBand::Hide()
{
    if (!Shown())
        return;
    ticksLeft = 0;
    TheSystemCalls.killTimer(window, timerId);
    // The picture and the background come back where the band stood.
    if (inWindow)
        InvalidateRect(window, &rect, TRUE);
    overlay.Hide();
}

void FeedbackBand::Paint(HDC target, UINT dpi)
{
    if (!Shown() || !inWindow)
        return;
    const WCHAR* const shown[2] = { lines[0], lines[1] };
    PaintBand(window, target, dpi, BottomBand, &rect, shown, lines[1][0] ? 2 : 1);
}
