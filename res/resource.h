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

// Options dialog controls.  Each up-down control takes the edit box just before
// it in the template as its buddy.
#define PlayPauseCheckId        1000
#define ReleaseDelayEditId      1001
#define RepeatDelayEditId       1002
#define StepEditId              1003
#define ShutDownDelayEditId     1004
#define WinampPathEditId        1005
#define SwapButtonsCheckId      1006
#define DeactivateScrCheckId    1007
#define UseBitmapCheckId        1008
#define BitmapFileEditId        1011
#define ReleaseDelaySpinId      1012
#define RepeatDelaySpinId       1013
#define StepSpinId              1014
#define ShutDownDelaySpinId     1015
#define BrowseBitmapButtonId    1016
#define StretchCheckId          1017
#define AspectRatioCheckId      1018
#define MediaKeysCheckId        1019    // came later: last in the template, below the rest
#define FeedbackCheckId         1020    // later still: after it, and below it
#define FeedbackOnScreenCheckId 1021
#define BrowseFolderButtonId    1022
#define TrayIconCheckId         1023    // later again: after the "More" group box, in it
#define MinimizeToTrayCheckId   1024
#define StartAtSignInCheckId    1025
#define AnywhereCheckId         1026    // last in the "More" group
