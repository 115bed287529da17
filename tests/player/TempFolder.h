// A fresh folder under the system's temporary folder, removed with what the
// test put into it.
#pragma once
#include <string>
#include <vector>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    // A subfolder whose full name is exactly length characters long.
    std::string MakeSubfolder(int length);
    // Writes a small file; gives its full name.
    std::string AddFile(const std::string& folder, const char* name);
    int CopyInto(const std::string& folder, const char* name, const std::string& source);
    // A file made by someone else, to be removed with the folder.
    std::string Remember(const std::string& file);

    std::string path;

private:
    std::string subfolder;
    std::vector<std::string> files;
};

// The folder of the running test program, with no trailing backslash.
std::string TestProgramFolder();
