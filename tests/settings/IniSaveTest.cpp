// Writing the settings file back: when, in which bytes, and what a failed
// write leaves behind.
#include "IniTestSupport.h"

namespace {

class IniSave : public IniTest {};

// Text with NUL bytes in it: every byte of the literal but its final NUL.
template <size_t Size>
std::string Bytes(const char (&text)[Size])
{
    return std::string(text, Size - 1);
}

TEST_F(IniSave, WritesEveryLineWithCrLf)
{
    std::unique_ptr<IniFile> store = Load("a\nb\n");
    store->changed = 1;
    EXPECT_EQ(1, store->Save());
    EXPECT_EQ(0, store->changed);
    EXPECT_EQ("a\r\nb\r\n", ReadBytes(path));

    store = Load("x=1");
    EXPECT_EQ(1, store->AddSection("S"));
    EXPECT_EQ(1, store->SetInt("A", 1, 0));
    EXPECT_EQ(1, store->SetInt("B", 2, 0));
    store.reset();
    EXPECT_EQ("x=1\r\n\r\n[S]\r\nA=1\r\nB=2\r\n\r\n", ReadBytes(path));
    EXPECT_EQ((std::vector<std::string>{"test.ini"}), FolderEntries(folder));
}

TEST_F(IniSave, NothingIsWrittenWithoutAChange)
{
    std::unique_ptr<IniFile> store = Load("a\nb\r\r");
    EXPECT_EQ(1, store->Save());
    store.reset();
    EXPECT_EQ("a\nb\r\r", ReadBytes(path));

    RemoveTree(path);
    store = Open();
    EXPECT_EQ(0u, store->lineCount);
    store.reset();
    EXPECT_FALSE(PathExists(path));

    store = Open();
    EXPECT_EQ(1, store->SetString("k", "v", 0));
    EXPECT_EQ(1, store->Save());
    RemoveTree(path);
    EXPECT_EQ(1, store->Save());  // saved already: nothing to write
    store.reset();
    EXPECT_FALSE(PathExists(path));
}

TEST_F(IniSave, ClearEmptiesTheFile)
{
    std::unique_ptr<IniFile> store = Load("[S]\r\na=1\r\n");
    EXPECT_EQ(1, store->Clear());
    EXPECT_EQ(0u, store->lineCount);
    EXPECT_EQ(0u, store->rangeStart);
    EXPECT_EQ(0u, store->rangeEnd);
    EXPECT_EQ(128, store->tableCapacity);
    store.reset();
    EXPECT_TRUE(PathExists(path));
    EXPECT_EQ("", ReadBytes(path));

    RemoveTree(path);
    store = Open();
    EXPECT_EQ(1, store->Clear());
    EXPECT_EQ(0, store->changed);
    store.reset();
    EXPECT_FALSE(PathExists(path));
}

TEST_F(IniSave, MissingFolderFailsAndLeavesNothing)
{
    path = folder + "/missing/test.ini";
    std::unique_ptr<IniFile> store = Open();
    EXPECT_EQ(1, store->SetInt("Step", 5, 0));
    EXPECT_EQ(0, store->Save());
    EXPECT_EQ(0, store->changed);
    EXPECT_TRUE(FolderEntries(folder).empty());
}

TEST_F(IniSave, FolderInThePlaceOfTheFileFailsAndStays)
{
    MakeFolder(path);
    std::unique_ptr<IniFile> store = Open();
    EXPECT_EQ(0u, store->lineCount);
    EXPECT_EQ(1, store->SetInt("Step", 5, 0));
    EXPECT_EQ(0, store->Save());
    store.reset();
    EXPECT_TRUE(IsFolder(path));
    EXPECT_TRUE(FolderEntries(path).empty());
    EXPECT_EQ((std::vector<std::string>{"test.ini"}), FolderEntries(folder));
}

// The settings file held open by another program, while the store loads it
// or while it saves.  A file that could not be read at the start is never
// written: the store's few lines would delete every other section.
TEST_F(IniSave, FileHeldOpenElsewhere)
{
    const std::string before = "[Other]\r\nStep=1\r\n";
    const struct {
        const char* title;
        DWORD share;     // what the other program lets others do
        int atLoad;      // held while the store loads, and let go before the save
        int saved;
        std::string after;
        DWORD error;
    } cases[] = {
        {"sharing reading and writing, at the save: rewritten in place", FILE_SHARE_READ | FILE_SHARE_WRITE, 0, 1,
         "[Other]\r\nStep=7\r\n", NO_ERROR},
        {"sharing reading only, at the save: kept", FILE_SHARE_READ, 0, 0, before, ERROR_SHARING_VIOLATION},
        {"sharing nothing, at the load: never overwritten", 0, 1, 0, before, ERROR_SHARING_VIOLATION},
    };
    for (const auto& c : cases) {
        WriteBytes(path, before);
        HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, c.share, NULL, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, NULL);
        ASSERT_NE(INVALID_HANDLE_VALUE, holder) << c.title;
        std::unique_ptr<IniFile> store = Open();
        if (c.atLoad)
            CloseHandle(holder);
        EXPECT_EQ(c.atLoad ? 0u : 2u, store->lineCount) << c.title;
        EXPECT_EQ(1, store->SetInt("Step", 7, 0)) << c.title;
        EXPECT_EQ(c.saved, store->Save()) << c.title;
        if (!c.saved) {
            EXPECT_EQ(c.error, store->fileError) << c.title;
        }
        store.reset();
        if (!c.atLoad)
            CloseHandle(holder);
        EXPECT_EQ(c.after, ReadBytes(path)) << c.title;
        EXPECT_EQ((std::vector<std::string>{"test.ini"}), FolderEntries(folder)) << c.title;
    }
}

// Each process saves through a temporary file of its own: one left behind by
// this process's number is replaced and gone, another process's stays as it
// was, whatever it holds (an earlier version named its own test.ini.tmp).
TEST_F(IniSave, OnlyThisProcesssTemporaryFileIsUsed)
{
    const std::string others[] = {path + ".tmp", path + ".4294967295.tmp"};
    for (const std::string& other : others)
        WriteBytes(other, "another's");
    WriteBytes(OwnTemporaryName(path), "stale");
    std::unique_ptr<IniFile> store = Load("a=1\r\n");
    EXPECT_EQ(1, store->SetInt("a", 2, 0));
    EXPECT_EQ(1, store->Save());
    EXPECT_EQ("a=2\r\n", ReadBytes(path));
    EXPECT_FALSE(PathExists(OwnTemporaryName(path)));
    for (const std::string& other : others)
        EXPECT_EQ("another's", ReadBytes(other)) << other;
    EXPECT_EQ(3u, FolderEntries(folder).size());
}

TEST_F(IniSave, FolderRefusingNewFilesIsWrittenInPlace)
{
    // The temporary file cannot be made (a folder stands in its place, as a
    // folder without the right to make files would refuse it), yet the
    // settings file itself can be written.
    std::unique_ptr<IniFile> store = Load("Step=1\r\n");
    MakeFolder(OwnTemporaryName(path));
    EXPECT_EQ(1, store->SetInt("Step", 7, 0));
    EXPECT_EQ(1, store->Save());
    EXPECT_EQ("Step=7\r\n", ReadBytes(path));
    EXPECT_TRUE(IsFolder(OwnTemporaryName(path)));
}

TEST_F(IniSave, LargeFileRoundTrips)
{
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += "key" + std::to_string(i) + "=" + std::string(i % 300, 'v') + "\r\n";
    std::unique_ptr<IniFile> store = Load(bytes);
    ASSERT_EQ(3000u, store->lineCount);
    store->changed = 1;
    EXPECT_EQ(1, store->Save());
    EXPECT_EQ(bytes, ReadBytes(path));
}


// A NUL byte ends a line's text for every lookup; the bytes behind it belong
// to the user all the same and go back to the file.
TEST_F(IniSave, NulBytesInEveryLineGoBackToTheFile)
{
    const std::string bytes = Bytes("[S-1-5-21-0-0-0-1000]\r\n"
                                    "Step=5\0hidden tail\r\n"
                                    "; comment\0 after nul\r\n"
                                    "\0Delay1=999\r\n"
                                    "[Other]\r\n"
                                    "A=1\0\0\0B\r\n");
    std::unique_ptr<IniFile> store = Load(bytes);
    ASSERT_EQ(6u, store->lineCount);
    EXPECT_EQ(1, store->SelectSection("Other"));
    EXPECT_STREQ("1", store->GetValue("A", 0));
    EXPECT_TRUE(store->GetValue("B", 0) == NULL);
    EXPECT_EQ(1, store->SelectSection("S-1-5-21-0-0-0-1000"));
    EXPECT_STREQ("5", store->GetValue("Step", 0));
    // The hidden key is nobody's: a new line is made for it, at the first
    // line whose text is empty.
    EXPECT_TRUE(store->GetValue("Delay1", 0) == NULL);
    EXPECT_EQ(1, store->SetInt("Step", 5, 0));
    EXPECT_EQ(1, store->SetInt("Delay1", 400, 0));
    EXPECT_EQ(1, store->Save());
    EXPECT_EQ(Bytes("[S-1-5-21-0-0-0-1000]\r\n"
                    "Step=5\0hidden tail\r\n"
                    "; comment\0 after nul\r\n"
                    "Delay1=400\r\n"
                    "\0Delay1=999\r\n"
                    "[Other]\r\n"
                    "A=1\0\0\0B\r\n"),
              ReadBytes(path));
}

TEST_F(IniSave, LineTheProgramChangesIsWrittenAsItMadeIt)
{
    std::unique_ptr<IniFile> store = Load(Bytes("Step=5\0hidden\r\n"
                                                "Alone\0tail\r\n"
                                                "Long=123456\0tail\r\n"
                                                "Same=7\0kept\r\n"));
    EXPECT_EQ(1, store->SetInt("Step", 6, 0));
    EXPECT_EQ(1, store->SetString("Alone", "v", 0));
    EXPECT_EQ(1, store->SetInt("Long", 1, 0));
    EXPECT_EQ(1, store->SetInt("Same", 7, 0));
    EXPECT_EQ(1, store->Save());
    EXPECT_EQ(Bytes("Step=6\r\nAlone=v\r\nLong=1\r\nSame=7\0kept\r\n"), ReadBytes(path));
}

// Byte-list lines inserted and removed before them, and tables grown past
// 128 lines while they load: the hidden bytes stay with their own lines.
TEST_F(IniSave, NulBytesStayWithTheirLinesWhenLinesComeAndGo)
{
    std::string tail;
    for (int i = 0; i < 200; ++i)
        tail += "n" + std::to_string(i) + std::string(1, '\0') + "hidden " + std::to_string(i) + "\r\n";
    std::unique_ptr<IniFile> store = Load("[H]\r\nData=HEX:01\r\n" + tail);
    ASSERT_EQ(202u, store->lineCount);
    EXPECT_EQ(256, store->tableCapacity);
    EXPECT_EQ(1, store->SelectSection("H"));
    const std::vector<unsigned char> hundred(100, 0xAB);
    EXPECT_EQ(1, store->SetHexBytes("Data", &hundred[0], 100, 0));
    EXPECT_EQ(204u, store->lineCount);
    EXPECT_EQ(1, store->Save());
    std::string saved = ReadBytes(path);
    ASSERT_GT(saved.size(), tail.size());
    EXPECT_EQ(tail, saved.substr(saved.size() - tail.size()));

    EXPECT_EQ(1, store->SetHexBytes("Data", &hundred[0], 1, 0));
    EXPECT_EQ(202u, store->lineCount);
    EXPECT_EQ(1, store->Save());
    EXPECT_EQ("[H]\r\nData=HEX:AB\r\n" + tail, ReadBytes(path));
}

TEST_F(IniSave, ClearForgetsTheHiddenBytes)
{
    std::unique_ptr<IniFile> store = Load(Bytes("a=1\0b\r\n"));
    EXPECT_EQ(1, store->Clear());
    EXPECT_EQ(1, store->SetString("k", "v", 0));
    EXPECT_EQ(1, store->Save());
    EXPECT_EQ("k=v\r\n", ReadBytes(path));
}

// The lengths are kept only for lines that need them.
TEST_F(IniSave, FileWithoutNulBytesKeepsNoReadLengths)
{
    std::unique_ptr<IniFile> store = Load("[S]\r\na=1\r\n" + std::string(300, 'x') + "\r\n");
    EXPECT_TRUE(store->readLengths == NULL);
    store = Load(Bytes("[S]\r\na=1\0\r\n"));
    ASSERT_TRUE(store->readLengths != NULL);
    EXPECT_EQ(0, store->readLengths[0]);
    EXPECT_EQ(4, store->readLengths[1]);
}

// Others write the file between the load and the save: the save applies only
// what the store changed to the file as it stands then.  The change is what a
// confirmed dialog makes in the user's section: Delay1 written, and MediaKeys
// where the section holds it.
TEST_F(IniSave, ASaveGoesIntoTheFileAsOthersLeftIt)
{
    const std::string user = "[User]\r\nDelay1=400\r\n";
    const struct {
        const char* title;
        std::string before;
        std::string meanwhile;  // "(gone)": deleted
        std::string after;
    } cases[] = {
        {"another user's section added, another section edited", user + "\r\n[Other]\r\nA=1\r\n",
         user + "\r\n[Other]\r\nA=2\r\nB=3\r\n\r\n[S-1-5-21-1-2-3-1001]\r\nDelay1=700\r\nSwapButtons=1\r\n",
         "[User]\r\nDelay1=410\r\n\r\n[Other]\r\nA=2\r\nB=3\r\n\r\n[S-1-5-21-1-2-3-1001]\r\nDelay1=700\r\n"
         "SwapButtons=1\r\n"},
        {"a comment and a key the store did not write", user, "; by hand\r\n[User]\r\nDelay1=400\r\nCustom=2\r\n",
         "; by hand\r\n[User]\r\nDelay1=410\r\nCustom=2\r\n"},
        {"the key the store writes, written by another", user, "[User]\r\nDelay1=999\r\n", "[User]\r\nDelay1=410\r\n"},
        {"MediaKeys held by the file now", user, "[User]\r\nDelay1=400\r\nMediaKeys=1\r\n",
         "[User]\r\nDelay1=410\r\nMediaKeys=0\r\n"},
        {"the user's section gone", user + "\r\n[Other]\r\nA=1\r\n", "[Other]\r\nA=1\r\n",
         "[Other]\r\nA=1\r\n\r\n[User]\r\nDelay1=410\r\n\r\n"},
        {"the file gone", user, "(gone)", "[User]\r\nDelay1=410\r\n\r\n"},
        {"an empty file", user, "", "[User]\r\nDelay1=410\r\n\r\n"},
        {"lines with NUL bytes, and a tail no load takes", user,
         Bytes("[User]\r\nCustom=1\0hidden\r\nDelay1=400\r\n[Other]\r\nA=1\0\0B\r\n") + std::string(124, 'x') +
             "\x01tail\r\n[User]\r\n",
         Bytes("[User]\r\nCustom=1\0hidden\r\nDelay1=410\r\n[Other]\r\nA=1\0\0B\r\n") + std::string(124, 'x') +
             "\x01tail\r\n[User]\r\n"},
        // The user's section made at the load from the section that the older
        // rule names: made again from that section as the file holds it now,
        // unless another copy has made it meanwhile.
        {"a section to make from the older one, which another changed", "[Old]\r\nDelay1=150\r\n",
         "[Old]\r\nDelay1=250\r\nStep=5\r\n",
         "[Old]\r\nDelay1=250\r\nStep=5\r\n\r\n[User]\r\nDelay1=410\r\nStep=5\r\n\r\n"},
        {"a section to make from the older one, which another made", "[Old]\r\nDelay1=150\r\n",
         "[Old]\r\nDelay1=150\r\n\r\n[User]\r\nStep=9\r\n", "[Old]\r\nDelay1=150\r\n\r\n[User]\r\nStep=9\r\nDelay1=410\r\n"},
        {"LF line ends", user, "[User]\nDelay1=400\nCustom=2", "[User]\r\nDelay1=410\r\nCustom=2\r\n"},
        // The UTF-8 mark before the user's section, in the file at the load
        // and at the save, or only at the save: the one section, the mark
        // kept.
        {"the UTF-8 mark before the user's section", "\xEF\xBB\xBF" + user,
         "\xEF\xBB\xBF" + user + "Custom=2\r\n", "\xEF\xBB\xBF[User]\r\nDelay1=410\r\nCustom=2\r\n"},
        {"the UTF-8 mark written meanwhile", user, "\xEF\xBB\xBF" + user, "\xEF\xBB\xBF[User]\r\nDelay1=410\r\n"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<IniFile> store = Load(c.before);
        if (!store->SelectSection("User")) {
            EXPECT_EQ(1, store->AddSectionFrom("User", "Old")) << c.title;
        }
        EXPECT_EQ(1, store->SetInt("Delay1", 410, 0)) << c.title;
        EXPECT_EQ(1, store->ReplaceInt("MediaKeys", 0)) << c.title;
        if (c.meanwhile == "(gone)")
            RemoveTree(path);
        else
            WriteBytes(path, c.meanwhile);
        EXPECT_EQ(1, store->Save()) << c.title;
        EXPECT_EQ(c.after, ReadBytes(path)) << c.title;
        EXPECT_EQ((std::vector<std::string>{"test.ini"}), FolderEntries(folder)) << c.title;
    }
}

// A second save applies what changed since the first: what the first wrote
// and another changed since stays the other's.
TEST_F(IniSave, ASecondSaveAppliesOnlyTheLaterChanges)
{
    std::unique_ptr<IniFile> store = Load("[User]\r\n");
    store->SelectSection("User");
    EXPECT_EQ(1, store->SetInt("A", 1, 0));
    EXPECT_EQ(1, store->Save());
    EXPECT_EQ("[User]\r\nA=1\r\n", ReadBytes(path));
    WriteBytes(path, "[User]\r\nA=5\r\nB=2\r\n");
    EXPECT_EQ(1, store->SetInt("C", 3, 0));
    EXPECT_EQ(1, store->Save());
    EXPECT_EQ("[User]\r\nA=5\r\nB=2\r\nC=3\r\n", ReadBytes(path));
    // Nobody wrote since: the file goes on from what this store wrote into it.
    EXPECT_EQ(1, store->SetInt("D", 4, 0));
    EXPECT_EQ(1, store->Save());
    EXPECT_EQ("[User]\r\nA=5\r\nB=2\r\nC=3\r\nD=4\r\n", ReadBytes(path));
}

// A file that is there at the save but cannot be read is never written over.
TEST_F(IniSave, FileThatCannotBeReadAtTheSaveStays)
{
    std::unique_ptr<IniFile> store = Load("Step=1\r\n");
    EXPECT_EQ(1, store->SetInt("Step", 7, 0));
    WriteBytes(path, "Step=2\r\n");
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    EXPECT_EQ(0, store->Save());
    EXPECT_EQ((DWORD)ERROR_SHARING_VIOLATION, store->fileError);
    CloseHandle(holder);
    EXPECT_EQ("Step=2\r\n", ReadBytes(path));
    EXPECT_EQ((std::vector<std::string>{"test.ini"}), FolderEntries(folder));
}

// The clock of the wait for the turn: every sleep lets it run on by as much,
// and the sleep given may end another's turn.
struct WaitWatch {
    DWORD now;
    DWORD slept;
    int sleeps;
    HANDLE* releaseAt;   // closed at sleep number releaseAfter
    int releaseAfter;
};
WaitWatch TheWaitWatch;

DWORD WINAPI WatchedTicks()
{
    return TheWaitWatch.now;
}

void WINAPI WatchedSleep(DWORD milliseconds)
{
    TheWaitWatch.now += milliseconds;
    TheWaitWatch.slept += milliseconds;
    if (++TheWaitWatch.sleeps == TheWaitWatch.releaseAfter && TheWaitWatch.releaseAt) {
        CloseHandle(*TheWaitWatch.releaseAt);
        *TheWaitWatch.releaseAt = INVALID_HANDLE_VALUE;
    }
}

class IniSaveTurn : public IniTest {
protected:
    void SetUp() override
    {
        IniTest::SetUp();
        realClock = TheIniSaveClock;
        TheIniSaveClock.ticks = WatchedTicks;
        TheIniSaveClock.sleep = WatchedSleep;
        TheWaitWatch = WaitWatch{0xFFFFF000u, 0, 0, NULL, 0};  // the tick count wraps during the wait
        holder = INVALID_HANDLE_VALUE;
    }
    void TearDown() override
    {
        if (holder != INVALID_HANDLE_VALUE)
            CloseHandle(holder);
        TheIniSaveClock = realClock;
        IniTest::TearDown();
    }
    // Another copy's save in its turn, as every copy holds the turn.
    void HoldTheTurn()
    {
        holder = CreateFileA(LockName(path).c_str(), GENERIC_WRITE, 0, NULL, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, NULL);
        ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    }

    IniSaveClock realClock;
    HANDLE holder;
};

TEST_F(IniSaveTurn, ASaveThatGetsNoTurnInTwoSecondsFailsAndLeavesTheFile)
{
    std::unique_ptr<IniFile> store = Load("Step=1\r\n");
    HoldTheTurn();
    EXPECT_EQ(1, store->SetInt("Step", 7, 0));
    EXPECT_EQ(0, store->Save());
    EXPECT_EQ((DWORD)ERROR_SHARING_VIOLATION, store->fileError);
    EXPECT_GE(TheWaitWatch.slept, 2000u);
    EXPECT_LT(TheWaitWatch.slept, 2100u);
    EXPECT_GT(TheWaitWatch.sleeps, 100) << "tries again often, so that a save between two of another's gets in";
    EXPECT_EQ("Step=1\r\n", ReadBytes(path));
    EXPECT_EQ((std::vector<std::string>{"test.ini", "test.ini.lock"}), FolderEntries(folder));
    // The other's turn over, the lock file goes with it; the next save goes through.
    CloseHandle(holder);
    holder = INVALID_HANDLE_VALUE;
    EXPECT_EQ((std::vector<std::string>{"test.ini"}), FolderEntries(folder));
    EXPECT_EQ(1, store->SetInt("Step", 8, 0));
    EXPECT_EQ(1, store->Save());
    EXPECT_EQ("Step=8\r\n", ReadBytes(path));
    EXPECT_EQ((std::vector<std::string>{"test.ini"}), FolderEntries(folder));
}

TEST_F(IniSaveTurn, ASaveWaitsForAnothersTurnToEnd)
{
    std::unique_ptr<IniFile> store = Load("Step=1\r\n");
    HoldTheTurn();
    TheWaitWatch.releaseAt = &holder;
    TheWaitWatch.releaseAfter = 5;
    EXPECT_EQ(1, store->SetInt("Step", 7, 0));
    EXPECT_EQ(1, store->Save());
    EXPECT_EQ(5, TheWaitWatch.sleeps);
    EXPECT_EQ("Step=7\r\n", ReadBytes(path));
    EXPECT_EQ((std::vector<std::string>{"test.ini"}), FolderEntries(folder));
}

// A lock file that nobody holds (left by a copy that lost its power, say)
// takes no turn from anyone, and goes with the next save.
TEST_F(IniSaveTurn, ALockFileLeftBehindIsNoTurn)
{
    WriteBytes(LockName(path), "");
    std::unique_ptr<IniFile> store = Load("Step=1\r\n");
    EXPECT_EQ(1, store->SetInt("Step", 7, 0));
    EXPECT_EQ(1, store->Save());
    EXPECT_EQ(0, TheWaitWatch.sleeps);
    EXPECT_EQ("Step=7\r\n", ReadBytes(path));
    EXPECT_EQ((std::vector<std::string>{"test.ini"}), FolderEntries(folder));
}

// Where no lock file can be made (the folder is missing), the save fails for
// the same reason as it always did.
TEST_F(IniSaveTurn, NoFolderNoTurnAndTheReasonOfAMissingFolder)
{
    path = folder + "/missing/test.ini";
    std::unique_ptr<IniFile> store = Open();
    EXPECT_EQ(1, store->SetInt("Step", 5, 0));
    EXPECT_EQ(0, store->Save());
    EXPECT_EQ((DWORD)ERROR_PATH_NOT_FOUND, store->fileError);
    EXPECT_EQ(0, TheWaitWatch.sleeps);
}

}  // namespace
