// The program's only contact with the player: its main window, found by the
// window class "Winamp v1.x", is sent key presses and the player's WM_USER
// queries with SendMessageA.
#pragma once
#include <windows.h>

class Settings;

class WinampLink {
public:
    WinampLink(HWND ownerWindow, Settings* settings);
    ~WinampLink();

    int LocateWinamp();
    int IsWinampWindow();
    int SearchWinampWindow();

    int SendKeyCommand(int key, LPARAM lParam);
    int IsPlaying();
    int SeekStep(int direction);

    static int IsForwardedKey(WPARAM key);
    LRESULT ForwardKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT ForwardKeyUp(WPARAM wParam, LPARAM lParam);

    void ShowOrStartWinamp();
    int WinampExeExists(const char* folder, int showMessage);

    int found;              // 1 when the last search found the player
    HWND playerWindow;      // cached; checked again before every use
    HWND ownerWindow;       // owner of the missing-file message box; may be set
                            // once the owner exists (null: the box has none)
    Settings* settings;     // not owned; null in the Options dialog's link
};
