// The background picture: loading, layout and painting.
#include <string.h>
#include "app/AppWindow.h"
#include "picture/BmpFile.h"
#include "res/resource.h"
#include "settings/Settings.h"

static const int DefaultPictureWidth = 270;
static const int DefaultPictureHeight = 184;

int AppWindow::LoadPicture(const char* fileName)
{
    // The old picture is deleted first, by the caller.
    if (loaded == 1)
        return 0;
    if (fileName) {
        bitmap = LoadBmpFile(fileName, &pictureWidth, &pictureHeight);
    } else {
        pictureWidth = DefaultPictureWidth;
        pictureHeight = DefaultPictureHeight;
        bitmap = (HBITMAP)LoadImageA(instance, MAKEINTRESOURCEA(DefaultPictureId), IMAGE_BITMAP, DefaultPictureWidth,
                                     DefaultPictureHeight, LR_DEFAULTCOLOR);
    }
    // No fall-back: a picture file that cannot be read leaves the window empty.
    loaded = bitmap != NULL;
    if (loaded)
        LayoutPicture();
    InvalidateRect(window, NULL, TRUE);
    UpdateWindow(window);
    return loaded;
}

static int FileExists(const char* fileName)
{
    HANDLE file = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    CloseHandle(file);
    return 1;
}

int AppWindow::ApplyPictureOptions(int useFlag, int stretchFlag, int aspectFlag, const char* fileName)
{
    // An empty name is saved too: it is how the user clears the choice.
    int exists = fileName[0] == '\0' || FileExists(fileName);
    int changed = strcmp(fileName, settings->BMPFileName) != 0;
    int reload = !((settings->UseBMP == 0 && useFlag == 0) || (settings->UseBMP != 0 && useFlag != 0 && !changed));
    int relayout = stretchFlag != settings->StretchBMP || aspectFlag != settings->AspectRatio;

    settings->UseBMP = useFlag;
    settings->StretchBMP = stretchFlag;
    settings->AspectRatio = aspectFlag;
    lstrcpynA(settings->BMPFileName, fileName, sizeof settings->BMPFileName);

    if (relayout) {
        LayoutPicture();
        InvalidateRect(window, NULL, TRUE);
        UpdateWindow(window);
    }
    if (reload) {
        if (loaded == 1)
            DeleteObject(bitmap);
        loaded = 0;
        LoadPicture(useFlag ? settings->BMPFileName : NULL);
    }
    return changed && exists;
}

void AppWindow::LayoutPicture()
{
    RECT client;
    GetClientRect(window, &client);
    int cw = client.right;
    int ch = client.bottom;
    // Without a size (no picture was ever read) there is nothing to place.
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        drawWidth = drawHeight = drawX = drawY = 0;
        return;
    }
    // The horizontal factor is kept in single precision, the vertical one in
    // double: the one-pixel shortfalls this gives are part of how the picture
    // has always been drawn.
    float sx = (float)((double)cw / pictureWidth);
    double sy = (double)ch / pictureHeight;
    if (settings->AspectRatio) {
        if (sx > sy)
            sx = (float)sy;
        else
            sy = sx;
    }
    if (pictureWidth >= cw || pictureHeight >= ch || settings->StretchBMP) {
        drawWidth = (int)((double)sx * pictureWidth);
        drawHeight = (int)(sy * pictureHeight);
    } else {
        drawWidth = pictureWidth;
        drawHeight = pictureHeight;
    }
    drawX = (cw - drawWidth) / 2;
    drawY = (ch - drawHeight) / 2;
    if (drawX < 0)
        drawX = 0;
    if (drawY < 0)
        drawY = 0;
}

void AppWindow::PaintPicture(HWND window)
{
    PAINTSTRUCT paint;
    HDC target = BeginPaint(window, &paint);
    if (loaded == 1) {
        HDC source = CreateCompatibleDC(target);
        HGDIOBJ previous = SelectObject(source, bitmap);
        StretchBlt(target, drawX, drawY, drawWidth, drawHeight, source, 0, 0, pictureWidth, pictureHeight, SRCCOPY);
        SelectObject(source, previous);
        DeleteDC(source);
    }
    PaintCountdownBand(target);
    EndPaint(window, &paint);
}
