// The Options dialog, shown modally from the program's own resources in the
// test's process and driven from a timer inside its modal loop, the way a
// person would: through its controls, then OK, Cancel, Escape or Close.
#include "app/AppFixture.h"
#include "options/OptionsDialog.h"
#include "res/resource.h"
#include "settings/IniFile.h"
#include "support/RunValue.h"
#include "support/ThreadDialog.h"
#include <commctrl.h>
#include <string>

namespace {

// A plain function pointer, so a lambda passed as an action must capture nothing: whatever it
// shares with its test goes through static locals or the globals of this namespace.
typedef void (*DialogAction)(HWND dialog);
// Has to be set before the timer starts, since the test's own code stands still while the dialog
// is open.
DialogAction pendingAction;
// Tells a test that the timer did find its dialog. The expectations inside an action count for
// nothing if the action never ran, so a dialog that failed to open would otherwise pass unnoticed.
bool actionRan;

// Belongs to the thread and not to a window, so whichever message loop is running dispatches it,
// here the dialog's modal one. It keeps firing until the dialog can be found, then runs the action
// once.
void CALLBACK OnDialogTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dialog = FindThreadDialog("Options");
    if (!dialog)
        return;
    // Stopped before the action runs: an action may open a browser with a modal loop of its own,
    // and that loop would dispatch this timer again and start the action a second time.
    KillTimer(NULL, id);
    actionRan = true;
    pendingAction(dialog);
}

// Asks the control itself by message. A missing control leaves the buffer empty and gives "", and
// a text longer than 599 characters is cut.
std::string Text(HWND dialog, int id)
{
    char text[600] = "";
    SendDlgItemMessageA(dialog, id, WM_GETTEXT, sizeof text, (LPARAM)text);
    return text;
}

void SetText(HWND dialog, int id, const std::string& text)
{
    SendDlgItemMessageA(dialog, id, WM_SETTEXT, 0, (LPARAM)text.c_str());
}

// A missing control answers 0, which is also BST_UNCHECKED, so false alone does not prove that the
// box exists.
bool Checked(HWND dialog, int id)
{
    return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Sends the dialog the notification that a pressed button would send, without pressing it. A check
// box therefore does not change its tick by this; the tests set ticks with BM_SETCHECK. The call
// returns when the dialog has handled the command, which for a browse button means after the
// browser has closed.
void Click(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
}

// A dialog that the Options dialog opens in turn (a browser) is answered
// from a second timer inside that dialog's own modal loop.
DialogAction nestedAction;
// The dialog that stays open behind the browser; OnNestedTimer hands it to FindThreadDialog, with
// no title, to look for the other one.
HWND optionsDialog;

// Works as OnDialogTimer does, one level deeper: it waits for the nested dialog, stops itself, and
// then gives the answer.
void CALLBACK OnNestedTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND nested = FindThreadDialog(NULL, optionsDialog);
    if (!nested)
        return;
    KillTimer(NULL, id);
    nestedAction(nested);
}

// Clicks a browse button and answers the browser it opens.
void Browse(HWND dialog, int buttonId, DialogAction answer)
{
    // Both globals and the timer must be ready before the click, because Click comes back only
    // once the browser has been answered and closed.
    optionsDialog = dialog;
    nestedAction = answer;
    SetTimer(NULL, 0, 20, OnNestedTimer);
    Click(dialog, buttonId);
}

// Global because the action and the browser's answer nested in it both need the name, and neither
// lambda can capture it.
std::string pickedFile;

// Puts "ini" over the last three characters of the program's path, so that Tests.exe gives
// Tests.ini in the same folder. This needs a three-letter extension, and as the length stays the
// same the buffer cannot overflow.
std::string SettingsFileName()
{
    char name[MAX_PATH];
    GetModuleFileNameA(NULL, name, sizeof name);
    lstrcpyA(name + lstrlenA(name) - 3, "ini");
    return name;
}

// A folder that holds a Winamp.exe, and one that does not.
std::string MakeFolder(const char* name, bool withWinamp)
{
    // GetTempPathA ends its result with a backslash, so the name can follow directly.
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string folder = std::string(temp) + name;
    // Fails harmlessly when an earlier run left the folder behind. For the same reason the folder
    // without Winamp has any Winamp.exe deleted from it below, not merely left uncreated.
    CreateDirectoryA(folder.c_str(), NULL);
    std::string exe = folder + "\\Winamp.exe";
    if (withWinamp)
        CloseHandle(CreateFileA(exe.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
    else
        DeleteFileA(exe.c_str());
    // The executable, where there is one, is an empty file: it is created and closed at once, and
    // just its presence matters to the tests.
    return folder;
}

// Gives each test a running application with no settings file from before, and shows the dialog on
// that application's settings.
class OptionsDialogTest : public AppFixture {
protected:
    void SetUp() override
    {
        // Must come before the base class sets up the application, so that a file left by an
        // interrupted run cannot supply values in place of the defaults the tests expect.
        DeleteFileA(SettingsFileName().c_str());
        AppFixture::SetUp();
    }
    void TearDown() override
    {
        // The application goes first, so that a file it may still write on its way out is deleted
        // too.
        AppFixture::TearDown();
        DeleteFileA(SettingsFileName().c_str());
    }
    // Runs the dialog from opening to closing and returns its result, IDOK after OK and 0 after a
    // cancel. The action must end the dialog, or this call does not return.
    INT_PTR Show(DialogAction action)
    {
        pendingAction = action;
        actionRan = false;
        // Started before the dialog, as dialog.Show() blocks. With no window the system picks the
        // timer's id, which the callback receives and uses to stop it.
        SetTimer(NULL, 0, 1, OnDialogTimer);
        INT_PTR result;
        {
            // The inner block destroys the dialog object before the function returns, so a test
            // looks at the settings after the dialog is wholly gone.
            OptionsDialog dialog(*app->settings, window, ApplyPictureOptionsMessageId);
            result = dialog.Show();
        }
        EXPECT_TRUE(actionRan);
        return result;
    }
    // Nonzero once something was put into the application's IniFile object; the cancelling tests
    // use it to show that not even an unchanged value was written.
    int FileChanged() { return app->settings->iniFile->changed; }
    // Asks the IniFile object, not the file on the disk. A missing key gives "(absent)", which
    // stays distinct from a key with an empty value.
    std::string Saved(const char* key)
    {
        const char* value = app->settings->iniFile->GetValue(key, 0);
        return value ? value : "(absent)";
    }
    Settings& settings() { return *app->settings; }
};

TEST_F(OptionsDialogTest, OpensWithTheSettingsShown)
{
    EXPECT_EQ(IDOK, Show([](HWND dialog) {
        EXPECT_EQ("400", Text(dialog, ReleaseDelayEditId));
        EXPECT_EQ("500", Text(dialog, RepeatDelayEditId));
        EXPECT_EQ("10", Text(dialog, StepEditId));
        EXPECT_EQ("3", Text(dialog, ShutDownDelayEditId));
        static const int unticked[] = { SwapButtonsCheckId, DeactivateScrCheckId, PlayPauseCheckId,
                                        UseBitmapCheckId, AspectRatioCheckId, MediaKeysCheckId,
                                        FeedbackOnScreenCheckId, AnywhereCheckId };
        for (int id : unticked)
            EXPECT_FALSE(Checked(dialog, id)) << id;
        EXPECT_TRUE(Checked(dialog, StretchCheckId));
        EXPECT_TRUE(Checked(dialog, FeedbackCheckId));
        EXPECT_EQ("C:\\Program Files\\Winamp", Text(dialog, WinampPathEditId));
        EXPECT_EQ("", Text(dialog, BitmapFileEditId));
        // The focus is on the first control in tab order, so the user can type a delay at once.
        EXPECT_EQ(GetDlgItem(dialog, ReleaseDelayEditId), GetFocus());
        Click(dialog, IDOK);
    }));
}

// The manifest asks for version 6 of the common controls: the dialog's
// buttons, check boxes and edit boxes are then the system's current ones,
// which alone answer BCM_GETIDEALSIZE.
TEST_F(OptionsDialogTest, ControlsAreThoseOfCommonControlsVersion6)
{
    EXPECT_EQ(0, Show([](HWND dialog) {
        static const int buttons[] = { IDOK, SwapButtonsCheckId, BrowseFolderButtonId };
        for (int id : buttons) {
            // Starts at zero, so a width above zero can only have come from the control's answer.
            SIZE ideal = { 0, 0 };
            EXPECT_TRUE(SendDlgItemMessageA(dialog, id, BCM_GETIDEALSIZE, 0, (LPARAM)&ideal)) << id;
            EXPECT_GT(ideal.cx, 0) << id;
        }
        Click(dialog, IDCANCEL);
    }));
}

// Where the controls stand is the resource script's business; what breaks the
// dialog is a control missing, renumbered, out of tab order, with the wrong
// buddy, or standing outside the dialog.
TEST_F(OptionsDialogTest, TemplateHoldsEveryControlInTabOrder)
{
    // One row for each child window, in the order the template creates them, which is also the tab
    // order. The ids are written as numbers, not names, so that a renumbering in the resource
    // header shows up here. WS_CHILD and WS_VISIBLE are added at the comparison. The numbers and
    // the path among the texts are the default settings, filled in before the timer fires.
    static const struct { int id; const char* className; const char* text; DWORD style; } controls[] = {
#define SPIN (UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS)
#define LABEL (SS_LEFT | SS_CENTERIMAGE | WS_GROUP)
#define SWITCH (BS_AUTOCHECKBOX | BS_LEFT | BS_VCENTER | WS_TABSTOP)
        { 1001, "Edit", "400", WS_BORDER | WS_TABSTOP | ES_NUMBER },
        { 1012, "msctls_updown32", "", SPIN },
        { 1002, "Edit", "500", WS_BORDER | WS_TABSTOP | ES_NUMBER },
        { 1013, "msctls_updown32", "", SPIN },
        { 1003, "Edit", "10", WS_BORDER | WS_TABSTOP | ES_NUMBER },
        { 1014, "msctls_updown32", "", SPIN },
        { 1004, "Edit", "3", WS_BORDER | WS_TABSTOP | ES_NUMBER },
        { 1015, "msctls_updown32", "", SPIN },
        { 1006, "Button", "Swap mouse buttons", SWITCH },
        { 1007, "Button", "Deactivate screensaver", SWITCH },
        { 1000, "Button", "Play / Pause instead of Play / Stop", BS_AUTOCHECKBOX | WS_TABSTOP },
        { 1005, "Edit", "C:\\Program Files\\Winamp", WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL },
        { 1022, "Button", "->", BS_CENTER | BS_VCENTER | WS_TABSTOP },
        { -1, "Static", "Mouse button release delay:", LABEL },
        { -1, "Static", "Rewind/Fast-forward delay:", LABEL },
        { -1, "Static", "Shut down delay:", LABEL },
        { -1, "Static", "ms", SS_LEFT | SS_CENTERIMAGE },
        { -1, "Static", "ms", SS_LEFT | SS_CENTERIMAGE },
        { -1, "Static", "s", SS_LEFT | SS_CENTERIMAGE },
        { -1, "Static", "Location of Winamp.exe:", LABEL },
        { -1, "Static", "Rewind/Fast-forward step:", LABEL },
        { -1, "Static", "s", SS_LEFT | SS_CENTERIMAGE },
        { -1, "Button", "Timing", BS_GROUPBOX },
        { 1008, "Button", "Use this bitmap:", BS_AUTOCHECKBOX | WS_TABSTOP },
        { 1011, "Edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL },
        { 1016, "Button", "->", BS_CENTER | BS_VCENTER | WS_TABSTOP },
        { 1017, "Button", "Stretch", BS_AUTOCHECKBOX | WS_TABSTOP },
        { 1018, "Button", "Maintain aspect ratio", BS_AUTOCHECKBOX | WS_TABSTOP },
        { -1, "Button", "Background", BS_GROUPBOX },
        { IDOK, "Button", "OK", BS_PUSHBUTTON | WS_TABSTOP },
        { IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP },
        // Added later, after all the rest and below them.
        { 1019, "Button", "Other players: control them through Windows", BS_AUTOCHECKBOX | WS_TABSTOP },
        { 1020, "Button", "Show what each gesture did", BS_AUTOCHECKBOX | WS_TABSTOP },
        { 1021, "Button", "Also in large letters on the screen", BS_AUTOCHECKBOX | WS_TABSTOP },
        // Later again: the group that holds the later boxes, and three more in it.
        { -1, "Button", "More", BS_GROUPBOX },
        { 1023, "Button", "Show an icon in the notification area", BS_AUTOCHECKBOX | WS_TABSTOP },
        { 1024, "Button", "Minimise to the notification area", BS_AUTOCHECKBOX | WS_TABSTOP },
        { 1025, "Button", "Start when I sign in", BS_AUTOCHECKBOX | WS_TABSTOP },
        { 1026, "Button", "Side buttons and the wheel over the taskbar, everywhere", BS_AUTOCHECKBOX | WS_TABSTOP },
#undef SPIN
#undef LABEL
#undef SWITCH
    };
    static const size_t count = sizeof controls / sizeof controls[0];
    // A row added or dropped by mistake stops the build, instead of shifting which control each
    // later row is compared with.
    static_assert(count == 39, "the template has 39 controls");
    Show([](HWND dialog) {
        const DWORD frame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_MODALFRAME | DS_SETFONT;
        // Tests that the wanted bits are all there; further bits, such as WS_VISIBLE, are allowed.
        EXPECT_EQ(frame, (DWORD)GetWindowLongA(dialog, GWL_STYLE) & frame);
        RECT client;
        GetClientRect(dialog, &client);
        LONG lowestAbove = 0;   // the bottom of the lowest control before this one but OK and Cancel
        LONG lowestOther = 0;   // the bottom of the lowest control but OK and Cancel
        LONG highestButton = client.bottom;  // the top of OK or Cancel, whichever is higher
        RECT more = { 0, 0, 0, 0 };
        HWND previous = NULL;
        // GW_CHILD gives the first child in the window order and GW_HWNDNEXT walks on from it, so
        // row i meets the control created at place i.
        HWND child = GetWindow(dialog, GW_CHILD);
        // The advance stands in the loop header so that the continue statements below still move
        // both child and previous on.
        for (size_t i = 0; i < count; ++i, previous = child, child = GetWindow(child, GW_HWNDNEXT)) {
            SCOPED_TRACE(controls[i].text);
            ASSERT_TRUE(child != NULL);
            char className[80], text[80];
            GetClassNameA(child, className, sizeof className);
            EXPECT_STRCASEEQ(controls[i].className, className);
            // A template id of -1 is kept in 16 bits and may come back as 65535; the cast to short
            // makes either form -1 again.
            EXPECT_EQ(controls[i].id, (int)(short)GetDlgCtrlID(child));
            // Of the class names in the table, only msctls_updown32 begins with an m.
            bool spin = controls[i].className[0] == 'm';
            if (spin) {
                // UDS_AUTOBUDDY takes the control just before the spin in window order as its
                // buddy, so 1012 must hold the edit box 1001. A control slipped between them would
                // get the number instead.
                EXPECT_EQ(previous, (HWND)SendMessageA(child, UDM_GETBUDDY, 0, 0));
            } else {
                GetWindowTextA(child, text, sizeof text);
                EXPECT_STREQ(controls[i].text, text);
            }
            DWORD style = (DWORD)GetWindowLongA(child, GWL_STYLE);
            // These two bits are dropped from both sides, so the WS_BORDER in the table is not
            // checked. Every other bit must match exactly, whether missing or extra.
            const DWORD ignored = WS_BORDER | WS_CLIPSIBLINGS;
            EXPECT_EQ((controls[i].style | WS_CHILD | WS_VISIBLE) & ~ignored, style & ~ignored) << std::hex << style;
            RECT place;
            GetWindowRect(child, &place);
            // A RECT is laid out as two POINTs, hence the 2. The result is in the dialog's client
            // coordinates and can be compared with the client rectangle and with the other
            // controls.
            MapWindowPoints(NULL, dialog, (POINT*)&place, 2);
            EXPECT_TRUE(place.left >= 0 && place.top >= 0 && place.right <= client.right &&
                        place.bottom <= client.bottom)
                << place.left << "," << place.top << " to " << place.right << "," << place.bottom;
            // The boxes added later stand each below all before them, in the
            // "More" group; OK and Cancel stand at the foot, below them all.
            bool later = (controls[i].id >= MediaKeysCheckId && controls[i].id <= FeedbackOnScreenCheckId) ||
                         (controls[i].id >= TrayIconCheckId && controls[i].id <= AnywhereCheckId);
            // There are two ranges because the later boxes have the ids 1019 to 1021 and 1023 to
            // 1026; 1022 between them is a "->" button from the original part of the dialog.
            if (later) {
                // Equality is allowed: a box may begin exactly where the one above ends.
                EXPECT_GE(place.top, lowestAbove);
            }
            // OK and Cancel come before the later boxes in window order but stand beneath them.
            // Counted as controls above, they would make the check fail at 1019.
            if (controls[i].id == IDOK || controls[i].id == IDCANCEL) {
                if (place.top < highestButton)
                    highestButton = place.top;
                continue;
            }
            // The group holds those after it: it is no control above them.
            if (std::string(controls[i].text) == "More") {
                // Kept for the boxes whose rows follow the group, 1023 to 1026. Boxes 1019 to 1021
                // come before it in window order, when its place is not yet known, so they are
                // checked after the loop.
                more = place;
                continue;
            }
            if (later && controls[i].id >= TrayIconCheckId) {
                EXPECT_TRUE(place.left > more.left && place.top > more.top && place.right < more.right &&
                            place.bottom < more.bottom);
            }
            if (place.bottom > lowestAbove)
                lowestAbove = place.bottom;
            if (place.bottom > lowestOther)
                lowestOther = place.bottom;
        }
        // Nothing may follow the last row, so a control added to the template without a row here
        // fails.
        EXPECT_EQ(NULL, child);
        EXPECT_GE(highestButton, lowestOther) << "OK and Cancel at the foot";
        // The boxes of before are in the group too.
        for (int id : { MediaKeysCheckId, FeedbackCheckId, FeedbackOnScreenCheckId }) {
            RECT place;
            GetWindowRect(GetDlgItem(dialog, id), &place);
            MapWindowPoints(NULL, dialog, (POINT*)&place, 2);
            EXPECT_TRUE(place.left > more.left && place.top > more.top && place.right < more.right &&
                        place.bottom < more.bottom)
                << id;
        }
        // The raised frame is an extended style, which the table's style column does not cover.
        EXPECT_TRUE(GetWindowLongA(GetDlgItem(dialog, BrowseFolderButtonId), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
        EXPECT_TRUE(GetWindowLongA(GetDlgItem(dialog, BrowseBitmapButtonId), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
        Click(dialog, IDCANCEL);
    });
}

TEST_F(OptionsDialogTest, SpinsStepAndKeepTheirRanges)
{
    // The top of the range and the first value with four digits, so the text gets a thousands
    // separator.
    settings().Delay1 = 1000;
    Show([](HWND dialog) {
        // The locale's thousands separator appears, yet the position reads back whole.
        EXPECT_EQ("1,000", Text(dialog, ReleaseDelayEditId));
        // UDM_GETPOS answers with the position in the low word and an error flag in the high word.
        EXPECT_EQ(1000, LOWORD(SendDlgItemMessageA(dialog, ReleaseDelaySpinId, UDM_GETPOS, 0, 0)));
        // The high word is the minimum and the low word the maximum: 0x0064 and 0x03E8 are 100 and
        // 1000. The next three are 100 to 2000, 1 to 100 and 1 to 10.
        EXPECT_EQ(0x006403E8, (LONG)SendDlgItemMessageA(dialog, ReleaseDelaySpinId, UDM_GETRANGE, 0, 0));
        EXPECT_EQ(0x006407D0, (LONG)SendDlgItemMessageA(dialog, RepeatDelaySpinId, UDM_GETRANGE, 0, 0));
        EXPECT_EQ(0x00010064, (LONG)SendDlgItemMessageA(dialog, StepSpinId, UDM_GETRANGE, 0, 0));
        EXPECT_EQ(0x0001000A, (LONG)SendDlgItemMessageA(dialog, ShutDownDelaySpinId, UDM_GETRANGE, 0, 0));
        // One press of the arrow key in each box: the delays step by 10, the
        // step and the shut-down delay by 1.
        static const struct { int editId, spinId, before, after; } steps[] = {
            { RepeatDelayEditId, RepeatDelaySpinId, 500, 510 },
            { StepEditId, StepSpinId, 10, 11 },
            { ShutDownDelayEditId, ShutDownDelaySpinId, 3, 4 },
        };
        for (const auto& step : steps) {
            EXPECT_EQ(step.before, LOWORD(SendDlgItemMessageA(dialog, step.spinId, UDM_GETPOS, 0, 0)));
            // The key goes to the edit box, not the spin: UDS_ARROWKEYS makes the spin handle the
            // arrows pressed in its buddy. The last argument describes one press of the extended
            // key with scan code 0x48; the release adds the two top bits.
            SendDlgItemMessageA(dialog, step.editId, WM_KEYDOWN, VK_UP, 0x01480001);
            SendDlgItemMessageA(dialog, step.editId, WM_KEYUP, VK_UP, 0xC1480001);
            EXPECT_EQ(step.after, LOWORD(SendDlgItemMessageA(dialog, step.spinId, UDM_GETPOS, 0, 0)));
        }
        SendDlgItemMessageA(dialog, ShutDownDelaySpinId, UDM_SETPOS, 0, 7);
        SendDlgItemMessageA(dialog, StepSpinId, UDM_SETPOS, 0, 25);
        Click(dialog, IDOK);
    });
    // The delay was not touched, yet OK read it back from "1,000". Stopping at the separator would
    // have given 1.
    EXPECT_EQ(1000, settings().Delay1);
    // The box and the file count seconds, the setting milliseconds: 7 in the box becomes 7000 here
    // and "7" in the file.
    EXPECT_EQ(7000, settings().Delay3);
    EXPECT_EQ(25, settings().Step);
    EXPECT_EQ("7", Saved("Delay3"));
    EXPECT_EQ("25", Saved("Step"));
}

// The boxes of the switches added later show their settings, and OK takes
// them with the other switches.  Left at its default, none is written into a
// file that never had it.
TEST_F(OptionsDialogTest, LaterSwitchesReadAndWriteTheirSettings)
{
    // The rows run in order on one application, and the keys written by one row are still in the
    // file for the next. That is why a default is "(absent)" in the first row of each switch,
    // while unticking MediaKeys in the third row gives "0". Moving rows changes what they should
    // expect.
    static const struct {
        int checkId;
        int Settings::*field;
        const char* key;
        int before;
        bool tick;
        int after;
        const char* saved;
    } cases[] = {
        { MediaKeysCheckId, &Settings::MediaKeys, "MediaKeys", 0, false, 0, "(absent)" },
        { MediaKeysCheckId, &Settings::MediaKeys, "MediaKeys", 0, true, 1, "1" },
        // From here on the file holds the key, so it is written whatever its value.
        { MediaKeysCheckId, &Settings::MediaKeys, "MediaKeys", 1, false, 0, "0" },
        { FeedbackCheckId, &Settings::Feedback, "Feedback", 1, true, 1, "(absent)" },
        { FeedbackCheckId, &Settings::Feedback, "Feedback", 1, false, 0, "0" },
        { FeedbackCheckId, &Settings::Feedback, "Feedback", 0, true, 1, "1" },
        { FeedbackOnScreenCheckId, &Settings::FeedbackOnScreen, "FeedbackOnScreen", 0, false, 0, "(absent)" },
        { FeedbackOnScreenCheckId, &Settings::FeedbackOnScreen, "FeedbackOnScreen", 0, true, 1, "1" },
        { TrayIconCheckId, &Settings::TrayIcon, "TrayIcon", 1, true, 1, "(absent)" },
        { TrayIconCheckId, &Settings::TrayIcon, "TrayIcon", 1, false, 0, "0" },
        { TrayIconCheckId, &Settings::TrayIcon, "TrayIcon", 0, true, 1, "1" },
        { MinimizeToTrayCheckId, &Settings::MinimizeToTray, "MinimizeToTray", 0, false, 0, "(absent)" },
        { MinimizeToTrayCheckId, &Settings::MinimizeToTray, "MinimizeToTray", 0, true, 1, "1" },
        { AnywhereCheckId, &Settings::Anywhere, "Anywhere", 0, false, 0, "(absent)" },
        { AnywhereCheckId, &Settings::Anywhere, "Anywhere", 0, true, 1, "1" },
        { AnywhereCheckId, &Settings::Anywhere, "Anywhere", 1, false, 0, "0" },
    };
    // Static so that the lambda can read it without a capture; it is the loop's own counter.
    static size_t c;
    for (c = 0; c < sizeof cases / sizeof cases[0]; ++c) {
        SCOPED_TRACE(c);
        // Sets the value in memory alone, so the file still shows what earlier rows saved.
        settings().*cases[c].field = cases[c].before;
        Show([](HWND dialog) {
            EXPECT_EQ(cases[c].before == 1, Checked(dialog, cases[c].checkId));
            SendDlgItemMessageA(dialog, cases[c].checkId, BM_SETCHECK, cases[c].tick ? BST_CHECKED : BST_UNCHECKED,
                                0);
            Click(dialog, IDOK);
        });
        EXPECT_EQ(cases[c].after, settings().*cases[c].field);
        EXPECT_EQ(cases[c].saved, Saved(cases[c].key));
    }
}

// The start at sign-in: the box shows whether the user's Run key starts this
// program, OK writes or removes the value, and the settings file has none of it.
TEST_F(OptionsDialogTest, StartAtSignInIsTheRunValueOfThisProgram)
{
    char program[MAX_PATH];
    GetModuleFileNameA(NULL, program, sizeof program);
    static std::string mine;
    // The quotes keep a program path with spaces in one piece, with /tray as a separate argument
    // after it.
    mine = std::string("\"") + program + "\" /tray";
    const char another[] = "\"C:\\Elsewhere\\QelVornik.exe\" /tray";
    // "mine" is a marker, replaced below by the command line worked out at run time. The last two
    // rows start from another program's value: the box shows unticked, ticking it takes the value
    // over, and leaving it unticked leaves that value standing.
    static const struct {
        const char* before;     // null: no value
        bool ticked;
        bool tick;
        bool another;           // after: another's value; else mine when ticked, none when not
    } cases[] = {
        { NULL, false, true, false },
        { "mine", true, true, false },
        { "mine", true, false, false },
        { another, false, true, false },
        { another, false, false, true },
    };
    static size_t c;
    for (c = 0; c < sizeof cases / sizeof cases[0]; ++c) {
        SCOPED_TRACE(c);
        const char* before = cases[c].before;
        SetRunValue(before && std::string(before) == "mine" ? mine.c_str() : before);
        Show([](HWND dialog) {
            EXPECT_EQ(cases[c].ticked, Checked(dialog, StartAtSignInCheckId));
            SendDlgItemMessageA(dialog, StartAtSignInCheckId, BM_SETCHECK, cases[c].tick ? BST_CHECKED : BST_UNCHECKED,
                                0);
            Click(dialog, IDOK);
        });
        // Read in this order: the other program's value where it must survive, else this program's
        // when ticked, else none.
        EXPECT_EQ(cases[c].another ? std::string(another) : cases[c].tick ? mine : "(absent)", RunValue());
        EXPECT_EQ("(absent)", Saved("StartAtSignIn"));
    }
    // Cancel leaves the value as it was.
    SetRunValue(NULL);
    Show([](HWND dialog) {
        SendDlgItemMessageA(dialog, StartAtSignInCheckId, BM_SETCHECK, BST_CHECKED, 0);
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ("(absent)", RunValue());
}

TEST_F(OptionsDialogTest, LaterBoxesAreTheLastStopsOfTheTabOrderAndCancelKeepsTheirSettings)
{
    EXPECT_EQ(0, Show([](HWND dialog) {
        // Begins at Cancel, the last of the original stops, and ends at the first edit box, so the
        // last pair also checks that the order wraps round. Nine entries make eight pairs.
        static const int order[] = { IDCANCEL, MediaKeysCheckId, FeedbackCheckId, FeedbackOnScreenCheckId,
                                     TrayIconCheckId, MinimizeToTrayCheckId, StartAtSignInCheckId,
                                     AnywhereCheckId, ReleaseDelayEditId };
        for (size_t i = 0; i + 1 < sizeof order / sizeof order[0]; ++i)
            EXPECT_EQ(GetDlgItem(dialog, order[i + 1]), GetNextDlgTabItem(dialog, GetDlgItem(dialog, order[i]), FALSE))
                << order[i];
        // Each box is set to the opposite of its default, so a value taken in spite of Cancel
        // would show below.
        SendDlgItemMessageA(dialog, MediaKeysCheckId, BM_SETCHECK, BST_CHECKED, 0);
        SendDlgItemMessageA(dialog, FeedbackCheckId, BM_SETCHECK, BST_UNCHECKED, 0);
        SendDlgItemMessageA(dialog, FeedbackOnScreenCheckId, BM_SETCHECK, BST_CHECKED, 0);
        SendDlgItemMessageA(dialog, AnywhereCheckId, BM_SETCHECK, BST_CHECKED, 0);
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ(0, settings().MediaKeys);
    EXPECT_EQ(1, settings().Feedback);
    EXPECT_EQ(0, settings().FeedbackOnScreen);
    EXPECT_EQ(0, settings().Anywhere);
    EXPECT_EQ(0, FileChanged());
}

TEST_F(OptionsDialogTest, OkTakesEverySwitchAtOnce)
{
    Show([](HWND dialog) {
        SendDlgItemMessageA(dialog, SwapButtonsCheckId, BM_SETCHECK, BST_CHECKED, 0);
        SendDlgItemMessageA(dialog, PlayPauseCheckId, BM_SETCHECK, BST_CHECKED, 0);
        SendDlgItemMessageA(dialog, ReleaseDelaySpinId, UDM_SETPOS, 0, 250);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(1, settings().SwapButtons);
    EXPECT_EQ(1, settings().PlayPause);
    EXPECT_EQ(0, settings().DeactivateScr);
    EXPECT_EQ(250, settings().Delay1);
    // The next gesture uses the new delay and the exchanged buttons.
    TheSystemCallLog.calls.clear();
    // The log was emptied just before, so its last entry belongs to this press. With the buttons
    // exchanged the left one counts as the right, and the entry carries the new delay of 250.
    Send(WM_LBUTTONDOWN);
    EXPECT_EQ(RightButton, app->gestures->State().currentButton);
    ASSERT_FALSE(TheSystemCallLog.calls.empty());
    EXPECT_EQ(250u, TheSystemCallLog.calls.back().value);
}

// Cancel, Escape and the caption's close button all leave everything as it
// was, even after the boxes were changed.
TEST_F(OptionsDialogTest, CancellingChangesNothing)
{
    static const DialogAction endings[] = {
        [](HWND dialog) { Click(dialog, IDCANCEL); },
        [](HWND dialog) {
            SetFocus(GetDlgItem(dialog, ReleaseDelayEditId));
            // Escape becomes a cancel in IsDialogMessageA, which a modal loop calls for its
            // messages. Sent straight to the edit box the key would bypass that step, so the
            // message is built by hand and passed there.
            MSG msg;
            ZeroMemory(&msg, sizeof msg);
            msg.hwnd = GetFocus();
            msg.message = WM_KEYDOWN;
            msg.wParam = VK_ESCAPE;
            msg.lParam = 0x00010001;
            IsDialogMessageA(dialog, &msg);
        },
        [](HWND dialog) { SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Carries the ending of this round into the lambda, which cannot capture the loop's
        // counter.
        static DialogAction ending;
        ending = endings[i];
        INT_PTR result = Show([](HWND dialog) {
            SendDlgItemMessageA(dialog, ReleaseDelaySpinId, UDM_SETPOS, 0, 900);
            SendDlgItemMessageA(dialog, SwapButtonsCheckId, BM_SETCHECK, BST_CHECKED, 0);
            SetText(dialog, WinampPathEditId, "C:\\elsewhere");
            SetText(dialog, BitmapFileEditId, "C:\\picture.bmp");
            ending(dialog);
        });
        EXPECT_EQ(0, result);
        EXPECT_EQ(400, settings().Delay1);
        EXPECT_EQ(0, settings().SwapButtons);
        EXPECT_STREQ("C:\\Program Files\\Winamp", settings().WinampPath);
        EXPECT_STREQ("", settings().BMPFileName);
        EXPECT_EQ(0, FileChanged());
    }
}

TEST_F(OptionsDialogTest, BrowsersFillTheBoxesAndCancelStillChangesNothing)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    pickedFile = std::string(temp) + "qv-picked.bmp";
    // The file is created first, so that an open-file dialog that insists on an existing file
    // would accept the name.
    CloseHandle(CreateFileA(pickedFile.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
    EXPECT_EQ(0, Show([](HWND dialog) {
        // The open-file dialog: a typed name and OK.
        Browse(dialog, BrowseBitmapButtonId, [](HWND open) {
            // Setting the text of an id that the dialog does not have simply fails, so both ids
            // can be tried.
            SetDlgItemTextA(open, 0x47C, pickedFile.c_str());  // the file name box
            SetDlgItemTextA(open, 0x480, pickedFile.c_str());
            // Posted, not sent: this code runs inside a timer callback of the browser's loop, and
            // the command is handled once the callback has returned to that loop.
            PostMessageA(open, WM_COMMAND, IDOK, 0);
        });
        // Case is ignored because the dialog may hand the path back with different capitals.
        EXPECT_STRCASEEQ(pickedFile.c_str(), Text(dialog, BitmapFileEditId).c_str());
        // The folder browser, cancelled: the location box keeps its text.
        Browse(dialog, BrowseFolderButtonId, [](HWND browser) { PostMessageA(browser, WM_COMMAND, IDCANCEL, 0); });
        EXPECT_EQ("C:\\Program Files\\Winamp", Text(dialog, WinampPathEditId));
        Click(dialog, IDCANCEL);
    }));
    EXPECT_STREQ("", settings().BMPFileName);
    EXPECT_EQ(0, FileChanged());
    DeleteFileA(pickedFile.c_str());
}

TEST_F(OptionsDialogTest, FolderWithoutWinampIsDroppedSilentlyAndTheRestSaved)
{
    static std::string folder;
    folder = MakeFolder("qv-no-winamp", false);
    Show([](HWND dialog) {
        SetText(dialog, WinampPathEditId, folder);
        SendDlgItemMessageA(dialog, StepSpinId, UDM_SETPOS, 0, 30);
        Click(dialog, IDOK);
    });
    EXPECT_STREQ("C:\\Program Files\\Winamp", settings().WinampPath);
    // #32770 is the window class of dialogs and message boxes, so this shows that no such box with
    // that title was left open.
    EXPECT_EQ(NULL, FindWindowA("#32770", "Did you know ?"));
    EXPECT_EQ(30, settings().Step);
    EXPECT_EQ("30", Saved("Step"));
    // The refused folder is not written, and neither is the old path in its place, although Step
    // from the same OK is saved.
    EXPECT_EQ("(absent)", Saved("WinampPath"));
}

TEST_F(OptionsDialogTest, FolderWithWinampIsTakenAsTyped)
{
    static std::string typed;
    // The trailing backslash shows that the text is kept character for character and not tidied
    // into a plain folder name.
    typed = MakeFolder("qv-winamp", true) + "\\";
    Show([](HWND dialog) {
        SetText(dialog, WinampPathEditId, typed);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(typed, settings().WinampPath);
    EXPECT_EQ(typed, Saved("WinampPath"));
}

TEST_F(OptionsDialogTest, OkWithNothingChangedStillSavesBothGroups)
{
    Show([](HWND dialog) { Click(dialog, IDOK); });
    // OK writes the values without comparing them to the old ones, so the file counts as changed
    // even here.
    EXPECT_EQ(1, FileChanged());
    static const char* const keys[] = { "Step", "Delay3", "Delay2", "Delay1", "SwapButtons", "DeactivateScr",
                                        "PlayPause", "AspectRatio", "StretchBMP", "UseBMP" };
    for (const char* key : keys)
        EXPECT_NE("(absent)", Saved(key)) << key;
    EXPECT_EQ("3", Saved("Delay3"));
    EXPECT_EQ("1", Saved("StretchBMP"));
    // Never chosen: the file stays as every earlier version wrote it.
    for (const char* key : { "MediaKeys", "Feedback", "FeedbackOnScreen", "TrayIcon", "MinimizeToTray" })
        EXPECT_EQ("(absent)", Saved(key)) << key;
}

TEST_F(OptionsDialogTest, LongPictureNameIsCutTo259Characters)
{
    Show([](HWND dialog) {
        // This makes 407 characters: 3 for the drive, 400 letters and 4 for the extension.
        SetText(dialog, BitmapFileEditId, "C:\\" + std::string(400, 'p') + ".bmp");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(259, lstrlenA(settings().BMPFileName));
    // Of the 259 characters that fit, 3 are the drive and 256 the letters, so the extension is
    // lost altogether.
    EXPECT_EQ("C:\\" + std::string(256, 'p'), settings().BMPFileName);
}

TEST_F(OptionsDialogTest, MenuCommandOpensTheDialogOwnedByTheMainWindow)
{
    // Set by hand, without Show, because here the menu command must create the dialog. The action
    // reads the window from TheAppWindow, as it cannot capture the fixture.
    pendingAction = [](HWND dialog) {
        EXPECT_EQ(TheAppWindow->window, GetWindow(dialog, GW_OWNER));
        // A modal dialog disables its owner while it is open; the check after Send shows that
        // closing it enables the window again.
        EXPECT_FALSE(IsWindowEnabled(TheAppWindow->window));
        Click(dialog, IDCANCEL);
    };
    actionRan = false;
    SetTimer(NULL, 0, 1, OnDialogTimer);
    // Returns only when the dialog has closed, so the timer must already be running.
    Send(WM_COMMAND, OptionsCommandId);
    EXPECT_TRUE(actionRan);
    EXPECT_TRUE(IsWindowEnabled(window));
}

}  // namespace
