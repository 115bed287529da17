// Fakes of the gesture engine's timers and player: every call recorded, for
// the tests of the engine and of the side buttons.
#pragma once
#include <ostream>
#include <vector>
#include "gestures/GestureEngine.h"

struct TimerCall {
    enum Kind { StartCall, StopCall } kind;
    unsigned id;        // the timer's id
    // Milliseconds for a start, 0 for a stop.
    unsigned elapse;
    // Compares elapse for stops too, which works because Stop() fills in 0.
    bool operator==(const TimerCall& other) const
    {
        return kind == other.kind && id == other.id && elapse == other.elapse;
    }
};

// GoogleTest finds this by argument type and prints the call in failure messages instead of raw
// bytes.
inline void PrintTo(const TimerCall& call, std::ostream* out)
{
    *out << (call.kind == TimerCall::StartCall ? "Start(" : "Stop(") << call.id;
    if (call.kind == TimerCall::StartCall)
        *out << ", " << call.elapse;
    *out << ")";
}

inline TimerCall Start(unsigned id, unsigned elapse)
{
    TimerCall call = { TimerCall::StartCall, id, elapse };
    return call;
}

inline TimerCall Stop(unsigned id)
{
    TimerCall call = { TimerCall::StopCall, id, 0 };
    return call;
}

struct PlayerCall {
    enum Kind { SendCall, PlayOrStopCall, SeekCall } kind;
    int value;          // the command, or the seek direction
    bool operator==(const PlayerCall& other) const { return kind == other.kind && value == other.value; }
};

inline void PrintTo(const PlayerCall& call, std::ostream* out)
{
    // Indexed by the command's number, so the order must match PlayerCommand and each command sent
    // needs an entry.
    static const char* const commands[] = { "previous", "next", "play", "stop", "pause", "volume up",
                                            "volume down", "5 s back", "5 s forward" };
    if (call.kind == PlayerCall::SendCall)
        *out << "Send(" << commands[call.value] << ")";
    else if (call.kind == PlayerCall::PlayOrStopCall)
        *out << "PlayOrStop()";
    else
        *out << "SeekStep(" << call.value << ")";
}

inline PlayerCall Sent(PlayerCommand command)
{
    PlayerCall call = { PlayerCall::SendCall, command };
    return call;
}

const PlayerCall ChordCommand = { PlayerCall::PlayOrStopCall, 0 };

inline PlayerCall Seek(int direction)
{
    PlayerCall call = { PlayerCall::SeekCall, direction };
    return call;
}

// Takes the array by reference so that N is deduced from it; a bare pointer does not compile. An
// array cannot have zero length, so expecting no calls needs an empty vector instead.
template <typename T, size_t N>
inline std::vector<T> Seq(const T (&table)[N])
{
    return std::vector<T>(table, table + N);
}

// The timers and the player of a test: every start, stop and command kept in
// order.
struct FakeOutside {

    // Empties the vectors in place, so references a fixture holds to them stay valid.
    void Clear()
    {
        timers.clear();
        commands.clear();
    }

    // The table carries this object's address as its context, so the fake must outlive whatever
    // uses the table and must not be moved meanwhile.
    GestureTimers Timers()
    {
        GestureTimers timers = { this, StartTimer, StopTimer };
        return timers;
    }

    GesturePlayer Player()
    {
        GesturePlayer player = { this, SendCommand, PlayOrStop, SeekStep };
        return player;
    }

    std::vector<TimerCall> timers;
    // Kept apart from timers, so the order between a timer call and a player call is not recorded.
    std::vector<PlayerCall> commands;

private:
    // Static, to fit a plain function pointer; the object comes back through context. Nothing
    // ticks by itself: a test calls OnTimer for that.
    static void StartTimer(void* context, unsigned id, unsigned elapse)
    {
        ((FakeOutside*)context)->timers.push_back(Start(id, elapse));
    }

    static void StopTimer(void* context, unsigned id)
    {
        ((FakeOutside*)context)->timers.push_back(Stop(id));
    }

    static int SendCommand(void* context, PlayerCommand command)
    {
        ((FakeOutside*)context)->commands.push_back(Sent(command));
        // Answers 1 for every command, so tests over this fake never exercise a 0 answer.
        return 1;
    }

    static int PlayOrStop(void* context)
    {
        ((FakeOutside*)context)->commands.push_back(ChordCommand);
        return 1;
    }

    static int SeekStep(void* context, int direction)
    {
        ((FakeOutside*)context)->commands.push_back(Seek(direction));
        return 1;
    }
};
