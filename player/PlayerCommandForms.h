// Each player command in every form a player takes it: the key press of the
// first line of players (below 0x2000), the WM_COMMAND id of the later ones,
// and the system's media key for players of other families.
#pragma once
#include <windows.h>
#include "player/PlayerCommand.h"

struct PlayerCommandForm {
    // The player's keyboard shortcut.  keyLParam is that of the WM_KEYDOWN:
    // repeat count 1 in bits 0-15, the scan code (set 1) in bits 16-23, the
    // extended-key flag in bit 24; the WM_KEYUP adds KeyUpFlags.
    WPARAM key;
    LPARAM keyLParam;
    // The id of the player's published command list, sent as WM_COMMAND with
    // lParam 0.
    WPARAM commandId;
    // The media key as a multimedia keyboard sends it: the virtual key and its
    // scan code after the E0 prefix; 0 where the media keys have none.
    WORD mediaKey;
    WORD mediaScanCode;
};

// Indexed by PlayerCommand.
extern const PlayerCommandForm PlayerCommandForms[PlayerCommandCount];

const LPARAM KeyUpFlags = (LPARAM)0xC0000000;

// Players older than this take their commands as key presses: sent key
// messages do nothing to later ones, which apply their keyboard map only to
// keys from their own message queue.
const LRESULT FirstCommandVersionId = 0x2000;
