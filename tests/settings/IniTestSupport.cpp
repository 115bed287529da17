/*
 * Gives the settings tests plain file access and a fixture whose folder holds one settings file.
 * SetUp names and empties the folder and sets the path that Load and Open build a store over.
 * Tests then compare the bytes and folder entries a save leaves with what they expect. The helpers
 * use the C runtime and POSIX-style calls, not the store, so a check does not lean on the code
 * under test.
 */
#include "IniTestSupport.h"
#include <algorithm>
#include <dirent.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <direct.h>
#endif

// A file that cannot be opened reads as empty, just like an empty one; PathExists tells the two
// apart.
std::string ReadBytes(const std::string& path)
{
    std::string bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return bytes;
    char block[4096];
    size_t got;
    while ((got = fread(block, 1, sizeof block, file)) > 0)
        bytes.append(block, got);
    fclose(file);
    return bytes;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    FILE* file = fopen(path.c_str(), "wb");
    // A failed ASSERT leaves only this function: the test is marked failed, but its caller runs
    // on.
    ASSERT_TRUE(file != NULL) << path;
    if (!bytes.empty())
        fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

bool PathExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool IsFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void MakeFolder(const std::string& path)
{
#ifdef _WIN32
    _mkdir(path.c_str());
#else
    mkdir(path.c_str(), 0755);
#endif
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return names;
    while (struct dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        // Skipping these two also keeps RemoveTree from recursing into the folder itself or its
        // parent.
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    // readdir promises no order, and tests compare the whole list.
    std::sort(names.begin(), names.end());
    return names;
}

void RemoveTree(const std::string& path)
{
    if (IsFolder(path)) {
        std::vector<std::string> names = FolderEntries(path);
        for (size_t i = 0; i < names.size(); ++i)
            RemoveTree(path + "/" + names[i]);
        // rmdir takes only an empty folder, so the entries go first.
        rmdir(path.c_str());
    } else {
        unlink(path.c_str());
    }
}

std::vector<std::string> LinesOf(const IniFile& store)
{
    std::vector<std::string> lines;
    for (unsigned i = 0; i < store.lineCount; ++i)
        lines.push_back(store.lines[i]);
    return lines;
}

std::string OwnTemporaryName(const std::string& path)
{
    // For process 42, "d/test.ini" gives "d/test.ini.42.tmp".
    return path + "." + std::to_string((unsigned long)GetCurrentProcessId()) + ".tmp";
}

std::string LockName(const std::string& path)
{
    return path + ".lock";
}

void IniTest::SetUp()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::string("ini-") + info->test_suite_name() + "-" + info->name();
    // Parameterized tests have slashes in their names, which would mean nested folders here.
    for (size_t i = 0; i < folder.size(); ++i) {
        if (folder[i] == '/')
            folder[i] = '-';
    }
    // A failed run leaves its folder behind, and its files would upset this run's checks.
    RemoveTree(folder);
    MakeFolder(folder);
    path = folder + "/test.ini";
}

void IniTest::TearDown()
{
    if (!HasFailure())
        RemoveTree(folder);
}

std::unique_ptr<IniFile> IniTest::Load(const std::string& bytes, int allowHex, int caseSensitive)
{
    WriteBytes(path, bytes);
    return Open(allowHex, caseSensitive);
}

std::unique_ptr<IniFile> IniTest::Open(int allowHex, int caseSensitive)
{
    return std::unique_ptr<IniFile>(new IniFile(path.c_str(), allowHex, caseSensitive));
}
