// What the mouse hook does with one event while the program runs in the
// background: the side buttons anywhere outside the program's windows, and
// the wheel over the taskbar, are taken and handed to the main window;
// everything else goes on untouched.  Plain logic over what the hook
// gathered about the event, so that every case can be laid out in a table.
#pragma once

// The events the hook tells apart; every other mouse event goes on at once.
enum HookEvent {
    OtherMouseEvent,
    SideButtonPress,
    SideButtonRelease,
    WheelTurn
};

// Where the top-level window under the cursor belongs.
enum HookPlace {
    OverOtherWindow,
    OverTaskbar,        // of class Shell_TrayWnd or Shell_SecondaryTrayWnd
    OverOwnWindow       // a window of this program, which handles its own input
};

struct HookInput {
    int event;          // a HookEvent
    int place;          // a HookPlace
    int switchOn;       // 1 while Anywhere is on
    int pressTaken;     // side buttons: 1 when the hook took this button's press
};

// 1 when the hook takes the event (the main window is told, and the window
// under the cursor gets nothing of it), 0 when it goes on.  A taken press
// always has its release taken, wherever the cursor is by then and whether or
// not the switch is still on; a release whose press went on is never taken.
int HookTakes(const HookInput& input);

// The hook's watch: the cursor moved since the last look while the hook saw
// no event at all, so the system has dropped the hook and it must be set
// again.
int HookLooksRemoved(int lastX, int lastY, int nowX, int nowY, int eventsSeen);
