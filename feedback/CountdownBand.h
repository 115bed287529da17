// The count-down band: while the held chord counts down to the power-off, a
// band across the middle of the client area says how long is left and how to
// stop it, and then that the request is made.  It runs on a timer of the
// window's that its owner names, and leaves the gesture engine's timers and
// state as they are.
#pragma once
#include <windows.h>

// Once a second while the power-off count-down runs.
const UINT CountdownBandTickMs = 1000;
// How long "Switching off..." stays when the system never asks the program to
// end its session.
const UINT SwitchingOffShownMs = 10000;

// Room for one line of the band's text, the NUL included.
const int CountdownBandLineSize = 32;

// What the count-down band shows.
enum CountdownBandState {
    BandHidden,
    BandCounting,       // "Switching off in N s", "Let go to cancel"
    BandSwitchingOff,   // the request is made; no word from the system yet
    BandSessionEnding   // the system has asked the program to end its session
};

class CountdownBand {
public:
    CountdownBand(HWND window, UINT_PTR timerId);

    // The count-down of countdownMs has begun.
    void Show(int countdownMs, UINT dpi);
    // The count-down ran out and the power-off is about to be asked for.
    void ShowSwitchingOff();
    void Hide();
    void OnTimer();
    // The system asks the program to end its session.
    void OnQueryEndSession();
    // The end of the session was called off: no power-off will come.
    void OnEndSessionCancelled();
    // The band's lines; gives how many it shows.
    int Text(WCHAR* firstLine, WCHAR* secondLine) const;
    void Paint(HDC target, UINT dpi);
    int Shown() const { return state != BandHidden; }
    int Counting() const { return state == BandCounting; }

    int state;              // a CountdownBandState
    int seconds;            // the N of "Switching off in N s"
    RECT rect;              // where the band stands in the client area

private:
    void StopTimer();

    HWND window;
    UINT_PTR timerId;
};
