#include "player/Player.h"
#include "player/ForwardedKeys.h"
#include "player/MediaKeys.h"
#include "settings/Settings.h"

Player::Player(const Settings* settings) : link(NULL), settings(settings)
{
}

int Player::SendWithoutPlayerWindow(PlayerCommand command)
{
    // Without the user's choice no player window means no command, as it
    // always has.
    return settings->MediaKeys ? SendMediaKey(command) : 0;
}

int Player::Send(PlayerCommand command)
{
    if (!link.LocateWinamp())
        return SendWithoutPlayerWindow(command);
    return link.SendCommand(command);
}

int Player::PlayOrStop()
{
    // The media keys have the one key for both, and nothing to ask.
    if (!link.LocateWinamp())
        return SendWithoutPlayerWindow(PlayCommand);
    int playing;
    if (!link.AskPlayState(&playing))
        return 0;
    return link.SendCommand(!playing ? PlayCommand : settings->PlayPause ? PauseCommand : StopCommand);
}

int Player::SeekStep(int direction)
{
    // The media keys have no seeking.
    if (!link.LocateWinamp())
        return 0;
    return link.SeekStep(direction, settings->Step);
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
