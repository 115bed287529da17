// The stand-in media session: a DLL that provides the class
// Windows.Media.Control.GlobalSystemMediaTransportControlsSessionManager to
// RoGetActivationFactory, registered in the test prefix only.  It gives the
// manager, one session, the session's snapshots and asynchronous operations
// that complete as the shared state says (StandinSessionState.h), logs every
// call there, and carries out the commands on that state as a player would:
// play plays, a step moves the position, and so on.
//
// Objects are written in COM's C form against the tables of
// player/MediaSessionApi.h, the program's own, so that the program and the
// stand-in agree on every slot.
#include <windows.h>
#include <stddef.h>
#include "player/MediaSessionApi.h"
#include "tools/mediasession/StandinSessionState.h"

namespace {

// The mapped state shared with the other processes. DllGetActivationFactory sets it before it
// hands out the factory, and the functions here use it without a null check, so none of them may
// run earlier.
StandinState* State;
WindowsCreateStringCall CreateString;

LONGLONG PerformanceCounter()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

void Log(LONG call, LONGLONG argument)
{
    // The increment is atomic, so two threads logging together get different numbers and slots.
    // Subtracting one makes the first call number 0; with 512 slots, call 512 goes back to slot 0
    // and replaces the oldest entry.
    LONG n = InterlockedIncrement(&State->calls) - 1;
    StandinCall* entry = &State->log[n % StandinLogSize];
    entry->call = call;
    entry->thread = (LONG)GetCurrentThreadId();
    entry->argument = argument;
    entry->stamp = PerformanceCounter();
    TellStandinWindow(State);
}

// The time commands date the position with.
LONGLONG Now()
{
    // A nonzero clock stands still until someone changes it, so positions worked out from it can
    // be predicted exactly.
    if (State->clock)
        return State->clock;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // The high half is widened before the shift, because a 32-bit value cannot be shifted by 32
    // bits.
    return (LONGLONG)(((ULONGLONG)now.dwHighDateTime << 32) | now.dwLowDateTime);
}

// Where a playing session has got to by now.
LONGLONG PositionNow(const StandinSessionValues& values)
{
    // The stored position is only a starting point while the session plays. A lastUpdated of 0, as
    // after a reset, means there is no date to count from, so the stored position is the answer.
    if (values.status != RtPlaybackPlaying || values.lastUpdated <= 0)
        return values.position;
    double rate = values.hasRate ? values.rate : 1.0;
    // Ticks since the last update, scaled by the rate. A position of 100000000 (10 s) dated
    // 20000000 ticks (2 s) ago at rate 1.5 gives 130000000, or 13 s.
    return values.position + (LONGLONG)((double)(Now() - values.lastUpdated) * rate);
}

// Position and date are always changed together here, since PositionNow adds the time since the
// date to the position; a new position with an old date would count that time again.
void MovePosition(LONGLONG position)
{
    State->session.position = position;
    State->session.lastUpdated = Now();
}

// Tests one bit of the mask: with enabled at 5 (binary 101), controls 0 and 2 give 1 and control 1
// gives 0.
int Enabled(int control)
{
    return (State->session.enabled >> control) & 1;
}

// Every object but the factory: counted, so that tests see what a client
// leaves unreleased.
struct StandinObject {
    // Must stay the first field: a COM interface pointer points at its table pointer, and the
    // casts between interface, StandinObject and the enclosing struct rely on all three having one
    // address.
    const void* lpVtbl;
    LONG references;
    const GUID* iid;                    // what it answers besides IUnknown, IInspectable, IAgileObject
    // Deletes the object as the type it was allocated as, which Release cannot know from a
    // StandinObject pointer.
    void (*destroy)(StandinObject* object);
};

// Starts the object with one reference, which belongs to whoever asked for it. Only the pointer to
// iid is kept, so iid must outlive the object; the callers pass global constants.
void Count(StandinObject* object, const void* table, const GUID& iid, void (*destroy)(StandinObject*))
{
    object->lpVtbl = table;
    object->references = 1;
    object->iid = &iid;
    object->destroy = destroy;
    InterlockedIncrement(&State->objects);
}

ULONG AddReference(StandinObject* object)
{
    return InterlockedIncrement(&object->references);
}

ULONG Release(StandinObject* object)
{
    // The result of the decrement is kept in a local, because the object may no longer exist when
    // the count is returned. Only the thread that brings the count to 0 destroys it.
    LONG left = InterlockedDecrement(&object->references);
    if (left == 0) {
        InterlockedDecrement(&State->objects);
        object->destroy(object);
    }
    return left;
}

int IsInspectableIid(REFIID iid)
{
    // IAgileObject has no methods of its own. Answering it tells COM that the pointer may be used
    // from any thread directly, which suits operations that end on threads of their own.
    return IsEqualGUID(iid, IID_RtUnknown) || IsEqualGUID(iid, IID_RtInspectable) || IsEqualGUID(iid, IID_RtAgileObject);
}

HRESULT Query(StandinObject* object, REFIID iid, void** result)
{
    // A refused interface leaves a null result and the count unchanged; an accepted one returns
    // the same address with a new reference that the caller must release.
    if (!IsInspectableIid(iid) && !IsEqualGUID(iid, *object->iid)) {
        *result = NULL;
        return E_NOINTERFACE;
    }
    AddReference(object);
    *result = object;
    return S_OK;
}

// IUnknown's and IInspectable's methods, for the table of interface I.
template <typename I>
HRESULT STDMETHODCALLTYPE QueryOf(I* self, REFIID iid, void** result)
{
    return Query((StandinObject*)self, iid, result);
}
template <typename I>
ULONG STDMETHODCALLTYPE AddReferenceOf(I* self)
{
    return AddReference((StandinObject*)self);
}
template <typename I>
ULONG STDMETHODCALLTYPE ReleaseOf(I* self)
{
    return Release((StandinObject*)self);
}
// Reports an empty list with success, so the caller has no array to free.
template <typename I>
HRESULT STDMETHODCALLTYPE IidsOf(I*, ULONG* count, IID** iids)
{
    *count = 0;
    *iids = NULL;
    return S_OK;
}
// A null string handle is the Windows Runtime's empty string, so this is a valid answer that needs
// no allocation.
template <typename I>
HRESULT STDMETHODCALLTYPE ClassNameOf(I*, RtString* name)
{
    *name = NULL;
    return S_OK;
}
template <typename I>
HRESULT STDMETHODCALLTYPE TrustLevelOf(I*, int* level)
{
    *level = 0;     // BaseTrust
    return S_OK;
}
// Fills the first six slots of a table, in the order that IUnknown and then IInspectable fix. An
// interface's own methods must follow it directly.
#define STANDIN_INSPECTABLE(I) QueryOf<I>, AddReferenceOf<I>, ReleaseOf<I>, IidsOf<I>, ClassNameOf<I>, TrustLevelOf<I>

// The playback info, its controls, the playback rate, the timeline and the
// media properties: copies of the state's values at the call.
struct Snapshot {
    // First, so that a Snapshot pointer, its StandinObject and the interface pointer given to the
    // client are the same address.
    StandinObject object;
    StandinSessionValues values;
};

void DestroySnapshot(StandinObject* object)
{
    delete (Snapshot*)object;
}

template <typename I>
I* NewSnapshot(const void* table, const GUID& iid, const StandinSessionValues& values)
{
    // One struct serves all the snapshot interfaces; only the table and the iid differ. The whole
    // set of values is copied, so later commands do not alter what a client already holds.
    Snapshot* snapshot = new Snapshot;
    Count(&snapshot->object, table, iid, DestroySnapshot);
    snapshot->values = values;
    return (I*)snapshot;
}

const StandinSessionValues& ValuesOf(void* self)
{
    return ((Snapshot*)self)->values;
}

HRESULT STDMETHODCALLTYPE RateValue(RtDoubleReference* self, double* value)
{
    *value = ValuesOf(self).rate;
    return S_OK;
}
const RtDoubleReferenceVtbl RateVtbl = { STANDIN_INSPECTABLE(RtDoubleReference), RateValue };

// The table slot and the bit share one number: IsEnabled<3> reads bit 3 of the copied mask. The
// instances in ControlsVtbl must therefore stay in ascending order.
template <int Control>
HRESULT STDMETHODCALLTYPE IsEnabled(RtPlaybackControls* self, RtBoolean* enabled)
{
    *enabled = (RtBoolean)((ValuesOf(self).enabled >> Control) & 1);
    return S_OK;
}
const RtPlaybackControlsVtbl ControlsVtbl = {
    STANDIN_INSPECTABLE(RtPlaybackControls),
    { IsEnabled<0>, IsEnabled<1>, IsEnabled<2>, IsEnabled<3>, IsEnabled<4>, IsEnabled<5>, IsEnabled<6>, IsEnabled<7>,
      IsEnabled<8>, IsEnabled<9>, IsEnabled<10>, IsEnabled<11>, IsEnabled<12>, IsEnabled<13>, IsEnabled<14> }
};

// Copies from the playback info's own values rather than from State, so the controls match the
// status and rate of the same info even if a command ran in between.
HRESULT STDMETHODCALLTYPE Controls(RtPlaybackInfo* self, RtPlaybackControls** controls)
{
    *controls = NewSnapshot<RtPlaybackControls>(&ControlsVtbl, IID_RtPlaybackControls, ValuesOf(self));
    return S_OK;
}
HRESULT STDMETHODCALLTYPE PlaybackStatus(RtPlaybackInfo* self, int* status)
{
    *status = ValuesOf(self).status;
    return S_OK;
}
// A missing rate is a success with a null reference, not an error; RateValue is therefore only
// reached when hasRate was set.
HRESULT STDMETHODCALLTYPE PlaybackRate(RtPlaybackInfo* self, RtDoubleReference** rate)
{
    const StandinSessionValues& values = ValuesOf(self);
    *rate = values.hasRate ? NewSnapshot<RtDoubleReference>(&RateVtbl, IID_RtDoubleReference, values) : NULL;
    return S_OK;
}
// The two null slots have no method behind them; they are there to keep PlaybackRate at its place
// in the table.
const RtPlaybackInfoVtbl PlaybackInfoVtbl = {
    STANDIN_INSPECTABLE(RtPlaybackInfo), Controls, PlaybackStatus, NULL, NULL, PlaybackRate
};

template <int Field>
HRESULT STDMETHODCALLTYPE TimelineValue(RtTimelineProperties* self, RtTicks* value)
{
    const StandinSessionValues& values = ValuesOf(self);
    // The order here decides which value each slot of TimelineVtbl returns: TimelineValue<4> gives
    // the position and TimelineValue<5> its date. Reordering one without the other would mix up
    // the fields.
    const LONGLONG fields[RtTimelineFieldCount] = { values.start, values.end, values.minSeek, values.maxSeek,
                                                    values.position, values.lastUpdated };
    *value = fields[Field];
    return S_OK;
}
const RtTimelinePropertiesVtbl TimelineVtbl = {
    STANDIN_INSPECTABLE(RtTimelineProperties),
    { TimelineValue<0>, TimelineValue<1>, TimelineValue<2>, TimelineValue<3>, TimelineValue<4>, TimelineValue<5> }
};

// An empty text becomes the null handle, which is already a valid empty string. Otherwise
// WindowsCreateString makes a copy that the caller owns and must delete.
HRESULT StringOf(const WCHAR* text, RtString* string)
{
    *string = NULL;
    return text[0] ? CreateString(text, lstrlenW(text), string) : S_OK;
}
HRESULT STDMETHODCALLTYPE Title(RtMediaProperties* self, RtString* title)
{
    return StringOf(ValuesOf(self).title, title);
}
HRESULT STDMETHODCALLTYPE Artist(RtMediaProperties* self, RtString* artist)
{
    return StringOf(ValuesOf(self).artist, artist);
}
const RtMediaPropertiesVtbl MediaPropertiesVtbl = {
    STANDIN_INSPECTABLE(RtMediaProperties), Title, NULL, NULL, Artist
};

// The manager and the session carry nothing of their own.
void DestroyPlain(StandinObject* object)
{
    delete object;
}

// An asynchronous operation: a boolean answer to a command, the manager or
// the media properties.  It is also its IAsyncInfo, through a second table.
enum OperationKind { CommandOperation, ManagerOperation, MediaPropertiesOperation };

struct Operation {
    StandinObject object;
    // The second interface's table pointer. A client's RtAsyncInfo pointer is the address of this
    // field, not of the operation.
    const RtAsyncInfoVtbl* info;
    // Guards status, handler and result, so that an end and the setting of a handler on different
    // threads cannot miss each other.
    CRITICAL_SECTION lock;
    LONG kind;
    LONG completion;                // how and when it completes, as the state said when it began
    LONG delayMs;
    HANDLE release;                 // never completing: the event that ends the wait
    LONG call;                      // the command's StandinCallId
    LONGLONG argument;
    LONG status;
    // Holds a reference of its own from PutCompleted until DestroyOperation. Null until a client
    // sets a handler.
    RtAsyncCompletedHandler* handler;
    RtBoolean taken;
    // The manager or the media properties, with one reference held by the operation. Stays null
    // for commands, whose answer is in taken, and for cancelled operations.
    RtUnknown* result;
};

Operation* OperationOfInfo(RtAsyncInfo* info)
{
    // Steps back from the field to the struct around it. In a 32-bit build StandinObject takes 16
    // bytes, so info lies at offset 16 and the operation begins 16 bytes before the pointer.
    return (Operation*)((char*)info - offsetof(Operation, info));
}

void DestroyOperation(StandinObject* object)
{
    Operation* operation = (Operation*)object;
    if (operation->handler)
        operation->handler->lpVtbl->Release(operation->handler);
    if (operation->result)
        operation->result->lpVtbl->Release(operation->result);
    if (operation->release)
        CloseHandle(operation->release);
    DeleteCriticalSection(&operation->lock);
    delete operation;
}

// Declared early because End creates managers, while the manager's table needs methods that come
// further down.
RtSessionManager* NewManager();

// What a player does with a command it takes; gives 0 when it does not.
int CarryOut(LONG call, LONGLONG argument)
{
    StandinSessionValues& session = State->session;
    // Indexed by StandinCallId: PlayCall is 6, so the seventh entry names its control. Calls that
    // are not commands have -1. A new call id needs an entry at the same place.
    static const int Controls[StandinCallCount] = { -1, -1, -1, -1, -1, -1, RtPlayControl, RtPauseControl,
                                                    RtStopControl, RtNextControl, RtPreviousControl,
                                                    RtPlaybackPositionControl, -1 };
    // The test for -1 must come before Enabled, which would otherwise shift by a negative count. A
    // refusal is not a failure: the operation still completes, with false as its answer.
    if (State->refuse || Controls[call] < 0 || !Enabled(Controls[call]))
        return 0;
    switch (call) {
    case PlayCall:
        // The position stays but gets a new date. With the old one, the time spent paused would
        // count as played as soon as the status changes.
        MovePosition(session.position);
        session.status = RtPlaybackPlaying;
        break;
    case PauseCall:
        // The position must be worked out before the status changes, since PositionNow returns the
        // stored position for a session that is not playing and the time played since the last
        // update would be lost.
        MovePosition(PositionNow(session));
        session.status = RtPlaybackPaused;
        break;
    case StopCall:
        MovePosition(session.start);
        session.status = RtPlaybackStopped;
        break;
    case SkipNextCall:
    case SkipPreviousCall:
        // Both skips return to the start of the same track; status, title and artist stay as they
        // are.
        MovePosition(session.start);
        break;
    case ChangePositionCall:
        MovePosition(argument);
        break;
    }
    return 1;
}

// The operation's end, once: its result made, then its handler called, as
// the system does, on the thread that ends it.
void End(Operation* operation, LONG status)
{
    EnterCriticalSection(&operation->lock);
    // The delayed completion and a cancel can both arrive here, and the first one wins. A command
    // cancelled in time is never carried out, because CarryOut runs only below this check.
    if (operation->status != RtAsyncStarted) {
        LeaveCriticalSection(&operation->lock);
        return;
    }
    // The work is done at completion, not when the client made the call. With a delay of 500 ms,
    // the state half a second later decides whether a command is taken and what the media
    // properties contain.
    if (status == RtAsyncCompleted) {
        if (operation->kind == CommandOperation)
            operation->taken = (RtBoolean)CarryOut(operation->call, operation->argument);
        else if (operation->kind == ManagerOperation)
            operation->result = (RtUnknown*)NewManager();
        else
            operation->result = (RtUnknown*)NewSnapshot<RtMediaProperties>(&MediaPropertiesVtbl, IID_RtMediaProperties,
                                                                            State->session);
    }
    // Set after the result is in place, because GetResults goes by the status before it reads the
    // result.
    operation->status = status;
    // The handler gets an extra reference under the lock and is called after the lock is left. It
    // stays alive through the call, and other threads can use the operation while it runs.
    RtAsyncCompletedHandler* handler = operation->handler;
    if (handler)
        handler->lpVtbl->AddRef(handler);
    LeaveCriticalSection(&operation->lock);
    InterlockedIncrement(&State->operationsCompleted);
    TellStandinWindow(State);
    if (handler) {
        handler->lpVtbl->Invoke(handler, (RtAsyncOperation*)operation, status);
        handler->lpVtbl->Release(handler);
    }
}

DWORD WINAPI CompleteLater(void* context)
{
    Operation* operation = (Operation*)context;
    // A cancel does not wake this wait. The thread stays until the event is set, End then finds
    // the operation over and does nothing, and only the Release below gives up the thread's
    // reference.
    if (operation->release)
        WaitForSingleObject(operation->release, INFINITE);
    else if (operation->delayMs > 0)
        Sleep(operation->delayMs);
    End(operation, RtAsyncCompleted);
    Release(&operation->object);
    return 0;
}

HRESULT STDMETHODCALLTYPE QueryOperation(RtAsyncOperation* self, REFIID iid, void** result)
{
    Operation* operation = (Operation*)self;
    // IAsyncInfo has its own address inside the operation, while the other interfaces use the
    // operation's. Both share one reference count.
    if (IsEqualGUID(iid, IID_RtAsyncInfo)) {
        AddReference(&operation->object);
        *result = &operation->info;
        return S_OK;
    }
    return Query(&operation->object, iid, result);
}

HRESULT STDMETHODCALLTYPE PutCompleted(RtAsyncOperation* self, RtAsyncCompletedHandler* handler)
{
    Operation* operation = (Operation*)self;
    EnterCriticalSection(&operation->lock);
    if (operation->handler) {
        LeaveCriticalSection(&operation->lock);
        return (HRESULT)0x80000018;     // E_ILLEGAL_DELEGATE_ASSIGNMENT: one handler per operation
    }
    operation->handler = handler;
    handler->lpVtbl->AddRef(handler);
    // Read under the same lock that stored the handler. Either End comes later and finds the
    // handler, or the end has already happened and shows in this status, so the handler is called
    // exactly once.
    LONG status = operation->status;
    LeaveCriticalSection(&operation->lock);
    // Already over: the handler is called at once.
    if (status != RtAsyncStarted)
        handler->lpVtbl->Invoke(handler, self, status);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE GetCompleted(RtAsyncOperation* self, RtAsyncCompletedHandler** handler)
{
    Operation* operation = (Operation*)self;
    EnterCriticalSection(&operation->lock);
    *handler = operation->handler;
    if (*handler)
        (*handler)->lpVtbl->AddRef(*handler);
    LeaveCriticalSection(&operation->lock);
    return S_OK;
}

// The kind decides what results points to: an RtBoolean for a command, an interface pointer
// otherwise. The pointer comes with a reference for the caller, so the method can be called more
// than once. A running or cancelled operation gives an error.
HRESULT STDMETHODCALLTYPE GetResults(RtAsyncOperation* self, void* results)
{
    Operation* operation = (Operation*)self;
    if (operation->status != RtAsyncCompleted)
        return (HRESULT)0x8000000E;     // E_ILLEGAL_METHOD_CALL
    if (operation->kind == CommandOperation) {
        *(RtBoolean*)results = operation->taken;
    } else {
        *(RtUnknown**)results = operation->result;
        operation->result->lpVtbl->AddRef(operation->result);
    }
    return S_OK;
}

const RtAsyncOperationVtbl OperationVtbl = { QueryOperation,
                                             AddReferenceOf<RtAsyncOperation>,
                                             ReleaseOf<RtAsyncOperation>,
                                             IidsOf<RtAsyncOperation>,
                                             ClassNameOf<RtAsyncOperation>,
                                             TrustLevelOf<RtAsyncOperation>,
                                             PutCompleted,
                                             GetCompleted,
                                             GetResults };

HRESULT STDMETHODCALLTYPE QueryInfo(RtAsyncInfo* self, REFIID iid, void** result)
{
    // Goes through the operation, so that asking either interface for IUnknown gives the same
    // address, as COM's identity rule demands.
    return QueryOperation((RtAsyncOperation*)OperationOfInfo(self), iid, result);
}
ULONG STDMETHODCALLTYPE AddInfoReference(RtAsyncInfo* self)
{
    return AddReference(&OperationOfInfo(self)->object);
}
ULONG STDMETHODCALLTYPE ReleaseInfo(RtAsyncInfo* self)
{
    return Release(&OperationOfInfo(self)->object);
}
// Uses the operation's address, which is unique among operations alive at the same time.
HRESULT STDMETHODCALLTYPE InfoId(RtAsyncInfo* self, UINT32* id)
{
    *id = (UINT32)(ULONG_PTR)OperationOfInfo(self);
    return S_OK;
}
HRESULT STDMETHODCALLTYPE InfoStatus(RtAsyncInfo* self, int* status)
{
    *status = OperationOfInfo(self)->status;
    return S_OK;
}
// Operations here end as completed or cancelled, never with an error, so there is no error code to
// report.
HRESULT STDMETHODCALLTYPE InfoErrorCode(RtAsyncInfo*, HRESULT* error)
{
    *error = S_OK;
    return S_OK;
}
// Cancelling an operation that is already over is logged but changes neither its status nor its
// result.
HRESULT STDMETHODCALLTYPE InfoCancel(RtAsyncInfo* self)
{
    Log(CancelCall, 0);
    End(OperationOfInfo(self), RtAsyncCanceled);
    return S_OK;
}
// Nothing to free early: the handler, the result and the lock stay until the last reference goes.
HRESULT STDMETHODCALLTYPE InfoClose(RtAsyncInfo*)
{
    return S_OK;
}
const RtAsyncInfoVtbl InfoVtbl = { QueryInfo,    AddInfoReference, ReleaseInfo, IidsOf<RtAsyncInfo>,
                                   ClassNameOf<RtAsyncInfo>, TrustLevelOf<RtAsyncInfo>, InfoId, InfoStatus,
                                   InfoErrorCode, InfoCancel, InfoClose };

// Indexed by OperationKind, so the order must match that enumeration; a wrong entry would make the
// operation refuse its own interface.
const GUID* const OperationIids[] = { &IID_RtAsyncBooleanOperation, &IID_RtAsyncManagerOperation,
                                      &IID_RtAsyncMediaPropertiesOperation };

RtAsyncOperation* NewOperation(LONG kind, LONG call, LONGLONG argument)
{
    Operation* operation = new Operation;
    Count(&operation->object, &OperationVtbl, *OperationIids[kind], DestroyOperation);
    operation->info = &InfoVtbl;
    InitializeCriticalSection(&operation->lock);
    operation->kind = kind;
    // Mode and delay are copied, so a change of the state affects only operations begun
    // afterwards.
    operation->completion = State->completion;
    operation->delayMs = State->delayMs;
    // Opened here, so that the event is there to be set from the moment the
    // operation is.
    operation->release = operation->completion == StandinNeverCompletes ? OpenStandinReleaseEvent() : NULL;
    operation->call = call;
    operation->argument = argument;
    operation->status = RtAsyncStarted;
    operation->handler = NULL;
    operation->taken = 0;
    operation->result = NULL;
    InterlockedIncrement(&State->operationsStarted);
    // No handler can be set yet, since the client has not received the operation. It is called
    // later from PutCompleted, which finds the status already completed.
    if (operation->completion == StandinCompletesAtOnce) {
        End(operation, RtAsyncCompleted);
    } else {
        // The thread's own reference, taken before the thread exists: it may finish, or the client
        // may release the operation, before CreateThread returns. CompleteLater gives it back.
        AddReference(&operation->object);
        HANDLE thread = CreateThread(NULL, 0, CompleteLater, operation, 0, NULL);
        if (thread)
            CloseHandle(thread);
        else
            Release(&operation->object);
    }
    return (RtAsyncOperation*)operation;
}

// The session.  A broken one fails every call, as a player's session does
// once the player has gone.
const HRESULT DisconnectedError = (HRESULT)0x80010108;     // RPC_E_DISCONNECTED

HRESULT Command(LONG call, LONGLONG argument, RtAsyncOperation** operation)
{
    // Logged before the check for a broken session, so that the log also shows calls that failed.
    Log(call, argument);
    *operation = NULL;
    if (State->broken)
        return DisconnectedError;
    *operation = NewOperation(CommandOperation, call, argument);
    return S_OK;
}
HRESULT STDMETHODCALLTYPE TryPlay(RtSession*, RtAsyncOperation** operation)
{
    return Command(PlayCall, 0, operation);
}
HRESULT STDMETHODCALLTYPE TryPause(RtSession*, RtAsyncOperation** operation)
{
    return Command(PauseCall, 0, operation);
}
HRESULT STDMETHODCALLTYPE TryStop(RtSession*, RtAsyncOperation** operation)
{
    return Command(StopCall, 0, operation);
}
HRESULT STDMETHODCALLTYPE TrySkipNext(RtSession*, RtAsyncOperation** operation)
{
    // The benchmark's moment: taken before anything else is done.
    LONGLONG entered = PerformanceCounter();
    // Written before the counter goes up, so a reader that waits for skipNextCalls to change finds
    // the time of that call.
    State->skipNextEntered = entered;
    InterlockedIncrement(&State->skipNextCalls);
    return Command(SkipNextCall, 0, operation);
}
HRESULT STDMETHODCALLTYPE TrySkipPrevious(RtSession*, RtAsyncOperation** operation)
{
    return Command(SkipPreviousCall, 0, operation);
}
HRESULT STDMETHODCALLTYPE TryChangePosition(RtSession*, RtTicks position, RtAsyncOperation** operation)
{
    return Command(ChangePositionCall, position, operation);
}

// Only starts the operation; End copies title and artist when it completes, so a track changed
// during the delay shows the new values.
HRESULT STDMETHODCALLTYPE TryGetMediaProperties(RtSession*, RtAsyncOperation** operation)
{
    Log(MediaPropertiesCall, 0);
    *operation = NULL;
    if (State->broken)
        return DisconnectedError;
    *operation = NewOperation(MediaPropertiesOperation, MediaPropertiesCall, 0);
    return S_OK;
}

// Gives the stored position and its date without advancing it. While the session plays, the client
// has to add the time since lastUpdated itself.
HRESULT STDMETHODCALLTYPE GetTimeline(RtSession*, RtTimelineProperties** timeline)
{
    Log(TimelineCall, 0);
    *timeline = NULL;
    if (State->broken)
        return DisconnectedError;
    *timeline = NewSnapshot<RtTimelineProperties>(&TimelineVtbl, IID_RtTimelineProperties, State->session);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE GetPlaybackInfo(RtSession*, RtPlaybackInfo** info)
{
    Log(PlaybackInfoCall, 0);
    *info = NULL;
    if (State->broken)
        return DisconnectedError;
    *info = NewSnapshot<RtPlaybackInfo>(&PlaybackInfoVtbl, IID_RtPlaybackInfo, State->session);
    return S_OK;
}

// The null slots keep the methods after them at their places in the interface; they may not be
// called.
const RtSessionVtbl SessionVtbl = {
    STANDIN_INSPECTABLE(RtSession),
    NULL,                           // SourceAppUserModelId
    TryGetMediaProperties, GetTimeline, GetPlaybackInfo, TryPlay, TryPause, TryStop,
    NULL, NULL, NULL,               // record, fast forward, rewind
    TrySkipNext, TrySkipPrevious,
    NULL, NULL, NULL, NULL, NULL, NULL,     // channels, toggle, repeat, rate, shuffle
    TryChangePosition
};

HRESULT STDMETHODCALLTYPE CurrentSession(RtSessionManager*, RtSession** session)
{
    Log(CurrentSessionCall, 0);
    *session = NULL;
    // Without a session the call succeeds with a null pointer. With one, each call makes a new
    // object, but these all work on the same State, so a command through one shows through the
    // others.
    if (State->hasSession) {
        StandinObject* object = new StandinObject;
        Count(object, &SessionVtbl, IID_RtSession, DestroyPlain);
        *session = (RtSession*)object;
    }
    return S_OK;
}

const RtSessionManagerVtbl ManagerVtbl = { STANDIN_INSPECTABLE(RtSessionManager), CurrentSession };

RtSessionManager* NewManager()
{
    StandinObject* object = new StandinObject;
    Count(object, &ManagerVtbl, IID_RtSessionManager, DestroyPlain);
    return (RtSessionManager*)object;
}

// The class's factory: one static object with two interfaces, the factory
// that RoGetActivationFactory receives and the statics it asks that for.
// Neither is counted or freed.
HRESULT STDMETHODCALLTYPE QueryFactory(RtActivationFactory* self, REFIID iid, void** result);
// Stands in for both AddRef and Release in the table: the factory is static, so the count is a
// constant that never reaches 0.
ULONG STDMETHODCALLTYPE KeepFactory(RtActivationFactory*)
{
    return 1;
}
HRESULT STDMETHODCALLTYPE ActivateInstance(RtActivationFactory*, RtUnknown** instance)
{
    *instance = NULL;
    return E_NOTIMPL;   // the manager only comes from RequestAsync
}
const RtActivationFactoryVtbl FactoryVtbl = { QueryFactory, KeepFactory, KeepFactory, IidsOf<RtActivationFactory>,
                                              ClassNameOf<RtActivationFactory>, TrustLevelOf<RtActivationFactory>,
                                              ActivateInstance };
// Defined between the two halves of QueryFactory: this object needs the table, the table needs
// that function's declaration, and its body needs the address of this object.
RtActivationFactory Factory = { &FactoryVtbl };

HRESULT STDMETHODCALLTYPE QueryStatics(RtSessionManagerStatics*, REFIID iid, void** result)
{
    return QueryFactory(&Factory, iid, result);
}
ULONG STDMETHODCALLTYPE KeepStatics(RtSessionManagerStatics*)
{
    return 1;
}
// Neither hasSession nor broken matters here: a manager is given even when nothing plays, and the
// lack of a session shows only in CurrentSession.
HRESULT STDMETHODCALLTYPE RequestManager(RtSessionManagerStatics*, RtAsyncOperation** operation)
{
    Log(RequestManagerCall, 0);
    *operation = NewOperation(ManagerOperation, RequestManagerCall, 0);
    return S_OK;
}
const RtSessionManagerStaticsVtbl StaticsVtbl = { QueryStatics, KeepStatics, KeepStatics,
                                                  IidsOf<RtSessionManagerStatics>,
                                                  ClassNameOf<RtSessionManagerStatics>,
                                                  TrustLevelOf<RtSessionManagerStatics>, RequestManager };
RtSessionManagerStatics Statics = { &StaticsVtbl };

HRESULT STDMETHODCALLTYPE QueryFactory(RtActivationFactory*, REFIID iid, void** result)
{
    // The two interfaces have separate addresses but share this function, so each can be reached
    // from the other and IUnknown is always Factory. No reference is added, as both objects are
    // static.
    if (IsInspectableIid(iid) || IsEqualGUID(iid, IID_RtActivationFactory))
        *result = &Factory;
    else if (IsEqualGUID(iid, IID_RtSessionManagerStatics))
        *result = &Statics;
    else {
        *result = NULL;
        return E_NOINTERFACE;
    }
    return S_OK;
}

}  // namespace

// The threads of operations under way run code of this DLL, so it is never
// unloaded once a class was asked of it.
extern "C" HRESULT WINAPI DllGetActivationFactory(RtString, RtActivationFactory** factory)
{
    *factory = NULL;
    if (!State) {
        HMODULE self;
        // Finds this DLL by the address of one of its functions and pins it, which keeps it loaded
        // until the process ends, whatever FreeLibrary calls follow.
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                           (LPCSTR)&DllGetActivationFactory, &self);
        CreateString = (WindowsCreateStringCall)(void (*)(void))GetProcAddress(LoadLibraryA("combase.dll"),
                                                                              "WindowsCreateString");
        // Joins the state if another process already holds it, with its settings and log as they
        // are; otherwise creates it fresh.
        State = OpenStandinState(1);
        if (!State || !CreateString)
            return E_FAIL;
    }
    // Has to come after the setup above, since Log writes straight into State.
    Log(ActivationFactoryCall, 0);
    *factory = &Factory;
    return S_OK;
}

extern "C" HRESULT WINAPI DllCanUnloadNow(void)
{
    // S_FALSE tells COM to keep the DLL loaded, in line with the pin taken at the first
    // activation.
    return S_FALSE;
}
