// The application object: the main window, capture mode, and what it owns:
// the settings, the player, the gesture engine and the background picture.
#pragma once
#include <windows.h>
#include "app/FeedbackBand.h"
#include "gestures/GestureEngine.h"
#include "gestures/SideButtons.h"
#include "picture/BackgroundPicture.h"
#include "resident/TrayIcon.h"

class Settings;
class Player;
struct PictureOptions;

// The count-down band's own timer, apart from the gesture timers: once a
// second while the power-off count-down runs, then once more should the
// session not end after the request.
const UINT_PTR CountdownBandTimerId = 1027;
const UINT CountdownBandTickMs = 1000;
// How long "Switching off..." stays when the system never asks the program to
// end its session.
const UINT SwitchingOffShownMs = 10000;

// Room for one line of the band's text, the NUL included.
const int CountdownBandLineSize = 32;

// What the count-down band shows.
enum CountdownBandState {
    BandHidden,
    BandCounting,       // "Switching off in N s", "Let go to cancel"
    BandSwitchingOff,   // the request is made; no word from the system yet
    BandSessionEnding   // the system has asked the program to end its session
};

class AppWindow {
public:
    AppWindow();
    ~AppWindow();

    int CreateMainWindow(HINSTANCE instance, HINSTANCE previousInstance, int showCommand);
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void ToggleCapture();
    void UpdateClipRect();
    void ShowOptions();
    // The end of a normal run, after the message loop: the settings file is
    // written when something changed, and a save that fails says so.
    void SaveSettingsAtExit();

    // The buttons go to the gesture engine; the middle button is both at once.
    void OnGestureTimer(WPARAM id);
    LRESULT OnMiddleButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnMiddleButtonUp(WPARAM wParam, LPARAM lParam);
    // The side buttons, as the system names them in wParam: never exchanged.
    LRESULT OnSideButtonDown(WPARAM wParam);
    LRESULT OnSideButtonUp(WPARAM wParam);

    // Volume on the mouse wheel, apart from the gesture engine.
    LRESULT OnMouseWheel(WPARAM wParam);

    // The count-down band over the picture while the held chord counts down.
    void ShowCountdownBand(int countdownMs);
    void ShowSwitchingOffBand();
    void HideCountdownBand();
    void OnCountdownBandTimer();
    void PaintCountdownBand(HDC target);
    int CountdownBandText(WCHAR* firstLine, WCHAR* secondLine);

    // After a command: the feedback of what it did, unless it reached no
    // player (or the user wants none).
    void OnPlayerCommand(int reached);
    void OnFeedbackTimer();

    // The background picture: the one the settings choose, laid out in the
    // client area and shown at once.
    int LoadPicture();
    void LayoutPicture();
    // What the Options dialog chose; 1 when the picture's name is to be saved.
    int ApplyPictureOptions(const PictureOptions& options);
    void OnPaint();

    HWND window;
    HINSTANCE instance;
    int captureOn;
    BOOL savedScreenSaverActive;
    RECT clipRect;
    Settings* settings;
    Player* player;
    GestureEngine* gestures;
    SideButtons* sideButtons;
    BackgroundPicture picture;
    FeedbackBand feedback;
    UINT dpi;               // the window's DPI, the last WM_DPICHANGED's once one came
    int wheelDelta;         // rotation not yet turned into a volume step
    int bandState;          // a CountdownBandState
    int bandSeconds;        // the N of "Switching off in N s"
    RECT bandRect;          // where the band stands in the client area
    TrayIcon tray;          // the icon in the notification area
    int startInTray;        // 1: started with /tray, the window hidden at first

private:
    void OnDestroy();
    void OnActivate(WPARAM wParam);
    LRESULT OnMouseActivate(LPARAM lParam);
    void OnCommand(WPARAM wParam);
    void OnQueryEndSession();
    void OnEndSession(WPARAM ending);
    void OnDpiChanged(WPARAM wParam, const RECT* suggested);
    void OnSize(WPARAM type);
    void OnTrayIcon(WPARAM wParam, LPARAM lParam);
    void OnTrayCommand(UINT commandId);
    int RequestPowerOff();
    void StopCountdownBandTimer();
};

extern AppWindow* TheAppWindow;

// The engine of the window's gestures and its side buttons, on its timers
// and its player.
GestureEngine* CreateGestureEngine(AppWindow* app);
SideButtons* CreateSideButtons(AppWindow* app);

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Closing: the window vanishes into the task bar at once, without the
// system's minimise animation, before it is destroyed.
void MinimizeWithoutAnimation();
void SuspendMinimizeAnimation(int suspend);
