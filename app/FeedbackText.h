// What the feedback band says after a command: what was done, in the band's
// first line.  The second line is what plays now, as the player names it.
#pragma once
#include <windows.h>
#include "player/Player.h"

const int FeedbackLineSize = 160;   // counts the NUL

// A time of the track as m:ss, or h:mm:ss from an hour on.
void FormatPlayTime(int ms, WCHAR* text);
// What the command of the report did.  volume is the player's answer after a
// volume step (0 to 255), or -1 when it cannot tell.
void FeedbackFirstLine(const PlayerReport& report, int volume, WCHAR* line);
