// Capture mode against the real cursor clip.  The system confines the cursor
// only while this process owns the foreground window, so these tests take the
// foreground and run alone.
#include "app/AppFixture.h"
#include "res/resource.h"

namespace {

// Waits, pumping messages, until the window is or is no longer the foreground.
bool WaitForForeground(HWND window, bool wanted)
{
    for (int i = 0; i < 200; ++i) {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        if ((GetForegroundWindow() == window) == wanted)
            return true;
        MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
    }
    return false;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The clip as the system holds it, once it is wanted or after two seconds:
// the window's activation sets it, and the system may take it a moment later.
RECT WaitForClip(const RECT& wanted)
{
    RECT clip;
    for (int i = 0; i < 200; ++i) {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        GetClipCursor(&clip);
        if (SameRect(clip, wanted))
            break;
        MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
    }
    return clip;
}

RECT ScreenRect()
{
    RECT screen = { GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0 };
    screen.right = screen.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    screen.bottom = screen.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    return screen;
}

class CaptureTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        SetForegroundWindow(window);
        ASSERT_TRUE(WaitForForeground(window, true));
    }
    void TearDown() override
    {
        ClipCursor(NULL);
        AppFixture::TearDown();
    }
    RECT Clip()
    {
        RECT clip;
        GetClipCursor(&clip);
        return clip;
    }
};

TEST_F(CaptureTest, ConfinesTheCursorToTheClientAreaUntilEnded)
{
    Send(WM_COMMAND, CaptureCommandId);
    RECT client;
    GetClientRect(window, &client);
    MapWindowPoints(window, NULL, (POINT*)&client, 2);
    EXPECT_TRUE(SameRect(client, app->clipRect));
    EXPECT_TRUE(SameRect(client, Clip()));

    Send(WM_COMMAND, CaptureCommandId);
    EXPECT_TRUE(SameRect(ScreenRect(), Clip()));
}

TEST_F(CaptureTest, LeavingTheWindowFreesTheCursorAndComingBackConfinesItAgain)
{
    Send(WM_COMMAND, CaptureCommandId);
    ASSERT_TRUE(SameRect(app->clipRect, Clip()));

    // Another window takes the foreground: one of the test's, not the
    // desktop's, whose thread under Wine frees the clip a moment after it
    // loses the foreground, over the clip the window has just set.
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 600, 500, 80, 60, NULL, NULL,
                                 NULL, NULL);
    SetForegroundWindow(other);
    ASSERT_TRUE(WaitForForeground(window, false));
    EXPECT_TRUE(SameRect(ScreenRect(), WaitForClip(ScreenRect())));
    EXPECT_EQ(1, app->captureOn);

    // The window has moved meanwhile: the clip follows it on coming back.
    SetWindowPos(window, NULL, 100, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetForegroundWindow(window);
    ASSERT_TRUE(WaitForForeground(window, true));
    RECT client;
    GetClientRect(window, &client);
    MapWindowPoints(window, NULL, (POINT*)&client, 2);
    RECT got = WaitForClip(client);
    DestroyWindow(other);
    EXPECT_TRUE(SameRect(client, got));
}

TEST_F(CaptureTest, ActivationRuleByMessage)
{
    // Minimised or inactive frees the cursor; active and shown confines it.
    Send(WM_COMMAND, CaptureCommandId);
    Send(WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 1));
    EXPECT_TRUE(SameRect(ScreenRect(), Clip()));
    Send(WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 0));
    EXPECT_TRUE(SameRect(app->clipRect, Clip()));
    Send(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0));
    EXPECT_TRUE(SameRect(ScreenRect(), Clip()));

    Send(WM_COMMAND, CaptureCommandId);
    Send(WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0));
    EXPECT_TRUE(SameRect(ScreenRect(), Clip())) << "capture off never confines";
}

TEST_F(CaptureTest, DestroyFreesTheCursor)
{
    Send(WM_COMMAND, CaptureCommandId);
    ASSERT_TRUE(SameRect(app->clipRect, Clip()));
    DestroyWindow(window);
    EXPECT_EQ(0, app->captureOn);
    EXPECT_TRUE(SameRect(ScreenRect(), Clip()));
}

}  // namespace
