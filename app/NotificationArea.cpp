// The main window and its icon in the notification area: a click shows the
// window, the menu's items are the window's commands and the player's, and
// minimised with MinimizeToTray the window leaves the taskbar for the icon.
#include "app/AppWindow.h"
#include "res/resource.h"
#include "resident/ResidentIds.h"
#include "settings/Settings.h"

void AppWindow::OnTrayIcon(WPARAM wParam, LPARAM lParam)
{
    POINT point;
    switch (tray.OnCallback(wParam, lParam, &point)) {
    case TrayShowWindow:
        ShowAndBringForward(window);
        break;
    case TrayOpenMenu: {
        // While a dialog is up the window is disabled, and Options and Exit
        // are greyed.
        UINT chosen = tray.TrackMenu(point, !IsWindowEnabled(window));
        if (chosen == OptionsCommandId)
            ShowAndBringForward(window);
        if (chosen)
            OnCommand(chosen);
        break;
    }
    case TrayIgnore:
        break;
    }
}

void AppWindow::OnTrayCommand(UINT commandId)
{
    PlayerCommand command;
    if (TrayMenuPlayerCommand(commandId, &command))
        SendCommand(command);
    else if (commandId == TrayShowCommandId)
        ShowAndBringForward(window);
}

void AppWindow::OnSize(WPARAM type)
{
    // Only with the icon there to bring it back: a window is never lost.
    if (type != SIZE_MINIMIZED || !settings->MinimizeToTray || !tray.added)
        return;
    if (captureOn == 1)
        ToggleCapture();
    ShowWindow(window, SW_HIDE);
}
