// The player object and its link against a player window in the test's own
// process, message by message.  The link searches every top-level window of
// the desktop, so these run alone on it.
#include <gtest/gtest.h>
#include <vector>
#include <string>
#include "PlayState.h"
#include "player/Player.h"
#include "player/PlayerCommandForms.h"
#include "settings/Settings.h"
#include "support/FakePlayer.h"
#include "system/SystemCalls.h"

namespace {

typedef std::vector<PlayerMessage> Messages;

// The second number picks the question. For 105 the first number chooses between the track's
// length in seconds (1) and the position in milliseconds (0).
const PlayerMessage VersionQuery = Query(0, 0);
const PlayerMessage LengthQuery = Query(1, 105);
const PlayerMessage PositionQuery = Query(0, 105);
const PlayerMessage PlayStateQuery = Query(0, 104);

// Makes a vector of an array, so that one EXPECT_EQ compares the order and number of messages as
// well as their contents. The count is given by hand and must match the array.
Messages List(const PlayerMessage* messages, size_t count)
{
    return Messages(messages, messages + count);
}

class WinampLinkTest : public ::testing::Test {
protected:
    // The link is the player's own, not a second one, so what a test reads in it is what the
    // player's commands left there. Members are built in the order of their declaration: settings
    // must stand before player, which takes its address, and player before link.
    WinampLinkTest() : player(&settings), link(player.link) {}
    Settings settings;
    Player player;
    WinampLink& link;
};

// Every operation that talks to the player, with what it gave.
std::vector<LRESULT> TalkToThePlayer(Player& player)
{
    // Nine results, with that of LocateWinamp first. Callers compare them with vectors of nine and
    // one sets index 0 by itself, so an operation added here changes those too.
    std::vector<LRESULT> results;
    results.push_back(player.link.LocateWinamp());
    results.push_back(IsPlaying(player.link));
    results.push_back(player.Send(NextTrackCommand));
    results.push_back(player.SeekStep(-1));
    results.push_back(player.SeekStep(1));
    results.push_back(player.ForwardKeyDown('Z', 0x002C0001));
    results.push_back(player.ForwardKeyUp('Z', 0xC02C0001));
    results.push_back(player.VolumeStep(1));
    results.push_back(player.PlayOrStop());
    return results;
}

TEST_F(WinampLinkTest, WithoutThePlayersClassEverythingGivesZeroAndSendsNothing)
{
    // Near misses by case, by a trailing blank and by a letter more or less. FindWindow ignores
    // case in class names, so the first three would pass a search that relied on it alone.
    static const char* const impostors[] = {
        "winamp v1.x", "WINAMP V1.X", "Winamp V1.x", "Winamp v1.x ", "Winamp v1.xx", "Winamp v1.", "Winamp",
    };
    for (size_t i = 0; i < sizeof impostors / sizeof impostors[0]; ++i) {
        FakePlayer impostor(impostors[i]);
        // Answers other than zero, so that a result of zero below can't have come from the
        // impostor.
        impostor.playState = 1;
        impostor.keyResult = 7;
        EXPECT_EQ(std::vector<LRESULT>(9, 0), TalkToThePlayer(player)) << impostors[i];
        EXPECT_EQ(Messages(), impostor.received) << impostors[i];
        EXPECT_EQ(NULL, link.playerWindow);
        EXPECT_EQ(0, link.found);
    }
}

TEST_F(WinampLinkTest, SearchFindsThePlayerAmongOtherWindows)
{
    // The player is created between two other windows, so a search that simply took the first or
    // the last window would fail.
    FakePlayer impostor("Winamp v1.xx");
    FakePlayer window;
    FakePlayer later("winamp");
    // IsWinampWindow judges the cached window and does not search: it gives 0 here although the
    // player already stands, and 1 once SearchWinampWindow has stored it.
    EXPECT_EQ(0, link.IsWinampWindow());
    EXPECT_EQ(1, link.SearchWinampWindow());
    EXPECT_EQ(window.window, link.playerWindow);
    EXPECT_EQ(1, link.found);
    EXPECT_EQ(1, link.IsWinampWindow());
}

TEST_F(WinampLinkTest, CachedPlayerIsUsedWhileItLasts)
{
    FakePlayer first;
    ASSERT_EQ(1, link.LocateWinamp());
    FakePlayer second;  // stands before the first in a new search
    // A link with nothing cached finds the second window. This proves that a new search would not
    // lead to the first, so the messages the first gets below can only come from the cached
    // handle.
    WinampLink fresh(NULL);
    ASSERT_EQ(1, fresh.SearchWinampWindow());
    ASSERT_EQ(second.window, fresh.playerWindow);

    EXPECT_EQ(1, player.Send(NextTrackCommand));
    // LocateWinamp sent the window nothing, so the version query still comes ahead of the first
    // command.
    const PlayerMessage expected[] = { VersionQuery, KeyDown('B', 0x00300001), KeyUp('B', 0xC0300001) };
    EXPECT_EQ(List(expected, 3), first.received);
    EXPECT_EQ(Messages(), second.received);
}

TEST_F(WinampLinkTest, PlayerClosedAndStartedAgainIsFoundAgain)
{
    // On the heap, so that the window can be destroyed in the middle of the test while the link
    // still holds its handle.
    FakePlayer* first = new FakePlayer;
    ASSERT_EQ(1, player.Send(NextTrackCommand));
    ASSERT_EQ(first->window, link.playerWindow);
    delete first;
    EXPECT_EQ(0, link.IsWinampWindow());

    FakePlayer second;
    EXPECT_EQ(1, player.Send(PreviousTrackCommand));
    // The new window is asked for its version again: the answer of the closed one is not carried
    // over.
    const PlayerMessage expected[] = { VersionQuery, KeyDown('Z', 0x002C0001), KeyUp('Z', 0xC02C0001) };
    EXPECT_EQ(List(expected, 3), second.received);
    EXPECT_EQ(second.window, link.playerWindow);
}

TEST_F(WinampLinkTest, PlayerGoneWithNoOtherLeavesNothingCached)
{
    FakePlayer* window = new FakePlayer;
    ASSERT_EQ(1, link.LocateWinamp());
    delete window;
    // The command finds the cached window gone and searches again; as that search fails too, the
    // handle and the found flag are both cleared.
    EXPECT_EQ(0, player.Send(NextTrackCommand));
    EXPECT_EQ(NULL, link.playerWindow);
    EXPECT_EQ(0, link.found);
}

// The key-down and key-up lParams are those of the keyboard itself: scan code
// (set 1) in bits 16-23, extended flag in bit 24, bits 30 and 31 on key up.
TEST_F(WinampLinkTest, EveryCommandArrivesAsItsKeyDownAndKeyUp)
{
    struct Case {
        PlayerCommand command;
        WPARAM key;
        LPARAM down, up;
    };
    // For Z the scan code 0x2C and a repeat count of 1 give 0x002C0001, and bits 30 and 31 make it
    // 0xC02C0001 on key up. The arrow keys add the extended flag: 0x01000000 with scan code 0x48
    // gives 0x01480001 for Up. The casts are there because the key-up values don't fit a signed
    // 32-bit number.
    static const Case cases[] = {
        { PreviousTrackCommand, 'Z', 0x002C0001, (LPARAM)0xC02C0001 },
        { NextTrackCommand, 'B', 0x00300001, (LPARAM)0xC0300001 },
        { PlayCommand, 'X', 0x002D0001, (LPARAM)0xC02D0001 },
        { StopCommand, 'V', 0x002F0001, (LPARAM)0xC02F0001 },
        { PauseCommand, 'C', 0x002E0001, (LPARAM)0xC02E0001 },
        { VolumeUpCommand, VK_UP, 0x01480001, (LPARAM)0xC1480001 },
        { VolumeDownCommand, VK_DOWN, 0x01500001, (LPARAM)0xC1500001 },
        { BackFiveSecondsCommand, VK_LEFT, 0x014B0001, (LPARAM)0xC14B0001 },
        { ForwardFiveSecondsCommand, VK_RIGHT, 0x014D0001, (LPARAM)0xC14D0001 },
    };
    FakePlayer window;
    // Send gives 1 below although the player answers 5: it tells whether the messages got through,
    // not what was answered.
    window.keyResult = 5;
    ASSERT_EQ(1, link.LocateWinamp());
    // Asks for the version ahead of the loop, so that each case sees nothing but its two key
    // messages.
    ASSERT_EQ(1, link.KnowPlayerVersion());
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        window.received.clear();
        EXPECT_EQ(1, player.Send(c.command)) << "case " << i;
        const PlayerMessage expected[] = { KeyDown(c.key, c.down), KeyUp(c.key, c.up) };
        EXPECT_EQ(List(expected, 2), window.received) << "case " << i;
    }
}

// Every command as the player's own command id, to a player of 0x2000 or later.
TEST_F(WinampLinkTest, EveryCommandArrivesAsItsCommandId)
{
    // In the order of PlayerCommand, because the loop index is cast to the command. A command
    // added to the enumeration needs its id at the same place here; an entry left out would be 0.
    static const WPARAM ids[PlayerCommandCount] = { 40044, 40048, 40045, 40047, 40046, 40058, 40059, 40061, 40060 };
    FakePlayer window;
    window.version = 0x5092;
    for (int command = 0; command < PlayerCommandCount; ++command) {
        window.received.clear();
        EXPECT_EQ(1, player.Send((PlayerCommand)command)) << "command " << command;
        Messages expected;
        // Only the first command asks for the version; the answer serves the others, which go to
        // the same window.
        if (command == 0)
            expected.push_back(VersionQuery);
        expected.push_back(Command(ids[command]));
        EXPECT_EQ(expected, window.received) << "command " << command;
    }
}

TEST_F(WinampLinkTest, OnlyPlayStateOneIsPlaying)
{
    struct Case {
        LRESULT playState;
        int playing;
    };
    // Nothing but 1 counts as playing. 0x101 has 1 in its low byte and would pass if the answer
    // were cut to a byte; -1 would pass a test for anything but zero.
    static const Case cases[] = { { 1, 1 }, { 3, 0 }, { 0, 0 }, { 2, 0 }, { -1, 0 }, { 0x101, 0 } };
    FakePlayer window;
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        window.playState = cases[i].playState;
        window.received.clear();
        EXPECT_EQ(cases[i].playing, IsPlaying(link)) << "state " << cases[i].playState;
        // The play state is asked for directly, with no version query before it.
        EXPECT_EQ(Messages(1, PlayStateQuery), window.received);
    }
}

TEST_F(WinampLinkTest, SeekStepAsksAndJumps)
{
    // Players below 0x16AF get the arrow key, whatever the length and position; from 0x16AF on the
    // step asks for both and sends a jump. The rows at 0x16AE and 0x16AF stand on either side of
    // that limit. A direction of 0 sends an older player nothing and still gives 1.
    struct Case {
        const char* what;
        LRESULT version, lengthSeconds, positionMs, jumpResult;
        int step, direction;
        int result;
        PlayerMessage expected[4];      // after the version query; ends at message 0
    };
    const PlayerMessage none = { 0, 0, 0 };
    const PlayerMessage left[] = { KeyDown(VK_LEFT, 0x014B0001), KeyUp(VK_LEFT, 0xC14B0001) };
    const PlayerMessage right[] = { KeyDown(VK_RIGHT, 0x014D0001), KeyUp(VK_RIGHT, 0xC14D0001) };
    // The step is in seconds: 100000 + 10 * 1000 gives 110000, and 100000 - 7 * 1000 gives 93000.
    // The target is held between 0 and the length, so 195000 + 10000 becomes 200000. In the rows
    // near the top, 0x7FFFFFF0 + 100000 passes the 32-bit limit; it is held to 2147483 * 1000, or
    // to 0x7FFFFFFF when the length itself is beyond it. 5000000 seconds don't fit 32 bits in
    // milliseconds either, yet must not hold back a target of 110000.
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
    FakePlayer window;
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        window.version = c.version;
        window.lengthSeconds = c.lengthSeconds;
        window.positionMs = c.positionMs;
        window.jumpResult = c.jumpResult;
        // The same value answers keys and jumps, which shows the difference: a jump answered with
        // anything but 0 makes the step fail, while the older player's keys count as sent whatever
        // they answer.
        window.keyResult = c.jumpResult;
        settings.Step = c.step;
        window.received.clear();
        EXPECT_EQ(c.result, player.SeekStep(c.direction)) << c.what;
        // One player and one window serve all rows, yet each row starts with a version query: a
        // seek step asks every time. That is why the version may change from row to row here.
        Messages expected(1, VersionQuery);
        // The loop has no other bound, so each row must end with an empty message. The longest
        // holds three messages and that end, which fills the array of four.
        for (int m = 0; c.expected[m].message != 0; ++m)
            expected.push_back(c.expected[m]);
        EXPECT_EQ(expected, window.received) << c.what;
    }
}

// The player's own volume command in the form its version asks for: below
// 0x2000 the Up or Down key with the lParams of a real press (extended key,
// scan codes 0x48 and 0x50), from 0x2000 on the command ids.
TEST_F(WinampLinkTest, VolumeStepIsThePlayersOwnVolumeCommand)
{
    struct Case {
        LRESULT version;
        int direction;
        PlayerMessage step[2];      // ends at message 0
    };
    // 0x1FFF and 0x2000 stand on either side of the change of form, and the row at 0x16AF shows
    // that the limit for seeking plays no part. Version 0 is an answer like the others: it is
    // kept, and the second step does not ask again.
    const Case cases[] = {
        { 0, 1, { KeyDown(VK_UP, 0x01480001), KeyUp(VK_UP, 0xC1480001) } },
        { 0x16AE, -1, { KeyDown(VK_DOWN, 0x01500001), KeyUp(VK_DOWN, 0xC1500001) } },
        { 0x16AF, 1, { KeyDown(VK_UP, 0x01480001), KeyUp(VK_UP, 0xC1480001) } },
        { 0x1FFF, -1, { KeyDown(VK_DOWN, 0x01500001), KeyUp(VK_DOWN, 0xC1500001) } },
        { 0x2000, 1, { Command(40058) } },
        { 0x2080, -1, { Command(40059) } },
        { 0x5092, 1, { Command(40058) } },
        { 0x5092, -1, { Command(40059) } },
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "version " << std::hex << c.version << ", direction " << c.direction);
        FakePlayer window;
        window.version = c.version;
        // A new player has no window and no version cached, so the first step of each row has to
        // ask.
        Player fresh(&settings);
        Messages step;
        // A pair of key messages fills the array and leaves no room for an empty one at the end,
        // hence the bound of 2.
        for (int m = 0; m < 2 && c.step[m].message; ++m)
            step.push_back(c.step[m]);
        EXPECT_EQ(1, fresh.VolumeStep(c.direction));
        Messages expected(1, VersionQuery);
        expected.insert(expected.end(), step.begin(), step.end());
        EXPECT_EQ(expected, window.received) << "the first step asks the version";
        window.received.clear();
        EXPECT_EQ(1, fresh.VolumeStep(c.direction));
        EXPECT_EQ(step, window.received) << "the next one does not";
    }
}

TEST_F(WinampLinkTest, OnlyThePlayersKeysArePassedOn)
{
    struct Case {
        WPARAM key;
        LPARAM down;
        int forwarded;
    };
    // R and S are none of the player commands, yet they are passed on. 5 on the number pad goes
    // through and 0 does not.
    static const Case cases[] = {
        { 'A', 0x001E0001, 0 },
        { 'R', 0x00130001, 1 },
        { 'S', 0x001F0001, 1 },
        { VK_UP, 0x01480001, 1 },
        { VK_NUMPAD5, 0x004C0001, 1 },
        { VK_NUMPAD0, 0x00520001, 0 },
    };
    FakePlayer window;
    // An unusual value, to show that a passed-on key gives back the player's own answer, where
    // Send gives only 1.
    window.keyResult = 0x1234;
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        Player fresh(&settings);
        window.received.clear();
        LPARAM up = c.down | KeyUpFlags;
        EXPECT_EQ(c.forwarded ? 0x1234 : 0, fresh.ForwardKeyDown(c.key, c.down)) << "key " << c.key;
        // A key that is not passed on makes no search.
        EXPECT_EQ(c.forwarded ? window.window : NULL, fresh.link.playerWindow) << "key " << c.key;
        EXPECT_EQ(c.forwarded ? 0x1234 : 0, fresh.ForwardKeyUp(c.key, up)) << "key " << c.key;
        Messages expected;
        if (c.forwarded) {
            // One query for both calls: the key up uses the version that the key down asked for.
            expected.push_back(VersionQuery);
            expected.push_back(KeyDown(c.key, c.down));
            expected.push_back(KeyUp(c.key, up));
        }
        EXPECT_EQ(expected, window.received) << "key " << c.key;
    }
}

// The version is asked of each window once, at the first command that needs
// it; the play-state query needs none, and a seek step asks on its own.
TEST_F(WinampLinkTest, VersionIsAskedOncePerWindowFound)
{
    FakePlayer window;
    window.version = 0x5092;
    window.commandResult = 0x77;
    EXPECT_EQ(0, IsPlaying(link));
    EXPECT_EQ(1, player.Send(NextTrackCommand));
    EXPECT_EQ(1, player.Send(PreviousTrackCommand));
    // A player of 0x2000 or later gets the key as one command id. It is sent on key down, whose
    // result is the player's answer; the key up then sends nothing and gives 0, so the list below
    // ends with 40022.
    EXPECT_EQ(0x77, player.ForwardKeyDown('R', 0x00130001));
    EXPECT_EQ(0, player.ForwardKeyUp('R', 0xC0130001));
    const PlayerMessage expected[] = {
        PlayStateQuery, VersionQuery, Command(40048), Command(40044), Command(40022),
    };
    EXPECT_EQ(List(expected, 5), window.received);

    // The step's own answer is kept: the next command asks nothing.
    FakePlayer second;
    second.version = 0x2000;
    // Without a cached window the next command searches again and meets the second window first,
    // as it was created later. The first is still open and must get nothing more.
    link.playerWindow = NULL;
    window.received.clear();
    EXPECT_EQ(1, player.SeekStep(1));
    EXPECT_EQ(1, player.Send(StopCommand));
    const PlayerMessage afterStep[] = { VersionQuery, LengthQuery, PositionQuery, Jump(110000), Command(40047) };
    EXPECT_EQ(List(afterStep, 5), second.received);
    EXPECT_EQ(Messages(), window.received);
}

TEST_F(WinampLinkTest, ReplacedPlayerGetsItsOwnFormAtTheNextCommand)
{
    struct Case {
        LRESULT before, after;
        PlayerMessage first[2], second[3];
    };
    // Each row changes the form between the two players: from keys to ids, or from ids to keys. A
    // version kept from the first player would send the second the wrong form.
    const Case cases[] = {
        { 0x16AF, 0x5092, { KeyDown('B', 0x00300001), KeyUp('B', 0xC0300001) }, { VersionQuery, Command(40048) } },
        { 0x5092, 0x16AE, { Command(40048) }, { VersionQuery, KeyDown('B', 0x00300001), KeyUp('B', 0xC0300001) } },
        { 0x2080, 0, { Command(40048) }, { VersionQuery, KeyDown('B', 0x00300001), KeyUp('B', 0xC0300001) } },
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        // The player object lasts through all rows, so from the second row on it starts with the
        // handle of a window already destroyed and has to find this one.
        FakePlayer* before = new FakePlayer;
        before->version = c.before;
        ASSERT_EQ(1, player.Send(NextTrackCommand));
        Messages expected(1, VersionQuery);
        for (int m = 0; m < 2 && c.first[m].message; ++m)
            expected.push_back(c.first[m]);
        EXPECT_EQ(expected, before->received);
        delete before;

        FakePlayer after;
        after.version = c.after;
        ASSERT_EQ(1, player.Send(NextTrackCommand));
        expected.clear();
        for (int m = 0; m < 3 && c.second[m].message; ++m)
            expected.push_back(c.second[m]);
        EXPECT_EQ(expected, after.received);
    }
}

// A player on a thread of its own that stops answering: the message it does
// not answer is the command's last, the call returns after the bound of about
// a second, and what the player answered is read only once it has stopped.
TEST_F(WinampLinkTest, HungPlayerEndsTheCommandAtTheMessageLeftUnanswered)
{
    // Within this test VolumeUpCommand is the operation and hides the player command of the same
    // name; its case calls VolumeStep.
    enum Operation { Next, Pausing, Forward, Back, KeyDownR, KeyUpR, Playing, VolumeUpCommand };
    struct Case {
        const char* what;
        LRESULT version;
        Operation operation;
        // Each row expects one message more than this number, the last being the one left
        // unanswered. For the jump, three are answered and the fourth hangs, which fills the
        // array, so the loop that reads it stops at 4.
        int answers;            // before the player hangs
        LRESULT result;
        PlayerMessage received[4];
    };
    const Case cases[] = {
        { "version query", 0x5092, Next, 0, 0, { VersionQuery } },
        { "key down", 0x16AF, Next, 1, 0, { VersionQuery, KeyDown('B', 0x00300001) } },
        { "key up", 0x16AF, Next, 2, 0, { VersionQuery, KeyDown('B', 0x00300001), KeyUp('B', 0xC0300001) } },
        { "command", 0x5092, Next, 1, 0, { VersionQuery, Command(40048) } },
        { "pause command", 0x2000, Pausing, 1, 0, { VersionQuery, Command(40046) } },
        { "older player's arrow key", 0x16AE, Forward, 1, 0, { VersionQuery, KeyDown(VK_RIGHT, 0x014D0001) } },
        { "seek version query", 0x16AF, Forward, 0, 0, { VersionQuery } },
        { "length query", 0x16AF, Back, 1, 0, { VersionQuery, LengthQuery } },
        { "position query", 0x5092, Back, 2, 0, { VersionQuery, LengthQuery, PositionQuery } },
        { "jump", 0x5092, Forward, 3, 0, { VersionQuery, LengthQuery, PositionQuery, Jump(110000) } },
        { "passed-on key", 0x16AF, KeyDownR, 1, 0, { VersionQuery, KeyDown('R', 0x00130001) } },
        { "passed-on key as a command", 0x5092, KeyDownR, 1, 0, { VersionQuery, Command(40022) } },
        { "passed-on key up", 0x16AF, KeyUpR, 1, 0, { VersionQuery, KeyUp('R', 0xC0130001) } },
        { "play state", 0x5092, Playing, 0, 0, { PlayStateQuery } },
        { "volume key down", 0x16AF, VolumeUpCommand, 1, 0, { VersionQuery, KeyDown(VK_UP, 0x01480001) } },
        { "volume key up", 0x1FFF, VolumeUpCommand, 2, 0,
          { VersionQuery, KeyDown(VK_UP, 0x01480001), KeyUp(VK_UP, 0xC1480001) } },
        { "volume command", 0x5092, VolumeUpCommand, 1, 0, { VersionQuery, Command(40058) } },
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        PlayerThread window(c.version);
        window.HangAfter(c.answers);
        Player fresh(&settings);
        DWORD start = GetTickCount();
        // None of the operations should give -1, so a result of 0 must come from the call itself.
        LRESULT result = -1;
        switch (c.operation) {
        case Next: result = fresh.Send(NextTrackCommand); break;
        case Pausing: result = fresh.Send(PauseCommand); break;
        case Forward: result = fresh.SeekStep(1); break;
        case Back: result = fresh.SeekStep(-1); break;
        case KeyDownR: result = fresh.ForwardKeyDown('R', 0x00130001); break;
        case KeyUpR: result = fresh.ForwardKeyUp('R', 0xC0130001); break;
        // PlayOrStop asks for the play state first. Without an answer it sends neither play nor
        // stop and gives 0.
        case Playing: result = fresh.PlayOrStop(); break;
        case VolumeUpCommand: result = fresh.VolumeStep(1); break;
        }
        // Unsigned subtraction gives the right time even if the tick count wraps round to 0
        // between the two readings.
        DWORD waited = GetTickCount() - start;
        window.Stop();
        EXPECT_EQ(c.result, result) << c.what;
        EXPECT_LT(waited, 2500u) << c.what;
        Messages expected;
        for (int m = 0; m < 4 && c.received[m].message; ++m)
            expected.push_back(c.received[m]);
        EXPECT_EQ(expected, window.received) << c.what;
    }
}

// An unanswered version is not kept: once the player answers again, the next
// command asks it again and reaches the player in its own form.
TEST_F(WinampLinkTest, AfterAHangTheNextCommandGoesThrough)
{
    PlayerThread window(0x5092);
    window.HangAfter(0);
    EXPECT_EQ(0, player.Send(NextTrackCommand));
    window.Resume();
    EXPECT_EQ(1, player.Send(NextTrackCommand));
    EXPECT_EQ(1, player.Send(PreviousTrackCommand));
    window.Stop();
    // The first query is the unanswered one and the second is answered with 0x5092. Both commands
    // then go out as ids, with no third query.
    const PlayerMessage expected[] = { VersionQuery, VersionQuery, Command(40048), Command(40044) };
    EXPECT_EQ(List(expected, 4), window.received);
}

// A player of higher rights: Windows refuses every message to its window with
// ERROR_ACCESS_DENIED.  Refusals and timeouts come from the seam here.
HWND RefusingWindow;
// The error left behind with the result 0. SendMessageTimeoutA gives 0 for a refusal and for a
// timeout alike, so this code alone tells them apart.
DWORD RefusalError;

// Takes the place of the system's call: it refuses messages to one chosen window and passes all
// others on to Windows. With RefusingWindow null, messages to a real window go through.
LRESULT WINAPI RefuseOrSend(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
                            PDWORD_PTR result)
{
    if (window == RefusingWindow) {
        SetLastError(RefusalError);
        return 0;
    }
    return SendMessageTimeoutA(window, message, wParam, lParam, flags, timeout, result);
}

// Holds copies of the text and caption, so they can be compared after the call that passed the
// pointers has returned.
struct ShownBox {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};
std::vector<ShownBox> ShownBoxes;

// Answers at once as if OK had been pressed, so no modal box holds up the test.
int WINAPI RecordBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    ShownBox box = { owner, text, caption, type };
    ShownBoxes.push_back(box);
    return IDOK;
}

TEST_F(WinampLinkTest, PlayerOfHigherRightsIsReportedOncePerWindow)
{
    // The table is shared by the whole program, so a copy is taken before the two calls are
    // replaced and put back as the last step.
    SystemCalls real = TheSystemCalls;
    TheSystemCalls.sendMessageTimeout = RefuseOrSend;
    TheSystemCalls.messageBox = RecordBox;
    ShownBoxes.clear();
    HWND owner = (HWND)(UINT_PTR)0x1234;
    link.ownerWindow = owner;
    {
        FakePlayer elevated;
        RefusingWindow = elevated.window;
        RefusalError = ERROR_ACCESS_DENIED;
        std::vector<LRESULT> foundButRefused(9, 0);
        // Finding the window takes no message to it, so LocateWinamp still gives 1; the other
        // eight operations give 0.
        foundButRefused[0] = 1;
        EXPECT_EQ(foundButRefused, TalkToThePlayer(player)) << "the window is found, every message refused";
        EXPECT_EQ(Messages(), elevated.received);
        ASSERT_EQ(1u, ShownBoxes.size()) << "once for the window, however many messages it refused";
        EXPECT_EQ(owner, ShownBoxes[0].owner);
        EXPECT_EQ("The player runs with higher rights than Qel Vornik, so Qel Vornik cannot control it.\n\n"
                  "Start both the same way: both as administrator, or neither.",
                  ShownBoxes[0].text);
        EXPECT_EQ("Qel Vornik", ShownBoxes[0].caption);
        EXPECT_EQ((UINT)(MB_OK | MB_ICONWARNING), ShownBoxes[0].type);
    }
    {
        FakePlayer hung;
        // The elevated window was destroyed at the end of its block, so this one is found as a new
        // window. Had the timeout been taken for a refusal, a second box would have been recorded.
        RefusingWindow = hung.window;
        RefusalError = ERROR_TIMEOUT;
        player.Send(NextTrackCommand);
        EXPECT_EQ(1u, ShownBoxes.size()) << "a player that did not answer in time is no refusal";
    }
    {
        // Having reported one window does not silence the link for good: a new handle that refuses
        // brings the count to 2.
        FakePlayer elevatedAgain;
        RefusingWindow = elevatedAgain.window;
        RefusalError = ERROR_ACCESS_DENIED;
        player.Send(NextTrackCommand);
        EXPECT_EQ(2u, ShownBoxes.size()) << "a later player window is told of again";
    }
    {
        FakePlayer reachable;
        // From here on nothing is refused. The command goes through and the number of boxes stays
        // at 2.
        RefusingWindow = NULL;
        reachable.version = 0x5092;
        EXPECT_EQ(1, player.Send(NextTrackCommand));
        EXPECT_EQ(Messages(1, Command(40048)), reachable.Commands());
        EXPECT_EQ(2u, ShownBoxes.size());
    }
    TheSystemCalls = real;
}

}  // namespace
