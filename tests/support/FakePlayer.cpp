/*
 * Stands in for the player's window: the window procedure records each message of interest, then
 * answers it from fields that a test sets. A FakePlayer serves messages on the thread that built
 * it, while PlayerThread runs one under a message loop of its own, so that senders wait on another
 * thread. A planned hang counts down in the window procedure and blocks there until the shared
 * event is set.
 */
#include "support/FakePlayer.h"

// Set through the window itself, so that the player's own thread makes the change.
static const UINT HangAfterMessageId = WM_APP + 1;

// googletest calls this by name to show a message when a comparison fails.
void PrintTo(const PlayerMessage& message, std::ostream* out)
{
    char text[80];
    wsprintfA(text, "{ %04X, %lX, %08lX }", message.message, (long)message.wParam, (long)message.lParam);
    *out << text;
}

FakePlayer::FakePlayer(const char* name)
    : window(NULL), version(0x16AF), playState(0), lengthSeconds(200), positionMs(100000), jumpResult(0),
      volume(128), keyResult(0), commandResult(0), answersBeforeHang(-1), hangEnd(NULL)
{
    // A window of the wide kind, as the player's own is: its title holds
    // letters of any script.
    MultiByteToWideChar(CP_ACP, 0, name, -1, className, sizeof className / sizeof className[0]);
    WNDCLASSW windowClass;
    ZeroMemory(&windowClass, sizeof windowClass);
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.lpszClassName = className;
    windowClass.cbWndExtra = sizeof(FakePlayer*);
    // Two players may share a class name: the second registration fails, and its window uses the
    // class already there.
    RegisterClassW(&windowClass);
    window = CreateWindowExW(0, className, L"fake player", WS_OVERLAPPED, 0, 0, 100, 100, NULL, NULL,
                             GetModuleHandleA(NULL), NULL);
    // Set only after creation, so the messages of creation itself find null in Proc and get the
    // default handling.
    SetWindowLongPtrA(window, 0, (LONG_PTR)this);
}

FakePlayer::~FakePlayer()
{
    DestroyWindow(window);
    // Has no effect while another player's window of this class exists; the last one to go removes
    // it.
    UnregisterClassW(className, GetModuleHandleA(NULL));
}

std::vector<PlayerMessage> FakePlayer::Commands() const
{
    std::vector<PlayerMessage> commands;
    for (size_t i = 0; i < received.size(); ++i) {
        const PlayerMessage& m = received[i];
        if (m.message == WM_KEYDOWN || m.message == WM_KEYUP || m.message == WM_COMMAND ||
            (m.message == WM_USER && m.lParam == 106))
            commands.push_back(m);
    }
    return commands;
}

LRESULT CALLBACK FakePlayer::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    FakePlayer* player = (FakePlayer*)GetWindowLongPtrA(window, 0);
    if (player && message == HangAfterMessageId) {
        player->answersBeforeHang = (int)wParam;
        return 0;
    }
    if (!player || (message != WM_KEYDOWN && message != WM_KEYUP && message != WM_USER && message != WM_COMMAND))
        return DefWindowProcW(window, message, wParam, lParam);
    PlayerMessage received = { message, wParam, lParam };
    // Recorded before any hang, so an unanswered message is in the list too.
    player->received.push_back(received);
    // After HangAfter(2) two messages count 2 down to 0 and are answered, and the third blocks
    // here. The reset to -1 comes first, so that the messages after it are answered again.
    if (player->answersBeforeHang == 0) {
        player->answersBeforeHang = -1;
        WaitForSingleObject(player->hangEnd, INFINITE);
    } else if (player->answersBeforeHang > 0) {
        --player->answersBeforeHang;
    }
    if (message == WM_KEYDOWN || message == WM_KEYUP)
        return player->keyResult;
    if (message == WM_COMMAND)
        return player->commandResult;
    switch (lParam) {
    case 0: return player->version;
    case 104: return player->playState;
    case 105: return wParam == 1 ? player->lengthSeconds : player->positionMs;
    case 106: return player->jumpResult;
    case 122: return wParam == (WPARAM)-666 ? player->volume : 0;
    }
    return 0;
}

PlayerThread::PlayerThread(LRESULT version) : window(NULL), version(version), thread(NULL), threadId(0)
{
    ready = CreateEventA(NULL, TRUE, FALSE, NULL);
    // Manual reset: once Resume has set it, it stays set, so a later HangAfter holds nothing up.
    hangEnd = CreateEventA(NULL, TRUE, FALSE, NULL);
    thread = CreateThread(NULL, 0, Run, this, 0, &threadId);
    WaitForSingleObject(ready, INFINITE);
}

PlayerThread::~PlayerThread()
{
    Stop();
    CloseHandle(ready);
    CloseHandle(hangEnd);
}

DWORD WINAPI PlayerThread::Run(void* context)
{
    PlayerThread* self = (PlayerThread*)context;
    // A window's messages go to the thread that created it, and only that thread may destroy it,
    // so both happen here.
    FakePlayer* player = new FakePlayer;
    player->version = self->version;
    player->hangEnd = self->hangEnd;
    self->window = player->window;
    SetEvent(self->ready);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
        DispatchMessageA(&msg);
    self->received = player->received;
    delete player;
    return 0;
}

void PlayerThread::HangAfter(int answers)
{
    SendMessageA(window, HangAfterMessageId, (WPARAM)answers, 0);
}

void PlayerThread::Resume()
{
    SetEvent(hangEnd);
}

void PlayerThread::Stop()
{
    if (!thread)
        return;
    // The thread may be blocked in Proc, where it would not reach WM_QUIT.
    Resume();
    PostThreadMessageA(threadId, WM_QUIT, 0, 0);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    thread = NULL;
    window = NULL;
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

PlayerMessage Command(WPARAM id)
{
    PlayerMessage m = { WM_COMMAND, id, 0 };
    return m;
}

PlayerMessage Query(WPARAM wParam, LPARAM lParam)
{
    PlayerMessage m = { WM_USER, wParam, lParam };
    return m;
}
