// What the feedback says a command did, for every command and every form the
// player took it in.
#include <gtest/gtest.h>
#include <string>
#include "feedback/FeedbackText.h"

namespace {

// The line's units, each of which is ASCII; a unit beyond it shows as '?'.
std::string Narrow(const WCHAR* line)
{
    std::string text;
    // Relies on the line ending in a zero unit; an empty line gives an empty string. The '?' keeps
    // one character per unit, so a mismatch still shows its position.
    for (; *line; ++line)
        text += *line < 0x80 ? (char)*line : '?';
    return text;
}

// Builds the report by position, so the arguments must follow the field order of PlayerReport,
// then narrows the line so that it compares with plain literals.
std::string FirstLine(PlayerForm form, PlayerCommand command, int seekStep, int positionMs, int lengthMs,
                      int volume)
{
    PlayerReport report = { form, command, seekStep, positionMs, lengthMs, volume };
    WCHAR line[FeedbackLineSize];
    FeedbackFirstLine(report, line);
    return Narrow(line);
}

TEST(FeedbackTextTest, SaysWhatEachCommandDidInEachForm)
{
    // In the numeric columns -1 means not known, while 0 is a real value: volume 0 shows "Volume 0
    // %", but volume -1 falls back to "Volume up".
    struct Case {
        PlayerForm form;
        PlayerCommand command;
        int seekStep, positionMs, lengthMs, volume;
        const char* shown;
    };
    // Times are cut to whole seconds, not rounded: 59999 ms shows 0:59. Hours appear only when
    // needed: 3725000 ms is 3725 s, or 1:02:05. Volume is a share of 255, so 128 gives 50 %. With
    // no position, seekStep picks the words: 1 gives "Fast-forward", 0 gives "5 s forward".
    static const Case cases[] = {
        { WindowForm, PreviousTrackCommand, 0, -1, -1, -1, "Previous" },
        { WindowForm, NextTrackCommand, 0, -1, -1, -1, "Next" },
        { WindowForm, PlayCommand, 0, -1, -1, -1, "Play" },
        { WindowForm, StopCommand, 0, -1, -1, -1, "Stop" },
        { WindowForm, PauseCommand, 0, -1, -1, -1, "Pause" },
        { WindowForm, VolumeUpCommand, 0, -1, -1, 0, "Volume 0 %" },
        { WindowForm, VolumeDownCommand, 0, -1, -1, 128, "Volume 50 %" },
        { WindowForm, VolumeUpCommand, 0, -1, -1, 255, "Volume 100 %" },
        { WindowForm, VolumeUpCommand, 0, -1, -1, -1, "Volume up" },
        { WindowForm, VolumeDownCommand, 0, -1, -1, -1, "Volume down" },
        { WindowForm, ForwardFiveSecondsCommand, 1, 0, 200000, -1, "0:00 / 3:20" },
        { WindowForm, BackFiveSecondsCommand, 1, 59999, 60000, -1, "0:59 / 1:00" },
        { WindowForm, ForwardFiveSecondsCommand, 1, 3725000, 4000000, -1, "1:02:05 / 1:06:40" },
        { WindowForm, ForwardFiveSecondsCommand, 1, 125000, -1, -1, "2:05" },
        { WindowForm, BackFiveSecondsCommand, 1, -1, -1, -1, "Rewind" },
        { WindowForm, ForwardFiveSecondsCommand, 1, -1, -1, -1, "Fast-forward" },
        { WindowForm, BackFiveSecondsCommand, 0, 95000, 200000, -1, "1:35 / 3:20" },
        { WindowForm, ForwardFiveSecondsCommand, 0, -1, -1, -1, "5 s forward" },
        { MediaKeyForm, PreviousTrackCommand, 0, -1, -1, -1, "Previous track" },
        { MediaKeyForm, NextTrackCommand, 0, -1, -1, -1, "Next track" },
        { MediaKeyForm, PlayCommand, 0, -1, -1, -1, "Play/Pause" },
        { MediaKeyForm, VolumeUpCommand, 0, -1, -1, -1, "Volume up" },
        { MediaKeyForm, VolumeDownCommand, 0, -1, -1, -1, "Volume down" },
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        // EXPECT_EQ carries on after a mismatch, so one run reports each wrong row by its index.
        EXPECT_EQ(std::string(c.shown), FirstLine(c.form, c.command, c.seekStep, c.positionMs, c.lengthMs, c.volume))
            << "case " << i;
    }
}

}  // namespace
