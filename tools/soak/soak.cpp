// The soak run: 10,000 mixed gestures and 100 Options dialogs through the
// program's own window procedure, in this process, against a player window in
// another process that counts what it receives.
//
// Gestures are delivered as the window messages and timer ticks the system
// would deliver: the gesture timers are not started for real (the tick of the
// timer that runs now comes from here, at once), so the run takes seconds, not
// hours, and the power-off request only counts.  After every gesture the
// player's counts must match exactly what that gesture commands, and no
// gesture timer may be left running.  Every hundredth gesture is followed by an
// Options dialog, confirmed with a new seek step or cancelled after changing
// it, alternately.
//
// Resources are sampled after a warm-up and at the end; their growth must be
// nil (working set: below a small bound).  GetGuiResources is a stub under
// Wine, so a census of live handles stands in for it there: every GDI handle
// index of the process, and every window and menu handle of the process.
//
//   qvsoak              the soak; exit code 0 when every check held
//   qvsoak player       the counting player (started by the soak itself)
#include <windows.h>
#include <psapi.h>
#include <stdio.h>
#include "app/AppWindow.h"
#include "app/WindowIds.h"
#include "system/SystemCalls.h"
#include "options/OptionsDialog.h"
#include "res/resource.h"
#include "settings/Settings.h"
#include "tools/bench/PlayerProcess.h"

namespace {

// ---------------------------------------------------------------------------
// The counting player

struct PlayerCounts {
    LONG keyDowns[256];
    LONG keyUps[256];
    LONG jumps;
    LONG playing;
};

const char SharedName[] = "QelVornikSoakPlayer";
const int TrackSeconds = 200;
const int PositionMs = 100000;   // mid-track: every seek step's jump succeeds
PlayerCounts* counts;

PlayerCounts* MapCounts(HANDLE* mapping)
{
    *mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, 0, sizeof(PlayerCounts), SharedName);
    return (PlayerCounts*)MapViewOfFile(*mapping, FILE_MAP_WRITE, 0, 0, sizeof(PlayerCounts));
}

LRESULT CALLBACK PlayerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        ++counts->keyDowns[wParam & 0xFF];
        if (wParam == 'X')
            counts->playing = 1;
        else if (wParam == 'V')
            counts->playing = 0;
        return 0;
    case WM_KEYUP:
        ++counts->keyUps[wParam & 0xFF];
        return 0;
    case WM_USER:
        switch (lParam) {
        case 0:
            return 0x16AF;
        case 104:
            return counts->playing;
        case 105:
            return wParam == 1 ? TrackSeconds : PositionMs;
        case 106:
            ++counts->jumps;
            return 0;
        }
        return 0;
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int RunPlayer()
{
    HANDLE mapping;
    counts = MapCounts(&mapping);
    if (!counts)
        return 1;
    return RunPlayerWindow(PlayerProc, "soak player");
}

// ---------------------------------------------------------------------------
// Timers and the power-off request, seen instead of done

struct TimerWatch {
    UINT_PTR runningId;   // 0: no gesture timer runs
    UINT elapse;
    int powerOffs;
    int badPowerOffFlags;
} watch;

// The count-down band's timer runs beside the gesture timers and is not
// theirs: only these are the one timer at a time that the gestures tick.
int IsGestureTimer(UINT_PTR id)
{
    return id == ClickTimerId || id == PowerOffTimerId || id == RepeatTimerId;
}

UINT_PTR WINAPI WatchSetTimer(HWND, UINT_PTR id, UINT elapse, TIMERPROC)
{
    if (IsGestureTimer(id)) {
        watch.runningId = id;
        watch.elapse = elapse;
    }
    return id;
}

BOOL WINAPI WatchKillTimer(HWND, UINT_PTR id)
{
    if (IsGestureTimer(id) && id == watch.runningId)
        watch.runningId = 0;
    return TRUE;
}

BOOL WINAPI WatchExitWindowsEx(UINT flags, DWORD)
{
    ++watch.powerOffs;
    if (flags != (EWX_SHUTDOWN | EWX_POWEROFF | EWX_FORCEIFHUNG))
        ++watch.badPowerOffFlags;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Gestures

enum GestureKind {
    LeftClick, RightClick, ChordLeftFirst, ChordRightFirst, MiddleClick, LeftHold, RightHold,
    HeldChordReleased, HeldChordPowerOff, MiddleHeld, GestureKindCount
};

const char* const GestureNames[GestureKindCount] = {
    "left click", "right click", "chord, left first", "chord, right first", "middle click", "left hold",
    "right hold", "held chord released early", "held chord to power-off", "middle button held to power-off",
};

// What the player and the watch should have seen by now.
struct Expected {
    LONG keyDowns[256];
    LONG keyUps;        // every key command is a key down and a key up
    LONG jumps;
    int powerOffs;
    int playing;
};

HWND window;
Settings* settings;
Expected expected;
int timerFaults;
int failures;

LPARAM Centre()
{
    return MAKELPARAM(135, 92);
}

void Send(UINT message, WPARAM wParam = 0)
{
    WindowProc(window, message, wParam, Centre());
}

// The middle button's posted left and right messages, as the loop would take them.
void DispatchPosted()
{
    MSG msg;
    while (PeekMessageA(&msg, window, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
        DispatchMessageA(&msg);
}

// One tick of the timer that must be running now.
void Tick(UINT_PTR id, int elapse)
{
    if (watch.runningId != id || watch.elapse != (UINT)elapse) {
        ++timerFaults;
        return;
    }
    Send(WM_TIMER, id);
}

void ExpectKey(int key)
{
    ++expected.keyDowns[key];
    ++expected.keyUps;
}

void ExpectChord()
{
    ExpectKey(expected.playing ? 'V' : 'X');
    expected.playing = !expected.playing;
}

// A held chord's power-off request leaves its buttons recorded: the next click
// only ends that gesture.
void ClickAfterPowerOff()
{
    Send(WM_RBUTTONDOWN, MK_RBUTTON);
    Send(WM_RBUTTONUP);
}

void Perform(GestureKind kind, int repeats)
{
    const int click = settings->Delay1;
    const int chord = settings->Delay1 + ChordExtraDelay;
    switch (kind) {
    case LeftClick:
        Send(WM_LBUTTONDOWN, MK_LBUTTON);
        Send(WM_LBUTTONUP);
        ExpectKey('Z');
        break;
    case RightClick:
        Send(WM_RBUTTONDOWN, MK_RBUTTON);
        Send(WM_RBUTTONUP);
        ExpectKey('B');
        break;
    case ChordLeftFirst:
        Send(WM_LBUTTONDOWN, MK_LBUTTON);
        Send(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON);
        Send(WM_RBUTTONUP, MK_LBUTTON);
        Send(WM_LBUTTONUP);
        ExpectChord();
        break;
    case ChordRightFirst:
        Send(WM_RBUTTONDOWN, MK_RBUTTON);
        Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_RBUTTON);
        Send(WM_LBUTTONUP, MK_RBUTTON);
        Send(WM_RBUTTONUP);
        ExpectChord();
        break;
    case MiddleClick:
        Send(WM_MBUTTONDOWN, MK_MBUTTON);
        DispatchPosted();
        Send(WM_MBUTTONUP);
        DispatchPosted();
        ExpectChord();
        break;
    case LeftHold:
    case RightHold:
        Send(kind == LeftHold ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, kind == LeftHold ? MK_LBUTTON : MK_RBUTTON);
        Tick(ClickTimerId, click);
        for (int i = 0; i < repeats; ++i)
            Tick(RepeatTimerId, settings->Delay2);
        Send(kind == LeftHold ? WM_LBUTTONUP : WM_RBUTTONUP);
        expected.jumps += 1 + repeats;
        break;
    case HeldChordReleased:
        Send(WM_LBUTTONDOWN, MK_LBUTTON);
        Send(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON);
        Tick(ClickTimerId, chord);
        Send(WM_LBUTTONUP, MK_RBUTTON);
        Send(WM_RBUTTONUP);
        break;
    case HeldChordPowerOff:
        Send(WM_RBUTTONDOWN, MK_RBUTTON);
        Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_RBUTTON);
        Tick(ClickTimerId, chord);
        Tick(PowerOffTimerId, settings->Delay3);
        Send(WM_LBUTTONUP, MK_RBUTTON);
        Send(WM_RBUTTONUP);
        ClickAfterPowerOff();
        ++expected.powerOffs;
        break;
    case MiddleHeld:
        Send(WM_MBUTTONDOWN, MK_MBUTTON);
        DispatchPosted();
        Tick(ClickTimerId, chord);
        Tick(PowerOffTimerId, settings->Delay3);
        Send(WM_MBUTTONUP);
        DispatchPosted();
        ClickAfterPowerOff();
        ++expected.powerOffs;
        break;
    default:
        break;
    }
}

// Compares the player's counts with the model; reports the first few faults.
void CheckGesture(int index, GestureKind kind)
{
    LONG downs = 0, ups = 0, wantedDowns = 0;
    int keysRight = 1;
    for (int key = 0; key < 256; ++key) {
        downs += counts->keyDowns[key];
        ups += counts->keyUps[key];
        wantedDowns += expected.keyDowns[key];
        keysRight &= counts->keyDowns[key] == expected.keyDowns[key];
    }
    int right = keysRight && ups == expected.keyUps && counts->jumps == expected.jumps &&
                watch.powerOffs == expected.powerOffs && watch.runningId == 0;
    if (right)
        return;
    if (++failures <= 10)
        printf("gesture %d (%s): keys %ld of %ld, key-ups %ld, jumps %ld of %ld, power-offs %d of %d, timer %lu\n",
               index, GestureNames[kind], (long)downs, (long)wantedDowns, (long)ups, (long)counts->jumps,
               (long)expected.jumps, watch.powerOffs, expected.powerOffs, (unsigned long)watch.runningId);
    // Start the next gesture from what the player saw, so one fault is one report.
    for (int key = 0; key < 256; ++key)
        expected.keyDowns[key] = counts->keyDowns[key];
    expected.keyUps = ups;
    expected.jumps = counts->jumps;
    expected.powerOffs = watch.powerOffs;
    expected.playing = counts->playing;
    watch.runningId = 0;
    delete TheAppWindow->gestures;
    TheAppWindow->gestures = CreateGestureEngine(TheAppWindow);
}

// A fixed pseudo-random sequence: every run soaks the same gestures.
unsigned long randomState = 20240611;
int Random(int below)
{
    randomState = randomState * 1103515245 + 12345;
    return (int)((randomState >> 16) % (unsigned long)below);
}

// ---------------------------------------------------------------------------
// Options dialogs

struct DialogPlan {
    int confirm;
    int step;       // typed into the seek step box
    int ran;
} plan;

void CALLBACK OnDialogTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dialog = FindWindowA("#32770", "Options");
    if (!dialog || !IsWindowVisible(dialog))
        return;
    KillTimer(NULL, id);
    plan.ran = 1;
    SetDlgItemInt(dialog, StepEditId, (UINT)plan.step, FALSE);
    int button = plan.confirm ? IDOK : IDCANCEL;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), (LPARAM)GetDlgItem(dialog, button));
}

int dialogFaults;

void RunDialog(int number)
{
    int before = settings->Step;
    plan.confirm = number % 2 == 0;
    plan.step = 1 + number % 100;
    if (plan.step == before)
        plan.step = before % 100 + 1;
    plan.ran = 0;
    SetTimer(NULL, 0, 1, OnDialogTimer);
    INT_PTR result;
    {
        OptionsDialog dialog(*settings, window, ApplyPictureOptionsMessageId);
        result = dialog.Show();
    }
    int wantedStep = plan.confirm ? plan.step : before;
    int wantedResult = plan.confirm ? IDOK : 0;
    if (!plan.ran || result != wantedResult || settings->Step != wantedStep) {
        if (++dialogFaults <= 10)
            printf("dialog %d (%s): ran %d, result %ld, step %d (wanted %d)\n", number,
                   plan.confirm ? "confirmed" : "cancelled", plan.ran, (long)result, settings->Step, wantedStep);
    }
}

// ---------------------------------------------------------------------------
// Resources

struct Sample {
    DWORD guiGdi;
    DWORD guiUser;
    int gdiCensus;
    int userCensus;
    DWORD kernelHandles;
    SIZE_T workingSet;
    SIZE_T privateBytes;
};

int CountGdiHandles()
{
    // Wine takes a handle whose high word is 0 as the object at that index.
    int live = 0;
    for (UINT_PTR index = 1; index < 0x10000; ++index)
        live += GetObjectType((HGDIOBJ)index) != 0;
    return live;
}

int CountUserHandles()
{
    // Windows and menus of this process; user handles are even numbers from 0x20.
    DWORD self = GetCurrentProcessId();
    int live = 0;
    for (UINT_PTR index = 0x20; index < 0x10000; index += 2) {
        HWND candidate = (HWND)index;
        DWORD owner = 0;
        if (IsWindow(candidate) && GetWindowThreadProcessId(candidate, &owner) && owner == self)
            ++live;
        else if (IsMenu((HMENU)index))
            ++live;
    }
    return live;
}

Sample TakeSample()
{
    Sample sample;
    HANDLE self = GetCurrentProcess();
    sample.guiGdi = GetGuiResources(self, GR_GDIOBJECTS);
    sample.guiUser = GetGuiResources(self, GR_USEROBJECTS);
    sample.gdiCensus = CountGdiHandles();
    sample.userCensus = CountUserHandles();
    sample.kernelHandles = 0;
    GetProcessHandleCount(self, &sample.kernelHandles);
    PROCESS_MEMORY_COUNTERS memory;
    ZeroMemory(&memory, sizeof memory);
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(self, &memory, sizeof memory);
    sample.workingSet = memory.WorkingSetSize;
    sample.privateBytes = memory.PagefileUsage;
    return sample;
}

int resourceFaults;

void Row(const char* figure, long first, long last, long allowed, const char* unit)
{
    long growth = last - first;
    int right = growth <= allowed;
    printf("%-44s %10ld %10ld %+10ld %-6s %s\n", figure, first, last, growth, unit, right ? "flat" : "GROWS");
    resourceFaults += !right;
}

// Working set and private bytes may move by a few pages as the heaps settle.
const long MemorySlackKb = 256;

void Report(const Sample& first, const Sample& last)
{
    printf("%-44s %10s %10s %10s\n", "resource (after warm-up, at the end)", "first", "last", "growth");
    const char* missing = "gives 0 here (not implemented)";
    if (first.guiGdi || last.guiGdi || first.guiUser || last.guiUser) {
        Row("GDI objects (GetGuiResources)", (long)first.guiGdi, (long)last.guiGdi, 0, "count");
        Row("USER objects (GetGuiResources)", (long)first.guiUser, (long)last.guiUser, 0, "count");
    } else {
        printf("%-44s %s: handle census instead\n", "GetGuiResources", missing);
    }
    Row("GDI objects (census of handle indices)", first.gdiCensus, last.gdiCensus, 0, "count");
    Row("windows and menus (census of user handles)", first.userCensus, last.userCensus, 0, "count");
    if (first.kernelHandles || last.kernelHandles)
        Row("kernel handles (GetProcessHandleCount)", (long)first.kernelHandles, (long)last.kernelHandles, 0, "count");
    else
        printf("%-44s %s\n", "GetProcessHandleCount", missing);
    Row("working set", (long)(first.workingSet / 1024), (long)(last.workingSet / 1024), MemorySlackKb, "KB");
    Row("private bytes", (long)(first.privateBytes / 1024), (long)(last.privateBytes / 1024), MemorySlackKb, "KB");
}

void SettingsFileName(char* name)
{
    GetModuleFileNameA(NULL, name, MAX_PATH);
    lstrcpyA(name + lstrlenA(name) - 3, "ini");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && !lstrcmpA(argv[1], "player"))
        return RunPlayer();

    // The soak's settings are the defaults, and it leaves no file behind.
    char settingsFile[MAX_PATH];
    SettingsFileName(settingsFile);
    DeleteFileA(settingsFile);

    HANDLE mapping;
    counts = MapCounts(&mapping);
    if (!counts)
        return 1;
    ZeroMemory(counts, sizeof *counts);
    PROCESS_INFORMATION process;
    HWND player = StartPlayerProcess("player", &process);
    if (!player) {
        printf("the player window did not appear\n");
        return 1;
    }

    // Before the window exists: nothing may reach the real timers or power-off.
    TheSystemCalls.setTimer = WatchSetTimer;
    TheSystemCalls.killTimer = WatchKillTimer;
    TheSystemCalls.exitWindowsEx = WatchExitWindowsEx;

    TheAppWindow = new AppWindow;
    if (!TheAppWindow->CreateMainWindow(GetModuleHandleA(NULL), NULL, SW_SHOWNOACTIVATE))
        return 1;
    window = TheAppWindow->window;
    settings = TheAppWindow->settings;

    const int gestureCount = 10000;
    const int warmUp = 500;
    const int dialogEvery = 100;
    int kinds[GestureKindCount] = { 0 };
    int dialogs = 0;
    Sample first = TakeSample();
    DWORD started = GetTickCount();
    for (int i = 0; i < gestureCount; ++i) {
        GestureKind kind = (GestureKind)Random(GestureKindCount);
        Perform(kind, Random(4));
        ++kinds[kind];
        CheckGesture(i, kind);
        if (i % dialogEvery == dialogEvery / 2)
            RunDialog(dialogs++);
        if (i + 1 == warmUp)
            first = TakeSample();
    }
    Sample last = TakeSample();
    DWORD elapsed = GetTickCount() - started;

    printf("%d gestures and %d Options dialogs in %lu ms\n", gestureCount, dialogs, (unsigned long)elapsed);
    for (int kind = 0; kind < GestureKindCount; ++kind)
        printf("  %-36s %6d\n", GestureNames[kind], kinds[kind]);
    LONG keyDowns = 0;
    for (int key = 0; key < 256; ++key)
        keyDowns += counts->keyDowns[key];
    printf("player: %ld key commands (Z %ld, B %ld, X %ld, V %ld), %ld seek jumps; %d power-off requests\n",
           (long)keyDowns, (long)counts->keyDowns['Z'], (long)counts->keyDowns['B'], (long)counts->keyDowns['X'],
           (long)counts->keyDowns['V'], (long)counts->jumps, watch.powerOffs);
    printf("gestures with a wrong result: %d; ticks of a timer not running: %d; wrong power-off flags: %d\n",
           failures, timerFaults, watch.badPowerOffFlags);
    printf("Options dialogs with a wrong result: %d\n", dialogFaults);
    Report(first, last);

    DestroyWindow(window);
    delete TheAppWindow;
    TheAppWindow = NULL;
    DeleteFileA(settingsFile);
    PostMessageA(player, WM_CLOSE, 0, 0);
    WaitForSingleObject(process.hProcess, 5000);

    int passed = !failures && !timerFaults && !watch.badPowerOffFlags && !dialogFaults && !resourceFaults &&
                 dialogs == gestureCount / dialogEvery;
    printf("%s\n", passed ? "soak passed" : "SOAK FAILED");
    return passed ? 0 : 1;
}
