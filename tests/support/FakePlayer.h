// A player window in the test's own process: a top-level window of the
// player's class that records every key and WM_USER message it receives and
// answers the queries from its fields.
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

    // Key presses and jumps only: what the player acts on.
    std::vector<PlayerMessage> Commands() const;

    HWND window;
    std::vector<PlayerMessage> received;
    LRESULT version;        // WM_USER 0
    LRESULT playState;      // WM_USER 104: 1 playing, 3 paused, 0 stopped
    LRESULT lengthSeconds;  // WM_USER 105, wParam 1
    LRESULT positionMs;     // WM_USER 105, wParam 0
    LRESULT jumpResult;     // WM_USER 106: 0 for success
    LRESULT keyResult;      // what WM_KEYDOWN and WM_KEYUP give

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    char className[80];
};

// Shorthands for expected tables.
PlayerMessage KeyDown(WPARAM key, LPARAM lParam);
PlayerMessage KeyUp(WPARAM key, LPARAM lParam);
PlayerMessage Jump(WPARAM positionMs);
