// A small command-line helper for the journeys: it looks at windows from
// inside the Wine desktop, where the X tools cannot see them, and prints what
// it finds on one line.
//
//   qvprobe wait CLASS [MS]         -> HWND LEFT TOP RIGHT BOTTOM (client area on the screen)
//   qvprobe gone HWND [MS]          -> waits until the window no longer exists
//   qvprobe activate HWND           -> makes the window the foreground window
//   qvprobe deactivate              -> gives the foreground to the desktop
//   qvprobe foreground              -> HWND of the foreground window
//   qvprobe clip                    -> LEFT TOP RIGHT BOTTOM of the cursor clip
//   qvprobe find CAPTION [MS]       -> HWND of a dialog (#32770) with that caption
//   qvprobe text HWND [ITEM]        -> the window's (or its dialog item's) text
//   qvprobe command HWND ID         -> posts WM_COMMAND ID to the window
//   qvprobe iconic HWND             -> 1 when minimised, else 0
//   qvprobe minimize HWND           -> minimises the window, as its Minimize button would
//   qvprobe close HWND              -> posts WM_CLOSE to the window
//   qvprobe count CLASS             -> how many top-level windows have exactly that class
//   qvprobe pid HWND                -> the id of the process that owns the window
//   qvprobe reason ERROR            -> the system's text for an error code, without its line break
//   qvprobe fill HWND               -> RRGGBB when the client area is one colour, else "mixed"
//   qvprobe syscolor INDEX          -> RRGGBB of that system colour
//   qvprobe answers HWND MS         -> 1 when the window's thread answers a message
//                                      within MS milliseconds, else 0
//   qvprobe guard FILE              -> a window that refuses the end of the session and
//                                      logs each WM_QUERYENDSESSION and WM_ENDSESSION to FILE
//                                      until it is closed
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static HWND ParseWindow(const char* text)
{
    return (HWND)(UINT_PTR)strtoul(text, NULL, 0);
}

static int Timeout(int argc, char** argv, int index)
{
    return argc > index ? atoi(argv[index]) : 10000;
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

static void GuardWrite(const char* what, WPARAM wParam, LPARAM lParam)
{
    char line[80];
    int length = wsprintfA(line, "%s %08lX %08lX\r\n", what, (unsigned long)wParam, (unsigned long)lParam);
    DWORD written = 0;
    WriteFile(GuardLog, line, (DWORD)length, &written, NULL);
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

// Asked first because it starts first, it stops every power-off request of
// the journeys from ending the Wine session.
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
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
        DispatchMessageA(&msg);
    CloseHandle(GuardLog);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const char* verb = argv[1];
    if (!strcmp(verb, "wait") && argc >= 3) {
        HWND window = WaitForClass(argv[2], Timeout(argc, argv, 3));
        if (!window)
            return 1;
        RECT client;
        GetClientRect(window, &client);
        MapWindowPoints(window, NULL, (POINT*)&client, 2);
        printf("%lu %ld %ld %ld %ld\n", (unsigned long)(UINT_PTR)window, client.left, client.top, client.right,
               client.bottom);
        return 0;
    }
    if (!strcmp(verb, "gone") && argc >= 3) {
        HWND window = ParseWindow(argv[2]);
        for (int waited = 0; waited <= Timeout(argc, argv, 3); waited += 20) {
            if (!IsWindow(window))
                return 0;
            Sleep(20);
        }
        return 1;
    }
    if (!strcmp(verb, "activate") && argc >= 3)
        return Activate(ParseWindow(argv[2])) ? 0 : 1;
    if (!strcmp(verb, "deactivate")) {
        SetForegroundWindow(GetDesktopWindow());
        Sleep(150);
        return 0;
    }
    if (!strcmp(verb, "foreground")) {
        printf("%lu\n", (unsigned long)(UINT_PTR)GetForegroundWindow());
        return 0;
    }
    if (!strcmp(verb, "clip")) {
        RECT clip;
        GetClipCursor(&clip);
        printf("%ld %ld %ld %ld\n", clip.left, clip.top, clip.right, clip.bottom);
        return 0;
    }
    if (!strcmp(verb, "find") && argc >= 3) {
        for (int waited = 0; waited <= Timeout(argc, argv, 3); waited += 20) {
            HWND window = FindWindowA("#32770", argv[2]);
            if (window) {
                printf("%lu\n", (unsigned long)(UINT_PTR)window);
                return 0;
            }
            Sleep(20);
        }
        return 1;
    }
    if (!strcmp(verb, "text") && argc >= 3) {
        HWND window = ParseWindow(argv[2]);
        if (argc >= 4)
            window = GetDlgItem(window, (int)strtol(argv[3], NULL, 0));
        char text[1024] = "";
        SendMessageA(window, WM_GETTEXT, sizeof text, (LPARAM)text);
        printf("%s\n", text);
        return 0;
    }
    if (!strcmp(verb, "command") && argc >= 4)
        return PostMessageA(ParseWindow(argv[2]), WM_COMMAND, atoi(argv[3]), 0) ? 0 : 1;
    if (!strcmp(verb, "iconic") && argc >= 3) {
        printf("%d\n", IsIconic(ParseWindow(argv[2])) ? 1 : 0);
        return 0;
    }
    if (!strcmp(verb, "minimize") && argc >= 3) {
        HWND window = ParseWindow(argv[2]);
        PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        for (int waited = 0; waited < 2000; waited += 20) {
            if (IsIconic(window))
                return 0;
            Sleep(20);
        }
        return 1;
    }
    if (!strcmp(verb, "close") && argc >= 3)
        return PostMessageA(ParseWindow(argv[2]), WM_CLOSE, 0, 0) ? 0 : 1;
    if (!strcmp(verb, "count") && argc >= 3) {
        ClassCount counting = { argv[2], 0 };
        EnumWindows(CountWindow, (LPARAM)&counting);
        printf("%d\n", counting.count);
        return 0;
    }
    if (!strcmp(verb, "pid") && argc >= 3) {
        DWORD process = 0;
        if (!GetWindowThreadProcessId(ParseWindow(argv[2]), &process))
            return 1;
        printf("%lu\n", (unsigned long)process);
        return 0;
    }
    if (!strcmp(verb, "reason") && argc >= 3) {
        char text[512] = "";
        DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL,
                                      strtoul(argv[2], NULL, 0), 0, text, sizeof text, NULL);
        while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == ' '))
            text[--length] = '\0';
        printf("%s\n", text);
        return 0;
    }
    if (!strcmp(verb, "fill") && argc >= 3)
        return PrintFill(ParseWindow(argv[2]));
    if (!strcmp(verb, "syscolor") && argc >= 3) {
        COLORREF colour = GetSysColor(atoi(argv[2]));
        printf("%02X%02X%02X\n", GetRValue(colour), GetGValue(colour), GetBValue(colour));
        return 0;
    }
    if (!strcmp(verb, "answers") && argc >= 4) {
        DWORD_PTR result = 0;
        LRESULT answered = SendMessageTimeoutA(ParseWindow(argv[2]), WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                                               (UINT)atoi(argv[3]), &result);
        printf("%d\n", answered ? 1 : 0);
        return 0;
    }
    if (!strcmp(verb, "guard") && argc >= 3)
        return RunGuard(argv[2]);
    return 2;
}
