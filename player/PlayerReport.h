// How the latest command went out, for what the program then shows of it.
// The player fills it in; the feedback only reads it.
#pragma once
#include "player/PlayerCommand.h"

enum PlayerForm { NoPlayerForm, WindowForm, SessionForm, MediaKeyForm };

struct PlayerReport {
    PlayerForm form;        // none: the command reached no player
    PlayerCommand command;  // what went out: the chord's choice, a step's direction
    int seekStep;           // 1: a step of the hold, in command's direction
    int positionMs;         // where a step or nudge landed; -1 when not known
    int lengthMs;           // the track's length; -1 when not known
    int volume;             // after a volume step, 0 to 255; -1 when not known
};
