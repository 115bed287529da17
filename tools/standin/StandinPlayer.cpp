// A stand-in for the media player, for demonstrations, tests and journeys: a
// window of the player's class "Winamp v1.x" that answers the player's WM_USER
// queries the way a simple player would, acts on its keys or on its WM_COMMAND
// ids as the player of the chosen kind does, and shows what it received.  Or,
// with /mediakeys, a player of another family, which has no such window and
// follows the system's media keys.
//
//   StandinPlayer [/current | /emulator | /oldversion | /mediakeys] [/notrack]
//                 [/failjump] [/hang:N:MS] [/log:FILE]
//
//   (none)       a player of the 1.x line: version 0x16AF, acts on sent keys
//   /oldversion  the same with version 0x16AE, a player without the jump command
//   /current     a player of today: version 0x5092, acts on WM_COMMAND and not on
//                sent keys; the play state answers 1 playing, 3 paused, 0 stopped
//   /emulator    a player that emulates the player's window: version 0x2080,
//                acts on WM_COMMAND only; the play state answers 1 or 0
//   /mediakeys   no window of the player's class (the program must find no
//                player), and a low-level keyboard hook that follows the
//                system's media keys, from whichever program or keyboard;
//                other keys are neither logged nor kept from anyone
//   /notrack     an empty play list: length and position are -1
//   /failjump    every jump fails (answers -1)
//   /hang:N:MS   after answering N messages, the next one is left unanswered
//                for MS milliseconds, as a hung player's would be (once)
//   /log:FILE    append one line per message received to FILE; without it the
//                environment variable STANDIN_LOG names the file, for a player
//                started by another program (which passes no options)
//
// Log lines: "START <working folder>", "KEYDOWN 5A 002C0001",
// "KEYUP 5A C02C0001", "COMMAND 40048", "USER <wParam> <lParam>" for queries,
// "JUMP <ms>", and "HANG <ms>" after the line of the message left unanswered.
// A media key: "MEDIAKEY DOWN B0 E019 next track" and "MEDIAKEY UP ...", with
// the virtual key, the scan code (E0 in front for the extended-key flag) and
// the key's name.
#include <windows.h>
#include <stdlib.h>     // __argc, __argv

namespace {

const char PlayerClassName[] = "Winamp v1.x";
const char WindowTitle[] = "Stand-in player";
const char ListenerClassName[] = "StandinMediaKeys";
const char ListenerTitle[] = "Stand-in player (media keys)";
const int WindowWidth = 300;
const int WindowHeight = 250;

const UINT_PTR TickTimerId = 1;
// The window's title names the track a moment after it changed, as the
// player's does.
const UINT_PTR TitleTimerId = 2;
const UINT TitleDelayMs = 150;
const UINT TickMs = 250;
const int ArrowSeekMs = 5000;
const int VolumeStep = 8;
const int StartVolume = 192;
const int LoudestVolume = 255;

// The player's WM_USER commands (in lParam) and their answers.
const LPARAM VersionQueryId = 0;
const LPARAM PlayStateQueryId = 104;
const LPARAM TrackTimeQueryId = 105;    // wParam 1: length in s, 0: position in ms
const LPARAM JumpCommandId = 106;       // wParam: target in ms; 0 answers success
const LPARAM SetVolumeId = 122;         // wParam: the volume, or VolumeQueryId to ask it
const WPARAM VolumeQueryId = (WPARAM)-666;
const LRESULT KeyPlayerVersionId = 0x16AF;
const LRESULT OldVersionId = 0x16AE;
const LRESULT CurrentVersionId = 0x5092;
const LRESULT EmulatorVersionId = 0x2080;
const LRESULT FailedJumpId = -1;

enum PlayState { Stopped = 0, Playing = 1, Paused = 3 };

// What kind of player the stand-in is: how it takes commands and how it
// answers the play-state query.
enum PlayerKind { KeyPlayer, CurrentPlayer, EmulatorPlayer, MediaKeyPlayer };

// What the player does, whichever way the command reached it.
enum Action {
    NoAction, PreviousTrack, Play, Pause, Stop, NextTrack, Back5, Forward5, VolumeUp, VolumeDown,
    ToggleRepeat, ToggleShuffle, TenTracksBack, TenTracksForward, PlayOrPause
};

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

// The player's own command ids, as its current releases and the emulators
// take them in WM_COMMAND, with what each does and is shown as.
struct CommandName {
    WPARAM id;
    Action action;
    const char* name;
};

const CommandName Commands[] = {
    { 40044, PreviousTrack, "previous track" },
    { 40045, Play, "play" },
    { 40046, Pause, "pause" },
    { 40047, Stop, "stop" },
    { 40048, NextTrack, "next track" },
    { 40058, VolumeUp, "volume up" },
    { 40059, VolumeDown, "volume down" },
    { 40060, Forward5, "forward 5 s" },
    { 40061, Back5, "back 5 s" },
    { 40022, ToggleRepeat, "repeat" },
    { 40023, ToggleShuffle, "shuffle" },
    { 40195, TenTracksForward, "10 tracks forward" },
    { 40197, TenTracksBack, "10 tracks back" },
    { 0, NoAction, NULL }
};

// The system's media keys, with what a player that follows them does.
struct MediaKeyName {
    DWORD key;
    Action action;
    const char* name;
};

const MediaKeyName MediaKeyNames[] = {
    { VK_MEDIA_NEXT_TRACK, NextTrack, "next track" },
    { VK_MEDIA_PREV_TRACK, PreviousTrack, "previous track" },
    { VK_MEDIA_STOP, Stop, "stop" },
    { VK_MEDIA_PLAY_PAUSE, PlayOrPause, "play/pause" },
    { VK_VOLUME_MUTE, NoAction, "mute" },
    { VK_VOLUME_DOWN, VolumeDown, "volume down" },
    { VK_VOLUME_UP, VolumeUp, "volume up" },
    { 0, NoAction, NULL }
};

const int ShownCommandCount = 6;
const int CommandTextSize = 48;

struct Player {
    HWND window;
    HANDLE log;
    PlayerKind kind;
    LRESULT version;
    int hasTracks;
    int failJump;
    int track;
    int state;
    int positionMs;
    int volume;
    int repeat;
    int shuffle;
    int answersBeforeHang;      // -1: never hangs
    DWORD hangMs;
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

// Every message received is logged here; the one the hang falls on is then
// left waiting, and handled only afterwards, as a hung player would.
void LogMessage(const char* line)
{
    WriteLog(line);
    if (ThePlayer.answersBeforeHang < 0)
        return;
    if (ThePlayer.answersBeforeHang > 0) {
        --ThePlayer.answersBeforeHang;
        return;
    }
    ThePlayer.answersBeforeHang = -1;
    char hang[32];
    wsprintfA(hang, "HANG %lu", (unsigned long)ThePlayer.hangMs);
    WriteLog(hang);
    Sleep(ThePlayer.hangMs);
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
    ThePlayer.track = ((ThePlayer.track + step) % PlayListSize + PlayListSize) % PlayListSize;
    ThePlayer.positionMs = 0;
    SetTimer(ThePlayer.window, TitleTimerId, TitleDelayMs, NULL);
}

// "2. Copper Lanterns - Winamp", as the player names its window.
void ShowTitle()
{
    KillTimer(ThePlayer.window, TitleTimerId);
    if (ThePlayer.kind == MediaKeyPlayer)
        return;
    char title[96];
    if (ThePlayer.hasTracks)
        wsprintfA(title, "%d. %s - Winamp", ThePlayer.track + 1, PlayList[ThePlayer.track].title);
    else
        lstrcpyA(title, WindowTitle);
    SetWindowTextA(ThePlayer.window, title);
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

void SetVolume(int volume)
{
    ThePlayer.volume = volume < 0 ? 0 : volume > LoudestVolume ? LoudestVolume : volume;
}

void FormatTime(char* text, int ms)
{
    if (ms < 0)
        lstrcpyA(text, "-:--");
    else
        wsprintfA(text, "%d:%02d", ms / 60000, ms / 1000 % 60);
}

// What an action does; the text says so in the window.
const char* Act(Action action)
{
    switch (action) {
    case VolumeUp:
        SetVolume(ThePlayer.volume + VolumeStep);
        return "volume up";
    case VolumeDown:
        SetVolume(ThePlayer.volume - VolumeStep);
        return "volume down";
    case ToggleRepeat:
        ThePlayer.repeat = !ThePlayer.repeat;
        return ThePlayer.repeat ? "repeat on" : "repeat off";
    case ToggleShuffle:
        ThePlayer.shuffle = !ThePlayer.shuffle;
        return ThePlayer.shuffle ? "shuffle on" : "shuffle off";
    case NoAction:
        return "not simulated";
    default:
        break;
    }
    if (!ThePlayer.hasTracks)
        return "ignored: no track";
    switch (action) {
    case PreviousTrack:
        ChangeTrack(-1);
        return "previous track";
    case NextTrack:
        ChangeTrack(1);
        return "next track";
    case TenTracksBack:
        ChangeTrack(-10);
        return "10 tracks back";
    case TenTracksForward:
        ChangeTrack(10);
        return "10 tracks forward";
    case Play:
        if (ThePlayer.state != Paused)
            ThePlayer.positionMs = 0;
        SetState(Playing);
        return "play";
    case Stop:
        ThePlayer.positionMs = 0;
        SetState(Stopped);
        return "stop";
    case Pause:
        if (ThePlayer.state == Stopped)
            return "ignored: not playing";
        SetState(ThePlayer.state == Playing ? Paused : Playing);
        return ThePlayer.state == Paused ? "pause" : "resumed";
    case PlayOrPause:
        return Act(ThePlayer.state == Playing ? Pause : Play);
    case Back5:
        SetPosition(ThePlayer.positionMs - ArrowSeekMs);
        return "back 5 s";
    case Forward5:
        SetPosition(ThePlayer.positionMs + ArrowSeekMs);
        return "forward 5 s";
    default:
        break;
    }
    return "not simulated";
}

// The keys a player of the 1.x line acts on; Up and Down are its volume.
Action ActionOfKey(WPARAM key)
{
    switch (key) {
    case 'Z': return PreviousTrack;
    case 'X': return Play;
    case 'C': return Pause;
    case 'V': return Stop;
    case 'B': return NextTrack;
    case VK_LEFT: return Back5;
    case VK_RIGHT: return Forward5;
    case VK_UP: return VolumeUp;
    case VK_DOWN: return VolumeDown;
    }
    return NoAction;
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
    LogMessage(line);
    // Today's players apply their keyboard map to their own queue's keys
    // only: a key sent to the window does nothing there.
    const char* action = ThePlayer.kind == KeyPlayer ? Act(ActionOfKey(key)) : "ignored: sent key";
    char name[16], shown[CommandTextSize];
    KeyName(key, name);
    wsprintfA(shown, "key %s: %s", name, action);
    ShowCommand(shown);
}

void OnKeyUp(WPARAM key, LPARAM lParam)
{
    char line[64];
    wsprintfA(line, "KEYUP %02X %08lX", (unsigned)key, (unsigned long)lParam);
    LogMessage(line);
}

void OnCommand(WPARAM id)
{
    char line[64];
    wsprintfA(line, "COMMAND %lu", (unsigned long)id);
    LogMessage(line);
    int i = 0;
    while (Commands[i].id != 0 && Commands[i].id != id)
        ++i;
    const char* name = Commands[i].name ? Commands[i].name : "unknown";
    const char* action = ThePlayer.kind == KeyPlayer ? "ignored" : Act(Commands[i].action);
    // By name, and what came of it where that is not simply done.
    char shown[CommandTextSize];
    if (!lstrcmpA(action, name))
        wsprintfA(shown, "%lu %s", (unsigned long)id, name);
    else
        wsprintfA(shown, "%lu %s - %s", (unsigned long)id, name, action);
    ShowCommand(shown);
}

// A media key from the low-level hook: logged down and up, acted on when down.
void OnMediaKey(WPARAM message, const KBDLLHOOKSTRUCT& key)
{
    int i = 0;
    while (MediaKeyNames[i].key != 0 && MediaKeyNames[i].key != key.vkCode)
        ++i;
    if (MediaKeyNames[i].key == 0)
        return;
    int down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const char* name = MediaKeyNames[i].name;
    char line[80];
    wsprintfA(line, "MEDIAKEY %s %02lX %s%02lX %s", down ? "DOWN" : "UP", (unsigned long)key.vkCode,
              (key.flags & LLKHF_EXTENDED) ? "E0" : "", (unsigned long)key.scanCode, name);
    WriteLog(line);
    if (!down)
        return;
    const char* action = Act(MediaKeyNames[i].action);
    char shown[CommandTextSize];
    if (!lstrcmpA(action, name))
        wsprintfA(shown, "media key %s", name);
    else
        wsprintfA(shown, "media key %s - %s", name, action);
    ShowCommand(shown);
}

// The keys are only watched: every one goes on to whoever else takes it.
LRESULT CALLBACK OnLowLevelKey(int code, WPARAM message, LPARAM data)
{
    if (code == HC_ACTION)
        OnMediaKey(message, *(const KBDLLHOOKSTRUCT*)data);
    return CallNextHookEx(NULL, code, message, data);
}

LRESULT OnJump(WPARAM targetMs)
{
    char line[64];
    wsprintfA(line, "JUMP %ld", (long)targetMs);
    LogMessage(line);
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

LRESULT PlayStateAnswer()
{
    // The emulators know only playing or not.
    if (ThePlayer.kind == EmulatorPlayer)
        return ThePlayer.state == Playing ? Playing : Stopped;
    return ThePlayer.state;
}

LRESULT OnPlayerMessage(WPARAM wParam, LPARAM lParam)
{
    if (lParam == JumpCommandId)
        return OnJump(wParam);
    char line[64];
    wsprintfA(line, "USER %ld %ld", (long)wParam, (long)lParam);
    LogMessage(line);
    switch (lParam) {
    case VersionQueryId:
        return ThePlayer.version;
    case PlayStateQueryId:
        return PlayStateAnswer();
    case TrackTimeQueryId:
        if (!ThePlayer.hasTracks)
            return -1;
        return wParam == 1 ? PlayList[ThePlayer.track].seconds : ThePlayer.positionMs;
    case SetVolumeId:
        // Only the later players answer; the 1.x line knows no such message.
        if (wParam == VolumeQueryId)
            return ThePlayer.version >= 0x2000 ? ThePlayer.volume : 0;
        return 0;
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
    static const char* const kindNames[] = { "keys", "commands", "emulator, commands", "media keys" };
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
    if (ThePlayer.kind == MediaKeyPlayer)
        lstrcpyA(line, "no player window: follows the media keys");
    else
        wsprintfA(line, "version %04lX (%s)%s", (long)ThePlayer.version, kindNames[ThePlayer.kind],
                  ThePlayer.failJump ? ", jumps fail" : "");
    TextOutA(dc, 10, y, line, lstrlenA(line));
    // Every kind acts on volume, in steps of the player's own volume command.
    y += lineHeight;
    wsprintfA(line, "volume %d of %d%s%s", ThePlayer.volume, LoudestVolume, ThePlayer.repeat ? ", repeat" : "",
              ThePlayer.shuffle ? ", shuffle" : "");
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
    // The listener is no player: keys typed into its window are only keys,
    // and its hook has seen the media keys among them already.
    int playerKeys = ThePlayer.kind != MediaKeyPlayer;
    switch (message) {
    case WM_KEYDOWN:
        if (!playerKeys)
            break;
        OnKeyDown(wParam, lParam);
        return 0;
    case WM_KEYUP:
        if (!playerKeys)
            break;
        OnKeyUp(wParam, lParam);
        return 0;
    case WM_COMMAND:
        OnCommand(wParam);
        return 0;
    case WM_USER:
        return OnPlayerMessage(wParam, lParam);
    case WM_TIMER:
        if (wParam == TickTimerId)
            OnTick();
        else if (wParam == TitleTimerId)
            ShowTitle();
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

// The option's text after prefix, or null when it does not start with it
// (letter case aside).
const char* AfterPrefix(const char* option, const char* prefix)
{
    int i = 0;
    for (; prefix[i]; ++i) {
        if ((option[i] | 0x20) != prefix[i])
            return NULL;
    }
    return option + i;
}

// "/hang:N:MS"
void ReadHang(const char* text)
{
    char* end;
    long answers = strtol(text, &end, 10);
    if (*end != ':' || answers < 0)
        return;
    long ms = strtol(end + 1, &end, 10);
    if (*end != '\0' || ms < 0)
        return;
    ThePlayer.answersBeforeHang = (int)answers;
    ThePlayer.hangMs = (DWORD)ms;
}

void ReadOptions()
{
    ThePlayer.kind = KeyPlayer;
    ThePlayer.version = KeyPlayerVersionId;
    ThePlayer.hasTracks = 1;
    ThePlayer.volume = StartVolume;
    ThePlayer.answersBeforeHang = -1;
    char environmentLog[MAX_PATH];
    DWORD length = GetEnvironmentVariableA("STANDIN_LOG", environmentLog, MAX_PATH);
    const char* logName = length > 0 && length < MAX_PATH ? environmentLog : NULL;
    for (int i = 1; i < __argc; ++i) {
        const char* option = __argv[i];
        const char* value;
        if (!lstrcmpiA(option, "/oldversion")) {
            ThePlayer.kind = KeyPlayer;
            ThePlayer.version = OldVersionId;
        } else if (!lstrcmpiA(option, "/current")) {
            ThePlayer.kind = CurrentPlayer;
            ThePlayer.version = CurrentVersionId;
        } else if (!lstrcmpiA(option, "/emulator")) {
            ThePlayer.kind = EmulatorPlayer;
            ThePlayer.version = EmulatorVersionId;
        } else if (!lstrcmpiA(option, "/mediakeys")) {
            ThePlayer.kind = MediaKeyPlayer;
            ThePlayer.version = 0;
        } else if (!lstrcmpiA(option, "/notrack")) {
            ThePlayer.hasTracks = 0;
        } else if (!lstrcmpiA(option, "/failjump")) {
            ThePlayer.failJump = 1;
        } else if ((value = AfterPrefix(option, "/hang:")) != NULL) {
            ReadHang(value);
        } else if ((value = AfterPrefix(option, "/log:")) != NULL) {
            logName = value;
        }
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
    // The player of another family must not look like the player, or the
    // program would talk to its window instead of sending the media keys.
    int listener = ThePlayer.kind == MediaKeyPlayer;
    const char* className = listener ? ListenerClassName : PlayerClassName;
    windowClass.lpszClassName = className;
    if (!RegisterClassA(&windowClass))
        return 1;
    // Top left, out of the way of the centred Qel Vornik window; the listener
    // below the player, so that both can stand beside the program.
    ThePlayer.window = CreateWindowExA(0, className, listener ? ListenerTitle : WindowTitle,
                                       WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 40,
                                       listener ? 60 + WindowHeight + 20 : 60, WindowWidth, WindowHeight, NULL,
                                       NULL, instance, NULL);
    if (!ThePlayer.window)
        return 1;
    ShowTitle();
    // Listening before the window shows: whoever waits for the window can
    // count on every key from then on.
    HHOOK hook = NULL;
    if (listener && (hook = SetWindowsHookExA(WH_KEYBOARD_LL, OnLowLevelKey, instance, 0)) == NULL)
        return 1;
    ShowWindow(ThePlayer.window, showCommand);
    UpdateWindow(ThePlayer.window);

    MSG message;
    while (GetMessageA(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (hook)
        UnhookWindowsHookEx(hook);
    if (ThePlayer.log != INVALID_HANDLE_VALUE)
        CloseHandle(ThePlayer.log);
    return 0;
}
