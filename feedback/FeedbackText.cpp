#include "feedback/FeedbackText.h"

namespace {

// What the player was told, by command: to a player window, and as the
// media key that went out instead, which is all that can be said of it.
// Every word is ASCII, so the lines are made without the system's calls.
struct CommandWords {
    const char* done;
    const char* mediaKey;
};

const CommandWords Words[PlayerCommandCount] = {
    { "Previous", "Previous track" },       // PreviousTrackCommand
    { "Next", "Next track" },               // NextTrackCommand
    { "Play", "Play/Pause" },               // PlayCommand
    { "Stop", "Play/Pause" },               // StopCommand
    { "Pause", "Play/Pause" },              // PauseCommand
    { "Volume up", "Volume up" },           // VolumeUpCommand
    { "Volume down", "Volume down" },       // VolumeDownCommand
    { "5 s back", "" },                     // BackFiveSecondsCommand
    { "5 s forward", "" },                  // ForwardFiveSecondsCommand
};

const int LoudestVolume = 255;

// Appends text at end; gives the new end, always terminated.
WCHAR* Append(WCHAR* end, const char* text)
{
    while (*text)
        *end++ = (WCHAR)(unsigned char)*text++;
    *end = 0;
    return end;
}

// Appends value in decimal, with at least digits digits.
WCHAR* AppendNumber(WCHAR* end, int value, int digits)
{
    char text[12];
    int length = 0;
    unsigned rest = value < 0 ? 0u - (unsigned)value : (unsigned)value;
    do {
        text[length++] = (char)('0' + rest % 10);
        rest /= 10;
    } while (rest || length < digits);
    if (value < 0)
        *end++ = '-';
    while (length > 0)
        *end++ = (WCHAR)text[--length];
    *end = 0;
    return end;
}

}  // namespace

void FormatPlayTime(int ms, WCHAR* text)
{
    int seconds = ms / 1000;
    if (seconds >= 3600) {
        text = AppendNumber(text, seconds / 3600, 1);
        text = Append(text, ":");
        text = AppendNumber(text, seconds / 60 % 60, 2);
    } else {
        text = AppendNumber(text, seconds / 60, 1);
    }
    text = Append(text, ":");
    AppendNumber(text, seconds % 60, 2);
}

void FeedbackFirstLine(const PlayerReport& report, WCHAR* line)
{
    const CommandWords& words = Words[report.command];
    if (report.form == MediaKeyForm) {
        Append(line, words.mediaKey);
        return;
    }
    if (report.positionMs >= 0) {
        FormatPlayTime(report.positionMs, line);
        if (report.lengthMs >= 0) {
            while (*line)
                ++line;
            FormatPlayTime(report.lengthMs, Append(line, " / "));
        }
        return;
    }
    if (report.seekStep) {
        Append(line, report.command == BackFiveSecondsCommand ? "Rewind" : "Fast-forward");
        return;
    }
    if ((report.command == VolumeUpCommand || report.command == VolumeDownCommand) && report.volume >= 0) {
        line = AppendNumber(Append(line, "Volume "), (report.volume * 100 + LoudestVolume / 2) / LoudestVolume, 1);
        Append(line, " %");
        return;
    }
    Append(line, words.done);
}
