// What the program asks of a player, whatever the player is and however it
// takes its commands.  The gesture engine speaks only these; the player
// object turns each into the form of the player that is there.
#pragma once

enum PlayerCommand {
    PreviousTrackCommand,
    NextTrackCommand,
    PlayCommand,
    StopCommand,
    PauseCommand,           // pauses, or plays on when paused
    VolumeUpCommand,
    VolumeDownCommand,
    BackFiveSecondsCommand,
    ForwardFiveSecondsCommand,
    PlayerCommandCount
};
