// MediaSession against the stand-in session (tools/mediasession), which the
// test prefix registers as the system's class: every command, the chord's
// choice by status and controls, the steps' clamping and the position brought
// up to date by a clock of the test's own, sessions that never answer, none
// at all, and a system without the class.  Each check reads what the stand-in
// was called with from its log.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>
#include <string>
#include <vector>
#include "player/MediaSession.h"
#include "tools/mediasession/StandinSessionState.h"

namespace {

// Positions, seek ranges and the clock all count in ticks, so the tables below write 60 * S for a
// minute and divide by Ms only to name a position in the log.
const long long S = TicksPerSecond;
const long long Ms = TicksPerMs;
// Counted as a FILETIME counts, so that the fake clock can hand it to the client unchanged.
const long long T0 = 133500000000000000LL;     // a moment of 2024, in ticks since 1601
// Short, so that the tests of sessions that never answer stay quick.
const DWORD TestBoundMs = 300;

StandinState* SharedState()
{
    return OpenOwnStandinState("QelVornikMediaSessionTest");
}

// A global, because the function that replaces the system's clock takes no argument through which
// a test could pass its time. UseFakeClock sets it.
long long FakeNow;

// Has the signature of GetSystemTimeAsFileTime, so it can take that place in TheSessionClock. The
// 64-bit count is split into the two 32-bit halves of a FILETIME.
void WINAPI FakeSystemTime(LPFILETIME now)
{
    now->dwLowDateTime = (DWORD)FakeNow;
    now->dwHighDateTime = (DWORD)(FakeNow >> 32);
}

// Waits for what another thread of the stand-in does on its own time (an
// operation's completion, its last reference let go), ten seconds at most.
template <typename Condition>
bool Eventually(Condition condition)
{
    // Counts the sleeps asked for, 2000 of 5 ms, and looks at the condition before each, so a
    // condition that already holds costs no time.
    for (int waited = 0; waited < 10000; waited += 5) {
        if (condition())
            return true;
        Sleep(5);
    }
    // One more look after the last sleep, for a condition that came true during it.
    return condition();
}

class MediaSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state = SharedState();
        ASSERT_TRUE(state != NULL);
        // Comes before the settings below, which would otherwise be lost. It clears what an
        // earlier test left, such as a refusal, a delay or a broken session, and leaves the
        // session paused, which several tests count on.
        ResetStandinState(state);
        SetStandinCompletion(state, StandinCompletesLater);
        state->hasSession = 1;
        // The clock is one for the whole process. It is kept here because UseFakeClock may replace
        // its function during the test.
        savedClock = TheSessionClock;
    }

    void TearDown() override
    {
        // Without this the next test would run on the time this one set.
        TheSessionClock = savedClock;
        // A test may end with operations that never complete. Switching the mode lets those still
        // outstanding finish, and it happens before the fixture's client is destroyed, since
        // members go after TearDown.
        SetStandinCompletion(state, StandinCompletesLater);
    }

    // The session found once, so that the log starts at the command.
    void Connect(MediaSession& client)
    {
        // Makes the client request the manager and keep the session, so that later commands log
        // only their own calls. An ASSERT leaves just this function: the failure is recorded, but
        // the calling test runs on.
        ASSERT_TRUE(client.HasCurrentSession());
        ClearLog();
    }

    void ClearLog()
    {
        // Nothing is erased. The log's start moves up to the running count of calls, and Calls
        // reads from there on.
        state->logStart = state->calls;
    }

    // The calls since the log was cleared: the method's name, and for a
    // position change the position in ms.
    std::vector<std::string> Calls()
    {
        std::vector<std::string> calls;
        // n is the running number of a call, and the log is a ring that n enters modulo
        // StandinLogSize. A test must therefore clear the log before it makes more calls than the
        // ring holds, or the oldest ones are overwritten.
        for (LONG n = state->logStart; n < state->calls; ++n) {
            const StandinCall& call = state->log[n % StandinLogSize];
            std::string text = StandinCallNames[call.call];
            if (call.call == ChangePositionCall)
                text += " " + std::to_string(call.argument / Ms) + " ms";
            calls.push_back(text);
        }
        return calls;
    }

    void UseFakeClock(long long now)
    {
        FakeNow = now;
        state->clock = now;
        TheSessionClock.systemTime = FakeSystemTime;
    }

    StandinState* state;
    SessionClock savedClock;
    MediaSession session;
};

// The calls a test expects, in order; Log() means none at all. The parentheses around the braces
// keep the commas of the list from splitting the arguments of EXPECT_EQ.
typedef std::vector<std::string> Log;

// Does not call Connect, because the factory and the manager's request are part of what is
// checked. The second question adds only one GetCurrentSession to the log.
TEST_F(MediaSessionTest, TheManagerIsRequestedOnceAndTheSessionAskedAtEveryCommand)
{
    ClearLog();
    EXPECT_TRUE(session.HasCurrentSession());
    EXPECT_TRUE(session.HasCurrentSession());
    EXPECT_EQ(Log({ "DllGetActivationFactory", "RequestAsync", "GetCurrentSession", "GetCurrentSession" }), Calls());
}

TEST_F(MediaSessionTest, EachCommandReachesItsMethodAndIsCarriedOut)
{
    // Each case starts from a status that its command would change, except for the two skips,
    // which have to leave a playing session playing.
    const struct {
        int (MediaSession::*command)();
        const char* method;
        int statusBefore;
        int statusAfter;
    } cases[] = {
        { &MediaSession::SkipNext, "TrySkipNextAsync", RtPlaybackPlaying, RtPlaybackPlaying },
        { &MediaSession::SkipPrevious, "TrySkipPreviousAsync", RtPlaybackPlaying, RtPlaybackPlaying },
        { &MediaSession::Play, "TryPlayAsync", RtPlaybackPaused, RtPlaybackPlaying },
        { &MediaSession::Pause, "TryPauseAsync", RtPlaybackPlaying, RtPlaybackPaused },
        { &MediaSession::Stop, "TryStopAsync", RtPlaybackPlaying, RtPlaybackStopped },
    };
    Connect(session);
    for (const auto& c : cases) {
        // Written straight into the shared state, so no case depends on how the one before it
        // ended.
        state->session.status = c.statusBefore;
        state->session.position = 30 * S;
        ClearLog();
        EXPECT_TRUE((session.*c.command)()) << c.method;
        EXPECT_EQ(Log({ c.method }), Calls());
        EXPECT_EQ(c.statusAfter, state->session.status) << c.method;
    }
    // Reads what the last case left, so Stop has to stay last in the table. The position was set
    // to 30 s before it, so 0 can only come from the stop.
    EXPECT_EQ(0, state->session.position) << "stopped at the start";
}

TEST_F(MediaSessionTest, ACommandTheSessionRefusesOrDoesNotTakeGivesNothing)
{
    Connect(session);
    state->refuse = 1;
    EXPECT_FALSE(session.Play());
    EXPECT_EQ(RtPlaybackPaused, state->session.status);
    state->refuse = 0;
    // Leaves play as the one control enabled. SkipNext is still sent, as the log shows: the client
    // does not look at the controls first but takes the session's answer.
    state->session.enabled = 1 << RtPlayControl;
    EXPECT_FALSE(session.SkipNext());
    EXPECT_EQ(Log({ "TryPlayAsync", "TrySkipNextAsync" }), Calls());
}

TEST_F(MediaSessionTest, TheChordFollowsTheStatusTheChoiceAndTheControls)
{
    // One bit for each control, numbered from 0, so the shift less one sets them all.
    const int all = (1 << RtPlaybackControlCount) - 1;
    const int withoutStop = all & ~(1 << RtStopControl);
    // Stop is expected only while playing, with the stop control enabled and no pause asked for. A
    // playing session without the stop control gets a pause even when pauseInstead is 0, and every
    // status other than playing gets a play.
    const struct {
        int status;
        int pauseInstead;
        int enabled;
        const char* method;
        SessionChoice choice;
    } cases[] = {
        { RtPlaybackPlaying, 0, all, "TryStopAsync", SessionStopChoice },
        { RtPlaybackPlaying, 1, all, "TryPauseAsync", SessionPauseChoice },
        { RtPlaybackPlaying, 0, withoutStop, "TryPauseAsync", SessionPauseChoice },
        { RtPlaybackPlaying, 1, withoutStop, "TryPauseAsync", SessionPauseChoice },
        { RtPlaybackPaused, 0, all, "TryPlayAsync", SessionPlayChoice },
        { RtPlaybackPaused, 1, all, "TryPlayAsync", SessionPlayChoice },
        { RtPlaybackStopped, 0, all, "TryPlayAsync", SessionPlayChoice },
        { RtPlaybackStopped, 0, withoutStop, "TryPlayAsync", SessionPlayChoice },
        { RtPlaybackChanging, 0, all, "TryPlayAsync", SessionPlayChoice },
        { RtPlaybackOpened, 1, all, "TryPlayAsync", SessionPlayChoice },
        { RtPlaybackClosed, 0, all, "TryPlayAsync", SessionPlayChoice },
    };
    Connect(session);
    for (const auto& c : cases) {
        state->session.status = c.status;
        state->session.enabled = c.enabled;
        ClearLog();
        // No valid choice, so a PlayOrStop that left it unwritten would fail the comparison below.
        SessionChoice sent = (SessionChoice)-1;
        EXPECT_TRUE(session.PlayOrStop(c.pauseInstead, &sent)) << c.method << " from status " << c.status;
        EXPECT_EQ(c.choice, sent) << "from status " << c.status;
        // A single GetPlaybackInfo supplies both the status and the controls, and exactly one
        // command follows it.
        EXPECT_EQ(Log({ "GetPlaybackInfo", c.method }), Calls()) << "from status " << c.status;
    }
}

TEST_F(MediaSessionTest, IsPlayingReadsTheStatus)
{
    Connect(session);
    state->session.status = RtPlaybackPlaying;
    EXPECT_TRUE(session.IsPlaying());
    state->session.status = RtPlaybackPaused;
    EXPECT_FALSE(session.IsPlaying());
}

TEST_F(MediaSessionTest, StepsAndNudgesLandWithinTheSeekRange)
{
    // The landing is the position plus the step, held within the seek range. From 195 s a step of
    // 10 s gives 205 s, and a range ending at 200 s makes that 200000 ms although the track runs
    // to 240 s. With both seek bounds 0 the end takes over: 235 s plus 10 s lands at 240000 ms.
    const struct {
        const char* what;
        long long position, minSeek, maxSeek, end;
        int fiveSeconds;        // a nudge instead of a step of Step seconds
        int direction;
        long long landing;      // ms
    } cases[] = {
        { "a step forward", 60 * S, 0, 240 * S, 240 * S, 0, 1, 70000 },
        { "a step back", 60 * S, 0, 240 * S, 240 * S, 0, -1, 50000 },
        { "a nudge forward", 60 * S, 0, 240 * S, 240 * S, 1, 1, 65000 },
        { "a nudge back", 60 * S, 0, 240 * S, 240 * S, 1, -1, 55000 },
        { "a step past the end", 235 * S, 0, 240 * S, 240 * S, 0, 1, 240000 },
        { "a nudge past the start", 2 * S, 0, 240 * S, 240 * S, 1, -1, 0 },
        { "a step past the seek range's end", 195 * S, 0, 200 * S, 240 * S, 0, 1, 200000 },
        { "a step before the seek range's start", 35 * S, 30 * S, 240 * S, 240 * S, 0, -1, 30000 },
        { "no seek range: the end bounds", 235 * S, 0, 0, 240 * S, 0, 1, 240000 },
    };
    // The status stays paused throughout, so the position does not run on and the test needs no
    // fake clock.
    Connect(session);
    for (const auto& c : cases) {
        state->session.position = c.position;
        state->session.minSeek = c.minSeek;
        state->session.maxSeek = c.maxSeek;
        state->session.end = c.end;
        ClearLog();
        // SeekStep is given its length in seconds, here 10, while Nudge has a fixed 5 s and takes
        // only the direction.
        EXPECT_TRUE(c.fiveSeconds ? session.Nudge(c.direction) : session.SeekStep(c.direction, 10)) << c.what;
        EXPECT_EQ(Log({ "GetPlaybackInfo", "GetTimelineProperties",
                        "TryChangePlaybackPositionAsync " + std::to_string(c.landing) + " ms" }),
                  Calls())
            << c.what;
        EXPECT_EQ((int)c.landing, session.seekPositionMs) << c.what;
        // The length comes from the track's end and not from the seek range, so it is 240000 even
        // in the case whose range stops at 200 s.
        EXPECT_EQ(240000, session.seekLengthMs) << c.what;
        EXPECT_EQ(c.landing * Ms, state->session.position) << c.what;
    }
}

TEST_F(MediaSessionTest, WhilePlayingEachStepGoesOnFromThePositionNow)
{
    Connect(session);
    state->session.status = RtPlaybackPlaying;
    state->session.position = 60 * S;
    state->session.lastUpdated = T0;
    // Three seconds after the last update the track is at 63 s, so the step asks for 73 s.
    UseFakeClock(T0 + 3 * S);
    EXPECT_TRUE(session.SeekStep(1, 10));
    // The stand-in dates its new position with the same clock; half a second
    // later the next step starts half a second further on.
    UseFakeClock(T0 + 3500 * Ms);
    EXPECT_TRUE(session.SeekStep(1, 10));
    // Half a second after the second step landed at 83.5 s the track is at 84 s, and a step back
    // gives 74 s. Measured from the first position of 60 s it would have been 54 s.
    UseFakeClock(T0 + 4 * S);
    EXPECT_TRUE(session.SeekStep(-1, 10));
    EXPECT_EQ(Log({ "GetPlaybackInfo", "GetTimelineProperties", "TryChangePlaybackPositionAsync 73000 ms",
                    "GetPlaybackInfo", "GetTimelineProperties", "TryChangePlaybackPositionAsync 83500 ms",
                    "GetPlaybackInfo", "GetTimelineProperties", "TryChangePlaybackPositionAsync 74000 ms" }),
              Calls());
}

TEST_F(MediaSessionTest, ThePositionRunsOnAtThePlaybackRate)
{
    Connect(session);
    state->session.status = RtPlaybackPlaying;
    state->session.position = 60 * S;
    state->session.lastUpdated = T0;
    // The session gives a rate only when hasRate is set. The test above leaves it unset, and there
    // the position runs on at normal speed.
    state->session.hasRate = 1;
    state->session.rate = 2.0;
    // Three seconds at twice the speed are 6 s of the track, so the step goes from 66 s to 76 s.
    UseFakeClock(T0 + 3 * S);
    EXPECT_TRUE(session.SeekStep(1, 10));
    // The clock is not moved between the steps, so the second one goes from 76 s to 86 s.
    state->session.status = RtPlaybackPaused;
    EXPECT_TRUE(session.SeekStep(1, 10));
    EXPECT_EQ(Log({ "GetPlaybackInfo", "GetTimelineProperties", "TryChangePlaybackPositionAsync 76000 ms",
                    "GetPlaybackInfo", "GetTimelineProperties", "TryChangePlaybackPositionAsync 86000 ms" }),
              Calls());
}

TEST_F(MediaSessionTest, NoStepIsAskedOfASessionThatTakesNoPositionOrHasNoLength)
{
    Connect(session);
    // Takes away the one control a seek needs. Both steps end after GetPlaybackInfo, without
    // reading the timeline.
    state->session.enabled &= ~(1 << RtPlaybackPositionControl);
    EXPECT_FALSE(session.SeekStep(1, 10));
    EXPECT_FALSE(session.Nudge(-1));
    EXPECT_EQ(Log({ "GetPlaybackInfo", "GetPlaybackInfo" }), Calls());
    state->session.enabled = (1 << RtPlaybackControlCount) - 1;
    // With the end and the seek range's end both 0 there is no upper bound to hold a step to, so
    // the timeline is read but no position is asked for.
    state->session.end = 0;
    state->session.maxSeek = 0;
    ClearLog();
    EXPECT_FALSE(session.SeekStep(1, 10));
    EXPECT_EQ(Log({ "GetPlaybackInfo", "GetTimelineProperties" }), Calls());
}

TEST_F(MediaSessionTest, AnAnswerOnAnotherThreadWithinTheBoundIsWaitedFor)
{
    Connect(session);
    // The answer comes 100 ms after the call, from another thread. The commands return true, so
    // they waited for it.
    state->delayMs = 100;
    EXPECT_TRUE(session.SkipNext());
    // NULL is allowed for a caller that does not need to know which command was sent.
    EXPECT_TRUE(session.PlayOrStop(0, NULL));
    EXPECT_EQ(Log({ "TrySkipNextAsync", "GetPlaybackInfo", "TryPlayAsync" }), Calls());
}

TEST_F(MediaSessionTest, ACommandNeverAnsweredCostsOneBoundThenTheNextGoesThrough)
{
    session.answerTimeoutMs = TestBoundMs;
    // Done before completion is switched off, since finding the session needs an answer of its
    // own, the manager's.
    Connect(session);
    SetStandinCompletion(state, StandinNeverCompletes);
    DWORD start = GetTickCount();
    EXPECT_FALSE(session.SkipNext());
    DWORD elapsed = GetTickCount() - start;
    // GetTickCount moves in steps of some 10 to 16 ms, so a full wait can read a little short of
    // the bound.
    EXPECT_GE(elapsed, TestBoundMs - 20);
    // Less than two bounds: the command waits once and does not try again.
    EXPECT_LT(elapsed, 2 * TestBoundMs);
    // The operation given up on is cancelled, so it does not stay outstanding in the session.
    EXPECT_EQ(Log({ "TrySkipNextAsync", "Cancel" }), Calls());

    SetStandinCompletion(state, StandinCompletesLater);
    ClearLog();
    // The manager is still held, so only the session is asked for again, and one timeout does not
    // spoil the commands after it.
    EXPECT_TRUE(session.HasCurrentSession());
    EXPECT_TRUE(session.SkipNext());
    EXPECT_EQ(Log({ "GetCurrentSession", "TrySkipNextAsync" }), Calls());
}

TEST_F(MediaSessionTest, AManagerNeverAnsweredCostsOneBoundForTheWholeRun)
{
    session.answerTimeoutMs = TestBoundMs;
    // No Connect before this: the request for the manager is itself what goes unanswered.
    SetStandinCompletion(state, StandinNeverCompletes);
    ClearLog();
    DWORD start = GetTickCount();
    EXPECT_FALSE(session.HasCurrentSession());
    EXPECT_GE(GetTickCount() - start, TestBoundMs - 20);
    start = GetTickCount();
    EXPECT_FALSE(session.HasCurrentSession());
    EXPECT_FALSE(session.HasCurrentSession());
    // Both later questions together take less than half a bound, so neither waits for the manager
    // again.
    EXPECT_LT(GetTickCount() - start, TestBoundMs / 2);
    // There is no Cancel here, unlike for a command: the request stays outstanding so that a late
    // answer can still be used.
    EXPECT_EQ(Log({ "DllGetActivationFactory", "RequestAsync" }), Calls());

    // Answered late: the next command takes that answer.
    LONG completed = state->operationsCompleted;
    SetStandinCompletion(state, StandinCompletesLater);
    ASSERT_TRUE(Eventually([&] { return state->operationsCompleted > completed; }));
    EXPECT_TRUE(session.HasCurrentSession());
    // One RequestAsync for the whole test: the late answer was taken from the first request.
    EXPECT_EQ(Log({ "DllGetActivationFactory", "RequestAsync", "GetCurrentSession" }), Calls());
}

TEST_F(MediaSessionTest, SessionsComeAndGo)
{
    state->hasSession = 0;
    ClearLog();
    EXPECT_FALSE(session.HasCurrentSession());
    EXPECT_FALSE(session.SkipNext());
    EXPECT_FALSE(session.PlayOrStop(0, NULL));
    EXPECT_FALSE(session.SeekStep(1, 10));
    state->hasSession = 1;
    EXPECT_TRUE(session.HasCurrentSession());
    EXPECT_TRUE(session.SkipNext());
    state->hasSession = 0;
    EXPECT_FALSE(session.HasCurrentSession());
    EXPECT_FALSE(session.SkipNext());
    // With no session the commands make no call at all, so they add nothing here. The last
    // SkipNext is missing too: once GetCurrentSession finds none, the session held before is let
    // go and not used again.
    EXPECT_EQ(Log({ "DllGetActivationFactory", "RequestAsync", "GetCurrentSession", "GetCurrentSession",
                    "TrySkipNextAsync", "GetCurrentSession" }),
              Calls());
}

TEST_F(MediaSessionTest, ASessionWhosePlayerHasGoneFailsEveryCommand)
{
    Connect(session);
    // Set after Connect, so the client already holds the session when its calls begin to fail.
    // PlayOrStop, SeekStep and IsPlaying then end at GetPlaybackInfo, as the log shows.
    state->broken = 1;
    WCHAR title[8], artist[8];
    EXPECT_FALSE(session.SkipNext());
    EXPECT_FALSE(session.PlayOrStop(0, NULL));
    EXPECT_FALSE(session.SeekStep(1, 10));
    EXPECT_FALSE(session.IsPlaying());
    EXPECT_FALSE(session.ReadMediaProperties(title, 8, artist, 8));
    EXPECT_EQ(Log({ "TrySkipNextAsync", "GetPlaybackInfo", "GetPlaybackInfo", "GetPlaybackInfo",
                    "TryGetMediaPropertiesAsync" }),
              Calls());
}

TEST_F(MediaSessionTest, TheTitleAndArtistOfWhatPlays)
{
    // The size counts characters with the terminating zero: in 5, "A long title" leaves "A lo".
    // The Cyrillic and Japanese texts have to come through unchanged, and an empty title is an
    // answer too, so the read still succeeds.
    const struct {
        const WCHAR* title;
        const WCHAR* artist;
        int size;
        const WCHAR* titleRead;
        const WCHAR* artistRead;
    } cases[] = {
        { L"Stand-in track", L"Stand-in artist", 64, L"Stand-in track", L"Stand-in artist" },
        { L"\x041F\x0440\x0438\x0432\x0435\x0442", L"\x30A2\x30FC\x30C6\x30A3\x30B9\x30C8", 64,
          L"\x041F\x0440\x0438\x0432\x0435\x0442", L"\x30A2\x30FC\x30C6\x30A3\x30B9\x30C8" },
        { L"", L"", 64, L"", L"" },
        { L"A long title", L"Someone", 5, L"A lo", L"Some" },
    };
    Connect(session);
    for (const auto& c : cases) {
        lstrcpyW(state->session.title, c.title);
        lstrcpyW(state->session.artist, c.artist);
        WCHAR title[64], artist[64];
        EXPECT_TRUE(session.ReadMediaProperties(title, c.size, artist, c.size));
        EXPECT_STREQ(c.titleRead, title);
        EXPECT_STREQ(c.artistRead, artist);
    }
}

TEST_F(MediaSessionTest, TheTitleOfASessionThatNeverAnswersIsEmptyAfterOneBound)
{
    session.answerTimeoutMs = TestBoundMs;
    Connect(session);
    SetStandinCompletion(state, StandinNeverCompletes);
    // Filled beforehand to show that a failed read empties both buffers and does not leave the
    // text of an earlier track in them.
    WCHAR title[16] = L"stale", artist[16] = L"stale";
    EXPECT_FALSE(session.ReadMediaProperties(title, 16, artist, 16));
    EXPECT_STREQ(L"", title);
    EXPECT_STREQ(L"", artist);
    EXPECT_EQ(Log({ "TryGetMediaPropertiesAsync", "Cancel" }), Calls());
}

// Every object the session gave is released again once the client is gone
// and the operations' threads are done.
TEST_F(MediaSessionTest, NothingTheSessionGaveIsKept)
{
    {
        // A client of its own in an inner scope, so that it is destroyed before the objects are
        // counted. The fixture's session is not used here and so holds nothing.
        MediaSession client;
        Connect(client);
        WCHAR title[16], artist[16];
        EXPECT_TRUE(client.SkipNext());
        EXPECT_TRUE(client.PlayOrStop(1, NULL));
        EXPECT_TRUE(client.SeekStep(1, 10));
        EXPECT_TRUE(client.ReadMediaProperties(title, 16, artist, 16));
        state->session.hasRate = 1;
        EXPECT_TRUE(client.IsPlaying());
        EXPECT_TRUE(client.HasCurrentSession());
    }
    // Waited for and not read at once, because an operation's thread may let go of its last
    // reference after the client is gone.
    EXPECT_TRUE(Eventually([&] { return state->objects == 0; })) << state->objects << " objects left";
}

// The wait answers what does not start another command inside this one: the
// window is painted and a message sent from another thread is answered, but
// a button posted before and a timer due meanwhile wait for the message loop.
LONG Painted, TimerTicks, ButtonsTaken, SentAnswered;

LRESULT CALLBACK WatchedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint marks the window as painted. Without it the area would stay invalid and
        // WM_PAINT would be delivered again and again.
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        ++Painted;
        return 0;
    }
    case WM_TIMER:
        ++TimerTicks;
        return 0;
    case WM_LBUTTONDOWN:
        ++ButtonsTaken;
        return 0;
    case WM_APP:
        ++SentAnswered;
        return 0;
    }
    // Creating the window depends on this too: it fails unless WM_NCCREATE is answered with TRUE,
    // as DefWindowProcA does.
    return DefWindowProcA(window, message, wParam, lParam);
}

struct Sender {
    HWND window;
    StandinState* state;
    LONG callsBefore;
};

// Once the command waits for its answer: a pause in which the window's timer
// comes due, a message sent to the window, and then the answer.
DWORD WINAPI SendWhileTheCommandWaits(void* context)
{
    Sender* sender = (Sender*)context;
    Eventually([&] { return sender->state->calls > sender->callsBefore; });
    // Much longer than the timer's 10 ms, so the timer is due while the command still waits.
    Sleep(50);
    DWORD_PTR result;
    // Returns once the window's thread has handled the message, or after 5 s. That thread is
    // inside SkipNext, so the wait itself has to answer it.
    SendMessageTimeoutA(sender->window, WM_APP, 0, 0, SMTO_NORMAL, 5000, &result);
    // Last on purpose: the command cannot get its answer before the message has been dealt with.
    SetStandinCompletion(sender->state, StandinCompletesLater);
    return 0;
}

TEST_F(MediaSessionTest, WaitingPaintsAndAnswersButTakesNoInputAndNoTimer)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WatchedWindowProc;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.lpszClassName = "MediaSessionTestWindow";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, NULL, NULL,
                                  windowClass.hInstance, NULL);
    ASSERT_TRUE(window != NULL);
    MSG msg;
    // Clears what creating and showing the window left in the queue, the first paint among it, so
    // that the counts below start from nothing.
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    Connect(session);
    Painted = TimerTicks = ButtonsTaken = SentAnswered = 0;

    SetStandinCompletion(state, StandinNeverCompletes);
    // The paint, the button and the timer are all set up before the command, so each is there for
    // its wait to take or to leave.
    InvalidateRect(window, NULL, FALSE);
    PostMessageA(window, WM_LBUTTONDOWN, 0, 0);
    SetTimer(window, 1, 10, NULL);
    // Counted after Connect, so that the calls made for the connection do not start the helper
    // thread's work early.
    Sender sender = { window, state, state->calls };
    HANDLE thread = CreateThread(NULL, 0, SendWhileTheCommandWaits, &sender, 0, NULL);
    EXPECT_TRUE(session.SkipNext());
    EXPECT_GE(Painted, 1);
    EXPECT_EQ(1, SentAnswered);
    EXPECT_EQ(0, TimerTicks);
    EXPECT_EQ(0, ButtonsTaken);

    // The message loop then takes them, the button first.
    ASSERT_TRUE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
    EXPECT_EQ((UINT)WM_LBUTTONDOWN, msg.message);
    // Windows delivers WM_TIMER only when nothing posted and no paint is left for the window, so
    // getting it here also shows that no paint is pending.
    ASSERT_TRUE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
    EXPECT_EQ((UINT)WM_TIMER, msg.message);
    // The thread uses sender, which lies on this function's stack, and the window, so it has to
    // finish before either goes.
    WaitForSingleObject(thread, 5000);
    CloseHandle(thread);
    KillTimer(window, 1);
    DestroyWindow(window);
}

// RoInitialize makes the window's thread a single-threaded apartment, as the
// shell's dialogs want it, and the client's end leaves it as it was.
TEST_F(MediaSessionTest, TheThreadIsASingleThreadedApartmentWhileTheClientLives)
{
    {
        MediaSession client;
        EXPECT_TRUE(client.HasCurrentSession());
        // S_FALSE says that COM is already initialized on this thread with the same kind of
        // apartment; a multithreaded one would give RPC_E_CHANGED_MODE. It still counts as an
        // initialization, hence the CoUninitialize after it.
        EXPECT_EQ(S_FALSE, CoInitializeEx(NULL, COINIT_APARTMENTTHREADED));
        CoUninitialize();
    }
    // S_OK means that COM was not initialized on the thread any more. The fixture's session must
    // stay unused in this test, as its own initialization would turn this into S_FALSE.
    EXPECT_EQ(S_OK, CoInitializeEx(NULL, COINIT_APARTMENTTHREADED));
    CoUninitialize();
}

DWORD WINAPI SkipFromTheMultithreadedApartment(void*)
{
    // Before the client exists, so that the client meets a thread whose apartment is already
    // chosen and cannot be changed.
    CoInitializeEx(NULL, COINIT_MULTITHREADED);
    DWORD reached;
    {
        // The inner scope ends the client before CoUninitialize, while the thread's COM is still
        // there for its releases.
        MediaSession client;
        reached = client.HasCurrentSession() && client.SkipNext();
    }
    CoUninitialize();
    return reached;
}

TEST_F(MediaSessionTest, AThreadAlreadyInTheMultithreadedApartmentStaysThere)
{
    // An apartment belongs to a thread, so a thread of its own keeps the multithreaded one away
    // from the tests' thread. The result comes back as the exit code, 1 when the command went
    // through.
    HANDLE thread = CreateThread(NULL, 0, SkipFromTheMultithreadedApartment, NULL, 0, NULL);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 10000));
    DWORD reached = 0;
    GetExitCodeThread(thread, &reached);
    CloseHandle(thread);
    EXPECT_EQ(1u, reached);
}

// Without the class (Windows before 10, Wine without the stand-in): no
// session, nothing loaded of the class, and no later command looks again.
// HKEY_LOCAL_MACHINE is mapped to an empty key for the time of the test,
// which hides the registration from this process alone.
TEST_F(MediaSessionTest, WithoutTheClassThereIsNoSessionForTheRun)
{
    HKEY empty;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\QelVornikTests\\EmptyMachine", 0, NULL, 0,
                                             KEY_ALL_ACCESS, NULL, &empty, NULL));
    ASSERT_EQ(ERROR_SUCCESS, RegOverridePredefKey(HKEY_LOCAL_MACHINE, empty));
    ClearLog();
    EXPECT_FALSE(session.HasCurrentSession());
    // Undone before anything else is checked, because the mapping holds for the whole process and
    // would hide the class from every later test.
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, NULL);
    RegCloseKey(empty);
    // The registration is visible again, yet this client still answers no: it remembers that the
    // class was missing and does not look again.
    EXPECT_FALSE(session.HasCurrentSession());
    EXPECT_FALSE(session.SkipNext());
    EXPECT_EQ(Log(), Calls());

    // A new client does find the class, so that memory belongs to the client and not to the
    // process.
    MediaSession client;
    EXPECT_TRUE(client.HasCurrentSession()) << "the class is there again";
}

TEST_F(MediaSessionTest, WithoutTheEntryPointsThereIsNoSession)
{
    session.library = "qv-no-such-library.dll";
    ClearLog();
    EXPECT_FALSE(session.HasCurrentSession());
    EXPECT_FALSE(session.SkipNext());
    EXPECT_FALSE(session.SeekStep(1, 10));
    EXPECT_EQ(Log(), Calls());
}

}  // namespace
