// The program's icon in the notification area, its tooltip and its menu.  The
// window that owns it hands it the icon's callbacks, the shell's
// "TaskbarCreated" and the icon's timer, and carries out what it decides.
#pragma once
#include <windows.h>
#include <shellapi.h>
#include "resident/TrayEvents.h"

class TrayIcon {
public:
    TrayIcon();
    ~TrayIcon();

    // At the window's creation.  With wanted 1 the icon comes a moment later,
    // once the window has painted: the shell's library is loaded only then.
    void Attach(HWND window, int wanted);
    // On and off, as the settings now say.
    void SetWanted(int wanted);
    void OnTimer();
    // The shell started again, with an empty notification area.
    int IsTaskbarCreated(UINT message) const;
    void OnTaskbarCreated();
    // Gone from the notification area; at the end of every run but the
    // session's, when the shell is ending too and takes it along.
    void Remove();

    // After a command: the feedback's lines join the program's name.
    void ShowFeedback(const WCHAR* first, const WCHAR* second);

    // What the callback asks for, and where its menu opens.
    TrayAction OnCallback(WPARAM wParam, LPARAM lParam, POINT* menuPoint) const;
    // The menu at point, until an item is chosen or it is closed; gives the
    // item's command id, or 0.  busy: a dialog is up, so Options and Exit
    // are greyed.
    UINT TrackMenu(POINT point, int busy);

    HWND window;
    UINT taskbarCreatedMessage;
    int wanted;         // 1: the settings want the icon
    int added;          // 1: the shell holds it
    UINT version;       // of its callbacks: 4 where the system speaks it, else 3
    HICON icon;
    char tip[128];      // the tooltip's room, the NUL included

private:
    int Add();
    void Fill(NOTIFYICONDATAA* data, UINT flags) const;
    TrayIcon(const TrayIcon&);
    TrayIcon& operator=(const TrayIcon&);
};

// Shown, restored when minimised, and brought forward.
void ShowAndBringForward(HWND window);
