// The link against a player window in the test's own process, message by
// message.  The link searches every top-level window of the desktop, so these
// run alone on it.
#include <gtest/gtest.h>
#include <vector>
#include "settings/Settings.h"
#include "support/FakePlayer.h"
#include "winamp/KeyCommands.h"
#include "winamp/WinampLink.h"

namespace {

typedef std::vector<PlayerMessage> Messages;

// Inside this namespace it hides the function of the same name and parameters from FakePlayer.h.
PlayerMessage Query(WPARAM wParam, LPARAM lParam)
{
    PlayerMessage m = { WM_USER, wParam, lParam };
    return m;
}

const PlayerMessage VersionQuery = Query(0, 0);
const PlayerMessage LengthQuery = Query(1, 105);
const PlayerMessage PositionQuery = Query(0, 105);
const PlayerMessage PlayStateQuery = Query(0, 104);

// Copies a table into a vector, so that it can be compared with what a player received in one
// step, length included.
Messages List(const PlayerMessage* messages, size_t count)
{
    return Messages(messages, messages + count);
}

// googletest builds this anew for each test, so a test starts with default settings and a link
// that has not searched yet. settings comes before link because the link is given its address.
class WinampLinkTest : public ::testing::Test {
protected:
    WinampLinkTest() : link(NULL, &settings) {}
    Settings settings;
    WinampLink link;
};

// Every operation that talks to the player, with what it gave.
std::vector<LRESULT> TalkToThePlayer(WinampLink& link)
{
    // Seven results, one for each call; the test that expects all zeros relies on that number.
    std::vector<LRESULT> results;
    results.push_back(link.LocateWinamp());
    results.push_back(link.IsPlaying());
    results.push_back(link.SendKeyCommand(NextCommand.key, NextCommand.lParam));
    results.push_back(link.SeekStep(-1));
    results.push_back(link.SeekStep(1));
    results.push_back(link.ForwardKeyDown('Z', 0x002C0001));
    results.push_back(link.ForwardKeyUp('Z', 0xC02C0001));
    return results;
}

TEST_F(WinampLinkTest, WithoutThePlayersClassEverythingGivesZeroAndSendsNothing)
{
    // Near misses in letter case, by a trailing blank, by one letter more and by one less. Windows
    // itself matches class names without regard to case, so the first three check that the link
    // compares the exact spelling.
    static const char* const impostors[] = {
        "winamp v1.x", "WINAMP V1.X", "Winamp V1.x", "Winamp v1.x ", "Winamp v1.xx", "Winamp v1.", "Winamp",
    };
    for (size_t i = 0; i < sizeof impostors / sizeof impostors[0]; ++i) {
        FakePlayer impostor(impostors[i]);
        // A playing state and a key answer other than 0, so that a message which got through would
        // show in the results as well as in the list.
        impostor.playState = 1;
        impostor.keyResult = 7;
        EXPECT_EQ(std::vector<LRESULT>(7, 0), TalkToThePlayer(link)) << impostors[i];
        EXPECT_EQ(Messages(), impostor.received) << impostors[i];
        EXPECT_EQ(NULL, link.playerWindow);
        EXPECT_EQ(0, link.found);
    }
}

TEST_F(WinampLinkTest, SearchFindsThePlayerAmongOtherWindows)
{
    // New windows open on top, so there is an impostor on either side of the player in the order
    // of the desktop, and the search must pass over the upper one without stopping.
    FakePlayer impostor("Winamp v1.xx");
    FakePlayer player;
    FakePlayer later("winamp");
    // IsWinampWindow judges the cached window and does not search: it gives 0 here although a
    // player is already open.
    EXPECT_EQ(0, link.IsWinampWindow());
    EXPECT_EQ(1, link.SearchWinampWindow());
    EXPECT_EQ(player.window, link.playerWindow);
    EXPECT_EQ(1, link.found);
    EXPECT_EQ(1, link.IsWinampWindow());
}

TEST_F(WinampLinkTest, CachedPlayerIsUsedWhileItLasts)
{
    FakePlayer first;
    ASSERT_EQ(1, link.LocateWinamp());
    FakePlayer second;  // stands before the first in a new search
    // Shows that a new search would pick the second player, so the messages that reach the first
    // below can only come from the cached window.
    WinampLink fresh(NULL, &settings);
    ASSERT_EQ(1, fresh.SearchWinampWindow());
    ASSERT_EQ(second.window, fresh.playerWindow);

    EXPECT_EQ(1, link.SendKeyCommand(NextCommand.key, NextCommand.lParam));
    // The key-down and the key-up.
    EXPECT_EQ(2u, first.received.size());
    EXPECT_EQ(Messages(), second.received);
}

TEST_F(WinampLinkTest, PlayerClosedAndStartedAgainIsFoundAgain)
{
    // On the heap, so that its window can be closed in the middle of the test.
    FakePlayer* first = new FakePlayer;
    ASSERT_EQ(1, link.SendKeyCommand(NextCommand.key, NextCommand.lParam));
    ASSERT_EQ(first->window, link.playerWindow);
    delete first;
    EXPECT_EQ(0, link.IsWinampWindow());

    FakePlayer second;
    // A single call has to notice the dead window, search again and send: the new player gets the
    // whole command, and nothing of the earlier one.
    EXPECT_EQ(1, link.SendKeyCommand(PreviousCommand.key, PreviousCommand.lParam));
    const PlayerMessage expected[] = { KeyDown('Z', 0x002C0001), KeyUp('Z', 0xC02C0001) };
    EXPECT_EQ(List(expected, 2), second.received);
    EXPECT_EQ(second.window, link.playerWindow);
}

TEST_F(WinampLinkTest, PlayerGoneWithNoOtherLeavesNothingCached)
{
    FakePlayer* player = new FakePlayer;
    ASSERT_EQ(1, link.LocateWinamp());
    delete player;
    // The failed search also clears the cache, so the dead window's handle is not kept.
    EXPECT_EQ(0, link.SendKeyCommand(NextCommand.key, NextCommand.lParam));
    EXPECT_EQ(NULL, link.playerWindow);
    EXPECT_EQ(0, link.found);
}

// The key-down and key-up lParams are those of the keyboard itself: scan code
// (set 1) in bits 16-23, extended flag in bit 24, bits 30 and 31 on key up.
TEST_F(WinampLinkTest, KeyCommandsArriveAsKeyDownAndKeyUp)
{
    struct Case {
        KeyCommand command;
        int playPause;
        WPARAM key;
        LPARAM down, up;
    };
    // For 'Z' the scan code 2C in bits 16-23 and a repeat count of 1 make 0x002C0001, and bits 30
    // and 31 turn that into 0xC02C0001. The left arrow has the extended flag too, hence
    // 0x014B0001. PlayPause changes the stop command alone, from 'V' to 'C'. The casts are there
    // because a constant such as 0xC02C0001 is unsigned and too large for a signed 32-bit LPARAM,
    // which a braced list would refuse.
    static const Case cases[] = {
        { PreviousCommand, 0, 'Z', 0x002C0001, (LPARAM)0xC02C0001 },
        { PlayCommand, 0, 'X', 0x002D0001, (LPARAM)0xC02D0001 },
        { StopCommand, 0, 'V', 0x002F0001, (LPARAM)0xC02F0001 },
        { NextCommand, 0, 'B', 0x00300001, (LPARAM)0xC0300001 },
        { PreviousCommand, 1, 'Z', 0x002C0001, (LPARAM)0xC02C0001 },
        { PlayCommand, 1, 'X', 0x002D0001, (LPARAM)0xC02D0001 },
        { StopCommand, 1, 'C', 0x002E0001, (LPARAM)0xC02E0001 },    // stop becomes pause
        { NextCommand, 1, 'B', 0x00300001, (LPARAM)0xC0300001 },
        { PauseCommand, 0, 'C', 0x002E0001, (LPARAM)0xC02E0001 },
        { RewindCommand, 0, VK_LEFT, 0x014B0001, (LPARAM)0xC14B0001 },
        { FastForwardCommand, 0, VK_RIGHT, 0x014D0001, (LPARAM)0xC14D0001 },
    };
    FakePlayer player;
    // SendKeyCommand must still give 1: its result tells that the command was sent, not what the
    // player answered.
    player.keyResult = 5;
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        settings.PlayPause = c.playPause;
        // The player is shared by all the cases, so each one starts with an empty list.
        player.received.clear();
        EXPECT_EQ(1, link.SendKeyCommand(c.command.key, c.command.lParam)) << "case " << i;
        const PlayerMessage expected[] = { KeyDown(c.key, c.down), KeyUp(c.key, c.up) };
        EXPECT_EQ(List(expected, 2), player.received) << "case " << i;
    }
}

TEST_F(WinampLinkTest, OnlyPlayStateOneIsPlaying)
{
    struct Case {
        LRESULT playState;
        int playing;
    };
    // 0x101 has 1 in its low byte, so it would count as playing if the answer were cut to a byte.
    static const Case cases[] = { { 1, 1 }, { 3, 0 }, { 0, 0 }, { 2, 0 }, { -1, 0 }, { 0x101, 0 } };
    FakePlayer player;
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        player.playState = cases[i].playState;
        player.received.clear();
        EXPECT_EQ(cases[i].playing, link.IsPlaying()) << "state " << cases[i].playState;
        // Exactly one query for each call, and no version query.
        EXPECT_EQ(Messages(1, PlayStateQuery), player.received);
    }
}

TEST_F(WinampLinkTest, SeekStepAsksAndJumps)
{
    struct Case {
        const char* what;
        LRESULT version, lengthSeconds, positionMs, jumpResult;
        int step, direction;
        int result;
        PlayerMessage expected[4];      // after the version query; ends at message 0
    };
    // Ends the expected list of a row; a real entry has a message number other than 0.
    const PlayerMessage none = { 0, 0, 0 };
    // What a player below version 0x16AF gets in place of queries and a jump. The arrow keys carry
    // no distance, so Step plays no part, and direction 0 sends no key and still gives 1.
    const PlayerMessage left[] = { KeyDown(VK_LEFT, 0x014B0001), KeyUp(VK_LEFT, 0xC14B0001) };
    const PlayerMessage right[] = { KeyDown(VK_RIGHT, 0x014D0001), KeyUp(VK_RIGHT, 0xC14D0001) };
    // Step is in seconds and positions in milliseconds: 100000 + 10 * 1000 gives 110000, and
    // 100000 - 7 * 1000 gives 93000. The target stays within the track: 4000 - 10000 becomes 0,
    // and 195000 + 10000 becomes 200 * 1000. In the last rows a length of 2147483 seconds caps the
    // jump at 2147483000, and 5000000 seconds, more milliseconds than 32 bits hold, must not pull
    // the target of 110000 down. With both too large the jump stops at 0x7FFFFFFF.
    const Case cases[] = {
        { "older player, back", 0x16AE, 200, 100000, 0, 10, -1, 1, { left[0], left[1], none } },
        { "older player, forward", 0x16AE, 200, 100000, 0, 10, 1, 1, { right[0], right[1], none } },
        { "older player, no direction", 0x16AE, 200, 100000, 0, 10, 0, 1, { none } },
        { "older player, its keys fail", 0x16AE, -1, -1, 1, 10, -1, 1, { left[0], left[1], none } },
        { "version taken as signed", (LRESULT)0xFFFFFFFF, 200, 100000, 0, 10, 1, 1, { right[0], right[1], none } },
        { "forward", 0x16AF, 200, 100000, 0, 10, 1, 1, { LengthQuery, PositionQuery, Jump(110000), none } },
        { "back", 0x16AF, 200, 100000, 0, 7, -1, 1, { LengthQuery, PositionQuery, Jump(93000), none } },
        { "newer player", 0x2000, 200, 100000, 0, 10, 1, 1, { LengthQuery, PositionQuery, Jump(110000), none } },
        { "back past the start", 0x16AF, 200, 4000, 0, 10, -1, 1, { LengthQuery, PositionQuery, Jump(0), none } },
        { "forward past the end", 0x16AF, 200, 195000, 0, 10, 1, 1,
          { LengthQuery, PositionQuery, Jump(200000), none } },
        { "exactly to the end", 0x16AF, 200, 190000, 0, 10, 1, 1,
          { LengthQuery, PositionQuery, Jump(200000), none } },
        { "no track: length -1", 0x16AF, -1, 100000, 0, 10, 1, 0, { LengthQuery, PositionQuery, none } },
        { "no track: position -1", 0x16AF, 200, -1, 0, 10, -1, 0, { LengthQuery, PositionQuery, none } },
        { "failed jump", 0x16AF, 200, 100000, 1, 10, 1, 0, { LengthQuery, PositionQuery, Jump(110000), none } },
        { "jump error -1", 0x16AF, 200, 100000, -1, 10, 1, 0, { LengthQuery, PositionQuery, Jump(110000), none } },
        // No sum may overflow, whatever the player answers.
        { "position near the top", 0x16AF, 2147483, 0x7FFFFFF0, 0, 100, 1, 1,
          { LengthQuery, PositionQuery, Jump(2147483000), none } },
        { "length beyond 32-bit milliseconds", 0x16AF, 5000000, 100000, 0, 10, 1, 1,
          { LengthQuery, PositionQuery, Jump(110000), none } },
        { "both beyond", 0x16AF, 0x7FFFFFFF, 0x7FFFFFF0, 0, 100, 1, 1,
          { LengthQuery, PositionQuery, Jump(0x7FFFFFFF), none } },
    };
    FakePlayer player;
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        player.version = c.version;
        player.lengthSeconds = c.lengthSeconds;
        player.positionMs = c.positionMs;
        player.jumpResult = c.jumpResult;
        // One column serves both answers: in the row where the keys fail they answer 1, and the
        // step still gives 1.
        player.keyResult = c.jumpResult;
        settings.Step = c.step;
        player.received.clear();
        EXPECT_EQ(c.result, link.SeekStep(c.direction)) << c.what;
        // SeekStep asks for the version on every call here, even of a player it has already asked,
        // so each list starts with that query.
        Messages expected(1, VersionQuery);
        for (int m = 0; c.expected[m].message != 0; ++m)
            expected.push_back(c.expected[m]);
        EXPECT_EQ(expected, player.received) << c.what;
    }
}

TEST_F(WinampLinkTest, OnlyThePlayersKeysArePassedOn)
{
    struct Case {
        WPARAM key;
        LPARAM down;
        int forwarded;
    };
    // The pairs lie close together on purpose: 'A' stays behind while 'S' is passed on, and the
    // same goes for the numeric pad's 0 and 5.
    static const Case cases[] = {
        { 'A', 0x001E0001, 0 },
        { 'R', 0x00130001, 1 },
        { 'S', 0x001F0001, 1 },
        { VK_UP, 0x01480001, 1 },
        { VK_NUMPAD5, 0x004C0001, 1 },
        { VK_NUMPAD0, 0x00520001, 0 },
    };
    FakePlayer player;
    // A value that the link would not produce by itself, so getting it back shows that the
    // player's own answer is handed through.
    player.keyResult = 0x1234;
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        // With a link that has not searched, a null playerWindow afterwards proves that no search
        // was made.
        WinampLink fresh(NULL, &settings);
        player.received.clear();
        // The key-up lParam is the key-down's with the key-up flags added, and the player must
        // receive it unchanged.
        LPARAM up = c.down | KeyUpFlags;
        EXPECT_EQ(c.forwarded ? 0x1234 : 0, fresh.ForwardKeyDown(c.key, c.down)) << "key " << c.key;
        // A key that is not passed on makes no search.
        EXPECT_EQ(c.forwarded ? player.window : NULL, fresh.playerWindow) << "key " << c.key;
        EXPECT_EQ(c.forwarded ? 0x1234 : 0, fresh.ForwardKeyUp(c.key, up)) << "key " << c.key;
        Messages expected;
        if (c.forwarded) {
            expected.push_back(KeyDown(c.key, c.down));
            expected.push_back(KeyUp(c.key, up));
        }
        // For a key that is not passed on the list is empty: neither its key-down nor its key-up
        // may reach the player.
        EXPECT_EQ(expected, player.received) << "key " << c.key;
    }
}

}  // namespace
