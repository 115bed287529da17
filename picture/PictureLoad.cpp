// The background picture of the main window: loading it, and applying the
// picture options of the Options dialog.
#include <string.h>
#include "app/AppWindow.h"
#include "picture/BmpFile.h"
#include "res/resource.h"
#include "settings/Settings.h"
#include "system/FileExists.h"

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
