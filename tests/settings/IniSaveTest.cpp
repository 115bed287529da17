// Writing the settings file back: when, in which bytes, and what a failed
// write leaves behind.
#include "IniTestSupport.h"

namespace {

class IniSave : public IniTest {};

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

TEST_F(IniSave, LeftoverTemporaryFileIsReplacedAndGone)
{
    WriteBytes(path + ".tmp", "stale");
    std::unique_ptr<IniFile> store = Load("a=1\r\n");
    EXPECT_EQ(1, store->SetInt("a", 2, 0));
    EXPECT_EQ(1, store->Save());
    EXPECT_EQ("a=2\r\n", ReadBytes(path));
    EXPECT_EQ((std::vector<std::string>{"test.ini"}), FolderEntries(folder));
}

TEST_F(IniSave, FolderRefusingNewFilesIsWrittenInPlace)
{
    // The temporary file cannot be made (a folder stands in its place, as a
    // folder without the right to make files would refuse it), yet the
    // settings file itself can be written.
    std::unique_ptr<IniFile> store = Load("Step=1\r\n");
    MakeFolder(path + ".tmp");
    EXPECT_EQ(1, store->SetInt("Step", 7, 0));
    EXPECT_EQ(1, store->Save());
    EXPECT_EQ("Step=7\r\n", ReadBytes(path));
    EXPECT_TRUE(IsFolder(path + ".tmp"));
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

// Text with NUL bytes in it: every byte of the literal but its final NUL.
template <size_t Size>
std::string Bytes(const char (&text)[Size])
{
    return std::string(text, Size - 1);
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

}  // namespace
