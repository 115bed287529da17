#include "player/PlayerCommandForms.h"
#include "player/PlayerCommandIds.h"

// The media keys have one key for play, stop and pause: they cannot ask
// whether the player plays.  They have no seeking.
const PlayerCommandForm PlayerCommandForms[PlayerCommandCount] = {
    { 'Z', 0x002C0001, PreviousTrackCommandId, VK_MEDIA_PREV_TRACK, 0x10 },    // PreviousTrackCommand
    { 'B', 0x00300001, NextTrackCommandId, VK_MEDIA_NEXT_TRACK, 0x19 },        // NextTrackCommand
    { 'X', 0x002D0001, PlayCommandId, VK_MEDIA_PLAY_PAUSE, 0x22 },             // Play
    { 'V', 0x002F0001, StopCommandId, VK_MEDIA_PLAY_PAUSE, 0x22 },             // Stop
    { 'C', 0x002E0001, PauseCommandId, VK_MEDIA_PLAY_PAUSE, 0x22 },            // Pause
    { VK_UP, 0x01480001, VolumeUpCommandId, VK_VOLUME_UP, 0x30 },              // VolumeUpCommand
    { VK_DOWN, 0x01500001, VolumeDownCommandId, VK_VOLUME_DOWN, 0x2E },        // VolumeDownCommand
    { VK_LEFT, 0x014B0001, BackFiveSecondsCommandId, 0, 0 },                   // BackFiveSecondsCommand
    { VK_RIGHT, 0x014D0001, ForwardFiveSecondsCommandId, 0, 0 },               // ForwardFiveSecondsCommand
};
