// The "&Winamp" command against the stand-in player in a process of its own:
// bringing the player forward, and starting Winamp.exe from the configured
// folder.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "MessageBoxWatch.h"
#include "StandinFixture.h"
#include "TempFolder.h"

namespace {

typedef std::vector<std::string> Lines;

const int StartTimeoutMs = 15000;

// Where window stands among the top-level windows, topmost first.
int ZOrderOf(HWND window)
{
    // Counts from 0 at the front, so a smaller number means nearer the top; a window that is not
    // top-level gives -1.
    int position = 0;
    for (HWND w = GetTopWindow(NULL); w; w = GetWindow(w, GW_HWNDNEXT), ++position) {
        if (w == window)
            return position;
    }
    return -1;
}

typedef StandinFixture ShowOrStartTest;

TEST_F(ShowOrStartTest, BringsThePlayerForwardAndRestoresItWhenMinimised)
{
    StandinProcess player;
    ASSERT_EQ(1, player.Start(""));
    HWND above = CreateWindowExA(0, "STATIC", "above", WS_OVERLAPPED | WS_VISIBLE, 500, 300, 100, 80, NULL,
                                 NULL, NULL, NULL);
    // The player must start out behind the other window, or the check after the command would
    // prove nothing.
    ASSERT_LT(ZOrderOf(above), ZOrderOf(player.window));
    remote.ShowOrStartWinamp();
    EXPECT_LT(ZOrderOf(player.window), ZOrderOf(above));

    ShowWindow(player.window, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(player.window));
    remote.ShowOrStartWinamp();
    EXPECT_FALSE(IsIconic(player.window));
    // The search goes on behind the player's own window, so it can find only another one of the
    // class.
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
    remote.ShowOrStartWinamp();
    // The started process has its own copy of the environment by now; clearing the variable keeps
    // it from processes started later.
    SetEnvironmentVariableA("STANDIN_LOG", NULL);

    StandinProcess player;
    HWND window = WaitForPlayerWindow(StartTimeoutMs);
    ASSERT_TRUE(window != NULL);
    // From here player owns the process handle and the log, so its destructor cleans up even when
    // an assertion below ends the test early.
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
    // link refers to remote's own link, so the owner set here is the one the command uses.
    link.ownerWindow = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPED, 0, 0, 50, 50, NULL, NULL, NULL, NULL);
    // Must exist before the command runs: the call does not return until the box is answered.
    MessageBoxWatch watch;
    remote.ShowOrStartWinamp();
    EXPECT_EQ(1, watch.seen.count);
    EXPECT_EQ("'" + folder.path + "\\Winamp.exe' does not exist.", watch.seen.text);
    EXPECT_EQ(link.ownerWindow, watch.seen.owner);
    DestroyWindow(link.ownerWindow);
}

}  // namespace
