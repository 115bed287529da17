// The feedback band: after a command that reached a player, for about two
// seconds, a band at the foot of the picture says what was done and what
// plays now, and, when the user chose it, the same in large letters at the
// bottom of the screen.  It runs on a timer of the window's that its owner
// names, and gives way to the count-down band.
#pragma once
#include <windows.h>
#include "feedback/FeedbackOverlay.h"
#include "feedback/FeedbackText.h"

// The player names the new track a moment after the command: the title is
// read again while the band is up.
const UINT FeedbackTickMs = 250;
const int FeedbackTicks = 8;            // about two seconds

class FeedbackBand {
public:
    FeedbackBand(HWND window, UINT_PTR timerId);

    // What the report's command did, and title, what plays now (may be
    // empty).  inWindow: in the band over the picture; onScreen: in large
    // letters.
    void Show(const PlayerReport& report, const WCHAR* title, UINT dpi, int inWindow, int onScreen);
    // The title read anew; shown where it changed.
    void ShowSecondLine(const WCHAR* second);
    // Counts the tick; 1 when the band stays up and the title is to be read
    // again.
    int OnTimer();
    void Hide();
    void Paint(HDC target, UINT dpi);
    int Shown() const { return ticksLeft > 0; }

    WCHAR lines[2][FeedbackLineSize];
    RECT rect;              // where the band stands in the client area
    int inWindow;
    int onScreen;
    int ticksLeft;
    PlayerForm form;        // of the command shown
    FeedbackOverlay overlay;

private:
    HWND window;
    UINT_PTR timerId;
    UINT dpi;               // of the latest Show
};
