/*
 * Polls from a thread timer for a dialog with the caption below, records what it shows in seen and
 * answers it with OK. The timer belongs to no window and its callback is static, so the callback
 * reaches the object through ActiveWatch; hence only one watch may exist at a time.
 */
#include "MessageBoxWatch.h"
#include "support/ThreadDialog.h"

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
        // The static control's type is a number in the low style bits, not a flag, so the bits are
        // masked out and compared whole. The system's icons are shared, so equal handles mean the
        // same icon.
        if (lstrcmpiA(className, "Static") == 0 && (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            return (HICON)SendMessageA(child, STM_GETICON, 0, 0) == warning;
    }
    return 0;
}

// The box stays until its modal loop takes the posted OK: it is counted once.
void MessageBoxWatch::OnBox(HWND box)
{
    if (box == dismissed)
        return;
    char text[1024] = "";
    GetDlgItemTextA(box, MessageTextItemId, text, sizeof text);
    seen.count++;
    seen.text = text;
    seen.owner = GetWindow(box, GW_OWNER);
    seen.hasOkButton = GetDlgItem(box, IDOK) != NULL && GetDlgItem(box, IDCANCEL) == NULL;
    seen.hasWarningIcon = IsWarningIcon(box);
    dismissed = box;
    // Posted rather than sent, so this callback returns before the box handles it.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

void CALLBACK MessageBoxWatch::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (!ActiveWatch)
        return;
    HWND box = FindThreadDialog(BoxCaption);
    if (box)
        ActiveWatch->OnBox(box);
}
