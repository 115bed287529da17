#include "winamp/WinampLink.h"
#include "settings/Settings.h"
#include "winamp/KeyCommands.h"
#include <shellapi.h>
#include "app/SystemFunction.h"

static const char PlayerClassName[] = "Winamp v1.x";
static const char WinampExeName[] = "Winamp.exe";
static const char MissingFileCaption[] = "Did you know ?";
static const char MissingFileTail[] = "' does not exist.";

// Class names are read into this many characters, the NUL included.
static const int ClassNameSize = 80;
// Both the folder of Winamp.exe and the full name built from it.
static const int FullNameSize = 260;
static const int MessageTextSize = 520;

// The player's WM_USER interface: the command number travels in lParam.
static const LPARAM VersionQueryId = 0;
static const LPARAM PlayStateQueryId = 104;
static const LPARAM TrackTimeQueryId = 105;     // wParam says which time
static const LPARAM JumpCommandId = 106;        // wParam: target in ms
static const WPARAM TrackLengthId = 1;          // seconds
static const WPARAM TrackPositionId = 0;        // milliseconds
static const LRESULT PlayingStateId = 1;        // 3 is paused, 0 stopped
// Players older than this have no jump command; they seek with the arrow keys.
static const LRESULT FirstJumpVersionId = 0x16AF;
static const __int64 LongestJumpMs = 0x7FFFFFFF;

// Keys pressed in the program's window that belong to the player: arrows
// (seek, volume), the numeric pad and the letter shortcuts.  Ends with 0.
static const WPARAM ForwardedKeys[] = {
    VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN,
    VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4, VK_NUMPAD5, VK_NUMPAD6, VK_NUMPAD7, VK_NUMPAD8, VK_NUMPAD9,
    'Z', 'X', 'C', 'V', 'B', 'R', 'S',
    0
};

// Byte for byte: the player is recognised by its exact class name, and a
// locale-aware comparison could call two different names equal.
static int IsPlayerClassName(const char* name)
{
    int i = 0;
    while (name[i] && name[i] == PlayerClassName[i])
        ++i;
    return name[i] == PlayerClassName[i];
}

static int HasPlayerClass(HWND window)
{
    char name[ClassNameSize];
    if (!GetClassNameA(window, name, ClassNameSize))
        return 0;
    return IsPlayerClassName(name);
}

// folder, a backslash unless the folder already ends in one (an empty folder
// gets none, so the name is then relative), and "Winamp.exe".  Gives 0, with
// an empty name, when it would not fit in size characters.
static int BuildWinampExeName(const char* folder, char* name, int size)
{
    int length = lstrlenA(folder);
    int separator = length > 0 && folder[length - 1] != '\\';
    if (length + separator + lstrlenA(WinampExeName) + 1 > size) {
        if (size > 0)
            name[0] = '\0';
        return 0;
    }
    lstrcpyA(name, folder);
    if (separator)
        lstrcatA(name, "\\");
    lstrcatA(name, WinampExeName);
    return 1;
}

static BOOL CALLBACK VisitTopLevelWindow(HWND window, LPARAM context)
{
    WinampLink* link = (WinampLink*)context;
    link->playerWindow = NULL;
    link->found = 0;
    if (!HasPlayerClass(window))
        return TRUE;
    link->playerWindow = window;
    link->found = 1;
    return FALSE;
}

WinampLink::WinampLink(HWND ownerWindow, Settings* settings)
    : found(0), playerWindow(NULL), ownerWindow(ownerWindow), settings(settings)
{
}

WinampLink::~WinampLink()
{
}

int WinampLink::LocateWinamp()
{
    if (IsWinampWindow())
        return 1;
    return SearchWinampWindow();
}

int WinampLink::IsWinampWindow()
{
    return HasPlayerClass(playerWindow);
}

int WinampLink::SearchWinampWindow()
{
    // Cleared here too: with no top-level window at all the callback never
    // runs, and the stale handle must not survive as a find.
    playerWindow = NULL;
    found = 0;
    EnumWindows(VisitTopLevelWindow, (LPARAM)this);
    return found;
}

int WinampLink::SendKeyCommand(int key, LPARAM lParam)
{
    if (!LocateWinamp())
        return 0;
    if (settings->PlayPause && key == StopCommand.key) {
        key = PauseCommand.key;
        lParam = PauseCommand.lParam;
    }
    SendMessageA(playerWindow, WM_KEYDOWN, (WPARAM)key, lParam);
    SendMessageA(playerWindow, WM_KEYUP, (WPARAM)key, lParam | KeyUpFlags);
    return 1;
}

int WinampLink::IsPlaying()
{
    if (!LocateWinamp())
        return 0;
    return SendMessageA(playerWindow, WM_USER, 0, PlayStateQueryId) == PlayingStateId;
}

int WinampLink::SeekStep(int direction)
{
    if (!LocateWinamp())
        return 0;
    int version = (int)SendMessageA(playerWindow, WM_USER, 0, VersionQueryId);
    if (version < FirstJumpVersionId) {
        if (direction == -1)
            SendKeyCommand(RewindCommand.key, RewindCommand.lParam);
        else if (direction == 1)
            SendKeyCommand(FastForwardCommand.key, FastForwardCommand.lParam);
        return 1;
    }

    // In 64 bits, so that no answer of the player can overflow the sums.  The
    // jump carries a signed 32-bit target: a longer track is sought as if it
    // ended there.
    __int64 lengthMs = (__int64)(int)SendMessageA(playerWindow, WM_USER, TrackLengthId, TrackTimeQueryId) * 1000;
    __int64 positionMs = (int)SendMessageA(playerWindow, WM_USER, TrackPositionId, TrackTimeQueryId);
    if (lengthMs < 0 || positionMs < 0)
        return 0;
    if (lengthMs > LongestJumpMs)
        lengthMs = LongestJumpMs;
    __int64 target = positionMs + (__int64)direction * settings->Step * 1000;
    if (target > lengthMs)
        target = lengthMs;
    else if (target < 0)
        target = 0;
    return SendMessageA(playerWindow, WM_USER, (WPARAM)target, JumpCommandId) == 0;
}

int WinampLink::IsForwardedKey(WPARAM key)
{
    for (int i = 0; ForwardedKeys[i] != 0; ++i) {
        if (ForwardedKeys[i] == key)
            return 1;
    }
    return 0;
}

LRESULT WinampLink::ForwardKeyDown(WPARAM wParam, LPARAM lParam)
{
    if (!IsForwardedKey(wParam) || !LocateWinamp())
        return 0;
    return SendMessageA(playerWindow, WM_KEYDOWN, wParam, lParam);
}

LRESULT WinampLink::ForwardKeyUp(WPARAM wParam, LPARAM lParam)
{
    if (!IsForwardedKey(wParam) || !LocateWinamp())
        return 0;
    return SendMessageA(playerWindow, WM_KEYUP, wParam, lParam);
}

void WinampLink::ShowOrStartWinamp()
{
    if (LocateWinamp()) {
        if (IsIconic(playerWindow))
            OpenIcon(playerWindow);
        BringWindowToTop(playerWindow);
        return;
    }
    if (!WinampExeExists(settings->WinampPath, 1))
        return;
    char fullName[FullNameSize];
    BuildWinampExeName(settings->WinampPath, fullName, FullNameSize);
    typedef HINSTANCE(WINAPI * ShellExecuteCall)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
    ShellExecuteCall shellExecute = SystemFunction<ShellExecuteCall>("shell32.dll", "ShellExecuteA");
    if (shellExecute)
        shellExecute(NULL, NULL, fullName, NULL, settings->WinampPath, SW_SHOW);
}

int WinampLink::WinampExeExists(const char* folder, int showMessage)
{
    // A folder too long for the full name to fit counts as one without the file.
    char fullName[FullNameSize];
    if (BuildWinampExeName(folder, fullName, FullNameSize)) {
        HANDLE file = CreateFileA(fullName, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, NULL);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return 1;
        }
    }
    if (!showMessage)
        return 0;

    // The message names the file even when its name was too long to open.
    char text[MessageTextSize];
    int nameSize = MessageTextSize - 1 - lstrlenA(MissingFileTail);    // between the quote and the tail
    text[0] = '\'';
    if (!BuildWinampExeName(folder, text + 1, nameSize))
        lstrcpynA(text + 1, folder, nameSize);
    lstrcatA(text, MissingFileTail);
    MessageBoxA(ownerWindow, text, MissingFileCaption, MB_OK | MB_ICONWARNING);
    return 0;
}
