// The application object: the main window, capture mode, and what it owns:
// the settings, the player, the gesture engine, the background picture and
// the bands.  It is glue: each handler hands its event to one of them.
#pragma once
#include <windows.h>
#include "anywhere/AnywhereHook.h"
#include "feedback/CountdownBand.h"
#include "feedback/FeedbackBand.h"
#include "gestures/GestureEngine.h"
#include "gestures/SideButtons.h"
#include "picture/BackgroundPicture.h"
#include "resident/TrayIcon.h"

class Settings;
class Player;
struct PictureOptions;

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

    // What the gesture engine and the side buttons ask of the window: its
    // timers, and the player's commands, each followed by its feedback.  The
    // engine's power-off timer is the count-down the band shows.
    void StartGestureTimer(unsigned id, unsigned elapseMs);
    void StopGestureTimer(unsigned id);
    void StartWindowTimer(unsigned id, unsigned elapseMs);
    void StopWindowTimer(unsigned id);
    int SendCommand(PlayerCommand command);
    int SendSideStep(PlayerCommand command);
    int PlayOrStop();
    int SeekStep(int direction);

    // The buttons go to the gesture engine; the middle button is both at once.
    void OnButtonDown(GestureButton button);
    void OnGestureTimer(WPARAM id);
    LRESULT OnMiddleButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnMiddleButtonUp(WPARAM wParam, LPARAM lParam);
    // The side buttons, as the system names them in wParam: never exchanged.
    // outside: the hook took them outside the window (anywhere/).
    LRESULT OnSideButtonDown(WPARAM wParam, int outside = 0);
    LRESULT OnSideButtonUp(WPARAM wParam);

    // Volume on the mouse wheel, apart from the gesture engine; outside: the
    // hook took the notch over the taskbar.
    LRESULT OnMouseWheel(WPARAM wParam, int outside = 0);

    // After a command: the feedback of what it did, unless it reached no
    // player (or the user wants none).  outside: made outside the window,
    // where the user looks at another program: in large letters only.
    // Gives reached.
    int OnPlayerCommand(int reached, int outside = 0);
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
    int sideStepsOutside;   // the side button's steps that run were taken by the hook
    AnywhereHook* anywhere; // the side buttons and the wheel over the taskbar outside the window
    BackgroundPicture picture;
    FeedbackBand* feedback;     // made with the window
    CountdownBand* countdown;   // likewise
    UINT dpi;               // the window's DPI, the last WM_DPICHANGED's once one came
    int wheelDelta;         // rotation not yet turned into a volume step
    TrayIcon tray;          // the icon in the notification area
    int startInTray;        // 1: started with /tray, the window hidden at first

private:
    void OnDestroy();
    void OnActivate(WPARAM wParam);
    LRESULT OnMouseActivate(LPARAM lParam);
    void OnCommand(WPARAM wParam);
    void OnTimer(WPARAM id);
    void OnQueryEndSession();
    void OnEndSession(WPARAM ending);
    void OnDpiChanged(WPARAM wParam, const RECT* suggested);
    void OnSize(WPARAM type);
    void OnTrayIcon(WPARAM wParam, LPARAM lParam);
    void OnTrayCommand(UINT commandId);
};

extern AppWindow* TheAppWindow;

// The engine of the window's gestures and its side buttons, on its timers
// and its player.
GestureEngine* CreateGestureEngine(AppWindow* app);
SideButtons* CreateSideButtons(AppWindow* app);

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Closing: the window vanishes into the task bar at once, without the
// system's minimise animation, before it is destroyed.
void MinimizeWithoutAnimation(HWND window);
void SuspendMinimizeAnimation(int suspend);
