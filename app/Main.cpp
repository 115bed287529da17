#include "app/AppWindow.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR, int showCommand)
{
    // Stored before any window exists: messages sent during creation find it.
    TheAppWindow = new AppWindow;
    if (!TheAppWindow->CreateMainWindow(instance, previousInstance, showCommand))
        return 0;

    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    TheAppWindow->SaveSettingsAtExit();
    delete TheAppWindow;
    return (int)msg.wParam;
}
