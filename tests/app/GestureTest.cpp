// The gesture engine, driven press by press and tick by tick through the
// window procedure.  Each step checks the timers started and stopped, what
// reached the player window through the real link, and the engine's state.
#include "app/AppFixture.h"
#include "support/FakePlayer.h"
#include "winamp/KeyCommands.h"

namespace {

SystemCall Start(UINT_PTR id, UINT elapse)
{
    SystemCall call = { SystemCall::SetTimerCall, id, elapse };
    return call;
}

SystemCall Stop(UINT_PTR id)
{
    SystemCall call = { SystemCall::KillTimerCall, id, 0 };
    return call;
}

const SystemCall PowerOff = { SystemCall::ExitWindowsCall, EWX_SHUTDOWN | EWX_POWEROFF | EWX_FORCEIFHUNG, 0 };

std::vector<PlayerMessage> Pressed(const KeyCommand& command)
{
    std::vector<PlayerMessage> messages;
    messages.push_back(KeyDown(command.key, command.lParam));
    messages.push_back(KeyUp(command.key, command.lParam | KeyUpFlags));
    return messages;
}

const std::vector<SystemCall> NoCalls;
const std::vector<PlayerMessage> Nothing;

class GestureTest : public AppFixture {
protected:
    enum Event { LeftDown, LeftUp, RightDown, RightUp, MiddleDown, MiddleUp, ClickTick, PowerOffTick, RepeatTick };

    // Runs one event; what it caused is in calls and commands afterwards.
    void Do(Event event)
    {
        static const UINT messages[] = { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP,
                                         WM_MBUTTONDOWN, WM_MBUTTONUP };
        TheSystemCallLog.calls.clear();
        player.received.clear();
        if (event >= ClickTick) {
            static const UINT_PTR timers[] = { ClickTimerId, PowerOffTimerId, RepeatTimerId };
            Send(WM_TIMER, timers[event - ClickTick]);
        } else {
            Send(messages[event], event == MiddleDown ? MK_MBUTTON : 0, MAKELPARAM(50, 60));
            DrainPosted();
        }
        calls = TheSystemCallLog.calls;
        commands = player.Commands();
    }

    void ExpectState(int current, int previous, int running, int chord, int direction)
    {
        EXPECT_EQ(current, app->currentButton);
        EXPECT_EQ(previous, app->previousButton);
        EXPECT_EQ(running, app->timerRunning);
        EXPECT_EQ(chord, app->chordHeld);
        EXPECT_EQ(direction, app->holdDirection);
    }
    void ExpectIdle() { ExpectState(0, 0, 0, 0, 0); }

    FakePlayer player;
    std::vector<SystemCall> calls;
    std::vector<PlayerMessage> commands;
};

const int L = WM_LBUTTONDOWN;
const int R = WM_RBUTTONDOWN;

TEST_F(GestureTest, ClickOfEachButtonSendsPreviousOrNext)
{
    Do(LeftDown);
    EXPECT_EQ(std::vector<SystemCall>(1, Start(ClickTimerId, 400)), calls);
    ExpectState(L, 0, 1, 0, 0);
    Do(LeftUp);
    EXPECT_EQ(std::vector<SystemCall>(1, Stop(ClickTimerId)), calls);
    EXPECT_EQ(Pressed(PreviousCommand), commands);
    ExpectIdle();

    Do(RightDown);
    Do(RightUp);
    EXPECT_EQ(Pressed(NextCommand), commands);
    ExpectIdle();
}

TEST_F(GestureTest, DoubleClickIsTwoClicks)
{
    Do(LeftDown);
    Do(LeftUp);
    EXPECT_EQ(Pressed(PreviousCommand), commands);
    Do(LeftDown);
    EXPECT_EQ(std::vector<SystemCall>(1, Start(ClickTimerId, 400)), calls);
    Do(LeftUp);
    EXPECT_EQ(Pressed(PreviousCommand), commands);
}

TEST_F(GestureTest, HoldSeeksAtOnceThenOnEveryRepeatAndReleasesSilently)
{
    player.positionMs = 100000;
    Do(RightDown);
    Do(ClickTick);
    std::vector<SystemCall> expected;
    expected.push_back(Stop(ClickTimerId));
    expected.push_back(Start(RepeatTimerId, 500));
    EXPECT_EQ(expected, calls);
    EXPECT_EQ(std::vector<PlayerMessage>(1, Jump(110000)), commands);
    ExpectState(R, 0, 1, 0, +1);

    Do(RepeatTick);
    EXPECT_EQ(NoCalls, calls);
    EXPECT_EQ(std::vector<PlayerMessage>(1, Jump(110000)), commands);  // the player did not move
    player.positionMs = 110000;
    Do(RepeatTick);
    EXPECT_EQ(std::vector<PlayerMessage>(1, Jump(120000)), commands);

    Do(RightUp);
    EXPECT_EQ(std::vector<SystemCall>(1, Stop(RepeatTimerId)), calls);
    EXPECT_EQ(Nothing, commands);
    ExpectIdle();
}

TEST_F(GestureTest, LeftHoldSeeksBack)
{
    player.positionMs = 4000;
    Do(LeftDown);
    Do(ClickTick);
    EXPECT_EQ(std::vector<PlayerMessage>(1, Jump(0)), commands);
    ExpectState(L, 0, 1, 0, -1);
    Do(LeftUp);
    EXPECT_EQ(Nothing, commands);
    ExpectIdle();
}

TEST_F(GestureTest, ChordClickPlaysOrStopsOrPauses)
{
    static const struct { LRESULT playState; int playPause; KeyCommand command; } cases[] = {
        { 0, 0, PlayCommand },
        { 3, 0, PlayCommand },   // paused counts as not playing
        { 1, 0, StopCommand },
        { 1, 1, PauseCommand },
        { 0, 1, PlayCommand },
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SCOPED_TRACE(i);
        player.playState = cases[i].playState;
        app->settings->PlayPause = cases[i].playPause;
        Do(LeftDown);
        Do(RightDown);
        std::vector<SystemCall> expected;
        expected.push_back(Stop(ClickTimerId));
        expected.push_back(Start(ClickTimerId, 700));
        EXPECT_EQ(expected, calls);
        ExpectState(R, L, 1, 0, 0);
        Do(RightUp);
        EXPECT_EQ(Pressed(cases[i].command), commands);
        ExpectIdle();
        Do(LeftUp);
        EXPECT_EQ(NoCalls, calls);
        EXPECT_EQ(Nothing, commands);
    }
}

TEST_F(GestureTest, HeldChordCountsDownToPowerOff)
{
    Do(LeftDown);
    Do(RightDown);
    Do(ClickTick);
    std::vector<SystemCall> expected;
    expected.push_back(Stop(ClickTimerId));
    expected.push_back(Start(PowerOffTimerId, 3000));
    EXPECT_EQ(expected, calls);
    ExpectState(R, L, 1, 1, 0);

    Do(PowerOffTick);
    expected.clear();
    expected.push_back(Stop(PowerOffTimerId));
    expected.push_back(PowerOff);
    EXPECT_EQ(expected, calls);
    EXPECT_EQ(Nothing, commands);
    ExpectState(R, L, 0, 1, 0);

    // The request was refused: both releases are ignored ...
    Do(LeftUp);
    Do(RightUp);
    EXPECT_EQ(NoCalls, calls);
    ExpectState(R, L, 0, 1, 0);
    // ... a quick click sends nothing and returns to idle ...
    Do(LeftDown);
    EXPECT_EQ(std::vector<SystemCall>(1, Start(ClickTimerId, 700)), calls);
    Do(LeftUp);
    EXPECT_EQ(Nothing, commands);
    ExpectIdle();
    // ... and the click after that works again.
    Do(LeftDown);
    Do(LeftUp);
    EXPECT_EQ(Pressed(PreviousCommand), commands);
}

TEST_F(GestureTest, AfterARefusedPowerOffALeftHoldStartsANewCountDownAndARightHoldNothing)
{
    Do(LeftDown);
    Do(RightDown);
    Do(ClickTick);
    Do(PowerOffTick);

    Do(LeftDown);  // found right as the current button: a chord's second press
    Do(ClickTick);
    EXPECT_EQ(Start(PowerOffTimerId, 3000), calls.back());
    Do(PowerOffTick);
    EXPECT_EQ(PowerOff, calls.back());
    ExpectState(L, R, 0, 1, 0);

    Do(LeftDown);  // left on left: the same button twice
    EXPECT_EQ(Start(ClickTimerId, 400), calls.back());
    Do(ClickTick);
    EXPECT_EQ(std::vector<SystemCall>(1, Stop(ClickTimerId)), calls);
    ExpectState(L, L, 0, 1, 0);
    Do(LeftUp);
    EXPECT_EQ(NoCalls, calls);
    EXPECT_EQ(Nothing, commands);
}

TEST_F(GestureTest, ReleaseDuringTheCountDownCancelsItSilently)
{
    Do(LeftDown);
    Do(RightDown);
    Do(ClickTick);
    Do(LeftUp);
    EXPECT_EQ(std::vector<SystemCall>(1, Stop(PowerOffTimerId)), calls);
    EXPECT_EQ(Nothing, commands);
    ExpectIdle();
    Do(RightUp);
    EXPECT_EQ(NoCalls, calls);
}

TEST_F(GestureTest, SecondButtonDuringAHoldStopsSeekingAndEndsSilently)
{
    Do(LeftDown);
    Do(ClickTick);
    Do(RightDown);
    std::vector<SystemCall> expected;
    expected.push_back(Stop(RepeatTimerId));
    expected.push_back(Start(ClickTimerId, 700));
    EXPECT_EQ(expected, calls);
    ExpectState(R, L, 1, 0, -1);
    Do(RightUp);
    EXPECT_EQ(std::vector<SystemCall>(1, Stop(ClickTimerId)), calls);
    EXPECT_EQ(Nothing, commands);
    ExpectIdle();
}

TEST_F(GestureTest, CountDownAfterAHoldLeavesTheChordFlagForTheNextClick)
{
    Do(LeftDown);
    Do(ClickTick);
    Do(RightDown);
    Do(ClickTick);
    EXPECT_EQ(Start(PowerOffTimerId, 3000), calls.back());
    ExpectState(R, L, 1, 1, -1);
    Do(LeftUp);
    EXPECT_EQ(Nothing, commands);
    ExpectState(0, 0, 0, 1, 0);

    // A hold in between works and leaves the flag ...
    Do(RightDown);
    Do(ClickTick);
    EXPECT_EQ(1u, commands.size());
    Do(RightUp);
    ExpectState(0, 0, 0, 1, 0);
    // ... the next click only clears it, and the one after works.
    Do(RightDown);
    Do(RightUp);
    EXPECT_EQ(Nothing, commands);
    ExpectIdle();
    Do(RightDown);
    Do(RightUp);
    EXPECT_EQ(Pressed(NextCommand), commands);
}

TEST_F(GestureTest, MiddleButtonIsAChordWithOrWithoutSwappedButtons)
{
    for (int swap = 0; swap <= 1; ++swap) {
        SCOPED_TRACE(swap);
        app->settings->SwapButtons = swap;
        EXPECT_EQ(0, Send(WM_MBUTTONDOWN, MK_MBUTTON, 0));
        DrainPosted();
        EXPECT_EQ(swap ? L : R, app->currentButton);
        EXPECT_EQ(swap ? R : L, app->previousButton);
        EXPECT_EQ(0, Send(WM_MBUTTONUP, 0, 0));
        player.received.clear();
        DrainPosted();
        EXPECT_EQ(Pressed(PlayCommand), player.Commands());
        ExpectIdle();
    }
}

TEST_F(GestureTest, MiddleHoldRequestsPowerOff)
{
    Do(MiddleDown);
    Do(ClickTick);
    EXPECT_EQ(Start(PowerOffTimerId, 3000), calls.back());
    Do(PowerOffTick);
    EXPECT_EQ(PowerOff, calls.back());
}

TEST_F(GestureTest, SwappedButtonsExchangeLeftAndRight)
{
    app->settings->SwapButtons = 1;
    Do(LeftDown);
    ExpectState(R, 0, 1, 0, 0);
    Do(RightUp);  // the physical right release is a left release
    EXPECT_EQ(Pressed(PreviousCommand), commands);
    Do(LeftDown);
    Do(LeftUp);
    EXPECT_EQ(Pressed(NextCommand), commands);
}

TEST_F(GestureTest, ReleaseLostOutsideTheWindow)
{
    // Left pressed, released outside, pressed again: the second press found
    // left still current, so its release is a chord.
    Do(LeftDown);
    Do(LeftDown);
    EXPECT_EQ(Start(ClickTimerId, 400), calls.back());
    Do(LeftUp);
    EXPECT_EQ(Pressed(PlayCommand), commands);

    // A hold whose release was lost goes on until the next press in the window.
    Do(RightDown);
    Do(ClickTick);
    Do(RepeatTick);
    Do(RepeatTick);
    EXPECT_EQ(1u, commands.size());
    Do(LeftDown);
    EXPECT_EQ(Stop(RepeatTimerId), calls.front());
    Do(LeftUp);
    EXPECT_EQ(Nothing, commands);
    ExpectIdle();
}

TEST_F(GestureTest, StrayTicksChangeNothing)
{
    Do(ClickTick);
    Do(RepeatTick);
    Do(PowerOffTick);
    EXPECT_EQ(NoCalls, calls);
    ExpectIdle();
    Do(LeftDown);
    Send(WM_TIMER, 1027);
    Send(WM_TIMER, 1);
    ExpectState(L, 0, 1, 0, 0);
    Do(LeftUp);
    EXPECT_EQ(Pressed(PreviousCommand), commands);
}

TEST_F(GestureTest, DelaysAreReadWhenTheirTimerStarts)
{
    app->settings->Delay1 = 250;
    app->settings->Delay2 = 120;
    app->settings->Delay3 = 7000;
    Do(LeftDown);
    EXPECT_EQ(Start(ClickTimerId, 250), calls.back());
    Do(ClickTick);
    EXPECT_EQ(Start(RepeatTimerId, 120), calls.back());
    Do(RightDown);
    EXPECT_EQ(Start(ClickTimerId, 550), calls.back());
    Do(ClickTick);
    EXPECT_EQ(Start(PowerOffTimerId, 7000), calls.back());
}

TEST_F(GestureTest, WithoutAPlayerTheGestureStillEnds)
{
    DestroyWindow(player.window);
    Do(LeftDown);
    Do(RightDown);
    Do(LeftUp);
    ExpectIdle();
}

TEST_F(GestureTest, DestroyStopsTheRunningTimer)
{
    Do(RightDown);
    Do(ClickTick);
    TheSystemCallLog.calls.clear();
    DestroyWindow(window);
    EXPECT_EQ(std::vector<SystemCall>(1, Stop(RepeatTimerId)), TheSystemCallLog.calls);
}

}  // namespace
