#include "gestures/SideButtons.h"

SideButtons::SideButtons(const GestureTimers& timers, const GesturePlayer& player, const int* repeatMs)
    : timers(timers), player(player), repeatMs(repeatMs), held(NoSideButton)
{
}

void SideButtons::Nudge()
{
    player.send(player.context, held == BackSideButton ? BackFiveSecondsCommand : ForwardFiveSecondsCommand);
}

void SideButtons::OnButtonDown(SideButton button, int gestureUnderway)
{
    // One side button at a time: the other one's press, while this one is
    // held, is ignored as a press during a gesture is.
    if (gestureUnderway || held != NoSideButton || button == NoSideButton)
        return;
    held = button;
    timers.start(timers.context, NudgeTimerId, (unsigned)*repeatMs);
    Nudge();
}

void SideButtons::OnButtonUp(SideButton button)
{
    if (button == held)
        StopTimer();
}

void SideButtons::OnTimer(unsigned id)
{
    if (id == NudgeTimerId && held != NoSideButton)
        Nudge();
}

void SideButtons::StopTimer()
{
    if (held == NoSideButton)
        return;
    timers.stop(timers.context, NudgeTimerId);
    held = NoSideButton;
}
