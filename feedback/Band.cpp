#include "feedback/Band.h"
#include "system/Dpi.h"

// At 96 DPI, in pixels; scaled to the window's DPI.
static const int BandBorder = 1;
static const int BandPadding = 5;   // between the border and the text

HFONT CreateMessageFont(UINT dpi, int height)
{
    LOGFONTW font;
    if (!MessageFontForDpi(&font, dpi) && !GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font))
        return NULL;
    if (height > 0) {
        font.lfHeight = -height;
        font.lfWidth = 0;
        font.lfWeight = FW_BOLD;
    }
    return CreateFontIndirectW(&font);
}

void DrawCentredLines(HDC dc, const RECT* area, const WCHAR* const* lines, int count)
{
    // A title too long for the room ends in an ellipsis rather than run off.
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (count == 2) {
        RECT top = *area, bottom = *area;
        top.bottom = bottom.top = (area->top + area->bottom) / 2;
        DrawTextW(dc, lines[0], -1, &top, format);
        DrawTextW(dc, lines[1], -1, &bottom, format);
    } else if (count == 1) {
        RECT whole = *area;
        DrawTextW(dc, lines[0], -1, &whole, format);
    }
}

// The system's message font for dpi selected into dc, or the stock GUI font
// should none be made.  Gives what was selected before; *created is the font
// to delete.
static HGDIOBJ SelectMessageFont(HDC dc, UINT dpi, HFONT* created)
{
    *created = CreateMessageFont(dpi, 0);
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
    DrawCentredLines(target, &text, lines, count);
    DeselectMessageFont(target, previous, font);
}
