// What plays now, from the text of the player's main window.  The player
// shows "12. Artist - Title - Winamp" there, with its state after it while
// paused or stopped ("... - Winamp [Paused]").
#pragma once
#include <windows.h>

// The title without the list number in front and without the player's name
// and state at the end; size counts the NUL.  A text that has neither is
// taken as it stands.
void TitleOfWindowText(const WCHAR* text, WCHAR* title, int size);
