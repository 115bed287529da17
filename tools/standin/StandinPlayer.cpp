// A stand-in for the media player, for demonstrations, tests and journeys: a
// window of the player's class "Winamp v1.x" that acts on the player's keys
// and answers its WM_USER queries the way a simple player would, and shows
// what it received.
//
//   StandinPlayer [/oldversion] [/notrack] [/failjump] [/log:FILE]
//
//   /oldversion  report version 0x16AE, a player without the jump command
//   /notrack     an empty play list: length and position are -1
//   /failjump    every jump fails (answers -1)
//   /log:FILE    append one line per message received to FILE; without it the
//                environment variable STANDIN_LOG names the file, for a player
//                started by another program (which passes no options)
//
// Log lines: "START <working folder>", "KEYDOWN 5A 002C0001",
// "KEYUP 5A C02C0001", "USER <wParam> <lParam>" for queries, "JUMP <ms>".
#include <windows.h>
#include <stdlib.h>     // __argc, __argv

namespace {

const char PlayerClassName[] = "Winamp v1.x";
const char WindowTitle[] = "Stand-in player";
const int WindowWidth = 300;
const int WindowHeight = 230;

const UINT_PTR TickTimerId = 1;
const UINT TickMs = 250;
const int ArrowSeekMs = 5000;

// The player's WM_USER commands (in lParam) and their answers.
const LPARAM VersionQueryId = 0;
const LPARAM PlayStateQueryId = 104;
const LPARAM TrackTimeQueryId = 105;    // wParam 1: length in s, 0: position in ms
const LPARAM JumpCommandId = 106;       // wParam: target in ms; 0 answers success
const LRESULT CurrentVersionId = 0x16AF;
const LRESULT OldVersionId = 0x16AE;
const LRESULT FailedJumpId = -1;

enum PlayState { Stopped = 0, Playing = 1, Paused = 3 };

struct Track {
    const char* title;
    int seconds;
};

const Track PlayList[] = {
    { "Morning Tide", 200 },
    { "Copper Lanterns", 185 },
    { "Slow Orbit", 242 },
    { "Last Train North", 167 },
};
const int PlayListSize = sizeof PlayList / sizeof PlayList[0];

const int ShownCommandCount = 6;
const int CommandTextSize = 48;

struct Player {
    HWND window;
    HANDLE log;
    LRESULT version;
    int hasTracks;
    int failJump;
    int track;
    int state;
    int positionMs;
    DWORD lastTick;
    char commands[ShownCommandCount][CommandTextSize];  // newest first
};

Player ThePlayer;

void WriteLog(const char* line)
{
    if (ThePlayer.log == INVALID_HANDLE_VALUE)
        return;
    char text[1100];
    int length = wsprintfA(text, "%s\r\n", line);
    DWORD written = 0;
    // Unbuffered: a reader sees each line as soon as the message is handled.
    WriteFile(ThePlayer.log, text, (DWORD)length, &written, NULL);
}

void OpenLog(const char* name)
{
    ThePlayer.log = CreateFileA(name, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                NULL, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, folder);
    char line[MAX_PATH + 8];
    wsprintfA(line, "START %s", folder);
    WriteLog(line);
}

void ShowCommand(const char* text)
{
    for (int i = ShownCommandCount - 1; i > 0; --i)
        lstrcpyA(ThePlayer.commands[i], ThePlayer.commands[i - 1]);
    lstrcpynA(ThePlayer.commands[0], text, CommandTextSize);
    InvalidateRect(ThePlayer.window, NULL, TRUE);
}

int LengthMs()
{
    return ThePlayer.hasTracks ? PlayList[ThePlayer.track].seconds * 1000 : -1;
}

void SetPosition(int positionMs)
{
    if (positionMs < 0)
        positionMs = 0;
    if (positionMs > LengthMs())
        positionMs = LengthMs();
    ThePlayer.positionMs = positionMs;
}

void ChangeTrack(int step)
{
    ThePlayer.track = (ThePlayer.track + step + PlayListSize) % PlayListSize;
    ThePlayer.positionMs = 0;
}

void SetState(int state)
{
    ThePlayer.state = state;
    ThePlayer.lastTick = GetTickCount();
    if (state == Playing)
        SetTimer(ThePlayer.window, TickTimerId, TickMs, NULL);
    else
        KillTimer(ThePlayer.window, TickTimerId);
}

void FormatTime(char* text, int ms)
{
    if (ms < 0)
        lstrcpyA(text, "-:--");
    else
        wsprintfA(text, "%d:%02d", ms / 60000, ms / 1000 % 60);
}

// What a key does; the text says so in the window.
const char* ActOnKey(WPARAM key)
{
    if (!ThePlayer.hasTracks)
        return "ignored: no track";
    switch (key) {
    case 'Z':
        ChangeTrack(-1);
        return "previous track";
    case 'B':
        ChangeTrack(1);
        return "next track";
    case 'X':
        if (ThePlayer.state != Paused)
            ThePlayer.positionMs = 0;
        SetState(Playing);
        return "play";
    case 'V':
        ThePlayer.positionMs = 0;
        SetState(Stopped);
        return "stop";
    case 'C':
        if (ThePlayer.state == Stopped)
            return "pause: not playing";
        SetState(ThePlayer.state == Playing ? Paused : Playing);
        return ThePlayer.state == Paused ? "pause" : "pause: resumed";
    case VK_LEFT:
        SetPosition(ThePlayer.positionMs - ArrowSeekMs);
        return "back 5 s";
    case VK_RIGHT:
        SetPosition(ThePlayer.positionMs + ArrowSeekMs);
        return "forward 5 s";
    }
    return "not simulated";
}

void KeyName(WPARAM key, char* name)
{
    static const char* const arrows[] = { "Left", "Up", "Right", "Down" };
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        wsprintfA(name, "%c", (int)key);
    else if (key >= VK_LEFT && key <= VK_DOWN)
        lstrcpyA(name, arrows[key - VK_LEFT]);
    else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        wsprintfA(name, "Num %d", (int)(key - VK_NUMPAD0));
    else
        wsprintfA(name, "%02X", (unsigned)key);
}

void OnKeyDown(WPARAM key, LPARAM lParam)
{
    char line[64];
    wsprintfA(line, "KEYDOWN %02X %08lX", (unsigned)key, (unsigned long)lParam);
    WriteLog(line);
    const char* action = ActOnKey(key);
    char name[16], shown[CommandTextSize];
    KeyName(key, name);
    wsprintfA(shown, "key %s: %s", name, action);
    ShowCommand(shown);
}

void OnKeyUp(WPARAM key, LPARAM lParam)
{
    char line[64];
    wsprintfA(line, "KEYUP %02X %08lX", (unsigned)key, (unsigned long)lParam);
    WriteLog(line);
}

LRESULT OnJump(WPARAM targetMs)
{
    char line[64];
    wsprintfA(line, "JUMP %ld", (long)targetMs);
    WriteLog(line);
    char time[16];
    FormatTime(time, (int)targetMs);
    char shown[CommandTextSize];
    if (ThePlayer.failJump || !ThePlayer.hasTracks) {
        wsprintfA(shown, "jump to %s: failed", time);
        ShowCommand(shown);
        return FailedJumpId;
    }
    SetPosition((int)targetMs);
    wsprintfA(shown, "jump to %s", time);
    ShowCommand(shown);
    return 0;
}

LRESULT OnPlayerMessage(WPARAM wParam, LPARAM lParam)
{
    if (lParam == JumpCommandId)
        return OnJump(wParam);
    char line[64];
    wsprintfA(line, "USER %ld %ld", (long)wParam, (long)lParam);
    WriteLog(line);
    switch (lParam) {
    case VersionQueryId:
        return ThePlayer.version;
    case PlayStateQueryId:
        return ThePlayer.state;
    case TrackTimeQueryId:
        if (!ThePlayer.hasTracks)
            return -1;
        return wParam == 1 ? PlayList[ThePlayer.track].seconds : ThePlayer.positionMs;
    }
    return 0;
}

void OnTick()
{
    DWORD now = GetTickCount();
    int elapsed = (int)(now - ThePlayer.lastTick);
    ThePlayer.lastTick = now;
    ThePlayer.positionMs += elapsed;
    if (ThePlayer.positionMs >= LengthMs())
        ChangeTrack(1);
    InvalidateRect(ThePlayer.window, NULL, TRUE);
}

void OnPaint()
{
    static const char* const stateNames[] = { "Stopped", "Playing", "", "Paused" };
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(ThePlayer.window, &paint);
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    char line[128], position[16], length[16];
    int y = 8;
    const int lineHeight = 16;
    if (ThePlayer.hasTracks)
        wsprintfA(line, "%d. %s", ThePlayer.track + 1, PlayList[ThePlayer.track].title);
    else
        lstrcpyA(line, "(no track)");
    TextOutA(dc, 10, y, line, lstrlenA(line));
    y += lineHeight;
    FormatTime(position, ThePlayer.hasTracks ? ThePlayer.positionMs : -1);
    FormatTime(length, LengthMs());
    wsprintfA(line, "%s   %s / %s", stateNames[ThePlayer.state], position, length);
    TextOutA(dc, 10, y, line, lstrlenA(line));
    y += lineHeight;
    wsprintfA(line, "version %04lX%s", (long)ThePlayer.version, ThePlayer.failJump ? ", jumps fail" : "");
    TextOutA(dc, 10, y, line, lstrlenA(line));
    y += lineHeight + 8;
    lstrcpyA(line, "Last commands:");
    TextOutA(dc, 10, y, line, lstrlenA(line));
    for (int i = 0; i < ShownCommandCount; ++i) {
        y += lineHeight;
        TextOutA(dc, 20, y, ThePlayer.commands[i], lstrlenA(ThePlayer.commands[i]));
    }
    EndPaint(ThePlayer.window, &paint);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        OnKeyDown(wParam, lParam);
        return 0;
    case WM_KEYUP:
        OnKeyUp(wParam, lParam);
        return 0;
    case WM_USER:
        return OnPlayerMessage(wParam, lParam);
    case WM_TIMER:
        if (wParam == TickTimerId)
            OnTick();
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int HasLogPrefix(const char* option)
{
    const char prefix[] = "/log:";
    for (int i = 0; prefix[i]; ++i) {
        if ((option[i] | 0x20) != prefix[i])
            return 0;
    }
    return 1;
}

void ReadOptions()
{
    ThePlayer.version = CurrentVersionId;
    ThePlayer.hasTracks = 1;
    char environmentLog[MAX_PATH];
    DWORD length = GetEnvironmentVariableA("STANDIN_LOG", environmentLog, MAX_PATH);
    const char* logName = length > 0 && length < MAX_PATH ? environmentLog : NULL;
    for (int i = 1; i < __argc; ++i) {
        const char* option = __argv[i];
        if (!lstrcmpiA(option, "/oldversion"))
            ThePlayer.version = OldVersionId;
        else if (!lstrcmpiA(option, "/notrack"))
            ThePlayer.hasTracks = 0;
        else if (!lstrcmpiA(option, "/failjump"))
            ThePlayer.failJump = 1;
        else if (HasLogPrefix(option))
            logName = option + 5;
    }
    if (logName && logName[0])
        OpenLog(logName);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    ThePlayer.log = INVALID_HANDLE_VALUE;
    ReadOptions();

    WNDCLASSA windowClass;
    ZeroMemory(&windowClass, sizeof windowClass);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(NULL, (LPCSTR)IDI_APPLICATION);
    windowClass.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    windowClass.lpszClassName = PlayerClassName;
    if (!RegisterClassA(&windowClass))
        return 1;
    // Top left, out of the way of the centred Qel Vornik window.
    ThePlayer.window = CreateWindowExA(0, PlayerClassName, WindowTitle, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU |
                                       WS_MINIMIZEBOX, 40, 60, WindowWidth, WindowHeight, NULL, NULL, instance, NULL);
    if (!ThePlayer.window)
        return 1;
    ShowWindow(ThePlayer.window, showCommand);
    UpdateWindow(ThePlayer.window);

    MSG message;
    while (GetMessageA(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (ThePlayer.log != INVALID_HANDLE_VALUE)
        CloseHandle(ThePlayer.log);
    return 0;
}
