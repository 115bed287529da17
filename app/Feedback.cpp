// The feedback in the main window: after each command, what it did and what
// plays now, asked of the player after the command with read-only questions.
#include "app/AppWindow.h"
#include "player/Player.h"
#include "settings/Settings.h"

void AppWindow::OnPlayerCommand(int reached)
{
    // The count-down band is never covered, and nothing is said of a command
    // that reached no player.
    if (!reached || (!settings->Feedback && !settings->FeedbackOnScreen) || bandState != BandHidden)
        return;
    const PlayerReport& report = player->report;
    int volume = -1;
    if (report.command == VolumeUpCommand || report.command == VolumeDownCommand)
        player->AskVolume(&volume);
    // A nudge knows no position of its own: the player is asked.
    if (!report.seekStep && (report.command == BackFiveSecondsCommand || report.command == ForwardFiveSecondsCommand))
        player->AskPosition(&player->report.positionMs, &player->report.lengthMs);
    WCHAR first[FeedbackLineSize], second[FeedbackLineSize];
    FeedbackFirstLine(report, volume, first);
    player->ReadTitle(second, FeedbackLineSize);
    feedback.Show(window, dpi, settings->Feedback, settings->FeedbackOnScreen, first, second);
    tray.ShowFeedback(first, second);
}

void AppWindow::OnFeedbackTimer()
{
    if (!feedback.OnTimer(window))
        return;
    // The player names the new track a moment after the command: its
    // window's title, which costs nothing to read, is read at every tick; a
    // session, whose every answer may keep the window waiting, is asked once
    // more, half a second on.
    if (player->report.form == SessionForm && feedback.ticksLeft != FeedbackTicks - 2)
        return;
    WCHAR second[FeedbackLineSize];
    player->ReadTitle(second, FeedbackLineSize);
    feedback.ShowSecondLine(window, second);
    tray.ShowFeedback(feedback.lines[0], feedback.lines[1]);
}
