// Facts of the main window as the system sees it, built in the test's own
// process from the program's own code and resources.
#include <gtest/gtest.h>
#include "app/AppWindow.h"
#include "res/resource.h"
#include "settings/Settings.h"

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TheAppWindow = new AppWindow;
        ASSERT_EQ(1, TheAppWindow->CreateMainWindow(GetModuleHandleA(NULL), NULL, SW_SHOWNOACTIVATE));
        window = TheAppWindow->window;
    }
    void TearDown() override
    {
        DestroyWindow(window);
        UnregisterClassA("Vornik", GetModuleHandleA(NULL));
        delete TheAppWindow;
        TheAppWindow = NULL;
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        }
    }
    HWND window;
};

TEST_F(MainWindowTest, HasItsClassTitleSizeAndStyles)
{
    char text[80];
    GetClassNameA(window, text, sizeof text);
    EXPECT_STREQ("Vornik", text);
    GetWindowTextA(window, text, sizeof text);
    EXPECT_STREQ("Qel Vornik", text);

    RECT desktop, frame;
    GetClientRect(GetDesktopWindow(), &desktop);
    GetWindowRect(window, &frame);
    EXPECT_EQ((desktop.right - 280) / 2, frame.left);
    EXPECT_EQ((desktop.bottom - 233) / 2, frame.top);
    EXPECT_EQ(280, frame.right - frame.left);
    EXPECT_EQ(233, frame.bottom - frame.top);

    EXPECT_EQ(0x40300u, (DWORD)GetWindowLongA(window, GWL_EXSTYLE) & 0x40300u);
    LONG style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_EQ(0u, (DWORD)GetClassLongA(window, GCL_STYLE));
    EXPECT_EQ(18u, (DWORD)GetClassLongA(window, GCL_HBRBACKGROUND));
}

}  // namespace
