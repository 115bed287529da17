// The few Windows Runtime interfaces through which the program drives the
// system's media sessions (Windows.Media.Control, Windows 10 1809 and later),
// and the entry points of combase.dll that reach them.  The compilers' own
// headers have nothing of this namespace.
//
// COM's C form: an interface is a struct whose first member points to its
// table of functions, each taking the object as its first argument.  The
// program's classes have no virtual functions, and the stand-in session under
// tools/mediasession implements the very same tables.
//
// Each table lists its methods in the order of the published metadata,
// IUnknown's three and IInspectable's three first.  A method the program
// never calls keeps its slot as a placeholder, so that the later ones land
// where the system has them; a table ends with the last method used.
//
// The IIDs of parameterized interfaces are not in the metadata: they are
// computed from the type signature written beside each, by the Windows
// Runtime's rule (a version 5 UUID: SHA-1 over the namespace
// 11f47ad5-7b73-42c0-abae-878b1e16adee followed by the signature in UTF-8).
// tests/mediasession/MediaSessionIidTest.cpp computes each one again from its
// signature and checks the rule itself against IIDs the installed headers
// publish.
#pragma once
#include <windows.h>

// HSTRING: an immutable counted string of combase.
typedef struct RtStringHandle* RtString;
// HSTRING_HEADER, the caller's room for a string that refers to its own
// characters: 20 bytes in 32-bit processes, 24 in 64-bit ones.
struct RtStringHeader {
    union {
        void* alignment;
        char bytes[24];
    } reserved;
};
typedef unsigned char RtBoolean;    // the Windows Runtime's boolean is one byte
// Windows.Foundation.TimeSpan and DateTime: 100 ns ticks, DateTime since
// 1 January 1601 (UTC) like FILETIME.
typedef INT64 RtTicks;

const int RoInitSingleThreaded = 0;     // RO_INIT_TYPE
const int RoInitMultiThreaded = 1;

typedef HRESULT(WINAPI* RoInitializeCall)(int type);
typedef void(WINAPI* RoUninitializeCall)(void);
typedef HRESULT(WINAPI* RoGetActivationFactoryCall)(RtString classId, REFIID iid, void** factory);
typedef HRESULT(WINAPI* WindowsCreateStringCall)(const WCHAR* text, UINT32 length, RtString* string);
typedef HRESULT(WINAPI* WindowsCreateStringReferenceCall)(const WCHAR* text, UINT32 length, RtStringHeader* header,
                                                          RtString* string);
typedef HRESULT(WINAPI* WindowsDeleteStringCall)(RtString string);
typedef const WCHAR*(WINAPI* WindowsGetStringRawBufferCall)(RtString string, UINT32* length);

const WCHAR SessionManagerClassName[] = L"Windows.Media.Control.GlobalSystemMediaTransportControlsSessionManager";

// The head of every table.  A delegate (a completion handler) has only
// IUnknown's three; every other interface here is an IInspectable.
#define RT_UNKNOWN_METHODS(Type)                                                       \
    HRESULT(STDMETHODCALLTYPE* QueryInterface)(Type * self, REFIID iid, void** object); \
    ULONG(STDMETHODCALLTYPE* AddRef)(Type * self);                                     \
    ULONG(STDMETHODCALLTYPE* Release)(Type * self);
#define RT_INSPECTABLE_METHODS(Type)                                               \
    RT_UNKNOWN_METHODS(Type)                                                       \
    HRESULT(STDMETHODCALLTYPE* GetIids)(Type * self, ULONG * count, IID * *iids);  \
    HRESULT(STDMETHODCALLTYPE* GetRuntimeClassName)(Type * self, RtString * name); \
    HRESULT(STDMETHODCALLTYPE* GetTrustLevel)(Type * self, int* level);

typedef void* RtUnusedMethod;

struct RtUnknown;
struct RtAsyncOperation;
struct RtAsyncCompletedHandler;
struct RtSessionManager;
struct RtSession;
struct RtPlaybackInfo;
struct RtPlaybackControls;
struct RtTimelineProperties;
struct RtMediaProperties;
struct RtDoubleReference;

struct RtUnknownVtbl {
    RT_UNKNOWN_METHODS(RtUnknown)
};
struct RtUnknown {
    const RtUnknownVtbl* lpVtbl;
};

// {00000000-0000-0000-C000-000000000046}
const GUID IID_RtUnknown = { 0x00000000, 0x0000, 0x0000, { 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46 } };
// {AF86E2E0-B12D-4C6A-9C5A-D7AA65101E90}
const GUID IID_RtInspectable = { 0xAF86E2E0, 0xB12D, 0x4C6A, { 0x9C, 0x5A, 0xD7, 0xAA, 0x65, 0x10, 0x1E, 0x90 } };
// IAgileObject {94EA2B94-E9CC-49E0-C0FF-EE64CA8F5B90}: no methods of its own;
// an object that answers it may be called from any thread.
const GUID IID_RtAgileObject = { 0x94EA2B94, 0xE9CC, 0x49E0, { 0xC0, 0xFF, 0xEE, 0x64, 0xCA, 0x8F, 0x5B, 0x90 } };

// IActivationFactory {00000035-0000-0000-C000-000000000046}: what a class's
// DLL gives RoGetActivationFactory, which then asks it for the interface the
// caller named.  Only the stand-in session implements it.
struct RtActivationFactory;
struct RtActivationFactoryVtbl {
    RT_INSPECTABLE_METHODS(RtActivationFactory)
    HRESULT(STDMETHODCALLTYPE* ActivateInstance)(RtActivationFactory* self, RtUnknown** instance);
};
struct RtActivationFactory {
    const RtActivationFactoryVtbl* lpVtbl;
};
const GUID IID_RtActivationFactory = { 0x00000035, 0x0000, 0x0000,
                                       { 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46 } };

// Windows.Foundation.AsyncStatus.
enum RtAsyncStatus { RtAsyncStarted = 0, RtAsyncCompleted = 1, RtAsyncCanceled = 2, RtAsyncError = 3 };

// Windows.Foundation.IAsyncInfo {00000036-0000-0000-C000-000000000046}, which
// every asynchronous operation also answers.
struct RtAsyncInfo;
struct RtAsyncInfoVtbl {
    RT_INSPECTABLE_METHODS(RtAsyncInfo)
    HRESULT(STDMETHODCALLTYPE* get_Id)(RtAsyncInfo* self, UINT32* id);
    HRESULT(STDMETHODCALLTYPE* get_Status)(RtAsyncInfo* self, int* status);
    HRESULT(STDMETHODCALLTYPE* get_ErrorCode)(RtAsyncInfo* self, HRESULT* error);
    HRESULT(STDMETHODCALLTYPE* Cancel)(RtAsyncInfo* self);
    HRESULT(STDMETHODCALLTYPE* Close)(RtAsyncInfo* self);
};
struct RtAsyncInfo {
    const RtAsyncInfoVtbl* lpVtbl;
};
const GUID IID_RtAsyncInfo = { 0x00000036, 0x0000, 0x0000, { 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46 } };

// Windows.Foundation.IAsyncOperation<T> (generic {9FC2B0BB-E446-44E2-AA61-
// 9CAB8F636AF2}).  Every instance has this one layout; only GetResults' type
// differs (a boolean, or an interface pointer), so one C form serves all
// three, with its results as an untyped pointer.
struct RtAsyncOperationVtbl {
    RT_INSPECTABLE_METHODS(RtAsyncOperation)
    HRESULT(STDMETHODCALLTYPE* put_Completed)(RtAsyncOperation* self, RtAsyncCompletedHandler* handler);
    HRESULT(STDMETHODCALLTYPE* get_Completed)(RtAsyncOperation* self, RtAsyncCompletedHandler** handler);
    HRESULT(STDMETHODCALLTYPE* GetResults)(RtAsyncOperation* self, void* results);
};
struct RtAsyncOperation {
    const RtAsyncOperationVtbl* lpVtbl;
};

// Windows.Foundation.AsyncOperationCompletedHandler<T> (generic {FCDCF02C-
// E5D8-4478-915A-4D90B74B83A5}), a delegate: called once, on any thread, when
// the operation completes, is cancelled or fails.
struct RtAsyncCompletedHandlerVtbl {
    RT_UNKNOWN_METHODS(RtAsyncCompletedHandler)
    HRESULT(STDMETHODCALLTYPE* Invoke)(RtAsyncCompletedHandler* self, RtAsyncOperation* operation, int status);
};
struct RtAsyncCompletedHandler {
    const RtAsyncCompletedHandlerVtbl* lpVtbl;
};

// pinterface({9fc2b0bb-e446-44e2-aa61-9cab8f636af2};b1)
const GUID IID_RtAsyncBooleanOperation = { 0xCDB5EFB3, 0x5788, 0x509D,
                                           { 0x9B, 0xE1, 0x71, 0xCC, 0xB8, 0xA3, 0x36, 0x2A } };
// pinterface({fcdcf02c-e5d8-4478-915a-4d90b74b83a5};b1)
const GUID IID_RtAsyncBooleanHandler = { 0xC1D3D1A2, 0xAE17, 0x5A5F,
                                         { 0xB5, 0xA2, 0xBD, 0xCC, 0x88, 0x44, 0x88, 0x9A } };
// pinterface({9fc2b0bb-e446-44e2-aa61-9cab8f636af2};rc(Windows.Media.Control.
//   GlobalSystemMediaTransportControlsSessionManager;{cace8eac-e86e-504a-ab31-5ff8ff1bce49}))
const GUID IID_RtAsyncManagerOperation = { 0x3EEC115E, 0x7346, 0x5C27,
                                           { 0x8C, 0x5F, 0xDA, 0x78, 0x51, 0x4A, 0x27, 0x7B } };
// pinterface({fcdcf02c-e5d8-4478-915a-4d90b74b83a5};rc(Windows.Media.Control.
//   GlobalSystemMediaTransportControlsSessionManager;{cace8eac-e86e-504a-ab31-5ff8ff1bce49}))
const GUID IID_RtAsyncManagerHandler = { 0x10F0074E, 0x923D, 0x5510,
                                         { 0x8F, 0x4A, 0xDD, 0xE3, 0x77, 0x54, 0xCA, 0x0E } };
// pinterface({9fc2b0bb-e446-44e2-aa61-9cab8f636af2};rc(Windows.Media.Control.
//   GlobalSystemMediaTransportControlsSessionMediaProperties;{68856cf6-adb4-54b2-ac16-05837907acb6}))
const GUID IID_RtAsyncMediaPropertiesOperation = { 0xB185E6F3, 0xE0D8, 0x51CB,
                                                   { 0x91, 0x3F, 0xC9, 0x8D, 0x48, 0xC9, 0x3C, 0x46 } };
// pinterface({fcdcf02c-e5d8-4478-915a-4d90b74b83a5};rc(Windows.Media.Control.
//   GlobalSystemMediaTransportControlsSessionMediaProperties;{68856cf6-adb4-54b2-ac16-05837907acb6}))
const GUID IID_RtAsyncMediaPropertiesHandler = { 0x84593A3D, 0x951A, 0x55B6,
                                                 { 0x83, 0x53, 0x52, 0x05, 0xE5, 0x77, 0x79, 0x7B } };

// Windows.Foundation.IReference<Double> (generic {61C17706-2D65-11E0-9AE8-
// D48564015472}): the playback rate, or null when the session gives none.
struct RtDoubleReferenceVtbl {
    RT_INSPECTABLE_METHODS(RtDoubleReference)
    HRESULT(STDMETHODCALLTYPE* get_Value)(RtDoubleReference* self, double* value);
};
struct RtDoubleReference {
    const RtDoubleReferenceVtbl* lpVtbl;
};
// pinterface({61c17706-2d65-11e0-9ae8-d48564015472};f8)
const GUID IID_RtDoubleReference = { 0x2F2D6C29, 0x5473, 0x5F3E, { 0x92, 0xE7, 0x96, 0x57, 0x2B, 0xB9, 0x90, 0xE2 } };

// IGlobalSystemMediaTransportControlsSessionManagerStatics.
struct RtSessionManagerStatics;
struct RtSessionManagerStaticsVtbl {
    RT_INSPECTABLE_METHODS(RtSessionManagerStatics)
    // An IAsyncOperation<GlobalSystemMediaTransportControlsSessionManager>.
    HRESULT(STDMETHODCALLTYPE* RequestAsync)(RtSessionManagerStatics* self, RtAsyncOperation** operation);
};
struct RtSessionManagerStatics {
    const RtSessionManagerStaticsVtbl* lpVtbl;
};
const GUID IID_RtSessionManagerStatics = { 0x2050C4EE, 0x11A0, 0x57DE,
                                           { 0xAE, 0xD7, 0xC9, 0x7C, 0x70, 0x33, 0x82, 0x45 } };

// IGlobalSystemMediaTransportControlsSessionManager; GetSessions and the
// change events follow, unused.
struct RtSessionManagerVtbl {
    RT_INSPECTABLE_METHODS(RtSessionManager)
    // Null, with success, when Windows has no current session.
    HRESULT(STDMETHODCALLTYPE* GetCurrentSession)(RtSessionManager* self, RtSession** session);
};
struct RtSessionManager {
    const RtSessionManagerVtbl* lpVtbl;
};
const GUID IID_RtSessionManager = { 0xCACE8EAC, 0xE86E, 0x504A, { 0xAB, 0x31, 0x5F, 0xF8, 0xFF, 0x1B, 0xCE, 0x49 } };

// IGlobalSystemMediaTransportControlsSession; its change events follow,
// unused.  Each Try...Async gives an IAsyncOperation<Boolean> whose result
// says whether the player took the request.
struct RtSessionVtbl {
    RT_INSPECTABLE_METHODS(RtSession)
    RtUnusedMethod SourceAppUserModelId;
    HRESULT(STDMETHODCALLTYPE* TryGetMediaPropertiesAsync)(RtSession* self, RtAsyncOperation** operation);
    HRESULT(STDMETHODCALLTYPE* GetTimelineProperties)(RtSession* self, RtTimelineProperties** timeline);
    HRESULT(STDMETHODCALLTYPE* GetPlaybackInfo)(RtSession* self, RtPlaybackInfo** info);
    HRESULT(STDMETHODCALLTYPE* TryPlayAsync)(RtSession* self, RtAsyncOperation** operation);
    HRESULT(STDMETHODCALLTYPE* TryPauseAsync)(RtSession* self, RtAsyncOperation** operation);
    HRESULT(STDMETHODCALLTYPE* TryStopAsync)(RtSession* self, RtAsyncOperation** operation);
    RtUnusedMethod TryRecordAsync;
    RtUnusedMethod TryFastForwardAsync;
    RtUnusedMethod TryRewindAsync;
    HRESULT(STDMETHODCALLTYPE* TrySkipNextAsync)(RtSession* self, RtAsyncOperation** operation);
    HRESULT(STDMETHODCALLTYPE* TrySkipPreviousAsync)(RtSession* self, RtAsyncOperation** operation);
    RtUnusedMethod TryChangeChannelUpAsync;
    RtUnusedMethod TryChangeChannelDownAsync;
    RtUnusedMethod TryTogglePlayPauseAsync;
    RtUnusedMethod TryChangeAutoRepeatModeAsync;
    RtUnusedMethod TryChangePlaybackRateAsync;
    RtUnusedMethod TryChangeShuffleActiveAsync;
    HRESULT(STDMETHODCALLTYPE* TryChangePlaybackPositionAsync)(RtSession* self, RtTicks position,
                                                               RtAsyncOperation** operation);
};
struct RtSession {
    const RtSessionVtbl* lpVtbl;
};
const GUID IID_RtSession = { 0x7148C835, 0x9B14, 0x5AE2, { 0xAB, 0x85, 0xDC, 0x9B, 0x1C, 0x14, 0xE1, 0xA8 } };

// GlobalSystemMediaTransportControlsSessionPlaybackStatus.
enum RtPlaybackStatus {
    RtPlaybackClosed = 0,
    RtPlaybackOpened = 1,
    RtPlaybackChanging = 2,
    RtPlaybackStopped = 3,
    RtPlaybackPlaying = 4,
    RtPlaybackPaused = 5
};

// IGlobalSystemMediaTransportControlsSessionPlaybackInfo; PlaybackType and
// AutoRepeatMode lie between, IsShuffleActive follows, all unused.
struct RtPlaybackInfoVtbl {
    RT_INSPECTABLE_METHODS(RtPlaybackInfo)
    HRESULT(STDMETHODCALLTYPE* get_Controls)(RtPlaybackInfo* self, RtPlaybackControls** controls);
    HRESULT(STDMETHODCALLTYPE* get_PlaybackStatus)(RtPlaybackInfo* self, int* status);
    RtUnusedMethod get_PlaybackType;
    RtUnusedMethod get_AutoRepeatMode;
    HRESULT(STDMETHODCALLTYPE* get_PlaybackRate)(RtPlaybackInfo* self, RtDoubleReference** rate);
};
struct RtPlaybackInfo {
    const RtPlaybackInfoVtbl* lpVtbl;
};
const GUID IID_RtPlaybackInfo = { 0x94B4B6CF, 0xE8BA, 0x51AD, { 0x87, 0xA7, 0xC1, 0x0A, 0xDE, 0x10, 0x61, 0x27 } };

// IGlobalSystemMediaTransportControlsSessionPlaybackControls: fifteen
// boolean properties, one after the other in this order, so that the table
// holds them as one array.
enum RtPlaybackControl {
    RtPlayControl,
    RtPauseControl,
    RtStopControl,
    RtRecordControl,
    RtFastForwardControl,
    RtRewindControl,
    RtNextControl,
    RtPreviousControl,
    RtChannelUpControl,
    RtChannelDownControl,
    RtPlayPauseToggleControl,
    RtShuffleControl,
    RtRepeatControl,
    RtPlaybackRateControl,
    RtPlaybackPositionControl,
    RtPlaybackControlCount
};
typedef HRESULT(STDMETHODCALLTYPE* RtIsEnabledMethod)(RtPlaybackControls* self, RtBoolean* enabled);
struct RtPlaybackControlsVtbl {
    RT_INSPECTABLE_METHODS(RtPlaybackControls)
    RtIsEnabledMethod IsEnabled[RtPlaybackControlCount];   // get_IsPlayEnabled ...
};
struct RtPlaybackControls {
    const RtPlaybackControlsVtbl* lpVtbl;
};
const GUID IID_RtPlaybackControls = { 0x6501A3E6, 0xBC7A, 0x503A,
                                      { 0xBB, 0x1B, 0x68, 0xF1, 0x58, 0xF3, 0xFB, 0x03 } };

// IGlobalSystemMediaTransportControlsSessionTimelineProperties: six times,
// in this order, the same way.  All but LastUpdatedTime are TimeSpans from
// the start of the media; LastUpdatedTime is the DateTime at which Position
// was true.
enum RtTimelineField {
    RtStartTime,
    RtEndTime,
    RtMinSeekTime,
    RtMaxSeekTime,
    RtPosition,
    RtLastUpdatedTime,
    RtTimelineFieldCount
};
typedef HRESULT(STDMETHODCALLTYPE* RtTimelineGetter)(RtTimelineProperties* self, RtTicks* value);
struct RtTimelinePropertiesVtbl {
    RT_INSPECTABLE_METHODS(RtTimelineProperties)
    RtTimelineGetter Get[RtTimelineFieldCount];   // get_StartTime ...
};
struct RtTimelineProperties {
    const RtTimelinePropertiesVtbl* lpVtbl;
};
const GUID IID_RtTimelineProperties = { 0xEDE34136, 0x6F25, 0x588D,
                                        { 0x8E, 0xCF, 0xEA, 0x5B, 0x67, 0x35, 0xAA, 0xA5 } };

// IGlobalSystemMediaTransportControlsSessionMediaProperties; the album, the
// track number, the genres and the thumbnail follow, unused.
struct RtMediaPropertiesVtbl {
    RT_INSPECTABLE_METHODS(RtMediaProperties)
    HRESULT(STDMETHODCALLTYPE* get_Title)(RtMediaProperties* self, RtString* title);
    RtUnusedMethod get_Subtitle;
    RtUnusedMethod get_AlbumArtist;
    HRESULT(STDMETHODCALLTYPE* get_Artist)(RtMediaProperties* self, RtString* artist);
};
struct RtMediaProperties {
    const RtMediaPropertiesVtbl* lpVtbl;
};
const GUID IID_RtMediaProperties = { 0x68856CF6, 0xADB4, 0x54B2, { 0xAC, 0x16, 0x05, 0x83, 0x79, 0x07, 0xAC, 0xB6 } };
