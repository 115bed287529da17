// The start at sign-in: the value "Qel Vornik" under the user's Run key,
// naming the program in quotes with /tray after it, so that it starts in the
// notification area.  Nothing of it is in the settings file: the value itself
// is the setting.
#pragma once
#include <windows.h>

// The value's text for the program at programPath; 0 when it does not fit.
int RunValueText(const char* programPath, char* text, int size);
// 1 when the value's text starts the program at programPath (the path
// compared without regard to case, quoted or not).
int RunValueNamesProgram(const char* value, const char* programPath);
// 1 when the command line (its first word the program) asks for the start in
// the notification area.
int StartedInTray(const char* commandLine);

// This program, as the system has loaded it.
int IsStartAtSignInSet();
// Ticked: written for this program, over a value that named another copy.
// Unticked: the value removed when it names this program; another copy's
// start at sign-in is that copy's business.  Gives 1 on success.
int SetStartAtSignIn(int on);
