// WM_DPICHANGED, as the system sends it when the window moves to a monitor
// of another scale: the window takes the suggested rectangle with the client
// area of the new DPI, the card is drawn for it, a picture of the user's is
// laid out in the new client area, and the count-down band takes the font and
// border of the new DPI.  Wine never sends the message, so the tests send it;
// the window's frame meanwhile keeps the metrics of the session's 96 DPI.
// The band is read back from the screen, so the window is kept where nothing
// covers it.
#include "app/AppFixture.h"
#include "support/ClientScales.h"
#include "picture/CardPicture.h"
#include "picture/Dib.h"
#include "picture/PictureFixture.h"
#include "res/resource.h"
#include "system/Dpi.h"

namespace {

const DWORD MainStyle = WS_SYSMENU | WS_MINIMIZEBOX | WS_CAPTION;
const DWORD MainExStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE;

class DpiChangeTest : public AppFixture {
protected:
    // What the system suggests: the frame of the window's metrics around the
    // client area wanted, at left, top.
    RECT Suggested(int left, int top, int clientWidth, int clientHeight)
    {
        RECT frame = { 0, 0, clientWidth, clientHeight };
        AdjustWindowRectEx(&frame, MainStyle, TRUE, MainExStyle);
        OffsetRect(&frame, left - frame.left, top - frame.top);
        return frame;
    }

    void ChangeTo(UINT dpi, const RECT& suggested)
    {
        EXPECT_EQ(0, Send(WM_DPICHANGED, MAKEWPARAM(dpi, dpi), (LPARAM)&suggested));
        PumpMessages(window);
    }

    SIZE Client()
    {
        RECT client;
        GetClientRect(window, &client);
        SIZE size = { client.right, client.bottom };
        return size;
    }
};

TEST_F(DpiChangeTest, TheWindowTakesTheSuggestedRectangleWithTheScaledClientArea)
{
    for (const ClientScale& scale : ClientScales) {
        SCOPED_TRACE(testing::Message() << scale.dpi << " DPI");
        RECT suggested = Suggested(40 + scale.dpi / 4, 30, scale.clientWidth, scale.clientHeight);
        ChangeTo(scale.dpi, suggested);
        EXPECT_EQ(scale.dpi, app->dpi);
        RECT frame;
        GetWindowRect(window, &frame);
        EXPECT_TRUE(EqualRect(&suggested, &frame)) << frame.left << ", " << frame.top << " to " << frame.right
                                                   << ", " << frame.bottom;
        EXPECT_EQ(scale.clientWidth, Client().cx);
        EXPECT_EQ(scale.clientHeight, Client().cy);
    }
}

// Windows measures its suggestion with the new DPI's caption and menu bar,
// which under Wine the window does not get: the window keeps the suggested
// place and still has the client area of the new DPI.
TEST_F(DpiChangeTest, ASuggestionOfAnotherFrameStillGivesTheScaledClientArea)
{
    RECT suggested = { 0, 0, 405, 278 };
    ASSERT_EQ(1, AdjustWindowRectForDpi(&suggested, MainStyle, TRUE, MainExStyle, 144));
    OffsetRect(&suggested, 50 - suggested.left, 60 - suggested.top);
    ChangeTo(144, suggested);
    RECT frame;
    GetWindowRect(window, &frame);
    EXPECT_EQ(50, frame.left);
    EXPECT_EQ(60, frame.top);
    EXPECT_EQ(405, Client().cx);
    EXPECT_EQ(278, Client().cy);
}

TEST_F(DpiChangeTest, TheCardIsDrawnForTheNewDpiAndShownOneToOne)
{
    for (const ClientScale& scale : ClientScales) {
        SCOPED_TRACE(testing::Message() << scale.dpi << " DPI");
        HBITMAP before = app->picture.bitmap;
        ChangeTo(scale.dpi, Suggested(20, 20, scale.clientWidth, scale.clientHeight));
        ASSERT_EQ(1, app->picture.Loaded());
        EXPECT_EQ(0, GetObjectType(before)) << "the card of the old DPI is left behind";
        int width, height;
        HBITMAP expected = LoadCard(GetModuleHandleA(NULL), scale.dpi, &width, &height);
        EXPECT_EQ(MulDiv(184, scale.dpi, 96), height);
        EXPECT_EQ(width, app->picture.pictureWidth);
        EXPECT_EQ(height, app->picture.pictureHeight);
        EXPECT_EQ(width, app->picture.drawWidth);
        EXPECT_EQ(height, app->picture.drawHeight);
        EXPECT_EQ(0, app->picture.drawX);
        EXPECT_EQ(0, app->picture.drawY);
        int shownWidth, shownHeight;
        EXPECT_TRUE(BitmapColours(expected, &width, &height) == BitmapColours(app->picture.bitmap, &shownWidth, &shownHeight));
        DeleteObject(expected);
    }
}

TEST_F(DpiChangeTest, AUsersPictureKeepsItsPixelsAndIsLaidOutInTheNewClientArea)
{
    TempFile file(PatternFile(20, 10));
    char name[MAX_PATH];
    lstrcpyA(name, file.Name());
    static const struct {
        int stretch, aspect;
        int drawWidth, drawHeight, drawX, drawY;    // at 144 DPI, in 405 x 278
    } cases[] = {
        { 1, 0, 405, 278, 0, 0 },
        { 1, 1, 405, 202, 0, 38 },
        { 0, 0, 20, 10, 192, 134 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stretch " << c.stretch << ", aspect " << c.aspect);
        ChangeTo(96, Suggested(20, 20, 270, 185));
        ApplyPictureOptions(app, 1, c.stretch, c.aspect, name);
        ASSERT_EQ(1, app->picture.Loaded());
        HBITMAP picture = app->picture.bitmap;
        ChangeTo(144, Suggested(20, 20, 405, 278));
        EXPECT_EQ(picture, app->picture.bitmap);
        EXPECT_EQ(20, app->picture.pictureWidth);
        EXPECT_EQ(10, app->picture.pictureHeight);
        EXPECT_EQ(c.drawWidth, app->picture.drawWidth);
        EXPECT_EQ(c.drawHeight, app->picture.drawHeight);
        EXPECT_EQ(c.drawX, app->picture.drawX);
        EXPECT_EQ(c.drawY, app->picture.drawY);
    }
}

// The band's rows as the screen shows them down its left edge, from its top.
std::vector<unsigned int> LeftEdge(HWND window, const RECT& band, int column)
{
    PumpMessages(window);
    int width, height;
    std::vector<unsigned int> shown = ClientColours(window, &width, &height);
    std::vector<unsigned int> edge;
    int middle = (band.top + band.bottom) / 2;
    for (int x = column; x < column + 4 && x < width; ++x)
        edge.push_back(shown[middle * width + x]);
    return edge;
}

TEST_F(DpiChangeTest, TheBandTakesTheFontAndBorderOfTheNewDpi)
{
    ShowOnTop(window);
    HoldChord();
    ASSERT_EQ(BandCounting, app->countdown->state);
    PumpMessages(window);
    int height96 = app->countdown->rect.bottom - app->countdown->rect.top;
    unsigned int ink = SystemColour(COLOR_INFOTEXT), fill = SystemColour(COLOR_INFOBK);
    const unsigned int border96[] = { ink, fill, fill, fill };
    EXPECT_EQ(std::vector<unsigned int>(border96, border96 + 4), LeftEdge(window, app->countdown->rect, 0));

    RECT suggested = Suggested(16, 16, 540, 370);
    ChangeTo(192, suggested);
    SetWindowPos(window, HWND_TOPMOST, 16, 16, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    PumpMessages(window);
    // Twice the font's height and twice the border and padding, give or take
    // the rounding of the font's size.
    int height192 = app->countdown->rect.bottom - app->countdown->rect.top;
    EXPECT_NEAR(2 * height96, height192, 4);
    EXPECT_EQ(540, app->countdown->rect.right - app->countdown->rect.left);
    const unsigned int border192[] = { ink, ink, fill, fill };
    EXPECT_EQ(std::vector<unsigned int>(border192, border192 + 4), LeftEdge(window, app->countdown->rect, 0));
    Send(WM_RBUTTONUP);
}

TEST_F(DpiChangeTest, CaptureConfinesTheCursorToTheNewClientArea)
{
    Send(WM_COMMAND, CaptureCommandId);
    ASSERT_EQ(1, app->captureOn);
    ChangeTo(144, Suggested(30, 40, 405, 278));
    POINT origin = { 0, 0 };
    ClientToScreen(window, &origin);
    EXPECT_EQ(origin.x, app->clipRect.left);
    EXPECT_EQ(origin.y, app->clipRect.top);
    EXPECT_EQ(origin.x + 405, app->clipRect.right);
    EXPECT_EQ(origin.y + 278, app->clipRect.bottom);
    Send(WM_COMMAND, CaptureCommandId);
}

}  // namespace
