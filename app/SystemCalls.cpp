/*
 * Points the program's table of system calls at the Windows functions themselves.
 */
#include "app/SystemCalls.h"

SystemCalls TheSystemCalls = { SetTimer, KillTimer, SystemParametersInfoA, ExitWindowsEx,
                               MessageBoxA };
