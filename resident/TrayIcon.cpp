#include "resident/TrayIcon.h"
#include "resident/ResidentIds.h"
#include "res/resource.h"
#include "system/Dpi.h"
#include "system/SystemCalls.h"
#include "system/SystemFunction.h"

// The headers for the older systems the program is built for do not name
// what came with Windows Vista.
#ifndef NIF_SHOWTIP
#define NIF_SHOWTIP 0x00000080
#endif

namespace {

// The structure as Windows XP knows it (the headers for XP leave out
// Vista's hBalloonIcon): every later system takes it too.
const DWORD NotifyIconDataSize = sizeof(NOTIFYICONDATAA);

const char TipTitle[] = "Qel Vornik";

struct MenuItem {
    UINT id;            // 0: a separator
    const char* text;
    int idleOnly;       // 1: greyed while a dialog is up
};

const MenuItem MenuItems[] = {
    { TrayPreviousCommandId, "Pre&vious", 0 },
    { TrayPlayCommandId, "&Play", 0 },
    { TrayPauseCommandId, "P&ause", 0 },
    { TrayStopCommandId, "S&top", 0 },
    { TrayNextCommandId, "&Next", 0 },
    { 0, NULL, 0 },
    { TrayShowCommandId, "&Show Qel Vornik", 0 },
    { OptionsCommandId, "&Options...", 1 },
    { 0, NULL, 0 },
    { ExitCommandId, "E&xit", 1 },
};

// The program's icon at the small-icon size of the system's DPI, which is the
// notification area's: the drawn 16 x 16 one at that size, the 32 x 32 one
// scaled down for any other.  LoadIconMetric (common controls 6, Vista on)
// scales as the shell itself does; without it, LoadImageA at the size.
HICON LoadSmallIcon(HINSTANCE instance)
{
    UINT dpi = SystemDpi();
    int width = SystemMetricForDpi(SM_CXSMICON, dpi);
    int height = SystemMetricForDpi(SM_CYSMICON, dpi);
    int resource = width <= 16 && height <= 16 ? SmallIconId : MainIconId;
    typedef HRESULT(WINAPI * LoadIconMetricCall)(HINSTANCE, PCWSTR, int, HICON*);
    LoadIconMetricCall loadIconMetric = SystemFunction<LoadIconMetricCall>("comctl32.dll", "LoadIconMetric");
    HICON icon = NULL;
    const int SmallMetric = 0;  // LIM_SMALL
    if (loadIconMetric && SUCCEEDED(loadIconMetric(instance, MAKEINTRESOURCEW(resource), SmallMetric, &icon)))
        return icon;
    return (HICON)LoadImageA(instance, MAKEINTRESOURCEA(resource), IMAGE_ICON, width, height, 0);
}

}  // namespace

TrayIcon::TrayIcon() : window(NULL), taskbarCreatedMessage(0), wanted(0), added(0), version(TrayVersion4), icon(NULL)
{
    lstrcpyA(tip, TipTitle);
}

TrayIcon::~TrayIcon()
{
    if (icon)
        DestroyIcon(icon);
}

void TrayIcon::Attach(HWND window, int wanted)
{
    this->window = window;
    // Its number is known only now; the shell broadcasts it when it starts.
    taskbarCreatedMessage = RegisterWindowMessageA("TaskbarCreated");
    SetWanted(wanted);
}

void TrayIcon::SetWanted(int wanted)
{
    if (wanted && !this->wanted) {
        this->wanted = 1;
        TheSystemCalls.setTimer(window, TrayIconTimerId, TrayIconFirstDelayMs, NULL);
    } else if (!wanted && this->wanted) {
        Remove();
        this->wanted = 0;
    }
}

void TrayIcon::OnTimer()
{
    TheSystemCalls.killTimer(window, TrayIconTimerId);
    // A shell that is not there yet (the first moments of a session) takes
    // no icon, and says nothing when it is ready if it was never there.
    if (wanted && !added && !Add())
        TheSystemCalls.setTimer(window, TrayIconTimerId, TrayIconRetryMs, NULL);
}

int TrayIcon::IsTaskbarCreated(UINT message) const
{
    return taskbarCreatedMessage != 0 && message == taskbarCreatedMessage;
}

void TrayIcon::OnTaskbarCreated()
{
    // The new shell holds none of the old one's icons.
    added = 0;
    if (wanted) {
        TheSystemCalls.killTimer(window, TrayIconTimerId);
        if (!Add())
            TheSystemCalls.setTimer(window, TrayIconTimerId, TrayIconRetryMs, NULL);
    }
}

void TrayIcon::Fill(NOTIFYICONDATAA* data, UINT flags) const
{
    ZeroMemory(data, sizeof *data);
    data->cbSize = NotifyIconDataSize;
    data->hWnd = window;
    data->uID = TrayIconId;
    data->uFlags = flags;
    data->uCallbackMessage = TrayCallbackMessageId;
    data->hIcon = icon;
    lstrcpynA(data->szTip, tip, sizeof data->szTip);
}

int TrayIcon::Add()
{
    if (!icon)
        icon = LoadSmallIcon((HINSTANCE)GetWindowLongPtrA(window, GWLP_HINSTANCE));
    NOTIFYICONDATAA data;
    // Version 4 shows the standard tooltip only when asked to.
    Fill(&data, NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP);
    if (!TheSystemCalls.shellNotifyIcon(NIM_ADD, &data))
        return 0;
    added = 1;
    data.uVersion = TrayVersion4;
    version = TrayVersion4;
    if (!TheSystemCalls.shellNotifyIcon(NIM_SETVERSION, &data)) {
        data.uVersion = TrayVersion3;
        version = TrayVersion3;
        TheSystemCalls.shellNotifyIcon(NIM_SETVERSION, &data);
    }
    return 1;
}

void TrayIcon::Remove()
{
    TheSystemCalls.killTimer(window, TrayIconTimerId);
    if (!added)
        return;
    NOTIFYICONDATAA data;
    Fill(&data, 0);
    TheSystemCalls.shellNotifyIcon(NIM_DELETE, &data);
    added = 0;
}

void TrayIcon::ShowFeedback(const WCHAR* first, const WCHAR* second)
{
    // The title is read again while the band is up: the shell hears of a
    // change only.
    char text[sizeof tip];
    TrayTipText(first, second, text, sizeof text);
    if (lstrcmpA(text, tip) == 0)
        return;
    lstrcpyA(tip, text);
    if (!added)
        return;
    NOTIFYICONDATAA data;
    Fill(&data, NIF_TIP | NIF_SHOWTIP);
    TheSystemCalls.shellNotifyIcon(NIM_MODIFY, &data);
}

TrayAction TrayIcon::OnCallback(WPARAM wParam, LPARAM lParam, POINT* menuPoint) const
{
    // Version 3 names no point: the menu opens at the cursor.
    GetCursorPos(menuPoint);
    return TrayActionFor(version, TrayIconId, wParam, lParam, menuPoint);
}

UINT TrayIcon::TrackMenu(POINT point, int busy)
{
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return 0;
    for (size_t i = 0; i < sizeof MenuItems / sizeof MenuItems[0]; ++i) {
        const MenuItem& item = MenuItems[i];
        if (!item.id)
            AppendMenuA(menu, MF_SEPARATOR, 0, NULL);
        else
            AppendMenuA(menu, MF_STRING | (busy && item.idleOnly ? MF_GRAYED : 0), item.id, item.text);
    }
    SetMenuDefaultItem(menu, TrayShowCommandId, FALSE);
    // Without the foreground the menu would not close on Escape or on a
    // click elsewhere; the message afterwards lets the next click on the
    // icon open it again at once.
    SetForegroundWindow(window);
    UINT chosen = (UINT)TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, point.x, point.y, 0,
                                       window, NULL);
    PostMessageA(window, WM_NULL, 0, 0);
    DestroyMenu(menu);
    return chosen;
}

void ShowAndBringForward(HWND window)
{
    ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window);
    // Activated while it was still minimised, the window is left without the
    // keyboard focus, and the menu bar's keys and the player's would go
    // nowhere.  A dialog that is up keeps the focus it has.
    if (GetForegroundWindow() == window && IsWindowEnabled(window) && !GetFocus())
        SetFocus(window);
}
