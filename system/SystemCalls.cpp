#include "system/SystemCalls.h"
#include "system/SystemFunction.h"

// The shell's library costs start-up time and memory: it is loaded only when
// the first icon is added, after the window has painted.
static BOOL WINAPI NotifyIconOfTheShell(DWORD message, PNOTIFYICONDATAA data)
{
    typedef BOOL(WINAPI * NotifyIconCall)(DWORD, PNOTIFYICONDATAA);
    NotifyIconCall notifyIcon = SystemFunction<NotifyIconCall>("shell32.dll", "Shell_NotifyIconA");
    return notifyIcon && notifyIcon(message, data);
}

SystemCalls TheSystemCalls = { SetTimer, KillTimer, SystemParametersInfoA, ExitWindowsEx, MessageBoxA,
                               SendMessageTimeoutA, SendInput, NotifyIconOfTheShell };
