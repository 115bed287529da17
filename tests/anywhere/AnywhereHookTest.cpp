// The hook thread under real input (SendInput): what it posts to its target
// window and what it lets through, its end when switched off, and the watch
// that sets the hook again.  The cursor stands over the desktop, a window of
// another process, unless a case puts a window of this process under it.
#include <gtest/gtest.h>
#include <vector>
#include "anywhere/AnywhereHook.h"
#include "support/MouseEvents.h"

namespace {

const POINT Outside = { 8, 8 };

struct Received {
    UINT message;
    WPARAM high;    // wParam's high word: the side button, or the wheel's delta
    bool operator==(const Received& other) const { return message == other.message && high == other.high; }
};

void PrintTo(const Received& received, std::ostream* out)
{
    *out << "{ " << std::hex << received.message << ", " << std::dec << (short)received.high << " }";
}

// What the windows of the test received, in order: the hook's posts to its
// target, and the side buttons that reached a window of this process.
std::vector<Received> TheReceived;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == AnywherePressMessageId || message == AnywhereReleaseMessageId ||
        message == AnywhereWheelMessageId || message == WM_XBUTTONDOWN || message == WM_XBUTTONUP) {
        Received received = { message, HIWORD(wParam) };
        TheReceived.push_back(received);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

const Received BackPressed = { AnywherePressMessageId, XBUTTON1 };
const Received BackReleased = { AnywhereReleaseMessageId, XBUTTON1 };
const Received ForwardPressed = { AnywherePressMessageId, XBUTTON2 };
const Received ForwardReleased = { AnywhereReleaseMessageId, XBUTTON2 };

class AnywhereHookTest : public ::testing::Test {
protected:
    AnywhereHookTest() : own(NULL)
    {
        target = CreateReceivingWindow("QvHookTarget", RecordingProc, 0, 0, 0, 0, 10, 10);
        TheReceived.clear();
        SetCursorPos(Outside.x, Outside.y);
        hook = new AnywhereHook(target);
    }
    ~AnywhereHookTest()
    {
        delete hook;
        if (own)
            DestroyWindow(own);
        DestroyWindow(target);
    }

    static void Press(DWORD button) { SendMouseEvent(MOUSEEVENTF_XDOWN, button); }
    static void Release(DWORD button) { SendMouseEvent(MOUSEEVENTF_XUP, button); }
    static void Wheel(int delta) { SendMouseEvent(MOUSEEVENTF_WHEEL, (DWORD)delta); }

    // Pumps until COUNT messages came, two seconds at most, and gives them.
    std::vector<Received> WaitFor(size_t count)
    {
        DWORD start = GetTickCount();
        while (TheReceived.size() < count && GetTickCount() - start < 2000) {
            MSG msg;
            while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
            Sleep(5);
        }
        std::vector<Received> received = TheReceived;
        TheReceived.clear();
        return received;
    }

    // Waits until the hook thread has ended, two seconds at most.
    int Ends()
    {
        for (DWORD start = GetTickCount(); hook->Running() && GetTickCount() - start < 2000;)
            Sleep(5);
        return !hook->Running();
    }

    HWND target;
    HWND own;
    AnywhereHook* hook;
};

typedef std::vector<Received> Seq;

// A step needs a press and its release, in that order, with nothing else:
// what the hook lets through posts nothing, and shows as the next one
// posted being the marker (a forward press) instead.
TEST_F(AnywhereHookTest, SideButtonsOutsideArePostedAndTheWheelOverAnotherWindowIsNot)
{
    hook->SetSwitch(1);
    ASSERT_TRUE(hook->Running());
    EXPECT_EQ(1, hook->hookSets);
    Press(XBUTTON1);
    Release(XBUTTON1);
    EXPECT_EQ(Seq({ BackPressed, BackReleased }), WaitFor(2));
    Wheel(WHEEL_DELTA);
    Press(XBUTTON2);
    Release(XBUTTON2);
    EXPECT_EQ(Seq({ ForwardPressed, ForwardReleased }), WaitFor(2)) << "the wheel over the desktop goes on";
}

TEST_F(AnywhereHookTest, ReleaseWhosePressWentOnIsNeverTaken)
{
    hook->SetSwitch(1);
    Release(XBUTTON1);
    Press(XBUTTON2);
    Release(XBUTTON2);
    EXPECT_EQ(Seq({ ForwardPressed, ForwardReleased }), WaitFor(2));
}

// Switched off while a taken press is held, the hook stays for its release
// and takes it, and then ends.  Switched off with nothing held it ends at
// once, and a press then is the desktop's.
TEST_F(AnywhereHookTest, SwitchedOffTheHookTakesTheHeldPressReleaseAndThenEnds)
{
    hook->SetSwitch(1);
    Press(XBUTTON2);
    EXPECT_EQ(Seq({ ForwardPressed }), WaitFor(1));
    hook->SetSwitch(0);
    Release(XBUTTON2);
    EXPECT_EQ(Seq({ ForwardReleased }), WaitFor(1));
    EXPECT_TRUE(Ends());

    hook->SetSwitch(1);
    EXPECT_TRUE(hook->Running());
    hook->SetSwitch(0);
    EXPECT_TRUE(Ends());
    Press(XBUTTON1);
    Release(XBUTTON1);
    hook->SetSwitch(1);
    Press(XBUTTON2);
    EXPECT_EQ(Seq({ ForwardPressed }), WaitFor(1)) << "nothing of the button pressed while off";
    Release(XBUTTON2);
    EXPECT_EQ(Seq({ ForwardReleased }), WaitFor(1));
}

// Switched on again before the held press's release, the same thread goes
// on and the release is taken as any other.
TEST_F(AnywhereHookTest, SwitchedOnAgainBeforeTheReleaseTheHookGoesOn)
{
    hook->SetSwitch(1);
    Press(XBUTTON1);
    hook->SetSwitch(0);
    hook->SetSwitch(1);
    Release(XBUTTON1);
    EXPECT_EQ(Seq({ BackPressed, BackReleased }), WaitFor(2));
    EXPECT_TRUE(hook->Running());
    EXPECT_EQ(1, hook->hookSets);
}

// Over a window of the program itself nothing is taken: the window gets the
// button as without the hook.
TEST_F(AnywhereHookTest, OverTheProgramsOwnWindowTheButtonsGoToTheWindow)
{
    own = CreateWindowExA(WS_EX_TOPMOST, "QvHookTarget", "own", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, NULL, NULL,
                          GetModuleHandleA(NULL), NULL);
    UpdateWindow(own);
    hook->SetSwitch(1);
    Press(XBUTTON1);
    Release(XBUTTON1);
    const Received down = { WM_XBUTTONDOWN, XBUTTON1 }, up = { WM_XBUTTONUP, XBUTTON1 };
    EXPECT_EQ(Seq({ down, up }), WaitFor(2));
}

// The end of the run ends the hook even with a taken press held.
TEST_F(AnywhereHookTest, EndRemovesTheHookAtOnce)
{
    hook->SetSwitch(1);
    Press(XBUTTON1);
    EXPECT_EQ(Seq({ BackPressed }), WaitFor(1));
    hook->End();
    EXPECT_FALSE(hook->Running());
    Release(XBUTTON1);
    hook->SetSwitch(1);
    Press(XBUTTON2);
    EXPECT_EQ(Seq({ ForwardPressed }), WaitFor(1)) << "the release after the end went on";
    Release(XBUTTON2);
    WaitFor(1);
}

// The watch's look: a cursor moved without any event seen (SetCursorPos
// makes none) means the hook was dropped, and it is set again and works; a
// cursor moved by input the hook saw leaves it alone.
TEST_F(AnywhereHookTest, WatchSetsTheHookAgainWhenTheCursorMovedUnseen)
{
    hook->SetSwitch(1);
    ASSERT_EQ(1, hook->hookSets);
    SetCursorPos(Outside.x + 20, Outside.y + 20);
    PostThreadMessageA(hook->ThreadId(), WM_TIMER, 0, 0);
    for (DWORD start = GetTickCount(); hook->hookSets < 2 && GetTickCount() - start < 2000;)
        Sleep(5);
    EXPECT_EQ(2, hook->hookSets);
    Press(XBUTTON1);
    Release(XBUTTON1);
    EXPECT_EQ(Seq({ BackPressed, BackReleased }), WaitFor(2));

    SendMouseEvent(MOUSEEVENTF_MOVE, 0);
    PostThreadMessageA(hook->ThreadId(), WM_TIMER, 0, 0);
    Press(XBUTTON2);
    Release(XBUTTON2);
    EXPECT_EQ(Seq({ ForwardPressed, ForwardReleased }), WaitFor(2));
    EXPECT_EQ(2, hook->hookSets);
}

}  // namespace
