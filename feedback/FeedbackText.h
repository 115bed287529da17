// What the feedback band says after a command: what was done, in the band's
// first line.  The second line is what plays now, as the player names it.
#pragma once
#include <windows.h>
#include "player/PlayerReport.h"

const int FeedbackLineSize = 160;   // counts the NUL

// A time of the track as m:ss, or h:mm:ss from an hour on.
void FormatPlayTime(int ms, WCHAR* text);
// What the command of the report did, with the volume a volume step came to
// where the player could tell.
void FeedbackFirstLine(const PlayerReport& report, WCHAR* line);
