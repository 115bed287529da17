// The application object: the main window, capture mode, the gesture engine,
// the background picture, and the settings and player link it owns.
#pragma once
#include <windows.h>

class Settings;
class WinampLink;

// Gesture timers: at most one of them runs at a time.
const UINT_PTR ClickTimerId = 1024;     // decides click, hold or chord
const UINT_PTR PowerOffTimerId = 1025;  // the held chord's count-down
const UINT_PTR RepeatTimerId = 1026;    // one seek step per tick while held
const int ChordExtraDelay = 300;        // ms added to Delay1 for a chord's second press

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

    // Gesture engine.  Buttons are held as the numbers of their press messages.
    void OnLeftButtonDown();
    void OnRightButtonDown();
    void OnLeftButtonUp();
    void OnRightButtonUp();
    void OnGestureTimer(WPARAM id);
    LRESULT OnMiddleButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnMiddleButtonUp(WPARAM wParam, LPARAM lParam);

    // Background picture.
    int LoadPicture(const char* fileName);
    int ApplyPictureOptions(int useFlag, int stretchFlag, int aspectFlag, const char* fileName);
    void LayoutPicture();
    void PaintPicture(HWND window);

    HWND window;
    HINSTANCE instance;
    int currentButton;
    int previousButton;
    UINT_PTR timerId;
    int captureOn;
    BOOL savedScreenSaverActive;
    int timerRunning;
    int chordHeld;
    int holdDirection;
    RECT clipRect;
    Settings* settings;
    HBITMAP bitmap;
    int loaded;
    int pictureWidth;
    int pictureHeight;
    int drawWidth;
    int drawHeight;
    int drawX;
    int drawY;
    WinampLink* link;

private:
    void OnDestroy();
    void OnActivate(WPARAM wParam);
    LRESULT OnMouseActivate(LPARAM lParam);
    void OnCommand(WPARAM wParam);
    void OnEndSession(WPARAM ending);
    void OnButtonDown(int button);
    void OnButtonUp(int clickKey, LPARAM clickLParam);
    void StartGestureTimer(UINT_PTR id, UINT elapse);
    void StopGestureTimer();
    void RequestPowerOff();
};

extern AppWindow* TheAppWindow;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Closing: the window vanishes into the task bar at once, without the
// system's minimise animation, before it is destroyed.
void MinimizeWithoutAnimation();
void SuspendMinimizeAnimation(int suspend);
