// The link to the player's main window, found by the window class "Winamp
// v1.x": its WM_USER queries, and the program's commands in the form of its
// version (key presses below 0x2000, the player's own WM_COMMAND ids from
// 0x2000).  Every message goes through SendToPlayer, bounded in time, so that
// a hung player cannot freeze the remote.  The operations after LocateWinamp
// speak to the window it found; the player object (player/Player.h) locates
// once per command and then speaks to that window alone.
#pragma once
#include <windows.h>
#include "player/PlayerCommand.h"

class WinampLink {
public:
    explicit WinampLink(HWND ownerWindow);

    // 1 when a player window is there: the cached one, checked again, or one
    // found anew among the top-level windows.
    int LocateWinamp();
    int IsWinampWindow();
    int SearchWinampWindow();

    // To the located window.
    int SendToPlayer(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* answer);
    int AskPlayerVersion();
    int KnowPlayerVersion();
    int UsesPlayerCommands() const;
    int SendCommand(PlayerCommand command);
    // 1 when the player answered; *playing is then 1 for a player that plays
    // (not paused, not stopped).
    int AskPlayState(int* playing);
    // A jump also keeps where it went, in jumpTargetMs and jumpLengthMs.
    int SeekStep(int direction, int stepSeconds);
    LRESULT ForwardKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT ForwardKeyUp(WPARAM wParam, LPARAM lParam);
    int PressKey(WPARAM key, LPARAM lParam);
    int SendPlayerCommand(WPARAM commandId, LRESULT* answer);
    // Read-only: what plays now, from the window's text, which the system
    // keeps and hands out without asking the player; the volume (0 to 255),
    // which players from 0x2000 can tell; the position and the length, which
    // players from 0x16AF can.
    int ReadTitle(WCHAR* title, int size);
    int AskVolume(int* volume);
    int AskPosition(int* positionMs, int* lengthMs);

    // The player's program in its folder.
    void ShowOrStartWinamp(const char* folder);

    int found;              // 1 when the last search found the player
    HWND playerWindow;      // cached; checked again before every use
    HWND ownerWindow;       // owner of the message boxes; may be set once the
                            // owner exists (null: the boxes have none)
    HWND versionWindow;     // the window that playerVersion was answered by;
                            // null when no answer is kept
    LRESULT playerVersion;  // its answer to the version query
    HWND refusedWindow;     // the player window whose refusal the user was told of
    int jumpTargetMs;       // where the latest step jumped to; -1 when it used keys
    int jumpLengthMs;       // the track's length it was clamped to; -1 likewise

private:
    void OnPlayerRefused();
};
