// The test programs that run-scaled.sh runs at each display scale.
#pragma once
#include <windows.h>

// The DPI the run was started at (QV_SCALED_DPI), or 0 outside such a run.
UINT ScaledDpi();
