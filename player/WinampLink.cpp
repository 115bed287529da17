#include "player/WinampLink.h"
#include "player/ForwardedKeys.h"
#include "player/PlayerCommandForms.h"
#include "player/PlayerTitle.h"
#include "player/WinampFolder.h"
#include <shellapi.h>
#include "system/SameBytes.h"
#include "system/SystemCalls.h"
#include "system/SystemFunction.h"

static const char PlayerClassName[] = "Winamp v1.x";
static const char RefusedPlayerCaption[] = "Qel Vornik";
static const char RefusedPlayerText[] =
    "The player runs with higher rights than Qel Vornik, so Qel Vornik cannot control it.\n\n"
    "Start both the same way: both as administrator, or neither.";

// Class names are read into this many characters, the NUL included.
static const int ClassNameSize = 80;
// The full name of Winamp.exe built from its folder.
static const int FullNameSize = MAX_PATH;

// The player's WM_USER interface: the command number travels in lParam.
static const LPARAM VersionQueryId = 0;
static const LPARAM PlayStateQueryId = 104;
static const LPARAM TrackTimeQueryId = 105;     // wParam says which time
static const LPARAM JumpCommandId = 106;        // wParam: target in ms
static const WPARAM TrackLengthId = 1;          // seconds
static const WPARAM TrackPositionId = 0;        // milliseconds
static const LPARAM SetVolumeId = 122;          // wParam: 0 to 255, or VolumeQueryId
static const WPARAM VolumeQueryId = (WPARAM)-666; // answers the volume, sets nothing
static const int WindowTextSize = 512;
static const LRESULT PlayingStateId = 1;        // 3 is paused, 0 stopped
// Players older than this have no jump command; they seek with the arrow keys.
static const LRESULT FirstJumpVersionId = 0x16AF;
static const __int64 LongestJumpMs = 0x7FFFFFFF;

// How long one message may wait for the player's answer.  A player that takes
// longer, is hung or refuses the message counts as one that did not answer.
static const UINT PlayerAnswerTimeoutMs = 1000;

// The player is recognised by its exact class name.
static int HasPlayerClass(HWND window)
{
    char name[ClassNameSize];
    if (!GetClassNameA(window, name, ClassNameSize))
        return 0;
    return SameBytes(name, PlayerClassName);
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

WinampLink::WinampLink(HWND ownerWindow)
    : found(0), playerWindow(NULL), ownerWindow(ownerWindow), versionWindow(NULL), playerVersion(0),
      refusedWindow(NULL), jumpTargetMs(-1), jumpLengthMs(-1)
{
}

int WinampLink::LocateWinamp()
{
    if (IsWinampWindow())
        return 1;
    // The kept version was that of a window now gone; a window found in its
    // place is asked again, even should it have the same handle.
    versionWindow = NULL;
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
    // The system finds a class by its name in one call, but takes "winamp
    // v1.x" for it too: the first window it finds is the player when its
    // class is the exact name, and without one there is no player at all.
    // Only a window of that name in other letters, standing first, makes the
    // search go through every window.
    HWND first = FindWindowA(PlayerClassName, NULL);
    if (!first)
        return 0;
    if (HasPlayerClass(first)) {
        playerWindow = first;
        found = 1;
        return 1;
    }
    EnumWindows(VisitTopLevelWindow, (LPARAM)this);
    return found;
}

int WinampLink::SendToPlayer(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* answer)
{
    DWORD_PTR result = 0;
    SetLastError(NO_ERROR);
    int answered = TheSystemCalls.sendMessageTimeout(playerWindow, message, wParam, lParam,
                                                     SMTO_NORMAL | SMTO_ABORTIFHUNG, PlayerAnswerTimeoutMs,
                                                     &result) != 0;
    if (!answered && GetLastError() == ERROR_ACCESS_DENIED)
        OnPlayerRefused();
    // No answer counts as 0, as a failed SendMessageA would give.
    *answer = answered ? (LRESULT)result : 0;
    return answered;
}

void WinampLink::OnPlayerRefused()
{
    // Windows refuses every message from a program to the window of one with
    // higher rights (a player started as administrator), so each command
    // would be lost without a word.  Told once per player window: the refusal
    // comes again with every message, and the box itself lets timers run.
    if (refusedWindow == playerWindow)
        return;
    refusedWindow = playerWindow;
    TheSystemCalls.messageBox(ownerWindow, RefusedPlayerText, RefusedPlayerCaption, MB_OK | MB_ICONWARNING);
}

int WinampLink::AskPlayerVersion()
{
    // The answer is kept with the window that gave it.
    LRESULT version;
    if (!SendToPlayer(WM_USER, 0, VersionQueryId, &version))
        return 0;
    versionWindow = playerWindow;
    playerVersion = version;
    return 1;
}

int WinampLink::KnowPlayerVersion()
{
    // Asked once of each window found: the form of every later command
    // depends on it, and it does not change while the window lives.
    return versionWindow == playerWindow || AskPlayerVersion();
}

int WinampLink::UsesPlayerCommands() const
{
    return (int)playerVersion >= FirstCommandVersionId;
}

int WinampLink::PressKey(WPARAM key, LPARAM lParam)
{
    // A player that did not take the key down is not sent its release: a
    // command ends with its first message that went unanswered.
    LRESULT answer;
    if (!SendToPlayer(WM_KEYDOWN, key, lParam, &answer))
        return 0;
    return SendToPlayer(WM_KEYUP, key, lParam | KeyUpFlags, &answer);
}

int WinampLink::SendPlayerCommand(WPARAM commandId, LRESULT* answer)
{
    *answer = 0;
    if (commandId == 0)
        return 0;
    return SendToPlayer(WM_COMMAND, commandId, 0, answer);
}

int WinampLink::SendCommand(PlayerCommand command)
{
    if (!KnowPlayerVersion())
        return 0;
    const PlayerCommandForm& form = PlayerCommandForms[command];
    if (UsesPlayerCommands()) {
        LRESULT answer;
        return SendPlayerCommand(form.commandId, &answer);
    }
    return PressKey(form.key, form.keyLParam);
}

int WinampLink::AskPlayState(int* playing)
{
    LRESULT state;
    int answered = SendToPlayer(WM_USER, 0, PlayStateQueryId, &state);
    *playing = state == PlayingStateId;
    return answered;
}

int WinampLink::SeekStep(int direction, int stepSeconds)
{
    // The step asks the version every time, kept or not; its answer then
    // serves the commands that follow as well.
    jumpTargetMs = jumpLengthMs = -1;
    if (!AskPlayerVersion())
        return 0;
    if ((int)playerVersion < FirstJumpVersionId) {
        if (direction == 0)
            return 1;
        PlayerCommand step = direction < 0 ? BackFiveSecondsCommand : ForwardFiveSecondsCommand;
        const PlayerCommandForm& form = PlayerCommandForms[step];
        return PressKey(form.key, form.keyLParam);
    }

    // In 64 bits, so that no answer of the player can overflow the sums.  The
    // jump carries a signed 32-bit target: a longer track is sought as if it
    // ended there.  A query left unanswered ends the step: its 0 is neither a
    // length nor a position, and an unanswered jump is no success.
    LRESULT length, position, answer;
    if (!SendToPlayer(WM_USER, TrackLengthId, TrackTimeQueryId, &length) ||
        !SendToPlayer(WM_USER, TrackPositionId, TrackTimeQueryId, &position))
        return 0;
    __int64 lengthMs = (__int64)(int)length * 1000;
    __int64 positionMs = (int)position;
    if (lengthMs < 0 || positionMs < 0)
        return 0;
    if (lengthMs > LongestJumpMs)
        lengthMs = LongestJumpMs;
    __int64 target = positionMs + (__int64)direction * stepSeconds * 1000;
    if (target > lengthMs)
        target = lengthMs;
    else if (target < 0)
        target = 0;
    if (!SendToPlayer(WM_USER, (WPARAM)target, JumpCommandId, &answer) || answer != 0)
        return 0;
    jumpTargetMs = (int)target;
    jumpLengthMs = (int)lengthMs;
    return 1;
}

int WinampLink::ReadTitle(WCHAR* title, int size)
{
    // The wide call, so that a title in any script comes whole.
    WCHAR text[WindowTextSize];
    if (!GetWindowTextW(playerWindow, text, WindowTextSize)) {
        title[0] = L'\0';
        return 0;
    }
    TitleOfWindowText(text, title, size);
    return title[0] != L'\0';
}

int WinampLink::AskVolume(int* volume)
{
    LRESULT answer;
    if (!KnowPlayerVersion() || !UsesPlayerCommands() || !SendToPlayer(WM_USER, VolumeQueryId, SetVolumeId, &answer))
        return 0;
    *volume = (int)answer;
    return *volume >= 0 && *volume <= 255;
}

int WinampLink::AskPosition(int* positionMs, int* lengthMs)
{
    LRESULT length, position;
    if (!KnowPlayerVersion() || (int)playerVersion < FirstJumpVersionId ||
        !SendToPlayer(WM_USER, TrackPositionId, TrackTimeQueryId, &position) ||
        !SendToPlayer(WM_USER, TrackLengthId, TrackTimeQueryId, &length) || (int)position < 0)
        return 0;
    *positionMs = (int)position;
    *lengthMs = (int)length >= 0 && (int)length <= LongestJumpMs / 1000 ? (int)length * 1000 : -1;
    return 1;
}

LRESULT WinampLink::ForwardKeyDown(WPARAM wParam, LPARAM lParam)
{
    const ForwardedKey* entry = FindForwardedKey(wParam);
    if (!entry || !KnowPlayerVersion())
        return 0;
    LRESULT answer;
    if (UsesPlayerCommands())
        SendPlayerCommand(entry->commandId, &answer);
    else
        SendToPlayer(WM_KEYDOWN, wParam, lParam, &answer);
    return answer;
}

LRESULT WinampLink::ForwardKeyUp(WPARAM wParam, LPARAM lParam)
{
    // The player's own command is whole at the key-down: the release sends nothing.
    if (!FindForwardedKey(wParam) || !KnowPlayerVersion() || UsesPlayerCommands())
        return 0;
    LRESULT answer;
    SendToPlayer(WM_KEYUP, wParam, lParam, &answer);
    return answer;
}

void WinampLink::ShowOrStartWinamp(const char* folder)
{
    if (LocateWinamp()) {
        if (IsIconic(playerWindow))
            OpenIcon(playerWindow);
        BringWindowToTop(playerWindow);
        return;
    }
    if (!WinampExeExists(folder)) {
        ShowMissingWinampMessage(ownerWindow, folder);
        return;
    }
    char fullName[FullNameSize];
    BuildWinampExeName(folder, fullName, FullNameSize);
    typedef HINSTANCE(WINAPI * ShellExecuteCall)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
    ShellExecuteCall shellExecute = SystemFunction<ShellExecuteCall>("shell32.dll", "ShellExecuteA");
    if (shellExecute)
        shellExecute(NULL, NULL, fullName, NULL, folder, SW_SHOW);
}
