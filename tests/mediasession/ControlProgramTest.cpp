// The stand-in session's control program, as the journeys and the demo run
// it: what each assignment makes of the state, what the log and the state
// print, and its refusals.  The test holds the state under a name of its own,
// which the program inherits through the environment.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "player/MediaSession.h"
#include "tools/mediasession/StandinSessionState.h"

namespace {

// Times in the state are whole ticks, so fractions of a second are written as integer products:
// 12.5 s is 125 * S / 10.
const LONGLONG S = StandinTicksPerSecond;

StandinState* SharedState()
{
    return OpenOwnStandinState("QelVornikControlTest");
}

struct ControlRun {
    // Stays at 99 when the pipe or the process could not be made, which matches none of the exit
    // codes the tests expect (0, 1 and 2).
    DWORD status;
    std::string output;     // standard output, CR LF turned into LF
};

// The control program beside the test program, with the arguments given.
ControlRun Control(const char* arguments)
{
    char program[MAX_PATH];
    GetModuleFileNameA(NULL, program, MAX_PATH);
    // Overwrites the test program's own file name, just after the last backslash, and keeps its
    // directory.
    lstrcpyA(strrchr(program, '\\') + 1, "MediaSessionControl.exe");
    // The quotes keep a path with spaces together as the first argument.
    std::string commandLine = std::string("\"") + program + "\" " + arguments;
    // TRUE makes the pipe's handles inheritable; without it the child could not write to its end.
    SECURITY_ATTRIBUTES inherited = { sizeof inherited, NULL, TRUE };
    HANDLE reader, writer;
    ControlRun run = { 99, "" };
    if (!CreatePipe(&reader, &writer, &inherited, 0))
        return run;
    // The child needs only the writing end, so the reading end is kept out of it.
    SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writer;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process;
    // CreateProcessA takes a writable command line, so it gets a copy that ends in its own zero.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    if (CreateProcessA(program, line.data(), NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process)) {
        // This copy of the writing end must be closed before reading: ReadFile reports the end of
        // the output only once no writer is left, and the loop would otherwise wait forever.
        CloseHandle(writer);
        char buffer[512];
        DWORD read;
        // The output is read to its end before the wait below. A child that filled the pipe would
        // block in its write and never exit if nobody read.
        while (ReadFile(reader, buffer, sizeof buffer, &read, NULL) && read > 0) {
            for (DWORD i = 0; i < read; ++i) {
                // CRs are dropped one by one, so a CR LF split between two reads still comes out
                // as one LF.
                if (buffer[i] != '\r')
                    run.output += buffer[i];
            }
        }
        // The end of the output is not yet the end of the process, and the exit code is final only
        // after that. If ten seconds are not enough, the status reads STILL_ACTIVE (259) and the
        // test fails.
        WaitForSingleObject(process.hProcess, 10000);
        GetExitCodeProcess(process.hProcess, &run.status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        CloseHandle(writer);
    }
    CloseHandle(reader);
    return run;
}

class ControlProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state = SharedState();
        // A fatal failure in SetUp keeps the test body from running, so no test uses a null state.
        ASSERT_TRUE(state != NULL);
        ResetStandinState(state);
    }
    StandinState* state;
};

TEST_F(ControlProgramTest, EachAssignmentSetsItsPartOfTheState)
{
    ASSERT_EQ(0u, Control("set session=1 status=playing position=12.5 end=200 min=10.25 max=190 start=1 "
                          "enabled=play,stop,position rate=1.5 title=Tune artist=Band complete=never delay=250 "
                          "refuse=1 broken=1 updated=133500000000000000 clock=133500000010000000")
                      .status);
    const StandinSessionValues& session = state->session;
    EXPECT_EQ(1, state->hasSession);
    EXPECT_EQ(RtPlaybackPlaying, session.status);
    EXPECT_EQ(125 * S / 10, session.position);
    EXPECT_EQ(200 * S, session.end);
    EXPECT_EQ(1025 * S / 100, session.minSeek);
    EXPECT_EQ(190 * S, session.maxSeek);
    EXPECT_EQ(1 * S, session.start);
    // Each control is one bit, at the position its number gives, so the three names in the list
    // make three bits.
    EXPECT_EQ((1 << RtPlayControl) | (1 << RtStopControl) | (1 << RtPlaybackPositionControl), session.enabled);
    EXPECT_EQ(1, session.hasRate);
    EXPECT_EQ(1.5, session.rate);
    EXPECT_STREQ(L"Tune", session.title);
    EXPECT_STREQ(L"Band", session.artist);
    EXPECT_EQ(StandinNeverCompletes, state->completion);
    EXPECT_EQ(250, state->delayMs);
    EXPECT_EQ(1, state->refuse);
    EXPECT_EQ(1, state->broken);
    // Unlike the positions, which are given in seconds, updated and clock are stored exactly as
    // written.
    EXPECT_EQ(133500000000000000LL, session.lastUpdated);
    EXPECT_EQ(133500000010000000LL, state->clock);

    // A second line changes the same state. The word none clears the controls and the rate, and
    // clock=system is stored as 0.
    ASSERT_EQ(0u, Control("set enabled=none rate=none complete=now clock=system").status);
    EXPECT_EQ(0, session.enabled);
    EXPECT_EQ(0, session.hasRate);
    EXPECT_EQ(StandinCompletesAtOnce, state->completion);
    EXPECT_EQ(0, state->clock);
}

TEST_F(ControlProgramTest, TheStatePrintsAsItIsSet)
{
    // Only five parts are set; the other values printed below, such as the end at 240 s and the
    // titles, are what the reset in SetUp left.
    ASSERT_EQ(0u, Control("set session=1 status=stopped position=61.5 enabled=next,previous rate=2").status);
    ControlRun run = Control("state");
    EXPECT_EQ(0u, run.status);
    // Times print with three decimals, so 61.5 becomes 61.500, while the rate prints as a plain 2.
    // The object count is read from the state because the test does not choose it.
    EXPECT_EQ("session=1\nstatus=stopped\nenabled=next,previous\nstart=0.000\nend=240.000\nmin=0.000\nmax=240.000\n"
              "position=61.500\nupdated=0\nrate=2\ntitle=Stand-in track\nartist=Stand-in artist\ncomplete=later\n"
              "delay=0\nrefuse=0\nbroken=0\nobjects=" + std::to_string(state->objects) + "\n",
              run.output);
}

TEST_F(ControlProgramTest, TheLogPrintsTheCallsSinceItWasCleared)
{
    state->hasSession = 1;
    state->session.position = 60 * S;
    MediaSession client;
    ASSERT_TRUE(client.HasCurrentSession());
    // Cleared after the client has found its session, so the log begins with the skip.
    ASSERT_EQ(0u, Control("clear").status);
    EXPECT_TRUE(client.SkipNext());
    EXPECT_TRUE(client.SeekStep(1, 10));
    EXPECT_TRUE(client.SeekStep(-1, 100));
    ControlRun run = Control("log");
    EXPECT_EQ(0u, run.status);
    // The first seek goes to 10.000 and not to 70.000: after the skip the step counts from 0, no
    // longer from the 60 s set above. The second would go to 10 - 100 = -90 and is held at 0.000.
    EXPECT_EQ("TrySkipNextAsync\nGetPlaybackInfo\nGetTimelineProperties\nTryChangePlaybackPositionAsync 10.000\n"
              "GetPlaybackInfo\nGetTimelineProperties\nTryChangePlaybackPositionAsync 0.000\n",
              run.output);
    ASSERT_EQ(0u, Control("reset").status);
    EXPECT_EQ("", Control("log").output);
    EXPECT_EQ(0, state->hasSession);
}

TEST_F(ControlProgramTest, WhatItCannotDoFailsAndChangesNothing)
{
    const char* const refused[] = { "set status=sleeping", "set bogus=1", "set position=ten", "set enabled=play,fly",
                                    "set session=-1", "set rate=fast", "frobnicate", "log extra" };
    for (const char* arguments : refused) {
        EXPECT_EQ(1u, Control(arguments).status) << arguments;
        // Paused and no session are what the reset left. The state is not reset between the lines,
        // so a change made by one of them would still show at the next.
        EXPECT_EQ(RtPlaybackPaused, state->session.status) << arguments;
        EXPECT_EQ(0, state->hasSession) << arguments;
    }
    // The first two assignments are valid on their own, so this fails if the program stores values
    // before it has checked the whole line.
    EXPECT_EQ(1u, Control("set session=1 status=playing bogus=1").status) << "nothing of a refused line is set";
    EXPECT_EQ(0, state->hasSession);
    EXPECT_EQ(RtPlaybackPaused, state->session.status);

    char name[64];
    // The name is kept to be put back, since later runs of the program from this process inherit
    // the same variable.
    GetEnvironmentVariableA(StandinStateNameVariable, name, sizeof name);
    SetEnvironmentVariableA(StandinStateNameVariable, "QelVornikControlTest-nobody");
    ControlRun unheld = Control("set session=1");
    SetEnvironmentVariableA(StandinStateNameVariable, name);
    // A state that cannot be found has its own exit code, 2, apart from the 1 of a refused line.
    EXPECT_EQ(2u, unheld.status) << "nobody holds that state";
}

}  // namespace
