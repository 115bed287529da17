/*
 * Cuts the title out of the window text by moving two bounds inward, start past a list number and
 * end before the player's name, then copies what lies between, shortened to fit.
 */
#include "player/PlayerTitle.h"

static const WCHAR PlayerName[] = L" - Winamp";
// Less 1 for the NUL, which must not take part in the comparison.
static const int PlayerNameLength = sizeof PlayerName / sizeof PlayerName[0] - 1;

// 1 when the player's name ends just before end.
static int NameEndsAt(const WCHAR* text, int end)
{
    if (end < PlayerNameLength)
        return 0;
    for (int i = 0; i < PlayerNameLength; ++i) {
        if (text[end - PlayerNameLength + i] != PlayerName[i])
            return 0;
    }
    return 1;
}

void TitleOfWindowText(const WCHAR* text, WCHAR* title, int size)
{
    int length = lstrlenW(text);
    int start = 0;
    int digits = 0;
    while (text[digits] >= L'0' && text[digits] <= L'9')
        ++digits;
    if (digits > 0 && text[digits] == L'.' && text[digits + 1] == L' ')
        start = digits + 2;

    int end = length;
    if (NameEndsAt(text, length)) {
        end = length - PlayerNameLength;
    } else if (length > 0 && text[length - 1] == L']') {
        // A state in brackets counts only right after the name.
        int open = length - 1;
        while (open > start && text[open] != L'[')
            --open;
        // For "1. A - Winamp [Paused]" open is 14, so end becomes 14 - 1 - 9 = 4.
        if (text[open] == L'[' && open > 0 && text[open - 1] == L' ' && NameEndsAt(text, open - 1))
            end = open - 1 - PlayerNameLength;
    }
    // In "1. - Winamp" number and name share a space: start is 3 but end 2, and count would turn
    // negative.
    if (end < start)
        end = start;
    int count = end - start;
    if (count > size - 1)
        count = size - 1;
    for (int i = 0; i < count; ++i)
        title[i] = text[start + i];
    title[count] = L'\0';
}
