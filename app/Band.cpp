#include "app/Band.h"

static const int BandBorder = 1;
static const int BandPadding = 5;   // between the border and the text

// The system's message font selected into dc, or the GUI font should it not
// be had.  Gives what was selected before; *created is the font to delete.
static HGDIOBJ SelectMessageFont(HDC dc, HFONT* created)
{
    // Built for Windows XP, the record has the size that every version takes.
    NONCLIENTMETRICSA metrics;
    ZeroMemory(&metrics, sizeof metrics);
    metrics.cbSize = sizeof metrics;
    *created = NULL;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        *created = CreateFontIndirectA(&metrics.lfMessageFont);
    return SelectObject(dc, *created ? (HGDIOBJ)*created : GetStockObject(DEFAULT_GUI_FONT));
}

static void DeselectMessageFont(HDC dc, HGDIOBJ previous, HFONT created)
{
    SelectObject(dc, previous);
    if (created)
        DeleteObject(created);
}

// Two lines of the font selected in dc, across the whole width.
static void LayoutBandWithFont(HWND window, HDC dc, BandPlace place, RECT* band)
{
    RECT client;
    GetClientRect(window, &client);
    if (IsRectEmpty(&client))
        return;
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    int height = 2 * (metrics.tmHeight + metrics.tmExternalLeading) + 2 * (BandBorder + BandPadding);
    if (height > client.bottom)
        height = client.bottom;
    band->left = 0;
    band->right = client.right;
    band->top = place == MiddleBand ? (client.bottom - height) / 2 : client.bottom - height;
    band->bottom = band->top + height;
}

void LayoutBand(HWND window, BandPlace place, RECT* band)
{
    HDC dc = GetDC(window);
    HFONT font;
    HGDIOBJ previous = SelectMessageFont(dc, &font);
    LayoutBandWithFont(window, dc, place, band);
    DeselectMessageFont(dc, previous, font);
    ReleaseDC(window, dc);
}

void PaintBand(HWND window, HDC target, BandPlace place, RECT* band, const WCHAR* const* lines, int count)
{
    HFONT font;
    HGDIOBJ previous = SelectMessageFont(target, &font);
    LayoutBandWithFont(window, target, place, band);
    FillRect(target, band, GetSysColorBrush(COLOR_INFOBK));
    FrameRect(target, band, GetSysColorBrush(COLOR_INFOTEXT));
    SetBkMode(target, TRANSPARENT);
    SetTextColor(target, GetSysColor(COLOR_INFOTEXT));
    RECT text = *band;
    InflateRect(&text, -(BandBorder + BandPadding), -(BandBorder + BandPadding));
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
