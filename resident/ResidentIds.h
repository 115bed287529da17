// The main window's private messages, timer and menu commands that belong to
// the notification-area icon and the single-copy guard.  The messages start
// at WM_APP + 2: WM_APP + 1 is the Options dialog's.
#pragma once
#include <windows.h>

// The icon's callback message.  With NOTIFYICON_VERSION_4 its LOWORD(lParam)
// is the event, HIWORD(lParam) the icon's id, wParam the cursor's x and y.
const UINT TrayCallbackMessageId = WM_APP + 2;
// Posted by a second start on the same settings file: show, restore and
// bring the window forward.
const UINT BringForwardMessageId = WM_APP + 3;

// The icon is added once the window has painted, and tried again while the
// shell is not ready to take it.
const UINT_PTR TrayIconTimerId = 1030;
const UINT TrayIconFirstDelayMs = 50;
const UINT TrayIconRetryMs = 2000;

// The icon's id among the window's icons: it has only the one.
const UINT TrayIconId = 1;

// The icon's menu.  Options and Exit are the menu bar's own commands.
#define TrayPreviousCommandId   40101
#define TrayPlayCommandId       40102
#define TrayPauseCommandId      40103
#define TrayStopCommandId       40104
#define TrayNextCommandId       40105
#define TrayShowCommandId       40106
