// Where the background picture is drawn and how large: arithmetic over the
// client area's size, the picture's size and the two switches alone, with no
// window to ask, so that it runs and is tested anywhere.
#pragma once

struct PictureLayout {
    int drawWidth;
    int drawHeight;
    int drawX;      // never negative
    int drawY;      // never negative
};

// stretch: the picture always fills the client area (StretchBMP); aspect:
// scaling keeps its proportions (AspectRatio).  A picture without a size (none
// was ever read) is not placed: every field is 0.
PictureLayout PlacePicture(int clientWidth, int clientHeight, int pictureWidth, int pictureHeight, int stretch,
                           int aspect);
