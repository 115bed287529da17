// The main window moved to a monitor of another scale, or that monitor's scale
// changed: the window takes the size and place the system suggests, and is
// drawn anew for the new DPI.
#include "app/AppWindow.h"
#include "app/WindowScale.h"

void AppWindow::OnDpiChanged(WPARAM wParam, const RECT* suggested)
{
    // The DPI across and down are the same for a window of the desktop.
    dpi = HIWORD(wParam);
    SetWindowPos(window, NULL, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    FitClientArea(window, dpi);
    // The card is drawn for the new DPI; a picture of the user's keeps its
    // pixels and is laid out in the new client area.  The bands take their
    // font for the new DPI as they are drawn.
    if (picture.isCard)
        LoadPicture();
    else
        LayoutPicture();
    if (captureOn == 1) {
        UpdateClipRect();
        if (GetForegroundWindow() == window)
            ClipCursor(&clipRect);
    }
    InvalidateRect(window, NULL, TRUE);
}
