/*
 * Shows two lines of text in a translucent black window that is created on the first Show and then
 * reused, hidden and shown again, until the destructor destroys it. Each Show copies the lines,
 * makes a font to suit the owner's monitor, measures the text with it and sizes the window to fit.
 * Painting comes later through Proc, which finds the object in the window's user data and draws
 * from the text, font and margin that Show left there.
 */
#include "feedback/FeedbackOverlay.h"
#include "feedback/Band.h"
#include "system/Dpi.h"

namespace {

const DWORD OverlayExStyle = WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
const BYTE OverlayAlpha = 224;
// The letters are about a twentieth of the monitor's height.
const int LetterHeightDivisor = 20;
const int Margin = 16;  // at 96 DPI

}  // namespace

FeedbackOverlay::FeedbackOverlay() : window(NULL), font(NULL), margin(Margin)
{
    text[0][0] = text[1][0] = L'\0';
}

FeedbackOverlay::~FeedbackOverlay()
{
    if (window)
        DestroyWindow(window);
    if (font)
        DeleteObject(font);
}

int FeedbackOverlay::Create(HWND owner)
{
    HINSTANCE instance = (HINSTANCE)GetWindowLongPtrA(owner, GWLP_HINSTANCE);
    WNDCLASSA overlayClass;
    // The class outlives the window, so a later overlay in the same module finds it registered.
    if (!GetClassInfoA(instance, FeedbackOverlayClassName, &overlayClass)) {
        ZeroMemory(&overlayClass, sizeof overlayClass);
        overlayClass.lpfnWndProc = Proc;
        overlayClass.hInstance = instance;
        overlayClass.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
        overlayClass.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
        overlayClass.lpszClassName = FeedbackOverlayClassName;
        if (!RegisterClassA(&overlayClass))
            return 0;
    }
    // No owner: an owned window would come and go with the main window's
    // minimising, and the listener may have minimised it.
    window = CreateWindowExA(OverlayExStyle, FeedbackOverlayClassName, "", WS_POPUP, 0, 0, 1, 1, NULL, NULL,
                             instance, this);
    if (!window)
        return 0;
    // Messages sent during CreateWindowExA reach Proc before this is set, so Proc lets a null
    // pointer fall through to the default handling.
    SetWindowLongPtrA(window, GWLP_USERDATA, (LONG_PTR)this);
    // A layered window stays invisible until its attributes are set, even once shown.
    SetLayeredWindowAttributes(window, 0, OverlayAlpha, LWA_ALPHA);
    return 1;
}

void FeedbackOverlay::Show(HWND owner, UINT dpi, const WCHAR* first, const WCHAR* second)
{
    if (!window && !Create(owner))
        return;
    lstrcpynW(text[0], first, FeedbackLineSize);
    lstrcpynW(text[1], second, FeedbackLineSize);
    margin = ScaleForDpi(Margin, dpi);

    MONITORINFO monitor;
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoA(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor))
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &monitor.rcWork, 0);
    const RECT& work = monitor.rcWork;
    int letters = (work.bottom - work.top) / LetterHeightDivisor;
    // The old font can be deleted here because measuring and painting both select it out of their
    // DC again.
    if (font)
        DeleteObject(font);
    font = CreateMessageFont(dpi, letters);

    // As wide as the longer line, within the monitor.
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    int width = 0, height = 0;
    for (int i = 0; i < 2; ++i) {
        // An empty line adds no height, so a lone first line gets a window one line tall.
        if (!text[i][0])
            continue;
        RECT line = { 0, 0, 0, 0 };
        DrawTextW(dc, text[i], -1, &line, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        if (line.right > width)
            width = line.right;
        height += line.bottom;
    }
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    width += 2 * margin;
    height += 2 * margin;
    // A margin stays free on either side: 1920 pixels of work area with a margin of 16 allow a
    // width of 1888.
    int room = work.right - work.left - 2 * margin;
    if (width > room)
        width = room;
    int x = work.left + (work.right - work.left - width) / 2;
    // One letter height stays free below: with a work area 1040 high, letters is 52 and the window
    // ends at 988.
    int y = work.bottom - height - letters;
    SetWindowPos(window, HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(window, NULL, TRUE);
}

void FeedbackOverlay::Hide()
{
    if (window)
        ShowWindow(window, SW_HIDE);
}

void FeedbackOverlay::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    // Takes off the margins Show added, leaving the measured text area.
    InflateRect(&client, -margin, -margin);
    HGDIOBJ previous = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    const WCHAR* const lines[2] = { text[0], text[1] };
    DrawCentredLines(dc, &client, lines, text[1][0] ? 2 : 1);
    SelectObject(dc, previous);
    EndPaint(window, &paint);
}

LRESULT CALLBACK FeedbackOverlay::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    FeedbackOverlay* overlay = (FeedbackOverlay*)GetWindowLongPtrA(window, GWLP_USERDATA);
    switch (message) {
    case WM_PAINT:
        if (overlay) {
            overlay->OnPaint();
            return 0;
        }
        break;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
