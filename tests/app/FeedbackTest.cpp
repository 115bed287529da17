// The feedback after each command in the window: the read-only questions asked
// after the command and
// only then, its own timer beside the engine's, the title read again while it
// is up, the window read back from the screen pixel for pixel once it has
// gone, the count-down band it gives way to, and the large letters on the
// screen that never take the focus.  The window is read from the screen, so
// it is kept where nothing covers it.
#include <string>
#include "app/AppFixture.h"
#include "app/BandPixels.h"
#include "picture/PictureFixture.h"
#include "support/FakePlayer.h"

namespace {

const std::vector<SystemCall> NoCalls;

class FeedbackTest : public AppFixture {
protected:
    // The base SetUp comes first because it makes the window that ShowOnTop needs. The title is
    // set with the wide call so that the Cyrillic letters do not depend on the ANSI code page.
    void SetUp() override
    {
        AppFixture::SetUp();
        ShowOnTop(window);
        player.version = 0x5092;
        SetWindowTextW(player.window, L"3. \x0414\x043c\x0438\x0442\x0440\x0438\x0439 - \x041f\x0435\x0441\x043d\x044f"
                                      L" - Winamp");
    }

    // Clears the player's record before the press, so that afterwards it holds only what this
    // click caused.
    void Click(UINT down, UINT up)
    {
        player.received.clear();
        Send(down);
        Send(up);
    }

    // Delivers the timer message by hand, so a test counts ticks and does not wait for real time.
    void Tick() { Send(WM_TIMER, FeedbackTimerId); }

    // Messages are pumped first so that pending painting reaches the screen before its pixels are
    // read.
    std::vector<unsigned int> Shown()
    {
        PumpMessages(window);
        int width, height;
        return ClientColours(window, &width, &height);
    }

    std::wstring Line(int i) const { return app->feedback->lines[i]; }

    FakePlayer player;
};

// The title from SetUp without its leading "3. " and the player's name at the end. The " - "
// between artist and song must survive the trimming.
const std::wstring CyrillicTitle = L"\x0414\x043c\x0438\x0442\x0440\x0438\x0439 - \x041f\x0435\x0441\x043d\x044f";

TEST_F(FeedbackTest, ClickShowsWhatItDidAndThePlayersTitleForTwoSecondsThenTheWindowIsAsBefore)
{
    std::vector<unsigned int> before = Shown();
    Click(WM_RBUTTONDOWN, WM_RBUTTONUP);
    EXPECT_EQ(std::vector<SystemCall>(1, Start(FeedbackTimerId, 250)), TheSystemCallLog.feedbackCalls);
    const SystemCall clickSeq[] = { Start(ClickTimerId, 400), Stop(ClickTimerId) };
    EXPECT_EQ(std::vector<SystemCall>(clickSeq, clickSeq + 2), TheSystemCallLog.calls) << "the engine's, unchanged";
    EXPECT_EQ(std::vector<PlayerMessage>(1, Command(40048)), player.Commands());
    player.received.clear();
    EXPECT_EQ(L"Next", Line(0));
    EXPECT_EQ(CyrillicTitle, Line(1));
    EXPECT_TRUE(ShowsABand(Shown(), app->feedback->rect));
    EXPECT_EQ(185, app->feedback->rect.bottom) << "at the foot of the picture";

    // The player names the new track a moment later.
    SetWindowTextW(player.window, L"4. Last Train North - Winamp");
    Tick();
    EXPECT_EQ(L"Last Train North", Line(1));
    EXPECT_TRUE(ShowsABand(Shown(), app->feedback->rect));

    TheSystemCallLog.feedbackCalls.clear();
    TheSystemCallLog.calls.clear();
    for (int tick = 2; tick < FeedbackTicks; ++tick)
        Tick();
    EXPECT_TRUE(app->feedback->Shown());
    Tick();
    EXPECT_FALSE(app->feedback->Shown());
    EXPECT_EQ(std::vector<SystemCall>(1, Stop(FeedbackTimerId)), TheSystemCallLog.feedbackCalls);
    EXPECT_EQ(NoCalls, TheSystemCallLog.calls);
    EXPECT_TRUE(SamePixels(before, Shown()));
    EXPECT_TRUE(player.received.empty()) << "reading the title sends nothing";
}

// The command's own messages come first and are as they always were; the
// feedback's questions follow, and only those a player can answer.
TEST_F(FeedbackTest, ReadOnlyQuestionsFollowTheCommand)
{
    struct Case {
        const char* what;
        LRESULT version;
        int feedback;
        UINT message;           // the event: a wheel notch, a side button, a hold
        PlayerMessage received[5];
        const WCHAR* first;
    };
    const PlayerMessage volumeQuery = Query((WPARAM)-666, 122);
    const Case cases[] = {
        { "wheel, later player", 0x5092, 1, WM_MOUSEWHEEL, { Command(40058), volumeQuery }, L"Volume 50 %" },
        { "wheel, first line", 0x16AF, 1, WM_MOUSEWHEEL,
          { KeyDown(VK_UP, 0x01480001), KeyUp(VK_UP, 0xC1480001) }, L"Volume up" },
        { "wheel, no feedback", 0x5092, 0, WM_MOUSEWHEEL, { Command(40058) }, NULL },
        { "side button, later player", 0x5092, 1, WM_XBUTTONDOWN,
          { Command(40060), Query(0, 105), Query(1, 105) }, L"1:40 / 3:20" },
        { "side button, older player", 0x16AE, 1, WM_XBUTTONDOWN,
          { KeyDown(VK_RIGHT, 0x014D0001), KeyUp(VK_RIGHT, 0xC14D0001) }, L"5 s forward" },
        { "hold, where it jumped", 0x5092, 1, WM_TIMER,
          { Query(0, 0), Query(1, 105), Query(0, 105), Jump(110000) }, L"1:50 / 3:20" },
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        FakePlayer target;
        DestroyWindow(player.window);
        target.version = c.version;
        app->settings->Feedback = c.feedback;
        app->feedback->Hide();
        Send(WM_KEYDOWN, 0xFF, 0);  // no key of the player's: finds nothing, asks nothing
        if (c.message == WM_TIMER) {
            Send(WM_RBUTTONDOWN);
            target.received.clear();
            Send(WM_TIMER, ClickTimerId);
            Send(WM_RBUTTONUP);
        } else {
            // The first contact's version query out of the way.
            Send(WM_KEYDOWN, 'R', 0x00130001);
            target.received.clear();
            if (c.message == WM_MOUSEWHEEL) {
                Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(400, 300));
            } else {
                Send(WM_XBUTTONDOWN, MAKEWPARAM(MK_XBUTTON2, XBUTTON2), 0);
                Send(WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON2), 0);
            }
        }
        std::vector<PlayerMessage> expected;
        for (int m = 0; m < 5 && c.received[m].message; ++m)
            expected.push_back(c.received[m]);
        EXPECT_EQ(expected, target.received);
        EXPECT_EQ(c.first != NULL, app->feedback->Shown());
        if (c.first) {
            EXPECT_EQ(std::wstring(c.first), Line(0));
        }
    }
}

TEST_F(FeedbackTest, NothingIsShownWhenNothingWasSent)
{
    DestroyWindow(player.window);
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP);
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_FALSE(app->feedback->Shown());
    EXPECT_TRUE(TheSystemCallLog.feedbackCalls.empty());

    // The media keys: the key's name, and nothing can be asked of the player.
    app->settings->MediaKeys = 1;
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP);
    EXPECT_TRUE(app->feedback->Shown());
    EXPECT_EQ(L"Previous track", Line(0));
    EXPECT_EQ(L"", Line(1));
}

TEST_F(FeedbackTest, GivesWayToTheCountDownBandAndNeverCoversIt)
{
    Click(WM_RBUTTONDOWN, WM_RBUTTONUP);
    ASSERT_TRUE(app->feedback->Shown());
    Send(WM_LBUTTONDOWN);
    Send(WM_RBUTTONDOWN);
    Send(WM_TIMER, ClickTimerId);
    ASSERT_EQ(BandCounting, app->countdown->state);
    EXPECT_FALSE(app->feedback->Shown());
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(Command(40058), player.Commands().back()) << "the wheel still turns the volume";
    EXPECT_FALSE(app->feedback->Shown()) << "but says nothing over the count-down";
    Send(WM_LBUTTONUP);
    Send(WM_RBUTTONUP);
    Click(WM_RBUTTONDOWN, WM_RBUTTONUP);
    EXPECT_TRUE(app->feedback->Shown()) << "once the count-down is over";
}

// The large letters: top-most, clicked through, never active, not in the task
// bar, at the bottom centre of the main window's monitor.
TEST_F(FeedbackTest, OnScreenLettersNeverTakeTheFocusNorTheClicks)
{
    app->settings->Feedback = 0;
    app->settings->FeedbackOnScreen = 1;
    SetForegroundWindow(window);
    Click(WM_RBUTTONDOWN, WM_RBUTTONUP);
    HWND overlay = app->feedback->overlay.window;
    ASSERT_TRUE(overlay != NULL);
    EXPECT_TRUE(IsWindowVisible(overlay));
    const DWORD styles = WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
    EXPECT_EQ(styles, (DWORD)GetWindowLongA(overlay, GWL_EXSTYLE) & styles);
    EXPECT_EQ(window, GetForegroundWindow());

    MONITORINFO monitor;
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT placed;
    GetWindowRect(overlay, &placed);
    EXPECT_NEAR((monitor.rcWork.left + monitor.rcWork.right) / 2, (placed.left + placed.right) / 2, 1);
    EXPECT_GT(placed.top, (monitor.rcWork.top + monitor.rcWork.bottom) / 2) << "in the lower half";
    EXPECT_GE(placed.bottom - placed.top, (monitor.rcWork.bottom - monitor.rcWork.top) / 20) << "large";
    POINT middle = { (placed.left + placed.right) / 2, (placed.top + placed.bottom) / 2 };
    EXPECT_NE(overlay, WindowFromPoint(middle)) << "clicks pass through";

    for (int tick = 0; tick < FeedbackTicks; ++tick)
        Tick();
    EXPECT_FALSE(IsWindowVisible(overlay));
    EXPECT_EQ(window, GetForegroundWindow());
}

}  // namespace

// What the hook took outside the window comes as its own messages: the same
// steps and volume as in the window, said in large letters alone, since the
// user is looking at another program; with Feedback=0 nothing is said.  A
// side button's repeat says it where its press was made.
TEST_F(FeedbackTest, CommandsMadeOutsideTheWindowAreSaidInLargeLettersOnly)
{
    struct Case {
        const char* what;
        int feedback, onScreen;
        UINT message;
        WPARAM wParam;
        PlayerMessage sent;
        int inWindow, inLetters;
    };
    const Case cases[] = {
        { "side button outside", 1, 0, AnywherePressMessageId, MAKEWPARAM(0, XBUTTON2), Command(40060), 0, 1 },
        { "its repeat", 1, 0, WM_TIMER, NudgeTimerId, Command(40060), 0, 1 },
        { "its release", 1, 0, AnywhereReleaseMessageId, MAKEWPARAM(0, XBUTTON2), PlayerMessage(), 0, 1 },
        { "side button outside, letters chosen too", 1, 1, AnywherePressMessageId, MAKEWPARAM(0, XBUTTON1),
          Command(40061), 0, 1 },
        { "and released", 1, 1, AnywhereReleaseMessageId, MAKEWPARAM(0, XBUTTON1), PlayerMessage(), 0, 1 },
        { "side button outside, no feedback", 0, 1, AnywherePressMessageId, MAKEWPARAM(0, XBUTTON2),
          Command(40060), 0, 0 },
        { "its repeat, no feedback", 0, 1, WM_TIMER, NudgeTimerId, Command(40060), 0, 0 },
        { "and released, no feedback", 0, 1, AnywhereReleaseMessageId, MAKEWPARAM(0, XBUTTON2), PlayerMessage(),
          0, 0 },
        { "wheel over the taskbar", 1, 0, AnywhereWheelMessageId, MAKEWPARAM(0, WHEEL_DELTA), Command(40058), 0, 1 },
        { "wheel over the taskbar, no feedback", 0, 1, AnywhereWheelMessageId, MAKEWPARAM(0, WHEEL_DELTA),
          Command(40058), 0, 0 },
        { "side button in the window", 1, 0, WM_XBUTTONDOWN, MAKEWPARAM(MK_XBUTTON2, XBUTTON2), Command(40060), 1,
          0 },
        { "its repeat", 1, 0, WM_TIMER, NudgeTimerId, Command(40060), 1, 0 },
        { "and released", 1, 0, WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON2), PlayerMessage(), 1, 0 },
        { "wheel in the window", 1, 0, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), Command(40058), 1, 0 },
    };
    Send(WM_KEYDOWN, 'R', 0x00130001);  // the first contact's version query out of the way
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        app->settings->Feedback = c.feedback;
        app->settings->FeedbackOnScreen = c.onScreen;
        app->feedback->Hide();
        player.received.clear();
        Send(c.message, c.wParam, 0);
        std::vector<PlayerMessage> commands = player.Commands();
        if (c.sent.message) {
            ASSERT_EQ(1u, commands.size());
            EXPECT_EQ(c.sent, commands[0]);
        } else {
            EXPECT_TRUE(commands.empty());
            EXPECT_EQ(NoSideButton, app->sideButtons->Held());
            continue;
        }
        EXPECT_EQ(c.inWindow || c.inLetters, app->feedback->Shown());
        if (app->feedback->Shown()) {
            EXPECT_EQ(c.inWindow, app->feedback->inWindow);
            EXPECT_EQ(c.inLetters, app->feedback->onScreen);
        }
    }
}
