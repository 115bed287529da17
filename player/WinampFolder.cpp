/*
 * Builds the full name of the player's program from a folder, tests whether that file exists, and
 * tells the user when it is missing. The test and the message share BuildWinampExeName, so both
 * name the same file.
 */
#include "player/WinampFolder.h"
#include "system/FileExists.h"
#include "system/SystemCalls.h"

static const char WinampExeName[] = "Winamp.exe";
static const char MissingFileCaption[] = "Did you know ?";
static const char MissingFileTail[] = "' does not exist.";
static const int FullNameSize = MAX_PATH;
static const int MessageTextSize = 520;

int BuildWinampExeName(const char* folder, char* name, int size)
{
    int length = lstrlenA(folder);
    int separator = length > 0 && folder[length - 1] != '\\';
    // Counts the NUL: "C:\Winamp" needs 9 + 1 + 10 + 1 = 21. An empty folder gets no backslash.
    if (length + separator + lstrlenA(WinampExeName) + 1 > size) {
        if (size > 0)
            name[0] = '\0';
        return 0;
    }
    lstrcpyA(name, folder);
    if (separator)
        lstrcatA(name, "\\");
    lstrcatA(name, WinampExeName);
    return 1;
}

int WinampExeExists(const char* folder)
{
    char fullName[FullNameSize];
    // A name that does not fit counts as missing.
    return BuildWinampExeName(folder, fullName, FullNameSize) && FileExists(fullName);
}

void ShowMissingWinampMessage(HWND owner, const char* folder)
{
    // The message names the file even when its name was too long to open.
    char text[MessageTextSize];
    // 520 - 1 - 17 = 502, NUL included, so quote, name and tail fill the buffer at most exactly.
    int nameSize = MessageTextSize - 1 - lstrlenA(MissingFileTail);    // between the quote and the tail
    text[0] = '\'';
    if (!BuildWinampExeName(folder, text + 1, nameSize))
        lstrcpynA(text + 1, folder, nameSize);
    lstrcatA(text, MissingFileTail);
    TheSystemCalls.messageBox(owner, text, MissingFileCaption, MB_OK | MB_ICONWARNING);
}
