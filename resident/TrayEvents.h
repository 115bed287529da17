// What the icon's callbacks and menu items mean, and the icon's tooltip: plain
// functions of their arguments, so that a table can hold every case.
#pragma once
#include <windows.h>
#include "player/PlayerCommand.h"

// Version 4 of the icon's callbacks, from Windows Vista on; earlier systems
// speak version 3, whose lParam is the event alone and wParam the icon's id.
const UINT TrayVersion4 = 4;
const UINT TrayVersion3 = 3;

enum TrayAction {
    TrayIgnore,         // the pointer passing, a button going down or up, a balloon
    TrayShowWindow,     // a left click, or Enter or Space on the icon
    TrayOpenMenu        // a right click, or the context-menu key on the icon
};

// What the callback asks for.  For version 4, *menuPoint becomes the point
// the callback names, where the menu is to open; for version 3 it is left as
// the caller set it (the cursor).
TrayAction TrayActionFor(UINT version, UINT iconId, WPARAM wParam, LPARAM lParam, POINT* menuPoint);

// 1 and the player's command for one of the menu's five player items;
// 0 for any other item.
int TrayMenuPlayerCommand(UINT commandId, PlayerCommand* command);

// The tooltip: the program's name, then the feedback's lines, each on a line
// of its own, in the program's code page and cut to size bytes, the NUL
// included.  A letter is never cut in half.  Either line may be null or empty.
void TrayTipText(const WCHAR* first, const WCHAR* second, char* tip, int size);
