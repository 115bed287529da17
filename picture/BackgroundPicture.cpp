#include "picture/BackgroundPicture.h"
#include "picture/BmpFile.h"
#include "picture/PictureLayout.h"
#include "res/resource.h"
#include "settings/Settings.h"

static const int DefaultPictureWidth = 270;
static const int DefaultPictureHeight = 184;

BackgroundPicture::BackgroundPicture()
    : bitmap(NULL), pictureWidth(0), pictureHeight(0), drawWidth(0), drawHeight(0), drawX(0), drawY(0)
{
}

BackgroundPicture::~BackgroundPicture()
{
    Replace(NULL, 0, 0);
}

void BackgroundPicture::Replace(HBITMAP newBitmap, int width, int height)
{
    if (bitmap)
        DeleteObject(bitmap);
    bitmap = newBitmap;
    pictureWidth = width;
    pictureHeight = height;
}

int BackgroundPicture::Load(HINSTANCE instance, const Settings& settings)
{
    // A picture that cannot be read keeps the size the reader left: the
    // layout of no picture draws nothing whatever the size says.
    int width = pictureWidth, height = pictureHeight;
    HBITMAP loaded;
    if (settings.UseBMP) {
        loaded = LoadBmpFile(settings.BMPFileName, &width, &height);
    } else {
        width = DefaultPictureWidth;
        height = DefaultPictureHeight;
        loaded = (HBITMAP)LoadImageA(instance, MAKEINTRESOURCEA(DefaultPictureId), IMAGE_BITMAP, DefaultPictureWidth,
                                     DefaultPictureHeight, LR_DEFAULTCOLOR);
    }
    Replace(loaded, width, height);
    return Loaded();
}

void BackgroundPicture::Layout(int clientWidth, int clientHeight, const Settings& settings)
{
    PictureLayout layout =
        PlacePicture(clientWidth, clientHeight, pictureWidth, pictureHeight, settings.StretchBMP, settings.AspectRatio);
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
    SelectObject(source, previous);
    DeleteDC(source);
}
