// Copies of the settings store in processes of their own, saving into one
// settings file at once: the settings_writer helper (SettingsWriter.cpp),
// started beside the test program.
#include "IniTestSupport.h"
#include "WriterProcess.h"
#include "settings/IniFile.h"
#include <string>
#include <vector>

namespace {

class SettingsWriters : public ::testing::Test {
protected:
    void SetUp() override
    {
        iniPath = WriterProcess::SettingsFile();
        ASSERT_FALSE(iniPath.empty());
        folder = iniPath.substr(0, iniPath.find_last_of("\\/"));
        name = iniPath.substr(folder.size() + 1);
        RemoveTree(iniPath);
        RemoveTree(iniPath + ".held");
    }
    void TearDown() override
    {
        RemoveTree(iniPath);
        RemoveTree(iniPath + ".held");
    }

    // Every file of the folder named after the settings file: the file, and
    // whatever a save left behind.
    std::vector<std::string> FilesOfTheSettingsFile() const
    {
        std::vector<std::string> files;
        for (const std::string& entry : FolderEntries(folder)) {
            if (entry.compare(0, name.size(), name) == 0)
                files.push_back(entry);
        }
        return files;
    }

    std::string iniPath;
    std::string folder;
    std::string name;
};

// What a copy's last save leaves in its own section: the timing group as
// confirmed for the 200th time.
std::string LastSection(const std::string& user)
{
    return "[" + user +
           "]\r\nStep=100\r\nDelay3=3\r\nDelay2=500\r\nDelay1=299\r\nSwapButtons=0\r\nDeactivateScr=0\r\n"
           "PlayPause=0\r\n\r\n";
}

TEST_F(SettingsWriters, TwoCopiesSaving200TimesAtOnceKeepEverySectionWhole)
{
    const std::string before = "; two copies at once\r\n[Someone]\r\nA=1\r\n";
    WriteBytes(iniPath, before);
    const char first[] = "S-1-5-21-1-2-3-1001";
    const char second[] = "S-1-5-21-1-2-3-1002";
    WriterProcess one({"save", first, "200"});
    WriterProcess two({"save", second, "200"});
    ASSERT_TRUE(one.Started());
    ASSERT_TRUE(two.Started());
    EXPECT_EQ(0, one.Wait()) << "saves that failed";
    EXPECT_EQ(0, two.Wait()) << "saves that failed";
    // The sections come in the order of the copies' first saves.
    const std::string saved = ReadBytes(iniPath);
    const std::string oneFirst = before + "\r\n" + LastSection(first) + LastSection(second);
    const std::string twoFirst = before + "\r\n" + LastSection(second) + LastSection(first);
    EXPECT_TRUE(saved == oneFirst || saved == twoFirst) << saved;
    EXPECT_EQ(std::vector<std::string>{name}, FilesOfTheSettingsFile());
}

// A clock that runs on by every sleep, so that a wait for the turn takes no time.
DWORD FakeNow = 0;

DWORD WINAPI FakeTicks()
{
    return FakeNow;
}

void WINAPI FakeSleep(DWORD milliseconds)
{
    FakeNow += milliseconds;
}

// A copy that holds the turn and is then killed: the system frees the turn
// with the process, and the next save goes through.
TEST_F(SettingsWriters, ATurnHeldByACopyThatIsKilledIsFreed)
{
    WriteBytes(iniPath, "[User]\r\nStep=1\r\n");
    WriterProcess holder({"hold"});
    ASSERT_TRUE(holder.Started());
    // The helper says when it holds the turn; it gets two minutes to start.
    for (int waited = 0; waited < 120000 && !PathExists(iniPath + ".held"); waited += 10)
        Sleep(10);
    ASSERT_TRUE(PathExists(iniPath + ".held"));

    IniFile store(iniPath.c_str(), 0, 0);
    store.SelectSection("User");
    // While it holds the turn, a save waits for it, and fails.
    IniSaveClock real = TheIniSaveClock;
    TheIniSaveClock.ticks = FakeTicks;
    TheIniSaveClock.sleep = FakeSleep;
    EXPECT_EQ(1, store.SetInt("Step", 7, 0));
    EXPECT_EQ(0, store.Save());
    TheIniSaveClock = real;
    EXPECT_EQ((DWORD)ERROR_SHARING_VIOLATION, store.fileError);
    EXPECT_EQ("[User]\r\nStep=1\r\n", ReadBytes(iniPath));
    holder.Kill();
    EXPECT_EQ(1, store.SetInt("Step", 8, 0));
    EXPECT_EQ(1, store.Save());
    EXPECT_EQ("[User]\r\nStep=8\r\n", ReadBytes(iniPath));
    RemoveTree(iniPath + ".held");
    EXPECT_EQ(std::vector<std::string>{name}, FilesOfTheSettingsFile());
}

}  // namespace
