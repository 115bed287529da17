#include "app/AppWindow.h"
#include "resident/SingleCopy.h"
#include "resident/StartAtSignIn.h"
#include "settings/IniFile.h"
#include <stdlib.h>

// One copy per settings file: a second start on it brings the first copy's
// window forward and ends, before it reads anything.
static int OtherCopyHoldsTheSettings(SingleCopy& copy)
{
    char* settingsFile = IniFile::FileNameFromCommandLine(GetCommandLineA());
    int claimed = copy.Claim(settingsFile);
    // A first copy on its way out no longer takes the message; once it is
    // gone the file is this start's.
    if (!claimed && !copy.BringFirstForward())
        claimed = copy.Claim(settingsFile);
    free(settingsFile);
    return !claimed;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR, int showCommand)
{
    SingleCopy copy;
    if (OtherCopyHoldsTheSettings(copy))
        return 0;

    // Stored before any window exists: messages sent during creation find it.
    TheAppWindow = new AppWindow;
    TheAppWindow->startInTray = StartedInTray(GetCommandLineA());
    if (!TheAppWindow->CreateMainWindow(instance, previousInstance, showCommand))
        return 0;
    copy.Publish(TheAppWindow->window);

    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    TheAppWindow->SaveSettingsAtExit();
    delete TheAppWindow;
    return (int)msg.wParam;
}
