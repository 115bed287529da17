// The feedback in the main window: after each command, what it did and what
// plays now, asked of the player after the command with read-only questions.
#include "app/AppWindow.h"
#include "player/Player.h"
#include "settings/Settings.h"

int AppWindow::OnPlayerCommand(int reached, int outside)
{
    // The count-down band is never covered, and nothing is said of a command
    // that reached no player.
    int inWindow = outside ? 0 : settings->Feedback;
    int onScreen = outside ? settings->Feedback : settings->FeedbackOnScreen;
    if (!reached || (!inWindow && !onScreen) || countdown->Shown())
        return reached;
    player->CompleteReport();
    WCHAR title[FeedbackLineSize];
    player->ReadTitle(title, FeedbackLineSize);
    feedback->Show(player->report, title, dpi, inWindow, onScreen);
    tray.ShowFeedback(feedback->lines[0], feedback->lines[1]);
    return reached;
}

void AppWindow::OnFeedbackTimer()
{
    // The player names the new track a moment after the command.
    if (!feedback->OnTimer())
        return;
    WCHAR title[FeedbackLineSize];
    player->ReadTitle(title, FeedbackLineSize);
    feedback->ShowSecondLine(title);
    tray.ShowFeedback(feedback->lines[0], feedback->lines[1]);
}
