// The background picture in the main window: loaded and laid out for its
// client area, painted under the bands, and changed by the Options dialog's
// picture options.
#include <string.h>
#include "app/AppWindow.h"
#include "options/OptionsDialog.h"
#include "settings/Settings.h"
#include "system/FileExists.h"

int AppWindow::LoadPicture()
{
    int loaded = picture.Load(instance, *settings, dpi);
    if (loaded)
        LayoutPicture();
    InvalidateRect(window, NULL, TRUE);
    UpdateWindow(window);
    return loaded;
}

void AppWindow::LayoutPicture()
{
    RECT client;
    GetClientRect(window, &client);
    picture.Layout(client.right, client.bottom, *settings);
}

int AppWindow::ApplyPictureOptions(const PictureOptions& options)
{
    // An empty name is saved too: it is how the user clears the choice.
    const char* fileName = options.fileName;
    int exists = fileName[0] == '\0' || FileExists(fileName);
    int changed = strcmp(fileName, settings->BMPFileName) != 0;
    int reload = !((settings->UseBMP == 0 && options.useFlag == 0) ||
                   (settings->UseBMP != 0 && options.useFlag != 0 && !changed));
    int relayout = options.stretchFlag != settings->StretchBMP || options.aspectFlag != settings->AspectRatio;

    settings->UseBMP = options.useFlag;
    settings->StretchBMP = options.stretchFlag;
    settings->AspectRatio = options.aspectFlag;
    lstrcpynA(settings->BMPFileName, fileName, sizeof settings->BMPFileName);

    if (relayout) {
        LayoutPicture();
        InvalidateRect(window, NULL, TRUE);
        UpdateWindow(window);
    }
    if (reload)
        LoadPicture();
    return changed && exists;
}

void AppWindow::OnPaint()
{
    PAINTSTRUCT paint;
    HDC target = BeginPaint(window, &paint);
    picture.Paint(target);
    feedback->Paint(target, dpi);
    countdown->Paint(target, dpi);
    EndPaint(window, &paint);
}
