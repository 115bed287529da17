// The keys typed in the program's window that are passed on to the player, in
// the order they are looked up, each with the command the player's keyboard
// map gives it; players of 0x2000 and later get that command instead of the
// key.  They are the player's keys, not the program's commands: the gesture
// commands have their own table (player/PlayerCommandForms.h).
#pragma once
#include <windows.h>
#include "player/PlayerCommandIds.h"

struct ForwardedKey {
    WPARAM key;
    WPARAM commandId;
};

// Ends with a 0 key.
const ForwardedKey ForwardedKeys[] = {
    { VK_LEFT, BackFiveSecondsCommandId },
    { VK_UP, VolumeUpCommandId },
    { VK_RIGHT, ForwardFiveSecondsCommandId },
    { VK_DOWN, VolumeDownCommandId },
    { VK_NUMPAD1, TenTracksBackCommandId },
    { VK_NUMPAD2, VolumeDownCommandId },
    { VK_NUMPAD3, TenTracksForwardCommandId },
    { VK_NUMPAD4, PreviousTrackCommandId },
    { VK_NUMPAD5, PlayCommandId },
    { VK_NUMPAD6, NextTrackCommandId },
    { VK_NUMPAD7, BackFiveSecondsCommandId },
    { VK_NUMPAD8, VolumeUpCommandId },
    { VK_NUMPAD9, ForwardFiveSecondsCommandId },
    { 'Z', PreviousTrackCommandId },
    { 'X', PlayCommandId },
    { 'C', PauseCommandId },
    { 'V', StopCommandId },
    { 'B', NextTrackCommandId },
    { 'R', RepeatCommandId },
    { 'S', ShuffleCommandId },
    { 0, 0 }
};

// The entry of a key passed on; null for any other key.
inline const ForwardedKey* FindForwardedKey(WPARAM key)
{
    for (const ForwardedKey* entry = ForwardedKeys; entry->key != 0; ++entry) {
        if (entry->key == key)
            return entry;
    }
    return 0;
}
