#include "picture/PictureLayout.h"

PictureLayout PlacePicture(int clientWidth, int clientHeight, int pictureWidth, int pictureHeight, int stretch,
                           int aspect)
{
    PictureLayout layout = { 0, 0, 0, 0 };
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return layout;
    // The horizontal factor is kept in single precision, the vertical one in
    // double: the one-pixel shortfalls this gives are part of how the picture
    // has always been drawn.
    float sx = (float)((double)clientWidth / pictureWidth);
    double sy = (double)clientHeight / pictureHeight;
    if (aspect) {
        if (sx > sy)
            sx = (float)sy;
        else
            sy = sx;
    }
    if (pictureWidth >= clientWidth || pictureHeight >= clientHeight || stretch) {
        layout.drawWidth = (int)((double)sx * pictureWidth);
        layout.drawHeight = (int)(sy * pictureHeight);
    } else {
        layout.drawWidth = pictureWidth;
        layout.drawHeight = pictureHeight;
    }
    layout.drawX = (clientWidth - layout.drawWidth) / 2;
    layout.drawY = (clientHeight - layout.drawHeight) / 2;
    if (layout.drawX < 0)
        layout.drawX = 0;
    if (layout.drawY < 0)
        layout.drawY = 0;
    return layout;
}
