// The stand-in media session's control program, for the journeys, the demo
// and anyone trying the program by hand:
//
//   MediaSessionControl window [NAME=VALUE...]   the stand-in's window: it holds
//       the state (set as given), shows it and the latest calls, until closed
//   MediaSessionControl set NAME=VALUE...        changes the state
//   MediaSessionControl state                    prints it, one NAME=VALUE a line
//   MediaSessionControl log                      prints the calls since the last
//       clear, one a line: the method, and for a position change the position
//   MediaSessionControl clear                    empties the log
//   MediaSessionControl reset                    the fresh state, log emptied
//   MediaSessionControl close                    closes the window
//   MediaSessionControl register | unregister    the class in the prefix's
//       registry, served by MediaSessionStandin.dll beside this program
//
// The names: session=0|1, status=closed|opened|changing|stopped|playing|paused,
// enabled=all|none|NAME,NAME... (play pause stop record fastforward rewind
// next previous channelup channeldown toggle shuffle repeat rate position),
// start= end= min= max= position= (seconds, with up to 7 decimals),
// updated=now|TICKS (the timeline's LastUpdatedTime), rate=none|NUMBER,
// title= artist=, complete=later|now|never, delay=MS, refuse=0|1, broken=0|1,
// clock=system|now|TICKS (the time the stand-in dates commands with).
//
// Every verb but window, register and unregister needs the state held by
// someone (the window, a test, or a program that loaded the class) and fails
// with status 2 when nobody holds it; a name it does not know fails with 1.
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>
#include "player/MediaSessionApi.h"
#include "tools/mediasession/StandinSessionState.h"

namespace {

const WCHAR ClassKey[] =
    L"Software\\Microsoft\\WindowsRuntime\\ActivatableClassId\\"
    L"Windows.Media.Control.GlobalSystemMediaTransportControlsSessionManager";
const WCHAR DllName[] = L"MediaSessionStandin.dll";
const char WindowClassName[] = "QelVornikMediaSession";
const UINT_PTR RunningTimerId = 1;      // the position of a playing session runs on screen

const char* const StatusNames[] = { "closed", "opened", "changing", "stopped", "playing", "paused" };
const char* const ControlNames[RtPlaybackControlCount] = {
    "play", "pause", "stop", "record", "fastforward", "rewind", "next", "previous",
    "channelup", "channeldown", "toggle", "shuffle", "repeat", "rate", "position"
};
const char* const CompletionNames[] = { "later", "now", "never" };

StandinState* State;

LONGLONG SystemTicks()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return (LONGLONG)(((ULONGLONG)now.dwHighDateTime << 32) | now.dwLowDateTime);
}

// "12", "12.5", "-3.25": seconds to ticks, without the rounding of a double.
int ParseSeconds(const WCHAR* text, LONGLONG* ticks)
{
    int negative = *text == L'-';
    if (negative)
        ++text;
    LONGLONG whole = 0, fraction = 0, scale = StandinTicksPerSecond;
    if (*text < L'0' || *text > L'9')
        return 0;
    for (; *text >= L'0' && *text <= L'9'; ++text)
        whole = whole * 10 + (*text - L'0');
    if (*text == L'.') {
        for (++text; *text >= L'0' && *text <= L'9' && scale > 1; ++text) {
            scale /= 10;
            fraction += (*text - L'0') * scale;
        }
    }
    if (*text)
        return 0;
    *ticks = (whole * StandinTicksPerSecond + fraction) * (negative ? -1 : 1);
    return 1;
}

int ParseNumber(const WCHAR* text, LONGLONG* value)
{
    WCHAR* end;
    *value = _wcstoi64(text, &end, 10);
    return *text && !*end;
}

int Matches(const WCHAR* text, const char* name)
{
    for (; *name; ++text, ++name) {
        if (*text != (WCHAR)(unsigned char)*name)
            return 0;
    }
    return *text == L'\0';
}

// The index of text among count names, or -1.
int NameIndex(const WCHAR* text, const char* const* names, int count)
{
    for (int i = 0; i < count; ++i) {
        if (Matches(text, names[i]))
            return i;
    }
    return -1;
}

int ParseControls(const WCHAR* text, LONG* enabled)
{
    if (Matches(text, "all")) {
        *enabled = (1 << RtPlaybackControlCount) - 1;
        return 1;
    }
    *enabled = 0;
    if (Matches(text, "none"))
        return 1;
    WCHAR name[32];
    while (*text) {
        int length = 0;
        while (text[length] && text[length] != L',' && length < 31) {
            name[length] = text[length];
            ++length;
        }
        name[length] = L'\0';
        int control = NameIndex(name, ControlNames, RtPlaybackControlCount);
        if (control < 0)
            return 0;
        *enabled |= 1 << control;
        text += length;
        if (*text == L',')
            ++text;
    }
    return 1;
}

// One NAME=VALUE into state; 0 when the name or the value is not known.
int Assign(StandinState* state, const WCHAR* assignment)
{
    const WCHAR* equals = wcschr(assignment, L'=');
    if (!equals || equals - assignment > 15)
        return 0;
    WCHAR name[16];
    lstrcpynW(name, assignment, (int)(equals - assignment) + 1);
    const WCHAR* value = equals + 1;
    StandinSessionValues& session = state->session;
    LONGLONG number;
    LONGLONG* timeline[] = { &session.start, &session.end, &session.minSeek, &session.maxSeek, &session.position };
    static const char* const TimelineNames[] = { "start", "end", "min", "max", "position" };
    int field = NameIndex(name, TimelineNames, 5);
    if (field >= 0)
        return ParseSeconds(value, timeline[field]);
    if (Matches(name, "session") || Matches(name, "refuse") || Matches(name, "broken") || Matches(name, "delay")) {
        if (!ParseNumber(value, &number) || number < 0)
            return 0;
        LONG* flag = Matches(name, "session") ? &state->hasSession
                     : Matches(name, "refuse") ? &state->refuse
                     : Matches(name, "broken") ? &state->broken
                                               : &state->delayMs;
        *flag = (LONG)number;
        return 1;
    }
    if (Matches(name, "status")) {
        int status = NameIndex(value, StatusNames, 6);
        session.status = status;
        return status >= 0;
    }
    if (Matches(name, "enabled"))
        return ParseControls(value, &session.enabled);
    if (Matches(name, "complete")) {
        state->completion = NameIndex(value, CompletionNames, 3);
        return state->completion >= 0;
    }
    if (Matches(name, "updated") || Matches(name, "clock")) {
        LONGLONG* time = Matches(name, "updated") ? &session.lastUpdated : &state->clock;
        if (Matches(value, "now"))
            *time = SystemTicks();
        else if (Matches(value, "system"))
            *time = 0;
        else
            return ParseNumber(value, time);
        return 1;
    }
    if (Matches(name, "rate")) {
        session.hasRate = !Matches(value, "none");
        if (!session.hasRate)
            return 1;
        WCHAR* end;
        session.rate = wcstod(value, &end);
        return *value && !*end;
    }
    if (Matches(name, "title") || Matches(name, "artist")) {
        lstrcpynW(Matches(name, "title") ? session.title : session.artist, value, StandinTextSize);
        return 1;
    }
    return 0;
}

void PrintSeconds(const char* name, LONGLONG ticks)
{
    LONGLONG whole = ticks / StandinTicksPerSecond, part = ticks % StandinTicksPerSecond;
    printf("%s=%s%lld.%03lld\n", name, ticks < 0 && whole == 0 ? "-" : "", whole, (part < 0 ? -part : part) / 10000);
}

void PrintText(const char* name, const WCHAR* text)
{
    char utf8[StandinTextSize * 3];
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL);
    printf("%s=%s\n", name, utf8);
}

void PrintState()
{
    const StandinSessionValues& session = State->session;
    printf("session=%ld\n", State->hasSession);
    printf("status=%s\n", session.status >= 0 && session.status < 6 ? StatusNames[session.status] : "?");
    printf("enabled=");
    const char* separator = "";
    for (int control = 0; control < RtPlaybackControlCount; ++control) {
        if ((session.enabled >> control) & 1) {
            printf("%s%s", separator, ControlNames[control]);
            separator = ",";
        }
    }
    printf("%s\n", *separator ? "" : "none");
    PrintSeconds("start", session.start);
    PrintSeconds("end", session.end);
    PrintSeconds("min", session.minSeek);
    PrintSeconds("max", session.maxSeek);
    PrintSeconds("position", session.position);
    printf("updated=%lld\n", session.lastUpdated);
    if (session.hasRate)
        printf("rate=%g\n", session.rate);
    else
        printf("rate=none\n");
    PrintText("title", session.title);
    PrintText("artist", session.artist);
    printf("complete=%s\n", State->completion >= 0 && State->completion < 3 ? CompletionNames[State->completion] : "?");
    printf("delay=%ld\nrefuse=%ld\nbroken=%ld\n", State->delayMs, State->refuse, State->broken);
    printf("objects=%ld\n", State->objects);
}

// One call as the log prints it.
void FormatCall(const StandinCall& call, char* line, int size)
{
    const char* name = call.call >= 0 && call.call < StandinCallCount ? StandinCallNames[call.call] : "?";
    if (call.call != ChangePositionCall) {
        lstrcpynA(line, name, size);
        return;
    }
    LONGLONG whole = call.argument / StandinTicksPerSecond, part = call.argument % StandinTicksPerSecond;
    _snprintf(line, size, "%s %s%lld.%03lld", name, call.argument < 0 && whole == 0 ? "-" : "", whole,
              (part < 0 ? -part : part) / 10000);
    line[size - 1] = '\0';
}

// The calls to print: since the last clear, and no more than the log keeps.
LONG FirstLogged()
{
    LONG first = State->logStart;
    return State->calls - first > StandinLogSize ? State->calls - StandinLogSize : first;
}

void PrintLog()
{
    for (LONG n = FirstLogged(); n < State->calls; ++n) {
        char line[96];
        FormatCall(State->log[n % StandinLogSize], line, sizeof line);
        printf("%s\n", line);
    }
}

int Register()
{
    WCHAR path[MAX_PATH];
    DWORD length = GetModuleFileNameW(NULL, path, MAX_PATH);
    WCHAR* slash = wcsrchr(path, L'\\');
    if (!length || length >= MAX_PATH || !slash || (slash + 1 - path) + lstrlenW(DllName) >= MAX_PATH)
        return 1;
    lstrcpyW(slash + 1, DllName);
    // The 32-bit view: where a 32-bit process's combase looks for the class.
    HKEY key;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, ClassKey, 0, NULL, 0, KEY_SET_VALUE | KEY_WOW64_32KEY, NULL, &key, NULL))
        return 1;
    DWORD inProcess = 0;
    LONG written = RegSetValueExW(key, L"DllPath", 0, REG_SZ, (const BYTE*)path, (lstrlenW(path) + 1) * sizeof(WCHAR));
    if (!written)
        written = RegSetValueExW(key, L"ActivationType", 0, REG_DWORD, (const BYTE*)&inProcess, sizeof inProcess);
    RegCloseKey(key);
    return written ? 1 : 0;
}

int Unregister()
{
    LONG deleted = RegDeleteKeyExW(HKEY_LOCAL_MACHINE, ClassKey, KEY_WOW64_32KEY, 0);
    return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND ? 0 : 1;
}

// The window: what the session is, and the latest calls, newest last.
void FormatTime(LONGLONG ticks, char* text)
{
    LONGLONG seconds = ticks / StandinTicksPerSecond;
    if (seconds < 0)
        seconds = 0;
    wsprintfA(text, "%d:%02d", (int)(seconds / 60), (int)(seconds % 60));
}

void OnPaint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, (HBRUSH)GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    const StandinSessionValues& session = State->session;
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    int lineHeight = metrics.tmHeight + 2, y = 6;
    char line[200];

    LONGLONG position = session.position;
    if (session.status == RtPlaybackPlaying && session.lastUpdated > 0) {
        LONGLONG now = State->clock ? State->clock : SystemTicks();
        position += (LONGLONG)((double)(now - session.lastUpdated) * (session.hasRate ? session.rate : 1.0));
    }
    char at[16], end[16];
    FormatTime(position, at);
    FormatTime(session.end, end);
    wsprintfA(line, "%s, %s at %s of %s", State->hasSession ? "Current session" : "No current session",
              session.status >= 0 && session.status < 6 ? StatusNames[session.status] : "?", at, end);
    TextOutA(dc, 8, y, line, lstrlenA(line));
    y += lineHeight;
    WCHAR playing[2 * StandinTextSize + 4];
    wsprintfW(playing, L"%s \x2014 %s", session.title, session.artist);
    TextOutW(dc, 8, y, playing, lstrlenW(playing));
    y += lineHeight;
    lstrcpyA(line, session.enabled == (1 << RtPlaybackControlCount) - 1 ? "Takes every control" : "Takes:");
    for (int control = 0; control < RtPlaybackControlCount && line[5] == ':'; ++control) {
        if ((session.enabled >> control) & 1) {
            lstrcatA(line, " ");
            lstrcatA(line, ControlNames[control]);
        }
    }
    TextOutA(dc, 8, y, line, lstrlenA(line));
    y += lineHeight + 4;

    int room = (client.bottom - y - 4) / lineHeight;
    LONG first = FirstLogged();
    if (State->calls - first > room)
        first = State->calls - room;
    for (LONG n = first; n < State->calls; ++n) {
        FormatCall(State->log[n % StandinLogSize], line, sizeof line);
        TextOutA(dc, 16, y, line, lstrlenA(line));
        y += lineHeight;
    }
    EndPaint(window, &paint);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case StandinChangedMessage:
    case WM_TIMER:
        InvalidateRect(window, NULL, FALSE);
        return 0;
    case WM_PAINT:
        OnPaint(window);
        return 0;
    case WM_DESTROY:
        State->window = 0;
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int RunWindow()
{
    WNDCLASSA windowClass;
    ZeroMemory(&windowClass, sizeof windowClass);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.hCursor = LoadCursor(NULL, IDC_ARROW);
    windowClass.lpszClassName = WindowClassName;
    RegisterClassA(&windowClass);
    // Top right, beside the centred Qel Vornik window and clear of the
    // stand-in players at the top left.
    HWND window = CreateWindowExA(0, WindowClassName, "Stand-in media session",
                                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, 684, 60, 320,
                                  300, NULL, NULL, windowClass.hInstance, NULL);
    if (!window)
        return 1;
    State->window = (DWORD)(ULONG_PTR)window;
    SetTimer(window, RunningTimerId, 500, NULL);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

int Usage()
{
    fprintf(stderr, "usage: MediaSessionControl window|set|state|log|clear|reset|close|register|unregister "
                    "[NAME=VALUE...]\n");
    return 1;
}

}  // namespace

int main()
{
    int count = 0;
    WCHAR** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count < 2)
        return Usage();
    const WCHAR* verb = arguments[1];
    if (Matches(verb, "register"))
        return Register();
    if (Matches(verb, "unregister"))
        return Unregister();
    int window = Matches(verb, "window");
    State = OpenStandinState(window);
    if (!State) {
        fprintf(stderr, "MediaSessionControl: no stand-in session is held: start \"MediaSessionControl window\"\n");
        return 2;
    }
    if (window || Matches(verb, "set")) {
        // All of the line or nothing: each assignment is tried on a copy first.
        static StandinState trial;
        trial = *State;
        for (int i = 2; i < count; ++i) {
            if (!Assign(&trial, arguments[i])) {
                fprintf(stderr, "MediaSessionControl: cannot set %ls\n", arguments[i]);
                return 1;
            }
        }
        for (int i = 2; i < count; ++i)
            Assign(State, arguments[i]);
        SetStandinCompletion(State, State->completion);
        TellStandinWindow(State);
        return window ? RunWindow() : 0;
    }
    if (count > 2)
        return Usage();
    if (Matches(verb, "state"))
        PrintState();
    else if (Matches(verb, "log"))
        PrintLog();
    else if (Matches(verb, "clear"))
        State->logStart = State->calls;
    else if (Matches(verb, "reset")) {
        ResetStandinState(State);
        SetStandinCompletion(State, StandinCompletesLater);
    } else if (Matches(verb, "close")) {
        if (State->window)
            PostMessageA((HWND)(ULONG_PTR)State->window, WM_CLOSE, 0, 0);
    } else
        return Usage();
    TellStandinWindow(State);
    return 0;
}
