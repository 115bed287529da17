// The system's media keys, for players of other families that follow them:
// Windows hands them to whichever player is in use, as it does the keys of a
// multimedia keyboard.
#pragma once
#include "player/PlayerCommand.h"

// The command's media key, pressed and let go.  0 for a command that has
// none, or when the system did not take the input.
int SendMediaKey(PlayerCommand command);
