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

TEST_F(IniSave, FileHeldOpenElsewhereIsRewrittenInPlace)
{
    std::unique_ptr<IniFile> store = Load("Step=1\r\n");
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    EXPECT_EQ(1, store->SetInt("Step", 7, 0));
    EXPECT_EQ(1, store->Save());
    CloseHandle(holder);
    EXPECT_EQ("Step=7\r\n", ReadBytes(path));
    EXPECT_EQ((std::vector<std::string>{"test.ini"}), FolderEntries(folder));
}

TEST_F(IniSave, FileHeldWithoutWriteSharingStaysAsItWas)
{
    std::unique_ptr<IniFile> store = Load("Step=1\r\n");
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    EXPECT_EQ(1, store->SetInt("Step", 7, 0));
    EXPECT_EQ(0, store->Save());
    CloseHandle(holder);
    EXPECT_EQ("Step=1\r\n", ReadBytes(path));
    EXPECT_EQ((std::vector<std::string>{"test.ini"}), FolderEntries(folder));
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

TEST_F(IniSave, FileThatCouldNotBeReadIsNeverOverwritten)
{
    // Locked by another program while the store was made: the store starts
    // empty, and saving its few lines would delete every other section.
    WriteBytes(path, "[Other]\r\nStep=3\r\n");
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    std::unique_ptr<IniFile> store = Open();
    CloseHandle(holder);
    EXPECT_EQ(0u, store->lineCount);
    EXPECT_EQ(1, store->SetInt("Step", 7, 0));
    EXPECT_EQ(0, store->Save());
    store.reset();
    EXPECT_EQ("[Other]\r\nStep=3\r\n", ReadBytes(path));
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

}  // namespace
