// The instruction card, the program's default background picture, for the
// DPI of the window it is shown in.  At 96 DPI it is the bitmap of the
// program's resources, made by res/card/make-card.sh; at every other DPI it
// is drawn when asked for, from the same lines, colours and layout (Card.h,
// made in the same run), scaled to that DPI.  So it is as sharp at 150 % or
// 200 % as at 100 %, rather than the 96-DPI bitmap stretched.
#pragma once
#include <windows.h>

// The card for dpi, a bitmap the caller deletes, and its size: 270 x 184
// scaled to dpi.  Null when it cannot be had.
HBITMAP LoadCard(HINSTANCE instance, UINT dpi, int* width, int* height);

// The card drawn for dpi, whatever the DPI, as a bitmap for reference (the
// screen when null) that the caller deletes, and its size.  Null when it
// cannot be made.
HBITMAP DrawCard(HDC reference, UINT dpi, int* width, int* height);
