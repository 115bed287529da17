#include "gestures/GestureEngine.h"

static GestureButton OtherButton(GestureButton button)
{
    return button == LeftButton ? RightButton : LeftButton;
}

GestureEngine::GestureEngine(const GestureTimers& timers, const GesturePlayer& player, const GestureDelays& delays)
    : timers(timers), player(player), delays(delays), timerId(0)
{
    state.currentButton = NoButton;
    state.previousButton = NoButton;
    state.timerRunning = 0;
    state.chordHeld = 0;
    state.holdDirection = 0;
}

GestureState GestureEngine::State() const
{
    return state;
}

void GestureEngine::StartTimer(unsigned id, int elapseMs)
{
    // A timer that could not be started counts as running: no tick ever
    // comes, so the press simply ends as a click at its release.
    timers.start(timers.context, id, (unsigned)elapseMs);
    timerId = id;
    state.timerRunning = 1;
}

void GestureEngine::StopTimer()
{
    if (!state.timerRunning)
        return;
    timers.stop(timers.context, timerId);
    state.timerRunning = 0;
}

void GestureEngine::OnButtonDown(GestureButton button)
{
    // A press stops a running repeat or count-down and starts the click timer
    // afresh; the second press of a chord gets longer to decide.
    StopTimer();
    int elapse = *delays.clickMs;
    if (state.currentButton == OtherButton(button))
        elapse += ChordExtraDelay;
    StartTimer(ClickTimerId, elapse);
    state.previousButton = state.currentButton;
    state.currentButton = button;
}

void GestureEngine::OnButtonUp(GestureButton button)
{
    if (state.timerRunning != 1)
        return;
    if (state.holdDirection != 0) {
        // A hold ends silently.
        StopTimer();
        state.currentButton = state.previousButton = NoButton;
        state.holdDirection = 0;
        return;
    }
    if (state.currentButton == NoButton)
        return;
    StopTimer();
    if (state.chordHeld) {
        // The power-off count-down is abandoned.
        state.chordHeld = 0;
        state.currentButton = state.previousButton = NoButton;
        return;
    }
    // The first release of a chord decides; the second finds no timer.
    if (state.previousButton == NoButton)
        player.send(player.context, button == LeftButton ? PreviousTrackCommand : NextTrackCommand);
    else
        player.playOrStop(player.context);
    state.currentButton = state.previousButton = NoButton;
}

int GestureEngine::OnTimer(unsigned id)
{
    if (state.timerRunning != 1)
        return 0;
    switch (id) {
    case ClickTimerId:
        StopTimer();
        if (state.previousButton == NoButton && state.currentButton != NoButton) {
            state.holdDirection = state.currentButton == LeftButton ? -1 : +1;
            StartTimer(RepeatTimerId, *delays.repeatMs);
            player.seekStep(player.context, state.holdDirection);
        } else if (state.previousButton != NoButton && state.previousButton == OtherButton(state.currentButton)) {
            StartTimer(PowerOffTimerId, *delays.powerOffMs);
            state.chordHeld = 1;
        }
        // Anything else (the same button pressed twice without a release seen):
        // no timer runs, so the next release is ignored.
        return 0;
    case PowerOffTimerId:
        StopTimer();
        return 1;
    case RepeatTimerId:
        player.seekStep(player.context, state.holdDirection);
        return 0;
    }
    return 0;
}
