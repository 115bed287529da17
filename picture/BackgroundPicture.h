// The main window's background picture: the bitmap, which this object owns,
// and where in the client area it is drawn.  By default it is the instruction
// card from the program's resources; the user may choose a .bmp file instead.
#pragma once
#include <windows.h>

class Settings;

class BackgroundPicture {
public:
    BackgroundPicture();
    ~BackgroundPicture();

    // The picture the settings choose: the file BMPFileName when UseBMP is
    // set, else the card of the resources of instance for dpi.  No
    // fall-back: a file that cannot be read leaves no picture.  1 when there
    // is one.
    int Load(HINSTANCE instance, const Settings& settings, UINT dpi);
    // Takes bitmap, of width x height, as the picture (null for none), and
    // deletes the one it replaces.
    void Replace(HBITMAP bitmap, int width, int height);
    // Where the picture goes in a client area of that size, by the settings'
    // StretchBMP and AspectRatio.  The card is drawn for the window's DPI at
    // the size it is shown: 1:1 at the top left, where the layout has always
    // put the 96-DPI card, whatever the switches.
    void Layout(int clientWidth, int clientHeight, const Settings& settings);
    void Paint(HDC target) const;
    int Loaded() const { return bitmap != NULL; }

    HBITMAP bitmap;
    int pictureWidth;
    int pictureHeight;
    int drawWidth;
    int drawHeight;
    int drawX;
    int drawY;
    int isCard;             // the picture is the instruction card, not a file

private:
    BackgroundPicture(const BackgroundPicture&);
    BackgroundPicture& operator=(const BackgroundPicture&);
};
