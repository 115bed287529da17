#include "player/MediaSession.h"
#include "system/SystemFunction.h"

SessionClock TheSessionClock = { GetSystemTimeAsFileTime };

enum SessionAvailability {
    SessionsNotTried,
    SessionsReady,          // the entry points found, the thread initialised
    SessionsUnavailable     // an older system, or no class: nothing changes that during the run
};

// What the program reads of a session's playback at a command.
struct SessionPlayback {
    int status;             // an RtPlaybackStatus
    RtBoolean stopEnabled;
    RtBoolean positionEnabled;
    double rate;
};

// The completion handler of one asynchronous call: the operation calls it once,
// on whatever thread completes it, and it only records the status and sets
// its event.  It answers IAgileObject, so that the system calls it directly
// instead of waiting for this thread to take the call from its message
// queue, which the wait below never dispatches.  It is counted, since an
// operation given up on may still hold and call it after the wait is over.
struct SessionWait {
    RtAsyncCompletedHandler handler;
    LONG references;
    const GUID* iid;
    HANDLE done;
    LONG status;
};

static HRESULT STDMETHODCALLTYPE QueryWait(RtAsyncCompletedHandler* self, REFIID iid, void** object);

static ULONG STDMETHODCALLTYPE AddWaitReference(RtAsyncCompletedHandler* self)
{
    return InterlockedIncrement(&((SessionWait*)self)->references);
}

static ULONG STDMETHODCALLTYPE ReleaseWait(RtAsyncCompletedHandler* self)
{
    SessionWait* wait = (SessionWait*)self;
    LONG left = InterlockedDecrement(&wait->references);
    if (left == 0) {
        CloseHandle(wait->done);
        delete wait;
    }
    return left;
}

static HRESULT STDMETHODCALLTYPE OnCompleted(RtAsyncCompletedHandler* self, RtAsyncOperation*, int status)
{
    SessionWait* wait = (SessionWait*)self;
    InterlockedExchange(&wait->status, status);
    SetEvent(wait->done);
    return S_OK;
}

static const RtAsyncCompletedHandlerVtbl SessionWaitVtbl = { QueryWait, AddWaitReference, ReleaseWait, OnCompleted };

static HRESULT STDMETHODCALLTYPE QueryWait(RtAsyncCompletedHandler* self, REFIID iid, void** object)
{
    SessionWait* wait = (SessionWait*)self;
    if (!IsEqualGUID(iid, IID_RtUnknown) && !IsEqualGUID(iid, *wait->iid) && !IsEqualGUID(iid, IID_RtAgileObject)) {
        *object = NULL;
        return E_NOINTERFACE;
    }
    AddWaitReference(self);
    *object = self;
    return S_OK;
}

// Hands the operation a new handler for the handler interface iid; null when
// the operation is not there or refuses it.
static SessionWait* StartWait(RtAsyncOperation* operation, REFIID iid)
{
    HANDLE done = CreateEventA(NULL, TRUE, FALSE, NULL);
    if (!done)
        return NULL;
    SessionWait* wait = new SessionWait;
    wait->handler.lpVtbl = &SessionWaitVtbl;
    wait->references = 1;
    wait->iid = &iid;
    wait->done = done;
    wait->status = RtAsyncStarted;
    if (FAILED(operation->lpVtbl->put_Completed(operation, &wait->handler))) {
        ReleaseWait(&wait->handler);
        return NULL;
    }
    return wait;
}

// Waits for done for at most timeoutMs.  Meanwhile the thread's windows are
// painted and messages sent to them from other threads are answered, as a
// SendMessageTimeout to the player answers them; nothing posted is taken
// from the queue: no button, no key and no timer, whose handlers would start
// another command inside this one.  They wait for the message loop, in order.
// One paint is taken a round, so that a window that never validates its
// paint only keeps the wait busy, up to its bound.
static int WaitPainting(HANDLE done, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        if (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE | PM_QS_PAINT | PM_QS_SENDMESSAGE))
            DispatchMessageA(&msg);
        DWORD waited = GetTickCount() - start;
        if (waited >= timeoutMs)
            return WaitForSingleObject(done, 0) == WAIT_OBJECT_0;
        DWORD woken = MsgWaitForMultipleObjects(1, &done, FALSE, timeoutMs - waited, QS_PAINT | QS_SENDMESSAGE);
        if (woken == WAIT_OBJECT_0)
            return 1;
        if (woken == WAIT_FAILED)
            return 0;
    }
}

static int Finish(SessionWait* wait, RtAsyncOperation* operation, void* results)
{
    return wait->status == RtAsyncCompleted && SUCCEEDED(operation->lpVtbl->GetResults(operation, results));
}

static void Cancel(RtAsyncOperation* operation)
{
    RtAsyncInfo* info = NULL;
    if (SUCCEEDED(operation->lpVtbl->QueryInterface(operation, IID_RtAsyncInfo, (void**)&info)) && info) {
        info->lpVtbl->Cancel(info);
        info->lpVtbl->Release(info);
    }
}

template <typename Interface>
static void ReleaseAndClear(Interface*& object)
{
    if (object)
        object->lpVtbl->Release(object);
    object = NULL;
}

static long long TicksOf(const FILETIME& time)
{
    return (long long)(((unsigned long long)time.dwHighDateTime << 32) | time.dwLowDateTime);
}

// Ticks from the start of the media as whole ms, within what an int holds.
static int MsOf(long long ticks)
{
    if (ticks <= 0)
        return 0;
    long long ms = ticks / TicksPerMs;
    return ms > 0x7FFFFFFF ? 0x7FFFFFFF : (int)ms;
}

MediaSession::MediaSession()
    : library("combase.dll"), answerTimeoutMs(SessionAnswerTimeoutMs), seekPositionMs(0), seekLengthMs(-1),
      availability(SessionsNotTried), uninitializeAtEnd(0), manager(NULL), managerRequest(NULL), managerWait(NULL),
      current(NULL)
{
    ZeroMemory(&winRt, sizeof winRt);
}

MediaSession::~MediaSession()
{
    ReleaseCurrent();
    EndManagerRequest();
    ReleaseAndClear(manager);
    if (uninitializeAtEnd)
        winRt.uninitialize();
}

// RoInitialize comes first, always: Windows refuses activation without it.
// The thread is the window's, so it becomes a single-threaded apartment, as
// the shell's folder browser of the Options dialog wants it.
int MediaSession::StartWinRt()
{
    if (availability != SessionsNotTried)
        return availability == SessionsReady;
    availability = SessionsUnavailable;
    winRt.initialize = SystemFunction<RoInitializeCall>(library, "RoInitialize");
    winRt.uninitialize = SystemFunction<RoUninitializeCall>(library, "RoUninitialize");
    winRt.getActivationFactory = SystemFunction<RoGetActivationFactoryCall>(library, "RoGetActivationFactory");
    winRt.createStringReference =
        SystemFunction<WindowsCreateStringReferenceCall>(library, "WindowsCreateStringReference");
    winRt.deleteString = SystemFunction<WindowsDeleteStringCall>(library, "WindowsDeleteString");
    winRt.stringRawBuffer = SystemFunction<WindowsGetStringRawBufferCall>(library, "WindowsGetStringRawBuffer");
    if (!winRt.initialize || !winRt.uninitialize || !winRt.getActivationFactory || !winRt.createStringReference ||
        !winRt.deleteString || !winRt.stringRawBuffer)
        return 0;
    // A thread already in the multithreaded apartment stays there.
    HRESULT initialized = winRt.initialize(RoInitSingleThreaded);
    if (FAILED(initialized) && initialized != RPC_E_CHANGED_MODE)
        return 0;
    uninitializeAtEnd = SUCCEEDED(initialized);
    availability = SessionsReady;
    return 1;
}

int MediaSession::RequestManager()
{
    if (!StartWinRt())
        return 0;
    RtStringHeader header;
    RtString className = NULL;
    RtSessionManagerStatics* statics = NULL;
    if (FAILED(winRt.createStringReference(SessionManagerClassName, sizeof SessionManagerClassName / sizeof(WCHAR) - 1,
                                           &header, &className)))
        return 0;
    if (FAILED(winRt.getActivationFactory(className, IID_RtSessionManagerStatics, (void**)&statics)) || !statics) {
        availability = SessionsUnavailable;
        return 0;
    }
    RtAsyncOperation* operation = NULL;
    HRESULT called = statics->lpVtbl->RequestAsync(statics, &operation);
    statics->lpVtbl->Release(statics);
    if (FAILED(called) || !operation) {
        ReleaseAndClear(operation);
        return 0;
    }
    managerWait = StartWait(operation, IID_RtAsyncManagerHandler);
    if (!managerWait) {
        ReleaseAndClear(operation);
        return 0;
    }
    managerRequest = operation;
    return 1;
}

void MediaSession::EndManagerRequest()
{
    ReleaseAndClear(managerRequest);
    if (managerWait)
        ReleaseWait(&managerWait->handler);
    managerWait = NULL;
}

// The request waits one bound at the command that makes it.  Unanswered, it
// is kept: the system is still at work on it, and another request would not
// be answered sooner.  Later commands only look whether it has been answered
// meanwhile, so that a system that never answers costs the run one bound.
int MediaSession::FindManager()
{
    if (manager)
        return 1;
    DWORD bound = 0;
    if (!managerRequest) {
        if (!RequestManager())
            return 0;
        bound = answerTimeoutMs;
    }
    if (!WaitPainting(managerWait->done, bound))
        return 0;
    if (!Finish(managerWait, managerRequest, &manager))
        manager = NULL;
    EndManagerRequest();
    return manager != NULL;
}

void MediaSession::ReleaseCurrent()
{
    ReleaseAndClear(current);
}

int MediaSession::HasCurrentSession()
{
    ReleaseCurrent();
    if (!FindManager())
        return 0;
    if (FAILED(manager->lpVtbl->GetCurrentSession(manager, &current))) {
        // A manager that fails has lost its connection to the system: the
        // next command requests a new one.
        current = NULL;
        ReleaseAndClear(manager);
        return 0;
    }
    return current != NULL;
}

// An operation that does not complete within the bound is cancelled and let
// go: the command sends nothing more.
int MediaSession::Await(HRESULT called, RtAsyncOperation* operation, REFIID handlerIid, void* results)
{
    if (FAILED(called) || !operation) {
        ReleaseAndClear(operation);
        return 0;
    }
    int completed = 0;
    SessionWait* wait = StartWait(operation, handlerIid);
    if (wait) {
        if (WaitPainting(wait->done, answerTimeoutMs))
            completed = Finish(wait, operation, results);
        else
            Cancel(operation);
        ReleaseWait(&wait->handler);
    }
    ReleaseAndClear(operation);
    return completed;
}

// A Try...Async call: 1 when it completed and the session took the command.
int MediaSession::AwaitTaken(HRESULT called, RtAsyncOperation* operation)
{
    RtBoolean taken = 0;
    return Await(called, operation, IID_RtAsyncBooleanHandler, &taken) && taken;
}

int MediaSession::Request(RequestMethod method)
{
    if (!current)
        return 0;
    RtAsyncOperation* operation = NULL;
    HRESULT called = method(current, &operation);
    return AwaitTaken(called, operation);
}

int MediaSession::SkipNext()
{
    return current && Request(current->lpVtbl->TrySkipNextAsync);
}

int MediaSession::SkipPrevious()
{
    return current && Request(current->lpVtbl->TrySkipPreviousAsync);
}

int MediaSession::Play()
{
    return current && Request(current->lpVtbl->TryPlayAsync);
}

int MediaSession::Pause()
{
    return current && Request(current->lpVtbl->TryPauseAsync);
}

int MediaSession::Stop()
{
    return current && Request(current->lpVtbl->TryStopAsync);
}

int MediaSession::ReadPlayback(SessionPlayback* playback)
{
    RtPlaybackInfo* info = NULL;
    RtPlaybackControls* controls = NULL;
    RtDoubleReference* rate = NULL;
    playback->status = RtPlaybackClosed;
    playback->stopEnabled = 0;
    playback->positionEnabled = 0;
    playback->rate = 1.0;
    int read = current && SUCCEEDED(current->lpVtbl->GetPlaybackInfo(current, &info)) && info &&
               SUCCEEDED(info->lpVtbl->get_PlaybackStatus(info, &playback->status)) &&
               SUCCEEDED(info->lpVtbl->get_Controls(info, &controls)) && controls &&
               SUCCEEDED(controls->lpVtbl->IsEnabled[RtStopControl](controls, &playback->stopEnabled)) &&
               SUCCEEDED(controls->lpVtbl->IsEnabled[RtPlaybackPositionControl](controls, &playback->positionEnabled)) &&
               SUCCEEDED(info->lpVtbl->get_PlaybackRate(info, &rate));
    // No rate given: the session plays at its normal speed.
    if (read && rate && FAILED(rate->lpVtbl->get_Value(rate, &playback->rate)))
        read = 0;
    ReleaseAndClear(rate);
    ReleaseAndClear(controls);
    ReleaseAndClear(info);
    return read;
}

int MediaSession::IsPlaying()
{
    SessionPlayback playback;
    return ReadPlayback(&playback) && playback.status == RtPlaybackPlaying;
}

int MediaSession::PlayOrStop(int pauseInstead, SessionChoice* sent)
{
    SessionPlayback playback;
    if (!ReadPlayback(&playback))
        return 0;
    SessionChoice choice = ChooseChordCommand(playback.status == RtPlaybackPlaying, pauseInstead, playback.stopEnabled);
    if (sent)
        *sent = choice;
    if (choice == SessionPlayChoice)
        return Request(current->lpVtbl->TryPlayAsync);
    return Request(choice == SessionPauseChoice ? current->lpVtbl->TryPauseAsync : current->lpVtbl->TryStopAsync);
}

int MediaSession::ReadTimeline(SessionTimeline* timeline)
{
    RtTimelineProperties* properties = NULL;
    if (FAILED(current->lpVtbl->GetTimelineProperties(current, &properties)) || !properties)
        return 0;
    RtTicks values[RtTimelineFieldCount] = { 0 };
    int read = 1;
    for (int field = 0; field < RtTimelineFieldCount && read; ++field)
        read = SUCCEEDED(properties->lpVtbl->Get[field](properties, &values[field]));
    ReleaseAndClear(properties);
    timeline->start = values[RtStartTime];
    timeline->end = values[RtEndTime];
    timeline->minSeek = values[RtMinSeekTime];
    timeline->maxSeek = values[RtMaxSeekTime];
    timeline->position = values[RtPosition];
    timeline->lastUpdated = values[RtLastUpdatedTime];
    return read;
}

int MediaSession::SeekBy(long long step)
{
    SessionPlayback playback;
    SessionTimeline timeline;
    if (!ReadPlayback(&playback) || !playback.positionEnabled || !ReadTimeline(&timeline))
        return 0;
    FILETIME now;
    TheSessionClock.systemTime(&now);
    long long target;
    if (!SessionSeekTarget(timeline, playback.status == RtPlaybackPlaying, playback.rate, TicksOf(now), step, &target))
        return 0;
    RtAsyncOperation* operation = NULL;
    HRESULT called = current->lpVtbl->TryChangePlaybackPositionAsync(current, target, &operation);
    if (!AwaitTaken(called, operation))
        return 0;
    seekPositionMs = MsOf(target - timeline.start);
    seekLengthMs = timeline.end > timeline.start ? MsOf(timeline.end - timeline.start) : -1;
    return 1;
}

int MediaSession::SeekStep(int direction, int stepSeconds)
{
    return current && SeekBy((long long)direction * stepSeconds * TicksPerSecond);
}

int MediaSession::Nudge(int direction)
{
    return current && SeekBy((long long)direction * 5 * TicksPerSecond);
}

void MediaSession::CopyString(RtString string, WCHAR* text, int size)
{
    UINT32 length = 0;
    const WCHAR* characters = string ? winRt.stringRawBuffer(string, &length) : NULL;
    int copied = 0;
    for (; characters && copied < size - 1 && copied < (int)length; ++copied)
        text[copied] = characters[copied];
    text[copied] = L'\0';
    if (string)
        winRt.deleteString(string);
}

int MediaSession::ReadMediaProperties(WCHAR* title, int titleSize, WCHAR* artist, int artistSize)
{
    title[0] = L'\0';
    artist[0] = L'\0';
    if (!current)
        return 0;
    RtAsyncOperation* operation = NULL;
    RtMediaProperties* properties = NULL;
    HRESULT called = current->lpVtbl->TryGetMediaPropertiesAsync(current, &operation);
    if (!Await(called, operation, IID_RtAsyncMediaPropertiesHandler, &properties) || !properties) {
        ReleaseAndClear(properties);
        return 0;
    }
    RtString titleString = NULL;
    RtString artistString = NULL;
    int read = SUCCEEDED(properties->lpVtbl->get_Title(properties, &titleString)) &&
               SUCCEEDED(properties->lpVtbl->get_Artist(properties, &artistString));
    CopyString(titleString, title, titleSize);
    CopyString(artistString, artist, artistSize);
    ReleaseAndClear(properties);
    return read;
}
