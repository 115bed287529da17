#include "player/Player.h"
#include "player/ForwardedKeys.h"
#include "player/MediaKeys.h"
#include "settings/Settings.h"

Player::Player(const Settings* settings) : link(NULL), settings(settings)
{
    Reported(0, NoPlayerForm, PlayCommand);
}

int Player::Reported(int reached, PlayerForm form, PlayerCommand command)
{
    report.form = reached ? form : NoPlayerForm;
    report.command = command;
    report.seekStep = 0;
    report.positionMs = report.lengthMs = -1;
    return reached;
}

int Player::SendWithoutPlayerWindow(PlayerCommand command)
{
    // Without the user's choice no player window means no command, as it
    // always has.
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
    // The media keys have the one key for both, and nothing to ask.
    if (!link.LocateWinamp())
        return SendWithoutPlayerWindow(PlayCommand);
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
    if (!link.LocateWinamp())
        return Reported(0, NoPlayerForm, command);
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
    if (report.form != WindowForm)
        return 0;
    return link.ReadTitle(title, size);
}

int Player::AskVolume(int* volume)
{
    return report.form == WindowForm && link.AskVolume(volume);
}

int Player::AskPosition(int* positionMs, int* lengthMs)
{
    return report.form == WindowForm && link.AskPosition(positionMs, lengthMs);
}
