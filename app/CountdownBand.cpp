// The count-down band: while the held chord counts down to the power-off, a
// band across the middle of the client area says how long is left and how to
// stop it, and then that the request is made.  It has a timer of its own and
// leaves the gesture engine's timers and state as they are.
#include "app/AppWindow.h"
#include "system/SystemCalls.h"

static const WCHAR CountdownFormat[] = L"Switching off in %d s";
static const WCHAR CancelHint[] = L"Let go to cancel";
// The band's texts are drawn as Unicode: the ellipsis is one character there,
// and no ANSI code page the program may run under is sure to have it.
static const WCHAR SwitchingOffText[] = L"Switching off\x2026";

static const int BandBorder = 1;
static const int BandPadding = 5;   // between the border and the text

// The system's message font selected into dc, or the GUI font should it not
// be had.  Gives what was selected before; *created is the font to delete.
static HGDIOBJ SelectMessageFont(HDC dc, HFONT* created)
{
    // Built for Windows XP, the record has the size that every version takes.
    NONCLIENTMETRICSA metrics;
    ZeroMemory(&metrics, sizeof metrics);
    metrics.cbSize = sizeof metrics;
    *created = NULL;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        *created = CreateFontIndirectA(&metrics.lfMessageFont);
    return SelectObject(dc, *created ? (HGDIOBJ)*created : GetStockObject(DEFAULT_GUI_FONT));
}

static void DeselectMessageFont(HDC dc, HGDIOBJ previous, HFONT created)
{
    SelectObject(dc, previous);
    if (created)
        DeleteObject(created);
}

// Two lines of the font selected in dc, across the whole width, in the middle.
// A minimised window has no client area: the band keeps where it stood.
static void LayoutBand(HWND window, HDC dc, RECT* band)
{
    RECT client;
    GetClientRect(window, &client);
    if (IsRectEmpty(&client))
        return;
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    int height = 2 * (metrics.tmHeight + metrics.tmExternalLeading) + 2 * (BandBorder + BandPadding);
    if (height > client.bottom)
        height = client.bottom;
    band->left = 0;
    band->right = client.right;
    band->top = (client.bottom - height) / 2;
    band->bottom = band->top + height;
}

void AppWindow::ShowCountdownBand(int countdownMs)
{
    // A band still saying "Switching off" gives way to the new count-down.
    StopCountdownBandTimer();
    bandState = BandCounting;
    bandSeconds = (countdownMs + 999) / 1000;
    if (bandSeconds < 1)
        bandSeconds = 1;
    TheSystemCalls.setTimer(window, CountdownBandTimerId, CountdownBandTickMs, NULL);
    HDC dc = GetDC(window);
    HFONT font;
    HGDIOBJ previous = SelectMessageFont(dc, &font);
    LayoutBand(window, dc, &bandRect);
    DeselectMessageFont(dc, previous, font);
    ReleaseDC(window, dc);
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
    HFONT font;
    HGDIOBJ previous = SelectMessageFont(target, &font);
    LayoutBand(window, target, &bandRect);

    // Solid, with a border, in the colours the system gives tips: legible
    // over the card and over any picture.
    FillRect(target, &bandRect, GetSysColorBrush(COLOR_INFOBK));
    FrameRect(target, &bandRect, GetSysColorBrush(COLOR_INFOTEXT));
    SetBkMode(target, TRANSPARENT);
    SetTextColor(target, GetSysColor(COLOR_INFOTEXT));
    RECT text = bandRect;
    InflateRect(&text, -(BandBorder + BandPadding), -(BandBorder + BandPadding));
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    if (count == 2) {
        RECT top = text, bottom = text;
        top.bottom = bottom.top = (text.top + text.bottom) / 2;
        DrawTextW(target, lines[0], -1, &top, format);
        DrawTextW(target, lines[1], -1, &bottom, format);
    } else {
        DrawTextW(target, lines[0], -1, &text, format);
    }
    DeselectMessageFont(target, previous, font);
}
