/*
 * Fills the table with the real functions, in the field order of SystemCalls.
 */
#include "system/SystemCalls.h"

SystemCalls TheSystemCalls = { SetTimer, KillTimer, SystemParametersInfoA, ExitWindowsEx, MessageBoxA,
                               SendMessageTimeoutA, SendInput };
