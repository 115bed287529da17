// Reading a Windows bitmap file (.bmp) into a bitmap for the screen.
#pragma once
#include <windows.h>

// Gives the picture as a device-dependent bitmap that the caller deletes, or
// NULL.  Once the headers have been read the width and height are written to
// the places given (either may be NULL), even when no bitmap can be made; the
// height is given without the sign that marks a top-down file.
HBITMAP LoadBmpFile(const char* fileName, int* width, int* height);
