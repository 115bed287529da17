// The main window's size at each display scale: the client area of 96 DPI
// scaled to the window's DPI, and the frame the system puts around it.
#pragma once
#include <windows.h>

// The client area at 96 DPI: the instruction card (270 x 184) drawn 1:1, and
// the one row below it that the window has always had.
const int ClientWidth = 270;
const int ClientHeight = 185;

// The client area at dpi: 405 x 278 at 144, 540 x 370 at 192.
SIZE ClientSizeForDpi(UINT dpi);

// The window's outer size around that client area at dpi, with the frame and
// caption of style and exStyle and one row of menu bar.
SIZE WindowSizeForDpi(DWORD style, DWORD exStyle, UINT dpi);

// Resizes the window, its top left corner kept, until its client area is the
// one for dpi.  The frame is measured for one row of menu bar, and a bar the
// system wraps into a second row, with a font larger than the defaults,
// takes that row from the client area.  A minimised window is left alone.
void FitClientArea(HWND window, UINT dpi);
