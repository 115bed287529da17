// The player's program in the folder the user named: whether it is there, and
// the message that says it is not.
#pragma once
#include <windows.h>

// folder, a backslash unless the folder already ends in one (an empty folder
// gets none, so the name is then relative), and "Winamp.exe".  Gives 0, with
// an empty name, when it would not fit in size characters.
int BuildWinampExeName(const char* folder, char* name, int size);

// 1 when folder holds Winamp.exe.  A folder too long for the full name to fit
// counts as one without it.
int WinampExeExists(const char* folder);

// "'<the full name>' does not exist.", owned by owner (which may be null).
void ShowMissingWinampMessage(HWND owner, const char* folder);
