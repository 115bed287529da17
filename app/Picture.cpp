// The background picture: loading, layout and painting.
#include "app/AppWindow.h"

int AppWindow::LoadPicture(const char*)
{
    return loaded;
}

int AppWindow::ApplyPictureOptions(int, int, int, const char*)
{
    return 0;
}

void AppWindow::LayoutPicture()
{
}

void AppWindow::PaintPicture(HWND)
{
}
