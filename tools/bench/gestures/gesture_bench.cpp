// A click's way to the player: from WM_RBUTTONUP reaching the program's window
// procedure to the player's window procedure receiving the command, against a
// bare SendMessageA round trip to the same player window.  Then a burst of
// clicks as fast as the message queue takes them: each must give one command.
// Both for a player of version 0x16AF, which takes the command as WM_KEYDOWN,
// and for one of version 0x5092, which takes it as WM_COMMAND.
//
// The player is this program started again with the argument "player" and
// its version: a window of the player's class that stamps the time of every
// WM_KEYDOWN or WM_COMMAND into memory shared with the measuring process.
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <algorithm>
#include <vector>
#include "app/AppWindow.h"
#include "settings/Settings.h"
#include "tools/bench/BenchReport.h"
#include "tools/bench/PlayerProcess.h"

namespace {

struct SharedPlayerState {
    LONGLONG lastCommand;   // performance counter at the latest WM_KEYDOWN or WM_COMMAND
    LONG commands;
};

const char SharedName[] = "QelVornikGestureBenchPlayer";

SharedPlayerState* MapShared(HANDLE* mapping)
{
    *mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, 0, sizeof(SharedPlayerState),
                                  SharedName);
    return (SharedPlayerState*)MapViewOfFile(*mapping, FILE_MAP_WRITE, 0, 0, sizeof(SharedPlayerState));
}

SharedPlayerState* shared;
LRESULT PlayerVersion;

LRESULT CALLBACK PlayerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN || message == WM_COMMAND) {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        shared->lastCommand = now.QuadPart;
        ++shared->commands;
        return 0;
    }
    if (message == WM_USER)
        return lParam == 0 ? PlayerVersion : 0;
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int RunPlayer(const char* version)
{
    PlayerVersion = strtol(version, NULL, 16);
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

const int Clicks = 10000;

// The click figure and the burst against one player, started with the
// argument given and closed again.  Gives 0 when a click went missing.
int MeasureClicks(HWND window, const char* playerArgument, const char* clickFigure, const char* burstFigure)
{
    PROCESS_INFORMATION process;
    HWND player = StartPlayerProcess(playerArgument, &process);
    if (!player)
        return 0;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    double toMs = 1000.0 / frequency.QuadPart;

    // The first contact with the window asks its version: not measured.
    WindowProc(window, WM_RBUTTONDOWN, 0, 0);
    WindowProc(window, WM_RBUTTONUP, 0, 0);
    std::vector<double> clickTimes, bareTimes;
    for (int i = 0; i < Clicks; ++i) {
        WindowProc(window, WM_RBUTTONDOWN, 0, 0);
        LARGE_INTEGER before;
        QueryPerformanceCounter(&before);
        WindowProc(window, WM_RBUTTONUP, 0, 0);
        clickTimes.push_back((shared->lastCommand - before.QuadPart) * toMs);

        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        SendMessageA(player, WM_NULL, 0, 0);
        QueryPerformanceCounter(&end);
        bareTimes.push_back((end.QuadPart - start.QuadPart) * toMs);
    }
    BenchRow(clickFigure, BenchMedian(clickTimes), "ms", "bare SendMessageA round trip", BenchMedian(bareTimes));

    // The burst: clicks posted in batches the queue can hold, each batch then
    // dispatched by the ordinary loop.
    LONG before = shared->commands;
    const int batch = 1000;
    for (int posted = 0; posted < Clicks; posted += batch) {
        for (int i = 0; i < batch; ++i) {
            PostMessageA(window, WM_RBUTTONDOWN, 0, 0);
            PostMessageA(window, WM_RBUTTONUP, 0, 0);
        }
        Pump();
    }
    LONG commands = shared->commands - before;
    BenchRow(burstFigure, commands, "count", "clicks posted", Clicks);

    PostMessageA(player, WM_CLOSE, 0, 0);
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return commands == Clicks;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && !lstrcmpA(argv[1], "player"))
        return RunPlayer(argv[2]);

    HANDLE mapping;
    shared = MapShared(&mapping);
    TheAppWindow = new AppWindow;
    TheAppWindow->CreateMainWindow(GetModuleHandleA(NULL), NULL, SW_SHOWNOACTIVATE);
    HWND window = TheAppWindow->window;

    int complete = MeasureClicks(window, "player 16AF", "click release to player WM_KEYDOWN, median",
                                 "burst of 10000 clicks: commands received");
    complete &= MeasureClicks(window, "player 5092", "click release to player WM_COMMAND (0x5092), median",
                              "burst of 10000 clicks to 0x5092: commands received");

    DestroyWindow(window);
    delete TheAppWindow;
    return complete ? 0 : 1;
}
