#include "options/OptionsDialog.h"
#include <commctrl.h>
#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>
#include "system/SystemFunction.h"
#include "player/WinampFolder.h"
#include "resident/StartAtSignIn.h"
#include "res/resource.h"
#include "settings/Settings.h"

namespace {

// The four timing rows.  Each control shows its setting in the file's unit
// (Delay3 in seconds), within the range the settings record accepts.
struct SpinRow {
    int spinId;
    int Settings::*field;
    int stepsByTen;
};

const SpinRow SpinRows[] = {
    { ReleaseDelaySpinId, &Settings::Delay1, 1 },
    { RepeatDelaySpinId, &Settings::Delay2, 1 },
    { StepSpinId, &Settings::Step, 0 },
    { ShutDownDelaySpinId, &Settings::Delay3, 0 },
};

struct SwitchRow {
    int checkId;
    int Settings::*field;
};

const SwitchRow TimingSwitches[] = {
    { SwapButtonsCheckId, &Settings::SwapButtons },
    { DeactivateScrCheckId, &Settings::DeactivateScr },
    { PlayPauseCheckId, &Settings::PlayPause },
    { MediaKeysCheckId, &Settings::MediaKeys },
    { FeedbackCheckId, &Settings::Feedback },
    { FeedbackOnScreenCheckId, &Settings::FeedbackOnScreen },
    { TrayIconCheckId, &Settings::TrayIcon },
    { MinimizeToTrayCheckId, &Settings::MinimizeToTray },
    { AnywhereCheckId, &Settings::Anywhere },
};

const SwitchRow PictureSwitches[] = {
    { UseBitmapCheckId, &Settings::UseBMP },
    { StretchCheckId, &Settings::StretchBMP },
    { AspectRatioCheckId, &Settings::AspectRatio },
};

const int TimingSwitchCount = sizeof TimingSwitches / sizeof TimingSwitches[0];
const int PictureSwitchCount = sizeof PictureSwitches / sizeof PictureSwitches[0];

// Boxes start unchecked as the template makes them; only set ones are ticked.
void CheckSwitches(HWND dialog, const SwitchRow* rows, int count, const Settings& settings)
{
    for (int i = 0; i < count; ++i) {
        if (settings.*rows[i].field)
            SendDlgItemMessageA(dialog, rows[i].checkId, BM_SETCHECK, BST_CHECKED, 0);
    }
}

int IsChecked(HWND dialog, int checkId)
{
    return (int)SendDlgItemMessageA(dialog, checkId, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace

OptionsDialog::OptionsDialog(Settings& settings, HWND ownerWindow, UINT applyPictureMessage)
    : settings(settings), ownerWindow(ownerWindow), applyPictureMessage(applyPictureMessage)
{
}

OptionsDialog::~OptionsDialog()
{
}

INT_PTR OptionsDialog::Show()
{
    // The up-down controls' class must be registered before the template is
    // made into controls.
    typedef BOOL(WINAPI * InitCommonControlsExCall)(const INITCOMMONCONTROLSEX*);
    InitCommonControlsExCall initCommonControls =
        SystemFunction<InitCommonControlsExCall>("comctl32.dll", "InitCommonControlsEx");
    INITCOMMONCONTROLSEX controls = { sizeof controls, ICC_UPDOWN_CLASS };
    if (initCommonControls)
        initCommonControls(&controls);
    HINSTANCE instance = (HINSTANCE)GetWindowLongPtrA(ownerWindow, GWLP_HINSTANCE);
    return DialogBoxParamA(instance, MAKEINTRESOURCEA(OptionsDialogId), ownerWindow, OptionsDialogProc,
                           (LPARAM)this);
}

INT_PTR CALLBACK OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The dialog's context comes with WM_INITDIALOG and stays in the dialog's
    // own data; the few messages before it find none.
    if (message == WM_INITDIALOG)
        SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
    OptionsDialog* context = (OptionsDialog*)GetWindowLongPtrA(dialog, GWLP_USERDATA);
    if (!context)
        return FALSE;
    return context->HandleDialogMessage(dialog, message, wParam, lParam);
}

INT_PTR OptionsDialog::HandleDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG:
        InitControls(dialog);
        return TRUE;
    case WM_COMMAND:
        // The whole wParam: the control id with the notification code 0 (BN_CLICKED).
        switch (wParam) {
        case IDOK:
            ApplyAndSave(dialog);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case BrowseBitmapButtonId:
            BrowseBitmapFile(dialog);
            return FALSE;
        case BrowseFolderButtonId:
            BrowseWinampFolder(dialog);
            return FALSE;
        }
        return TRUE;
    }
    return FALSE;
}

int OptionsDialog::InitControls(HWND dialog)
{
    for (size_t i = 0; i < sizeof SpinRows / sizeof SpinRows[0]; ++i) {
        const SpinRow& row = SpinRows[i];
        SettingRange range;
        GetSettingRange(row.field, &range);
        // The upper limit in the low word, the lower one in the high word.
        SendDlgItemMessageA(dialog, row.spinId, UDM_SETRANGE, 0, MAKELPARAM(range.highest, range.lowest));
        unsigned position = (unsigned)(settings.*row.field) / (unsigned)range.scale;
        SendDlgItemMessageA(dialog, row.spinId, UDM_SETPOS, 0, MAKELPARAM(LOWORD(position), 0));
        if (row.stepsByTen) {
            UDACCEL accel = { 0, 10 };
            SendDlgItemMessageA(dialog, row.spinId, UDM_SETACCEL, 1, (LPARAM)&accel);
        }
    }
    CheckSwitches(dialog, TimingSwitches, TimingSwitchCount, settings);
    // The start at sign-in is the user's Run key's, not the settings file's.
    if (IsStartAtSignInSet())
        SendDlgItemMessageA(dialog, StartAtSignInCheckId, BM_SETCHECK, BST_CHECKED, 0);
    SendDlgItemMessageA(dialog, WinampPathEditId, WM_SETTEXT, 0, (LPARAM)settings.WinampPath);
    CheckSwitches(dialog, PictureSwitches, PictureSwitchCount, settings);
    SendDlgItemMessageA(dialog, BitmapFileEditId, WM_SETTEXT, 0, (LPARAM)settings.BMPFileName);
    return 1;
}

int OptionsDialog::ApplyAndSave(HWND dialog)
{
    // The up-down controls keep their positions inside their ranges; the high
    // word (the controls' error flag) says nothing more.
    for (size_t i = 0; i < sizeof SpinRows / sizeof SpinRows[0]; ++i) {
        const SpinRow& row = SpinRows[i];
        SettingRange range;
        GetSettingRange(row.field, &range);
        LRESULT position = SendDlgItemMessageA(dialog, row.spinId, UDM_GETPOS, 0, 0);
        settings.*row.field = LOWORD(position) * range.scale;
    }
    for (int i = 0; i < TimingSwitchCount; ++i)
        settings.*TimingSwitches[i].field = IsChecked(dialog, TimingSwitches[i].checkId);
    SetStartAtSignIn(IsChecked(dialog, StartAtSignInCheckId));

    // A folder without Winamp.exe is dropped silently: the old one stays.
    char folder[MAX_PATH];
    SendDlgItemMessageA(dialog, WinampPathEditId, WM_GETTEXT, sizeof folder, (LPARAM)folder);
    int folderAccepted = WinampExeExists(folder);
    if (folderAccepted)
        lstrcpyA(settings.WinampPath, folder);
    settings.SaveGroup(Settings::TimingGroup, folderAccepted);

    // The picture's name is read back with the folder's limit.
    char fileName[MAX_PATH];
    SendDlgItemMessageA(dialog, BitmapFileEditId, WM_GETTEXT, sizeof fileName, (LPARAM)fileName);
    PictureOptions options = { IsChecked(dialog, UseBitmapCheckId), IsChecked(dialog, StretchCheckId),
                               IsChecked(dialog, AspectRatioCheckId), fileName };
    int saveName = (int)SendMessageA(ownerWindow, applyPictureMessage, 0, (LPARAM)&options);
    settings.SaveGroup(Settings::PictureGroup, saveName);
    return 1;
}

void OptionsDialog::BrowseWinampFolder(HWND dialog)
{
    char folder[512];
    folder[0] = '\0';
    BROWSEINFOA browse;
    ZeroMemory(&browse, sizeof browse);
    browse.hwndOwner = dialog;
    browse.pszDisplayName = folder;
    browse.lpszTitle = "Location of Winamp.exe:";
    typedef LPITEMIDLIST(WINAPI * BrowseForFolderCall)(LPBROWSEINFOA);
    typedef BOOL(WINAPI * PathFromIdListCall)(LPCITEMIDLIST, LPSTR);
    typedef HRESULT(WINAPI * InitializeComCall)(LPVOID, DWORD);
    typedef void(WINAPI * UninitializeComCall)(void);
    typedef void(WINAPI * FreeComMemoryCall)(LPVOID);
    BrowseForFolderCall browseForFolder = SystemFunction<BrowseForFolderCall>("shell32.dll", "SHBrowseForFolderA");
    PathFromIdListCall pathFromIdList = SystemFunction<PathFromIdListCall>("shell32.dll", "SHGetPathFromIDListA");
    InitializeComCall initializeCom = SystemFunction<InitializeComCall>("ole32.dll", "CoInitializeEx");
    UninitializeComCall uninitializeCom = SystemFunction<UninitializeComCall>("ole32.dll", "CoUninitialize");
    FreeComMemoryCall freeComMemory = SystemFunction<FreeComMemoryCall>("ole32.dll", "CoTaskMemFree");
    if (!browseForFolder || !pathFromIdList || !initializeCom || !uninitializeCom || !freeComMemory)
        return;
    // The folder browser is a COM component of the shell and needs COM on
    // this thread; namespace extensions such as network folders fail without.
    HRESULT com = initializeCom(NULL, COINIT_APARTMENTTHREADED);
    LPITEMIDLIST item = browseForFolder(&browse);
    if (item) {
        // An item without a file-system path leaves its display name here; OK
        // rejects such text unless Winamp.exe is found there.
        pathFromIdList(item, folder);
        freeComMemory(item);
        SendDlgItemMessageA(dialog, WinampPathEditId, WM_SETTEXT, 0, (LPARAM)folder);
    }
    if (SUCCEEDED(com))
        uninitializeCom();
}

void OptionsDialog::BrowseBitmapFile(HWND dialog)
{
    char fileName[512];
    fileName[0] = '\0';
    OPENFILENAMEA request;
    ZeroMemory(&request, sizeof request);
    request.lStructSize = sizeof request;
    request.hwndOwner = dialog;
    request.lpstrFilter = "Bitmaps (*.bmp)\0*.bmp\0All Files\0*.*\0";
    request.nFilterIndex = 1;
    request.lpstrFile = fileName;
    request.nMaxFile = sizeof fileName;
    request.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    request.lpstrDefExt = "bmp";
    typedef BOOL(WINAPI * GetOpenFileNameCall)(LPOPENFILENAMEA);
    GetOpenFileNameCall getOpenFileName = SystemFunction<GetOpenFileNameCall>("comdlg32.dll", "GetOpenFileNameA");
    if (getOpenFileName && getOpenFileName(&request))
        SendDlgItemMessageA(dialog, BitmapFileEditId, WM_SETTEXT, 0, (LPARAM)fileName);
}
