// The system's media sessions (Windows 10 1809 and later): Windows keeps one
// for every player that publishes it (browsers, Spotify, its own Media
// Player, foobar2000 2.x and many more) and calls one of them current.  This
// is the program's client of them: the current session's commands, its
// playback state, its timeline and its title.
//
// Everything is looked up at run time, the first time it is needed: on older
// systems, and under Wine without a registered class, every call here simply
// finds no session.  Every asynchronous call waits for its answer at most
// answerTimeoutMs, painting the window meanwhile (MediaSession.cpp says what
// else is let through).  The functions return 1 when the command reached the
// session and the session took it, 0 otherwise.
#pragma once
#include <windows.h>
#include "player/MediaSessionApi.h"
#include "player/SessionRules.h"

struct SessionWait;
struct SessionPlayback;

// How long one call on a session waits for its answer, as each message to
// the player does.  A session that takes longer counts as one that did not
// take the command.
const DWORD SessionAnswerTimeoutMs = 1000;

// The clock the session's position is brought up to date with: the system
// time as a FILETIME, the count of the session's LastUpdatedTime.  Tests swap
// it for a clock of their own; the program never changes it.
struct SessionClock {
    void(WINAPI* systemTime)(LPFILETIME now);
};
extern SessionClock TheSessionClock;

// The entry points of combase.dll.
struct WinRtEntries {
    RoInitializeCall initialize;
    RoUninitializeCall uninitialize;
    RoGetActivationFactoryCall getActivationFactory;
    WindowsCreateStringReferenceCall createStringReference;
    WindowsDeleteStringCall deleteString;
    WindowsGetStringRawBufferCall stringRawBuffer;
};

class MediaSession {
public:
    MediaSession();
    ~MediaSession();

    // Asks for the session Windows calls current now and keeps it for the
    // commands that follow, which all act on it: call it first at every
    // command, since players start and close.  0 means no session (the
    // system lacks the class, the manager has not answered, or nothing
    // plays); a command that then gives 0 reached a session that failed or
    // refused it.  The first call requests the session manager, kept for the
    // rest of the run; a request still unanswered after one bound is looked
    // at again by later calls without waiting.
    int HasCurrentSession();

    int SkipNext();
    int SkipPrevious();
    int Play();
    int Pause();
    int Stop();
    int IsPlaying();
    // The chord: ChooseChordCommand on the session's own state.  sent, when
    // not null, receives what was chosen, sent or not.
    int PlayOrStop(int pauseInstead, SessionChoice* sent);
    // stepSeconds forward (direction 1) or back (-1) from the position now,
    // clamped to the session's seek range.  Nothing is asked of a session
    // that takes no position changes.
    int SeekStep(int direction, int stepSeconds);
    // Five seconds forward (1) or back (-1), clamped the same way.
    int Nudge(int direction);
    // The title and artist of what plays, each cut to its buffer's size with
    // a NUL; empty when the session gives none.
    int ReadMediaProperties(WCHAR* title, int titleSize, WCHAR* artist, int artistSize);

    const char* library;        // where the entry points are; tests name one that is missing
    DWORD answerTimeoutMs;      // SessionAnswerTimeoutMs; tests shorten it
    // Where the last seek that the session took landed and the media's
    // length, in ms from its start; the length is -1 when the session gives
    // none.
    int seekPositionMs;
    int seekLengthMs;

private:
    typedef HRESULT(STDMETHODCALLTYPE* RequestMethod)(RtSession* session, RtAsyncOperation** operation);

    int StartWinRt();
    int FindManager();
    int RequestManager();
    void EndManagerRequest();
    void ReleaseCurrent();
    int Request(RequestMethod method);
    int AwaitTaken(HRESULT called, RtAsyncOperation* operation);
    int Await(HRESULT called, RtAsyncOperation* operation, REFIID handlerIid, void* results);
    int ReadPlayback(SessionPlayback* playback);
    int ReadTimeline(SessionTimeline* timeline);
    int SeekBy(long long step);
    void CopyString(RtString string, WCHAR* text, int size);

    int availability;           // a SessionAvailability (MediaSession.cpp)
    int uninitializeAtEnd;      // RoInitialize succeeded, so RoUninitialize balances it
    WinRtEntries winRt;
    RtSessionManager* manager;
    RtAsyncOperation* managerRequest;   // the manager's request while it is unanswered
    SessionWait* managerWait;
    RtSession* current;
};
