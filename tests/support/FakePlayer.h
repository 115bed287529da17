// A player window in the test's own process: a top-level window of the
// player's class that records every key, command and WM_USER message it
// receives and answers the queries from its fields.
#pragma once
#include <windows.h>
#include <vector>
#include <ostream>

struct PlayerMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const PlayerMessage& other) const
    {
        return message == other.message && wParam == other.wParam && lParam == other.lParam;
    }
};
void PrintTo(const PlayerMessage& message, std::ostream* out);

class FakePlayer {
public:
    explicit FakePlayer(const char* className = "Winamp v1.x");
    ~FakePlayer();

    // Key presses, commands and jumps only: what the player acts on.
    std::vector<PlayerMessage> Commands() const;

    HWND window;
    std::vector<PlayerMessage> received;
    LRESULT version;        // WM_USER 0
    LRESULT playState;      // WM_USER 104: 1 playing, 3 paused, 0 stopped
    LRESULT lengthSeconds;  // WM_USER 105, wParam 1
    LRESULT positionMs;     // WM_USER 105, wParam 0
    LRESULT jumpResult;     // WM_USER 106: 0 for success
    LRESULT volume;         // WM_USER 122, wParam -666: 0 to 255
    LRESULT keyResult;      // what WM_KEYDOWN and WM_KEYUP give
    LRESULT commandResult;  // what WM_COMMAND gives
    // A player on a thread of its own can hang: after this many more answers
    // the next message is recorded and then left unanswered until hangEnd is
    // set.  -1: it never hangs.
    int answersBeforeHang;
    HANDLE hangEnd;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    WCHAR className[80];
};

// A FakePlayer whose window lives on a thread of its own, as the real player's
// lives in its own process: messages to it wait for that thread, and can time
// out.  What it received may be read once it has stopped.
class PlayerThread {
public:
    explicit PlayerThread(LRESULT version);
    ~PlayerThread();

    // The message after that many more answers gets none until Resume.
    void HangAfter(int answers);
    void Resume();
    // Ends the hang, closes the window and waits for the thread to end.
    void Stop();

    HWND window;
    std::vector<PlayerMessage> received;    // complete after Stop

private:
    static DWORD WINAPI Run(void* context);
    LRESULT version;
    HANDLE thread;
    DWORD threadId;
    HANDLE ready;
    HANDLE hangEnd;
};

// Shorthands for expected tables.
PlayerMessage KeyDown(WPARAM key, LPARAM lParam);
PlayerMessage KeyUp(WPARAM key, LPARAM lParam);
PlayerMessage Jump(WPARAM positionMs);
PlayerMessage Command(WPARAM id);
PlayerMessage Query(WPARAM wParam, LPARAM lParam);
