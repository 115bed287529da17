// Which form each gesture takes, through the window procedure and the real
// player object: a player window first, in its own form; then, with other
// players chosen (MediaKeys), the media session the system calls current, as
// the stand-in session gives it; then the media keys.  Players and sessions
// come and go during a run, and the choice follows at the next command.
// With the switch off nothing of the sessions is touched at all.
#include <memory>
#include <string>
#include "app/AppFixture.h"
#include "player/MediaSession.h"
#include "player/Player.h"
#include "support/FakePlayer.h"
#include "tools/mediasession/StandinSessionState.h"

namespace {

typedef std::vector<std::string> Log;

StandinState* SharedState()
{
    return OpenOwnStandinState("QelVornikSessionFormTest");
}

class SessionFormTest : public AppFixture {
protected:
    enum Gesture { RightClick, LeftClick, Chord, RightHold, WheelAway, ForwardSide, TypedR };

    void SetUp() override
    {
        state = SharedState();
        ASSERT_TRUE(state != NULL);
        ResetStandinState(state);
        SetStandinCompletion(state, StandinCompletesAtOnce);
        state->session.status = RtPlaybackPlaying;
        state->session.position = 100 * TicksPerSecond;
        AppFixture::SetUp();
        app->settings->Feedback = 0;
    }

    // One gesture; what it sent is then in the three logs.
    void Do(Gesture gesture)
    {
        state->logStart = state->calls;
        TheSystemCallLog.inputs.clear();
        if (window_player)
            window_player->received.clear();
        switch (gesture) {
        case RightClick: Send(WM_RBUTTONDOWN); Send(WM_RBUTTONUP); break;
        case LeftClick: Send(WM_LBUTTONDOWN); Send(WM_LBUTTONUP); break;
        case Chord: Send(WM_LBUTTONDOWN); Send(WM_RBUTTONDOWN); Send(WM_RBUTTONUP); Send(WM_LBUTTONUP); break;
        case RightHold: Send(WM_RBUTTONDOWN); Send(WM_TIMER, ClickTimerId); Send(WM_RBUTTONUP); break;
        case WheelAway: Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0); break;
        case ForwardSide:
            Send(WM_XBUTTONDOWN, MAKEWPARAM(MK_XBUTTON2, XBUTTON2), 0);
            Send(WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON2), 0);
            break;
        case TypedR: Send(WM_KEYDOWN, 'R', 0x00130001); Send(WM_KEYUP, 'R', 0xC0130001); break;
        }
    }

    // The session's calls since the gesture, the asking for the current
    // session left out: it comes at every command.
    Log SessionCalls()
    {
        Log calls;
        for (LONG n = state->logStart; n < state->calls; ++n) {
            const StandinCall& call = state->log[n % StandinLogSize];
            std::string text = StandinCallNames[call.call];
            if (call.call == CurrentSessionCall || call.call == ActivationFactoryCall ||
                call.call == RequestManagerCall)
                continue;
            if (call.call == ChangePositionCall)
                text += " " + std::to_string(call.argument / TicksPerSecond);
            calls.push_back(text);
        }
        return calls;
    }

    // The virtual keys of the media keys sent since the gesture.
    std::vector<WORD> MediaKeys() const
    {
        std::vector<WORD> keys;
        for (size_t i = 0; i < TheSystemCallLog.inputs.size(); ++i)
            keys.push_back(TheSystemCallLog.inputs[i][0].key);
        return keys;
    }

    std::vector<PlayerMessage> WindowCommands() const
    {
        return window_player ? window_player->Commands() : std::vector<PlayerMessage>();
    }

    StandinState* state;
    std::unique_ptr<FakePlayer> window_player;
};

struct Expected {
    Log session;
    std::vector<WORD> mediaKeys;
    std::vector<PlayerMessage> window;
};

TEST_F(SessionFormTest, EachGestureTakesTheFormOfWhatIsThere)
{
    struct Row {
        const char* what;
        int mediaKeys, window, session;
        Expected expected[7];   // by Gesture
    };
    const std::vector<WORD> none;
    const Log nothing;
    // The switch off first: nothing of the sessions may have been made yet.
    const Row rows[] = {
        { "switch off, the session there", 0, 0, 1, {
            { nothing, none, {} }, { nothing, none, {} }, { nothing, none, {} }, { nothing, none, {} },
            { nothing, none, {} }, { nothing, none, {} }, { nothing, none, {} },
        } },
        { "switch on, the session only", 1, 0, 1, {
            { Log{ "TrySkipNextAsync" }, none, {} },
            { Log{ "TrySkipPreviousAsync" }, none, {} },
            { Log{ "GetPlaybackInfo", "TryStopAsync" }, none, {} },
            { Log{ "GetPlaybackInfo", "GetTimelineProperties", "TryChangePlaybackPositionAsync 110" }, none, {} },
            { nothing, { VK_VOLUME_UP }, {} },
            { Log{ "GetPlaybackInfo", "GetTimelineProperties", "TryChangePlaybackPositionAsync 105" }, none, {} },
            { nothing, none, {} },
        } },
        { "switch on, a player window and the session", 1, 1, 1, {
            { nothing, none, { Command(40048) } },
            { nothing, none, { Command(40044) } },
            { nothing, none, { Command(40047) } },
            { nothing, none, { Jump(110000) } },
            { nothing, none, { Command(40058) } },
            { nothing, none, { Command(40060) } },
            { nothing, none, { Command(40022) } },
        } },
        { "switch on, nothing but the media keys", 1, 0, 0, {
            { nothing, { VK_MEDIA_NEXT_TRACK }, {} },
            { nothing, { VK_MEDIA_PREV_TRACK }, {} },
            { nothing, { VK_MEDIA_PLAY_PAUSE }, {} },
            { nothing, none, {} },
            { nothing, { VK_VOLUME_UP }, {} },
            { nothing, none, {} },
            { nothing, none, {} },
        } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        app->settings->MediaKeys = row.mediaKeys;
        state->hasSession = row.session;
        window_player.reset(row.window ? new FakePlayer : NULL);
        if (window_player)
            window_player->version = 0x5092;
        for (int g = RightClick; g <= TypedR; ++g) {
            SCOPED_TRACE(g);
            // The chord finds the session or the player playing each time, the
            // steps start from 100 s.
            state->session.status = RtPlaybackPlaying;
            state->session.position = 100 * TicksPerSecond;
            state->session.lastUpdated = 0;
            if (window_player)
                window_player->playState = 1;
            Do((Gesture)g);
            EXPECT_EQ(row.expected[g].session, SessionCalls());
            EXPECT_EQ(row.expected[g].mediaKeys, MediaKeys());
            EXPECT_EQ(row.expected[g].window, WindowCommands());
        }
        if (!row.mediaKeys) {
            EXPECT_EQ(NULL, app->player->session) << "nothing of the sessions loaded";
        }
    }
}

// The choice is made at each command: a session that appears gets the next
// one, a player window started meanwhile wins over it, and once both are gone
// the media keys take over.
TEST_F(SessionFormTest, SessionsAndPlayersComingAndGoingChangeTheNextCommand)
{
    app->settings->MediaKeys = 1;
    Do(RightClick);
    EXPECT_EQ(std::vector<WORD>(1, VK_MEDIA_NEXT_TRACK), MediaKeys());
    state->hasSession = 1;
    Do(RightClick);
    EXPECT_EQ(Log{ "TrySkipNextAsync" }, SessionCalls());
    EXPECT_TRUE(MediaKeys().empty());
    window_player.reset(new FakePlayer);
    window_player->version = 0x5092;
    Do(RightClick);
    EXPECT_EQ(Log(), SessionCalls());
    EXPECT_EQ(std::vector<PlayerMessage>(1, Command(40048)), WindowCommands());
    window_player.reset();
    Do(LeftClick);
    EXPECT_EQ(Log{ "TrySkipPreviousAsync" }, SessionCalls());
    state->hasSession = 0;
    Do(LeftClick);
    EXPECT_EQ(std::vector<WORD>(1, VK_MEDIA_PREV_TRACK), MediaKeys());
}

// A session that never answers: the command waits one bound and nothing more
// goes out for it, no media key in its place; the next command goes through.
TEST_F(SessionFormTest, ASessionThatNeverAnswersCostsOneBoundAndSendsNothingMore)
{
    app->settings->MediaKeys = 1;
    state->hasSession = 1;
    Do(RightClick);
    ASSERT_EQ(Log{ "TrySkipNextAsync" }, SessionCalls());
    SetStandinCompletion(state, StandinNeverCompletes);
    DWORD start = GetTickCount();
    Do(RightClick);
    DWORD waited = GetTickCount() - start;
    EXPECT_GE(waited, SessionAnswerTimeoutMs - 50);
    EXPECT_LT(waited, 2 * SessionAnswerTimeoutMs);
    EXPECT_TRUE(MediaKeys().empty());
    SetStandinCompletion(state, StandinCompletesAtOnce);
    Do(LeftClick);
    EXPECT_EQ(Log{ "TrySkipPreviousAsync" }, SessionCalls());
}

// The feedback after a session's command: what was done, where a step landed
// against the media's length, and the session's title and artist, asked for
// after the command.
TEST_F(SessionFormTest, FeedbackNamesWhatTheSessionPlaysAfterTheCommand)
{
    app->settings->MediaKeys = 1;
    app->settings->Feedback = 1;
    state->hasSession = 1;
    lstrcpyW(state->session.title, L"\x041f\x0435\x0441\x043d\x044f");
    Do(RightClick);
    EXPECT_EQ((Log{ "TrySkipNextAsync", "TryGetMediaPropertiesAsync" }), SessionCalls());
    EXPECT_EQ(std::wstring(L"Next"), std::wstring(app->feedback->lines[0]));
    EXPECT_EQ(std::wstring(L"Stand-in artist - \x041f\x0435\x0441\x043d\x044f"),
              std::wstring(app->feedback->lines[1]));
    state->session.position = 100 * TicksPerSecond;
    state->session.lastUpdated = 0;
    Do(RightHold);
    EXPECT_EQ(std::wstring(L"1:50 / 4:00"), std::wstring(app->feedback->lines[0]));
    Do(Chord);
    EXPECT_EQ(std::wstring(L"Stop"), std::wstring(app->feedback->lines[0])) << "the session plays";
}

}  // namespace
