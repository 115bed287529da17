// What the client area shows: the picture where the layout puts it, the
// window's own background everywhere else, and nothing but the background
// when the picture could not be loaded.  The window is read back from the
// screen, so it is kept where nothing covers it.
#include "picture/BmpBuilder.h"
#include "picture/PictureFixture.h"

namespace {

class PicturePaintTest : public PictureFixture {
protected:
    void Show()
    {
        CreateWindowNow();
        ShowOnTop(window);
    }

    // The background with a picture of the given colours drawn 1:1 at (x, y).
    std::vector<unsigned int> Expected(const std::vector<unsigned int>& picture, int width, int height, int x, int y)
    {
        std::vector<unsigned int> colours(270 * 185, SystemColour(COLOR_GRAYTEXT));
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                colours[(y + row) * 270 + x + column] = picture[row * width + column];
        return colours;
    }

    ::testing::AssertionResult Shows(const std::vector<unsigned int>& expected)
    {
        PumpMessages(window);
        int width, height;
        std::vector<unsigned int> shown = ClientColours(window, &width, &height);
        if (width != 270 || height != 185)
            return ::testing::AssertionFailure() << "client area " << width << " x " << height;
        int wrong = 0, first = -1;
        for (size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] != expected[i]) {
                if (first < 0)
                    first = (int)i;
                ++wrong;
            }
        }
        if (wrong == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << wrong << " pixels differ, the first at (" << first % 270 << ", "
                                             << first / 270 << "): 0x" << std::hex << shown[first] << " for 0x"
                                             << expected[first];
    }
};

TEST_F(PicturePaintTest, DefaultSettingsShowTheInstructionCard)
{
    Show();
    ASSERT_EQ(1, app->picture.Loaded());
    int width, height;
    std::vector<unsigned int> card = BitmapColours(app->picture.bitmap, &width, &height);
    ASSERT_EQ(270, width);
    ASSERT_EQ(184, height);
    // The card's last row is the only one without text: it is background.
    EXPECT_TRUE(Shows(Expected(card, 270, 184, 0, 0)));
}

TEST_F(PicturePaintTest, SmallTopDownPictureIsCentredAtItsNaturalSizeTheRightWayUp)
{
    Show();
    TempFile file(PatternFile(101, -50));
    char name[260];
    lstrcpyA(name, file.Name());
    ApplyPictureOptions(app, 1, 0, 0, name);
    ASSERT_EQ(1, app->picture.Loaded());
    EXPECT_EQ(50, app->picture.pictureHeight);
    EXPECT_EQ(84, app->picture.drawX);
    EXPECT_EQ(67, app->picture.drawY);
    EXPECT_TRUE(Shows(Expected(PatternColours(101, 50), 101, 50, 84, 67)));
}

TEST_F(PicturePaintTest, StretchedPictureFillsTheClientAreaAndRelayoutRepaints)
{
    Show();
    BmpBuilder halves(2, 1, 24);
    const unsigned int redBlue[] = { 0xFF0000, 0x0000FF };
    halves.pixels = PackRows(24, 2, 1, std::vector<unsigned int>(redBlue, redBlue + 2));
    TempFile file(halves.Bytes());
    char name[260];
    lstrcpyA(name, file.Name());
    ApplyPictureOptions(app, 1, 1, 0, name);
    ASSERT_EQ(1, app->picture.Loaded());

    std::vector<unsigned int> stretched(270 * 185);
    for (int i = 0; i < 270 * 185; ++i)
        stretched[i] = i % 270 < 135 ? 0xFF0000 : 0x0000FF;
    EXPECT_TRUE(Shows(stretched));

    // Stretching off: the same picture, two pixels in the middle.
    ApplyPictureOptions(app, 1, 0, 0, name);
    EXPECT_TRUE(Shows(Expected(std::vector<unsigned int>(redBlue, redBlue + 2), 2, 1, 134, 92)));
}

TEST_F(PicturePaintTest, NothingButTheBackgroundWhenThePictureFailedToLoad)
{
    app->settings->UseBMP = 1;
    lstrcpyA(app->settings->BMPFileName, MissingFile);
    Show();
    ASSERT_EQ(0, app->picture.Loaded());
    std::vector<unsigned int> none;
    EXPECT_TRUE(Shows(Expected(none, 0, 0, 0, 0)));

    // From the card to a missing file: the card is gone at once.
    StartWith(0, 1, 0, "");
    ASSERT_EQ(1, app->picture.Loaded());
    char name[260];
    lstrcpyA(name, MissingFile);
    ApplyPictureOptions(app, 1, 1, 0, name);
    EXPECT_TRUE(Shows(Expected(none, 0, 0, 0, 0)));
}

}  // namespace
