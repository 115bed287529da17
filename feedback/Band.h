// The bands over the picture: a solid strip across the client area in the
// colours the system gives tips, with a border, and one or two lines of text
// in the system's message font.  Legible over the card and over any picture.
#pragma once
#include <windows.h>

enum BandPlace { MiddleBand, BottomBand };

// Where a band of two lines stands in the client area of a window at dpi.  A
// minimised window has no client area: the band keeps where it stood.
void LayoutBand(HWND window, UINT dpi, BandPlace place, RECT* band);
// The band at band, with count lines (one or two), centred, its font, border
// and padding those of dpi.
void PaintBand(HWND window, HDC target, UINT dpi, BandPlace place, RECT* band, const WCHAR* const* lines,
               int count);

// The system's message font for dpi, or the GUI font should the system not
// say; with height (pixels) above 0, that tall and bold.  The caller deletes
// it.
HFONT CreateMessageFont(UINT dpi, int height);
// count lines (one or two) in the font selected into dc, each centred on its
// half of area (or on all of it, for one), cut with an ellipsis when too long.
void DrawCentredLines(HDC dc, const RECT* area, const WCHAR* const* lines, int count);
