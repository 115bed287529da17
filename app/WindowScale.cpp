/*
 * Scales the 96 DPI client area, adds the frame around it, and corrects an existing window by what
 * its measured client area lacks.
 */
#include "app/WindowScale.h"
#include "system/Dpi.h"

SIZE ClientSizeForDpi(UINT dpi)
{
    SIZE size = { ScaleForDpi(ClientWidth, dpi), ScaleForDpi(ClientHeight, dpi) };
    return size;
}

SIZE WindowSizeForDpi(DWORD style, DWORD exStyle, UINT dpi)
{
    SIZE client = ClientSizeForDpi(dpi);
    RECT frame = { 0, 0, client.cx, client.cy };
    AdjustWindowRectForDpi(&frame, style, TRUE, exStyle, dpi);
    // The frame's left and top come out negative, so the outer size is the difference.
    SIZE size = { frame.right - frame.left, frame.bottom - frame.top };
    return size;
}

void FitClientArea(HWND window, UINT dpi)
{
    if (IsIconic(window))
        return;
    SIZE wanted = ClientSizeForDpi(dpi);
    // A second round for a bar that the first one's width wrapped anew.
    for (int attempt = 0; attempt < 2; ++attempt) {
        RECT client, frame;
        GetClientRect(window, &client);
        // A client rectangle starts at 0, 0, so right and bottom are its size; a menu row that
        // took 20 pixels gives dy = 20, added to the outer height.
        int dx = wanted.cx - client.right, dy = wanted.cy - client.bottom;
        if (dx == 0 && dy == 0)
            return;
        GetWindowRect(window, &frame);
        SetWindowPos(window, NULL, 0, 0, frame.right - frame.left + dx, frame.bottom - frame.top + dy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
