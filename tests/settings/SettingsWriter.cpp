// A copy of the program's settings store for the tests that need another
// process beside theirs.  Its settings file is named after it, as the
// program's is.
//   settings_writer save SID COUNT   confirms the timing group COUNT times as
//                                    the user SID, saving each time; the exit
//                                    status is the number of failed saves
//   settings_writer hold             takes the turn of every copy's save, says
//                                    so with the file named like the settings
//                                    file plus ".held", and keeps it until
//                                    killed
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "settings/UserSection.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

namespace {

const char* CommandLineUser = "";

int ReadUserFromCommandLine(char* buffer, int size)
{
    if (lstrlenA(CommandLineUser) >= size)
        return 0;
    lstrcpyA(buffer, CommandLineUser);
    return 1;
}

int SaveMany(int count)
{
    TheUserSectionSource.readTokenUser = ReadUserFromCommandLine;
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        Settings settings;
        settings.Delay1 = 100 + i % 900;
        settings.Step = 1 + i % 100;
        settings.SaveGroup(Settings::TimingGroup, 0);
        if (!settings.iniFile->Save()) {
            fprintf(stderr, "settings_writer %s: save %d failed with %lu\n", CommandLineUser, i,
                    (unsigned long)settings.iniFile->fileError);
            ++failed;
        }
    }
    return failed;
}

int HoldTheTurn()
{
    char* name = IniFile::FileNameFromCommandLine(GetCommandLineA());
    if (!name)
        return 100;
    std::string settingsFile = name;
    free(name);
    HANDLE lock = CreateFileA((settingsFile + ".lock").c_str(), GENERIC_WRITE, 0, NULL, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, NULL);
    if (lock == INVALID_HANDLE_VALUE)
        return 101;
    HANDLE held = CreateFileA((settingsFile + ".held").c_str(), GENERIC_WRITE, FILE_SHARE_READ, NULL, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (held == INVALID_HANDLE_VALUE)
        return 102;
    CloseHandle(held);
    for (;;)
        Sleep(1000);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && strcmp(argv[1], "save") == 0) {
        CommandLineUser = argv[2];
        return SaveMany(atoi(argv[3]));
    }
    if (argc == 2 && strcmp(argv[1], "hold") == 0)
        return HoldTheTurn();
    fprintf(stderr, "usage: settings_writer save SID COUNT | hold\n");
    return 200;
}
