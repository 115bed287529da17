// The screen saver is switched off for the run when the settings file asks for
// it, and switched on again at the end only if it was on before.  The flag is
// the real system-wide one; the test restores it.
#include "app/AppFixture.h"

namespace {

BOOL ScreenSaverActive()
{
    BOOL active = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
    return active;
}

void SetScreenSaverActive(BOOL active)
{
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, active, NULL, 0);
}

// The settings file is named after the program: this test program's own.
void WriteSettingsFile(const char* text)
{
    char name[MAX_PATH];
    GetModuleFileNameA(NULL, name, sizeof name);
    lstrcpyA(name + lstrlenA(name) - 3, "ini");
    HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    DWORD written;
    WriteFile(file, text, lstrlenA(text), &written, NULL);
    CloseHandle(file);
}

class ScreenSaverTest : public ::testing::Test {
protected:
    void SetUp() override { original = ScreenSaverActive(); }
    void TearDown() override
    {
        WriteSettingsFile("");
        SetScreenSaverActive(original);
    }
    // One whole run of the program's window; clearSwitch clears DeactivateScr
    // during it, as the Options dialog would.  Gives whether the screen saver
    // was active during the run.
    BOOL Run(int clearSwitch)
    {
        TheAppWindow = new AppWindow;
        int created = TheAppWindow->CreateMainWindow(GetModuleHandleA(NULL), NULL, SW_SHOWNOACTIVATE);
        EXPECT_EQ(1, created);
        BOOL activeDuringRun = ScreenSaverActive();
        if (created) {
            if (clearSwitch)
                TheAppWindow->settings->DeactivateScr = 0;
            SendMessageA(TheAppWindow->window, WM_CLOSE, 0, 0);
            MSG msg;
            while (GetMessageA(&msg, NULL, 0, 0))
                DispatchMessageA(&msg);
        }
        UnregisterClassA("Vornik", GetModuleHandleA(NULL));
        delete TheAppWindow;
        TheAppWindow = NULL;
        return activeDuringRun;
    }
    BOOL original;
};

TEST_F(ScreenSaverTest, IsOffForTheRunOnlyWhenAskedAndOnAgainOnlyIfItWasOnBefore)
{
    static const struct {
        const char* what;
        const char* settings;
        BOOL before;
        int clearSwitch;
        BOOL during;
        BOOL after;
    } cases[] = {
        { "switched on, saver on", "DeactivateScr=1\r\n", TRUE, 0, FALSE, TRUE },
        { "switched on, cleared during the run", "DeactivateScr=1\r\n", TRUE, 1, FALSE, FALSE },
        { "switched on, saver off already", "DeactivateScr=1\r\n", FALSE, 0, FALSE, FALSE },
        { "switched off", "DeactivateScr=0\r\n", TRUE, 0, TRUE, TRUE },
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SCOPED_TRACE(cases[i].what);
        WriteSettingsFile(cases[i].settings);
        SetScreenSaverActive(cases[i].before);
        EXPECT_EQ(cases[i].during, Run(cases[i].clearSwitch));
        EXPECT_EQ(cases[i].after, ScreenSaverActive());
    }
}

}  // namespace
