// Builds the program's main window in the test's own process, from the
// program's own code and resources, and watches the system calls that no test
// could see otherwise (timers, system parameters, the power-off request).
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/AppWindow.h"
#include "app/WindowIds.h"
#include "system/SystemCalls.h"
#include "settings/Settings.h"

struct SystemCall {
    enum Kind { SetTimerCall, KillTimerCall, ParametersCall, ExitWindowsCall } kind;
    UINT_PTR id;     // timer id, SPI action, or ExitWindowsEx flags
    UINT value;      // elapse, SPI parameter
    bool operator==(const SystemCall& other) const
    {
        return kind == other.kind && id == other.id && value == other.value;
    }
};

void PrintTo(const SystemCall& call, std::ostream* out);

// Shorthands for expected tables: a timer started and stopped, and the
// power-off request.
inline SystemCall Start(UINT_PTR id, UINT elapse)
{
    SystemCall call = { SystemCall::SetTimerCall, id, elapse };
    return call;
}

inline SystemCall Stop(UINT_PTR id)
{
    SystemCall call = { SystemCall::KillTimerCall, id, 0 };
    return call;
}

const SystemCall PowerOff = { SystemCall::ExitWindowsCall, EWX_SHUTDOWN | EWX_POWEROFF | EWX_FORCEIFHUNG, 0 };

// One key event of a SendInput call.
struct KeyInput {
    DWORD type;
    WORD key;
    WORD scanCode;
    DWORD flags;
    DWORD time;
    ULONG_PTR extraInfo;
    bool operator==(const KeyInput& other) const
    {
        return type == other.type && key == other.key && scanCode == other.scanCode && flags == other.flags &&
               time == other.time && extraInfo == other.extraInfo;
    }
};

void PrintTo(const KeyInput& input, std::ostream* out);

// One call of Shell_NotifyIconA: the message and what the structure held.
struct IconCall {
    DWORD message;          // NIM_ADD, NIM_MODIFY, NIM_DELETE, NIM_SETVERSION
    DWORD size;
    HWND window;
    UINT id;
    UINT flags;
    UINT callbackMessage;
    bool icon;              // an icon was given
    std::string tip;
    UINT version;           // NIM_SETVERSION's
};

struct ShownMessageBox {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

// What the watched calls saw.  Timers are not started for real: ticks come
// only from the test, as WM_TIMER through the window procedure.  The bands'
// timers are kept apart from the gesture engine's, so that what the engine
// does is seen exactly as without the bands.  The power-off
// request fails unless a test lets it succeed.  Message boxes are recorded
// and answered with OK at once.  Input is recorded call by call and never
// reaches the session; the system takes all of it unless a test says not.
// The notification area is the shell's: the icon's calls are recorded and
// taken, unless a test says not, and never reach the test run's own shell.
struct SystemCallLog {
    std::vector<SystemCall> calls;
    std::vector<SystemCall> bandCalls;          // the count-down band's timer
    std::vector<SystemCall> feedbackCalls;      // the feedback band's timer
    std::vector<SystemCall> trayCalls;          // the notification-area icon's timer
    std::vector<IconCall> icons;                // the shell's notification area
    bool iconRefused;                           // the shell takes no icon (it is not ready)
    bool versionRefused;                        // nor version 4, as before Vista
    BOOL exitWindowsResult;
    std::vector<ShownMessageBox> boxes;
    std::vector<std::vector<KeyInput> > inputs;     // one entry per SendInput call
    bool inputRefused;                              // SendInput takes none of it
    int minAnimate;      // what SPI_GETANIMATION reports
    int setMinAnimate;   // the last value given to SPI_SETANIMATION, or -1
};
extern SystemCallLog TheSystemCallLog;

void WatchSystemCalls();
void UnwatchSystemCalls();

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a message through the window procedure as the system would.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Dispatches the mouse messages the window posted to itself.
    void DrainPosted();
    // Both buttons held past the click timer: the count-down of Delay3 runs.
    void HoldChord();

    AppWindow* app;
    HWND window;
};
