// The parts of the link that need no player and show nothing: the list of
// keys passed on, and the check for Winamp.exe in a folder.
#include <gtest/gtest.h>
#include <string>
#include "MessageBoxWatch.h"
#include "TempFolder.h"
#include "player/ForwardedKeys.h"
#include "player/WinampFolder.h"

namespace {

const char DefaultFolder[] = "C:\\Program Files\\Winamp";

TEST(ForwardedKeyTest, ExactlyThePlayersKeysArePassedOn)
{
    static const WPARAM forwarded[] = {
        VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4, VK_NUMPAD5,
        VK_NUMPAD6, VK_NUMPAD7, VK_NUMPAD8, VK_NUMPAD9, 'Z', 'X', 'C', 'V', 'B', 'R', 'S',
    };
    for (WPARAM key = 0; key < 0x200; ++key) {
        bool expected = false;
        for (size_t i = 0; i < sizeof forwarded / sizeof forwarded[0]; ++i)
            expected = expected || forwarded[i] == key;
        EXPECT_EQ(expected, FindForwardedKey(key) != NULL) << "key " << std::hex << key;
    }
    // Only the low bits of a key match nothing.
    EXPECT_EQ(NULL, FindForwardedKey(0x10000 | 'Z'));
}

class WinampExeTest : public ::testing::Test {
protected:
    TempFolder withFile, withoutFile;
};

TEST_F(WinampExeTest, FoundWithOrWithoutTrailingBackslash)
{
    withFile.AddFile(withFile.path, "Winamp.exe");
    EXPECT_EQ(1, WinampExeExists(withFile.path.c_str()));
    EXPECT_EQ(1, WinampExeExists((withFile.path + "\\").c_str()));
    EXPECT_EQ(0, WinampExeExists(withoutFile.path.c_str()));
    EXPECT_EQ(0, WinampExeExists((withoutFile.path + "\\").c_str()));
}

TEST_F(WinampExeTest, EmptyFolderMeansTheWorkingFolder)
{
    char saved[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, saved);
    withFile.AddFile(withFile.path, "Winamp.exe");
    SetCurrentDirectoryA(withFile.path.c_str());
    EXPECT_EQ(1, WinampExeExists(""));
    SetCurrentDirectoryA(withoutFile.path.c_str());
    EXPECT_EQ(0, WinampExeExists(""));
    SetCurrentDirectoryA(saved);
}

// Full names of 259 characters still fit the name buffer; 260 do not, and such a
// folder counts as one without Winamp.exe even when the file is there.
TEST_F(WinampExeTest, FolderTooLongForTheFullNameCountsAsMissing)
{
    struct Case {
        int folderLength;
        bool trailingBackslash;
        int expected;
    };
    static const Case cases[] = {
        { 248, false, 1 },  // ...\Winamp.exe: 259 characters
        { 248, true, 1 },   // the same name from a folder of 249 with its backslash
        { 249, false, 0 },  // 260 characters
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        TempFolder temp;
        std::string folder = temp.MakeSubfolder(cases[i].folderLength);
        ASSERT_EQ(cases[i].folderLength, (int)folder.size());
        std::string file = temp.AddFile(folder, "Winamp.exe");
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(file.c_str())) << file;
        if (cases[i].trailingBackslash)
            folder += "\\";
        EXPECT_EQ(cases[i].expected, WinampExeExists(folder.c_str())) << "folder of " << folder.size();
    }
}

TEST_F(WinampExeTest, TheCheckShowsNoMessage)
{
    MessageBoxWatch watch;
    EXPECT_EQ(0, WinampExeExists(withoutFile.path.c_str()));
    EXPECT_EQ(0, WinampExeExists(DefaultFolder));
    EXPECT_EQ(0, watch.seen.count);
}

}  // namespace
