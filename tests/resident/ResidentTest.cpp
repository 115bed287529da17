// The resident parts that need no main window: what each of the icon's
// callbacks and menu items means, the tooltip cut to its room, the single-copy
// guard's name and object, the command line's /tray and the Run value.
#include <gtest/gtest.h>
#include <string>
#include "resident/ResidentIds.h"
#include "resident/SingleCopy.h"
#include "resident/StartAtSignIn.h"
#include "resident/TrayEvents.h"
#include "support/RunValue.h"

namespace {

const UINT Select = WM_USER;            // NIN_SELECT
const UINT KeySelect = WM_USER + 1;     // NIN_KEYSELECT
const UINT BalloonShow = WM_USER + 2;   // NIN_BALLOONSHOW
const UINT PopupOpen = WM_USER + 6;     // NIN_POPUPOPEN
const UINT PopupClose = WM_USER + 7;    // NIN_POPUPCLOSE

// Every callback the icon receives, as the shell sends it in version 4
// (LOWORD(lParam) the event, HIWORD(lParam) the icon's id, wParam the point)
// and in version 3 (lParam the event, wParam the id).
TEST(TrayEvents, EachCallbackAsksForWhatItMeans)
{
    const WPARAM point = MAKEWPARAM(1000, 758);
    const WPARAM leftOfTheMainMonitor = MAKEWPARAM((WORD)-300, 40);
    static const struct {
        const char* what;
        UINT version;
        WPARAM wParam;
        LPARAM lParam;
        TrayAction action;
        LONG menuX, menuY;      // where the menu opens; the cursor (1, 2) when the callback names no point
    } cases[] = {
        { "pointer passing", 4, point, MAKELPARAM(WM_MOUSEMOVE, 1), TrayIgnore, 1, 2 },
        { "left down", 4, point, MAKELPARAM(WM_LBUTTONDOWN, 1), TrayIgnore, 1, 2 },
        { "left up", 4, point, MAKELPARAM(WM_LBUTTONUP, 1), TrayIgnore, 1, 2 },
        { "left click", 4, point, MAKELPARAM(Select, 1), TrayShowWindow, 1, 2 },
        { "Enter on the icon", 4, point, MAKELPARAM(KeySelect, 1), TrayShowWindow, 1, 2 },
        { "double click", 4, point, MAKELPARAM(WM_LBUTTONDBLCLK, 1), TrayIgnore, 1, 2 },
        { "right down", 4, point, MAKELPARAM(WM_RBUTTONDOWN, 1), TrayIgnore, 1, 2 },
        { "right up", 4, point, MAKELPARAM(WM_RBUTTONUP, 1), TrayIgnore, 1, 2 },
        { "right click", 4, point, MAKELPARAM(WM_CONTEXTMENU, 1), TrayOpenMenu, 1000, 758 },
        { "right click on a monitor to the left", 4, leftOfTheMainMonitor, MAKELPARAM(WM_CONTEXTMENU, 1),
          TrayOpenMenu, -300, 40 },
        { "middle click", 4, point, MAKELPARAM(WM_MBUTTONUP, 1), TrayIgnore, 1, 2 },
        { "balloon", 4, point, MAKELPARAM(BalloonShow, 1), TrayIgnore, 1, 2 },
        { "tooltip opens", 4, point, MAKELPARAM(PopupOpen, 1), TrayIgnore, 1, 2 },
        { "tooltip closes", 4, point, MAKELPARAM(PopupClose, 1), TrayIgnore, 1, 2 },
        { "left click on another icon", 4, point, MAKELPARAM(Select, 2), TrayIgnore, 1, 2 },
        { "right click on another icon", 4, point, MAKELPARAM(WM_CONTEXTMENU, 2), TrayIgnore, 1, 2 },
        { "version 3: left click", 3, 1, Select, TrayShowWindow, 1, 2 },
        { "version 3: Enter", 3, 1, KeySelect, TrayShowWindow, 1, 2 },
        { "version 3: right click, at the cursor", 3, 1, WM_CONTEXTMENU, TrayOpenMenu, 1, 2 },
        { "version 3: button up", 3, 1, WM_LBUTTONUP, TrayIgnore, 1, 2 },
        { "version 3: another icon", 3, 2, Select, TrayIgnore, 1, 2 },
    };
    for (const auto& c : cases) {
        POINT menuPoint = { 1, 2 };
        EXPECT_EQ(c.action, TrayActionFor(c.version, TrayIconId, c.wParam, c.lParam, &menuPoint)) << c.what;
        EXPECT_EQ(c.menuX, menuPoint.x) << c.what;
        EXPECT_EQ(c.menuY, menuPoint.y) << c.what;
    }
}

TEST(TrayEvents, TheFivePlayerItemsAreTheGesturesCommands)
{
    static const struct { UINT item; int isPlayers; PlayerCommand command; } cases[] = {
        { TrayPreviousCommandId, 1, PreviousTrackCommand },
        { TrayPlayCommandId, 1, PlayCommand },
        { TrayPauseCommandId, 1, PauseCommand },
        { TrayStopCommandId, 1, StopCommand },
        { TrayNextCommandId, 1, NextTrackCommand },
        { TrayShowCommandId, 0, PlayerCommandCount },
        { 40005, 0, PlayerCommandCount },   // Options
        { 40004, 0, PlayerCommandCount },   // Exit
        { 0, 0, PlayerCommandCount },
    };
    for (const auto& c : cases) {
        PlayerCommand command = PlayerCommandCount;
        EXPECT_EQ(c.isPlayers, TrayMenuPlayerCommand(c.item, &command)) << c.item;
        EXPECT_EQ(c.command, command) << c.item;
    }
}

TEST(TrayEvents, TooltipIsTheNameThenTheFeedbackCutToItsRoom)
{
    ASSERT_EQ(65001u, GetACP()) << "the program's manifest gives the UTF-8 code page";
    const std::wstring longLine(200, L'x');
    // U+1F3B5, four bytes, where the room has three: half of it would fit
    // as a replacement letter.
    const std::wstring pairAtTheEdge = std::wstring(108, L'y') + L"\xD83C\xDFB5" + L"zz";
    // A letter of two bytes where the room has one.
    const std::wstring cyrillicAtTheEdge = std::wstring(110, L'a') + L"\x0434\x0434";
    static const struct {
        const WCHAR* first;
        const WCHAR* second;
        std::string tip;
    } cases[] = {
        { NULL, NULL, "Qel Vornik" },
        { L"", L"", "Qel Vornik" },
        { L"Next", NULL, "Qel Vornik\nNext" },
        { L"Next", L"", "Qel Vornik\nNext" },
        { L"Next", L"Copper Lanterns", "Qel Vornik\nNext\nCopper Lanterns" },
        { L"Volume 75 %", L"Copper Lanterns", "Qel Vornik\nVolume 75 %\nCopper Lanterns" },
        { L"Next", longLine.c_str(), "Qel Vornik\nNext\n" + std::string(127 - 16, 'x') },
        { longLine.c_str(), L"Copper Lanterns", "Qel Vornik\n" + std::string(127 - 11, 'x') },
        // In the program's code page, UTF-8, a letter is kept whole or left out.
        { L"Next", cyrillicAtTheEdge.c_str(), "Qel Vornik\nNext\n" + std::string(110, 'a') },
        { L"Next", pairAtTheEdge.c_str(), "Qel Vornik\nNext\n" + std::string(108, 'y') },
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const auto& c = cases[i];
        char tip[128];
        memset(tip, '#', sizeof tip);
        TrayTipText(c.first, c.second, tip, sizeof tip);
        EXPECT_LT(lstrlenA(tip), 128) << i;
        EXPECT_EQ(c.tip, tip) << i;
    }
}

std::string TempPath(const char* name)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    return std::string(temp) + name;
}

TEST(SingleCopyName, OneNamePerSettingsFileWhateverTheCase)
{
    char upper[SingleCopyNameSize], lower[SingleCopyNameSize], other[SingleCopyNameSize], relative[SingleCopyNameSize];
    ASSERT_EQ(1, SingleCopyName("C:\\Program Files\\Qel Vornik\\QelVornik.ini", upper));
    ASSERT_EQ(1, SingleCopyName("c:\\program files\\qel vornik\\qelvornik.INI", lower));
    ASSERT_EQ(1, SingleCopyName("C:\\Program Files\\Qel Vornik 2\\QelVornik.ini", other));
    EXPECT_STREQ(upper, lower);
    EXPECT_STRNE(upper, other);
    EXPECT_EQ(0, strncmp(upper, "Local\\QelVornik-", 16)) << upper;
    EXPECT_EQ(NULL, strchr(upper + 6, '\\')) << "no backslash after the namespace";
    // A name relative to the current folder is that folder's file.
    char folder[MAX_PATH];
    GetCurrentDirectoryA(sizeof folder, folder);
    char full[SingleCopyNameSize];
    ASSERT_EQ(1, SingleCopyName((std::string(folder) + "\\QelVornik.ini").c_str(), full));
    ASSERT_EQ(1, SingleCopyName("QelVornik.ini", relative));
    EXPECT_STREQ(full, relative);
    // Letters of any script in capitals too (Cyrillic, in the program's UTF-8
    // code page).
    char cyrillicUpper[SingleCopyNameSize], cyrillicLower[SingleCopyNameSize];
    ASSERT_EQ(1, SingleCopyName("C:\\\xD0\x94\xD0\xBC\\QelVornik.ini", cyrillicUpper));   // "Дм"
    ASSERT_EQ(1, SingleCopyName("C:\\\xD0\xB4\xD0\xBC\\QelVornik.ini", cyrillicLower));   // "дм"
    EXPECT_STREQ(cyrillicUpper, cyrillicLower);
    // The longest path there is still gives a name within the system's limit.
    char longest[SingleCopyNameSize];
    ASSERT_EQ(1, SingleCopyName(("C:\\" + std::string(250, 'p')).c_str(), longest));
    EXPECT_LT(lstrlenA(longest), SingleCopyNameSize);
    EXPECT_EQ(0, SingleCopyName(NULL, longest));
}

TEST(SingleCopy, TheFirstHoldsTheFileUntilItEnds)
{
    const std::string file = TempPath("qv-single-copy.ini");
    const std::string elsewhere = TempPath("qv-single-copy-2.ini");
    {
        SingleCopy first;
        ASSERT_EQ(1, first.Claim(file.c_str()));
        SingleCopy second, beside;
        EXPECT_EQ(0, second.Claim(file.c_str()));
        EXPECT_EQ(1, beside.Claim(elsewhere.c_str())) << "another settings file runs beside it";

        // The first copy's window gets the message.
        HWND window = CreateWindowExA(0, "STATIC", "first", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
        first.Publish(window);
        EXPECT_EQ(1, second.BringFirstForward());
        MSG msg;
        EXPECT_TRUE(PeekMessageA(&msg, window, BringForwardMessageId, BringForwardMessageId, PM_REMOVE));
        // Its window gone (on its way out), the first copy is waited for a
        // moment, and no message goes anywhere.
        DestroyWindow(window);
        DWORD before = GetTickCount();
        EXPECT_EQ(0, second.BringFirstForward());
        EXPECT_LT(GetTickCount() - before, 1000u);
    }
    // Ended, as a crashed copy's object ends with its process.
    SingleCopy next;
    EXPECT_EQ(1, next.Claim(file.c_str()));
}

TEST(StartAtSignIn, TheCommandLinesTrayArgument)
{
    static const struct { const char* commandLine; int tray; } cases[] = {
        { "\"C:\\Qel Vornik\\QelVornik.exe\" /tray", 1 },
        { "\"C:\\Qel Vornik\\QelVornik.exe\"   /TRAY  ", 1 },
        { "C:\\QelVornik.exe /tray", 1 },
        { "\"C:\\Qel Vornik\\QelVornik.exe\"", 0 },
        { "\"C:\\tray /tray\\QelVornik.exe\"", 0 },
        { "\"C:\\Qel Vornik\\QelVornik.exe\" /trayx", 0 },
        { "\"C:\\Qel Vornik\\QelVornik.exe\" x/tray", 0 },
        { "QelVornik.exe", 0 },
        { "", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.tray, StartedInTray(c.commandLine)) << c.commandLine;
    EXPECT_EQ(0, StartedInTray(NULL));
}

TEST(StartAtSignIn, TheValueNamesTheProgramInQuotesThenTray)
{
    char text[MAX_PATH + 16];
    ASSERT_EQ(1, RunValueText("C:\\Qel Vornik\\QelVornik.exe", text, sizeof text));
    EXPECT_STREQ("\"C:\\Qel Vornik\\QelVornik.exe\" /tray", text);
    EXPECT_EQ(0, RunValueText("C:\\QelVornik.exe", text, 20)) << "too long for the room";
    static const struct { const char* value; int names; } cases[] = {
        { "\"C:\\Qel Vornik\\QelVornik.exe\" /tray", 1 },
        { "\"c:\\qel vornik\\qelvornik.EXE\" /tray", 1 },
        { "\"C:\\Qel Vornik\\QelVornik.exe\"", 1 },
        { "  \"C:\\Qel Vornik\\QelVornik.exe\" /tray", 1 },
        { "\"C:\\Other\\QelVornik.exe\" /tray", 0 },
        { "\"C:\\Qel Vornik\\QelVornik.exe.bak\" /tray", 0 },
        { "C:\\Qel Vornik\\QelVornik.exe /tray", 0 },   // unquoted, it names C:\Qel
        { "\"C:\\Qel Vornik\\QelVornik.ex", 0 },
        { "", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.names, RunValueNamesProgram(c.value, "C:\\Qel Vornik\\QelVornik.exe")) << c.value;
}

// The user's Run key of the test prefix, for this test program.
TEST(StartAtSignIn, WrittenForThisProgramAndRemovedOnlyWhenItIsThis)
{
    char program[MAX_PATH];
    GetModuleFileNameA(NULL, program, sizeof program);
    const std::string mine = std::string("\"") + program + "\" /tray";
    const std::string another = "\"C:\\Elsewhere\\QelVornik.exe\" /tray";

    SetRunValue(NULL);
    EXPECT_EQ(0, IsStartAtSignInSet());
    EXPECT_EQ(1, SetStartAtSignIn(0));
    EXPECT_EQ("(absent)", RunValue());
    EXPECT_EQ(1, SetStartAtSignIn(1));
    EXPECT_EQ(mine, RunValue());
    EXPECT_EQ(1, IsStartAtSignInSet());
    EXPECT_EQ(1, SetStartAtSignIn(0));
    EXPECT_EQ("(absent)", RunValue());

    // Another copy's start: not this one's, left alone unticked, replaced ticked.
    SetRunValue(another.c_str());
    EXPECT_EQ(0, IsStartAtSignInSet());
    EXPECT_EQ(1, SetStartAtSignIn(0));
    EXPECT_EQ(another, RunValue());
    EXPECT_EQ(1, SetStartAtSignIn(1));
    EXPECT_EQ(mine, RunValue());
    SetRunValue(NULL);
}

}  // namespace
