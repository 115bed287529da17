// Files and stores for the settings tests: each test works in a folder of its
// own under the test program's working folder.
#pragma once
#include "settings/IniFile.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
bool PathExists(const std::string& path);
bool IsFolder(const std::string& path);
void MakeFolder(const std::string& path);
void RemoveTree(const std::string& path);
// The names in folder, sorted.
std::vector<std::string> FolderEntries(const std::string& folder);

std::vector<std::string> LinesOf(const IniFile& store);
// The temporary file this process saves path through, and the lock file that
// every copy's save holds while it reads and writes path.
std::string OwnTemporaryName(const std::string& path);
std::string LockName(const std::string& path);

class IniTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A store loaded from the given bytes (written to `path` first).
    std::unique_ptr<IniFile> Load(const std::string& bytes, int allowHex = 1, int caseSensitive = 0);
    // A store over `path` without writing it first.
    std::unique_ptr<IniFile> Open(int allowHex = 1, int caseSensitive = 0);

    std::string folder;
    std::string path;
};
