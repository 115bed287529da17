// A disk that fills up while the settings file is written, and a folder that
// refuses new files (native build only: the stand-in file layer can fail a
// write and refuse a new file on request).
#include "IniTestSupport.h"
#include "NativeFaults.h"

namespace {

class IniDiskFull : public IniTest {
protected:
    void TearDown() override
    {
        NativeFailWritesAfter(-1);
        IniTest::TearDown();
    }
};

TEST_F(IniDiskFull, FailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    std::string bytes;
    for (int i = 0; i < 2000; ++i)
        bytes += "key" + std::to_string(i) + "=value\r\n";
    const long long budgets[] = {0, 1, 8191, 8192, 8193, 20000, (long long)bytes.size()};
    for (long long budget : budgets) {
        std::unique_ptr<IniFile> store = Load(bytes);
        EXPECT_EQ(1, store->SetString("key0", "value, longer", 0));
        NativeFailWritesAfter(budget);
        EXPECT_EQ(0, store->Save()) << budget;
        NativeFailWritesAfter(-1);
        EXPECT_EQ((DWORD)ERROR_DISK_FULL, store->fileError) << budget;
        EXPECT_EQ(0, store->changed);
        store.reset();
        EXPECT_EQ(bytes, ReadBytes(path)) << budget;
        EXPECT_EQ((std::vector<std::string>{"test.ini"}), FolderEntries(folder)) << budget;
    }
}

TEST_F(IniDiskFull, InPlaceRewriteReportsAFailedWrite)
{
    std::unique_ptr<IniFile> store = Load("Step=1\r\n");
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    EXPECT_EQ(1, store->SetInt("Step", 7, 0));
    // Enough for the temporary file, not for the second, in-place copy.
    NativeFailWritesAfter(10);
    EXPECT_EQ(0, store->Save());
    NativeFailWritesAfter(-1);
    EXPECT_EQ((DWORD)ERROR_DISK_FULL, store->fileError);
    CloseHandle(holder);
    EXPECT_EQ((std::vector<std::string>{"test.ini"}), FolderEntries(folder));
}

// Neither the lock file nor the temporary file can be made beside the
// settings file: the save goes on without a turn, as it always did, and
// writes the file where it stands.
class IniNoNewFiles : public IniTest {
protected:
    void TearDown() override
    {
        NativeRefuseNewFiles(0);
        IniTest::TearDown();
    }
};

TEST_F(IniNoNewFiles, FolderRefusingNewFilesIsWrittenInPlace)
{
    std::unique_ptr<IniFile> store = Load("[User]\r\nStep=1\r\n");
    store->SelectSection("User");
    EXPECT_EQ(1, store->SetInt("Step", 7, 0));
    WriteBytes(path, "[User]\r\nStep=1\r\nCustom=2\r\n");
    NativeRefuseNewFiles(1);
    EXPECT_EQ(1, store->Save());
    EXPECT_EQ("[User]\r\nStep=7\r\nCustom=2\r\n", ReadBytes(path));
    EXPECT_EQ((std::vector<std::string>{"test.ini"}), FolderEntries(folder));

    // Without the file itself, nothing can be written there.
    RemoveTree(path);
    EXPECT_EQ(1, store->SetInt("Step", 8, 0));
    EXPECT_EQ(0, store->Save());
    EXPECT_EQ((DWORD)ERROR_ACCESS_DENIED, store->fileError);
    EXPECT_TRUE(FolderEntries(folder).empty());
}

}  // namespace
