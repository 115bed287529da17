// The gesture engine: presses and releases of the two buttons and ticks of one
// timer at a time become player commands.  A click is previous (left) or next
// (right); a hold seeks back or forward, one step at once and one more at
// every repeat; a chord plays or stops; a held chord counts down to the
// power-off.  "Left" and "right" are the buttons as the owner hands them over,
// after any exchange of the user's.
//
// The engine is plain logic: it reaches the timers and the player only
// through the two tables of functions it is handed, so that it runs and is
// tested anywhere.
#pragma once
#include "player/PlayerCommand.h"

enum GestureButton { NoButton, LeftButton, RightButton };

// The gesture timers.  At most one of them runs at a time.
const unsigned ClickTimerId = 1024;     // decides click, hold or chord
const unsigned PowerOffTimerId = 1025;  // the held chord's count-down
const unsigned RepeatTimerId = 1026;    // one seek step per tick while held
const int ChordExtraDelay = 300;        // ms added to Delay1 for a chord's second press

// The timers, started and stopped by their ids.  A timer the system could
// not start simply never ticks.
struct GestureTimers {
    void* context;
    void (*start)(void* context, unsigned id, unsigned elapseMs);
    void (*stop)(void* context, unsigned id);
};

struct GesturePlayer {
    void* context;
    int (*send)(void* context, PlayerCommand command);
    // Play, or stop when the player plays: only the player can tell.
    int (*playOrStop)(void* context);
    int (*seekStep)(void* context, int direction);
};

// The delays, read at the moment the timer that uses them starts: a change
// counts from the next timer on.
struct GestureDelays {
    const int* clickMs;     // Delay1: the longest click
    const int* repeatMs;    // Delay2: between seek steps
    const int* powerOffMs;  // Delay3: the count-down
};

// The engine's state, for its owner and its tests.
struct GestureState {
    GestureButton currentButton;    // of the latest press; none once a gesture ends
    GestureButton previousButton;   // what currentButton was at the latest press
    int timerRunning;               // 1 while a gesture timer runs
    int chordHeld;                  // 1 from a count-down's start until a release
    int holdDirection;              // -1 rewinding, +1 fast-forwarding, else 0
};

class GestureEngine {
public:
    GestureEngine(const GestureTimers& timers, const GesturePlayer& player, const GestureDelays& delays);

    void OnButtonDown(GestureButton button);
    void OnButtonUp(GestureButton button);
    // 1 when the count-down has run out: the owner asks for the power-off.
    int OnTimer(unsigned id);
    // Stops the running timer, as when the window goes.
    void StopTimer();

    GestureState State() const;

private:
    void StartTimer(unsigned id, int elapseMs);

    GestureTimers timers;
    GesturePlayer player;
    GestureDelays delays;
    GestureState state;
    unsigned timerId;       // of the running timer
};
