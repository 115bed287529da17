// The player's own commands.  A player that answers the version query with
// 0x2000 or more (the 2.x line and later, and the players that emulate its
// window) takes each as WM_COMMAND with the id in wParam and lParam 0; sent key
// messages do nothing there, since it applies its keyboard map only to keys
// from its own message queue.  The ids are those of the player's published
// command list; which key gives which command is its main window's keyboard map.
#pragma once
#include <windows.h>

const WPARAM PreviousTrackCommandId = 40044;
const WPARAM PlayCommandId = 40045;
const WPARAM PauseCommandId = 40046;            // pauses, or plays on when paused
const WPARAM StopCommandId = 40047;
const WPARAM NextTrackCommandId = 40048;
const WPARAM VolumeUpCommandId = 40058;         // a small step up
const WPARAM VolumeDownCommandId = 40059;
const WPARAM ForwardFiveSecondsCommandId = 40060;
const WPARAM BackFiveSecondsCommandId = 40061;
const WPARAM RepeatCommandId = 40022;           // repeat on or off
const WPARAM ShuffleCommandId = 40023;          // shuffle on or off
const WPARAM TenTracksForwardCommandId = 40195;
const WPARAM TenTracksBackCommandId = 40197;

// Players older than this take their commands as key presses.
const LRESULT FirstCommandVersionId = 0x2000;

// The keys passed on from the program's window, in the order they are looked
// up, each with the command the player's keyboard map gives it.  The gesture
// keys (Z X C V B and the arrows) are among them.  Ends with a 0 key; a
// command id of 0 would mean the map has none, and the key is not passed on.
struct PlayerKey {
    WPARAM key;
    WPARAM commandId;
};

const PlayerKey PlayerKeys[] = {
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
