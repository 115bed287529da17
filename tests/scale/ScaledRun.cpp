/*
 * Reads the run's DPI from the environment; text without a leading number gives 0.
 */
#include "scale/ScaledRun.h"
#include <stdlib.h>

UINT ScaledDpi()
{
    const char* dpi = getenv("QV_SCALED_DPI");
    return dpi ? (UINT)atoi(dpi) : 0;
}
