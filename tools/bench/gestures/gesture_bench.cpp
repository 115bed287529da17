// A click's way to the player: from WM_RBUTTONUP reaching the program's window
// procedure to the player's window procedure receiving WM_KEYDOWN, against a
// bare SendMessageA round trip to the same player window.  Then a burst of
// clicks as fast as the message queue takes them: each must give one command.
//
// The player is this program started a second time with the argument
// "player": a window of the player's class that stamps the time of every
// WM_KEYDOWN into memory shared with the measuring process.
#include <windows.h>
#include <stdio.h>
#include <algorithm>
#include <vector>
#include "app/AppWindow.h"
#include "settings/Settings.h"
#include "tools/bench/BenchReport.h"
#include "tools/bench/PlayerProcess.h"

namespace {

struct SharedPlayerState {
    LONGLONG lastKeyDown;   // performance counter at the latest WM_KEYDOWN
    LONG keyDowns;
};

const char SharedName[] = "QelVornikGestureBenchPlayer";

SharedPlayerState* MapShared(HANDLE* mapping)
{
    *mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, 0, sizeof(SharedPlayerState),
                                  SharedName);
    return (SharedPlayerState*)MapViewOfFile(*mapping, FILE_MAP_WRITE, 0, 0, sizeof(SharedPlayerState));
}

SharedPlayerState* shared;

LRESULT CALLBACK PlayerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN) {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        shared->lastKeyDown = now.QuadPart;
        ++shared->keyDowns;
        return 0;
    }
    if (message == WM_USER)
        return lParam == 0 ? 0x16AF : 0;
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int RunPlayer()
{
    HANDLE mapping;
    shared = MapShared(&mapping);
    return RunPlayerWindow(PlayerProc, "bench player");
}

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && !lstrcmpA(argv[1], "player"))
        return RunPlayer();

    HANDLE mapping;
    shared = MapShared(&mapping);
    PROCESS_INFORMATION process;
    HWND player = StartPlayerProcess("player", &process);
    if (!player)
        return 1;

    TheAppWindow = new AppWindow;
    TheAppWindow->CreateMainWindow(GetModuleHandleA(NULL), NULL, SW_SHOWNOACTIVATE);
    HWND window = TheAppWindow->window;

    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    double toMs = 1000.0 / frequency.QuadPart;

    const int clicks = 10000;
    std::vector<double> clickTimes, bareTimes;
    for (int i = 0; i < clicks; ++i) {
        WindowProc(window, WM_RBUTTONDOWN, 0, 0);
        LARGE_INTEGER before;
        QueryPerformanceCounter(&before);
        WindowProc(window, WM_RBUTTONUP, 0, 0);
        clickTimes.push_back((shared->lastKeyDown - before.QuadPart) * toMs);

        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        SendMessageA(player, WM_NULL, 0, 0);
        QueryPerformanceCounter(&end);
        bareTimes.push_back((end.QuadPart - start.QuadPart) * toMs);
    }
    BenchRow("click release to player WM_KEYDOWN, median", BenchMedian(clickTimes), "ms", "bare SendMessageA round trip",
        BenchMedian(bareTimes));

    // The burst: clicks posted in batches the queue can hold, each batch then
    // dispatched by the ordinary loop.
    LONG before = shared->keyDowns;
    const int batch = 1000;
    for (int posted = 0; posted < clicks; posted += batch) {
        for (int i = 0; i < batch; ++i) {
            PostMessageA(window, WM_RBUTTONDOWN, 0, 0);
            PostMessageA(window, WM_RBUTTONUP, 0, 0);
        }
        Pump();
    }
    LONG commands = shared->keyDowns - before;
    BenchRow("burst of 10000 clicks: commands received", commands, "count", "clicks posted", clicks);

    DestroyWindow(window);
    delete TheAppWindow;
    PostMessageA(player, WM_CLOSE, 0, 0);
    WaitForSingleObject(process.hProcess, 5000);
    return commands == clicks ? 0 : 1;
}
