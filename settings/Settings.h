// The user's adjustable values.  Fields are named exactly like their keys in
// the settings file and are plain public data: the gesture engine, the player
// link, the picture code and the Options dialog read and write them directly.
#pragma once
#include <windows.h>

class IniFile;

class Settings {
public:
    // The keys that the Options dialog confirms together, and SaveGroup writes.
    enum Group {
        TimingGroup,   // the delays, the step, the switches and WinampPath
        PictureGroup,  // the picture's switches and BMPFileName
    };

    Settings();
    ~Settings();

    // Writes a Group's keys into the in-memory settings file; withPath 1 adds
    // the group's text key.
    int SaveGroup(int group, int withPath);

    int SwapButtons;        // 1: left and right exchange roles in the window
    int DeactivateScr;      // 1: no screen saver while the program runs
    int Delay1;             // ms a press may last and still be a click
    int Delay2;             // ms between seek steps while a button is held
    int Delay3;             // ms of the power-off count-down (whole seconds outside)
    int Step;               // seconds per seek step
    char WinampPath[MAX_PATH];   // folder of Winamp.exe
    int UseBMP;             // 1: the background is BMPFileName
    int StretchBMP;         // 1: the picture always fills the client area
    int AspectRatio;        // 1: scaling keeps the picture's proportions
    char BMPFileName[512];
    int PlayPause;          // 1: the play/stop chord pauses instead of stopping
    int MediaKeys;          // 1: with no player window, commands go out as the
                            // system's media keys, for any player that follows them
    int Feedback;           // 1: a band over the picture says what each command did
    int FeedbackOnScreen;   // 1: the same in large letters at the foot of the screen
    int TrayIcon;           // 1: an icon in the notification area
    int MinimizeToTray;     // 1: minimised, the window leaves the taskbar for the icon
    int Anywhere;           // 1: the side buttons, and the wheel over the taskbar, outside the window too
    IniFile* iniFile;       // the settings file, owned
};

// A number setting as the settings file holds it: the accepted range and the
// default in the file's unit, and the factor to the field's (the field holds
// the file's value times scale: Delay3 is seconds in the file, milliseconds in
// its field).
struct SettingRange {
    int lowest;
    int highest;
    int defaultValue;
    int scale;
};

// 1 and the range of the number setting that field holds; 0 for any other field.
int GetSettingRange(int Settings::*field, SettingRange* range);
