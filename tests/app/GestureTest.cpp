// The gestures in the main window, driven press by press and tick by tick
// through the window procedure: the engine on the window's timers, the
// exchange of the buttons, the middle button, the wheel and the power-off,
// and what reaches a player window through the real player object in every
// form.  Each step checks the timers started and stopped, what the player
// window received and the engine's state; the expected timers and messages
// are tables headed by the event that makes them.  The engine's own sequences
// are checked over fakes in tests/gestures.
#include <memory>
#include "app/AppFixture.h"
#include "gestures/GestureStates.h"
#include "player/Player.h"
#include "player/PlayerCommandForms.h"
#include "support/FakePlayer.h"

namespace {

using namespace GestureStates;

// What one event does to the gesture timers, with the default delays (Delay1
// 400, Delay2 500, Delay3 3000 ms).  Each table is headed by the events that
// make it.

// A press with no gesture under way.
const SystemCall FirstPressSeq[] = { Start(ClickTimerId, 400) };
// The other button pressed while the click timer runs: the chord gets longer
// to decide.
const SystemCall ChordPressSeq[] = { Stop(ClickTimerId), Start(ClickTimerId, 700) };
// The middle press: the left and the right press it posts.
const SystemCall MiddlePressSeq[] = { Start(ClickTimerId, 400), Stop(ClickTimerId), Start(ClickTimerId, 700) };
// The release of a click.
const SystemCall ClickTimerStopsSeq[] = { Stop(ClickTimerId) };
// The click timer's tick under one button: the hold starts.
const SystemCall HoldStartsSeq[] = { Stop(ClickTimerId), Start(RepeatTimerId, 500) };
// The release that ends a hold; the window destroyed during one.
const SystemCall HoldEndsSeq[] = { Stop(RepeatTimerId) };
// The click timer's tick under both buttons: the power-off count-down starts.
const SystemCall CountDownStartsSeq[] = { Stop(ClickTimerId), Start(PowerOffTimerId, 3000) };
// The count-down's tick.
const SystemCall PowerOffSeq[] = { Stop(PowerOffTimerId), PowerOff };

// What reaches the player, a player below 0x2000 that acts on its keys.

// A left click.
const PlayerMessage PreviousTrackSeq[] = { KeyDown('Z', 0x002C0001), KeyUp('Z', 0xC02C0001) };
// A right click.
const PlayerMessage NextTrackSeq[] = { KeyDown('B', 0x00300001), KeyUp('B', 0xC0300001) };
// A chord while the player is not playing.
const PlayerMessage PlaySeq[] = { KeyDown('X', 0x002D0001), KeyUp('X', 0xC02D0001) };
// A chord while it plays.
const PlayerMessage StopSeq[] = { KeyDown('V', 0x002F0001), KeyUp('V', 0xC02F0001) };
// A chord while it plays, with PlayPause.
const PlayerMessage PauseSeq[] = { KeyDown('C', 0x002E0001), KeyUp('C', 0xC02E0001) };
// A wheel turned one notch away from the user.
const PlayerMessage VolumeUpSeq[] = { KeyDown(VK_UP, 0x01480001), KeyUp(VK_UP, 0xC1480001) };
// A step of a right hold from the player's 100 s: a jump 10 s on.
const PlayerMessage StepForwardSeq[] = { Jump(110000) };

template <typename T, size_t N>
std::vector<T> Seq(const T (&table)[N])
{
    return std::vector<T>(table, table + N);
}

typedef std::vector<std::vector<KeyInput> > InputCalls;

const std::vector<SystemCall> NoCalls;
const std::vector<PlayerMessage> Nothing;

// The commands alone: the feedback after them, with its read-only questions,
// is tested on its own (FeedbackTest.cpp).
class GestureTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        app->settings->Feedback = 0;
    }

    enum Event {
        LeftDown, LeftUp, RightDown, RightUp, MiddleDown, MiddleUp, ClickTick, PowerOffTick, RepeatTick,
        WheelAway, WheelTowards, WheelTenNotchesAway, BackDown, BackUp, ForwardDown, ForwardUp, NudgeTick
    };

    // Runs one event; what it caused is in calls and commands afterwards.
    void Do(Event event)
    {
        static const UINT messages[] = { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP,
                                         WM_MBUTTONDOWN, WM_MBUTTONUP };
        static const short wheelDeltas[] = { WHEEL_DELTA, -WHEEL_DELTA, 10 * WHEEL_DELTA };
        TheSystemCallLog.calls.clear();
        TheSystemCallLog.inputs.clear();
        player.received.clear();
        if (event == NudgeTick) {
            Send(WM_TIMER, NudgeTimerId);
        } else if (event >= BackDown) {
            // The side button in the high word, the buttons then down in the low.
            WORD button = event < ForwardDown ? XBUTTON1 : XBUTTON2;
            int down = event == BackDown || event == ForwardDown;
            UINT message = down ? WM_XBUTTONDOWN : WM_XBUTTONUP;
            EXPECT_EQ(TRUE, Send(message, MAKEWPARAM(down ? (button == XBUTTON1 ? MK_XBUTTON1 : MK_XBUTTON2) : 0,
                                                     button), MAKELPARAM(50, 60)));
        } else if (event >= WheelAway) {
            EXPECT_EQ(0, Wheel(wheelDeltas[event - WheelAway]));
        } else if (event >= ClickTick) {
            static const UINT_PTR timers[] = { ClickTimerId, PowerOffTimerId, RepeatTimerId };
            Send(WM_TIMER, timers[event - ClickTick]);
        } else {
            Send(messages[event], event == MiddleDown ? MK_MBUTTON : 0, MAKELPARAM(50, 60));
            DrainPosted();
        }
        calls = TheSystemCallLog.calls;
        inputs = TheSystemCallLog.inputs;
        commands = player.Commands();
    }

    // The wheel's message as the system sends it: the rotation in the high
    // word of wParam, the cursor's screen position in lParam.
    LRESULT Wheel(short delta)
    {
        return Send(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)delta), MAKELPARAM(400, 300));
    }

    GestureState State() const { return app->gestures->State(); }
    void ExpectIdle() { EXPECT_EQ(Idle, State()); }

    FakePlayer player;
    std::vector<SystemCall> calls;
    std::vector<std::vector<KeyInput> > inputs;    // one entry per SendInput call
    std::vector<PlayerMessage> commands;
};

const GestureButton L = LeftButton;
const GestureButton R = RightButton;

TEST_F(GestureTest, ClickOfEachButtonSendsPreviousOrNext)
{
    Do(LeftDown);
    EXPECT_EQ(Seq(FirstPressSeq), calls);
    EXPECT_EQ(FirstPress(L), State());
    Do(LeftUp);
    EXPECT_EQ(Seq(ClickTimerStopsSeq), calls);
    EXPECT_EQ(Seq(PreviousTrackSeq), commands);
    ExpectIdle();

    Do(RightDown);
    Do(RightUp);
    EXPECT_EQ(Seq(NextTrackSeq), commands);
    ExpectIdle();
}

// The system may have no timer left to give.  The press then never ticks: it
// ends as a click at its release, however long it was held, and the release
// stops the timer by its id, which names none.
UINT_PTR WINAPI FailingSetTimer(HWND, UINT_PTR id, UINT elapse, TIMERPROC)
{
    TheSystemCallLog.calls.push_back(Start(id, elapse));
    return 0;
}

TEST_F(GestureTest, PressWhoseTimerCannotStartEndsAsAClickAtItsRelease)
{
    TheSystemCalls.setTimer = FailingSetTimer;
    Do(RightDown);
    EXPECT_EQ(Seq(FirstPressSeq), calls);
    EXPECT_EQ(FirstPress(R), State());
    Do(RightUp);
    EXPECT_EQ(std::vector<SystemCall>(1, Stop(ClickTimerId)), calls);
    EXPECT_EQ(Seq(NextTrackSeq), commands);
    ExpectIdle();
}

// A tick of an id the window never gave (another program's, or one posted by
// mistake) is no gesture timer's: whatever runs goes on untouched.
TEST_F(GestureTest, TickOfAnUnknownTimerStartsAndStopsNothing)
{
    static const UINT_PTR unknown[] = { 0, 1, 1023, 1030, 0x7FFF, (UINT_PTR)-1 };
    static const Event setUps[][2] = {
        { LeftUp, LeftUp },             // idle
        { RightDown, RightDown },       // the click timer runs
        { RightDown, ClickTick },       // a hold repeats
        { BackDown, BackDown },         // a side button repeats
    };
    player.positionMs = 100000;
    for (size_t s = 0; s < sizeof setUps / sizeof setUps[0]; ++s) {
        Do(setUps[s][0]);
        if (setUps[s][1] != setUps[s][0])
            Do(setUps[s][1]);
        GestureState before = State();
        SideButton heldBefore = app->sideButtons->Held();
        for (size_t i = 0; i < sizeof unknown / sizeof unknown[0]; ++i) {
            TheSystemCallLog.bandCalls.clear();
            TheSystemCallLog.feedbackCalls.clear();
            TheSystemCallLog.calls.clear();
            player.received.clear();
            Send(WM_TIMER, unknown[i]);
            EXPECT_EQ(NoCalls, TheSystemCallLog.calls) << "set-up " << s << ", id " << unknown[i];
            EXPECT_EQ(NoCalls, TheSystemCallLog.bandCalls);
            EXPECT_EQ(NoCalls, TheSystemCallLog.feedbackCalls);
            EXPECT_EQ(Nothing, player.Commands());
            EXPECT_EQ(before, State());
            EXPECT_EQ(heldBefore, app->sideButtons->Held());
        }
        Do(LeftUp);
        Do(RightUp);
        Do(BackUp);
    }
    // The chord's count-down too: its band counts on only at its own tick.
    HoldChord();
    ASSERT_EQ(BandCounting, app->countdown->state);
    int seconds = app->countdown->seconds;
    TheSystemCallLog.calls.clear();
    Send(WM_TIMER, 1030);
    EXPECT_EQ(NoCalls, TheSystemCallLog.calls);
    EXPECT_EQ(seconds, app->countdown->seconds);
    EXPECT_EQ(BandCounting, app->countdown->state);
}

TEST_F(GestureTest, HoldSeeksAtOnceThenOnEveryRepeatAndReleasesSilently)
{
    player.positionMs = 100000;
    Do(RightDown);
    Do(ClickTick);
    EXPECT_EQ(Seq(HoldStartsSeq), calls);
    EXPECT_EQ(Seq(StepForwardSeq), commands);
    EXPECT_EQ(Holding(R), State());

    Do(RepeatTick);
    EXPECT_EQ(NoCalls, calls);
    EXPECT_EQ(Seq(StepForwardSeq), commands);  // the player did not move
    player.positionMs = 110000;
    Do(RepeatTick);
    // From 110 s.
    static const PlayerMessage secondStepSeq[] = { Jump(120000) };
    EXPECT_EQ(Seq(secondStepSeq), commands);

    Do(RightUp);
    EXPECT_EQ(Seq(HoldEndsSeq), calls);
    EXPECT_EQ(Nothing, commands);
    ExpectIdle();
}

TEST_F(GestureTest, ChordClickPlaysOrStopsOrPauses)
{
    static const struct {
        LRESULT playState;
        int playPause;
        const PlayerMessage (&keys)[2];
    } cases[] = {
        { 0, 0, PlaySeq },
        { 3, 0, PlaySeq },   // paused counts as not playing
        { 1, 0, StopSeq },
        { 1, 1, PauseSeq },
        { 0, 1, PlaySeq },
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SCOPED_TRACE(i);
        player.playState = cases[i].playState;
        app->settings->PlayPause = cases[i].playPause;
        Do(LeftDown);
        Do(RightDown);
        EXPECT_EQ(Seq(ChordPressSeq), calls);
        EXPECT_EQ(ChordPress(R, L), State());
        Do(RightUp);
        EXPECT_EQ(Seq(cases[i].keys), commands);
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
    EXPECT_EQ(Seq(CountDownStartsSeq), calls);
    EXPECT_EQ(CountingDown(R, L), State());

    Do(PowerOffTick);
    EXPECT_EQ(Seq(PowerOffSeq), calls);
    EXPECT_EQ(Nothing, commands);
    EXPECT_EQ(PowerOffAsked(R, L), State());

    // The request was refused: the next click only ends the chord, the one
    // after works again.
    Do(LeftDown);
    Do(LeftUp);
    EXPECT_EQ(Nothing, commands);
    ExpectIdle();
    Do(LeftDown);
    Do(LeftUp);
    EXPECT_EQ(Seq(PreviousTrackSeq), commands);
}

TEST_F(GestureTest, MiddleButtonIsAChordWithOrWithoutSwappedButtons)
{
    for (int swap = 0; swap <= 1; ++swap) {
        SCOPED_TRACE(swap);
        app->settings->SwapButtons = swap;
        EXPECT_EQ(0, Send(WM_MBUTTONDOWN, MK_MBUTTON, 0));
        DrainPosted();
        EXPECT_EQ(swap ? ChordPress(L, R) : ChordPress(R, L), State());
        EXPECT_EQ(0, Send(WM_MBUTTONUP, 0, 0));
        player.received.clear();
        DrainPosted();
        EXPECT_EQ(Seq(PlaySeq), player.Commands());
        ExpectIdle();
    }
}

TEST_F(GestureTest, MiddleHoldRequestsPowerOff)
{
    Do(MiddleDown);
    EXPECT_EQ(Seq(MiddlePressSeq), calls);
    Do(ClickTick);
    EXPECT_EQ(Seq(CountDownStartsSeq), calls);
    Do(PowerOffTick);
    EXPECT_EQ(Seq(PowerOffSeq), calls);
}

TEST_F(GestureTest, SwappedButtonsExchangeLeftAndRight)
{
    app->settings->SwapButtons = 1;
    Do(LeftDown);
    EXPECT_EQ(FirstPress(R), State());
    Do(RightUp);  // the physical right release is a left release
    EXPECT_EQ(Seq(PreviousTrackSeq), commands);
    Do(LeftDown);
    Do(LeftUp);
    EXPECT_EQ(Seq(NextTrackSeq), commands);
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
    EXPECT_EQ(Seq(HoldEndsSeq), TheSystemCallLog.calls);
}

// Every command through the window procedure, the real engine and the real
// link, to players answering each version: below 0x2000 the player's keys
// (and below 0x16AF the arrow keys for a seek step), from 0x2000 on its own
// WM_COMMAND ids.  Each row is a new player window, whose version the first
// command asks.
class PlayerFormTest : public GestureTest {
protected:
    struct Column {
        const char* what;
        int eventCount;
        Event events[4];
        WPARAM key;                         // a key typed in the window instead
        LPARAM keyLParam;
        LRESULT playState;
        int playPause;
        PlayerMessage keys[4];              // to a player below 0x2000; ends at message 0
        PlayerMessage commands[4];          // to a player of 0x2000 or later
    };

    void SetUp() override
    {
        GestureTest::SetUp();
        DestroyWindow(player.window);
    }

    // What the player received; for a typed key also what the window
    // procedure gave for its key down and key up.
    std::vector<PlayerMessage> Run(FakePlayer& target, const Column& column, LRESULT* down, LRESULT* up)
    {
        target.playState = column.playState;
        app->settings->PlayPause = column.playPause;
        target.received.clear();
        if (column.key) {
            *down = Send(WM_KEYDOWN, column.key, column.keyLParam);
            *up = Send(WM_KEYUP, column.key, column.keyLParam | KeyUpFlags);
        }
        for (int i = 0; i < column.eventCount; ++i)
            Do(column.events[i]);
        return target.received;
    }
};

std::vector<PlayerMessage> Messages(const PlayerMessage* messages)
{
    std::vector<PlayerMessage> list;
    for (int i = 0; i < 4 && messages[i].message; ++i)
        list.push_back(messages[i]);
    return list;
}

TEST_F(PlayerFormTest, EachVersionGetsItsFormOfEveryCommand)
{
    struct Row {
        LRESULT version;
        int commands;       // its own WM_COMMAND ids rather than keys
        int jumps;          // the jump command rather than the arrow keys
    };
    static const Row rows[] = {
        { 0, 0, 0 }, { 0x16AE, 0, 0 }, { 0x16AF, 0, 1 }, { 0x1FFF, 0, 1 }, { 0x2000, 1, 1 }, { 0x5092, 1, 1 },
    };
    const PlayerMessage playState = Query(0, 104);
#define PRESSED(k, l) KeyDown(k, l), KeyUp(k, (LPARAM)(l) | KeyUpFlags)
#define TYPED(name, k, l, id) { name, 0, { LeftDown }, k, l, 0, 0, { PRESSED(k, l) }, { Command(id) } }
    const Column columns[] = {
        { "left click", 2, { LeftDown, LeftUp }, 0, 0, 0, 0, { PRESSED('Z', 0x002C0001) }, { Command(40044) } },
        { "right click", 2, { RightDown, RightUp }, 0, 0, 0, 0, { PRESSED('B', 0x00300001) }, { Command(40048) } },
        { "chord, stopped", 4, { LeftDown, RightDown, RightUp, LeftUp }, 0, 0, 0, 0,
          { playState, PRESSED('X', 0x002D0001) }, { playState, Command(40045) } },
        { "chord, paused", 4, { LeftDown, RightDown, LeftUp, RightUp }, 0, 0, 3, 0,
          { playState, PRESSED('X', 0x002D0001) }, { playState, Command(40045) } },
        { "chord, playing", 4, { RightDown, LeftDown, RightUp, LeftUp }, 0, 0, 1, 0,
          { playState, PRESSED('V', 0x002F0001) }, { playState, Command(40047) } },
        { "chord, stopped, PlayPause", 4, { LeftDown, RightDown, RightUp, LeftUp }, 0, 0, 0, 1,
          { playState, PRESSED('X', 0x002D0001) }, { playState, Command(40045) } },
        { "chord, playing, PlayPause", 4, { LeftDown, RightDown, RightUp, LeftUp }, 0, 0, 1, 1,
          { playState, PRESSED('C', 0x002E0001) }, { playState, Command(40046) } },
        { "middle click, playing", 2, { MiddleDown, MiddleUp }, 0, 0, 1, 0,
          { playState, PRESSED('V', 0x002F0001) }, { playState, Command(40047) } },
        { "right hold", 3, { RightDown, ClickTick, RightUp }, 0, 0, 0, 0,
          { Query(0, 0), PRESSED(VK_RIGHT, 0x014D0001) },
          { Query(0, 0), Query(1, 105), Query(0, 105), Jump(110000) } },
        { "left hold", 3, { LeftDown, ClickTick, LeftUp }, 0, 0, 0, 0,
          { Query(0, 0), PRESSED(VK_LEFT, 0x014B0001) },
          { Query(0, 0), Query(1, 105), Query(0, 105), Jump(90000) } },
        { "wheel away", 1, { WheelAway }, 0, 0, 0, 0, { PRESSED(VK_UP, 0x01480001) }, { Command(40058) } },
        { "wheel towards", 1, { WheelTowards }, 0, 0, 0, 0, { PRESSED(VK_DOWN, 0x01500001) }, { Command(40059) } },
        TYPED("Left", VK_LEFT, 0x014B0001, 40061),
        TYPED("Up", VK_UP, 0x01480001, 40058),
        TYPED("Right", VK_RIGHT, 0x014D0001, 40060),
        TYPED("Down", VK_DOWN, 0x01500001, 40059),
        TYPED("numeric 1", VK_NUMPAD1, 0x004F0001, 40197),
        TYPED("numeric 2", VK_NUMPAD2, 0x00500001, 40059),
        TYPED("numeric 3", VK_NUMPAD3, 0x00510001, 40195),
        TYPED("numeric 4", VK_NUMPAD4, 0x004B0001, 40044),
        TYPED("numeric 5", VK_NUMPAD5, 0x004C0001, 40045),
        TYPED("numeric 6", VK_NUMPAD6, 0x004D0001, 40048),
        TYPED("numeric 7", VK_NUMPAD7, 0x00470001, 40061),
        TYPED("numeric 8", VK_NUMPAD8, 0x00480001, 40058),
        TYPED("numeric 9", VK_NUMPAD9, 0x00490001, 40060),
        TYPED("Z", 'Z', 0x002C0001, 40044),
        TYPED("X", 'X', 0x002D0001, 40045),
        TYPED("C", 'C', 0x002E0001, 40046),
        TYPED("V", 'V', 0x002F0001, 40047),
        TYPED("B", 'B', 0x00300001, 40048),
        TYPED("R", 'R', 0x00130001, 40022),
        TYPED("S", 'S', 0x001F0001, 40023),
    };
#undef TYPED
#undef PRESSED
    // The holds of players without the jump command are the arrow keys;
    // every later player jumps, whatever its form of the other commands.
    const size_t firstHold = 8;
    for (size_t r = 0; r < sizeof rows / sizeof rows[0]; ++r) {
        const Row& row = rows[r];
        SCOPED_TRACE(testing::Message() << "version " << std::hex << row.version);
        FakePlayer target;
        target.version = row.version;
        target.keyResult = 0x11;
        target.commandResult = 0x22;
        LRESULT down = -1, up = -1;

        // The first contact asks the version, once.
        std::vector<PlayerMessage> expected(1, Query(0, 0));
        std::vector<PlayerMessage> form = Messages(row.commands ? columns[1].commands : columns[1].keys);
        expected.insert(expected.end(), form.begin(), form.end());
        EXPECT_EQ(expected, Run(target, columns[1], &down, &up)) << "first right click";

        for (size_t c = 0; c < sizeof columns / sizeof columns[0]; ++c) {
            const Column& column = columns[c];
            int commandForm = c == firstHold || c == firstHold + 1 ? row.jumps : row.commands;
            EXPECT_EQ(Messages(commandForm ? column.commands : column.keys), Run(target, column, &down, &up))
                << column.what;
            if (column.key) {
                EXPECT_EQ(row.commands ? 0x22 : 0x11, down) << column.what;
                EXPECT_EQ(row.commands ? 0 : 0x11, up) << column.what;
            }
        }
        ExpectIdle();
    }
}

// The side buttons in every form: the 1.x line's arrow keys with a real
// press's lParams, a later player's own five-second commands, and with no
// player window nothing at all, media keys or not, since there is no key for
// it.  Each step goes at the press and at every tick of the side buttons'
// own timer.  SwapButtons leaves them as they are; during a hold or the
// count-down of the other buttons they do nothing and leave that gesture as
// it was.
TEST_F(PlayerFormTest, SideButtonsStepFiveSecondsInEveryForm)
{
    struct Form {
        LRESULT version;            // -1: no player window
        PlayerMessage back[4], forward[4];  // ending at message 0
    };
    const Form forms[] = {
        { 0x16AF, { KeyDown(VK_LEFT, 0x014B0001), KeyUp(VK_LEFT, 0xC14B0001) },
          { KeyDown(VK_RIGHT, 0x014D0001), KeyUp(VK_RIGHT, 0xC14D0001) } },
        { 0x5092, { Command(40061) }, { Command(40060) } },
        { -1, {}, {} },
    };
    const SystemCall nudgeStarts[] = { Start(NudgeTimerId, 500) };
    const SystemCall nudgeEnds[] = { Stop(NudgeTimerId) };
    app->settings->MediaKeys = 1;
    for (size_t f = 0; f < sizeof forms / sizeof forms[0]; ++f) {
        for (int swap = 0; swap <= 1; ++swap) {
            const Form& form = forms[f];
            SCOPED_TRACE(testing::Message() << "version " << std::hex << form.version << ", swap " << swap);
            app->settings->SwapButtons = swap;
            std::unique_ptr<FakePlayer> target(form.version >= 0 ? new FakePlayer : NULL);
            if (target)
                target->version = form.version;
            // What the player window received at each event; none without one.
            std::vector<PlayerMessage> received;
            InputCalls sent;
            auto step = [&](Event event) {
                if (target)
                    target->received.clear();
                Do(event);
                received = target ? target->Commands() : Nothing;
                sent.insert(sent.end(), inputs.begin(), inputs.end());
            };
            const std::vector<PlayerMessage> back = Messages(form.back), forward = Messages(form.forward);

            step(BackDown);
            EXPECT_EQ(Seq(nudgeStarts), calls);
            EXPECT_EQ(back, received);
            for (int repeat = 0; repeat < 3; ++repeat) {
                step(NudgeTick);
                EXPECT_EQ(NoCalls, calls);
                EXPECT_EQ(back, received) << "repeat " << repeat;
            }
            step(BackUp);
            EXPECT_EQ(Seq(nudgeEnds), calls);
            EXPECT_EQ(Nothing, received);
            step(ForwardDown);
            EXPECT_EQ(forward, received);
            step(ForwardUp);
            EXPECT_EQ(Seq(nudgeEnds), calls);

            // During a hold of the right button and during the count-down.
            step(RightDown);
            step(ClickTick);
            step(ForwardDown);
            EXPECT_EQ(NoCalls, calls);
            EXPECT_EQ(Nothing, received);
            // The buttons as the engine has them, after the exchange.
            GestureButton right = swap ? L : R, left = swap ? R : L;
            EXPECT_EQ(Holding(right), State());
            step(NudgeTick);
            EXPECT_EQ(Nothing, received);
            step(ForwardUp);
            EXPECT_EQ(NoCalls, calls);
            step(RightUp);
            step(LeftDown);
            step(RightDown);
            step(ClickTick);
            step(BackDown);
            step(BackUp);
            EXPECT_EQ(NoCalls, calls);
            EXPECT_EQ(Nothing, received);
            EXPECT_EQ(CountingDown(right, left), State());
            step(LeftUp);
            ExpectIdle();
            EXPECT_EQ(InputCalls(), sent) << "no media key";
        }
    }
}

// A player on a thread of its own that stops answering: the gesture returns
// after the bound of about a second, sends nothing after the unanswered
// message, and the next gesture reaches the player that answers.
TEST_F(GestureTest, HungPlayerHoldsUpAGestureOnlyForTheBound)
{
    struct Case {
        const char* what;
        LRESULT version;
        int answers;                    // before the player hangs
        int eventCount;
        Event events[4];
        PlayerMessage received[4];      // by the hung player
    };
    const Case cases[] = {
        { "click, version query", 0x5092, 0, 2, { RightDown, RightUp }, { Query(0, 0) } },
        { "click, command", 0x5092, 1, 2, { RightDown, RightUp }, { Query(0, 0), Command(40048) } },
        { "click, key down", 0x16AF, 1, 2, { LeftDown, LeftUp }, { Query(0, 0), KeyDown('Z', 0x002C0001) } },
        { "chord, play state", 0x5092, 0, 4, { LeftDown, RightDown, RightUp, LeftUp }, { Query(0, 104) } },
        { "hold, version query", 0x2080, 0, 3, { RightDown, ClickTick, RightUp }, { Query(0, 0) } },
        { "hold, jump", 0x2080, 3, 3, { RightDown, ClickTick, RightUp },
          { Query(0, 0), Query(1, 105), Query(0, 105), Jump(110000) } },
        { "wheel, version query", 0x5092, 0, 1, { WheelTenNotchesAway }, { Query(0, 0) } },
        { "wheel, the first of ten steps", 0x5092, 1, 1, { WheelTenNotchesAway }, { Query(0, 0), Command(40058) } },
        { "wheel, the first step's key down", 0x16AF, 1, 1, { WheelTenNotchesAway },
          { Query(0, 0), KeyDown(VK_UP, 0x01480001) } },
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        PlayerThread hung(c.version);
        hung.HangAfter(c.answers);
        // As if the player had just been started: the link looks for it anew.
        app->player->link.playerWindow = NULL;
        DWORD start = GetTickCount();
        for (int e = 0; e < c.eventCount; ++e)
            Do(c.events[e]);
        DWORD waited = GetTickCount() - start;
        hung.Stop();
        EXPECT_LT(waited, 2500u) << c.what;
        EXPECT_EQ(Messages(c.received), hung.received) << c.what;
        EXPECT_EQ(Nothing, player.received) << c.what;
        ExpectIdle();

        // The hung player is gone: the next click finds the one that answers,
        // and the next notch is one step: nothing of a turn cut short is kept.
        Do(RightDown);
        Do(RightUp);
        EXPECT_EQ(Seq(NextTrackSeq), commands) << c.what;
        Do(WheelAway);
        EXPECT_EQ(Seq(VolumeUpSeq), commands) << c.what;
    }
}

// The wheel's rotation as the system reports it, in notches of WHEEL_DELTA or
// in parts of one from a fine-grained wheel, and the volume steps it gives to
// a player of each form: the 1.x line's Up and Down keys, a later player's own
// commands.  Every row ends on a whole notch, so none leaves a part for the
// next.
TEST_F(PlayerFormTest, WheelGivesOneVolumeStepPerNotch)
{
    struct Case {
        const char* what;
        int count;
        short deltas[3];
        int steps[3];       // after each delta: up (+) or down (-), how many
    };
    static const Case cases[] = {
        { "+120", 1, { 120 }, { 1 } },
        { "-120", 1, { -120 }, { -1 } },
        { "+240", 1, { 240 }, { 2 } },
        { "+60 then +60", 2, { 60, 60 }, { 0, 1 } },
        { "+60 then -60 then +120", 3, { 60, -60, 120 }, { 0, 0, 1 } },
        { "-360", 1, { -360 }, { -3 } },
        { "+90 then +90 then +60: the part left over counts", 3, { 90, 90, 60 }, { 0, 1, 1 } },
        { "+60 then -120 then -60: turning back takes off what built up", 3, { 60, -120, -60 }, { 0, 0, -1 } },
    };
    struct Form {
        LRESULT version;
        PlayerMessage up[2], down[2];   // one step; ends at message 0
    };
    const Form forms[] = {
        { 0x16AF, { KeyDown(VK_UP, 0x01480001), KeyUp(VK_UP, 0xC1480001) },
          { KeyDown(VK_DOWN, 0x01500001), KeyUp(VK_DOWN, 0xC1500001) } },
        { 0x5092, { Command(40058) }, { Command(40059) } },
    };
    for (size_t f = 0; f < sizeof forms / sizeof forms[0]; ++f) {
        const Form& form = forms[f];
        SCOPED_TRACE(testing::Message() << "version " << std::hex << form.version);
        FakePlayer target;
        target.version = form.version;
        std::vector<PlayerMessage> up, down;
        for (int m = 0; m < 2 && form.up[m].message; ++m) {
            up.push_back(form.up[m]);
            down.push_back(form.down[m]);
        }
        // The first notch asks the version, once.
        std::vector<PlayerMessage> expected(1, Query(0, 0));
        expected.insert(expected.end(), up.begin(), up.end());
        EXPECT_EQ(0, Wheel(WHEEL_DELTA));
        EXPECT_EQ(expected, target.received) << "first notch";

        for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
            const Case& c = cases[i];
            for (int d = 0; d < c.count; ++d) {
                target.received.clear();
                TheSystemCallLog.calls.clear();
                EXPECT_EQ(0, Wheel(c.deltas[d])) << c.what;
                expected.clear();
                for (int step = 0; step < (c.steps[d] < 0 ? -c.steps[d] : c.steps[d]); ++step)
                    expected.insert(expected.end(), c.steps[d] < 0 ? down.begin() : up.begin(),
                                    c.steps[d] < 0 ? down.end() : up.end());
                EXPECT_EQ(expected, target.received) << c.what << ", delta " << d + 1;
                EXPECT_EQ(NoCalls, TheSystemCallLog.calls) << c.what;
            }
            ExpectIdle();
        }
    }
}

TEST_F(GestureTest, WheelWithoutAPlayerBuildsNothingUpAndTheHorizontalWheelIsNoVolume)
{
    DestroyWindow(player.window);
    EXPECT_EQ(0, Wheel(60));
    EXPECT_EQ(0, Wheel(120));
    EXPECT_EQ(0, Wheel(300));
    FakePlayer later;
    later.received.clear();
    EXPECT_EQ(0, Wheel(WHEEL_DELTA));
    EXPECT_EQ(Seq(VolumeUpSeq), later.Commands()) << "one notch, one step";

    // The tilt of the wheel goes to the system's default handling and adds
    // nothing to the vertical turn.
    const UINT horizontalWheel = 0x020E;  // WM_MOUSEHWHEEL, from Windows Vista on
    later.received.clear();
    Send(horizontalWheel, MAKEWPARAM(0, 60), MAKELPARAM(400, 300));
    Send(horizontalWheel, MAKEWPARAM(0, 120), MAKELPARAM(400, 300));
    EXPECT_EQ(0, Wheel(60));
    EXPECT_EQ(Nothing, later.received);
    EXPECT_EQ(0, Wheel(60));
    EXPECT_EQ(Seq(VolumeUpSeq), later.Commands());
}

// A turn of the wheel in the middle of a gesture reaches the player as volume
// and leaves the gesture where it was: the same timers, the same state, the
// same commands afterwards.
TEST_F(GestureTest, WheelDuringAGestureLeavesTheGestureAsItWas)
{
    player.positionMs = 100000;
    Do(LeftDown);
    Do(ClickTick);
    EXPECT_EQ(std::vector<PlayerMessage>(1, Jump(90000)), commands);
    Do(WheelAway);
    EXPECT_EQ(NoCalls, calls);
    EXPECT_EQ(Seq(VolumeUpSeq), commands);
    EXPECT_EQ(Holding(L), State());
    player.positionMs = 90000;
    Do(RepeatTick);
    EXPECT_EQ(NoCalls, calls);
    EXPECT_EQ(std::vector<PlayerMessage>(1, Jump(80000)), commands);
    Do(WheelTowards);
    Do(WheelTowards);
    EXPECT_EQ(NoCalls, calls);
    EXPECT_EQ(Holding(L), State());
    Do(LeftUp);
    EXPECT_EQ(std::vector<SystemCall>(1, Stop(RepeatTimerId)), calls);
    EXPECT_EQ(Nothing, commands);
    ExpectIdle();

    // A click with a notch in it is still a click.
    Do(RightDown);
    Do(WheelAway);
    EXPECT_EQ(FirstPress(R), State());
    Do(RightUp);
    EXPECT_EQ(std::vector<SystemCall>(1, Stop(ClickTimerId)), calls);
    EXPECT_EQ(Seq(NextTrackSeq), commands);

    // The count-down goes on to its end.
    Do(LeftDown);
    Do(RightDown);
    Do(ClickTick);
    Do(WheelTowards);
    EXPECT_EQ(NoCalls, calls);
    EXPECT_EQ(CountingDown(R, L), State());
    Do(PowerOffTick);
    EXPECT_EQ(PowerOff, calls.back());
}

// The system's media keys, as a multimedia keyboard gives them: the virtual
// key, its scan code after the E0 prefix, and the extended-key flag.
struct MediaKeyCode {
    WORD key;
    WORD scanCode;
};
const MediaKeyCode PreviousKey = { VK_MEDIA_PREV_TRACK, 0x10 };
const MediaKeyCode NextKey = { VK_MEDIA_NEXT_TRACK, 0x19 };
const MediaKeyCode PlayPauseKey = { VK_MEDIA_PLAY_PAUSE, 0x22 };
const MediaKeyCode VolumeUpKey = { VK_VOLUME_UP, 0x30 };
const MediaKeyCode VolumeDownKey = { VK_VOLUME_DOWN, 0x2E };

// One SendInput call: the key's press and its release.
std::vector<KeyInput> Pressed(const MediaKeyCode& code)
{
    const KeyInput down = { INPUT_KEYBOARD, code.key, code.scanCode, KEYEVENTF_EXTENDEDKEY, 0, 0 };
    const KeyInput up = { INPUT_KEYBOARD, code.key, code.scanCode, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0, 0 };
    std::vector<KeyInput> call;
    call.push_back(down);
    call.push_back(up);
    return call;
}

InputCalls Calls(const std::vector<MediaKeyCode>& keys)
{
    InputCalls calls;
    for (size_t i = 0; i < keys.size(); ++i)
        calls.push_back(Pressed(keys[i]));
    return calls;
}

// With no player window and MediaKeys set, each command that the media keys
// have goes out as one of them, SwapButtons exchanging the buttons as always;
// holds, typed keys and the power-off send none.  With MediaKeys clear
// nothing goes out, and a player window, when there is one, gets its own
// commands and no media key is sent.
class MediaKeyTest : public GestureTest {
protected:
    void SetUp() override
    {
        GestureTest::SetUp();
        DestroyWindow(player.window);
    }

    struct Column {
        const char* what;
        std::vector<Event> events;
        WPARAM key;                             // typed in the window before the events
        LPARAM keyLParam;
        std::vector<MediaKeyCode> mediaKeys;    // with no player, buttons as they are
        std::vector<PlayerMessage> playerCommands;
    };

    static std::vector<MediaKeyCode> Keys(size_t count, const MediaKeyCode& key)
    {
        return std::vector<MediaKeyCode>(count, key);
    }

    static std::vector<PlayerMessage> Repeated(size_t count, const std::vector<PlayerMessage>& messages)
    {
        std::vector<PlayerMessage> all;
        for (size_t i = 0; i < count; ++i)
            all.insert(all.end(), messages.begin(), messages.end());
        return all;
    }

    // The other button's media key: SwapButtons makes the left click next.
    static MediaKeyCode Swapped(const MediaKeyCode& code)
    {
        if (code.key == PreviousKey.key)
            return NextKey;
        if (code.key == NextKey.key)
            return PreviousKey;
        return code;
    }

    std::vector<Column> Columns() const
    {
        const std::vector<PlayerMessage> volumeUp = Seq(VolumeUpSeq);
        const PlayerMessage volumeDown[] = { KeyDown(VK_DOWN, 0x01500001), KeyUp(VK_DOWN, 0xC1500001) };
        const PlayerMessage typedZ[] = { KeyDown('Z', 0x002C0001), KeyUp('Z', 0xC02C0001) };
        const Event leftClick[] = { LeftDown, LeftUp };
        const Event rightClick[] = { RightDown, RightUp };
        const Event chord[] = { LeftDown, RightDown, RightUp, LeftUp };
        const Event chordLeftLetGoFirst[] = { RightDown, LeftDown, LeftUp, RightUp };
        const Event middleClick[] = { MiddleDown, MiddleUp };
        const Event rightHold[] = { RightDown, ClickTick, RepeatTick, RightUp };
        const Event leftHold[] = { LeftDown, ClickTick, RepeatTick, LeftUp };
        const Event wheelAway[] = { WheelAway };
        const Event wheelTowards[] = { WheelTowards };
        const Event wheelTenNotches[] = { WheelTenNotchesAway };
        const Event powerOff[] = { LeftDown, RightDown, ClickTick, PowerOffTick, LeftUp, RightUp };
        Column columns[] = {
            { "left click", Seq(leftClick), 0, 0, Keys(1, PreviousKey), Seq(PreviousTrackSeq) },
            { "right click", Seq(rightClick), 0, 0, Keys(1, NextKey), Seq(NextTrackSeq) },
            { "chord", Seq(chord), 0, 0, Keys(1, PlayPauseKey), Seq(PlaySeq) },
            { "chord, the left let go first", Seq(chordLeftLetGoFirst), 0, 0, Keys(1, PlayPauseKey), Seq(PlaySeq) },
            { "middle click", Seq(middleClick), 0, 0, Keys(1, PlayPauseKey), Seq(PlaySeq) },
            { "wheel away", Seq(wheelAway), 0, 0, Keys(1, VolumeUpKey), volumeUp },
            { "wheel towards", Seq(wheelTowards), 0, 0, Keys(1, VolumeDownKey), Seq(volumeDown) },
            { "wheel ten notches away", Seq(wheelTenNotches), 0, 0, Keys(10, VolumeUpKey), Repeated(10, volumeUp) },
            { "right hold", Seq(rightHold), 0, 0, Keys(0, NextKey), Repeated(2, Seq(StepForwardSeq)) },
            { "left hold", Seq(leftHold), 0, 0, Keys(0, NextKey), std::vector<PlayerMessage>(2, Jump(90000)) },
            { "Z typed", std::vector<Event>(), 'Z', 0x002C0001, Keys(0, NextKey), Seq(typedZ) },
            // Last: after a refused power-off the next click only ends the chord.
            { "held chord", Seq(powerOff), 0, 0, Keys(0, NextKey), Nothing },
        };
        return std::vector<Column>(columns, columns + sizeof columns / sizeof columns[0]);
    }

    // Every column; what the player window received when there is one.
    void RunColumns(FakePlayer* target, int expectMediaKeys, int swap)
    {
        std::vector<Column> columns = Columns();
        for (size_t c = 0; c < columns.size(); ++c) {
            const Column& column = columns[c];
            SCOPED_TRACE(column.what);
            if (target)
                target->received.clear();
            InputCalls sent;
            if (column.key) {
                TheSystemCallLog.inputs.clear();
                Send(WM_KEYDOWN, column.key, column.keyLParam);
                Send(WM_KEYUP, column.key, column.keyLParam | KeyUpFlags);
                sent = TheSystemCallLog.inputs;
            }
            bool powerOffTicks = false, poweredOff = false;
            for (size_t e = 0; e < column.events.size(); ++e) {
                Do(column.events[e]);
                sent.insert(sent.end(), inputs.begin(), inputs.end());
                powerOffTicks = powerOffTicks || column.events[e] == PowerOffTick;
                poweredOff = poweredOff || (!calls.empty() && calls.back() == PowerOff);
            }
            std::vector<MediaKeyCode> keys;
            if (expectMediaKeys && !target) {
                for (size_t k = 0; k < column.mediaKeys.size(); ++k)
                    keys.push_back(swap ? Swapped(column.mediaKeys[k]) : column.mediaKeys[k]);
            }
            EXPECT_EQ(Calls(keys), sent);
            if (target) {
                EXPECT_EQ(column.playerCommands, target->Commands());
            }
            if (powerOffTicks) {
                EXPECT_TRUE(poweredOff) << "the power-off is asked for as always";
            } else {
                ExpectIdle();
            }
        }
    }
};

TEST_F(MediaKeyTest, WithoutAPlayerEachCommandIsOneMediaKeyWhenChosen)
{
    struct Row {
        int mediaKeys;
        int swap;
    };
    static const Row rows[] = { { 1, 0 }, { 1, 1 }, { 0, 0 }, { 0, 1 } };
    for (size_t r = 0; r < sizeof rows / sizeof rows[0]; ++r) {
        SCOPED_TRACE(testing::Message() << "MediaKeys " << rows[r].mediaKeys << ", SwapButtons " << rows[r].swap);
        app->settings->MediaKeys = rows[r].mediaKeys;
        app->settings->SwapButtons = rows[r].swap;
        RunColumns(NULL, rows[r].mediaKeys, rows[r].swap);
        // The refused power-off leaves its chord to be ended by one click.
        Do(RightDown);
        Do(RightUp);
        EXPECT_TRUE(inputs.empty());
    }
}

TEST_F(MediaKeyTest, APlayerWindowAlwaysWins)
{
    for (int mediaKeys = 0; mediaKeys <= 1; ++mediaKeys) {
        SCOPED_TRACE(testing::Message() << "MediaKeys " << mediaKeys);
        app->settings->MediaKeys = mediaKeys;
        FakePlayer target;
        RunColumns(&target, mediaKeys, 0);
        Do(RightDown);
        Do(RightUp);
    }
}

// The choice is made at each command: a player started during the run gets
// the next command, and once it is closed the media keys take over again.
TEST_F(MediaKeyTest, PlayerStartedOrClosedDuringTheRunChangesTheNextCommand)
{
    app->settings->MediaKeys = 1;
    Do(RightDown);
    Do(RightUp);
    EXPECT_EQ(Calls(Keys(1, NextKey)), inputs);
    {
        FakePlayer started;
        Do(RightDown);
        Do(RightUp);
        EXPECT_EQ(InputCalls(), inputs);
        EXPECT_EQ(Seq(NextTrackSeq), started.Commands());
        Do(WheelTowards);
        EXPECT_EQ(InputCalls(), inputs);
    }
    Do(LeftDown);
    Do(LeftUp);
    EXPECT_EQ(Calls(Keys(1, PreviousKey)), inputs);
    Do(WheelTowards);
    EXPECT_EQ(Calls(Keys(1, VolumeDownKey)), inputs);
}

// A player window that does not answer is still the player: its command is
// lost after the bound, as always, and no media key goes out in its place.
TEST_F(MediaKeyTest, APlayerThatDoesNotAnswerStillWins)
{
    app->settings->MediaKeys = 1;
    struct Case {
        const char* what;
        LRESULT version;
        int answers;
        std::vector<Event> events;
    };
    const Event click[] = { RightDown, RightUp };
    const Event chord[] = { LeftDown, RightDown, RightUp, LeftUp };
    const Event wheel[] = { WheelAway };
    const Case cases[] = {
        { "click, the version query", 0x5092, 0, Seq(click) },
        { "chord, the play-state query", 0x5092, 0, Seq(chord) },
        { "wheel, the volume command", 0x5092, 1, Seq(wheel) },
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SCOPED_TRACE(cases[i].what);
        PlayerThread hung(cases[i].version);
        hung.HangAfter(cases[i].answers);
        InputCalls sent;
        for (size_t e = 0; e < cases[i].events.size(); ++e) {
            Do(cases[i].events[e]);
            sent.insert(sent.end(), inputs.begin(), inputs.end());
        }
        hung.Stop();
        EXPECT_EQ(InputCalls(), sent);
        ExpectIdle();
    }
}

// Input the system did not take is a command not sent: the rest of the
// wheel's turn is not tried, and nothing of it is kept for the next notch.
TEST_F(MediaKeyTest, RefusedInputEndsTheWheelsTurn)
{
    app->settings->MediaKeys = 1;
    TheSystemCallLog.inputRefused = true;
    Do(WheelTenNotchesAway);
    EXPECT_EQ(Calls(Keys(1, VolumeUpKey)), inputs);
    TheSystemCallLog.inputRefused = false;
    Do(WheelAway);
    EXPECT_EQ(Calls(Keys(1, VolumeUpKey)), inputs);
}

}  // namespace
