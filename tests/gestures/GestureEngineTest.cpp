// The gesture engine alone, press by press and tick by tick, over fakes of its
// timers and its player.  Each step checks the timers started and stopped,
// what was asked of the player and the engine's state; the expected timers
// and commands are tables headed by the events that make them.  The same
// tables run natively under the sanitizers and under Wine.
#include <gtest/gtest.h>
#include <vector>
#include "gestures/GestureFakes.h"
#include "gestures/GestureStates.h"

namespace {

using namespace GestureStates;

// What one event does to the timers, with the default delays (Delay1 400,
// Delay2 500, Delay3 3000 ms).

// A press with no gesture under way.
const TimerCall FirstPressSeq[] = { Start(ClickTimerId, 400) };
// The same button pressed again while its click timer runs: its release was
// lost outside the window.
const TimerCall SamePressAgainSeq[] = { Stop(ClickTimerId), Start(ClickTimerId, 400) };
// The other button pressed while the click timer runs: the chord gets longer
// to decide.
const TimerCall ChordPressSeq[] = { Stop(ClickTimerId), Start(ClickTimerId, 700) };
// The other button pressed when no timer runs, after a power-off was refused.
const TimerCall LateChordPressSeq[] = { Start(ClickTimerId, 700) };
// The release of a click; the click timer's tick after the same button was
// pressed twice.
const TimerCall ClickTimerStopsSeq[] = { Stop(ClickTimerId) };
// The click timer's tick under one button: the hold starts.
const TimerCall HoldStartsSeq[] = { Stop(ClickTimerId), Start(RepeatTimerId, 500) };
// The release that ends a hold.
const TimerCall HoldEndsSeq[] = { Stop(RepeatTimerId) };
// The other button pressed during a hold.
const TimerCall PressDuringHoldSeq[] = { Stop(RepeatTimerId), Start(ClickTimerId, 700) };
// The click timer's tick under both buttons: the power-off count-down starts.
const TimerCall CountDownStartsSeq[] = { Stop(ClickTimerId), Start(PowerOffTimerId, 3000) };
// The count-down's tick; a release during the count-down.
const TimerCall CountDownEndsSeq[] = { Stop(PowerOffTimerId) };

// What the player is asked.

// A left click; a right click.
const PlayerCall PreviousTrackSeq[] = { Sent(PreviousTrackCommand) };
const PlayerCall NextTrackSeq[] = { Sent(NextTrackCommand) };
// The release of a chord click.
const PlayerCall ChordSeq[] = { ChordCommand };
// The click timer's tick under the right button, and each repeat of it.
const PlayerCall StepForwardSeq[] = { Seek(+1) };
const PlayerCall StepBackSeq[] = { Seek(-1) };

const std::vector<TimerCall> NoTimers;
const std::vector<PlayerCall> Nothing;

class GestureEngineTest : public ::testing::Test {
protected:
    enum Event { LeftDown, LeftUp, RightDown, RightUp, ClickTick, PowerOffTick, RepeatTick };

    GestureEngineTest() : delay1(400), delay2(500), delay3(3000), engine(outside.Timers(), outside.Player(), Delays())
    {
    }

    // Runs one event; what it caused is in timers, commands and powerOffDue.
    void Do(Event event)
    {
        outside.Clear();
        powerOffDue = 0;
        switch (event) {
        case LeftDown: engine.OnButtonDown(LeftButton); break;
        case LeftUp: engine.OnButtonUp(LeftButton); break;
        case RightDown: engine.OnButtonDown(RightButton); break;
        case RightUp: engine.OnButtonUp(RightButton); break;
        case ClickTick: powerOffDue = engine.OnTimer(ClickTimerId); break;
        case PowerOffTick: powerOffDue = engine.OnTimer(PowerOffTimerId); break;
        case RepeatTick: powerOffDue = engine.OnTimer(RepeatTimerId); break;
        }
    }

    // Runs the events in turn; what the last one caused is kept.
    void DoAll(const std::vector<Event>& events)
    {
        for (size_t i = 0; i < events.size(); ++i)
            Do(events[i]);
    }

    GestureState State() const { return engine.State(); }

    GestureDelays Delays()
    {
        GestureDelays delays = { &delay1, &delay2, &delay3 };
        return delays;
    }

    int delay1, delay2, delay3;
    FakeOutside outside;
    std::vector<TimerCall>& timers = outside.timers;
    std::vector<PlayerCall>& commands = outside.commands;
    int powerOffDue;
    GestureEngine engine;
};

TEST_F(GestureEngineTest, ClickOfEachButtonSendsPreviousOrNext)
{
    Do(LeftDown);
    EXPECT_EQ(Seq(FirstPressSeq), timers);
    EXPECT_EQ(FirstPress(LeftButton), State());
    Do(LeftUp);
    EXPECT_EQ(Seq(ClickTimerStopsSeq), timers);
    EXPECT_EQ(Seq(PreviousTrackSeq), commands);
    EXPECT_EQ(Idle, State());

    Do(RightDown);
    Do(RightUp);
    EXPECT_EQ(Seq(NextTrackSeq), commands);
    EXPECT_EQ(Idle, State());
}

TEST_F(GestureEngineTest, DoubleClickIsTwoClicks)
{
    Do(LeftDown);
    Do(LeftUp);
    EXPECT_EQ(Seq(PreviousTrackSeq), commands);
    Do(LeftDown);
    EXPECT_EQ(Seq(FirstPressSeq), timers);
    Do(LeftUp);
    EXPECT_EQ(Seq(PreviousTrackSeq), commands);
}

// The system may have no timer left to give.  The press then never ticks: it
// ends as a click at its release, however long it was held, and the release
// stops the timer by its id, which names none.  No tick comes for it.
TEST_F(GestureEngineTest, PressWhoseTimerCannotStartEndsAsAClickAtItsRelease)
{
    Do(RightDown);
    EXPECT_EQ(Seq(FirstPressSeq), timers);
    EXPECT_EQ(FirstPress(RightButton), State());
    Do(RightUp);
    EXPECT_EQ(std::vector<TimerCall>(1, Stop(ClickTimerId)), timers);
    EXPECT_EQ(Seq(NextTrackSeq), commands);
    EXPECT_EQ(Idle, State());
}

TEST_F(GestureEngineTest, HoldSeeksAtOnceThenOnEveryRepeatAndReleasesSilently)
{
    static const struct {
        Event press, release;
        const PlayerCall (&step)[1];
    } holds[] = {
        { RightDown, RightUp, StepForwardSeq },
        { LeftDown, LeftUp, StepBackSeq },
    };
    for (size_t i = 0; i < sizeof holds / sizeof holds[0]; ++i) {
        SCOPED_TRACE(i);
        Do(holds[i].press);
        GestureButton button = holds[i].press == LeftDown ? LeftButton : RightButton;
        Do(ClickTick);
        EXPECT_EQ(Seq(HoldStartsSeq), timers);
        EXPECT_EQ(Seq(holds[i].step), commands);
        EXPECT_EQ(Holding(button), State());
        Do(RepeatTick);
        EXPECT_EQ(NoTimers, timers);
        EXPECT_EQ(Seq(holds[i].step), commands);
        Do(RepeatTick);
        EXPECT_EQ(Seq(holds[i].step), commands);
        Do(holds[i].release);
        EXPECT_EQ(Seq(HoldEndsSeq), timers);
        EXPECT_EQ(Nothing, commands);
        EXPECT_EQ(Idle, State());
    }
}

TEST_F(GestureEngineTest, ChordClickIsDecidedAtTheFirstRelease)
{
    static const Event orders[][4] = {
        { LeftDown, RightDown, RightUp, LeftUp },
        { LeftDown, RightDown, LeftUp, RightUp },
        { RightDown, LeftDown, RightUp, LeftUp },
        { RightDown, LeftDown, LeftUp, RightUp },
    };
    for (size_t i = 0; i < sizeof orders / sizeof orders[0]; ++i) {
        SCOPED_TRACE(i);
        Do(orders[i][0]);
        Do(orders[i][1]);
        EXPECT_EQ(Seq(ChordPressSeq), timers);
        GestureButton first = orders[i][0] == LeftDown ? LeftButton : RightButton;
        GestureButton second = first == LeftButton ? RightButton : LeftButton;
        EXPECT_EQ(ChordPress(second, first), State());
        Do(orders[i][2]);
        EXPECT_EQ(Seq(ClickTimerStopsSeq), timers);
        EXPECT_EQ(Seq(ChordSeq), commands);
        EXPECT_EQ(Idle, State());
        Do(orders[i][3]);
        EXPECT_EQ(NoTimers, timers);
        EXPECT_EQ(Nothing, commands);
    }
}

TEST_F(GestureEngineTest, HeldChordCountsDownToPowerOff)
{
    Do(LeftDown);
    Do(RightDown);
    Do(ClickTick);
    EXPECT_EQ(Seq(CountDownStartsSeq), timers);
    EXPECT_EQ(0, powerOffDue);
    EXPECT_EQ(CountingDown(RightButton, LeftButton), State());

    Do(PowerOffTick);
    EXPECT_EQ(Seq(CountDownEndsSeq), timers);
    EXPECT_EQ(1, powerOffDue);
    EXPECT_EQ(Nothing, commands);
    EXPECT_EQ(PowerOffAsked(RightButton, LeftButton), State());

    // The power-off did not happen: both releases are ignored ...
    Do(LeftUp);
    Do(RightUp);
    EXPECT_EQ(NoTimers, timers);
    EXPECT_EQ(PowerOffAsked(RightButton, LeftButton), State());
    // ... a quick click sends nothing and returns to idle ...
    Do(LeftDown);
    EXPECT_EQ(Seq(LateChordPressSeq), timers);
    Do(LeftUp);
    EXPECT_EQ(Nothing, commands);
    EXPECT_EQ(Idle, State());
    // ... and the click after that works again.
    Do(LeftDown);
    Do(LeftUp);
    EXPECT_EQ(Seq(PreviousTrackSeq), commands);
}

TEST_F(GestureEngineTest, AfterARefusedPowerOffALeftHoldStartsANewCountDownAndARightHoldNothing)
{
    static const Event powerOff[] = { LeftDown, RightDown, ClickTick, PowerOffTick };
    DoAll(Seq(powerOff));

    Do(LeftDown);  // found right as the current button: a chord's second press
    EXPECT_EQ(Seq(LateChordPressSeq), timers);
    Do(ClickTick);
    EXPECT_EQ(Seq(CountDownStartsSeq), timers);
    Do(PowerOffTick);
    EXPECT_EQ(Seq(CountDownEndsSeq), timers);
    EXPECT_EQ(1, powerOffDue);
    EXPECT_EQ(PowerOffAsked(LeftButton, RightButton), State());

    Do(LeftDown);  // left on left: the same button twice
    EXPECT_EQ(Seq(FirstPressSeq), timers);
    Do(ClickTick);
    EXPECT_EQ(Seq(ClickTimerStopsSeq), timers);
    EXPECT_EQ(Nothing, commands);
    EXPECT_EQ(PowerOffAsked(LeftButton, LeftButton), State()) << "no timer, and the chord's flag kept";
    Do(LeftUp);
    EXPECT_EQ(NoTimers, timers);
    EXPECT_EQ(Nothing, commands);
}

TEST_F(GestureEngineTest, ReleaseDuringTheCountDownCancelsItSilently)
{
    Do(LeftDown);
    Do(RightDown);
    Do(ClickTick);
    Do(LeftUp);
    EXPECT_EQ(Seq(CountDownEndsSeq), timers);
    EXPECT_EQ(0, powerOffDue);
    EXPECT_EQ(Nothing, commands);
    EXPECT_EQ(Idle, State());
    Do(RightUp);
    EXPECT_EQ(NoTimers, timers);
}

TEST_F(GestureEngineTest, SecondButtonDuringAHoldStopsSeekingAndEndsSilently)
{
    Do(LeftDown);
    Do(ClickTick);
    Do(RightDown);
    EXPECT_EQ(Seq(PressDuringHoldSeq), timers);
    EXPECT_EQ(HoldChordPress(RightButton, LeftButton), State());
    Do(RightUp);
    EXPECT_EQ(Seq(ClickTimerStopsSeq), timers);
    EXPECT_EQ(Nothing, commands);
    EXPECT_EQ(Idle, State());
}

TEST_F(GestureEngineTest, CountDownAfterAHoldLeavesTheChordFlagForTheNextClick)
{
    Do(LeftDown);
    Do(ClickTick);
    Do(RightDown);
    Do(ClickTick);
    EXPECT_EQ(Seq(CountDownStartsSeq), timers);
    EXPECT_EQ(HoldCountingDown(RightButton, LeftButton), State());
    Do(LeftUp);
    EXPECT_EQ(Nothing, commands);
    EXPECT_EQ(ChordFlagLeft, State());

    // A hold in between works and leaves the flag ...
    Do(RightDown);
    Do(ClickTick);
    EXPECT_EQ(Seq(StepForwardSeq), commands);
    Do(RightUp);
    EXPECT_EQ(ChordFlagLeft, State());
    // ... the next click only clears it, and the one after works.
    Do(RightDown);
    Do(RightUp);
    EXPECT_EQ(Nothing, commands);
    EXPECT_EQ(Idle, State());
    Do(RightDown);
    Do(RightUp);
    EXPECT_EQ(Seq(NextTrackSeq), commands);
}

TEST_F(GestureEngineTest, ReleaseLostOutsideTheWindow)
{
    // Left pressed, released outside, pressed again: the second press found
    // left still current, so its release is a chord.
    Do(LeftDown);
    Do(LeftDown);
    EXPECT_EQ(Seq(SamePressAgainSeq), timers);
    Do(LeftUp);
    EXPECT_EQ(Seq(ChordSeq), commands);

    // A hold whose release was lost goes on until the next press in the window.
    Do(RightDown);
    Do(ClickTick);
    Do(RepeatTick);
    Do(RepeatTick);
    EXPECT_EQ(Seq(StepForwardSeq), commands);
    Do(LeftDown);
    EXPECT_EQ(Seq(PressDuringHoldSeq), timers);
    Do(LeftUp);
    EXPECT_EQ(Nothing, commands);
    EXPECT_EQ(Idle, State());
}

TEST_F(GestureEngineTest, StrayTicksChangeNothing)
{
    Do(ClickTick);
    Do(RepeatTick);
    Do(PowerOffTick);
    EXPECT_EQ(NoTimers, timers);
    EXPECT_EQ(0, powerOffDue);
    EXPECT_EQ(Idle, State());
    Do(LeftDown);
    EXPECT_EQ(0, engine.OnTimer(1027));
    EXPECT_EQ(0, engine.OnTimer(1));
    EXPECT_EQ(FirstPress(LeftButton), State());
    Do(LeftUp);
    EXPECT_EQ(Seq(PreviousTrackSeq), commands);
}

TEST_F(GestureEngineTest, DelaysAreReadWhenTheirTimerStarts)
{
    delay1 = 250;
    delay2 = 120;
    delay3 = 7000;
    // The left press.
    static const TimerCall pressSeq[] = { Start(ClickTimerId, 250) };
    // Its tick: the hold.
    static const TimerCall holdSeq[] = { Stop(ClickTimerId), Start(RepeatTimerId, 120) };
    // The right press during the hold: Delay1 and the chord's 300 ms.
    static const TimerCall chordSeq[] = { Stop(RepeatTimerId), Start(ClickTimerId, 550) };
    // Its tick: the count-down.
    static const TimerCall countDownSeq[] = { Stop(ClickTimerId), Start(PowerOffTimerId, 7000) };
    Do(LeftDown);
    EXPECT_EQ(Seq(pressSeq), timers);
    Do(ClickTick);
    EXPECT_EQ(Seq(holdSeq), timers);
    Do(RightDown);
    EXPECT_EQ(Seq(chordSeq), timers);
    Do(ClickTick);
    EXPECT_EQ(Seq(countDownSeq), timers);
}

TEST_F(GestureEngineTest, StoppingStopsTheRunningTimerOnly)
{
    engine.StopTimer();
    EXPECT_EQ(NoTimers, timers);
    Do(RightDown);
    Do(ClickTick);
    timers.clear();
    engine.StopTimer();
    EXPECT_EQ(Seq(HoldEndsSeq), timers);
    EXPECT_EQ(0, State().timerRunning);
    timers.clear();
    engine.StopTimer();
    EXPECT_EQ(NoTimers, timers);
}

}  // namespace
