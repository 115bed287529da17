// The screen saver is switched off for the run when the settings file asks for
// it, and switched on again at the end only if it was on before.  The flag is
// the real system-wide one; each test restores it.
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
    void SetUp() override
    {
        original = ScreenSaverActive();
        WriteSettingsFile("DeactivateScr=1\r\n");
    }
    void TearDown() override
    {
        WriteSettingsFile("");
        SetScreenSaverActive(original);
    }
    // One whole run of the program's window, with a chance to act in between.
    void Run(void (*during)(AppWindow*))
    {
        TheAppWindow = new AppWindow;
        ASSERT_EQ(1, TheAppWindow->CreateMainWindow(GetModuleHandleA(NULL), NULL, SW_SHOWNOACTIVATE));
        activeDuringRun = ScreenSaverActive();
        if (during)
            during(TheAppWindow);
        SendMessageA(TheAppWindow->window, WM_CLOSE, 0, 0);
        MSG msg;
        while (GetMessageA(&msg, NULL, 0, 0))
            DispatchMessageA(&msg);
        UnregisterClassA("Vornik", GetModuleHandleA(NULL));
        delete TheAppWindow;
        TheAppWindow = NULL;
    }
    BOOL original;
    BOOL activeDuringRun;
};

TEST_F(ScreenSaverTest, IsOffDuringTheRunAndOnAgainAfterIt)
{
    SetScreenSaverActive(TRUE);
    Run(NULL);
    EXPECT_FALSE(activeDuringRun);
    EXPECT_TRUE(ScreenSaverActive());
}

TEST_F(ScreenSaverTest, StaysOffWhenTheSwitchIsClearedDuringTheRun)
{
    SetScreenSaverActive(TRUE);
    Run([](AppWindow* app) { app->settings->DeactivateScr = 0; });
    EXPECT_FALSE(activeDuringRun);
    EXPECT_FALSE(ScreenSaverActive());
}

TEST_F(ScreenSaverTest, StaysOffWhenItWasOffBefore)
{
    SetScreenSaverActive(FALSE);
    Run(NULL);
    EXPECT_FALSE(activeDuringRun);
    EXPECT_FALSE(ScreenSaverActive());
}

TEST_F(ScreenSaverTest, IsLeftAloneWithoutTheSwitch)
{
    WriteSettingsFile("DeactivateScr=0\r\n");
    SetScreenSaverActive(TRUE);
    Run(NULL);
    EXPECT_TRUE(activeDuringRun);
    EXPECT_TRUE(ScreenSaverActive());
}

}  // namespace
