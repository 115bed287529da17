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
