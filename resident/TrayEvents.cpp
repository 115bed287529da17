#include "resident/TrayEvents.h"
#include "resident/ResidentIds.h"
#include <shellapi.h>

#ifndef NIN_SELECT
#define NIN_SELECT (WM_USER + 0)
#endif
#ifndef NIN_KEYSELECT
#define NIN_KEYSELECT (WM_USER + 1)
#endif

TrayAction TrayActionFor(UINT version, UINT iconId, WPARAM wParam, LPARAM lParam, POINT* menuPoint)
{
    UINT event = LOWORD(lParam);
    UINT id = version >= TrayVersion4 ? HIWORD(lParam) : (UINT)wParam;
    if (id != iconId)
        return TrayIgnore;
    switch (event) {
    case NIN_SELECT:
    case NIN_KEYSELECT:
        return TrayShowWindow;
    case WM_CONTEXTMENU:
        if (version >= TrayVersion4) {
            // Signed: on a monitor left of or above the main one the point
            // is negative.
            menuPoint->x = (short)LOWORD(wParam);
            menuPoint->y = (short)HIWORD(wParam);
        }
        return TrayOpenMenu;
    default:
        return TrayIgnore;
    }
}

int TrayMenuPlayerCommand(UINT commandId, PlayerCommand* command)
{
    static const struct { UINT id; PlayerCommand command; } items[] = {
        { TrayPreviousCommandId, PreviousTrackCommand },
        { TrayPlayCommandId, PlayCommand },
        { TrayPauseCommandId, PauseCommand },
        { TrayStopCommandId, StopCommand },
        { TrayNextCommandId, NextTrackCommand },
    };
    for (size_t i = 0; i < sizeof items / sizeof items[0]; ++i) {
        if (items[i].id == commandId) {
            *command = items[i].command;
            return 1;
        }
    }
    return 0;
}

namespace {

const WCHAR TipTitle[] = L"Qel Vornik";

// Appends as much of text as fits into tip (room bytes in all, the NUL
// included) after its first used bytes; gives the bytes used then.
int AppendCut(char* tip, int used, int room, const WCHAR* text)
{
    int space = room - 1 - used;
    int length = space > 0 ? lstrlenW(text) : 0;
    // The longest start of the text whose bytes fit; a surrogate pair stays whole.
    for (; length > 0; --length) {
        if (length < lstrlenW(text) && text[length] >= 0xDC00 && text[length] <= 0xDFFF)
            continue;
        int bytes = WideCharToMultiByte(CP_ACP, 0, text, length, tip + used, space, NULL, NULL);
        if (bytes > 0) {
            used += bytes;
            break;
        }
    }
    tip[used] = '\0';
    return used;
}

}  // namespace

void TrayTipText(const WCHAR* first, const WCHAR* second, char* tip, int size)
{
    if (size <= 0)
        return;
    tip[0] = '\0';
    int used = AppendCut(tip, 0, size, TipTitle);
    const WCHAR* lines[] = { first, second };
    for (int i = 0; i < 2; ++i) {
        if (!lines[i] || !lines[i][0] || used + 2 > size - 1)
            continue;
        tip[used++] = '\n';
        int before = used;
        used = AppendCut(tip, used, size, lines[i]);
        // Nothing of the line fitted: no empty line at the end.
        if (used == before)
            tip[--used] = '\0';
    }
}
