// The background picture in the main window: where it goes, and painting it
// there.
#include "app/AppWindow.h"
#include "picture/PictureLayout.h"
#include "settings/Settings.h"

// Stores the placement in the draw fields, which PaintPicture uses without recomputing, so it must
// run again after the client size, picture or either switch changes.
void AppWindow::LayoutPicture()
{
    RECT client;
    GetClientRect(window, &client);
    // GetClientRect puts left and top at 0, so right and bottom are the width and height.
    PictureLayout layout = PlacePicture(client.right, client.bottom, pictureWidth, pictureHeight,
                                        settings->StretchBMP, settings->AspectRatio);
    drawWidth = layout.drawWidth;
    drawHeight = layout.drawHeight;
    drawX = layout.drawX;
    drawY = layout.drawY;
}

void AppWindow::PaintPicture(HWND window)
{
    PAINTSTRUCT paint;
    HDC target = BeginPaint(window, &paint);
    if (loaded == 1) {
        HDC source = CreateCompatibleDC(target);
        HGDIOBJ previous = SelectObject(source, bitmap);
        StretchBlt(target, drawX, drawY, drawWidth, drawHeight, source, 0, 0, pictureWidth, pictureHeight, SRCCOPY);
        // A bitmap still selected into a DC cannot be deleted, and ApplyPictureOptions deletes
        // this one on reload.
        SelectObject(source, previous);
        DeleteDC(source);
    }
    // Called after the blit so the picture cannot cover it, and also when no picture is loaded.
    PaintCountdownBand(target);
    EndPaint(window, &paint);
}
