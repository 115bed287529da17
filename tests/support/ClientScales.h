// The main window's client area at each display scale the tests use: 270 x
// 185 at 96 DPI, scaled.  In the order a window moved from 96 DPI might go
// through them, so that each step is a change.
#pragma once
#include <windows.h>

struct ClientScale {
    UINT dpi;
    int clientWidth;
    int clientHeight;
};

const ClientScale ClientScales[] = {
    { 144, 405, 278 },
    { 192, 540, 370 },
    { 120, 338, 231 },
    { 96, 270, 185 },
};

// The entry for dpi; null for a DPI the tests do not use.
inline const ClientScale* ClientScaleAt(UINT dpi)
{
    for (const ClientScale& scale : ClientScales) {
        if (scale.dpi == dpi)
            return &scale;
    }
    return NULL;
}
