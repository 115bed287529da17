// The mouse's side buttons: back and forward nudge the position by the
// player's own five-second steps, a fine seek beside the hold's longer ones.
// The step goes at the press, and one more every repeat delay while the
// button is held, on a timer of their own that leaves the gesture engine's
// alone.
#pragma once
#include "gestures/GestureEngine.h"

const unsigned NudgeTimerId = 1028;     // one more step per tick while a side button is held

enum SideButton { NoSideButton, BackSideButton, ForwardSideButton };

class SideButtons {
public:
    // repeatMs: Delay2, read when the repeat starts.
    SideButtons(const GestureTimers& timers, const GesturePlayer& player, const int* repeatMs);

    // gestureUnderway: a click, hold, chord or count-down of the other
    // buttons is running; the press is then ignored and leaves it alone.
    void OnButtonDown(SideButton button, int gestureUnderway);
    void OnButtonUp(SideButton button);
    void OnTimer(unsigned id);
    // Stops the repeat, as when the window goes.
    void StopTimer();

    // The side button whose repeat runs; none when no repeat runs.
    SideButton Held() const { return held; }

private:
    void Nudge();

    GestureTimers timers;
    GesturePlayer player;
    const int* repeatMs;
    SideButton held;
};
