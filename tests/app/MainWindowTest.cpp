// The main window as the system sees it: class, size, styles, menus, and how
// the window procedure answers the messages it handles itself.
#include "app/AppFixture.h"
#include "res/resource.h"

namespace {

// Drives a live main window, supplied with its application object by the fixture, and compares
// what Windows reports about it with literal expectations. The early tests read geometry, styles
// and menus; the later ones send messages and then check the answer, the menu text or the
// application's state. The closing tests destroy the window, so they prepare the recorded system
// calls or a substitute window procedure first and look at the results afterwards.
typedef AppFixture MainWindowTest;

TEST_F(MainWindowTest, HasItsClassTitleAndCentredFixedSize)
{
    char text[80];
    GetClassNameA(window, text, sizeof text);
    EXPECT_STREQ("Vornik", text);
    GetWindowTextA(window, text, sizeof text);
    EXPECT_STREQ("Qel Vornik", text);

    RECT desktop, frame;
    GetClientRect(GetDesktopWindow(), &desktop);
    GetWindowRect(window, &frame);
    // The desktop's client rectangle starts at 0,0, so right and bottom are its width and height.
    // Integer division drops the odd pixel: on 1920 by 1080 the frame belongs at left 820 and top
    // 423 (847 / 2).
    EXPECT_EQ((desktop.right - 280) / 2, frame.left);
    EXPECT_EQ((desktop.bottom - 233) / 2, frame.top);
    EXPECT_EQ(280, frame.right - frame.left);
    EXPECT_EQ(233, frame.bottom - frame.top);
    // The frame is measured around the client area that the card needs.
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(270, client.right);
    EXPECT_EQ(185, client.bottom);
}

TEST_F(MainWindowTest, HasItsStylesAndClassAttributes)
{
    // Masking before comparing requires all the bits of the mask to be set, while extended styles
    // outside it may vary.
    EXPECT_EQ(0x40300u, (DWORD)GetWindowLongA(window, GWL_EXSTYLE) & 0x40300u);
    LONG style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_CHILD);
    // No CS_DBLCLKS: a double click arrives as two plain clicks.
    EXPECT_EQ(0u, (DWORD)GetClassLongA(window, GCL_STYLE));
    // A class background given as a system colour is its index plus one, which keeps index 0
    // distinct from a null brush.
    EXPECT_EQ((DWORD)(COLOR_GRAYTEXT + 1), (DWORD)GetClassLongA(window, GCL_HBRBACKGROUND));
    EXPECT_NE(0u, (DWORD)GetClassLongA(window, GCL_HICON));
    // System cursors are shared, so loading the arrow again gives the same handle and equality is
    // a valid check.
    EXPECT_EQ((DWORD)(UINT_PTR)LoadCursorA(NULL, (LPCSTR)IDC_ARROW), (DWORD)GetClassLongA(window, GCL_HCURSOR));
}

TEST_F(MainWindowTest, MenuBarHoldsTheFourCommands)
{
    static const struct { UINT id; const char* text; } items[] = {
        { ExitCommandId, "E&xit" },
        { CaptureCommandId, "&Start (ALT+S)" },
        { OptionsCommandId, "&Options" },
        { WinampCommandId, "&Winamp" },
    };
    HMENU menu = GetMenu(window);
    // The loop below addresses items by position, so a wrong count ends the test here.
    ASSERT_EQ(4, GetMenuItemCount(menu));
    for (int i = 0; i < 4; ++i) {
        char text[40];
        EXPECT_EQ(items[i].id, GetMenuItemID(menu, i));
        GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(items[i].text, text);
        EXPECT_EQ(NULL, GetSubMenu(menu, i));
    }
}

TEST_F(MainWindowTest, SystemMenuCannotSizeOrMaximise)
{
    // The system may add items of its own after Close; the first five are ours.
    HMENU menu = GetSystemMenu(window, FALSE);
    // The 0 is the separator, for which GetMenuItemID returns 0.
    static const UINT expected[] = { SC_RESTORE, SC_MOVE, SC_MINIMIZE, 0, SC_CLOSE };
    ASSERT_GE(GetMenuItemCount(menu), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], GetMenuItemID(menu, i)) << "item " << i;
    // GetMenuState returns -1 for an item that does not exist, so this demands removal; a greyed
    // item would fail.
    EXPECT_EQ(-1, GetMenuState(menu, SC_SIZE, MF_BYCOMMAND));
    EXPECT_EQ(-1, GetMenuState(menu, SC_MAXIMIZE, MF_BYCOMMAND));
}

TEST_F(MainWindowTest, ActivatingClickIsEatenInTheClientAreaAndCaptionOnlyDuringCapture)
{
    static const struct { int captureOn; WORD hit; LRESULT answer; } cases[] = {
        { 0, HTCLIENT, MA_ACTIVATEANDEAT },
        { 0, HTCAPTION, MA_ACTIVATE },
        { 0, HTMENU, MA_ACTIVATE },
        { 1, HTCLIENT, MA_ACTIVATEANDEAT },
        { 1, HTCAPTION, MA_ACTIVATEANDEAT },
        { 1, HTMENU, MA_ACTIVATE },
        { 1, HTSYSMENU, MA_ACTIVATE },
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        app->captureOn = cases[i].captureOn;
        // The hit-test code travels in the low word of lParam and the mouse message in the high
        // word.
        EXPECT_EQ(cases[i].answer, Send(WM_MOUSEACTIVATE, (WPARAM)window, MAKELPARAM(cases[i].hit, WM_LBUTTONDOWN)))
            << "case " << i;
    }
    // The loop set the flag directly, without the Start command, so it is cleared by hand before
    // the fixture takes over.
    app->captureOn = 0;
}

TEST_F(MainWindowTest, KeyNotPassedOnGivesZero)
{
    EXPECT_EQ(0, Send(WM_KEYDOWN, 'A', 0x001E0001));
    EXPECT_EQ(0, Send(WM_KEYUP, 'A', 0xC01E0001));
}

TEST_F(MainWindowTest, CaptureItemTextAlternates)
{
    char text[40];
    HMENU menu = GetMenu(window);
    Send(WM_COMMAND, CaptureCommandId);
    EXPECT_EQ(1, app->captureOn);
    // Lookup is by command id, so changing the text must leave the item's id as it was.
    GetMenuStringA(menu, CaptureCommandId, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ("&Stop (ALT+S)", text);
    EXPECT_EQ(0u, GetMenuState(menu, CaptureCommandId, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED | MF_CHECKED));

    Send(WM_COMMAND, CaptureCommandId);
    EXPECT_EQ(0, app->captureOn);
    GetMenuStringA(menu, CaptureCommandId, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ("&Start (ALT+S)", text);
}

TEST_F(MainWindowTest, ClipRectIsTheClientAreaOnTheScreen)
{
    app->UpdateClipRect();
    RECT client;
    GetClientRect(window, &client);
    POINT origin = { 0, 0 };
    ClientToScreen(window, &origin);
    // Client coordinates start at 0,0, so the size is simply added to the origin: with the origin
    // at 100,200 and a client area of 270 by 185, the rectangle ends at 370,385.
    EXPECT_EQ(origin.x, app->clipRect.left);
    EXPECT_EQ(origin.y, app->clipRect.top);
    EXPECT_EQ(origin.x + client.right, app->clipRect.right);
    EXPECT_EQ(origin.y + client.bottom, app->clipRect.bottom);
}

// The minimise animation as the system reports it before closing: it is
// switched off for the moment of the minimise and then restored, and nothing
// is written when it was off already.  A case a window, since closing
// destroys it.
const SystemCall GetAnimation = { SystemCall::ParametersCall, SPI_GETANIMATION, 8 };
const SystemCall SetAnimation = { SystemCall::ParametersCall, SPI_SETANIMATION, 8 };

struct AnimationCase {
    int minAnimate;                     // as the system reports it
    std::vector<SystemCall> calls;      // while closing
    int lastSet;                        // the last value written, or -1
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AnimationCase.
void PrintTo(const AnimationCase& c, std::ostream* out)
{
    *out << "minimise animation " << c.minAnimate;
}

// Closing with the animation on: read, switched off, switched on again.
const SystemCall ClosingAnimatedSeq[] = { GetAnimation, SetAnimation, SetAnimation };
// Closing with it off: only read.
const SystemCall ClosingUnanimatedSeq[] = { GetAnimation };

// The vectors copy from the arrays above, so the added lengths, 3 and 1, must change with those
// arrays.
const AnimationCase AnimationCases[] = {
    { 1, std::vector<SystemCall>(ClosingAnimatedSeq, ClosingAnimatedSeq + 3), 1 },
    { 0, std::vector<SystemCall>(ClosingUnanimatedSeq, ClosingUnanimatedSeq + 1), -1 },
};

class ClosingTest : public AppFixture, public ::testing::WithParamInterface<AnimationCase> {
};

TEST_P(ClosingTest, MinimisesWithoutAnimationAndRestoresIt)
{
    TheSystemCallLog.minAnimate = GetParam().minAnimate;
    Send(WM_CLOSE);
    EXPECT_FALSE(IsWindow(window));
    // The whole list is compared in order, so an extra or missing recorded call fails the case.
    EXPECT_EQ(GetParam().calls, TheSystemCallLog.calls);
    EXPECT_EQ(GetParam().lastSet, TheSystemCallLog.setMinAnimate);
    MSG msg;
    // Removing WM_QUIT also keeps it from ending a message loop that a later test runs on this
    // thread.
    EXPECT_TRUE(PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(0u, msg.wParam);
}

INSTANTIATE_TEST_SUITE_P(MainWindowTest, ClosingTest, ::testing::ValuesIn(AnimationCases));

BOOL iconicAtDestroy;

// Samples the minimised state during WM_DESTROY, while the handle is still valid, then passes
// every message on to WindowProc so that closing proceeds as usual.
LRESULT CALLBACK WatchDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        iconicAtDestroy = IsIconic(window);
    return WindowProc(window, message, wParam, lParam);
}

TEST_F(MainWindowTest, ExitMinimisesBeforeDestroying)
{
    iconicAtDestroy = FALSE;
    SetWindowLongPtrA(window, GWLP_WNDPROC, (LONG_PTR)WatchDestroy);
    SendMessageA(window, WM_COMMAND, ExitCommandId, 0);
    EXPECT_TRUE(IsWindow(window)) << "Exit posts WM_CLOSE";
    MSG msg;
    // Dispatching the posted WM_CLOSE destroys the window; its handle is then invalid,
    // PeekMessageA fails and the loop ends.
    while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(iconicAtDestroy);
}

}  // namespace
