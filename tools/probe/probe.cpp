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
    return 2;
}
