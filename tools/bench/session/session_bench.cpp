// A command's way to the system's media session, measured against the stand-in
// session (tools/mediasession), which the test prefix registers as the class:
// the moment TrySkipNextAsync is entered is stamped into the stand-in's shared
// state with the performance counter.
//
// The reference is a bare client in this same process: with the manager at
// hand, it asks for the current session and calls TrySkipNextAsync, the least
// any client does for each command, since sessions come and go.  Against it:
// - MediaSession's own way, HasCurrentSession and SkipNext, up to the call;
// - a right click's release in the program's window (WM_RBUTTONUP to its
//   window procedure, no player window, the media keys' switch on) up to the
//   call.  The release must reach the session; should it go out as a media
//   key instead, or nowhere, the program fails saying so.  Besides the bare
//   call, it stands beside a bare client's click: the calls into the system
//   that any click must make first (its click timer stopped, the player's
//   window looked for, since a player window comes before any session), and
//   then the same call.
// The operations complete at once, so that no thread of the stand-in's runs
// beside the measurement.
#include <windows.h>
#include <stdio.h>
#include <vector>
#include "app/AppWindow.h"
#include "player/MediaSession.h"
#include "settings/Settings.h"
#include "system/SystemCalls.h"
#include "tools/bench/BenchReport.h"
#include "tools/mediasession/StandinSessionState.h"

namespace {

const int Runs = 10000;
StandinState* State;
LONG MediaKeysSent;

UINT WINAPI CountMediaKeys(UINT count, LPINPUT, int)
{
    InterlockedIncrement(&MediaKeysSent);
    return count;
}

// The bare client's handler: sets its event, from whatever thread.
struct BareHandler {
    RtAsyncCompletedHandler handler;
    HANDLE done;
};

HRESULT STDMETHODCALLTYPE BareQuery(RtAsyncCompletedHandler* self, REFIID, void** object)
{
    *object = self;
    return S_OK;
}
ULONG STDMETHODCALLTYPE BareKeep(RtAsyncCompletedHandler*)
{
    return 1;
}
HRESULT STDMETHODCALLTYPE BareInvoke(RtAsyncCompletedHandler* self, RtAsyncOperation*, int)
{
    SetEvent(((BareHandler*)self)->done);
    return S_OK;
}
const RtAsyncCompletedHandlerVtbl BareHandlerVtbl = { BareQuery, BareKeep, BareKeep, BareInvoke };

// Waits for the operation, then lets it go.
void Complete(RtAsyncOperation* operation, BareHandler* handler, void* results)
{
    ResetEvent(handler->done);
    operation->lpVtbl->put_Completed(operation, &handler->handler);
    WaitForSingleObject(handler->done, 5000);
    operation->lpVtbl->GetResults(operation, results);
    operation->lpVtbl->Release(operation);
}

struct BareClient {
    RtSessionManager* manager;
    BareHandler handler;
};

int StartBareClient(BareClient* client)
{
    HMODULE combase = LoadLibraryA("combase.dll");
    RoInitializeCall initialize = (RoInitializeCall)(void (*)(void))GetProcAddress(combase, "RoInitialize");
    RoGetActivationFactoryCall getFactory =
        (RoGetActivationFactoryCall)(void (*)(void))GetProcAddress(combase, "RoGetActivationFactory");
    WindowsCreateStringReferenceCall reference = (WindowsCreateStringReferenceCall)(void (*)(void))GetProcAddress(
        combase, "WindowsCreateStringReference");
    if (!initialize || !getFactory || !reference)
        return 0;
    initialize(RoInitSingleThreaded);
    RtStringHeader header;
    RtString name;
    RtSessionManagerStatics* statics = NULL;
    reference(SessionManagerClassName, sizeof SessionManagerClassName / sizeof(WCHAR) - 1, &header, &name);
    if (FAILED(getFactory(name, IID_RtSessionManagerStatics, (void**)&statics)) || !statics)
        return 0;
    client->handler.handler.lpVtbl = &BareHandlerVtbl;
    client->handler.done = CreateEventA(NULL, TRUE, FALSE, NULL);
    RtAsyncOperation* request = NULL;
    client->manager = NULL;
    if (SUCCEEDED(statics->lpVtbl->RequestAsync(statics, &request)) && request)
        Complete(request, &client->handler, &client->manager);
    statics->lpVtbl->Release(statics);
    return client->manager != NULL;
}

// The bare command, started at start: microseconds from then to
// TrySkipNextAsync entered.
double BareSkipNextFrom(BareClient* client, const LARGE_INTEGER& start, double toUs)
{
    RtSession* session = NULL;
    client->manager->lpVtbl->GetCurrentSession(client->manager, &session);
    RtAsyncOperation* operation = NULL;
    session->lpVtbl->TrySkipNextAsync(session, &operation);
    double elapsed = (State->skipNextEntered - start.QuadPart) * toUs;
    RtBoolean taken;
    Complete(operation, &client->handler, &taken);
    session->lpVtbl->Release(session);
    return elapsed;
}

double BareSkipNext(BareClient* client, double toUs)
{
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    return BareSkipNextFrom(client, start, toUs);
}

// A bare client's click: what any program that put a player window first
// must do at a click's release (stop its click timer, look for the player's
// window, and with none there ask for the current session), then the call.
double BareClick(BareClient* client, HWND window, double toUs)
{
    SetTimer(window, ClickTimerId, 400, NULL);
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    KillTimer(window, ClickTimerId);
    if (FindWindowA("Winamp v1.x", NULL))
        return -1;
    return BareSkipNextFrom(client, start, toUs);
}

}  // namespace

int main()
{
    State = OpenOwnStandinState("QelVornikSessionBench");
    State->hasSession = 1;
    SetStandinCompletion(State, StandinCompletesAtOnce);
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    double toUs = 1e6 / frequency.QuadPart;

    BareClient bare;
    if (!StartBareClient(&bare)) {
        fprintf(stderr, "session_bench: the stand-in session class is not registered\n");
        return 1;
    }
    MediaSession session;
    std::vector<double> bareTimes, sessionTimes;
    for (int i = 0; i < Runs; ++i) {
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        if (!session.HasCurrentSession() || !session.SkipNext()) {
            fprintf(stderr, "session_bench: MediaSession did not reach the stand-in session\n");
            return 1;
        }
        sessionTimes.push_back((State->skipNextEntered - start.QuadPart) * toUs);
        bareTimes.push_back(BareSkipNext(&bare, toUs));
    }
    double bareMedian = BenchMedian(bareTimes);
    BenchRow("MediaSession to the stand-in's TrySkipNextAsync, median", BenchMedian(sessionTimes), "us",
             "bare GetCurrentSession+TrySkipNextAsync", bareMedian);

    TheSystemCalls.sendInput = CountMediaKeys;
    TheAppWindow = new AppWindow;
    TheAppWindow->CreateMainWindow(GetModuleHandleA(NULL), NULL, SW_SHOWNOACTIVATE);
    TheAppWindow->settings->MediaKeys = 1;
    HWND window = TheAppWindow->window;
    // The first contact starts the program's own client: not measured.
    LONG calls = State->skipNextCalls;
    WindowProc(window, WM_RBUTTONDOWN, 0, 0);
    WindowProc(window, WM_RBUTTONUP, 0, 0);
    int routed = State->skipNextCalls == calls + 1;
    if (routed) {
        std::vector<double> clickTimes, bareClicks;
        bareTimes.clear();
        for (int i = 0; i < Runs && routed; ++i) {
            calls = State->skipNextCalls;
            WindowProc(window, WM_RBUTTONDOWN, 0, 0);
            LARGE_INTEGER release;
            QueryPerformanceCounter(&release);
            WindowProc(window, WM_RBUTTONUP, 0, 0);
            routed = State->skipNextCalls == calls + 1;
            clickTimes.push_back((State->skipNextEntered - release.QuadPart) * toUs);
            bareTimes.push_back(BareSkipNext(&bare, toUs));
            bareClicks.push_back(BareClick(&bare, window, toUs));
        }
        double click = BenchMedian(clickTimes);
        if (routed) {
            BenchRow("click release to the stand-in's TrySkipNextAsync, median", click, "us",
                     "bare GetCurrentSession+TrySkipNextAsync", BenchMedian(bareTimes));
            BenchRow("click release to the stand-in's TrySkipNextAsync, median", click, "us",
                     "bare click: KillTimer, FindWindowA, the same", BenchMedian(bareClicks));
        }
    }
    DestroyWindow(window);
    delete TheAppWindow;
    if (!routed) {
        fprintf(stderr, "session_bench: a right click did not reach the media session (%s)\n",
                MediaKeysSent ? "it went out as a media key" : "nothing went out");
        return 1;
    }
    return 0;
}
