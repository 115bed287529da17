// The count-down band over the picture, driven tick by tick through the
// window procedure: its own timer beside the gesture engine's, its text, and
// the client area read back from the screen, which must be pixel for pixel
// what it was before the chord once the band has gone.  The window is read
// from the screen, so it is kept where nothing covers it.
#include <string>
#include "app/AppFixture.h"
#include "app/BandPixels.h"
#include "picture/Dib.h"
#include "picture/PictureFixture.h"
#include "support/FakePlayer.h"

namespace {

std::vector<SystemCall> Calls(const SystemCall* calls, size_t count)
{
    return std::vector<SystemCall>(calls, calls + count);
}

const std::vector<SystemCall> NoCalls;

class CountdownBandTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ShowOnTop(window);
    }

    std::vector<unsigned int> Shown()
    {
        PumpMessages(window);
        int width, height;
        std::vector<unsigned int> colours = ClientColours(window, &width, &height);
        EXPECT_EQ(270, width);
        EXPECT_EQ(185, height);
        return colours;
    }

    void BandTick() { Send(WM_TIMER, CountdownBandTimerId); }

    std::wstring Text()
    {
        WCHAR first[CountdownBandLineSize], second[CountdownBandLineSize];
        int lines = app->countdown->Text(first, second);
        std::wstring text = first;
        if (lines == 2)
            text += L" / " + std::wstring(second);
        return text;
    }

    ::testing::AssertionResult ShowsTheBand(const std::vector<unsigned int>& shown)
    {
        return ShowsABand(shown, app->countdown->rect);
    }

    ::testing::AssertionResult Same(const std::vector<unsigned int>& before, const std::vector<unsigned int>& after)
    {
        return SamePixels(before, after);
    }
};

TEST_F(CountdownBandTest, ItsTimerRunsBesideTheEnginesWhichAreUnchanged)
{
    Send(WM_LBUTTONDOWN);
    Send(WM_RBUTTONDOWN);
    TheSystemCallLog.calls.clear();
    Send(WM_TIMER, ClickTimerId);
    const SystemCall countdownStarts[] = { Stop(ClickTimerId), Start(PowerOffTimerId, 3000) };
    EXPECT_EQ(Calls(countdownStarts, 2), TheSystemCallLog.calls);
    EXPECT_EQ(std::vector<SystemCall>(1, Start(CountdownBandTimerId, 1000)), TheSystemCallLog.bandCalls);

    // Its ticks start and stop nothing of either.
    TheSystemCallLog.calls.clear();
    TheSystemCallLog.bandCalls.clear();
    BandTick();
    BandTick();
    BandTick();
    EXPECT_EQ(NoCalls, TheSystemCallLog.calls);
    EXPECT_EQ(NoCalls, TheSystemCallLog.bandCalls);
    EXPECT_EQ(1, app->gestures->State().timerRunning);
    EXPECT_EQ(1, app->gestures->State().chordHeld);

    // The request failed (the fake ExitWindowsEx fails): the band's timer was
    // stopped with the count-down, started for "Switching off" and stopped again.
    Send(WM_TIMER, PowerOffTimerId);
    const SystemCall powerOff[] = { Stop(PowerOffTimerId), PowerOff };
    EXPECT_EQ(Calls(powerOff, 2), TheSystemCallLog.calls);
    const SystemCall band[] = { Stop(CountdownBandTimerId), Start(CountdownBandTimerId, 10000),
                                Stop(CountdownBandTimerId) };
    EXPECT_EQ(Calls(band, 3), TheSystemCallLog.bandCalls);

    // The refused chord's buttons are still recorded: a click ends it.  Then
    // a release abandons the next count-down: one stop for each timer.
    Send(WM_RBUTTONDOWN);
    Send(WM_RBUTTONUP);
    HoldChord();
    TheSystemCallLog.calls.clear();
    TheSystemCallLog.bandCalls.clear();
    Send(WM_RBUTTONUP);
    EXPECT_EQ(std::vector<SystemCall>(1, Stop(PowerOffTimerId)), TheSystemCallLog.calls);
    EXPECT_EQ(std::vector<SystemCall>(1, Stop(CountdownBandTimerId)), TheSystemCallLog.bandCalls);
}

TEST_F(CountdownBandTest, TextCountsDownOnceASecondAndNeverReachesZero)
{
    EXPECT_EQ(L"", Text());
    HoldChord();
    EXPECT_EQ(L"Switching off in 3 s / Let go to cancel", Text());
    BandTick();
    EXPECT_EQ(L"Switching off in 2 s / Let go to cancel", Text());
    BandTick();
    EXPECT_EQ(L"Switching off in 1 s / Let go to cancel", Text());
    // The last second's tick may come just before the power-off timer's.
    BandTick();
    EXPECT_EQ(L"Switching off in 1 s / Let go to cancel", Text());
    TheSystemCallLog.exitWindowsResult = TRUE;
    Send(WM_TIMER, PowerOffTimerId);
    EXPECT_EQ(L"Switching off\x2026", Text());
}

TEST_F(CountdownBandTest, CountStartsFromDelay3AsItIsWhenTheCountDownStarts)
{
    app->settings->Delay3 = 7000;
    HoldChord();
    EXPECT_EQ(L"Switching off in 7 s / Let go to cancel", Text());
    Send(WM_RBUTTONUP);
    app->settings->Delay3 = 1000;
    HoldChord();
    EXPECT_EQ(L"Switching off in 1 s / Let go to cancel", Text());
}

// Released after 0, 1 or 2 seconds of the count-down, by either button, over
// the card, over a picture stretched to the window, and over a small one
// that leaves the window's background around it.
TEST_F(CountdownBandTest, ReleaseTakesTheBandAwayAndThePictureIsBackPixelForPixel)
{
    TempFile small(PatternFile(101, 50));
    TempFile stretched(PatternFile(20, 10));
    struct Picture {
        const char* what;
        const TempFile* file;
        int stretch;
    };
    const Picture pictures[] = { { "card", NULL, 1 }, { "stretched", &stretched, 1 }, { "small", &small, 0 } };
    for (size_t p = 0; p < sizeof pictures / sizeof pictures[0]; ++p) {
        char name[MAX_PATH] = "";
        if (pictures[p].file)
            lstrcpyA(name, pictures[p].file->Name());
        ApplyPictureOptions(app, pictures[p].file != NULL, pictures[p].stretch, 0, name);
        ASSERT_EQ(1, app->picture.Loaded()) << pictures[p].what;
        for (int ticks = 0; ticks <= 2; ++ticks) {
            for (int button = 0; button < 2; ++button) {
                SCOPED_TRACE(testing::Message() << pictures[p].what << ", " << ticks << " s, "
                                                << (button ? "right" : "left") << " released");
                std::vector<unsigned int> before = Shown();
                HoldChord();
                for (int t = 0; t < ticks; ++t)
                    BandTick();
                EXPECT_TRUE(ShowsTheBand(Shown()));
                Send(button ? WM_RBUTTONUP : WM_LBUTTONUP);
                EXPECT_EQ(L"", Text());
                EXPECT_TRUE(Same(before, Shown()));
                Send(button ? WM_LBUTTONUP : WM_RBUTTONUP);
            }
        }
    }
}

TEST_F(CountdownBandTest, EachSecondShowsItsOwnCount)
{
    HoldChord();
    std::vector<unsigned int> three = Shown();
    BandTick();
    std::vector<unsigned int> two = Shown();
    EXPECT_FALSE(Same(three, two));
    EXPECT_TRUE(ShowsTheBand(two));
}

// After the request: the system ends the session, or says it will not, or
// never says anything.  Where it will not, the band goes and the window is as
// before the chord.
TEST_F(CountdownBandTest, RequestMadeShowsSwitchingOffUntilTheSystemDecides)
{
    enum Step { Refused, QueryFirst, NothingComes, StaleTick, Ended };
    struct Case {
        const char* what;
        int count;
        Step steps[3];
        int gone;                       // the band has gone at the end
        int stops;                      // of the band's timer
    };
    const Case cases[] = {
        { "refused", 1, { Refused }, 1, 1 },
        { "asked, then the end cancelled", 2, { QueryFirst, Refused }, 1, 1 },
        { "never asked", 1, { NothingComes }, 1, 1 },
        { "asked: the end may take long", 2, { QueryFirst, StaleTick }, 0, 1 },
        { "ended", 1, { Ended }, 0, 0 },
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        std::vector<unsigned int> before = Shown();
        HoldChord();
        TheSystemCallLog.exitWindowsResult = TRUE;
        Send(WM_TIMER, PowerOffTimerId);
        EXPECT_EQ(L"Switching off\x2026", Text());
        std::vector<unsigned int> switchingOff = Shown();
        EXPECT_TRUE(ShowsTheBand(switchingOff));
        TheSystemCallLog.bandCalls.clear();
        for (int s = 0; s < c.count; ++s) {
            switch (c.steps[s]) {
            case Refused: Send(WM_ENDSESSION, FALSE, 0); break;
            case QueryFirst: EXPECT_EQ(TRUE, Send(WM_QUERYENDSESSION, 0, 0)); break;
            case NothingComes:
            case StaleTick: BandTick(); break;
            case Ended: Send(WM_ENDSESSION, TRUE, 0); break;
            }
        }
        EXPECT_EQ(std::vector<SystemCall>(c.stops, Stop(CountdownBandTimerId)), TheSystemCallLog.bandCalls);
        if (c.gone) {
            EXPECT_EQ(L"", Text());
            EXPECT_TRUE(Same(before, Shown()));
        } else {
            EXPECT_EQ(L"Switching off\x2026", Text());
            EXPECT_TRUE(Same(switchingOff, Shown()));
        }
        // The refused chord's buttons are still recorded: one click ends it.
        Send(WM_RBUTTONDOWN);
        Send(WM_RBUTTONUP);
        Send(WM_ENDSESSION, FALSE, 0);
        EXPECT_EQ(L"", Text());
    }
}

TEST_F(CountdownBandTest, FailedRequestTakesTheBandAwayAtOnce)
{
    std::vector<unsigned int> before = Shown();
    HoldChord();
    BandTick();
    BandTick();
    Send(WM_TIMER, PowerOffTimerId);
    EXPECT_EQ(PowerOff, TheSystemCallLog.calls.back());
    EXPECT_EQ(L"", Text());
    EXPECT_TRUE(Same(before, Shown()));
}

// A band that still says "Switching off" after a request that never ended
// the session gives way to the next count-down.
TEST_F(CountdownBandTest, NewCountDownReplacesSwitchingOff)
{
    HoldChord();
    TheSystemCallLog.exitWindowsResult = TRUE;
    Send(WM_TIMER, PowerOffTimerId);
    Send(WM_LBUTTONDOWN);   // right is still current: a chord's second press
    TheSystemCallLog.bandCalls.clear();
    Send(WM_TIMER, ClickTimerId);
    const SystemCall band[] = { Stop(CountdownBandTimerId), Start(CountdownBandTimerId, 1000) };
    EXPECT_EQ(Calls(band, 2), TheSystemCallLog.bandCalls);
    EXPECT_EQ(L"Switching off in 3 s / Let go to cancel", Text());
}

// The count-down runs on while the window is minimised, and the band shows
// the count it has reached when the window comes back.
TEST_F(CountdownBandTest, MinimisedTheCountGoesOnAndTheBandIsThereAgain)
{
    HoldChord();
    BandTick();
    BandTick();
    std::vector<unsigned int> oneSecond = Shown();
    Send(WM_LBUTTONUP);

    HoldChord();
    ShowWindow(window, SW_MINIMIZE);
    PumpMessages(window);
    BandTick();
    BandTick();
    ShowWindow(window, SW_RESTORE);
    ShowOnTop(window);
    EXPECT_EQ(L"Switching off in 1 s / Let go to cancel", Text());
    EXPECT_TRUE(Same(oneSecond, Shown()));
}

TEST_F(CountdownBandTest, WheelDuringTheCountDownLeavesTheBandAsItWas)
{
    FakePlayer player;
    player.version = 0x5092;
    HoldChord();
    BandTick();
    std::vector<unsigned int> two = Shown();
    TheSystemCallLog.calls.clear();
    TheSystemCallLog.bandCalls.clear();
    EXPECT_EQ(0, Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(400, 300)));
    EXPECT_EQ(std::vector<PlayerMessage>(1, Command(40058)), player.Commands());
    EXPECT_EQ(NoCalls, TheSystemCallLog.calls);
    EXPECT_EQ(NoCalls, TheSystemCallLog.bandCalls);
    EXPECT_EQ(L"Switching off in 2 s / Let go to cancel", Text());
    EXPECT_TRUE(Same(two, Shown()));
}

TEST_F(CountdownBandTest, DestroyStopsTheBandsTimer)
{
    HoldChord();
    TheSystemCallLog.exitWindowsResult = TRUE;
    Send(WM_TIMER, PowerOffTimerId);
    TheSystemCallLog.bandCalls.clear();
    DestroyWindow(window);
    EXPECT_EQ(std::vector<SystemCall>(1, Stop(CountdownBandTimerId)), TheSystemCallLog.bandCalls);
}

}  // namespace
