// Finds a dialog that the calling thread shows.  A test that opens a modal
// dialog (the Options dialog, a browser it opens in turn, a message box)
// reaches it from a thread timer, which the dialog's own modal loop serves.
#pragma once
#include <windows.h>

// The first visible dialog (window class "#32770") of this thread with that
// caption, or with any caption when caption is NULL, passing over except (the
// dialog that opened the one sought).  NULL when there is none.
HWND FindThreadDialog(const char* caption = NULL, HWND except = NULL);
