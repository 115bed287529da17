// The stand-in media session's state and its log of calls, in a named file
// mapping that every process sees: the stand-in DLL inside whichever process
// activated the class, the control program that journeys and the demo run,
// the tests and the benchmark.  All are 32-bit programs of one build, so the
// layout is one.
//
// The mapping lives while some process holds it: the control program's
// window, a test, or a program that has loaded the DLL.  Whoever makes it
// first gives it the fresh state: a class without a current session.
//
// Its name is QelVornikMediaSession, or the value of the environment variable
// QV_MEDIA_SESSION, which a test program sets for itself (and its children)
// so that test programs running side by side keep apart.
#pragma once
#include <windows.h>
#include "player/MediaSessionApi.h"

const char StandinStateNameVariable[] = "QV_MEDIA_SESSION";
const char StandinStateDefaultName[] = "QelVornikMediaSession";
// The manual-reset event "<name>.release": while it is reset, operations made
// in the never-completing mode wait; setting it completes them.
const char StandinReleaseSuffix[] = ".release";
// Posted to the control window after every call logged and every change.
const UINT StandinChangedMessage = WM_APP + 1;

// How an operation completes.
enum StandinCompletion {
    StandinCompletesLater,      // on a thread of its own, after delayMs (0: at once there), as real ones do
    StandinCompletesAtOnce,     // before the call that made it returns
    StandinNeverCompletes       // not until the release event is set, or it is cancelled
};

// The calls logged, and the names the log prints.
enum StandinCallId {
    ActivationFactoryCall,      // DllGetActivationFactory
    RequestManagerCall,
    CurrentSessionCall,
    MediaPropertiesCall,
    TimelineCall,
    PlaybackInfoCall,
    PlayCall,
    PauseCall,
    StopCall,
    SkipNextCall,
    SkipPreviousCall,
    ChangePositionCall,         // the argument is the position asked for
    CancelCall,
    StandinCallCount
};
const char* const StandinCallNames[StandinCallCount] = {
    "DllGetActivationFactory",
    "RequestAsync",
    "GetCurrentSession",
    "TryGetMediaPropertiesAsync",
    "GetTimelineProperties",
    "GetPlaybackInfo",
    "TryPlayAsync",
    "TryPauseAsync",
    "TryStopAsync",
    "TrySkipNextAsync",
    "TrySkipPreviousAsync",
    "TryChangePlaybackPositionAsync",
    "Cancel",
};

struct StandinCall {
    LONG call;                  // a StandinCallId
    LONG thread;                // the caller's thread id
    LONGLONG argument;
    LONGLONG stamp;             // performance counter at the call
};

const int StandinLogSize = 512;
const int StandinTextSize = 128;

// What the session's snapshots copy: the playback info with its controls,
// the timeline and the media properties hold the values of the moment they
// were asked for, as the system's do.
struct StandinSessionValues {
    LONG status;                // an RtPlaybackStatus
    LONG enabled;               // bit n: RtPlaybackControl n is enabled
    LONG hasRate;               // PlaybackRate gives rate; otherwise null
    double rate;
    LONGLONG start;             // the timeline, 100 ns ticks
    LONGLONG end;
    LONGLONG minSeek;
    LONGLONG maxSeek;
    LONGLONG position;
    LONGLONG lastUpdated;       // a FILETIME's ticks
    WCHAR title[StandinTextSize];
    WCHAR artist[StandinTextSize];
};

struct StandinState {
    LONG hasSession;            // 0: GetCurrentSession gives none
    LONG completion;            // a StandinCompletion
    LONG delayMs;
    LONG refuse;                // each Try...Async completes with false
    LONG broken;                // each call on the session fails, as for a player gone
    StandinSessionValues session;
    LONGLONG clock;             // the time commands date the position with; 0: the system's
    DWORD window;               // the control window, told of every change
    LONG objects;               // objects alive, the factory aside
    LONG operationsStarted;
    LONG operationsCompleted;   // in any status: completed or cancelled
    LONG skipNextCalls;         // for the benchmark: TrySkipNextAsync entered,
    LONGLONG skipNextEntered;   // and the performance counter then
    LONG calls;                 // every call ever logged
    LONG logStart;              // the first call the log prints
    StandinCall log[StandinLogSize];    // call n is log[n % StandinLogSize]
};

const LONGLONG StandinTicksPerSecond = 10000000;

// A class with one session, paused at the start of a four-minute track that
// every control takes, but no current session: a machine where nothing
// plays.  Operations complete on a thread of their own at once.  The log
// starts empty; the counters go on.
inline void ResetStandinState(StandinState* state)
{
    state->hasSession = 0;
    state->completion = StandinCompletesLater;
    state->delayMs = 0;
    state->refuse = 0;
    state->broken = 0;
    state->clock = 0;
    StandinSessionValues& session = state->session;
    ZeroMemory(&session, sizeof session);
    session.status = RtPlaybackPaused;
    session.enabled = (1 << RtPlaybackControlCount) - 1;
    session.end = 240 * StandinTicksPerSecond;
    session.maxSeek = session.end;
    lstrcpyW(session.title, L"Stand-in track");
    lstrcpyW(session.artist, L"Stand-in artist");
    state->logStart = state->calls;
}

inline void StandinStateName(char* name, int size, const char* suffix)
{
    char chosen[96];
    DWORD length = GetEnvironmentVariableA(StandinStateNameVariable, chosen, sizeof chosen);
    lstrcpynA(name, length > 0 && length < sizeof chosen ? chosen : StandinStateDefaultName, size - 16);
    lstrcatA(name, suffix);
}

// The state, made and reset when create is 1 and nobody holds it yet; null
// when create is 0 and nobody does.  The mapping's handle stays open for the
// process's lifetime.
inline StandinState* OpenStandinState(int create)
{
    char name[112];
    StandinStateName(name, sizeof name, "");
    HANDLE mapping = create ? CreateFileMappingA(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, 0, sizeof(StandinState), name)
                            : OpenFileMappingA(FILE_MAP_WRITE, FALSE, name);
    if (!mapping)
        return NULL;
    int made = create && GetLastError() != ERROR_ALREADY_EXISTS;
    StandinState* state = (StandinState*)MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(StandinState));
    if (state && made)
        ResetStandinState(state);
    return state;
}

// The state under a name of this process's own (prefix and the process id),
// made before anything of the process activates the class, and held for the
// whole run: test programs and benchmarks running side by side, and the
// processes they start, keep apart from each other.
inline StandinState* OpenOwnStandinState(const char* prefix)
{
    static StandinState* state = NULL;
    if (!state) {
        char name[64];
        wsprintfA(name, "%s-%lu", prefix, GetCurrentProcessId());
        SetEnvironmentVariableA(StandinStateNameVariable, name);
        state = OpenStandinState(1);
    }
    return state;
}

// The release event of the never-completing mode, made reset when new.
inline HANDLE OpenStandinReleaseEvent()
{
    char name[112];
    StandinStateName(name, sizeof name, StandinReleaseSuffix);
    return CreateEventA(NULL, TRUE, FALSE, name);
}

// Sets how operations complete; leaving the never-completing mode completes
// those still waiting.
inline void SetStandinCompletion(StandinState* state, LONG completion)
{
    HANDLE release = OpenStandinReleaseEvent();
    state->completion = completion;
    if (release) {
        if (completion == StandinNeverCompletes)
            ResetEvent(release);
        else
            SetEvent(release);
        CloseHandle(release);
    }
}

inline void TellStandinWindow(const StandinState* state)
{
    if (state->window)
        PostMessageA((HWND)(ULONG_PTR)state->window, StandinChangedMessage, 0, 0);
}
