// The system's media keys, which the program sends when no player window is
// found and the user chose them (MediaKeys).  Windows hands them to whichever
// player follows them, as it does the keys of a multimedia keyboard.  Each is
// sent as that keyboard's key would come: the virtual key and its scan code
// in set 1, which the extended-key flag marks as one of the E0 block.
#pragma once
#include <windows.h>

struct MediaKey {
    WORD key;
    WORD scanCode;      // after the E0 prefix
};

const MediaKey PreviousTrackMediaKey = { VK_MEDIA_PREV_TRACK, 0x10 };
const MediaKey NextTrackMediaKey = { VK_MEDIA_NEXT_TRACK, 0x19 };
// One key for both: the media keys cannot ask whether the player plays.
const MediaKey PlayPauseMediaKey = { VK_MEDIA_PLAY_PAUSE, 0x22 };
const MediaKey VolumeUpMediaKey = { VK_VOLUME_UP, 0x30 };
const MediaKey VolumeDownMediaKey = { VK_VOLUME_DOWN, 0x2E };
