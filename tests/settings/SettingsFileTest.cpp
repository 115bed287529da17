// Loading and saving the settings record through the settings file beside the
// program: here that is this test program's own .ini file, so these tests run
// in a program of their own.
#include "CodePageFake.h"
#include "IniTestSupport.h"
#include "TestUsers.h"
#include "settings/Settings.h"
#include <stdlib.h>

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char* name = IniFile::FileNameFromCommandLine(GetCommandLineA());
        ASSERT_TRUE(name != NULL);
        iniPath = name;
        free(name);
        char user[64];
        GetUserSectionName(user, sizeof user);
        header = std::string("[") + user + "]";
        RemoveTree(iniPath);
    }
    void TearDown() override { RemoveTree(iniPath); }

    void Write(const std::string& text) { WriteBytes(iniPath, text); }

    std::string iniPath;
    std::string header;
};

struct NumberCase {
    const char* line;
    int Settings::*field;
    int value;
};

TEST_F(SettingsFile, NoFileGivesTheDefaultsAndWritesNone)
{
    {
        Settings settings;
        EXPECT_EQ(0, settings.SwapButtons);
        EXPECT_EQ(0, settings.DeactivateScr);
        EXPECT_EQ(400, settings.Delay1);
        EXPECT_EQ(500, settings.Delay2);
        EXPECT_EQ(3000, settings.Delay3);
        EXPECT_EQ(10, settings.Step);
        EXPECT_STREQ("C:\\Program Files\\Winamp", settings.WinampPath);
        EXPECT_EQ(0, settings.UseBMP);
        EXPECT_EQ(1, settings.StretchBMP);
        EXPECT_EQ(0, settings.AspectRatio);
        EXPECT_STREQ("", settings.BMPFileName);
        EXPECT_EQ(0, settings.PlayPause);
        EXPECT_EQ(0, settings.MediaKeys);
        EXPECT_EQ(1, settings.TrayIcon);
        EXPECT_EQ(0, settings.MinimizeToTray);
        EXPECT_EQ(0, settings.Anywhere);
        ASSERT_TRUE(settings.iniFile != NULL);
        EXPECT_EQ(0, settings.iniFile->allowHex);
        EXPECT_EQ(0, settings.iniFile->caseSensitive);
    }
    EXPECT_FALSE(PathExists(iniPath));
}

TEST_F(SettingsFile, NumbersKeepTheirRangesAndDefaults)
{
    const NumberCase cases[] = {
        {"Delay1=100", &Settings::Delay1, 100},     {"Delay1=1000", &Settings::Delay1, 1000},
        {"Delay1=50", &Settings::Delay1, 400},      {"Delay1=5000", &Settings::Delay1, 400},
        {"Delay1=-500", &Settings::Delay1, 400},    {"Delay1=+500", &Settings::Delay1, 400},
        {"Delay1= 500", &Settings::Delay1, 400},    {"Delay1=250ms", &Settings::Delay1, 250},
        {"Delay2=2000", &Settings::Delay2, 2000},   {"Delay2=2001", &Settings::Delay2, 500},
        {"Delay3=4", &Settings::Delay3, 4000},      {"Delay3=10", &Settings::Delay3, 10000},
        {"Delay3=0", &Settings::Delay3, 3000},      {"Delay3=11", &Settings::Delay3, 3000},
        {"Step=1", &Settings::Step, 1},             {"Step=101", &Settings::Step, 10},
        {"SwapButtons=1", &Settings::SwapButtons, 1}, {"SwapButtons=2", &Settings::SwapButtons, 0},
        {"DeactivateScr=1", &Settings::DeactivateScr, 1}, {"PlayPause=1", &Settings::PlayPause, 1},
        {"UseBMP=1", &Settings::UseBMP, 1},         {"UseBMP=2", &Settings::UseBMP, 0},
        {"StretchBMP=0", &Settings::StretchBMP, 0}, {"StretchBMP=2", &Settings::StretchBMP, 1},
        {"stretchbmp=0", &Settings::StretchBMP, 0}, {"AspectRatio=1", &Settings::AspectRatio, 1},
        {"MediaKeys=1", &Settings::MediaKeys, 1},   {"MediaKeys=2", &Settings::MediaKeys, 0},
        {"mediakeys=1", &Settings::MediaKeys, 1},   {"MediaKeys=-1", &Settings::MediaKeys, 0},
        {"TrayIcon=0", &Settings::TrayIcon, 0},     {"TrayIcon=2", &Settings::TrayIcon, 1},
        {"MinimizeToTray=1", &Settings::MinimizeToTray, 1}, {"MinimizeToTray=2", &Settings::MinimizeToTray, 0},
        {"Anywhere=1", &Settings::Anywhere, 1},     {"Anywhere=2", &Settings::Anywhere, 0},
    };
    for (const NumberCase& c : cases) {
        Write(header + "\r\n" + c.line + "\r\n");
        Settings settings;
        EXPECT_EQ(c.value, settings.*c.field) << c.line;
    }
}

// The range and default that GetSettingRange gives (the Options dialog's spin
// controls take theirs from it) are the ones loading keeps: both ends are
// taken, one step outside either or no key at all gives the default.
TEST_F(SettingsFile, EveryNumberLoadsWithinTheRangeItsFieldGives)
{
    const struct {
        const char* key;
        int Settings::*field;
    } numbers[] = {
        {"Step", &Settings::Step},
        {"Delay3", &Settings::Delay3},
        {"Delay2", &Settings::Delay2},
        {"Delay1", &Settings::Delay1},
        {"SwapButtons", &Settings::SwapButtons},
        {"DeactivateScr", &Settings::DeactivateScr},
        {"PlayPause", &Settings::PlayPause},
        {"MediaKeys", &Settings::MediaKeys},
        {"TrayIcon", &Settings::TrayIcon},
        {"MinimizeToTray", &Settings::MinimizeToTray},
        {"Anywhere", &Settings::Anywhere},
        {"AspectRatio", &Settings::AspectRatio},
        {"StretchBMP", &Settings::StretchBMP},
        {"UseBMP", &Settings::UseBMP},
    };
    for (const auto& n : numbers) {
        SettingRange range = {-1, -1, -1, -1};
        ASSERT_EQ(1, GetSettingRange(n.field, &range)) << n.key;
        ASSERT_LT(range.lowest, range.highest) << n.key;
        ASSERT_GE(range.scale, 1) << n.key;
        const struct {
            std::string line;
            int read;
        } values[] = {
            {std::to_string(range.lowest), range.lowest},
            {std::to_string(range.highest), range.highest},
            {std::to_string(range.lowest - 1), range.defaultValue},
            {std::to_string(range.highest + 1), range.defaultValue},
        };
        for (const auto& v : values) {
            Write(header + "\r\n" + n.key + "=" + v.line + "\r\n");
            Settings settings;
            EXPECT_EQ(v.read * range.scale, settings.*n.field) << n.key << "=" << v.line;
        }
        Write(header + "\r\n");
        Settings settings;
        EXPECT_EQ(range.defaultValue * range.scale, settings.*n.field) << n.key << " missing";
    }
}

TEST_F(SettingsFile, TextsAreCopiedAndCutToTheirFields)
{
    const std::string longPath(300, 'p');
    const std::string longPicture(600, 'b');
    const struct {
        std::string line;
        std::string winampPath;
        std::string picture;
    } cases[] = {
        {"WinampPath=", "C:\\Program Files\\Winamp", ""},
        {"WinampPath=D:\\Music\\Winamp\\", "D:\\Music\\Winamp\\", ""},
        {"WinampPath=  D:\\W", "  D:\\W", ""},
        {"WinampPath=" + longPath, longPath.substr(0, 259), ""},
        {"BMPFileName=C:\\pictures\\card.bmp", "C:\\Program Files\\Winamp", "C:\\pictures\\card.bmp"},
        {"BMPFileName=", "C:\\Program Files\\Winamp", ""},
        {"BMPFileName=" + longPicture, "C:\\Program Files\\Winamp", longPicture.substr(0, 511)},
    };
    for (const auto& c : cases) {
        Write(header + "\r\n" + c.line + "\r\n");
        Settings settings;
        EXPECT_EQ(c.winampPath, settings.WinampPath) << c.line;
        EXPECT_EQ(c.picture, settings.BMPFileName) << c.line;
    }
}

TEST_F(SettingsFile, WithoutTheUsersSectionTheFirstLineAnywhereCounts)
{
    Write("Step=20\r\n"
          "[Someone]\r\n"
          "Delay1=150\r\n"
          "Step=30\r\n"
          "[Another]\r\n"
          "Delay1=999\r\n"
          "Delay2=700\r\n"
          "WinampPath=D:\\Winamp\r\n");
    Settings settings;
    EXPECT_EQ(20, settings.Step);
    EXPECT_EQ(150, settings.Delay1);
    EXPECT_EQ(700, settings.Delay2);
    EXPECT_STREQ("D:\\Winamp", settings.WinampPath);
    EXPECT_EQ(3000, settings.Delay3);
}

TEST_F(SettingsFile, WithTheUsersSectionOnlyItsLinesCount)
{
    Write("[Someone]\r\n"
          "Delay1=150\r\n"
          "Step=30\r\n"
          "\r\n" +
          header + "\r\n" +
          "Delay1=250\r\n"
          "[Later]\r\n"
          "Delay2=700\r\n");
    Settings settings;
    EXPECT_EQ(250, settings.Delay1);
    EXPECT_EQ(10, settings.Step);
    EXPECT_EQ(500, settings.Delay2);
}

TEST_F(SettingsFile, SavingIntoAFileOfAnotherUserAppendsTheUsersSection)
{
    const std::string other = "[Someone]\r\nDelay1=150\r\nStep=30\r\n";
    Write(other);
    {
        Settings settings;
        EXPECT_EQ(150, settings.Delay1);
        EXPECT_EQ(30, settings.Step);
        lstrcpyA(settings.WinampPath, "D:\\Winamp");
        lstrcpyA(settings.BMPFileName, "C:\\card.bmp");
        settings.UseBMP = 1;
        settings.Delay3 = 4000;
        EXPECT_EQ(1, settings.SaveGroup(Settings::TimingGroup, 1));
        EXPECT_EQ(1, settings.SaveGroup(Settings::PictureGroup, 1));
    }
    EXPECT_EQ(other + "\r\n" + header +
                  "\r\n"
                  "Step=30\r\n"
                  "Delay3=4\r\n"
                  "Delay2=500\r\n"
                  "Delay1=150\r\n"
                  "SwapButtons=0\r\n"
                  "DeactivateScr=0\r\n"
                  "PlayPause=0\r\n"
                  "WinampPath=D:\\Winamp\r\n"
                  "AspectRatio=0\r\n"
                  "StretchBMP=1\r\n"
                  "BMPFileName=C:\\card.bmp\r\n"
                  "UseBMP=1\r\n"
                  "\r\n",
              ReadBytes(iniPath));
}

TEST_F(SettingsFile, FirstSaveWithoutAFileWritesTheSectionAlone)
{
    {
        Settings settings;
        settings.Delay3 = 7999;
        settings.SaveGroup(Settings::TimingGroup, 1);
        settings.SaveGroup(Settings::PictureGroup, 0);
    }
    EXPECT_EQ(header +
                  "\r\n"
                  "Step=10\r\n"
                  "Delay3=7\r\n"
                  "Delay2=500\r\n"
                  "Delay1=400\r\n"
                  "SwapButtons=0\r\n"
                  "DeactivateScr=0\r\n"
                  "PlayPause=0\r\n"
                  "WinampPath=C:\\Program Files\\Winamp\r\n"
                  "AspectRatio=0\r\n"
                  "StretchBMP=1\r\n"
                  "UseBMP=0\r\n"
                  "\r\n",
              ReadBytes(iniPath));
}

TEST_F(SettingsFile, WithoutPathTheTextKeysStayAsTheyWere)
{
    const int withPaths[] = {0, 2};
    for (int withPath : withPaths) {
        Write(header + "\nWinampPath=D:\\Old\nBMPFileName=C:\\old.bmp\nStep=5\n");
        {
            Settings settings;
            lstrcpyA(settings.WinampPath, "D:\\New");
            lstrcpyA(settings.BMPFileName, "C:\\new.bmp");
            settings.Step = 6;
            settings.SaveGroup(Settings::TimingGroup, withPath);
            settings.SaveGroup(Settings::PictureGroup, withPath);
        }
        std::string saved = ReadBytes(iniPath);
        EXPECT_NE(std::string::npos, saved.find("\r\nWinampPath=D:\\Old\r\n")) << withPath;
        EXPECT_NE(std::string::npos, saved.find("\r\nBMPFileName=C:\\old.bmp\r\n")) << withPath;
        EXPECT_NE(std::string::npos, saved.find("\r\nStep=6\r\n")) << withPath;
        EXPECT_EQ(std::string::npos, saved.find("New")) << withPath;
    }
}

TEST_F(SettingsFile, FileIsWrittenOnlyAfterASave)
{
    const std::string text = header + "\nStep=10\nDelay1=400\n";
    Write(text);
    {
        Settings settings;
        EXPECT_EQ(0, settings.SaveGroup(2, 1));  // no such group: nothing written
    }
    EXPECT_EQ(text, ReadBytes(iniPath));
    {
        // Unchanged values still mark the file: a confirmed dialog always saves.
        Settings settings;
        settings.SaveGroup(Settings::PictureGroup, 0);
    }
    EXPECT_EQ(header + "\r\nStep=10\r\nDelay1=400\r\nAspectRatio=0\r\nStretchBMP=1\r\nUseBMP=0\r\n",
              ReadBytes(iniPath));
}

// MediaKeys came later than the other keys: a file that never held it is
// written as before, byte for byte, until the user chooses the media keys.
// Then, and from then on whatever its value, the user's section holds it.
TEST_F(SettingsFile, MediaKeysIsWrittenOnceChosenOrHeld)
{
    const std::string others = "Step=10\r\nDelay3=3\r\nDelay2=500\r\nDelay1=400\r\nSwapButtons=0\r\n"
                               "DeactivateScr=0\r\nPlayPause=0\r\n";
    const struct {
        const char* what;
        std::string before;     // the file; "(none)" when there is none
        int read;               // MediaKeys as loaded
        int chosen;             // MediaKeys when group 0 is saved
        std::string after;
    } cases[] = {
        {"never chosen, no file", "(none)", 0, 0, header + "\r\n" + others + "\r\n"},
        {"never chosen, a file", header + "\r\nStep=5\r\n", 0, 0,
         header + "\r\nStep=5\r\nDelay3=3\r\nDelay2=500\r\nDelay1=400\r\nSwapButtons=0\r\nDeactivateScr=0\r\n"
                  "PlayPause=0\r\n"},
        {"chosen, no file", "(none)", 0, 1, header + "\r\n" + others + "MediaKeys=1\r\n\r\n"},
        {"chosen, a file", header + "\r\nPlayPause=1\r\n\r\n[Next]\r\n", 0, 1,
         header + "\r\nPlayPause=1\r\nStep=10\r\nDelay3=3\r\nDelay2=500\r\nDelay1=400\r\nSwapButtons=0\r\n"
                  "DeactivateScr=0\r\nMediaKeys=1\r\n\r\n[Next]\r\n"},
        {"held as 1, turned off", header + "\r\nMediaKeys=1\r\n", 1, 0,
         header + "\r\nMediaKeys=0\r\nStep=10\r\nDelay3=3\r\nDelay2=500\r\nDelay1=400\r\nSwapButtons=0\r\n"
                  "DeactivateScr=0\r\nPlayPause=0\r\n"},
        {"held as 0, kept", header + "\r\n" + others + "MediaKeys=0\r\n", 0, 0,
         header + "\r\n" + others + "MediaKeys=0\r\n"},
        {"held in other letter case", header + "\r\nmediakeys=1\r\n", 1, 1,
         header + "\r\nmediakeys=1\r\nStep=10\r\nDelay3=3\r\nDelay2=500\r\nDelay1=400\r\nSwapButtons=0\r\n"
                  "DeactivateScr=0\r\nPlayPause=0\r\n"},
        {"held out of range", header + "\r\nMediaKeys=7\r\n", 0, 0,
         header + "\r\nMediaKeys=0\r\nStep=10\r\nDelay3=3\r\nDelay2=500\r\nDelay1=400\r\nSwapButtons=0\r\n"
                  "DeactivateScr=0\r\nPlayPause=0\r\n"},
        // Only the user's own section counts once it is there.
        {"held by another user only", "[Someone]\r\nMediaKeys=1\r\n" + header + "\r\n", 0, 0,
         "[Someone]\r\nMediaKeys=1\r\n" + header + "\r\n" + others},
        // Without it, the first line anywhere: the value read is the user's.
        {"read from another user's section", "[Someone]\r\nMediaKeys=1\r\n", 1, 1,
         "[Someone]\r\nMediaKeys=1\r\n\r\n" + header + "\r\n" + others + "MediaKeys=1\r\n\r\n"},
    };
    for (const auto& c : cases) {
        RemoveTree(iniPath);
        if (c.before != "(none)")
            Write(c.before);
        {
            Settings settings;
            EXPECT_EQ(c.read, settings.MediaKeys) << c.what;
            settings.MediaKeys = c.chosen;
            settings.SaveGroup(Settings::TimingGroup, 0);
        }
        EXPECT_EQ(c.after, ReadBytes(iniPath)) << c.what;
        // The next run reads back what was chosen.
        Settings next;
        EXPECT_EQ(c.chosen, next.MediaKeys) << c.what;
    }
}

// A machine where earlier versions named everyone's section ".DEFAULT" (the
// first key under HKEY_USERS on Windows NT) and the token names the user.
const char WindowsUser[] = "S-1-5-21-1004336348-1177238915-682003330-1001";
const std::vector<std::string> WindowsUsers = {".DEFAULT", "S-1-5-18", "S-1-5-19", "S-1-5-20", WindowsUser};

TEST_F(SettingsFile, SettingsOfAnEarlierVersionMoveIntoTheUsersOwnSection)
{
    TestUsers users(WindowsUsers, WindowsUser);
    const std::string before = "[.DEFAULT]\r\n"
                               "Delay1=150\r\n"
                               "; by hand\r\n"
                               "WinampPath=D:\\Winamp\r\n"
                               "\r\n"
                               "BMPFileName=C:\\card.bmp\r\n"
                               "UseBMP=1\r\n"
                               "[Other]\r\n"
                               "Step=30\r\n";
    Write(before);
    {
        Settings settings;
        EXPECT_EQ(150, settings.Delay1);
        EXPECT_STREQ("D:\\Winamp", settings.WinampPath);
        EXPECT_STREQ("C:\\card.bmp", settings.BMPFileName);
        EXPECT_EQ(1, settings.UseBMP);
        EXPECT_EQ(10, settings.Step) << "only the older section counts while it is there";
        // A confirmed dialog whose folder and picture were not taken: the text
        // keys are not written, and must not be lost all the same.
        settings.Delay2 = 700;
        settings.SaveGroup(Settings::TimingGroup, 0);
        settings.SaveGroup(Settings::PictureGroup, 0);
    }
    EXPECT_EQ(before + "\r\n[" + WindowsUser +
                  "]\r\n"
                  "Delay1=150\r\n"
                  "; by hand\r\n"
                  "WinampPath=D:\\Winamp\r\n"
                  "BMPFileName=C:\\card.bmp\r\n"
                  "UseBMP=1\r\n"
                  "Step=10\r\n"
                  "Delay3=3\r\n"
                  "Delay2=700\r\n"
                  "SwapButtons=0\r\n"
                  "DeactivateScr=0\r\n"
                  "PlayPause=0\r\n"
                  "AspectRatio=0\r\n"
                  "StretchBMP=1\r\n"
                  "\r\n",
              ReadBytes(iniPath));
    // The next run reads the user's own section, and finds everything there.
    Settings next;
    EXPECT_EQ(150, next.Delay1);
    EXPECT_EQ(700, next.Delay2);
    EXPECT_STREQ("D:\\Winamp", next.WinampPath);
    EXPECT_STREQ("C:\\card.bmp", next.BMPFileName);
    EXPECT_EQ(1, next.UseBMP);
}

TEST_F(SettingsFile, TheUsersOwnSectionWinsOverTheOlderOne)
{
    TestUsers users(WindowsUsers, WindowsUser);
    const std::string older = "[.DEFAULT]\r\nDelay1=150\r\nStep=30\r\n\r\n";
    Write(older + "[" + WindowsUser + "]\r\nDelay1=250\r\n");
    {
        Settings settings;
        EXPECT_EQ(250, settings.Delay1);
        EXPECT_EQ(10, settings.Step);
        settings.SaveGroup(Settings::PictureGroup, 0);
    }
    EXPECT_EQ(older + "[" + WindowsUser + "]\r\nDelay1=250\r\nAspectRatio=0\r\nStretchBMP=1\r\nUseBMP=0\r\n",
              ReadBytes(iniPath));
}

// Without a readable token the older rule names the user's section, as before.
TEST_F(SettingsFile, WithoutTheTokenTheOlderSectionIsTheUsersOwn)
{
    TestUsers users(WindowsUsers, NULL);
    const std::string text = "[.DEFAULT]\r\nDelay1=150\r\n";
    Write(text);
    {
        Settings settings;
        EXPECT_EQ(150, settings.Delay1);
        settings.SaveGroup(Settings::PictureGroup, 0);
    }
    EXPECT_EQ(text + "AspectRatio=0\r\nStretchBMP=1\r\nUseBMP=0\r\n", ReadBytes(iniPath));
}

// Others write the settings file while the program runs: another user's copy
// saves its section, someone edits the file by hand, another copy of the
// same user's confirms its options, the file is deleted.  Confirmed options
// then go into the file as it stands at the end, and everything else of it
// stays.
TEST_F(SettingsFile, ConfirmedOptionsGoIntoTheFileAsOthersLeftIt)
{
    const std::string other = "[Other]\r\nA=1\r\n";
    const std::string mine = header + "\r\nStep=5\r\nCustom=1\r\n\r\n";
    const std::string written = "Delay3=3\r\nDelay2=500\r\nDelay1=410\r\nSwapButtons=0\r\nDeactivateScr=0\r\n"
                                "PlayPause=0\r\n";
    const std::string confirmed = header + "\r\nStep=5\r\nCustom=1\r\n" + written + "\r\n";
    const struct {
        const char* title;
        std::string meanwhile;  // "(gone)": deleted
        std::string after;
    } cases[] = {
        {"another user's copy saved its section", mine + other + "\r\n[S-1-5-21-1-2-3-1001]\r\nDelay1=700\r\n"
                                                                  "SwapButtons=1\r\n",
         confirmed + other + "\r\n[S-1-5-21-1-2-3-1001]\r\nDelay1=700\r\nSwapButtons=1\r\n"},
        {"a hand edit in another section", mine + "[Other]\r\nA=2\r\nB=3\r\n", confirmed + "[Other]\r\nA=2\r\nB=3\r\n"},
        {"a comment and a key of the user's that the dialog does not write",
         "; by hand\r\n" + header + "\r\nStep=5\r\nCustom=2\r\n\r\n" + other,
         "; by hand\r\n" + header + "\r\nStep=5\r\nCustom=2\r\n" + written + "\r\n" + other},
        {"the same user's other copy confirmed other delays and the media keys",
         header + "\r\nStep=9\r\nDelay1=250\r\nMediaKeys=1\r\nCustom=1\r\n\r\n" + other,
         header + "\r\nStep=5\r\nDelay1=410\r\nMediaKeys=0\r\nCustom=1\r\nDelay3=3\r\nDelay2=500\r\nSwapButtons=0\r\n"
                  "DeactivateScr=0\r\nPlayPause=0\r\n\r\n" + other},
        {"the file deleted", "(gone)", header + "\r\nStep=5\r\n" + written + "\r\n"},
    };
    for (const auto& c : cases) {
        Write(mine + other);
        {
            Settings settings;
            EXPECT_EQ(5, settings.Step) << c.title;
            settings.Delay1 = 410;
            settings.SaveGroup(Settings::TimingGroup, 0);
            if (c.meanwhile == "(gone)")
                RemoveTree(iniPath);
            else
                Write(c.meanwhile);
        }
        EXPECT_EQ(c.after, ReadBytes(iniPath)) << c.title;
    }
}

// Two users' copies of the program running at once, as fast user switching
// has them: each one's confirmed options reach the file, whichever closes
// first.
TEST_F(SettingsFile, TwoUsersCopiesRunningAtOnceBothKeepTheirSections)
{
    const char me[] = "S-1-5-21-1-2-3-1001";
    const char them[] = "S-1-5-21-1-2-3-1002";
    Write("[" + std::string(me) + "]\r\nDelay1=400\r\n");
    std::unique_ptr<Settings> mine;
    std::unique_ptr<Settings> theirs;
    {
        TestUsers users(WindowsUsers, me);
        mine.reset(new Settings);
    }
    {
        TestUsers users(WindowsUsers, them);
        theirs.reset(new Settings);
        theirs->Delay1 = 700;
        theirs->SwapButtons = 1;
        theirs->SaveGroup(Settings::TimingGroup, 0);
    }
    theirs.reset();
    {
        TestUsers users(WindowsUsers, me);
        mine->Delay1 = 410;
        mine->SaveGroup(Settings::TimingGroup, 0);
    }
    mine.reset();
    EXPECT_EQ("[" + std::string(me) +
                  "]\r\nDelay1=410\r\nStep=10\r\nDelay3=3\r\nDelay2=500\r\nSwapButtons=0\r\nDeactivateScr=0\r\n"
                  "PlayPause=0\r\n\r\n[" +
                  them +
                  "]\r\nStep=10\r\nDelay3=3\r\nDelay2=500\r\nDelay1=700\r\nSwapButtons=1\r\nDeactivateScr=0\r\n"
                  "PlayPause=0\r\n\r\n",
              ReadBytes(iniPath));
}

// The user's own section is missing from the file as it stands at the save,
// which an earlier version has written meanwhile: the section is made from
// the one that version wrote, as if the program had found it at the start.
TEST_F(SettingsFile, TheUsersSectionIsMadeFromTheOlderOneTheFileHoldsAtTheSave)
{
    TestUsers users(WindowsUsers, WindowsUser);
    const std::string older = "[.DEFAULT]\r\nDelay2=700\r\nWinampPath=D:\\Winamp\r\n";
    {
        Settings settings;
        EXPECT_EQ(500, settings.Delay2);
        settings.Delay1 = 410;
        settings.SaveGroup(Settings::TimingGroup, 0);
        Write(older);
    }
    EXPECT_EQ(older + "\r\n[" + WindowsUser +
                  "]\r\nDelay2=500\r\nWinampPath=D:\\Winamp\r\nStep=10\r\nDelay3=3\r\nDelay1=410\r\nSwapButtons=0\r\n"
                  "DeactivateScr=0\r\nPlayPause=0\r\n\r\n",
              ReadBytes(iniPath));
}

// Text with NUL bytes in it: every byte of the literal but its final NUL.
template <size_t Size>
std::string Bytes(const char (&text)[Size])
{
    return std::string(text, Size - 1);
}

// NUL bytes in the user's lines and in another user's section, saved after
// the Options dialog was confirmed: every byte comes back, and only the line
// whose value changed is written as the program made it.
TEST_F(SettingsFile, ConfirmedOptionsKeepTheBytesBehindNulBytes)
{
    const std::string body = Bytes("Step=5\0hidden tail\r\n; comment\0 after nul\r\n");
    const std::string other = Bytes("[Other]\r\nA=1\0\0\0B\r\n");
    const std::string added = "Delay3=3\r\nDelay2=500\r\nDelay1=400\r\nSwapButtons=0\r\nDeactivateScr=0\r\n"
                              "PlayPause=0\r\nWinampPath=C:\\Program Files\\Winamp\r\n"
                              "AspectRatio=0\r\nStretchBMP=1\r\nUseBMP=0\r\n";
    const struct {
        int step;
        std::string stepLine;
    } cases[] = {
        {5, Bytes("Step=5\0hidden tail\r\n")},
        {6, "Step=6\r\n"},
    };
    for (const auto& c : cases) {
        Write(header + "\r\n" + body + other);
        {
            Settings settings;
            EXPECT_EQ(5, settings.Step);
            settings.Step = c.step;
            settings.SaveGroup(Settings::TimingGroup, 1);
            settings.SaveGroup(Settings::PictureGroup, 0);
        }
        EXPECT_EQ(header + "\r\n" + c.stepLine + Bytes("; comment\0 after nul\r\n") + added + other,
                  ReadBytes(iniPath))
            << c.step;
    }
}

// A comment whose 125th byte is the letter u with diaeresis (0xFC in
// Windows-1252) in front of the user's section.
TEST_F(SettingsFile, LettersFrom0xF0UpDoNotHideTheUsersSection)
{
    const std::string comment = "; " + std::string(122, '0') + "\xFC" + "abc";
    ASSERT_EQ(128u, comment.size());
    Write(comment + "\r\n" + header + "\r\nSwapButtons=1\r\n");
    {
        Settings settings;
        EXPECT_EQ(1, settings.SwapButtons);
        settings.SaveGroup(Settings::TimingGroup, 0);
    }
    // The values go into the user's own section; no second one is added.
    EXPECT_EQ(comment + "\r\n" + header +
                  "\r\nSwapButtons=1\r\nStep=10\r\nDelay3=3\r\nDelay2=500\r\nDelay1=400\r\n"
                  "DeactivateScr=0\r\nPlayPause=0\r\n",
              ReadBytes(iniPath));
}

// A path that an older version wrote in Windows-1252, read by a process whose
// code page is UTF-8: the program uses it in UTF-8, and the file keeps the
// older bytes until the user changes the path.  Under a legacy code page
// nothing is converted.
TEST_F(SettingsFile, LegacyPathsAreConvertedForUseAndKeptInTheFile)
{
    const std::string before = header + "\r\nWinampPath=D:\\M\xFCller\r\nBMPFileName=C:\\Bilder\\M\xFC" "de.bmp\r\n";
    const struct {
        const char* title;
        UINT process;
        std::string folder;   // WinampPath as the program reads it
        std::string picture;
        std::string changed;  // the folder the user chose, or empty
        std::string after;    // the section's lines as the save leaves them
    } cases[] = {
        {"UTF-8, unchanged", CP_UTF8, "D:\\M\xC3\xBCller", "C:\\Bilder\\M\xC3\xBC" "de.bmp", "",
         "WinampPath=D:\\M\xFCller\r\nBMPFileName=C:\\Bilder\\M\xFC" "de.bmp\r\n"},
        {"UTF-8, a new folder", CP_UTF8, "D:\\M\xC3\xBCller", "C:\\Bilder\\M\xC3\xBC" "de.bmp", "D:\\\xC3\x84rger",
         "WinampPath=D:\\\xC3\x84rger\r\nBMPFileName=C:\\Bilder\\M\xFC" "de.bmp\r\n"},
        {"Windows-1252, unchanged", 1252, "D:\\M\xFCller", "C:\\Bilder\\M\xFC" "de.bmp", "",
         "WinampPath=D:\\M\xFCller\r\nBMPFileName=C:\\Bilder\\M\xFC" "de.bmp\r\n"},
        {"Windows-1252, a new folder", 1252, "D:\\M\xFCller", "C:\\Bilder\\M\xFC" "de.bmp", "D:\\\xC4rger",
         "WinampPath=D:\\\xC4rger\r\nBMPFileName=C:\\Bilder\\M\xFC" "de.bmp\r\n"},
    };
    const std::string others = "Step=10\r\nDelay3=3\r\nDelay2=500\r\nDelay1=400\r\nSwapButtons=0\r\nDeactivateScr=0\r\n"
                               "PlayPause=0\r\nAspectRatio=0\r\nStretchBMP=1\r\nUseBMP=0\r\n";
    for (const auto& c : cases) {
        CodePageFake pages(c.process, 1252);
        Write(before);
        {
            Settings settings;
            EXPECT_EQ(c.folder, settings.WinampPath) << c.title;
            EXPECT_EQ(c.picture, settings.BMPFileName) << c.title;
            if (!c.changed.empty())
                lstrcpyA(settings.WinampPath, c.changed.c_str());
            settings.SaveGroup(Settings::TimingGroup, 1);
            settings.SaveGroup(Settings::PictureGroup, 1);
        }
        EXPECT_EQ(header + "\r\n" + c.after + others, ReadBytes(iniPath)) << c.title;
    }
}

// The file's bytes for the units: the little end first, after the mark.
std::string Utf16File(const std::u16string& text)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += (char)(unit & 0xFF);
        bytes += (char)(unit >> 8);
    }
    return bytes;
}

std::u16string Units(const std::string& ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

// A settings file that Notepad saved as "Unicode": read, and saved in UTF-16.
// A folder named in Cyrillic is used in UTF-8 under a UTF-8 code page; under
// Windows-1252 it cannot be named, and the file keeps it all the same.
TEST_F(SettingsFile, AUtf16FileIsReadAndSavedInUtf16)
{
    const std::u16string folder = u"D:\\\x0414\x043C\x0438\x0442\x0440\x0438\x0439";
    const std::u16string before = Units(header) + u"\r\nSwapButtons=1\r\nWinampPath=" + folder + u"\r\n\r\n[Other]\r\nA=\xD800\r\n";
    const struct {
        UINT process;
        std::string folder;
    } cases[] = {
        {CP_UTF8, "D:\\\xD0\x94\xD0\xBC\xD0\xB8\xD1\x82\xD1\x80\xD0\xB8\xD0\xB9"},
        {1252, "D:\\???????"},
    };
    for (const auto& c : cases) {
        CodePageFake pages(c.process, 1252);
        Write(Utf16File(before));
        {
            Settings settings;
            EXPECT_EQ(1, settings.SwapButtons) << c.process;
            EXPECT_EQ(c.folder, settings.WinampPath) << c.process;
            settings.Delay1 = 410;
            settings.SaveGroup(Settings::TimingGroup, 1);
        }
        EXPECT_EQ(Utf16File(Units(header) + u"\r\nSwapButtons=1\r\nWinampPath=" + folder +
                            u"\r\nStep=10\r\nDelay3=3\r\nDelay2=500\r\nDelay1=410\r\nDeactivateScr=0\r\nPlayPause=0\r\n"
                            u"\r\n[Other]\r\nA=\xD800\r\n"),
                  ReadBytes(iniPath))
            << c.process;
    }
}

// A settings file that an editor saved as UTF-8 with its mark, the user's
// section on its first line: every setting is read from there, and the save
// writes into that one section, after the mark, every other byte as it was.
TEST_F(SettingsFile, AUtf8FileWithItsMarkIsReadAndKeepsTheMark)
{
    const std::string mark = "\xEF\xBB\xBF";
    const std::string folder = "D:\\M\xC3\xBCller";
    const std::string other = "\r\n; by hand\r\n[Other]\r\nA=1\r\n";
    Write(mark + header + "\r\nSwapButtons=1\r\nDelay2=700\r\nWinampPath=" + folder + "\r\n" + other);
    {
        CodePageFake pages(CP_UTF8, 1252);
        Settings settings;
        EXPECT_EQ(1, settings.SwapButtons);
        EXPECT_EQ(700, settings.Delay2);
        EXPECT_EQ(folder, settings.WinampPath);
        settings.Delay1 = 410;
        settings.SaveGroup(Settings::TimingGroup, 1);
    }
    EXPECT_EQ(mark + header + "\r\nSwapButtons=1\r\nDelay2=700\r\nWinampPath=" + folder +
                  "\r\nStep=10\r\nDelay3=3\r\nDelay1=410\r\nDeactivateScr=0\r\nPlayPause=0\r\n" + other,
              ReadBytes(iniPath));
}

}  // namespace
