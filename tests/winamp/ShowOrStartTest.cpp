// The link against the stand-in player in a process of its own: what a real
// player on the desktop sees, the "&Winamp" command bringing it forward, and
// starting Winamp.exe from the configured folder.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "MessageBoxWatch.h"
#include "StandinProcess.h"
#include "TempFolder.h"
#include "settings/Settings.h"
#include "winamp/KeyCommands.h"
#include "winamp/WinampLink.h"

namespace {

typedef std::vector<std::string> Lines;

const int StartTimeoutMs = 15000;

// The log without its first line, the start.
Lines Received(const StandinProcess& player)
{
    Lines lines = player.LogLines();
    // A log that does not begin with a START line is passed on whole.
    if (!lines.empty() && lines[0].compare(0, 6, "START ") == 0)
        lines.erase(lines.begin());
    return lines;
}

// Reads up to the null that ends each expected table, so the rows can differ in length.
Lines List(const char* const* lines)
{
    Lines list;
    for (; *lines; ++lines)
        list.push_back(*lines);
    return list;
}

// Where window stands among the top-level windows, topmost first.
int ZOrderOf(HWND window)
{
    int position = 0;
    for (HWND w = GetTopWindow(NULL); w; w = GetWindow(w, GW_HWNDNEXT), ++position) {
        if (w == window)
            return position;
    }
    return -1;
}

class ShowOrStartTest : public ::testing::Test {
protected:
    // The link works from the address of settings, so a test can change a setting between two
    // calls. settings is declared first and therefore outlives the link.
    ShowOrStartTest() : link(NULL, &settings) {}
    void SetUp() override { ASSERT_EQ(NULL, FindWindowA("Winamp v1.x", NULL)) << "a player is already running"; }
    Settings settings;
    WinampLink link;
};

TEST_F(ShowOrStartTest, StandinAnswersASeekStepAsThePlayerWould)
{
    struct Case {
        const char* options;
        int direction;
        int result;
        const char* received[5];
    };
    // The old version gets no length or position query, only the left arrow key (hex 25) down and
    // up. Without a track the step ends after the two queries and gives 0; a failed jump also
    // gives 0, but the JUMP line is there because it was sent.
    static const Case cases[] = {
        { "", 1, 1, { "USER 0 0", "USER 1 105", "USER 0 105", "JUMP 10000", NULL } },
        { "/oldversion", -1, 1, { "USER 0 0", "KEYDOWN 25 014B0001", "KEYUP 25 C14B0001", NULL } },
        { "/notrack", 1, 0, { "USER 0 0", "USER 1 105", "USER 0 105", NULL } },
        { "/failjump", 1, 0, { "USER 0 0", "USER 1 105", "USER 0 105", "JUMP 10000", NULL } },
        { "/current", -1, 1, { "USER 0 0", "USER 1 105", "USER 0 105", "JUMP 0", NULL } },
        { "/emulator", 1, 1, { "USER 0 0", "USER 1 105", "USER 0 105", "JUMP 10000", NULL } },
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        // A new process each round, so its log holds the messages of one case.
        StandinProcess player;
        ASSERT_EQ(1, player.Start(cases[i].options)) << cases[i].options;
        EXPECT_EQ(cases[i].result, link.SeekStep(cases[i].direction)) << cases[i].options;
        EXPECT_EQ(List(cases[i].received), Received(player)) << cases[i].options;
    }
}

TEST_F(ShowOrStartTest, StandinPlaysAndPauses)
{
    StandinProcess player;
    ASSERT_EQ(1, player.Start(""));
    EXPECT_EQ(0, link.IsPlaying());
    link.SendKeyCommand(PlayCommand.key, PlayCommand.lParam);
    EXPECT_EQ(1, link.IsPlaying());
    // With this setting the stop command goes out as the pause key: the log has key 43, 'C', where
    // 'V' would be 56. The play state is then no longer 1, so IsPlaying gives 0.
    settings.PlayPause = 1;
    link.SendKeyCommand(StopCommand.key, StopCommand.lParam);
    EXPECT_EQ(0, link.IsPlaying());
    // In the order of the calls above: a state query, the version query with the play key, a state
    // query, the pause key, a state query. The key numbers are hexadecimal, 58 being 'X'.
    static const char* const received[] = {
        "USER 0 104", "USER 0 0", "KEYDOWN 58 002D0001", "KEYUP 58 C02D0001", "USER 0 104",
        "KEYDOWN 43 002E0001", "KEYUP 43 C02E0001", "USER 0 104", NULL,
    };
    EXPECT_EQ(List(received), Received(player));
}

// Each kind of stand-in through the link: the 1.x line acts on keys, today's
// player and the emulator on their command ids, and they answer the play
// state each in its own way (the emulator knows no pause).
TEST_F(ShowOrStartTest, StandinActsAsEachKindOfPlayer)
{
    struct Case {
        const char* options;
        LRESULT pausedState;    // the play-state answer while paused
        const char* received[14];
    };
    // The first row gets the keys themselves, and the pause shows a key-down alone because no
    // key-up is forwarded for it. The other two get one command for each key press: 40045 for
    // play, 40046 for pause, 40022 for 'R'. The key-up of 'R' adds no line there.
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
        WinampLink fresh(NULL, &settings);
        EXPECT_EQ(1, fresh.SendKeyCommand(PlayCommand.key, PlayCommand.lParam)) << c.options;
        EXPECT_EQ(1, fresh.IsPlaying()) << c.options;
        // The 0 does not mean that the key was held back: the log below must list it.
        EXPECT_EQ(0, fresh.ForwardKeyDown(PauseCommand.key, PauseCommand.lParam)) << c.options;
        // Asked directly, because IsPlaying gives 0 for both 3 and 0 and could not tell the kinds
        // apart. The query shows up in the log as the second USER 0 104.
        EXPECT_EQ(c.pausedState, SendMessageA(player.window, WM_USER, 0, 104)) << c.options;
        EXPECT_EQ(0, fresh.ForwardKeyDown('R', 0x00130001)) << c.options;
        EXPECT_EQ(0, fresh.ForwardKeyUp('R', 0xC0130001)) << c.options;
        EXPECT_EQ(List(c.received), Received(player)) << c.options;
    }
}

// The stand-in told to hang on the command after the version query: the
// command comes back after about a second, and once the player answers again
// the next one reaches it.
TEST_F(ShowOrStartTest, HungStandinHoldsUpACommandOnlyForTheBound)
{
    StandinProcess player;
    ASSERT_EQ(1, player.Start("/current /hang:1:3000"));
    DWORD start = GetTickCount();
    EXPECT_EQ(0, link.SendKeyCommand(NextCommand.key, NextCommand.lParam));
    // Less than the 3000 ms of the hang, so passing means that the link gave up by itself and did
    // not sit the hang out.
    EXPECT_LT(GetTickCount() - start, 2500u);
    DWORD_PTR answer;
    // Each try waits up to 500 ms for an answer, with 15 seconds for the whole loop. Without this
    // the next command could run into the same hang.
    while (!SendMessageTimeoutA(player.window, WM_NULL, 0, 0, SMTO_NORMAL, 500, &answer) &&
           GetTickCount() - start < (DWORD)StartTimeoutMs) {
    }
    EXPECT_EQ(1, link.SendKeyCommand(NextCommand.key, NextCommand.lParam));
    // The first command is logged although it gave 0: it had reached the player before the hang.
    static const char* const received[] = { "USER 0 0", "COMMAND 40048", "HANG 3000", "COMMAND 40048", NULL };
    EXPECT_EQ(List(received), Received(player));
}

TEST_F(ShowOrStartTest, BringsThePlayerForwardAndRestoresItWhenMinimised)
{
    StandinProcess player;
    ASSERT_EQ(1, player.Start(""));
    // A new window opens above the player's, so that coming forward is a change that can be seen.
    HWND above = CreateWindowExA(0, "STATIC", "above", WS_OVERLAPPED | WS_VISIBLE, 500, 300, 100, 80, NULL,
                                 NULL, NULL, NULL);
    ASSERT_LT(ZOrderOf(above), ZOrderOf(player.window));
    link.ShowOrStartWinamp();
    EXPECT_LT(ZOrderOf(player.window), ZOrderOf(above));

    ShowWindow(player.window, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(player.window));
    link.ShowOrStartWinamp();
    EXPECT_FALSE(IsIconic(player.window));
    // The search begins after the player's own window, so a hit would be another one.
    EXPECT_EQ(NULL, FindWindowExA(NULL, player.window, "Winamp v1.x", NULL)) << "a second player was started";
    DestroyWindow(above);
}

TEST_F(ShowOrStartTest, StartsWinampExeInItsFolder)
{
    TempFolder folder;
    ASSERT_EQ(1, folder.CopyInto(folder.path, "Winamp.exe", TestProgramFolder() + "\\StandinPlayer.exe"));
    std::string log = folder.Remember(folder.path + "\\player.log");
    lstrcpyA(settings.WinampPath, folder.path.c_str());
    // The link passes no options: the stand-in finds its log this way.
    SetEnvironmentVariableA("STANDIN_LOG", log.c_str());
    link.ShowOrStartWinamp();
    SetEnvironmentVariableA("STANDIN_LOG", NULL);

    StandinProcess player;
    HWND window = WaitForPlayerWindow(StartTimeoutMs);
    ASSERT_TRUE(window != NULL);
    // The link started this process, not the StandinProcess object, so the object has to be tied
    // to the window afterwards.
    ASSERT_EQ(1, player.Attach(window, log));
    EXPECT_EQ(folder.path + "\\Winamp.exe", player.ProgramName());
    Lines lines = player.LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("START " + folder.path, lines[0]);
    player.Close();
}

TEST_F(ShowOrStartTest, MissingWinampExeIsToldAndNothingStarts)
{
    TempFolder folder;
    lstrcpyA(settings.WinampPath, folder.path.c_str());
    link.ownerWindow = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPED, 0, 0, 50, 50, NULL, NULL, NULL, NULL);
    // In place before the call, because a message box holds its caller until it is closed.
    MessageBoxWatch watch;
    link.ShowOrStartWinamp();
    EXPECT_EQ(1, watch.seen.count);
    EXPECT_EQ("'" + folder.path + "\\Winamp.exe' does not exist.", watch.seen.text);
    EXPECT_EQ(link.ownerWindow, watch.seen.owner);
    DestroyWindow(link.ownerWindow);
}

}  // namespace
