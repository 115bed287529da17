/*
 * Builds the main window object afresh for each test and makes pattern pictures whose pixels can
 * be predicted. SetUp makes the object but no window, so a test can still change the settings
 * before CreateWindowNow; StartWith reloads the picture through those same settings.
 */
#include "picture/PictureFixture.h"
#include "picture/BmpBuilder.h"
#include "support/MainWindowTeardown.h"

const char MissingFile[] = "C:\\no such folder\\picture.bmp";

std::vector<unsigned int> PatternColours(int width, int height)
{
    std::vector<unsigned int> colours;
    // Pixel (1, 2) is 0x030909. Red tells columns apart up to width 128 and green rows up to
    // height 64; beyond that they spill out of their bytes.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            colours.push_back(((x * 2 + 1) << 16) | ((y * 4 + 1) << 8) | ((x + y) * 3 & 0xFF));
    return colours;
}

std::vector<unsigned char> PatternFile(int width, int height)
{
    // The sign only chooses the row order: -50 still means 50 rows, while the header gets -50.
    int rows = height < 0 ? -height : height;
    std::vector<unsigned int> colours = PatternColours(width, rows);
    if (height < 0) {
        // Packed bottom row first, so the top row comes first.
        std::vector<unsigned int> flipped;
        for (int y = rows - 1; y >= 0; --y)
            flipped.insert(flipped.end(), colours.begin() + y * width, colours.begin() + (y + 1) * width);
        colours = flipped;
    }
    BmpBuilder file(width, height, 24);
    file.pixels = PackRows(24, width, rows, colours);
    return file.Bytes();
}

void PictureFixture::SetUp()
{
    window = NULL;
    fileA.reset(new TempFile(PatternFile(20, 10)));
    app = TheAppWindow = new AppWindow;
    // Its timers are real: no icon of a test in the session's notification area.
    app->settings->TrayIcon = 0;
}

void PictureFixture::TearDown()
{
    TearDownMainWindow(app);
    fileA.reset();
}

void PictureFixture::CreateWindowNow()
{
    // A failed ASSERT leaves only this function, so the calling test runs on with window still
    // NULL.
    ASSERT_EQ(1, app->CreateMainWindow(GetModuleHandleA(NULL), NULL, SW_SHOWNOACTIVATE));
    window = app->window;
}

void PictureFixture::StartWith(int use, int stretch, int aspect, const char* name)
{
    app->settings->UseBMP = use;
    app->settings->StretchBMP = stretch;
    app->settings->AspectRatio = aspect;
    lstrcpyA(app->settings->BMPFileName, name);
    app->LoadPicture();
}
