// The stand-in player itself, in a process of its own and driven through the
// program's link: what it answers as each kind of player, what it logs, how
// it hangs, and how it follows the media keys, all of which the journeys and
// `make run` count on.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "StandinFixture.h"
#include "player/PlayerCommandForms.h"

namespace {

typedef std::vector<std::string> Lines;

const int AnswerTimeoutMs = 15000;

// The log without its first line, the start.
Lines Received(const StandinProcess& player)
{
    Lines lines = player.LogLines();
    if (!lines.empty() && lines[0].compare(0, 6, "START ") == 0)
        lines.erase(lines.begin());
    return lines;
}

Lines List(const char* const* lines)
{
    Lines list;
    for (; *lines; ++lines)
        list.push_back(*lines);
    return list;
}

typedef StandinFixture StandinTest;

TEST_F(StandinTest, AnswersASeekStepAsThePlayerWould)
{
    struct Case {
        const char* options;
        int direction;
        int result;
        const char* received[5];
    };
    static const Case cases[] = {
        { "", 1, 1, { "USER 0 0", "USER 1 105", "USER 0 105", "JUMP 10000", NULL } },
        { "/oldversion", -1, 1, { "USER 0 0", "KEYDOWN 25 014B0001", "KEYUP 25 C14B0001", NULL } },
        { "/notrack", 1, 0, { "USER 0 0", "USER 1 105", "USER 0 105", NULL } },
        { "/failjump", 1, 0, { "USER 0 0", "USER 1 105", "USER 0 105", "JUMP 10000", NULL } },
        { "/current", -1, 1, { "USER 0 0", "USER 1 105", "USER 0 105", "JUMP 0", NULL } },
        { "/emulator", 1, 1, { "USER 0 0", "USER 1 105", "USER 0 105", "JUMP 10000", NULL } },
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        StandinProcess player;
        ASSERT_EQ(1, player.Start(cases[i].options)) << cases[i].options;
        EXPECT_EQ(cases[i].result, remote.SeekStep(cases[i].direction)) << cases[i].options;
        EXPECT_EQ(List(cases[i].received), Received(player)) << cases[i].options;
    }
}

TEST_F(StandinTest, PlaysAndPauses)
{
    StandinProcess player;
    ASSERT_EQ(1, player.Start(""));
    EXPECT_EQ(0, IsPlaying(link));
    remote.Send(PlayCommand);
    // The chord finds it playing and pauses it.
    settings.PlayPause = 1;
    EXPECT_EQ(1, remote.PlayOrStop());
    EXPECT_EQ(0, IsPlaying(link));
    static const char* const received[] = {
        "USER 0 104", "USER 0 0", "KEYDOWN 58 002D0001", "KEYUP 58 C02D0001", "USER 0 104",
        "KEYDOWN 43 002E0001", "KEYUP 43 C02E0001", "USER 0 104", NULL,
    };
    EXPECT_EQ(List(received), Received(player));
}

// Each kind of stand-in through the link: the 1.x line acts on keys, today's
// player and the emulator on their command ids, and they answer the play
// state each in its own way (the emulator knows no pause).
TEST_F(StandinTest, ActsAsEachKindOfPlayer)
{
    struct Case {
        const char* options;
        LRESULT pausedState;    // the play-state answer while paused
        const char* received[14];
    };
    static const Case cases[] = {
        { "", 3,
          { "USER 0 0", "KEYDOWN 58 002D0001", "KEYUP 58 C02D0001", "USER 0 104", "KEYDOWN 43 002E0001",
            "USER 0 104", "KEYDOWN 52 00130001", "KEYUP 52 C0130001", NULL } },
        { "/current", 3,
          { "USER 0 0", "COMMAND 40045", "USER 0 104", "COMMAND 40046", "USER 0 104", "COMMAND 40022", NULL } },
        { "/emulator", 0,
          { "USER 0 0", "COMMAND 40045", "USER 0 104", "COMMAND 40046", "USER 0 104", "COMMAND 40022", NULL } },
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        StandinProcess player;
        ASSERT_EQ(1, player.Start(c.options)) << c.options;
        Player fresh(&settings);
        EXPECT_EQ(1, fresh.Send(PlayCommand)) << c.options;
        EXPECT_EQ(1, IsPlaying(fresh.link)) << c.options;
        EXPECT_EQ(0, fresh.ForwardKeyDown('C', 0x002E0001)) << c.options;
        EXPECT_EQ(c.pausedState, SendMessageA(player.window, WM_USER, 0, 104)) << c.options;
        EXPECT_EQ(0, fresh.ForwardKeyDown('R', 0x00130001)) << c.options;
        EXPECT_EQ(0, fresh.ForwardKeyUp('R', 0xC0130001)) << c.options;
        EXPECT_EQ(List(c.received), Received(player)) << c.options;
    }
}

// The stand-in told to hang on the command after the version query: the
// command comes back after about a second, and once the player answers again
// the next one reaches it.
TEST_F(StandinTest, WhenHungHoldsUpACommandOnlyForTheBound)
{
    StandinProcess player;
    ASSERT_EQ(1, player.Start("/current /hang:1:3000"));
    DWORD start = GetTickCount();
    EXPECT_EQ(0, remote.Send(NextTrackCommand));
    EXPECT_LT(GetTickCount() - start, 2500u);
    DWORD_PTR answer;
    while (!SendMessageTimeoutA(player.window, WM_NULL, 0, 0, SMTO_NORMAL, 500, &answer) &&
           GetTickCount() - start < (DWORD)AnswerTimeoutMs) {
    }
    EXPECT_EQ(1, remote.Send(NextTrackCommand));
    static const char* const received[] = { "USER 0 0", "COMMAND 40048", "HANG 3000", "COMMAND 40048", NULL };
    EXPECT_EQ(List(received), Received(player));
}

// Waits for the stand-in to have logged count lines, for as long as the
// other process may take to handle what it was sent.
Lines ReceivedOnceThere(const StandinProcess& player, size_t count)
{
    DWORD start = GetTickCount();
    Lines lines = Received(player);
    while (lines.size() < count && GetTickCount() - start < (DWORD)AnswerTimeoutMs) {
        Sleep(20);
        lines = Received(player);
    }
    return lines;
}

// In its media-key mode the stand-in is a player of another family: the link
// finds no player window, so the commands go out as media keys, which reach
// the stand-in's keyboard hook across processes, down and up, by name.  Other
// keys are not its business.
TEST_F(StandinTest, InMediaKeyModeIsNoPlayerAndFollowsTheMediaKeys)
{
    StandinProcess listener;
    ASSERT_EQ(1, listener.Start("/mediakeys", MediaKeyListenerClassName));
    EXPECT_EQ(0, link.LocateWinamp());
    INPUT shift[2];
    ZeroMemory(shift, sizeof shift);
    shift[0].type = shift[1].type = INPUT_KEYBOARD;
    shift[0].ki.wVk = shift[1].ki.wVk = VK_SHIFT;
    shift[1].ki.dwFlags = KEYEVENTF_KEYUP;
    EXPECT_EQ(2u, SendInput(2, shift, sizeof(INPUT)));
    settings.MediaKeys = 1;
    EXPECT_EQ(1, remote.Send(NextTrackCommand));
    EXPECT_EQ(1, remote.Send(PreviousTrackCommand));
    EXPECT_EQ(1, remote.PlayOrStop());
    EXPECT_EQ(1, remote.VolumeStep(1));
    EXPECT_EQ(1, remote.VolumeStep(-1));
    EXPECT_EQ(0, remote.SeekStep(1));
    static const char* const received[] = {
        "MEDIAKEY DOWN B0 E019 next track", "MEDIAKEY UP B0 E019 next track",
        "MEDIAKEY DOWN B1 E010 previous track", "MEDIAKEY UP B1 E010 previous track",
        "MEDIAKEY DOWN B3 E022 play/pause", "MEDIAKEY UP B3 E022 play/pause",
        "MEDIAKEY DOWN AF E030 volume up", "MEDIAKEY UP AF E030 volume up",
        "MEDIAKEY DOWN AE E02E volume down", "MEDIAKEY UP AE E02E volume down", NULL,
    };
    EXPECT_EQ(List(received), ReceivedOnceThere(listener, 10));
}

}  // namespace
