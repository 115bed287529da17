// What the program makes of a media session's answers: where the session's
// position stands now, where a seek step lands, and what the chord asks for.
// Plain arithmetic on plain numbers, apart from any window or system call, so
// that its tables run natively under the sanitizers too.  Times are the
// Windows Runtime's 100 ns ticks.
#pragma once

const long long TicksPerSecond = 10000000;
const long long TicksPerMs = 10000;

// A session's timeline as it answered.  All but lastUpdated count from the
// start of the media; lastUpdated is the system time, in ticks since 1601,
// at which position was true.
struct SessionTimeline {
    long long start;
    long long end;
    long long minSeek;
    long long maxSeek;
    long long position;
    long long lastUpdated;
};

// The position now: while the session plays, the time since lastUpdated runs
// on at rate times real time.  A lastUpdated of 0, or one later than now,
// adds nothing.
long long CurrentSessionPosition(const SessionTimeline& timeline, int playing, double rate, long long now);

// Where a step of step ticks (negative: back) from the position now lands.
// The seek range runs from minSeek to maxSeek when maxSeek lies above minSeek,
// else to end; a step that would pass a bound lands on it.  Gives 0 when the
// range is empty (nothing known of the media's length), where no step can
// land anywhere sensible.
int SessionSeekTarget(const SessionTimeline& timeline, int playing, double rate, long long now, long long step,
                      long long* target);

// What the chord sends to a session.
enum SessionChoice { SessionPlayChoice, SessionPauseChoice, SessionStopChoice };

// Playing: stop, or pause when the user chose pausing or when the session
// takes no stop (a tab of a browser); anything else: play.
SessionChoice ChooseChordCommand(int playing, int pauseInstead, int stopEnabled);
