// The gesture engine's states by the names its users give them, for the tests
// of the engine and of the window it runs in.
#pragma once
#include <ostream>
#include "gestures/GestureEngine.h"

inline bool operator==(const GestureState& a, const GestureState& b)
{
    return a.currentButton == b.currentButton && a.previousButton == b.previousButton &&
           a.timerRunning == b.timerRunning && a.chordHeld == b.chordHeld && a.holdDirection == b.holdDirection;
}

inline void PrintTo(const GestureState& state, std::ostream* out)
{
    static const char* const buttons[] = { "none", "left", "right" };
    *out << "{ current " << buttons[state.currentButton] << ", previous " << buttons[state.previousButton]
         << ", timer " << state.timerRunning << ", chord " << state.chordHeld << ", hold " << state.holdDirection
         << " }";
}

namespace GestureStates {

inline GestureState Make(GestureButton current, GestureButton previous, int timer, int chord, int hold)
{
    GestureState state = { current, previous, timer, chord, hold };
    return state;
}

inline int DirectionOf(GestureButton button)
{
    return button == LeftButton ? -1 : +1;
}

const GestureState Idle = Make(NoButton, NoButton, 0, 0, 0);
// One button down, its click timer running.
inline GestureState FirstPress(GestureButton button) { return Make(button, NoButton, 1, 0, 0); }
// The other button down too, before the first one's click timer ticked.
inline GestureState ChordPress(GestureButton second, GestureButton first) { return Make(second, first, 1, 0, 0); }
inline GestureState Holding(GestureButton button) { return Make(button, NoButton, 1, 0, DirectionOf(button)); }
// The other button pressed during a hold: no more seeking.
inline GestureState HoldChordPress(GestureButton second, GestureButton first)
{
    return Make(second, first, 1, 0, DirectionOf(first));
}
inline GestureState CountingDown(GestureButton second, GestureButton first) { return Make(second, first, 1, 1, 0); }
inline GestureState HoldCountingDown(GestureButton second, GestureButton first)
{
    return Make(second, first, 1, 1, DirectionOf(first));
}
// The count-down ran out and the power-off was asked for, and did not happen.
inline GestureState PowerOffAsked(GestureButton second, GestureButton first) { return Make(second, first, 0, 1, 0); }
// A release during a count-down that followed a hold: the chord's flag stays
// for the next click to clear.
const GestureState ChordFlagLeft = Make(NoButton, NoButton, 0, 1, 0);

}  // namespace GestureStates
