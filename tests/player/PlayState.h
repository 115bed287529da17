// The play state as the chord asks it, for the tests of the link.
#pragma once
#include "player/WinampLink.h"

// 1 for a player window that answers that it plays.
inline int IsPlaying(WinampLink& link)
{
    int playing = 0;
    return link.LocateWinamp() && link.AskPlayState(&playing) && playing;
}
