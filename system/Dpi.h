// The display scale.  Sizes are written for 96 DPI (100 %) and scaled to the
// DPI of the window at hand.  The calls that give a window's own DPI and the
// metrics for it came with Windows 10 (1607): they are looked up when used, and
// an older system, or one that lacks them, gets the system DPI and metrics,
// which is all such a system scales by.
#pragma once
#include <windows.h>

// The DPI every size of the program is written for.
const UINT DefaultDpi = 96;

#ifndef WM_DPICHANGED
// Sent from Windows 8.1 on to a window whose DPI changed, with the new DPI
// and a suggested rectangle; the headers for the older systems the program
// is built for do not name it.
#define WM_DPICHANGED 0x02E0
#endif

// value (pixels at 96 DPI) at dpi, rounded to the nearest pixel.
int ScaleForDpi(int value, UINT dpi);

// The system DPI: the screen's LOGPIXELSY.
UINT SystemDpi();

// The window's DPI (GetDpiForWindow), or the system DPI where the system
// cannot say.
UINT WindowDpi(HWND window);

// AdjustWindowRectExForDpi for dpi, or AdjustWindowRectEx, which measures
// with the system DPI's frame.  Gives 1 on success.
int AdjustWindowRectForDpi(RECT* rect, DWORD style, BOOL menu, DWORD exStyle, UINT dpi);

// GetSystemMetricsForDpi for dpi, or GetSystemMetrics.
int SystemMetricForDpi(int index, UINT dpi);

// The system's message font for dpi (SystemParametersInfoForDpi), or the
// system DPI's message font scaled to dpi.  Gives 1 on success.
int MessageFontForDpi(LOGFONTW* font, UINT dpi);
