// The modal Options dialog: every setting, changed in the controls only until
// OK writes them into the settings, hands the picture options to the window
// that owns the dialog and saves both groups into the settings file.
#pragma once
#include <windows.h>

class Settings;

// What OK hands to the owner window, which applies them to its picture and
// the settings: sent with the message the owner names, lParam pointing to
// them.  The owner answers 1 when the picture's name is to be saved.
struct PictureOptions {
    int useFlag;
    int stretchFlag;
    int aspectFlag;
    const char* fileName;
};

class OptionsDialog {
public:
    // applyPictureMessage: the owner window's message for the picture options.
    OptionsDialog(Settings& settings, HWND ownerWindow, UINT applyPictureMessage);
    ~OptionsDialog();

    // IDOK after OK, 0 after Cancel.  The dialog comes from the resources of
    // the owner window's module.
    INT_PTR Show();
    INT_PTR HandleDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    int InitControls(HWND dialog);
    int ApplyAndSave(HWND dialog);
    void BrowseWinampFolder(HWND dialog);
    void BrowseBitmapFile(HWND dialog);

    Settings& settings;
    HWND ownerWindow;
    UINT applyPictureMessage;
};

INT_PTR CALLBACK OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
