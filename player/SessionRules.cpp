/*
 * Computes where a session stands, where a seek lands and what the chord sends, without keeping
 * state. SessionSeekTarget starts from CurrentSessionPosition, and both add through SaturatingSum,
 * so extreme values stop at a limit.
 */
#include "player/SessionRules.h"

// The answers come from another program: sums saturate instead of
// overflowing, and a rate that is not a number moves nothing.
static const long long LatestTick = 0x7FFFFFFFFFFFFFFFLL;
static const long long EarliestTick = -LatestTick - 1;
// Below the 64-bit limit of about 9.22e18, since converting a larger double to long long is
// undefined.
static const double FarthestAdvance = 4.0e18;

static long long SaturatingSum(long long a, long long b)
{
    // Compares against the limit less b, so the test itself cannot overflow.
    if (b > 0 && a > LatestTick - b)
        return LatestTick;
    if (b < 0 && a < EarliestTick - b)
        return EarliestTick;
    return a + b;
}

long long CurrentSessionPosition(const SessionTimeline& timeline, int playing, double rate, long long now)
{
    if (!playing || timeline.lastUpdated <= 0 || now <= timeline.lastUpdated)
        return timeline.position;
    // Two seconds at rate 1.5 are 20000000 * 1.5 = 30000000 ticks.
    double advance = (double)(now - timeline.lastUpdated) * rate;
    // Only NaN differs from itself; it would also slip past both bounds below.
    if (!(advance == advance))
        return timeline.position;
    if (advance > FarthestAdvance)
        advance = FarthestAdvance;
    else if (advance < -FarthestAdvance)
        advance = -FarthestAdvance;
    return SaturatingSum(timeline.position, (long long)advance);
}

int SessionSeekTarget(const SessionTimeline& timeline, int playing, double rate, long long now, long long step,
                      long long* target)
{
    long long low = timeline.minSeek;
    long long high = timeline.maxSeek > timeline.minSeek ? timeline.maxSeek : timeline.end;
    if (high <= low)
        return 0;
    long long landing = SaturatingSum(CurrentSessionPosition(timeline, playing, rate, now), step);
    if (landing < low)
        landing = low;
    else if (landing > high)
        landing = high;
    *target = landing;
    return 1;
}

SessionChoice ChooseChordCommand(int playing, int pauseInstead, int stopEnabled)
{
    if (!playing)
        return SessionPlayChoice;
    // Reached only while playing; stop needs both pauseInstead at 0 and stopEnabled set.
    return pauseInstead || !stopEnabled ? SessionPauseChoice : SessionStopChoice;
}
