// The player's own commands, as players of 0x2000 and later (the 2.x line, and
// the players that emulate its window) take them: WM_COMMAND with the id in
// wParam and lParam 0.  The ids are those of the player's published command
// list.
#pragma once

const unsigned PreviousTrackCommandId = 40044;
const unsigned PlayCommandId = 40045;
const unsigned PauseCommandId = 40046;            // pauses, or plays on when paused
const unsigned StopCommandId = 40047;
const unsigned NextTrackCommandId = 40048;
const unsigned VolumeUpCommandId = 40058;         // a small step up
const unsigned VolumeDownCommandId = 40059;
const unsigned ForwardFiveSecondsCommandId = 40060;
const unsigned BackFiveSecondsCommandId = 40061;
const unsigned RepeatCommandId = 40022;           // repeat on or off
const unsigned ShuffleCommandId = 40023;          // shuffle on or off
const unsigned TenTracksForwardCommandId = 40195;
const unsigned TenTracksBackCommandId = 40197;
