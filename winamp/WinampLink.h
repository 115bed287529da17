// The program's only contact with the player: its main window, found by the
// window class "Winamp v1.x", is sent the player's WM_USER queries and its
// commands: key presses for players older than 0x2000, the player's own
// WM_COMMAND ids for the later ones.  Every message goes through SendToPlayer,
// bounded in time, so that a hung player cannot freeze the remote.  When no
// such window is there and the user chose it (MediaKeys), the commands that
// have one go out as the system's media keys instead, for any other player.
#pragma once
#include <windows.h>

class Settings;
struct MediaKey;

class WinampLink {
public:
    WinampLink(HWND ownerWindow, Settings* settings);
    ~WinampLink();

    int LocateWinamp();
    int IsWinampWindow();
    int SearchWinampWindow();
    int SendToPlayer(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* answer);
    int AskPlayerVersion();
    int KnowPlayerVersion();

    int SendKeyCommand(int key, LPARAM lParam);
    int IsPlaying();
    int SendPlayOrStop();
    int SeekStep(int direction);
    int SendVolumeStep(int direction);

    static int IsForwardedKey(WPARAM key);
    LRESULT ForwardKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT ForwardKeyUp(WPARAM wParam, LPARAM lParam);

    void ShowOrStartWinamp();
    int WinampExeExists(const char* folder, int showMessage);

    int UsesPlayerCommands() const;
    int PressKey(WPARAM key, LPARAM lParam);
    int SendPlayerCommand(WPARAM commandId, LRESULT* answer);
    int SendMediaKey(const MediaKey* mediaKey);

    int found;              // 1 when the last search found the player
    HWND playerWindow;      // cached; checked again before every use
    HWND ownerWindow;       // owner of the missing-file message box; may be set
                            // once the owner exists (null: the box has none)
    Settings* settings;     // not owned; null in the Options dialog's link
    HWND versionWindow;     // the window that playerVersion was answered by;
                            // null when no answer is kept
    LRESULT playerVersion;  // its answer to the version query
    int answered;           // 1 when the player answered the latest message
                            // sent to it
    HWND refusedWindow;     // the player window whose refusal the user was told of

private:
    void OnPlayerRefused();
};
