#include "support/FakePlayer.h"

void PrintTo(const PlayerMessage& message, std::ostream* out)
{
    char text[80];
    wsprintfA(text, "{ %04X, %lX, %08lX }", message.message, (long)message.wParam, (long)message.lParam);
    *out << text;
}

FakePlayer::FakePlayer(const char* name)
    : window(NULL), version(0x16AF), playState(0), lengthSeconds(200), positionMs(100000), jumpResult(0),
      keyResult(0)
{
    lstrcpynA(className, name, sizeof className);
    WNDCLASSA windowClass;
    ZeroMemory(&windowClass, sizeof windowClass);
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.lpszClassName = className;
    windowClass.cbWndExtra = sizeof(FakePlayer*);
    RegisterClassA(&windowClass);
    window = CreateWindowExA(0, className, "fake player", WS_OVERLAPPED, 0, 0, 100, 100, NULL, NULL,
                             GetModuleHandleA(NULL), NULL);
    SetWindowLongPtrA(window, 0, (LONG_PTR)this);
}

FakePlayer::~FakePlayer()
{
    DestroyWindow(window);
    UnregisterClassA(className, GetModuleHandleA(NULL));
}

std::vector<PlayerMessage> FakePlayer::Commands() const
{
    std::vector<PlayerMessage> commands;
    for (size_t i = 0; i < received.size(); ++i) {
        const PlayerMessage& m = received[i];
        if (m.message == WM_KEYDOWN || m.message == WM_KEYUP || (m.message == WM_USER && m.lParam == 106))
            commands.push_back(m);
    }
    return commands;
}

LRESULT CALLBACK FakePlayer::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    FakePlayer* player = (FakePlayer*)GetWindowLongPtrA(window, 0);
    if (!player || (message != WM_KEYDOWN && message != WM_KEYUP && message != WM_USER))
        return DefWindowProcA(window, message, wParam, lParam);
    PlayerMessage received = { message, wParam, lParam };
    player->received.push_back(received);
    if (message != WM_USER)
        return player->keyResult;
    switch (lParam) {
    case 0: return player->version;
    case 104: return player->playState;
    case 105: return wParam == 1 ? player->lengthSeconds : player->positionMs;
    case 106: return player->jumpResult;
    }
    return 0;
}

PlayerMessage KeyDown(WPARAM key, LPARAM lParam)
{
    PlayerMessage m = { WM_KEYDOWN, key, lParam };
    return m;
}

PlayerMessage KeyUp(WPARAM key, LPARAM lParam)
{
    PlayerMessage m = { WM_KEYUP, key, lParam };
    return m;
}

PlayerMessage Jump(WPARAM positionMs)
{
    PlayerMessage m = { WM_USER, positionMs, 106 };
    return m;
}
