// The stand-in player in a process of its own, as the real player would be.
// Only one player may stand on the desktop while these run.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

// The window class of the stand-in in its media-key mode: not the player's.
extern const char MediaKeyListenerClassName[];

// The first visible window of the class on the desktop (of any process),
// waiting up to timeoutMs for it to appear; null when none did.
HWND WaitForWindowOfClass(const char* className, int timeoutMs);
// The same for the player's window.
HWND WaitForPlayerWindow(int timeoutMs);

class StandinProcess {
public:
    StandinProcess();
    ~StandinProcess();      // closes the player and waits for its end

    // Starts the test program's copy of the stand-in with these options and a
    // log of its own; gives 1 once its window, of the player's class unless
    // another is named, stands.
    int Start(const std::string& options, const char* className = 0);
    // Takes on a player started by someone else.
    int Attach(HWND playerWindow, const std::string& logName);
    void Close();
    // What the player logged, one entry a line.
    std::vector<std::string> LogLines() const;
    // The full name of the program that runs as the player.
    std::string ProgramName() const;

    HWND window;
    HANDLE process;
    std::string logName;
};
