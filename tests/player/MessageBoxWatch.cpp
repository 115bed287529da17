#include "MessageBoxWatch.h"

static const char BoxCaption[] = "Did you know ?";
static const int MessageTextItemId = 0xFFFF;
static const UINT PollMs = 10;

static MessageBoxWatch* ActiveWatch = NULL;

MessageBoxWatch::MessageBoxWatch() : timer(0), dismissed(NULL)
{
    seen.count = 0;
    seen.owner = NULL;
    seen.hasOkButton = 0;
    seen.hasWarningIcon = 0;
    ActiveWatch = this;
    timer = SetTimer(NULL, 0, PollMs, OnTimer);
}

MessageBoxWatch::~MessageBoxWatch()
{
    KillTimer(NULL, timer);
    ActiveWatch = NULL;
}

static int IsWarningIcon(HWND box)
{
    // The box's icon is a static control showing the system's warning icon.
    HICON warning = LoadIconA(NULL, (LPCSTR)IDI_WARNING);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[16] = "";
        GetClassNameA(child, className, sizeof className);
        if (lstrcmpiA(className, "Static") == 0 && (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            return (HICON)SendMessageA(child, STM_GETICON, 0, 0) == warning;
    }
    return 0;
}

BOOL CALLBACK MessageBoxWatch::VisitWindow(HWND window, LPARAM)
{
    char className[16] = "", caption[32] = "";
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, caption, sizeof caption);
    if (lstrcmpA(className, "#32770") != 0 || lstrcmpA(caption, BoxCaption) != 0)
        return TRUE;
    MessageBoxWatch* watch = ActiveWatch;
    if (window == watch->dismissed)
        return FALSE;
    char text[1024] = "";
    GetDlgItemTextA(window, MessageTextItemId, text, sizeof text);
    watch->seen.count++;
    watch->seen.text = text;
    watch->seen.owner = GetWindow(window, GW_OWNER);
    watch->seen.hasOkButton = GetDlgItem(window, IDOK) != NULL && GetDlgItem(window, IDCANCEL) == NULL;
    watch->seen.hasWarningIcon = IsWarningIcon(window);
    watch->dismissed = window;
    PostMessageA(window, WM_COMMAND, IDOK, 0);
    return FALSE;
}

void CALLBACK MessageBoxWatch::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (ActiveWatch)
        EnumThreadWindows(GetCurrentThreadId(), VisitWindow, 0);
}
