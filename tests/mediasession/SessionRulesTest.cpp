// The rules the program applies to a media session's answers, as tables: the
// position brought up to date, where a seek step lands, and what the chord
// asks for.  Runs natively under the sanitizers and under Wine.
#include <gtest/gtest.h>
#include <limits>
#include "player/SessionRules.h"

namespace {

const long long S = TicksPerSecond;
const long long Ms = TicksPerMs;
// Used to bring positions to the edge of the 64-bit range, where a plain addition would overflow.
const long long Latest = std::numeric_limits<long long>::max();
const double NotANumber = std::numeric_limits<double>::quiet_NaN();
// Some moment of 2024 as the system counts it, in ticks since 1601.
const long long T0 = 133500000000000000LL;

// A four-minute track whose seek range is the whole track, at one minute as
// of T0.
SessionTimeline Track(long long position = 60 * S, long long lastUpdated = T0)
{
    SessionTimeline timeline = { 0, 240 * S, 0, 240 * S, position, lastUpdated };
    return timeline;
}

// For the cases whose bounds differ from the plain track. It is dated T0, so with now at T0 no
// time has passed and the position counts as it stands.
SessionTimeline Timeline(long long start, long long end, long long minSeek, long long maxSeek, long long position)
{
    SessionTimeline timeline = { start, end, minSeek, maxSeek, position, T0 };
    return timeline;
}

struct PositionCase {
    const char* what;
    SessionTimeline timeline;
    int playing;
    double rate;
    long long now;
    long long expected;
};

TEST(SessionRules, ThePositionRunsOnOnlyWhilePlaying)
{
    // While playing, the time since the update times the rate is added: 5 s at half speed bring 60
    // s to 62.5 s. A last update of 0, one later than now, or a rate that is no number adds
    // nothing. A rate of 1e300 adds 4000000000000000000 ticks at most, and a sum past the largest
    // count stays at that count instead of wrapping.
    const PositionCase cases[] = {
        { "paused, time gone by", Track(), 0, 1.0, T0 + 5 * S, 60 * S },
        { "playing, as of now", Track(), 1, 1.0, T0, 60 * S },
        { "playing, 5 s later", Track(), 1, 1.0, T0 + 5 * S, 65 * S },
        { "playing at twice the speed", Track(), 1, 2.0, T0 + 5 * S, 70 * S },
        { "playing at half the speed", Track(), 1, 0.5, T0 + 5 * S, 62500 * Ms },
        { "playing, a quarter of a second later", Track(), 1, 1.0, T0 + 250 * Ms, 60250 * Ms },
        { "never updated", Track(60 * S, 0), 1, 1.0, T0 + 5 * S, 60 * S },
        { "updated after now: a clock set back", Track(), 1, 1.0, T0 - 5 * S, 60 * S },
        { "a rate that is no number", Track(), 1, NotANumber, T0 + 5 * S, 60 * S },
        { "a rate beyond reason", Track(), 1, 1e300, T0 + 5 * S, 60 * S + 4000000000000000000LL },
        { "a position at the end of the count", Track(Latest - S), 1, 1.0, T0 + 5 * S, Latest },
    };
    for (const PositionCase& c : cases)
        EXPECT_EQ(c.expected, CurrentSessionPosition(c.timeline, c.playing, c.rate, c.now)) << c.what;
}

// lands is the expected return value, 0 when no target can be given; expected counts only when
// lands is 1.
struct SeekCase {
    const char* what;
    SessionTimeline timeline;
    int playing;
    long long now;
    long long step;
    int lands;
    long long expected;
};

TEST(SessionRules, AStepLandsWithinTheSeekRange)
{
    // The step is added to the running position before the bounds apply: 235 s played 20 s further
    // is 255 s, less 10 s is 245 s, held to 240 s. Holding the position first would give 230 s.
    // Where the seek range does not end after its start, the track's end is the upper bound but
    // the low bound stays: 100 s less 60 s lands at 50 s. If the end is not above the low bound
    // either, nothing lands.
    const SeekCase cases[] = {
        { "forward", Track(), 0, T0, 10 * S, 1, 70 * S },
        { "back", Track(), 0, T0, -10 * S, 1, 50 * S },
        { "forward from the position now", Track(), 1, T0 + 3 * S, 10 * S, 1, 73 * S },
        { "back from the position now", Track(), 1, T0 + 3 * S, -10 * S, 1, 53 * S },
        { "past the end of the range", Track(235 * S), 0, T0, 10 * S, 1, 240 * S },
        { "exactly to the end", Track(230 * S), 0, T0, 10 * S, 1, 240 * S },
        { "past the start", Track(4 * S), 0, T0, -10 * S, 1, 0 },
        { "played past the end meanwhile", Track(235 * S), 1, T0 + 20 * S, -10 * S, 1, 240 * S },
        { "a range inside the track", Timeline(0, 240 * S, 30 * S, 200 * S, 35 * S), 0, T0, -10 * S, 1, 30 * S },
        { "a range inside the track, at its end", Timeline(0, 240 * S, 30 * S, 200 * S, 195 * S), 0, T0, 10 * S, 1,
          200 * S },
        { "no seek range given: the end bounds", Timeline(0, 240 * S, 0, 0, 235 * S), 0, T0, 10 * S, 1, 240 * S },
        { "a seek range ending at its start: the end bounds", Timeline(0, 240 * S, 50 * S, 50 * S, 235 * S), 0, T0,
          10 * S, 1, 240 * S },
        { "a seek range ending before its start: the end bounds", Timeline(0, 240 * S, 50 * S, 20 * S, 100 * S), 0,
          T0, -60 * S, 1, 50 * S },
        { "nothing known of the length", Timeline(0, 0, 0, 0, 60 * S), 0, T0, 10 * S, 0, 0 },
        { "an end before the low bound", Timeline(0, 20 * S, 30 * S, 0, 25 * S), 0, T0, 10 * S, 0, 0 },
        { "a step from the end of the count", Track(Latest - S), 0, T0, 10 * S, 1, 240 * S },
        { "a step back from the start of the count", Track(-Latest), 0, T0, -10 * S, 1, 0 },
    };
    for (const SeekCase& c : cases) {
        // No case expects -1, so a target left unwritten fails the comparison. Where nothing
        // lands, the target is not looked at.
        long long target = -1;
        EXPECT_EQ(c.lands, SessionSeekTarget(c.timeline, c.playing, 1.0, c.now, c.step, &target)) << c.what;
        if (c.lands) {
            EXPECT_EQ(c.expected, target) << c.what;
        }
    }
}

// Two steps while the track plays, the second half a second after the
// session answered the first: it goes on from there instead of from the
// position the first step was measured from.
TEST(SessionRules, ConsecutiveStepsWhilePlayingGoOnFromEachOther)
{
    SessionTimeline timeline = Track();
    long long first = 0, second = 0;
    // Two seconds of playing bring 60 s to 62 s, and the step lands at 72 s.
    ASSERT_TRUE(SessionSeekTarget(timeline, 1, 1.0, T0 + 2 * S, 10 * S, &first));
    EXPECT_EQ(72 * S, first);
    // Stands for the session's answer: its new position, dated with the moment of the step. Half a
    // second later the next step goes from 72.5 s to 82.5 s; with the old timeline it would land
    // at 72.5 s.
    timeline.position = first;
    timeline.lastUpdated = T0 + 2 * S;
    ASSERT_TRUE(SessionSeekTarget(timeline, 1, 1.0, T0 + 2500 * Ms, 10 * S, &second));
    EXPECT_EQ(82500 * Ms, second);
}

TEST(SessionRules, TheChordStopsOrPausesWhatPlaysAndPlaysTheRest)
{
    // All eight combinations of the three flags. stopEnabled decides only while something plays
    // and no pause is asked for; when nothing plays, neither of the other flags matters.
    const struct {
        int playing;
        int pauseInstead;
        int stopEnabled;
        SessionChoice expected;
    } cases[] = {
        { 1, 0, 1, SessionStopChoice },
        { 1, 1, 1, SessionPauseChoice },
        { 1, 0, 0, SessionPauseChoice },     // a tab of a browser takes no stop
        { 1, 1, 0, SessionPauseChoice },
        { 0, 0, 1, SessionPlayChoice },
        { 0, 1, 1, SessionPlayChoice },
        { 0, 0, 0, SessionPlayChoice },
        { 0, 1, 0, SessionPlayChoice },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, ChooseChordCommand(c.playing, c.pauseInstead, c.stopEnabled))
            << "playing " << c.playing << ", pause instead " << c.pauseInstead << ", stop enabled " << c.stopEnabled;
}

}  // namespace
