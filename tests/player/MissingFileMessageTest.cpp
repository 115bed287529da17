// The missing-file message: its text, caption, buttons, icon and owner.  A
// message box takes the foreground, so these run alone on the desktop.
#include <gtest/gtest.h>
#include <string>
#include "MessageBoxWatch.h"
#include "TempFolder.h"
#include "player/WinampFolder.h"
#include "player/WinampLink.h"

namespace {

const char DefaultFolder[] = "C:\\Program Files\\Winamp";
const char Tail[] = "' does not exist.";

class MissingFileMessageTest : public ::testing::Test {
protected:
    MissingFileMessageTest() : link(NULL) {}
    TempFolder withoutFile;
    WinampLink link;
};

TEST_F(MissingFileMessageTest, NamesTheFullName)
{
    struct Case {
        std::string folder;
        std::string fullName;
    };
    std::string longFolder = "C:\\" + std::string(256, 'f');    // 259: the longest the settings hold
    const Case cases[] = {
        { DefaultFolder, "C:\\Program Files\\Winamp\\Winamp.exe" },
        { std::string(DefaultFolder) + "\\", "C:\\Program Files\\Winamp\\Winamp.exe" },
        { "", "Winamp.exe" },
        { longFolder, longFolder + "\\Winamp.exe" },
    };
    char saved[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, saved);
    SetCurrentDirectoryA(withoutFile.path.c_str());
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        MessageBoxWatch watch;
        ShowMissingWinampMessage(NULL, cases[i].folder.c_str());
        EXPECT_EQ(1, watch.seen.count);
        EXPECT_EQ("'" + cases[i].fullName + Tail, watch.seen.text);
    }
    SetCurrentDirectoryA(saved);
}

TEST_F(MissingFileMessageTest, MessageIsAWarningWithOk)
{
    MessageBoxWatch watch;
    ShowMissingWinampMessage(NULL, withoutFile.path.c_str());
    EXPECT_EQ(1, watch.seen.count);
    EXPECT_EQ(NULL, watch.seen.owner);
    EXPECT_EQ(1, watch.seen.hasOkButton);
    EXPECT_EQ(1, watch.seen.hasWarningIcon);
}

// The link's, when it cannot start the player: given at construction, or set
// once the owner exists.
TEST_F(MissingFileMessageTest, MessageIsOwnedByTheLinksOwnerWindow)
{
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPED, 0, 0, 50, 50, NULL, NULL, NULL, NULL);
    WinampLink owned(owner);
    MessageBoxWatch watch;
    owned.ShowOrStartWinamp(withoutFile.path.c_str());
    EXPECT_EQ(owner, watch.seen.owner);
    link.ownerWindow = owner;
    watch.seen.owner = NULL;
    link.ShowOrStartWinamp(withoutFile.path.c_str());
    EXPECT_EQ(owner, watch.seen.owner);
    EXPECT_EQ(2, watch.seen.count);
    DestroyWindow(owner);
}

// No caller can pass a longer folder, but nothing may be written past the
// message buffer if one did: the message then names the folder cut short.
TEST_F(MissingFileMessageTest, AbsurdlyLongFolderGivesACutMessage)
{
    std::string folder(600, 'x');
    MessageBoxWatch watch;
    ShowMissingWinampMessage(NULL, folder.c_str());
    EXPECT_EQ(1, watch.seen.count);
    EXPECT_EQ("'" + folder.substr(0, 501) + Tail, watch.seen.text);
}

}  // namespace
