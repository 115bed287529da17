#include "app/AppWindow.h"
#include "app/WindowIds.h"
#include "app/WindowScale.h"
#include "system/Dpi.h"
#include "system/SystemCalls.h"
#include "options/OptionsDialog.h"
#include "player/Player.h"
#include "res/resource.h"
#include "resident/ResidentIds.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

AppWindow* TheAppWindow = NULL;

static const char WindowClassName[] = "Vornik";
static const char WindowTitle[] = "Qel Vornik";
// The client area is the one the window has always had at 96 DPI, scaled
// (app/WindowScale.h).  The frame around it is the system's: 280 x 233
// outside at 96 DPI with Wine's and classic Windows' metrics, more with
// Windows 10's.
static const DWORD WindowExStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE;
// An overlapped window without sizing frame or maximise box.  The system gives
// every overlapped window a caption; the frame is measured with it.
static const DWORD WindowStyle = WS_SYSMENU | WS_MINIMIZEBOX;
static const DWORD DrawnWindowStyle = WindowStyle | WS_CAPTION;

AppWindow::AppWindow()
    : window(NULL), instance(NULL), captureOn(0), savedScreenSaverActive(0), settings(NULL), player(NULL),
      gestures(NULL), sideButtons(NULL), sideStepsOutside(0), anywhere(NULL), feedback(NULL), countdown(NULL),
      dpi(DefaultDpi), wheelDelta(0), startInTray(0)
{
    SetRectEmpty(&clipRect);
    settings = new Settings;
    player = new Player(settings);
    gestures = CreateGestureEngine(this);
    sideButtons = CreateSideButtons(this);
    if (settings->DeactivateScr == 1) {
        // Wine sets up a process's system parameters when it first connects
        // to the desktop, and a change made before that is lost: connect now.
        GetDesktopWindow();
        // Switched off even when it already is: what was read decides whether
        // it is switched on again at the end.
        TheSystemCalls.systemParametersInfo(SPI_GETSCREENSAVEACTIVE, 0, &savedScreenSaverActive, 0);
        TheSystemCalls.systemParametersInfo(SPI_SETSCREENSAVEACTIVE, FALSE, NULL, 0);
    }
}

AppWindow::~AppWindow()
{
    delete anywhere;
    delete countdown;
    delete feedback;
    delete sideButtons;
    delete gestures;
    delete player;
    delete settings;
}

int AppWindow::CreateMainWindow(HINSTANCE instance, HINSTANCE previousInstance, int showCommand)
{
    this->instance = instance;
    if (!previousInstance) {
        WNDCLASSA windowClass;
        ZeroMemory(&windowClass, sizeof windowClass);
        windowClass.style = 0;  // no CS_DBLCLKS: a double click is two plain clicks
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = instance;
        windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(MainIconId));
        windowClass.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
        windowClass.hbrBackground = (HBRUSH)(COLOR_GRAYTEXT + 1);
        windowClass.lpszMenuName = MAKEINTRESOURCEA(MainMenuId);
        windowClass.lpszClassName = WindowClassName;
        if (!RegisterClassA(&windowClass)) {
            window = NULL;
            return 0;
        }
    }

    // The window's own DPI is known once it exists: until then, the system's,
    // which is that of the screen it starts on in all but a few set-ups.
    SIZE size = WindowSizeForDpi(DrawnWindowStyle, WindowExStyle, SystemDpi());
    int width = size.cx;
    int height = size.cy;
    RECT desktop;
    GetClientRect(GetDesktopWindow(), &desktop);
    int x = (desktop.right - width) / 2;
    int y = (desktop.bottom - height) / 2;
    window = CreateWindowExA(WindowExStyle, WindowClassName, WindowTitle, WindowStyle, x, y, width, height,
                             NULL, NULL, instance, NULL);
    if (!window)
        return 0;
    // The player's messages to the user belong to this window, and so do
    // the bands' timers.
    player->link.ownerWindow = window;
    feedback = new FeedbackBand(window, FeedbackTimerId);
    countdown = new CountdownBand(window, CountdownBandTimerId);
    dpi = WindowDpi(window);
    FitClientArea(window, dpi);

    // The window keeps its one size.
    HMENU systemMenu = GetSystemMenu(window, FALSE);
    if (systemMenu) {
        DeleteMenu(systemMenu, SC_MAXIMIZE, MF_BYCOMMAND);
        DeleteMenu(systemMenu, SC_SIZE, MF_BYCOMMAND);
    }

    LoadPicture();
    anywhere = new AnywhereHook(window);
    anywhere->SetSwitch(settings->Anywhere);

    // The icon comes once the window has painted.  Without one, a start for
    // the notification area is a start minimised.
    tray.Attach(window, settings->TrayIcon);
    if (startInTray)
        showCommand = settings->TrayIcon ? SW_HIDE : SW_SHOWMINNOACTIVE;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return 1;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return TheAppWindow->HandleMessage(window, message, wParam, lParam);
}

static UINT SwappedButtonMessage(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN: return WM_RBUTTONDOWN;
    case WM_RBUTTONDOWN: return WM_LBUTTONDOWN;
    case WM_LBUTTONUP: return WM_RBUTTONUP;
    case WM_RBUTTONUP: return WM_LBUTTONUP;
    default: return message;
    }
}

LRESULT AppWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // From here on "left" and "right" are the buttons as the user has them.
    if (settings->SwapButtons)
        message = SwappedButtonMessage(message);

    switch (message) {
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_ACTIVATE:
        OnActivate(wParam);
        break;
    case WM_PAINT:
        OnPaint();
        break;
    case WM_CLOSE:
        MinimizeWithoutAnimation(window);
        break;
    case WM_QUERYENDSESSION:
        OnQueryEndSession();
        break;
    case WM_ENDSESSION:
        OnEndSession(wParam);
        break;
    case WM_MOUSEACTIVATE:
        return OnMouseActivate(lParam);
    case WM_KEYDOWN:
        return player->ForwardKeyDown(wParam, lParam);
    case WM_KEYUP:
        return player->ForwardKeyUp(wParam, lParam);
    case WM_COMMAND:
        OnCommand(wParam);
        break;
    case WM_TIMER:
        OnTimer(wParam);
        break;
    case WM_LBUTTONDOWN:
        OnButtonDown(LeftButton);
        break;
    case WM_LBUTTONUP:
        gestures->OnButtonUp(LeftButton);
        break;
    case WM_RBUTTONDOWN:
        OnButtonDown(RightButton);
        break;
    case WM_RBUTTONUP:
        gestures->OnButtonUp(RightButton);
        break;
    case WM_MBUTTONDOWN:
        return OnMiddleButtonDown(wParam, lParam);
    case WM_MBUTTONUP:
        return OnMiddleButtonUp(wParam, lParam);
    case WM_XBUTTONDOWN:
        return OnSideButtonDown(wParam);
    case WM_XBUTTONUP:
        return OnSideButtonUp(wParam);
    case WM_MOUSEWHEEL:
        return OnMouseWheel(wParam);
    case AnywherePressMessageId:
        return OnSideButtonDown(wParam, 1);
    case AnywhereReleaseMessageId:
        return OnSideButtonUp(wParam);
    case AnywhereWheelMessageId:
        return OnMouseWheel(wParam, 1);
    case ApplyPictureOptionsMessageId:
        return ApplyPictureOptions(*(const PictureOptions*)lParam);
    case WM_DPICHANGED:
        OnDpiChanged(wParam, (const RECT*)lParam);
        return 0;
    case WM_SIZE:
        OnSize(wParam);
        break;
    case TrayCallbackMessageId:
        OnTrayIcon(wParam, lParam);
        return 0;
    case BringForwardMessageId:
        ShowAndBringForward(window);
        return 0;
    default:
        if (tray.IsTaskbarCreated(message))
            tray.OnTaskbarCreated();
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void AppWindow::OnTimer(WPARAM id)
{
    // An id of no timer of the window's is nobody's: it starts and stops
    // nothing.
    switch (id) {
    case ClickTimerId:
    case PowerOffTimerId:
    case RepeatTimerId:
        OnGestureTimer(id);
        break;
    case NudgeTimerId:
        sideButtons->OnTimer((unsigned)id);
        break;
    case CountdownBandTimerId:
        countdown->OnTimer();
        break;
    case FeedbackTimerId:
        OnFeedbackTimer();
        break;
    case TrayIconTimerId:
        tray.OnTimer();
        break;
    }
}

void AppWindow::OnCommand(WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case CaptureCommandId:
        ToggleCapture();
        break;
    case ExitCommandId:
        PostMessageA(window, WM_CLOSE, 0, 0);
        break;
    case OptionsCommandId:
        ShowOptions();
        break;
    case WinampCommandId:
        player->ShowOrStartWinamp();
        break;
    default:
        OnTrayCommand(LOWORD(wParam));
        break;
    }
}

LRESULT AppWindow::OnMouseActivate(LPARAM lParam)
{
    // The click that activates the window is no gesture; with capture on, not
    // even a click on the caption starts the usual caption handling.
    WORD hit = LOWORD(lParam);
    if (hit == HTCLIENT || (hit == HTCAPTION && captureOn == 1))
        return MA_ACTIVATEANDEAT;
    return MA_ACTIVATE;
}

void AppWindow::OnActivate(WPARAM wParam)
{
    // Leaving the window frees the cursor; coming back confines it again to the
    // client area where it now is.
    if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0 && captureOn == 1) {
        UpdateClipRect();
        ClipCursor(&clipRect);
    } else {
        ClipCursor(NULL);
    }
}

void AppWindow::UpdateClipRect()
{
    GetClientRect(window, &clipRect);
    ClientToScreen(window, (POINT*)&clipRect.left);
    ClientToScreen(window, (POINT*)&clipRect.right);
}

static void SetCaptureItemText(HWND window, const char* text)
{
    MENUITEMINFOA info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    info.fMask = MIIM_TYPE | MIIM_STATE;
    info.fType = MFT_STRING;
    info.fState = 0;
    info.dwTypeData = (LPSTR)text;
    info.cch = lstrlenA(text) + 1;
    SetMenuItemInfoA(GetMenu(window), CaptureCommandId, FALSE, &info);
    DrawMenuBar(window);
}

void AppWindow::ToggleCapture()
{
    if (captureOn == 1) {
        SetCaptureItemText(window, "&Start (ALT+S)");
        captureOn = 0;
        ClipCursor(NULL);
    } else {
        SetCaptureItemText(window, "&Stop (ALT+S)");
        UpdateClipRect();
        captureOn = 1;
        ClipCursor(&clipRect);
    }
}

void AppWindow::ShowOptions()
{
    // The window procedure keeps running for paint and timers meanwhile, and
    // takes the dialog's picture options when it is confirmed.
    OptionsDialog dialog(*settings, window, ApplyPictureOptionsMessageId);
    dialog.Show();
    anywhere->SetSwitch(settings->Anywhere);
    tray.SetWanted(settings->TrayIcon);
}

void AppWindow::OnDestroy()
{
    captureOn = 0;
    ClipCursor(NULL);
    gestures->StopTimer();
    sideButtons->StopTimer();
    anywhere->End();
    countdown->Hide();
    feedback->Hide();
    tray.Remove();
    if (settings->DeactivateScr && savedScreenSaverActive)
        TheSystemCalls.systemParametersInfo(SPI_SETSCREENSAVEACTIVE, TRUE, NULL, 0);
    picture.Replace(NULL, 0, 0);
    PostQuitMessage(0);
}

void AppWindow::OnEndSession(WPARAM ending)
{
    // The session ends without WM_DESTROY once this returns, so the settings
    // are written now, as the end of a normal run would write them; that end,
    // should it still come, finds nothing left to write.  Nothing can be shown
    // any more: a failure goes unreported.  A cancelled end writes nothing,
    // and takes back the band of a power-off that will not happen.
    if (ending)
        settings->iniFile->Save();
    else
        countdown->OnEndSessionCancelled();
}

void AppWindow::OnQueryEndSession()
{
    countdown->OnQueryEndSession();
}

static const char FailedSaveLead[] = "The settings could not be saved to\n";
static const int FailedSaveNameRoom = 1024;  // a longer name is cut

// The settings file's name and the system's reason, with the program's title.
// The main window is gone by now: the box has no owner, and takes the
// foreground so that it is not left behind the window the user goes back to.
static void ReportFailedSave(const char* fileName, DWORD error)
{
    char reason[512];
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, error, 0,
                                  reason, sizeof reason, NULL);
    // The system's texts end in a line break.
    while (length > 0 && (reason[length - 1] == '\r' || reason[length - 1] == '\n' || reason[length - 1] == ' '))
        --length;
    reason[length] = '\0';
    if (length == 0)
        wsprintfA(reason, "Error %lu.", error);

    char text[sizeof FailedSaveLead + FailedSaveNameRoom + 2 + sizeof reason];
    lstrcpyA(text, FailedSaveLead);
    lstrcpynA(text + lstrlenA(text), fileName ? fileName : "", FailedSaveNameRoom);
    lstrcatA(text, "\n\n");
    lstrcatA(text, reason);
    TheSystemCalls.messageBox(NULL, text, WindowTitle, MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

void AppWindow::SaveSettingsAtExit()
{
    IniFile* file = settings->iniFile;
    if (!file->Save())
        ReportFailedSave(file->fileName, file->fileError);
}
