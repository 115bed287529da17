/*
 * Scales sizes and fetches frame, metric and font data for a given DPI. The newer calls are looked
 * up through SystemFunction at each use, and the system-wide call stands in when the lookup gives
 * null. Of those fallbacks only the font one rescales its result; the frame and the metric one
 * ignore dpi. No result is kept between calls, so the functions can be called in any order.
 */
#include "system/Dpi.h"
#include "system/SystemFunction.h"

namespace {

typedef UINT(WINAPI* GetDpiForWindowCall)(HWND window);
typedef BOOL(WINAPI* AdjustWindowRectExForDpiCall)(RECT* rect, DWORD style, BOOL menu, DWORD exStyle, UINT dpi);
typedef int(WINAPI* GetSystemMetricsForDpiCall)(int index, UINT dpi);
typedef BOOL(WINAPI* SystemParametersInfoForDpiCall)(UINT action, UINT param, PVOID value, UINT winIni, UINT dpi);

// The record as Windows Vista and later define it, one field longer than the
// header declares for the older systems the program is built for: the call
// for a DPI exists only on systems that know the longer record.
struct NonClientMetrics {
    NONCLIENTMETRICSW metrics;
    int paddedBorderWidth;
};

}  // namespace

int ScaleForDpi(int value, UINT dpi)
{
    // MulDiv rounds to the nearest whole number: 5 at 120 DPI is 600 / 96 = 6.25, which gives 6.
    return MulDiv(value, (int)dpi, (int)DefaultDpi);
}

UINT SystemDpi()
{
    HDC screen = GetDC(NULL);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen)
        ReleaseDC(NULL, screen);
    return dpi > 0 ? (UINT)dpi : DefaultDpi;
}

UINT WindowDpi(HWND window)
{
    GetDpiForWindowCall getDpiForWindow = SystemFunction<GetDpiForWindowCall>("user32.dll", "GetDpiForWindow");
    // GetDpiForWindow gives 0 for an invalid window, which then also gets the system DPI.
    UINT dpi = getDpiForWindow ? getDpiForWindow(window) : 0;
    return dpi ? dpi : SystemDpi();
}

int AdjustWindowRectForDpi(RECT* rect, DWORD style, BOOL menu, DWORD exStyle, UINT dpi)
{
    AdjustWindowRectExForDpiCall adjust =
        SystemFunction<AdjustWindowRectExForDpiCall>("user32.dll", "AdjustWindowRectExForDpi");
    if (adjust)
        return adjust(rect, style, menu, exStyle, dpi) ? 1 : 0;
    return AdjustWindowRectEx(rect, style, menu, exStyle) ? 1 : 0;
}

int SystemMetricForDpi(int index, UINT dpi)
{
    GetSystemMetricsForDpiCall metric =
        SystemFunction<GetSystemMetricsForDpiCall>("user32.dll", "GetSystemMetricsForDpi");
    return metric ? metric(index, dpi) : GetSystemMetrics(index);
}

int MessageFontForDpi(LOGFONTW* font, UINT dpi)
{
    SystemParametersInfoForDpiCall parametersForDpi =
        SystemFunction<SystemParametersInfoForDpiCall>("user32.dll", "SystemParametersInfoForDpi");
    NonClientMetrics record;
    ZeroMemory(&record, sizeof record);
    if (parametersForDpi) {
        // cbSize tells the system which layout to fill, so here it must count paddedBorderWidth
        // too.
        record.metrics.cbSize = sizeof record;
        // A refusal falls through to the older record below instead of failing.
        if (parametersForDpi(SPI_GETNONCLIENTMETRICS, sizeof record, &record, 0, dpi)) {
            *font = record.metrics.lfMessageFont;
            return 1;
        }
    }
    // The record of Windows XP, which every version takes.
    record.metrics.cbSize = sizeof record.metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof record.metrics, &record.metrics, 0))
        return 0;
    *font = record.metrics.lfMessageFont;
    // The height was made for the system DPI, so the ratio is to SystemDpi() and not to 96: -15 at
    // a system DPI of 120 becomes -18 for 144.
    font->lfHeight = MulDiv(font->lfHeight, (int)dpi, (int)SystemDpi());
    return 1;
}
