#include "app/PowerOff.h"
#include <windows.h>
#include "system/SystemCalls.h"

int RequestPowerOff()
{
    // Current Windows refuses to shut down unless the process has enabled its
    // shut-down privilege; where it cannot be enabled the request is made all
    // the same and simply fails.
    HANDLE token;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
        TOKEN_PRIVILEGES privileges;
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        if (LookupPrivilegeValueA(NULL, "SeShutdownPrivilege", &privileges.Privileges[0].Luid))
            AdjustTokenPrivileges(token, FALSE, &privileges, 0, NULL, NULL);
        CloseHandle(token);
    }
    // A program that has stopped answering would hold the power-off at "apps
    // are preventing shut-down" while the listener is away; one that answers
    // and refuses still stops it.
    return TheSystemCalls.exitWindowsEx(EWX_SHUTDOWN | EWX_POWEROFF | EWX_FORCEIFHUNG, 0) != 0;
}
