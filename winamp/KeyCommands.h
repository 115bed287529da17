// The player's keyboard shortcuts that the program sends as commands to players
// older than 0x2000 (later ones get the ids of winamp/PlayerCommands.h).  lParam
// is that of the WM_KEYDOWN: repeat count 1 in bits 0-15, the scan code (set 1)
// in bits 16-23, the extended-key flag in bit 24.  The WM_KEYUP carries the
// same lParam with bits 30 and 31 set as well.
#pragma once
#include <windows.h>

struct KeyCommand {
    int key;
    LPARAM lParam;
};

const KeyCommand PreviousCommand = { 'Z', 0x002C0001 };
const KeyCommand PlayCommand = { 'X', 0x002D0001 };
const KeyCommand StopCommand = { 'V', 0x002F0001 };
const KeyCommand NextCommand = { 'B', 0x00300001 };
const KeyCommand PauseCommand = { 'C', 0x002E0001 };
const KeyCommand RewindCommand = { VK_LEFT, 0x014B0001 };
const KeyCommand FastForwardCommand = { VK_RIGHT, 0x014D0001 };
// The player's volume keys: the arrow keys of the extended block.
const KeyCommand VolumeUpCommand = { VK_UP, 0x01480001 };
const KeyCommand VolumeDownCommand = { VK_DOWN, 0x01500001 };

const LPARAM KeyUpFlags = (LPARAM)0xC0000000;
