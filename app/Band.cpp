#include "app/Band.h"
#include "system/Dpi.h"

// At 96 DPI, in pixels; scaled to the window's DPI.
static const int BandBorder = 1;
static const int BandPadding = 5;   // between the border and the text

// The system's message font for dpi selected into dc, or the GUI font should
// it not be had.  Gives what was selected before; *created is the font to
// delete.
static HGDIOBJ SelectMessageFont(HDC dc, UINT dpi, HFONT* created)
{
    LOGFONTW font;
    *created = NULL;
    if (MessageFontForDpi(&font, dpi))
        *created = CreateFontIndirectW(&font);
    return SelectObject(dc, *created ? (HGDIOBJ)*created : GetStockObject(DEFAULT_GUI_FONT));
}

static void DeselectMessageFont(HDC dc, HGDIOBJ previous, HFONT created)
{
    SelectObject(dc, previous);
    if (created)
        DeleteObject(created);
}

// Two lines of the font selected in dc, across the whole width.
static void LayoutBandWithFont(HWND window, HDC dc, UINT dpi, BandPlace place, RECT* band)
{
    RECT client;
    GetClientRect(window, &client);
    if (IsRectEmpty(&client))
        return;
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    int height = 2 * (metrics.tmHeight + metrics.tmExternalLeading) +
                 2 * (ScaleForDpi(BandBorder, dpi) + ScaleForDpi(BandPadding, dpi));
    if (height > client.bottom)
        height = client.bottom;
    band->left = 0;
    band->right = client.right;
    band->top = place == MiddleBand ? (client.bottom - height) / 2 : client.bottom - height;
    band->bottom = band->top + height;
}

void LayoutBand(HWND window, UINT dpi, BandPlace place, RECT* band)
{
    HDC dc = GetDC(window);
    HFONT font;
    HGDIOBJ previous = SelectMessageFont(dc, dpi, &font);
    LayoutBandWithFont(window, dc, dpi, place, band);
    DeselectMessageFont(dc, previous, font);
    ReleaseDC(window, dc);
}

void PaintBand(HWND window, HDC target, UINT dpi, BandPlace place, RECT* band, const WCHAR* const* lines,
               int count)
{
    HFONT font;
    HGDIOBJ previous = SelectMessageFont(target, dpi, &font);
    LayoutBandWithFont(window, target, dpi, place, band);
    // The border as wide as the scale makes it, the fill inside it.
    int border = ScaleForDpi(BandBorder, dpi);
    RECT fill = *band;
    InflateRect(&fill, -border, -border);
    FillRect(target, band, GetSysColorBrush(COLOR_INFOTEXT));
    FillRect(target, &fill, GetSysColorBrush(COLOR_INFOBK));
    SetBkMode(target, TRANSPARENT);
    SetTextColor(target, GetSysColor(COLOR_INFOTEXT));
    RECT text = fill;
    int padding = ScaleForDpi(BandPadding, dpi);
    InflateRect(&text, -padding, -padding);
    // A title too long for the band ends in an ellipsis rather than run off.
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (count == 2) {
        RECT top = text, bottom = text;
        top.bottom = bottom.top = (text.top + text.bottom) / 2;
        DrawTextW(target, lines[0], -1, &top, format);
        DrawTextW(target, lines[1], -1, &bottom, format);
    } else if (count == 1) {
        DrawTextW(target, lines[0], -1, &text, format);
    }
    DeselectMessageFont(target, previous, font);
}
