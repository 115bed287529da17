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

    // Gesture engine.  Buttons are held as the numbers of their press messages.
    void OnLeftButtonDown();
    void OnRightButtonDown();
    void OnLeftButtonUp();
    void OnRightButtonUp();
    void OnGestureTimer(WPARAM id);
    LRESULT OnMiddleButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnMiddleButtonUp(WPARAM wParam, LPARAM lParam);

    // Volume on the mouse wheel, apart from the gesture engine.
    LRESULT OnMouseWheel(WPARAM wParam);

    // The count-down band over the picture while the held chord counts down.
    void ShowCountdownBand(int countdownMs);
    void ShowSwitchingOffBand();
    void HideCountdownBand();
    void OnCountdownBandTimer();
    void PaintCountdownBand(HDC target);
    int CountdownBandText(WCHAR* firstLine, WCHAR* secondLine);

    // Background picture (picture/PictureLoad.cpp and picture/PicturePaint.cpp).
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
    int wheelDelta;         // rotation not yet turned into a volume step
    int bandState;          // a CountdownBandState
    int bandSeconds;        // the N of "Switching off in N s"
    RECT bandRect;          // where the band stands in the client area

private:
    void OnDestroy();
    void OnActivate(WPARAM wParam);
    LRESULT OnMouseActivate(LPARAM lParam);
    void OnCommand(WPARAM wParam);
    void OnQueryEndSession();
    void OnEndSession(WPARAM ending);
    void OnButtonDown(int button);
    void OnButtonUp(int clickKey, LPARAM clickLParam);
    void StartGestureTimer(UINT_PTR id, UINT elapse);
    void StopGestureTimer();
    int RequestPowerOff();
    void StopCountdownBandTimer();
};

extern AppWindow* TheAppWindow;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Closing: the window vanishes into the task bar at once, without the
// system's minimise animation, before it is destroyed.
void MinimizeWithoutAnimation();
void SuspendMinimizeAnimation(int suspend);
