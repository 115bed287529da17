// The player, whatever it is: at each command it picks the form of the player
// that is there.  A window of the player's class, looked for anew at every
// command so that starting or closing the player switches at once, gets the
// commands in its version's form.  Without one, and when the user chose
// other players (MediaKeys), the command goes to the media session the system
// calls current, asked anew at every command too; without one of those either,
// the commands that have one go out as the system's media keys.
#pragma once
#include <windows.h>
#include "player/PlayerCommand.h"
#include "player/PlayerReport.h"
#include "player/WinampLink.h"

class Settings;
class MediaSession;

class Player {
public:
    // The settings are read at each command; not owned.
    explicit Player(const Settings* settings);
    ~Player();

    // 1 when the command reached a player.
    int Send(PlayerCommand command);
    // The chord: stop a player that plays (pause it, with PlayPause), else
    // play.  The play state is asked of the same window the command then goes
    // to; a player that leaves the question unanswered is sent nothing more.
    int PlayOrStop();
    // One step of Step seconds, back for -1 and forward for +1.
    int SeekStep(int direction);
    // One step of the player's own volume, up for +1 and down for -1.
    int VolumeStep(int direction);
    // A key typed in the program's window, passed on when it is one of the
    // player's; gives what the player answered.
    LRESULT ForwardKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT ForwardKeyUp(WPARAM wParam, LPARAM lParam);
    void ShowOrStartWinamp();

    // Read-only questions for the feedback, asked after the command of the
    // report, of the player it reached.  Each gives 1 when it has an answer.
    // What the report cannot know of itself: the volume a volume step came
    // to, and where a nudge, which reports no position, landed.
    void CompleteReport();
    // What plays now, as the player names it.
    int ReadTitle(WCHAR* title, int size);
    // The volume, 0 to 255; only later players can tell.
    int AskVolume(int* volume);
    // Where the track stands after a nudge, which reports no position.
    int AskPosition(int* positionMs, int* lengthMs);

    WinampLink link;
    const Settings* settings;
    PlayerReport report;
    // Made when other players are first asked for, and kept: with the switch
    // off nothing of the media sessions is ever loaded.
    MediaSession* session;

private:
    int SendWithoutPlayerWindow(PlayerCommand command);
    int SendAsMediaKey(PlayerCommand command);
    int CurrentSession();
    int SendToSession(PlayerCommand command);
    int Reported(int reached, PlayerForm form, PlayerCommand command);
    Player(const Player&);
    Player& operator=(const Player&);
};
