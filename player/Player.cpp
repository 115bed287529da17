/*
 * Routes a player command to the player's window, else to the current media session, else to a
 * media key, and records the outcome in report. Sending depends on link.LocateWinamp; when that
 * finds nothing, CurrentSession decides whether session may be used. Reported runs right after an
 * attempt and resets the whole record, so positions are filled in after it. CompleteReport,
 * ReadTitle and the Ask methods go by report.form to choose whom to question, so their answers
 * belong to the latest command.
 */
#include "player/Player.h"
#include "player/ForwardedKeys.h"
#include "player/MediaKeys.h"
#include "player/MediaSession.h"
#include "settings/Settings.h"

static const int TitleWithArtistSize = 256;

Player::Player(const Settings* settings) : link(NULL), settings(settings), session(NULL)
{
    // Gives report defined values before the first command, so that ReadTitle returns 0 and nobody
    // is asked for a volume or position.
    Reported(0, NoPlayerForm, PlayCommand);
}

Player::~Player()
{
    delete session;
}

int Player::CurrentSession()
{
    // Tested before session, because an object made earlier stays allocated when the setting is
    // turned off and must then go unused.
    if (!settings->MediaKeys)
        return 0;
    if (!session)
        session = new MediaSession;
    return session->HasCurrentSession();
}

// Call only after CurrentSession gave nonzero: session is used here without a check and stays NULL
// until that call makes it.
int Player::SendToSession(PlayerCommand command)
{
    switch (command) {
    case PreviousTrackCommand: return session->SkipPrevious();
    case NextTrackCommand: return session->SkipNext();
    case PlayCommand: return session->Play();
    case StopCommand: return session->Stop();
    case PauseCommand: return session->Pause();
    case BackFiveSecondsCommand: return session->Nudge(-1);
    case ForwardFiveSecondsCommand: return session->Nudge(+1);
    default: return 0;
    }
}

// Hands reached back unchanged, so a send can be wrapped in it and tested at once. A failure keeps
// the command but records NoPlayerForm.
int Player::Reported(int reached, PlayerForm form, PlayerCommand command)
{
    report.form = reached ? form : NoPlayerForm;
    report.command = command;
    report.seekStep = 0;
    report.positionMs = report.lengthMs = -1;
    report.volume = -1;
    return reached;
}

int Player::SendWithoutPlayerWindow(PlayerCommand command)
{
    // Without the user's choice no player window means no command, as it
    // always has.  A session has no volume: the wheel turns the system's.  A
    // session that did not take the command is sent nothing more.
    int toSession = command != VolumeUpCommand && command != VolumeDownCommand && CurrentSession();
    if (toSession && !Reported(SendToSession(command), SessionForm, command))
        return 0;
    if (toSession) {
        if (command == BackFiveSecondsCommand || command == ForwardFiveSecondsCommand) {
            // Copied only now, since Reported has just set both fields to -1.
            report.positionMs = session->seekPositionMs;
            report.lengthMs = session->seekLengthMs;
        }
        return 1;
    }
    return SendAsMediaKey(command);
}

int Player::SendAsMediaKey(PlayerCommand command)
{
    return Reported(settings->MediaKeys && SendMediaKey(command), MediaKeyForm, command);
}

int Player::Send(PlayerCommand command)
{
    if (!link.LocateWinamp())
        return SendWithoutPlayerWindow(command);
    return Reported(link.SendCommand(command), WindowForm, command);
}

int Player::PlayOrStop()
{
    // A session tells whether it plays; the media keys have the one key for
    // both, and nothing to ask.
    if (!link.LocateWinamp()) {
        if (!CurrentSession())
            return SendAsMediaKey(PlayCommand);
        // Indexed by SessionChoice, so the order must match that enum: SessionPauseChoice is 1 and
        // picks PauseCommand.
        static const PlayerCommand chosen[] = { PlayCommand, PauseCommand, StopCommand };
        SessionChoice choice = SessionPlayChoice;
        int reached = session->PlayOrStop(settings->PlayPause, &choice);
        return Reported(reached, SessionForm, chosen[choice]);
    }
    int playing;
    if (!link.AskPlayState(&playing))
        return Reported(0, WindowForm, PlayCommand);
    PlayerCommand command = !playing ? PlayCommand : settings->PlayPause ? PauseCommand : StopCommand;
    return Reported(link.SendCommand(command), WindowForm, command);
}

int Player::SeekStep(int direction)
{
    // The media keys have no seeking.
    PlayerCommand command = direction < 0 ? BackFiveSecondsCommand : ForwardFiveSecondsCommand;
    if (!link.LocateWinamp()) {
        // Having no session and a step that fails end in the same report, with NoPlayerForm; no
        // media key is tried.
        if (!CurrentSession() || !Reported(session->SeekStep(direction, settings->Step), SessionForm, command))
            return Reported(0, NoPlayerForm, command);
        report.seekStep = 1;
        report.positionMs = session->seekPositionMs;
        report.lengthMs = session->seekLengthMs;
        return 1;
    }
    if (!Reported(link.SeekStep(direction, settings->Step), WindowForm, command))
        return 0;
    report.seekStep = 1;
    report.positionMs = link.jumpTargetMs;
    report.lengthMs = link.jumpLengthMs;
    return 1;
}

int Player::VolumeStep(int direction)
{
    return Send(direction > 0 ? VolumeUpCommand : VolumeDownCommand);
}

LRESULT Player::ForwardKeyDown(WPARAM wParam, LPARAM lParam)
{
    // A key that is not the player's makes no search.
    if (!FindForwardedKey(wParam) || !link.LocateWinamp())
        return 0;
    return link.ForwardKeyDown(wParam, lParam);
}

LRESULT Player::ForwardKeyUp(WPARAM wParam, LPARAM lParam)
{
    if (!FindForwardedKey(wParam) || !link.LocateWinamp())
        return 0;
    return link.ForwardKeyUp(wParam, lParam);
}

void Player::ShowOrStartWinamp()
{
    link.ShowOrStartWinamp(settings->WinampPath);
}

int Player::ReadTitle(WCHAR* title, int size)
{
    title[0] = L'\0';
    if (report.form == WindowForm)
        return link.ReadTitle(title, size);
    if (report.form != SessionForm)
        return 0;
    // "Artist - Title", as the player names what it plays.
    WCHAR name[TitleWithArtistSize], artist[TitleWithArtistSize];
    if (!session->ReadMediaProperties(name, TitleWithArtistSize, artist, TitleWithArtistSize))
        return 0;
    if (artist[0] && name[0]) {
        // lstrcpynW ends the text within the room given, so length stays below size and the next
        // copy has at least the NUL's place. With size 8 and artist "Queen", the separator gets 3
        // places and leaves "Queen -"; the name then gets 1, just the NUL.
        lstrcpynW(title, artist, size);
        int length = lstrlenW(title);
        lstrcpynW(title + length, L" - ", size - length);
        length = lstrlenW(title);
        lstrcpynW(title + length, name, size - length);
    } else {
        // With one part empty the other stands alone, without a dash; with both empty the title is
        // empty and the result 0.
        lstrcpynW(title, name[0] ? name : artist, size);
    }
    return title[0] != L'\0';
}

void Player::CompleteReport()
{
    if (report.command == VolumeUpCommand || report.command == VolumeDownCommand)
        AskVolume(&report.volume);
    // A seek step already carries its landing position, so only a nudge is asked about.
    if (!report.seekStep && (report.command == BackFiveSecondsCommand || report.command == ForwardFiveSecondsCommand))
        AskPosition(&report.positionMs, &report.lengthMs);
}

int Player::AskVolume(int* volume)
{
    // The form is tested first, so after a session or media key command the caller's value stays
    // as it was, -1 in report.
    return report.form == WindowForm && link.AskVolume(volume);
}

int Player::AskPosition(int* positionMs, int* lengthMs)
{
    return report.form == WindowForm && link.AskPosition(positionMs, lengthMs);
}
