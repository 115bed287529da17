// The icon in the notification area as the main window drives it: added once
// the window has painted and again for a new shell, removed at the end of a
// run, its callbacks showing the window or opening its menu, its menu's
// items reaching the player with their feedback in the tooltip, and the
// window minimised into it.  The shell's calls are recorded (AppFixture).
#include <string>
#include "app/AppFixture.h"
#include "res/resource.h"
#include "resident/ResidentIds.h"
#include "support/FakePlayer.h"
#include "support/MainWindowTeardown.h"

namespace {

// NIN_SELECT and NIN_KEYSELECT.
const UINT Select = WM_USER;
const UINT KeySelect = WM_USER + 1;
const UINT ShowTipFlag = 0x80;  // NIF_SHOWTIP

class TrayIconTest : public AppFixture {
protected:
    // The icon's callback as the shell of version 4 sends it.
    void Callback(UINT event, int x = 500, int y = 760)
    {
        Send(TrayCallbackMessageId, MAKEWPARAM(x, y), MAKELPARAM(event, TrayIconId));
    }
    void AddIcon()
    {
        Send(WM_TIMER, TrayIconTimerId);
        ASSERT_EQ(1, app->tray.added);
        TheSystemCallLog.icons.clear();
        TheSystemCallLog.trayCalls.clear();
    }
    std::vector<DWORD> IconMessages() const
    {
        std::vector<DWORD> messages;
        for (const IconCall& call : TheSystemCallLog.icons)
            messages.push_back(call.message);
        return messages;
    }
    void Pump()
    {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
};

TEST_F(TrayIconTest, ComesOnceTheWindowHasPaintedAndSpeaksVersion4)
{
    EXPECT_EQ(std::vector<SystemCall>(1, Start(TrayIconTimerId, 50)), TheSystemCallLog.trayCalls);
    EXPECT_TRUE(TheSystemCallLog.icons.empty()) << "nothing of the shell before the first paint";
    Send(WM_TIMER, TrayIconTimerId);
    EXPECT_EQ(std::vector<SystemCall>({ Start(TrayIconTimerId, 50), Stop(TrayIconTimerId) }),
              TheSystemCallLog.trayCalls);
    ASSERT_EQ(std::vector<DWORD>({ NIM_ADD, NIM_SETVERSION }), IconMessages());
    const IconCall& add = TheSystemCallLog.icons[0];
    // The structure as Windows XP has it, which every later system takes.
    EXPECT_EQ(FIELD_OFFSET(NOTIFYICONDATAA, guidItem) + sizeof(GUID), add.size);
    EXPECT_EQ(window, add.window);
    EXPECT_EQ(TrayIconId, add.id);
    EXPECT_EQ((UINT)(NIF_MESSAGE | NIF_ICON | NIF_TIP | ShowTipFlag), add.flags);
    EXPECT_EQ(TrayCallbackMessageId, add.callbackMessage);
    EXPECT_TRUE(add.icon);
    EXPECT_EQ("Qel Vornik", add.tip);
    EXPECT_EQ(4u, TheSystemCallLog.icons[1].version);
    EXPECT_EQ(TrayIconId, TheSystemCallLog.icons[1].id);
}

// The program's icon at the small-icon size of the system's scale.
TEST_F(TrayIconTest, IconIsTheProgramsAtTheSmallIconSize)
{
    Send(WM_TIMER, TrayIconTimerId);
    ASSERT_TRUE(app->tray.icon != NULL);
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(app->tray.icon, &info));
    BITMAP mask;
    GetObjectA(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), mask.bmWidth);
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
}

TEST_F(TrayIconTest, AShellNotReadyIsAskedAgainAndANewShellGetsTheIconAgain)
{
    TheSystemCallLog.trayCalls.clear();
    TheSystemCallLog.iconRefused = true;
    Send(WM_TIMER, TrayIconTimerId);
    EXPECT_EQ(std::vector<DWORD>(1, NIM_ADD), IconMessages());
    EXPECT_EQ(std::vector<SystemCall>({ Stop(TrayIconTimerId), Start(TrayIconTimerId, 2000) }),
              TheSystemCallLog.trayCalls);
    EXPECT_EQ(0, app->tray.added);

    TheSystemCallLog.iconRefused = false;
    TheSystemCallLog.icons.clear();
    TheSystemCallLog.trayCalls.clear();
    Send(WM_TIMER, TrayIconTimerId);
    EXPECT_EQ(std::vector<DWORD>({ NIM_ADD, NIM_SETVERSION }), IconMessages());
    EXPECT_EQ(std::vector<SystemCall>(1, Stop(TrayIconTimerId)), TheSystemCallLog.trayCalls);

    // The shell started again (Explorer restarted): its area is empty.
    TheSystemCallLog.icons.clear();
    Send(RegisterWindowMessageA("TaskbarCreated"));
    EXPECT_EQ(std::vector<DWORD>({ NIM_ADD, NIM_SETVERSION }), IconMessages());
    EXPECT_EQ(1, app->tray.added);
}

TEST_F(TrayIconTest, WithoutVersion4ItSpeaksVersion3)
{
    TheSystemCallLog.versionRefused = true;
    Send(WM_TIMER, TrayIconTimerId);
    ASSERT_EQ(std::vector<DWORD>({ NIM_ADD, NIM_SETVERSION, NIM_SETVERSION }), IconMessages());
    EXPECT_EQ(3u, TheSystemCallLog.icons[2].version);
    ShowWindow(window, SW_HIDE);
    // Version 3: the event is the whole lParam, the icon's id is wParam.
    Send(TrayCallbackMessageId, TrayIconId, Select);
    EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(TrayIconTest, RemovedAtTheEndOfARunAndLeftToTheShellAtTheEndOfTheSession)
{
    AddIcon();
    Send(WM_ENDSESSION, TRUE);
    EXPECT_TRUE(TheSystemCallLog.icons.empty()) << "the shell ends with the session";
    DestroyWindow(window);
    ASSERT_EQ(std::vector<DWORD>(1, NIM_DELETE), IconMessages());
    EXPECT_EQ(TrayIconId, TheSystemCallLog.icons[0].id);
    EXPECT_EQ(0, app->tray.added);
}

TEST_F(TrayIconTest, TheSettingSaysWhetherThereIsOne)
{
    TearDownMainWindow(app);
    app = TheAppWindow = new AppWindow;
    app->settings->TrayIcon = 0;
    TheSystemCallLog.trayCalls.clear();
    ASSERT_EQ(1, app->CreateMainWindow(GetModuleHandleA(NULL), NULL, SW_SHOWNOACTIVATE));
    window = app->window;
    EXPECT_TRUE(TheSystemCallLog.trayCalls.empty());
    // Turned on and off again, as the Options dialog would.
    app->tray.SetWanted(1);
    Send(WM_TIMER, TrayIconTimerId);
    EXPECT_EQ(1, app->tray.added);
    TheSystemCallLog.icons.clear();
    app->tray.SetWanted(0);
    EXPECT_EQ(std::vector<DWORD>(1, NIM_DELETE), IconMessages());
}

// A left click, or Enter on the icon: the window shown, restored and in
// front, whatever it was.  The pointer passing and the buttons going down and
// up leave it as it is.
TEST_F(TrayIconTest, SelectingTheIconShowsRestoresAndBringsTheWindowForward)
{
    AddIcon();
    static const struct { const char* state; int commands[2]; } states[] = {
        { "hidden", { SW_HIDE, SW_HIDE } },
        { "minimised", { SW_MINIMIZE, SW_MINIMIZE } },
        { "minimised and hidden", { SW_MINIMIZE, SW_HIDE } },
        { "shown behind another window", { SW_SHOWNOACTIVATE, SW_SHOWNOACTIVATE } },
    };
    for (UINT event : { Select, KeySelect }) {
        for (const auto& s : states) {
            SCOPED_TRACE(s.state);
            ShowWindow(window, SW_RESTORE);
            ShowWindow(window, s.commands[0]);
            ShowWindow(window, s.commands[1]);
            SetForegroundWindow(GetDesktopWindow());
            bool visible = IsWindowVisible(window) != 0, iconic = IsIconic(window) != 0;
            for (UINT passing : { (UINT)WM_MOUSEMOVE, (UINT)WM_LBUTTONDOWN, (UINT)WM_LBUTTONUP })
                Callback(passing);
            EXPECT_EQ(visible, IsWindowVisible(window) != 0);
            EXPECT_EQ(iconic, IsIconic(window) != 0);
            Callback(event);
            Pump();
            EXPECT_TRUE(IsWindowVisible(window));
            EXPECT_FALSE(IsIconic(window));
            EXPECT_EQ(window, GetForegroundWindow());
            EXPECT_EQ(window, GetFocus()) << "the keys reach it";
        }
    }
}

// A second start on the same settings file posts its message.
TEST_F(TrayIconTest, SecondStartsMessageBringsTheWindowForward)
{
    ShowWindow(window, SW_MINIMIZE);
    ShowWindow(window, SW_HIDE);
    Send(BringForwardMessageId);
    Pump();
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsIconic(window));
    EXPECT_EQ(window, GetForegroundWindow());
    EXPECT_EQ(window, GetFocus());
}

TEST_F(TrayIconTest, MinimisedTheWindowLeavesTheTaskbarOnlyWithTheIconThere)
{
    static const struct {
        int minimizeToTray;
        bool iconThere;
        bool hidden;
    } cases[] = {
        { 1, true, true },
        { 0, true, false },
        { 1, false, false },    // TrayIcon=0, or a shell that never took it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minimizeToTray * 10 + c.iconThere);
        ShowWindow(window, SW_RESTORE);
        app->settings->MinimizeToTray = c.minimizeToTray;
        app->tray.added = c.iconThere;
        if (!app->captureOn)
            Send(WM_COMMAND, CaptureCommandId);
        ShowWindow(window, SW_MINIMIZE);
        EXPECT_TRUE(IsIconic(window));
        EXPECT_EQ(c.hidden, !IsWindowVisible(window));
        // Capture mode ends when the window hides.
        EXPECT_EQ(c.hidden ? 0 : 1, app->captureOn);
    }
    app->tray.added = 0;
}

TEST_F(TrayIconTest, StartedForTheNotificationAreaTheWindowIsHiddenOrWithoutAnIconMinimised)
{
    for (int trayIcon : { 1, 0 }) {
        SCOPED_TRACE(trayIcon);
        TearDownMainWindow(app);
        app = TheAppWindow = new AppWindow;
        app->settings->TrayIcon = trayIcon;
        app->startInTray = 1;
        ASSERT_EQ(1, app->CreateMainWindow(GetModuleHandleA(NULL), NULL, SW_SHOWNORMAL));
        window = app->window;
        EXPECT_EQ(trayIcon == 0, IsWindowVisible(window) != 0);
        EXPECT_EQ(trayIcon == 0, IsIconic(window) != 0);
    }
}

// The menu's five player items, in the form of the player at hand, each with
// its feedback, which the tooltip carries too.
TEST_F(TrayIconTest, PlayerItemsReachThePlayerAndTheTooltipCarriesTheFeedback)
{
    FakePlayer player;
    player.version = 0x5092;
    SetWindowTextA(player.window, "2. Copper Lanterns - Winamp");
    AddIcon();
    static const struct { UINT item; WPARAM command; const char* tip; } items[] = {
        { TrayPreviousCommandId, 40044, "Qel Vornik\nPrevious\nCopper Lanterns" },
        { TrayPlayCommandId, 40045, "Qel Vornik\nPlay\nCopper Lanterns" },
        { TrayPauseCommandId, 40046, "Qel Vornik\nPause\nCopper Lanterns" },
        { TrayStopCommandId, 40047, "Qel Vornik\nStop\nCopper Lanterns" },
        { TrayNextCommandId, 40048, "Qel Vornik\nNext\nCopper Lanterns" },
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.tip);
        player.received.clear();
        TheSystemCallLog.icons.clear();
        Send(WM_COMMAND, item.item);
        ASSERT_FALSE(player.Commands().empty());
        EXPECT_EQ(Command(item.command), player.Commands()[0]);
        ASSERT_EQ(std::vector<DWORD>(1, NIM_MODIFY), IconMessages());
        EXPECT_EQ(item.tip, TheSystemCallLog.icons[0].tip);
        EXPECT_EQ(std::wstring(L"Copper Lanterns"), app->feedback->lines[1]);
    }
    // The player names the new track a moment later: the tooltip follows.
    SetWindowTextA(player.window, "3. Salt Road - Winamp");
    TheSystemCallLog.icons.clear();
    Send(WM_TIMER, FeedbackTimerId);
    ASSERT_EQ(std::vector<DWORD>(1, NIM_MODIFY), IconMessages());
    EXPECT_EQ("Qel Vornik\nNext\nSalt Road", TheSystemCallLog.icons[0].tip);
    // Unchanged, the shell hears nothing.
    TheSystemCallLog.icons.clear();
    Send(WM_TIMER, FeedbackTimerId);
    EXPECT_TRUE(TheSystemCallLog.icons.empty());
}

TEST_F(TrayIconTest, ShowItemShowsTheWindow)
{
    ShowWindow(window, SW_MINIMIZE);
    ShowWindow(window, SW_HIDE);
    Send(WM_COMMAND, TrayShowCommandId);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsIconic(window));
}

// The menu, read from inside its own modal loop and closed there.
struct MenuItemSeen {
    UINT id;
    std::string text;
    bool grayed;
};
std::vector<MenuItemSeen> seenItems;

void CALLBACK ReadMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND menuWindow = FindWindowA("#32768", NULL);
    if (!menuWindow || !IsWindowVisible(menuWindow))
        return;
    KillTimer(NULL, id);
    HMENU menu = (HMENU)SendMessageA(menuWindow, 0x01E1 /* MN_GETHMENU */, 0, 0);
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[80] = "";
        GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        UINT state = GetMenuState(menu, i, MF_BYPOSITION);
        MenuItemSeen item = { GetMenuItemID(menu, i), text, (state & MF_GRAYED) != 0 };
        seenItems.push_back(item);
    }
    EndMenu();
}

TEST_F(TrayIconTest, RightClickOpensTheMenuInItsOrderAndADialogGreysOptionsAndExit)
{
    AddIcon();
    for (bool busy : { false, true }) {
        SCOPED_TRACE(busy);
        EnableWindow(window, !busy);
        seenItems.clear();
        SetTimer(NULL, 0, 20, ReadMenu);
        Callback(WM_CONTEXTMENU, 600, 740);
        static const struct { UINT id; const char* text; bool idleOnly; } wanted[] = {
            { TrayPreviousCommandId, "Pre&vious", false }, { TrayPlayCommandId, "&Play", false },
            { TrayPauseCommandId, "P&ause", false },       { TrayStopCommandId, "S&top", false },
            { TrayNextCommandId, "&Next", false },         { 0, "", false },
            { TrayShowCommandId, "&Show Qel Vornik", false }, { OptionsCommandId, "&Options...", true },
            { 0, "", false },                              { ExitCommandId, "E&xit", true },
        };
        ASSERT_EQ(sizeof wanted / sizeof wanted[0], seenItems.size());
        for (size_t i = 0; i < seenItems.size(); ++i) {
            EXPECT_EQ(wanted[i].id, seenItems[i].id) << i;
            EXPECT_EQ(wanted[i].text, seenItems[i].text) << i;
            if (wanted[i].id) {     // the system may call a separator greyed
                EXPECT_EQ(busy && wanted[i].idleOnly, seenItems[i].grayed) << i;
            }
        }
        // Closed without a choice: nothing happened.
        EXPECT_TRUE(IsWindow(window));
    }
    EnableWindow(window, TRUE);
}

}  // namespace
