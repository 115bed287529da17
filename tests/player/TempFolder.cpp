/*
 * Gives each test a scratch folder and cleans up by record: the constructor creates the folder,
 * the methods that place files note their full names, and the destructor deletes what was noted.
 */
#include "TempFolder.h"
#include <windows.h>

static int TempFolderCount = 0;

TempFolder::TempFolder()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    char name[MAX_PATH + 40];
    // The process id and the counter keep names apart, between programs running at once and
    // between folders of one test.
    wsprintfA(name, "%sqv_winamp_%lu_%d", temp, GetCurrentProcessId(), ++TempFolderCount);
    path = name;
    CreateDirectoryA(path.c_str(), NULL);
}

TempFolder::~TempFolder()
{
    // Files go first, then the subfolder, then the folder, since RemoveDirectoryA takes only an
    // empty one.
    for (size_t i = 0; i < files.size(); ++i)
        DeleteFileA(files[i].c_str());
    if (!subfolder.empty())
        RemoveDirectoryA(subfolder.c_str());
    RemoveDirectoryA(path.c_str());
}

std::string TempFolder::MakeSubfolder(int length)
{
    // The backslash takes one character: for length 248 and a path of 40, 207 letters follow it.
    subfolder = path + "\\" + std::string(length - path.size() - 1, 'd');
    CreateDirectoryA(subfolder.c_str(), NULL);
    return subfolder;
}

std::string TempFolder::AddFile(const std::string& folder, const char* name)
{
    std::string file = folder + "\\" + name;
    HANDLE handle = CreateFileA(file.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (handle != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(handle, "MZ", 2, &written, NULL);
        CloseHandle(handle);
        files.push_back(file);
    }
    return file;
}

int TempFolder::CopyInto(const std::string& folder, const char* name, const std::string& source)
{
    std::string file = folder + "\\" + name;
    if (!CopyFileA(source.c_str(), file.c_str(), FALSE))
        return 0;
    files.push_back(file);
    return 1;
}

std::string TempFolder::Remember(const std::string& file)
{
    files.push_back(file);
    return file;
}

std::string TestProgramFolder()
{
    char name[MAX_PATH];
    GetModuleFileNameA(NULL, name, MAX_PATH);
    std::string folder = name;
    return folder.substr(0, folder.rfind('\\'));
}
