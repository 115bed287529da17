// The modal Options dialog: every setting, changed in the controls only until
// OK writes them into the settings, applies the picture options and saves both
// groups into the settings file.
#pragma once
#include <windows.h>

class Settings;

class OptionsDialog {
public:
    OptionsDialog(Settings& settings, HWND ownerWindow);
    ~OptionsDialog();

    // IDOK after OK, 0 after Cancel.
    INT_PTR Show();
    INT_PTR HandleDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    int InitControls(HWND dialog);
    int ApplyAndSave(HWND dialog);
    void BrowseWinampFolder(HWND dialog);
    void BrowseBitmapFile(HWND dialog);

    Settings& settings;
    HWND ownerWindow;
};

// The dialog being shown; its procedure reaches the context only through it.
extern OptionsDialog* ActiveOptionsDialog;

INT_PTR CALLBACK OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
