// The side buttons alone, over fakes of their timer and the player: a step at
// the press, one more at every tick of their own timer while held, nothing at
// the release, nothing at all while a gesture of the other buttons runs, and
// no more once one of those buttons is pressed.
#include <gtest/gtest.h>
#include "gestures/GestureFakes.h"
#include "gestures/SideButtons.h"

namespace {

class SideButtonsTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so delay2 and outside must stay above
    // buttons, which is handed pointers to both of them here.
    SideButtonsTest() : delay2(500), buttons(outside.Timers(), outside.Player(), &delay2) {}

    // The buttons get the address of this delay, not its value, so a test can still change it
    // after construction.
    int delay2;
    FakeOutside outside;
    SideButtons buttons;
};

// The side button's own timer; the player's five-second steps.
const TimerCall NudgeStartsSeq[] = { Start(NudgeTimerId, 500) };
// The fake gives a started timer its own id, so the stop at the release must name NudgeTimerId
// again.
const TimerCall NudgeEndsSeq[] = { Stop(NudgeTimerId) };
const PlayerCall BackSeq[] = { Sent(BackFiveSecondsCommand) };
const PlayerCall ForwardSeq[] = { Sent(ForwardFiveSecondsCommand) };

TEST_F(SideButtonsTest, EachButtonStepsAtThePressAndAtEveryRepeatUntilTheRelease)
{
    static const struct {
        SideButton button;
        // A reference to an array of one keeps the length in the type, which Seq needs to deduce
        // its N.
        const PlayerCall (&step)[1];
    } cases[] = {
        { BackSideButton, BackSeq },
        { ForwardSideButton, ForwardSeq },
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SCOPED_TRACE(i);
        outside.Clear();
        buttons.OnButtonDown(cases[i].button, 0);
        EXPECT_EQ(Seq(NudgeStartsSeq), outside.timers);
        EXPECT_EQ(Seq(cases[i].step), outside.commands);
        EXPECT_EQ(cases[i].button, buttons.Held());
        // A tick sends one more step but makes no timer call: the timer goes on by itself and must
        // not be started again.
        for (int repeat = 0; repeat < 3; ++repeat) {
            outside.Clear();
            buttons.OnTimer(NudgeTimerId);
            EXPECT_TRUE(outside.timers.empty());
            EXPECT_EQ(Seq(cases[i].step), outside.commands) << "repeat " << repeat;
        }
        outside.Clear();
        buttons.OnButtonUp(cases[i].button);
        EXPECT_EQ(Seq(NudgeEndsSeq), outside.timers);
        EXPECT_TRUE(outside.commands.empty());
        EXPECT_EQ(NoSideButton, buttons.Held());
        // A tick that comes in after the timer was stopped finds no button held and must not step.
        buttons.OnTimer(NudgeTimerId);
        EXPECT_TRUE(outside.commands.empty()) << "a tick after the release";
    }
}

TEST_F(SideButtonsTest, PressDuringAGestureIsIgnoredAndSoIsItsRelease)
{
    // The 1 says that a gesture is under way. The press leaves no button held, so the tick and the
    // release after it have nothing to act on. Nothing is cleared in between, so the empty lists
    // cover all three calls.
    buttons.OnButtonDown(ForwardSideButton, 1);
    buttons.OnTimer(NudgeTimerId);
    buttons.OnButtonUp(ForwardSideButton);
    EXPECT_TRUE(outside.timers.empty());
    EXPECT_TRUE(outside.commands.empty());
    EXPECT_EQ(NoSideButton, buttons.Held());
}

TEST_F(SideButtonsTest, OneSideButtonAtATime)
{
    buttons.OnButtonDown(BackSideButton, 0);
    // Drops the start and the step of the first press, so the checks below see only what the
    // second button causes.
    outside.Clear();
    buttons.OnButtonDown(ForwardSideButton, 0);
    buttons.OnButtonUp(ForwardSideButton);
    EXPECT_TRUE(outside.timers.empty());
    EXPECT_TRUE(outside.commands.empty());
    buttons.OnTimer(NudgeTimerId);
    EXPECT_EQ(Seq(BackSeq), outside.commands) << "the held one goes on";
    outside.Clear();
    buttons.OnButtonUp(BackSideButton);
    EXPECT_EQ(Seq(NudgeEndsSeq), outside.timers);
}

// One gesture at a time, the mirror of the rule above: a press of the other
// buttons ends the repeat as the release would, and the release then finds
// nothing to end.  Without a repeat the press changes nothing.
TEST_F(SideButtonsTest, PressOfTheOtherButtonsEndsTheRepeat)
{
    const SideButton held[] = { BackSideButton, ForwardSideButton };
    for (SideButton button : held) {
        SCOPED_TRACE(button);
        buttons.OnButtonDown(button, 0);
        outside.Clear();
        buttons.OnOtherButtonDown();
        EXPECT_EQ(Seq(NudgeEndsSeq), outside.timers);
        EXPECT_TRUE(outside.commands.empty());
        EXPECT_EQ(NoSideButton, buttons.Held());
        outside.Clear();
        buttons.OnTimer(NudgeTimerId);
        buttons.OnOtherButtonDown();
        buttons.OnButtonUp(button);
        EXPECT_TRUE(outside.timers.empty());
        EXPECT_TRUE(outside.commands.empty()) << "a tick and the release after it";
    }
    // The next press of a side button steps again.
    buttons.OnButtonDown(BackSideButton, 0);
    EXPECT_EQ(Seq(NudgeStartsSeq), outside.timers);
    EXPECT_EQ(Seq(BackSeq), outside.commands);
}

TEST_F(SideButtonsTest, RepeatDelayIsReadAtThePressAndOtherTicksAreNotTheirs)
{
    // Changed after the buttons were built with 500, so a start with 120 proves that the delay is
    // read at the press.
    delay2 = 120;
    buttons.OnButtonDown(BackSideButton, 0);
    EXPECT_EQ(std::vector<TimerCall>(1, Start(NudgeTimerId, 120)), outside.timers);
    outside.Clear();
    buttons.OnTimer(RepeatTimerId);
    buttons.OnTimer(ClickTimerId);
    EXPECT_TRUE(outside.commands.empty());
    buttons.StopTimer();
    EXPECT_EQ(Seq(NudgeEndsSeq), outside.timers);
    outside.Clear();
    // The first stop has left no timer running, so a second one must make no call.
    buttons.StopTimer();
    EXPECT_TRUE(outside.timers.empty());
}

}  // namespace
