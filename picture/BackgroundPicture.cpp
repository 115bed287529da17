/*
 * Loads, places and paints one bitmap behind the window's contents. Load swaps it in through
 * Replace, Layout turns its size and the client area into a draw rectangle, and Paint stretches it
 * into that. Load and Replace leave the rectangle alone, so Layout must run after them and before
 * Paint.
 */
#include "picture/BackgroundPicture.h"
#include "picture/BmpFile.h"
#include "picture/CardPicture.h"
#include "picture/PictureLayout.h"
#include "settings/Settings.h"

BackgroundPicture::BackgroundPicture()
    : bitmap(NULL), pictureWidth(0), pictureHeight(0), drawWidth(0), drawHeight(0), drawX(0), drawY(0), isCard(0)
{
}

BackgroundPicture::~BackgroundPicture()
{
    Replace(NULL, 0, 0);
}

void BackgroundPicture::Replace(HBITMAP newBitmap, int width, int height)
{
    // The new handle must differ from the one held, which is deleted here.
    if (bitmap)
        DeleteObject(bitmap);
    bitmap = newBitmap;
    pictureWidth = width;
    pictureHeight = height;
    isCard = 0;
}

int BackgroundPicture::Load(HINSTANCE instance, const Settings& settings, UINT dpi)
{
    // A picture that cannot be read keeps the size the reader left: the
    // layout of no picture draws nothing whatever the size says.
    int width = pictureWidth, height = pictureHeight;
    HBITMAP loaded;
    if (settings.UseBMP)
        loaded = LoadBmpFile(settings.BMPFileName, &width, &height);
    else
        loaded = LoadCard(instance, dpi, &width, &height);
    Replace(loaded, width, height);
    // Set after Replace, which clears it.
    isCard = !settings.UseBMP;
    return Loaded();
}

void BackgroundPicture::Layout(int clientWidth, int clientHeight, const Settings& settings)
{
    PictureLayout layout =
        PlacePicture(clientWidth, clientHeight, pictureWidth, pictureHeight, settings.StretchBMP, settings.AspectRatio);
    // Draw size equals bitmap size, so a 270 x 184 card is copied by StretchBlt without scaling.
    if (isCard && bitmap) {
        layout.drawWidth = pictureWidth;
        layout.drawHeight = pictureHeight;
        layout.drawX = layout.drawY = 0;
    }
    drawWidth = layout.drawWidth;
    drawHeight = layout.drawHeight;
    drawX = layout.drawX;
    drawY = layout.drawY;
}

void BackgroundPicture::Paint(HDC target) const
{
    if (!bitmap)
        return;
    HDC source = CreateCompatibleDC(target);
    HGDIOBJ previous = SelectObject(source, bitmap);
    StretchBlt(target, drawX, drawY, drawWidth, drawHeight, source, 0, 0, pictureWidth, pictureHeight, SRCCOPY);
    // Deselected first: a bitmap still selected into a DC cannot be deleted by a later Replace.
    SelectObject(source, previous);
    DeleteDC(source);
}
