// One command to the player (the next track, as keys) against two bare
// SendMessageA calls to the same player window, and the command after the
// cached handle has gone stale, with the
// search running over N top-level windows.  Then the same to a player of
// version 0x5092, which takes the command as one WM_COMMAND: against one bare
// SendMessageA, and the first contact with a newly found window (the search,
// the version query and the command) against the command to the known one.
// The player is a bare window of the player's class in a second process: this
// program started again with "/player VERSION", so that every message crosses
// processes as it does to the real player, and nothing but the message itself
// is measured there.
//
//   link_bench [BUILD_DIR]      (the folder is not used)
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <algorithm>
#include <vector>
#include "settings/Settings.h"
#include "player/Player.h"
#include "player/PlayerCommandForms.h"
#include "tools/bench/BenchReport.h"
#include "tools/bench/PlayerProcess.h"

static double Microseconds()
{
    return BenchSeconds() * 1e6;
}

namespace {

const char PlayerClassName[] = "Winamp v1.x";
const char FillerClassName[] = "LinkBenchFiller";
const int CachedRuns = 3000;
const int FirstContactRuns = 1000;
LRESULT PlayerVersion;

struct SearchSize {
    int windows;
    int runs;
};
const SearchSize SearchSizes[] = { { 10, 500 }, { 100, 300 }, { 1000, 100 } };

LRESULT CALLBACK PlayerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_COMMAND)
        return 0;
    if (message == WM_USER)
        return lParam == 0 ? PlayerVersion : 0;
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int RunPlayer(const char* version)
{
    PlayerVersion = strtol(version, NULL, 16);
    return RunPlayerWindow(PlayerProc, "bench player");
}

void StopPlayer(HWND player, PROCESS_INFORMATION* process)
{
    PostMessageA(player, WM_CLOSE, 0, 0);
    WaitForSingleObject(process->hProcess, 10000);
    CloseHandle(process->hThread);
    CloseHandle(process->hProcess);
}

HWND StaleWindow()
{
    HWND window = CreateWindowExA(0, FillerClassName, "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, NULL, NULL);
    DestroyWindow(window);
    return window;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && !lstrcmpA(argv[1], "/player"))
        return RunPlayer(argv[2]);

    WNDCLASSA fillerClass;
    ZeroMemory(&fillerClass, sizeof fillerClass);
    fillerClass.lpfnWndProc = DefWindowProcA;
    fillerClass.hInstance = GetModuleHandleA(NULL);
    fillerClass.lpszClassName = FillerClassName;
    RegisterClassA(&fillerClass);

    PROCESS_INFORMATION process;
    HWND player = StartPlayerProcess("/player 0", &process);
    if (!player) {
        fprintf(stderr, "no player\n");
        return 1;
    }
    Settings settings;
    Player remote(&settings);
    WinampLink& link = remote.link;
    link.LocateWinamp();
    const PlayerCommandForm& next = PlayerCommandForms[NextTrackCommand];

    // Alternating, so that both see the same machine load.
    std::vector<double> linked, bare;
    for (int i = 0; i < CachedRuns; ++i) {
        double start = Microseconds();
        remote.Send(NextTrackCommand);
        double middle = Microseconds();
        SendMessageA(player, WM_KEYDOWN, next.key, next.keyLParam);
        SendMessageA(player, WM_KEYUP, next.key, next.keyLParam | KeyUpFlags);
        double end = Microseconds();
        linked.push_back(middle - start);
        bare.push_back(end - middle);
    }
    double cached = BenchMedian(linked);
    BenchRow("Send(NextTrackCommand), cached player window, median", cached, "us", "two bare SendMessageA, median",
        BenchMedian(bare));

    // Windows made after the player stand before it, so the search visits
    // every one of them first.
    std::vector<HWND> fillers;
    for (size_t s = 0; s < sizeof SearchSizes / sizeof SearchSizes[0]; ++s) {
        while ((int)fillers.size() < SearchSizes[s].windows)
            fillers.push_back(CreateWindowExA(0, FillerClassName, "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, NULL, NULL));
        HWND stale = StaleWindow();
        std::vector<double> searched;
        for (int i = 0; i < SearchSizes[s].runs; ++i) {
            link.playerWindow = stale;
            double start = Microseconds();
            remote.Send(NextTrackCommand);
            searched.push_back(Microseconds() - start);
        }
        if (link.playerWindow != player) {
            fprintf(stderr, "search found %p, not %p\n", (void*)link.playerWindow, (void*)player);
            return 1;
        }
        char figure[96];
        wsprintfA(figure, "Send(NextTrackCommand), stale handle, %d windows before the player, median", SearchSizes[s].windows);
        BenchRow(figure, BenchMedian(searched), "us", "Send(NextTrackCommand), cached, median", cached);
    }

    for (size_t i = 0; i < fillers.size(); ++i)
        DestroyWindow(fillers[i]);
    StopPlayer(player, &process);

    // A player of today: one WM_COMMAND a command.
    player = StartPlayerProcess("/player 5092", &process);
    if (!player) {
        fprintf(stderr, "no player\n");
        return 1;
    }
    link.LocateWinamp();
    remote.Send(NextTrackCommand);
    if (!link.UsesPlayerCommands()) {
        fprintf(stderr, "the player's version was not taken\n");
        return 1;
    }
    linked.clear();
    bare.clear();
    for (int i = 0; i < CachedRuns; ++i) {
        double start = Microseconds();
        remote.Send(NextTrackCommand);
        double middle = Microseconds();
        SendMessageA(player, WM_COMMAND, 40048, 0);
        double end = Microseconds();
        linked.push_back(middle - start);
        bare.push_back(end - middle);
    }
    double command = BenchMedian(linked);
    BenchRow("Send(NextTrackCommand) as WM_COMMAND (0x5092), known window, median", command, "us",
        "one bare SendMessageA, median", BenchMedian(bare));

    std::vector<double> firstContacts;
    for (int i = 0; i < FirstContactRuns; ++i) {
        link.playerWindow = StaleWindow();
        double start = Microseconds();
        remote.Send(NextTrackCommand);
        firstContacts.push_back(Microseconds() - start);
    }
    if (link.playerWindow != player || !link.UsesPlayerCommands()) {
        fprintf(stderr, "the first contact did not reach the player's commands\n");
        return 1;
    }
    BenchRow("first contact: search, version query, WM_COMMAND, median", BenchMedian(firstContacts), "us",
        "the command to the known window, median", command);

    StopPlayer(player, &process);
    return 0;
}
