// A small command-line helper for the journeys: it looks at windows from
// inside the Wine desktop, where the X tools cannot see them, and prints what
// it finds on one line.
//
//   qvprobe VERB ARGUMENTS...
//
// The verbs, their arguments and what each prints are in the table at the end.
// A call that ends well exits 0, one that does not 1; an unknown verb or
// missing arguments exit 2, with the list of verbs on the error output.
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static HWND ParseWindow(const char* text)
{
    return (HWND)(UINT_PTR)strtoul(text, NULL, 0);
}

// The optional MS after a verb's first argument.
static int Timeout(int count, char** args, int index)
{
    return count > index ? atoi(args[index]) : 10000;
}

static HWND WaitForClass(const char* className, int timeout)
{
    for (int waited = 0; waited <= timeout; waited += 20) {
        HWND window = FindWindowA(className, NULL);
        if (window && IsWindowVisible(window))
            return window;
        Sleep(20);
    }
    return NULL;
}

static int Activate(HWND window)
{
    // Without a window manager the foreground moves reliably only this way.
    PostMessageA(window, WM_NULL, 0, 0);
    Sleep(50);
    SetForegroundWindow(window);
    for (int waited = 0; waited < 2000; waited += 20) {
        if (GetForegroundWindow() == window)
            return 1;
        Sleep(20);
    }
    return 0;
}

struct ClassCount {
    const char* className;
    int count;
};

static BOOL CALLBACK CountWindow(HWND window, LPARAM context)
{
    ClassCount* counting = (ClassCount*)context;
    char name[80];
    if (GetClassNameA(window, name, sizeof name) && !strcmp(name, counting->className))
        ++counting->count;
    return TRUE;
}

// Reads the client area through one BitBlt into a 32-bit DIB: the pixels as the
// screen shows them.  Prints the one colour, or "mixed".
static int PrintFill(HWND window)
{
    RECT client;
    if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0)
        return 1;
    int width = client.right, height = client.bottom;
    BITMAPINFO info;
    ZeroMemory(&info, sizeof info);
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = NULL;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const DWORD* pixels = (const DWORD*)bits;
    DWORD first = pixels[0] & 0xFFFFFF;
    int uniform = 1;
    for (int i = 0; i < width * height && uniform; ++i)
        uniform = (pixels[i] & 0xFFFFFF) == first;
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    if (uniform)
        printf("%06lX\n", (unsigned long)first);
    else
        printf("mixed\n");
    return 0;
}

static HANDLE GuardLog = INVALID_HANDLE_VALUE;

static void GuardLine(const char* line, int length)
{
    DWORD written = 0;
    WriteFile(GuardLog, line, (DWORD)length, &written, NULL);
}

static void GuardWrite(const char* what, WPARAM wParam, LPARAM lParam)
{
    char line[80];
    GuardLine(line, wsprintfA(line, "%s %08lX %08lX\r\n", what, (unsigned long)wParam, (unsigned long)lParam));
}

static LRESULT CALLBACK GuardProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QUERYENDSESSION:
        GuardWrite("QUERYENDSESSION", wParam, lParam);
        return FALSE;   // the session goes on: no later process is asked
    case WM_ENDSESSION:
        GuardWrite("ENDSESSION", wParam, lParam);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Asked before the processes of a journey, it stops every power-off request
// of the journey from ending the Wine session.  Its first line names its
// process id, once the window stands: the journeys compare it with the ids
// of their windows' processes, the order in which Wine asks them.
static int RunGuard(const char* logName)
{
    GuardLog = CreateFileA(logName, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, NULL);
    if (GuardLog == INVALID_HANDLE_VALUE)
        return 1;
    WNDCLASSA windowClass;
    ZeroMemory(&windowClass, sizeof windowClass);
    windowClass.lpfnWndProc = GuardProc;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "QvGuard";
    RegisterClassA(&windowClass);
    // Bottom right, clear of the program and the player.
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, "QvGuard", "guard", WS_POPUP | WS_BORDER, 1004, 748, 20, 20,
                                  NULL, NULL, windowClass.hInstance, NULL);
    if (!window)
        return 1;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    char line[32];
    GuardLine(line, wsprintfA(line, "GUARD %lu\r\n", (unsigned long)GetCurrentProcessId()));
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
        DispatchMessageA(&msg);
    CloseHandle(GuardLog);
    return 0;
}

// A window of another program for the journeys of the mouse hook: it logs
// the side buttons, the commands the system makes of them and the wheel, as
// they reach it.  Top right, clear of the program and the player.
static HANDLE OtherLog = INVALID_HANDLE_VALUE;

static void OtherWrite(const char* what, int value)
{
    char line[80];
    int length = wsprintfA(line, "%s %d\r\n", what, value);
    DWORD written = 0;
    WriteFile(OtherLog, line, (DWORD)length, &written, NULL);
}

static LRESULT CALLBACK OtherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_XBUTTONDOWN:
        OtherWrite("XBUTTONDOWN", HIWORD(wParam));
        break;
    case WM_XBUTTONUP:
        OtherWrite("XBUTTONUP", HIWORD(wParam));
        break;
    case WM_APPCOMMAND:
        OtherWrite("APPCOMMAND", GET_APPCOMMAND_LPARAM(lParam));
        break;
    case WM_MOUSEWHEEL:
        OtherWrite("MOUSEWHEEL", GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

static int RunWindow(const char* className, WNDPROC proc, DWORD style, int x, int y, int width, int height)
{
    WNDCLASSA windowClass;
    ZeroMemory(&windowClass, sizeof windowClass);
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    windowClass.lpszClassName = className;
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, className, className, style, x, y, width, height, NULL, NULL,
                                  windowClass.hInstance, NULL);
    if (!window)
        return 1;
    if (style & WS_VISIBLE)
        UpdateWindow(window);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}

static int RunOther(const char* logName)
{
    // Appended to, since the journeys empty the log between their checks.
    OtherLog = CreateFileA(logName, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (OtherLog == INVALID_HANDLE_VALUE)
        return 1;
    int result = RunWindow("QvOther", OtherProc, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700, 60, 280, 200);
    CloseHandle(OtherLog);
    return result;
}

// The taskbar of Wine's desktop shows only once some program has an icon in
// its notification area: this one holds one until it is closed.
static LRESULT CALLBACK TrayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    NOTIFYICONDATAA icon;
    ZeroMemory(&icon, sizeof icon);
    icon.cbSize = sizeof icon;
    icon.hWnd = window;
    icon.uID = 1;
    switch (message) {
    case WM_CREATE:
        icon.uFlags = NIF_ICON | NIF_TIP;
        icon.hIcon = LoadIconA(NULL, (LPCSTR)IDI_APPLICATION);
        lstrcpyA(icon.szTip, "probe");
        Shell_NotifyIconA(NIM_ADD, &icon);
        return 0;
    case WM_DESTROY:
        Shell_NotifyIconA(NIM_DELETE, &icon);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

static int OnOther(int, char** args)
{
    return RunOther(args[0]);
}

static int OnAddIcon(int, char**)
{
    return RunWindow("QvTray", TrayProc, WS_POPUP, 0, 0, 1, 1);
}

static int OnWindowRect(int count, char** args)
{
    for (int waited = 0; waited <= Timeout(count, args, 1); waited += 20) {
        RECT place;
        HWND window = FindWindowA(args[0], NULL);
        if (window && GetWindowRect(window, &place) && place.right > place.left) {
            printf("%ld %ld %ld %ld\n", place.left, place.top, place.right, place.bottom);
            return 0;
        }
        Sleep(20);
    }
    return 1;
}

// Each verb's handler takes the words after the verb, at least as many as its
// row of the table asks for, and gives the exit code.

static int OnWait(int count, char** args)
{
    HWND window = WaitForClass(args[0], Timeout(count, args, 1));
    if (!window)
        return 1;
    RECT client;
    GetClientRect(window, &client);
    MapWindowPoints(window, NULL, (POINT*)&client, 2);
    printf("%lu %ld %ld %ld %ld\n", (unsigned long)(UINT_PTR)window, client.left, client.top, client.right,
           client.bottom);
    return 0;
}

// A window that starts hidden has no client area on the screen to give.
static int OnWindow(int count, char** args)
{
    int timeout = Timeout(count, args, 1);
    for (int waited = 0; waited <= timeout; waited += 20) {
        HWND window = FindWindowA(args[0], NULL);
        if (window) {
            printf("%lu\n", (unsigned long)(UINT_PTR)window);
            return 0;
        }
        Sleep(20);
    }
    return 1;
}

// The input state of the window's thread.
static int OnFocus(int, char** args)
{
    GUITHREADINFO info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    DWORD thread = GetWindowThreadProcessId(ParseWindow(args[0]), NULL);
    if (!thread || !GetGUIThreadInfo(thread, &info))
        return 1;
    printf("active %lu focus %lu capture %lu menu %lu flags %lX\n", (unsigned long)(UINT_PTR)info.hwndActive,
           (unsigned long)(UINT_PTR)info.hwndFocus, (unsigned long)(UINT_PTR)info.hwndCapture,
           (unsigned long)(UINT_PTR)info.hwndMenuOwner, (unsigned long)info.flags);
    return 0;
}

static int OnGone(int count, char** args)
{
    HWND window = ParseWindow(args[0]);
    for (int waited = 0; waited <= Timeout(count, args, 1); waited += 20) {
        if (!IsWindow(window))
            return 0;
        Sleep(20);
    }
    return 1;
}

static int OnActivate(int, char** args)
{
    return Activate(ParseWindow(args[0])) ? 0 : 1;
}

static int OnDeactivate(int, char**)
{
    SetForegroundWindow(GetDesktopWindow());
    Sleep(150);
    return 0;
}

static int OnForeground(int, char**)
{
    printf("%lu\n", (unsigned long)(UINT_PTR)GetForegroundWindow());
    return 0;
}

static int OnClip(int, char**)
{
    RECT clip;
    GetClipCursor(&clip);
    printf("%ld %ld %ld %ld\n", clip.left, clip.top, clip.right, clip.bottom);
    return 0;
}

static int OnFind(int count, char** args)
{
    for (int waited = 0; waited <= Timeout(count, args, 1); waited += 20) {
        HWND window = FindWindowA("#32770", args[0]);
        if (window) {
            printf("%lu\n", (unsigned long)(UINT_PTR)window);
            return 0;
        }
        Sleep(20);
    }
    return 1;
}

static int OnText(int count, char** args)
{
    HWND window = ParseWindow(args[0]);
    if (count >= 2)
        window = GetDlgItem(window, (int)strtol(args[1], NULL, 0));
    char text[1024] = "";
    SendMessageA(window, WM_GETTEXT, sizeof text, (LPARAM)text);
    printf("%s\n", text);
    return 0;
}

// The text of a window of another process in any script: asked for wide
// and printed as UTF-8, whatever this program's own code page.
static int OnUnicodeText(int count, char** args)
{
    HWND window = ParseWindow(args[0]);
    if (count >= 2)
        window = GetDlgItem(window, (int)strtol(args[1], NULL, 0));
    WCHAR text[1024] = L"";
    SendMessageW(window, WM_GETTEXT, sizeof text / sizeof text[0], (LPARAM)text);
    char bytes[4096];
    int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL);
    if (length > 0)
        fwrite(bytes, 1, length - 1, stdout);
    printf("\n");
    return 0;
}

// Sets a dialog item's text as typing would, the text in any script: taken
// wide from the command line, which this program's code page would cut.
static int OnSetText(int count, char**)
{
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 5 || count < 3)
        return 2;
    HWND window = GetDlgItem((HWND)(UINT_PTR)wcstoul(argv[2], NULL, 0), (int)wcstol(argv[3], NULL, 0));
    int done = SendMessageW(window, WM_SETTEXT, 0, (LPARAM)argv[4]) != 0;
    LocalFree(argv);
    return done ? 0 : 1;
}

static int OnCommand(int, char** args)
{
    return PostMessageA(ParseWindow(args[0]), WM_COMMAND, atoi(args[1]), 0) ? 0 : 1;
}

static int OnIconic(int, char** args)
{
    printf("%d\n", IsIconic(ParseWindow(args[0])) ? 1 : 0);
    return 0;
}

static int OnVisible(int, char** args)
{
    printf("%d\n", IsWindowVisible(ParseWindow(args[0])) ? 1 : 0);
    return 0;
}

static BOOL CALLBACK PrintChild(HWND child, LPARAM)
{
    char name[80] = "";
    GetClassNameA(child, name, sizeof name);
    RECT place;
    GetWindowRect(child, &place);
    printf("%s %ld %ld %ld %ld %d\n", name, place.left, place.top, place.right, place.bottom,
           IsWindowVisible(child) ? 1 : 0);
    return TRUE;
}

// The notification area: the taskbar's rectangle, then each of its windows.
static int OnTray(int count, char** args)
{
    int timeout = Timeout(count, args, 0);
    for (int waited = 0; waited <= timeout; waited += 20) {
        HWND bar = FindWindowA("Shell_TrayWnd", NULL);
        RECT place;
        if (bar && GetWindowRect(bar, &place) && place.bottom > place.top) {
            printf("Shell_TrayWnd %ld %ld %ld %ld %d\n", place.left, place.top, place.right, place.bottom,
                   IsWindowVisible(bar) ? 1 : 0);
            EnumChildWindows(bar, PrintChild, 0);
            return 0;
        }
        Sleep(20);
    }
    return 1;
}

static int OnMinimize(int, char** args)
{
    HWND window = ParseWindow(args[0]);
    PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    for (int waited = 0; waited < 2000; waited += 20) {
        if (IsIconic(window))
            return 0;
        Sleep(20);
    }
    return 1;
}

static int OnClose(int, char** args)
{
    return PostMessageA(ParseWindow(args[0]), WM_CLOSE, 0, 0) ? 0 : 1;
}

static int OnCloseClass(int, char** args)
{
    HWND window = FindWindowA(args[0], NULL);
    return window && PostMessageA(window, WM_CLOSE, 0, 0) ? 0 : 1;
}

static int OnCount(int, char** args)
{
    ClassCount counting = { args[0], 0 };
    EnumWindows(CountWindow, (LPARAM)&counting);
    printf("%d\n", counting.count);
    return 0;
}

static int OnPid(int, char** args)
{
    DWORD process = 0;
    if (!GetWindowThreadProcessId(ParseWindow(args[0]), &process))
        return 1;
    printf("%lu\n", (unsigned long)process);
    return 0;
}

static int OnReason(int, char** args)
{
    char text[512] = "";
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL,
                                  strtoul(args[0], NULL, 0), 0, text, sizeof text, NULL);
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == ' '))
        text[--length] = '\0';
    printf("%s\n", text);
    return 0;
}

static int OnFill(int, char** args)
{
    return PrintFill(ParseWindow(args[0]));
}

static int OnSysColor(int, char** args)
{
    COLORREF colour = GetSysColor(atoi(args[0]));
    printf("%02X%02X%02X\n", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return 0;
}

static int OnAnswers(int, char** args)
{
    DWORD_PTR result = 0;
    LRESULT answered = SendMessageTimeoutA(ParseWindow(args[0]), WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                                           (UINT)atoi(args[1]), &result);
    printf("%d\n", answered ? 1 : 0);
    return 0;
}

static int OnGuard(int, char** args)
{
    return RunGuard(args[0]);
}

static DWORD WINAPI NeverRuns(void*)
{
    return 0;
}

// The ids of processes and threads come from one pool, from which the Wine
// server hands out freed ones again, oldest first, while many are free, and
// new ones above all the others, one after the other, once few are.
// Threads made and held here take the freed ones until a long run of new
// ones comes, above the given id: the next process started then comes after
// that process.  "ready" goes to FILE; the threads are held until this
// program is ended.
static int OnHoldIds(int, char** args)
{
    DWORD above = strtoul(args[0], NULL, 0);
    const int MostThreads = 20000;
    const int NewInARow = 64;
    const DWORD IdStep = 4;
    int made = 0, inARow = 0;
    DWORD id = 0, last = 0;
    while (made < MostThreads && inARow < NewInARow) {
        if (!CreateThread(NULL, 4096, NeverRuns, NULL, CREATE_SUSPENDED | STACK_SIZE_PARAM_IS_A_RESERVATION, &id))
            return 1;
        ++made;
        inARow = id > above && id == last + IdStep ? inARow + 1 : 0;
        last = id;
    }
    FILE* ready = fopen(args[1], "w");
    if (!ready)
        return 1;
    fprintf(ready, "ready %d\n", made);
    fclose(ready);
    Sleep(INFINITE);
    return 0;
}

struct Verb {
    const char* name;
    int arguments;          // the fewest words after the verb
    int (*run)(int count, char** args);
    const char* synopsis;   // the words after the verb
    const char* help;       // what it prints or does
};

static const Verb Verbs[] = {
    { "wait", 1, OnWait, "CLASS [MS]", "HWND LEFT TOP RIGHT BOTTOM (client area on the screen)" },
    { "window", 1, OnWindow, "CLASS [MS]", "HWND of a top-level window of that class, shown or hidden" },
    { "focus", 1, OnFocus, "HWND", "the active, focus, capture and menu windows of the window's thread, and its flags" },
    { "gone", 1, OnGone, "HWND [MS]", "waits until the window no longer exists" },
    { "activate", 1, OnActivate, "HWND", "makes the window the foreground window" },
    { "deactivate", 0, OnDeactivate, "", "gives the foreground to the desktop" },
    { "foreground", 0, OnForeground, "", "HWND of the foreground window" },
    { "clip", 0, OnClip, "", "LEFT TOP RIGHT BOTTOM of the cursor clip" },
    { "find", 1, OnFind, "CAPTION [MS]", "HWND of a dialog (#32770) with that caption" },
    { "text", 1, OnText, "HWND [ITEM]", "the window's (or its dialog item's) text" },
    { "textw", 1, OnUnicodeText, "HWND [ITEM]", "the same in any script, as UTF-8" },
    { "settext", 3, OnSetText, "HWND ITEM TEXT", "sets the dialog item's text, TEXT in any script" },
    { "command", 2, OnCommand, "HWND ID", "posts WM_COMMAND ID to the window" },
    { "iconic", 1, OnIconic, "HWND", "1 when minimised, else 0" },
    { "visible", 1, OnVisible, "HWND", "1 when shown, else 0" },
    { "tray", 0, OnTray, "[MS]",
      "the taskbar's rectangle once it has one, then each of its windows: CLASS LEFT TOP RIGHT BOTTOM VISIBLE" },
    { "minimize", 1, OnMinimize, "HWND", "minimises the window, as its Minimize button would" },
    { "close", 1, OnClose, "HWND", "posts WM_CLOSE to the window" },
    { "closeclass", 1, OnCloseClass, "CLASS", "posts WM_CLOSE to the first window of that class" },
    { "count", 1, OnCount, "CLASS", "how many top-level windows have exactly that class" },
    { "pid", 1, OnPid, "HWND", "the id of the process that owns the window" },
    { "reason", 1, OnReason, "ERROR", "the system's text for an error code, without its line break" },
    { "fill", 1, OnFill, "HWND", "RRGGBB when the client area is one colour, else \"mixed\"" },
    { "syscolor", 1, OnSysColor, "INDEX", "RRGGBB of that system colour" },
    { "answers", 2, OnAnswers, "HWND MS",
      "1 when the window's thread answers a message within MS milliseconds, else 0" },
    { "holdids", 2, OnHoldIds, "ID FILE",
      "holds threads until one's id is above ID, writes \"ready\" to FILE, and holds them until ended" },
    { "other", 1, OnOther, "FILE",
      "a window of another program that logs the side buttons, WM_APPCOMMAND and the wheel it gets to FILE "
      "until it is closed" },
    { "addicon", 0, OnAddIcon, "", "holds an icon in the notification area until its window (QvTray) is closed" },
    { "windowrect", 1, OnWindowRect, "CLASS [MS]", "LEFT TOP RIGHT BOTTOM of that class's window, once it has a size" },
    { "guard", 1, OnGuard, "FILE",
      "a window that refuses the end of the session: logs its process id to FILE once it stands (GUARD ID), then "
      "each WM_QUERYENDSESSION and WM_ENDSESSION, until it is closed" },
};
static const int VerbCount = sizeof Verbs / sizeof Verbs[0];

static int PrintUsage()
{
    fprintf(stderr, "usage: qvprobe VERB ARGUMENTS...\n");
    for (int i = 0; i < VerbCount; ++i)
        fprintf(stderr, "  %-10s %-13s -> %s\n", Verbs[i].name, Verbs[i].synopsis, Verbs[i].help);
    return 2;
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return PrintUsage();
    int count = argc - 2;
    for (int i = 0; i < VerbCount; ++i) {
        if (!strcmp(argv[1], Verbs[i].name))
            return count >= Verbs[i].arguments ? Verbs[i].run(count, argv + 2) : PrintUsage();
    }
    return PrintUsage();
}
