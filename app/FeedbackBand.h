// The feedback band: after a command that reached a player, for about two
// seconds, a band at the foot of the picture says what was done and what
// plays now, and, when the user chose it, the same in large letters at the
// bottom of the screen.  It has a timer of its own, and gives way to the
// count-down band.
#pragma once
#include <windows.h>
#include "app/FeedbackOverlay.h"
#include "app/FeedbackText.h"

const UINT_PTR FeedbackTimerId = 1029;
// The player names the new track a moment after the command: the title is
// read again at every tick while the band is up.
const UINT FeedbackTickMs = 250;
const int FeedbackTicks = 8;            // about two seconds

class FeedbackBand {
public:
    FeedbackBand();

    // inWindow: in the band over the picture; onScreen: in large letters.
    void Show(HWND window, UINT dpi, int inWindow, int onScreen, const WCHAR* first, const WCHAR* second);
    // The second line read anew; shown where it changed.
    void ShowSecondLine(HWND window, const WCHAR* second);
    // Counts the tick; 1 while the band stays up.
    int OnTimer(HWND window);
    void Hide(HWND window);
    void Paint(HWND window, HDC target, UINT dpi);
    int Shown() const { return ticksLeft > 0; }

    WCHAR lines[2][FeedbackLineSize];
    RECT rect;              // where the band stands in the client area
    int inWindow;
    int onScreen;
    int ticksLeft;
    FeedbackOverlay overlay;
};
