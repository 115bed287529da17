#include "app/FeedbackText.h"

namespace {

// What the player was told, by command: to a player window, and as the
// media key that went out instead, which is all that can be said of it.
struct CommandWords {
    const WCHAR* done;
    const WCHAR* mediaKey;
};

const CommandWords Words[PlayerCommandCount] = {
    { L"Previous", L"Previous track" },     // PreviousTrackCommand
    { L"Next", L"Next track" },             // NextTrackCommand
    { L"Play", L"Play/Pause" },             // PlayCommand
    { L"Stop", L"Play/Pause" },             // StopCommand
    { L"Pause", L"Play/Pause" },            // PauseCommand
    { L"Volume up", L"Volume up" },         // VolumeUpCommand
    { L"Volume down", L"Volume down" },     // VolumeDownCommand
    { L"5 s back", L"" },                   // BackFiveSecondsCommand
    { L"5 s forward", L"" },                // ForwardFiveSecondsCommand
};

const int LoudestVolume = 255;

}  // namespace

void FormatPlayTime(int ms, WCHAR* text)
{
    int seconds = ms / 1000;
    if (seconds >= 3600)
        wsprintfW(text, L"%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        wsprintfW(text, L"%d:%02d", seconds / 60, seconds % 60);
}

void FeedbackFirstLine(const PlayerReport& report, int volume, WCHAR* line)
{
    const CommandWords& words = Words[report.command];
    if (report.form == MediaKeyForm) {
        lstrcpyW(line, words.mediaKey);
        return;
    }
    if (report.positionMs >= 0) {
        FormatPlayTime(report.positionMs, line);
        if (report.lengthMs >= 0) {
            lstrcatW(line, L" / ");
            FormatPlayTime(report.lengthMs, line + lstrlenW(line));
        }
        return;
    }
    if (report.seekStep) {
        lstrcpyW(line, report.command == BackFiveSecondsCommand ? L"Rewind" : L"Fast-forward");
        return;
    }
    if ((report.command == VolumeUpCommand || report.command == VolumeDownCommand) && volume >= 0) {
        wsprintfW(line, L"Volume %d %%", (volume * 100 + LoudestVolume / 2) / LoudestVolume);
        return;
    }
    lstrcpyW(line, words.done);
}
