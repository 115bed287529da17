// Resource numbers.  They are part of the program's contract with its own
// resource script and with the settings users already have, so they never change.
#pragma once

#define MainIconId          123   // 32 x 32, 256 colours: the class icon
#define SmallIconId         124   // 16 x 16, 256 colours: carried, not loaded
#define DefaultPictureId    126   // the instruction card, 270 x 184, RLE8
#define MainMenuId          128
#define OptionsDialogId     130

// Menu bar commands.  They stand on the bar itself, so Alt with the underlined
// letter sends them at once, even while the cursor is confined.
#define ExitCommandId       40004
#define CaptureCommandId    1011
#define OptionsCommandId    40005
#define WinampCommandId     40008
