#include "picture/CardPicture.h"
#include "res/card/Card.h"
#include "res/resource.h"
#include "system/Dpi.h"

namespace {

// Tahoma is on every Windows from 2000 on and comes with Wine: the card's own
// face is not.  Bold, as on the card.
const WCHAR CardFace[] = L"Tahoma";

COLORREF ColourOf(unsigned int rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// One channel of the gradient at row y of rows, the top row the top colour and
// the last the bottom one.
unsigned int Blend(unsigned int top, unsigned int bottom, int shift, int y, int rows)
{
    int from = (top >> shift) & 0xFF, to = (bottom >> shift) & 0xFF;
    int span = rows > 1 ? rows - 1 : 1;
    return (unsigned int)((from * (span - y) + to * y + span / 2) / span) << shift;
}

// Rows of 0x00RRGGBB, top row first, as a 32-bit top-down section holds them.
void FillGradient(DWORD* pixels, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        DWORD colour = Blend(CardTopColour, CardBottomColour, 16, y, height) |
                       Blend(CardTopColour, CardBottomColour, 8, y, height) |
                       Blend(CardTopColour, CardBottomColour, 0, y, height);
        for (int x = 0; x < width; ++x)
            *pixels++ = colour;
    }
}

HFONT CreateCardFont(int pixels)
{
    // Antialiased in grey, as on the card: the bitmap may be shown on a
    // monitor of any subpixel order.
    return CreateFontW(-pixels, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH | FF_SWISS, CardFace);
}

int WidestLine(HDC dc)
{
    int widest = 0;
    for (int i = 0; i < CardLineCount; ++i) {
        SIZE size = { 0, 0 };
        GetTextExtentPoint32W(dc, CardLines[i], lstrlenW(CardLines[i]), &size);
        if (size.cx > widest)
            widest = size.cx;
    }
    return widest;
}

// The card's font at dpi, made smaller where its letters are wider than the
// card's and a line would not fit between the margins.  Selected into dc;
// gives the font, which the caller deletes after deselecting it.
HFONT SelectFittingFont(HDC dc, UINT dpi, int room)
{
    int pixels = ScaleForDpi(CardFontSize, dpi);
    HFONT font = NULL;
    // A few rounds at most: each one shrinks by the part that stood out.
    for (int attempt = 0; attempt < 4 && pixels > 0; ++attempt) {
        HFONT next = CreateCardFont(pixels);
        if (!next)
            break;
        SelectObject(dc, next);
        if (font)
            DeleteObject(font);
        font = next;
        int widest = WidestLine(dc);
        if (widest <= room)
            break;
        int smaller = MulDiv(pixels, room, widest);
        pixels = smaller < pixels ? smaller : pixels - 1;
    }
    return font;
}

// One line centred across width, its cells' top at top.  Every letter is put
// where the measured width has it: Wine draws some sizes of its Tahoma Bold
// (13, 15 and 16 pixels, which 120 DPI gives) from bitmaps narrower than the
// widths it measures, and a line left to its own spacing then stands off
// the middle.  Elsewhere the positions are those the system would take.
void DrawCentredLine(HDC dc, int width, int top, const WCHAR* line)
{
    int length = lstrlenW(line);
    if (length > CardLongestLine)
        length = CardLongestLine;
    int ends[CardLongestLine];
    int advances[CardLongestLine];
    SIZE size = { 0, 0 };
    if (length == 0 || !GetTextExtentExPointW(dc, line, length, 0, NULL, ends, &size))
        return;
    for (int i = 0; i < length; ++i)
        advances[i] = ends[i] - (i > 0 ? ends[i - 1] : 0);
    ExtTextOutW(dc, (width - size.cx) / 2, top, 0, NULL, line, (UINT)length, advances);
}

}  // namespace

HBITMAP LoadCard(HINSTANCE instance, UINT dpi, int* width, int* height)
{
    if (dpi != DefaultDpi) {
        HBITMAP drawn = DrawCard(NULL, dpi, width, height);
        if (drawn)
            return drawn;
    }
    // At 96 DPI, and should drawing fail: the card as it has always been.
    *width = CardWidth;
    *height = CardHeight;
    return (HBITMAP)LoadImageA(instance, MAKEINTRESOURCEA(DefaultPictureId), IMAGE_BITMAP, CardWidth, CardHeight,
                               LR_DEFAULTCOLOR);
}

HBITMAP DrawCard(HDC reference, UINT dpi, int* width, int* height)
{
    int w = ScaleForDpi(CardWidth, dpi), h = ScaleForDpi(CardHeight, dpi);
    if (w <= 0 || h <= 0)
        return NULL;
    BITMAPINFO info;
    ZeroMemory(&info, sizeof info);
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = NULL;
    HBITMAP bitmap = CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    if (!bitmap)
        return NULL;
    FillGradient((DWORD*)bits, w, h);

    HDC dc = CreateCompatibleDC(reference);
    if (!dc) {
        DeleteObject(bitmap);
        return NULL;
    }
    HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    HGDIOBJ previousFont = GetCurrentObject(dc, OBJ_FONT);
    HFONT font = SelectFittingFont(dc, dpi, w - 2 * ScaleForDpi(CardSideMargin, dpi));
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < CardLineCount; ++i) {
        int last = i == CardLineCount - 1;
        int top = CardFirstLineTop + i * CardLinePitch + (last && i > 0 ? CardLastLineGap : 0);
        SetTextColor(dc, ColourOf(last ? CardLastLineColour : CardTextColour));
        DrawCentredLine(dc, w, ScaleForDpi(top, dpi), CardLines[i]);
    }
    SelectObject(dc, previousFont);
    SelectObject(dc, previousBitmap);
    if (font)
        DeleteObject(font);
    DeleteDC(dc);
    GdiFlush();
    *width = w;
    *height = h;
    return bitmap;
}
