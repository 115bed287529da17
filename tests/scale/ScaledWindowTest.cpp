// Run by run-scaled.sh at each display scale: the main window as the program
// makes it at that DPI, with the caption, menu bar and fonts the system then
// has.  Its client area is 270 x 185 scaled, its menu bar one row, and it
// shows the card drawn for the DPI, 1:1; the count-down band has the DPI's
// font, border and padding.  The window is read back from the screen, so it
// is kept where nothing covers it.
#include "app/AppFixture.h"
#include "support/ClientScales.h"
#include "picture/CardPicture.h"
#include "picture/Dib.h"
#include "scale/ScaledRun.h"
#include "system/Dpi.h"

namespace {

const DWORD MainStyle = WS_SYSMENU | WS_MINIMIZEBOX | WS_CAPTION;
const DWORD MainExStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE;


class ScaledWindow : public AppFixture {
protected:
    void SetUp() override
    {
        dpi = ScaledDpi();
        scale = ClientScaleAt(dpi);
        ASSERT_TRUE(scale != NULL) << "run by run-scaled.sh at one of the DPIs of the table, not at " << dpi;
        AppFixture::SetUp();
    }

    UINT dpi;
    const ClientScale* scale;
};

TEST_F(ScaledWindow, ClientAreaIsTheScaledOneAndTheMenuBarOneRow)
{
    EXPECT_EQ(dpi, app->dpi);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(scale->clientWidth, client.right);
    EXPECT_EQ(scale->clientHeight, client.bottom);

    // The frame is the one the system measures for one row of menu bar, and
    // the window stands in the middle of the desktop.
    RECT expected = { 0, 0, scale->clientWidth, scale->clientHeight }, frame, desktop;
    ASSERT_EQ(1, AdjustWindowRectForDpi(&expected, MainStyle, TRUE, MainExStyle, dpi));
    GetWindowRect(window, &frame);
    EXPECT_EQ(expected.right - expected.left, frame.right - frame.left);
    EXPECT_EQ(expected.bottom - expected.top, frame.bottom - frame.top);
    GetClientRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ((desktop.right - (frame.right - frame.left)) / 2, frame.left);
    EXPECT_EQ((desktop.bottom - (frame.bottom - frame.top)) / 2, frame.top);

    MENUBARINFO bar;
    ZeroMemory(&bar, sizeof bar);
    bar.cbSize = sizeof bar;
    ASSERT_TRUE(GetMenuBarInfo(window, OBJID_MENU, 0, &bar));
    EXPECT_EQ(SystemMetricForDpi(SM_CYMENU, dpi), bar.rcBar.bottom - bar.rcBar.top) << "more than one row";
    HMENU menu = GetMenu(window);
    ASSERT_EQ(4, GetMenuItemCount(menu));
    RECT first;
    ASSERT_TRUE(GetMenuItemRect(window, menu, 0, &first));
    for (int i = 1; i < 4; ++i) {
        RECT item;
        ASSERT_TRUE(GetMenuItemRect(window, menu, i, &item));
        EXPECT_EQ(first.top, item.top) << "item " << i << " is on another row";
        EXPECT_LE(item.right, frame.right) << "item " << i;
    }
}

TEST_F(ScaledWindow, ShowsTheCardDrawnForTheDpiOneToOne)
{
    ShowOnTop(window);
    ASSERT_EQ(1, app->picture.Loaded());
    int width, height;
    HBITMAP drawn = LoadCard(GetModuleHandleA(NULL), dpi, &width, &height);
    std::vector<unsigned int> card = BitmapColours(drawn, &width, &height);
    DeleteObject(drawn);
    ASSERT_EQ(MulDiv(270, dpi, 96), width);
    ASSERT_EQ(MulDiv(184, dpi, 96), height);
    EXPECT_EQ(width, app->picture.pictureWidth);
    EXPECT_EQ(height, app->picture.pictureHeight);

    // The card in the top left corner, and the window's background in the
    // rows below it.
    std::vector<unsigned int> expected((size_t)scale->clientWidth * scale->clientHeight,
                                       SystemColour(COLOR_GRAYTEXT));
    for (int y = 0; y < height; ++y)
        std::copy(card.begin() + (size_t)y * width, card.begin() + (size_t)(y + 1) * width,
                  expected.begin() + (size_t)y * scale->clientWidth);
    PumpMessages(window);
    int shownWidth, shownHeight;
    std::vector<unsigned int> shown = ClientColours(window, &shownWidth, &shownHeight);
    ASSERT_EQ(expected.size(), shown.size());
    int wrong = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        wrong += shown[i] != expected[i];
    EXPECT_EQ(0, wrong) << "pixels that differ from the card";
}

TEST_F(ScaledWindow, TheBandHasTheFontBorderAndPaddingOfTheDpi)
{
    ShowOnTop(window);
    HoldChord();
    ASSERT_EQ(BandCounting, app->countdown->state);
    PumpMessages(window);

    // Room for two lines of the message font for the DPI, inside the border
    // and the padding, 1 and 5 pixels at 96 DPI.
    LOGFONTW description;
    ASSERT_EQ(1, MessageFontForDpi(&description, dpi));
    HFONT font = CreateFontIndirectW(&description);
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    DeleteObject(font);
    int border = ScaleForDpi(1, dpi), padding = ScaleForDpi(5, dpi);
    const RECT& band = app->countdown->rect;
    EXPECT_EQ(scale->clientWidth, band.right - band.left);
    EXPECT_EQ(2 * (metrics.tmHeight + metrics.tmExternalLeading) + 2 * (border + padding), band.bottom - band.top);

    // The border as the screen shows it, across the band's middle row.
    int width, height;
    std::vector<unsigned int> shown = ClientColours(window, &width, &height);
    int middle = (band.top + band.bottom) / 2;
    unsigned int ink = SystemColour(COLOR_INFOTEXT), fill = SystemColour(COLOR_INFOBK);
    for (int x = 0; x < border + padding; ++x)
        EXPECT_EQ(x < border ? ink : fill, shown[(size_t)middle * width + x]) << "column " << x;
    Send(WM_RBUTTONUP);
}

}  // namespace
