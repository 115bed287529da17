// The instruction card for each DPI: at 96 the bitmap that make-card.sh drew,
// pixel for pixel; at every other DPI drawn for that DPI, in the card's size,
// colours and layout scaled, and at full resolution rather than the 96-DPI
// card stretched.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <vector>
#include "picture/CardPicture.h"
#include "picture/Dib.h"
#include "picture/GdiWatch.h"
#include "res/card/Card.h"
#include "system/Dpi.h"

namespace {

struct Picture {
    int width;
    int height;
    std::vector<unsigned int> colours;   // 0x00RRGGBB, top row first
    unsigned int At(int x, int y) const { return colours[(size_t)y * width + x]; }
};

Picture Taken(HBITMAP bitmap)
{
    Picture picture;
    picture.colours = BitmapColours(bitmap, &picture.width, &picture.height);
    return picture;
}

// The card the window gets for dpi.
Picture Loaded(UINT dpi)
{
    int width = 0, height = 0;
    HBITMAP bitmap = LoadCard(GetModuleHandleA(NULL), dpi, &width, &height);
    Picture picture = Taken(bitmap);
    EXPECT_EQ(width, picture.width);
    EXPECT_EQ(height, picture.height);
    DeleteObject(bitmap);
    return picture;
}

// The card as make-card.sh wrote it into the sources, as the system reads
// the file.
Picture CardFile()
{
    std::vector<unsigned char> bytes;
    FILE* file = fopen(QV_SOURCE_DIR "/res/card/card.bmp", "rb");
    if (file) {
        unsigned char block[4096];
        size_t read;
        while ((read = fread(block, 1, sizeof block, file)) > 0)
            bytes.insert(bytes.end(), block, block + read);
        fclose(file);
    }
    Picture picture = { 0, 0, std::vector<unsigned int>() };
    if (bytes.size() > 54) {
        picture.colours = SystemColours(bytes);
        picture.width = CardWidth;
        picture.height = CardHeight;
    }
    return picture;
}

int Channel(unsigned int colour, int shift)
{
    return (int)((colour >> shift) & 0xFF);
}

// Every channel within tolerance.
bool Near(unsigned int a, unsigned int b, int tolerance)
{
    for (int shift = 0; shift <= 16; shift += 8)
        if (abs(Channel(a, shift) - Channel(b, shift)) > tolerance)
            return false;
    return true;
}

// The green is darker than 0x90 in red everywhere; the pale and the red
// letters, and all but the faintest of their antialiased edges, are brighter.
bool IsText(unsigned int colour)
{
    return Channel(colour, 16) > 0x90;
}

struct Band {
    int top, bottom;       // rows, bottom included
    int left, right;       // columns, right included
    int red;               // text pixels of the last line's red
    int pale;              // text pixels of the other lines' pale
};

// The runs of rows that hold text, top to bottom: one per line of the card.
std::vector<Band> TextBands(const Picture& picture)
{
    std::vector<Band> bands;
    bool inside = false;
    for (int y = 0; y < picture.height; ++y) {
        Band row = { y, y, picture.width, -1, 0, 0 };
        for (int x = 0; x < picture.width; ++x) {
            unsigned int colour = picture.At(x, y);
            if (!IsText(colour))
                continue;
            if (x < row.left)
                row.left = x;
            row.right = x;
            // Full colour only: the edges blend into the green.
            if (Near(colour, CardLastLineColour, 0x30))
                ++row.red;
            if (Near(colour, CardTextColour, 0x30))
                ++row.pale;
        }
        if (row.right < 0) {
            inside = false;
            continue;
        }
        if (!inside) {
            bands.push_back(row);
            inside = true;
            continue;
        }
        Band& band = bands.back();
        band.bottom = y;
        band.left = row.left < band.left ? row.left : band.left;
        band.right = row.right > band.right ? row.right : band.right;
        band.red += row.red;
        band.pale += row.pale;
    }
    return bands;
}

TEST(CardPicture, At96DpiItIsTheBitmapMakeCardDrew)
{
    Picture file = CardFile();
    ASSERT_EQ((size_t)CardWidth * CardHeight, file.colours.size()) << "no " << QV_SOURCE_DIR "/res/card/card.bmp";
    int width = 0, height = 0;
    HBITMAP card = LoadCard(GetModuleHandleA(NULL), DefaultDpi, &width, &height);
    ASSERT_TRUE(card != NULL);
    EXPECT_EQ(270, width);
    EXPECT_EQ(184, height);
    Picture loaded = Taken(card);
    DeleteObject(card);
    ASSERT_EQ(file.colours.size(), loaded.colours.size());
    int wrong = 0;
    for (size_t i = 0; i < file.colours.size(); ++i)
        wrong += file.colours[i] != loaded.colours[i];
    EXPECT_EQ(0, wrong) << "pixels that differ from card.bmp";
}

// The file's layout is the one Card.h describes: the drawn cards are held
// against it below.
TEST(CardPicture, TheBitmapHoldsEveryLineOfCardText)
{
    Picture file = CardFile();
    ASSERT_FALSE(file.colours.empty());
    std::vector<Band> bands = TextBands(file);
    ASSERT_EQ((size_t)CardLineCount, bands.size());
    EXPECT_GT(bands.back().red, 0);
    EXPECT_EQ(0, bands.back().pale);
    for (int i = 0; i < CardLineCount - 1; ++i) {
        EXPECT_GT(bands[i].pale, 0) << "line " << i;
        EXPECT_EQ(0, bands[i].red) << "line " << i;
    }
}

// The DPIs of the usual scales, and two above them.
const UINT ScaledDpis[] = { 120, 144, 168, 192, 240, 288 };

TEST(CardPicture, AtOtherDpisItIsDrawnInTheCardsSizeColoursAndLayoutScaled)
{
    Picture file = CardFile();
    ASSERT_FALSE(file.colours.empty());
    std::vector<Band> fileBands = TextBands(file);
    ASSERT_EQ((size_t)CardLineCount, fileBands.size());
    for (UINT dpi : ScaledDpis) {
        SCOPED_TRACE(testing::Message() << dpi << " DPI");
        Picture card = Loaded(dpi);
        ASSERT_EQ(MulDiv(270, dpi, 96), card.width);
        ASSERT_EQ(MulDiv(184, dpi, 96), card.height);

        // The gradient, seen in the margins beside the text: the card's two
        // colours at the top and the bottom, and in between the rows of the
        // 96-DPI card at the same height, but for that card's 256 colours.
        EXPECT_EQ(CardTopColour, card.At(0, 0));
        EXPECT_EQ(CardBottomColour, card.At(card.width - 1, card.height - 1));
        int offColour = 0;
        for (int y = 0; y < card.height; ++y) {
            unsigned int expected = file.At(0, y * CardHeight / card.height);
            offColour += !Near(card.At(0, y), expected, 6) || !Near(card.At(card.width - 1, y), expected, 6);
        }
        EXPECT_EQ(0, offColour) << "rows whose margins are not the card's gradient";

        // One band of text per line where the 96-DPI card has it, scaled, in
        // the line's colour, centred and inside the side margins.
        std::vector<Band> bands = TextBands(card);
        ASSERT_EQ((size_t)CardLineCount, bands.size());
        int slack = ScaleForDpi(3, dpi);
        int margin = ScaleForDpi(CardSideMargin, dpi);
        for (int i = 0; i < CardLineCount; ++i) {
            SCOPED_TRACE(testing::Message() << "line " << i);
            EXPECT_NEAR(ScaleForDpi(fileBands[i].top, dpi), bands[i].top, slack);
            EXPECT_NEAR(ScaleForDpi(fileBands[i].bottom + 1, dpi) - 1, bands[i].bottom, slack);
            EXPECT_GE(bands[i].left, margin);
            EXPECT_LT(bands[i].right, card.width - margin);
            EXPECT_NEAR(card.width - 1, bands[i].left + bands[i].right, 2 * slack) << "not centred";
            bool last = i == CardLineCount - 1;
            EXPECT_EQ(last, bands[i].red > 0);
            EXPECT_EQ(!last, bands[i].pale > 0);
        }
    }
}

// A 2 x nearest-neighbour copy of the 96-DPI card is all 2 x 2 blocks of one
// colour, and its text edges those of the small card.  The card drawn for
// 192 DPI has edges of its own, at every pixel.
TEST(CardPicture, At192DpiItIsNoPixelDoubledCopy)
{
    Picture file = CardFile();
    ASSERT_FALSE(file.colours.empty());
    Picture card = Loaded(192);
    ASSERT_EQ(2 * CardWidth, card.width);
    ASSERT_EQ(2 * CardHeight, card.height);

    int edges = 0, edgesAlike = 0;
    for (int y = 0; y < card.height; ++y) {
        for (int x = 0; x < card.width; ++x) {
            unsigned int doubled = file.At(x / 2, y / 2);
            // An edge of the doubled copy: text beside the green.
            bool text = IsText(doubled);
            bool besideGreen = false;
            for (int d = -1; d <= 1; d += 2) {
                if (x + d >= 0 && x + d < card.width && IsText(file.At((x + d) / 2, y / 2)) != text)
                    besideGreen = true;
                if (y + d >= 0 && y + d < card.height && IsText(file.At(x / 2, (y + d) / 2)) != text)
                    besideGreen = true;
            }
            if (!text || !besideGreen)
                continue;
            ++edges;
            edgesAlike += card.At(x, y) == doubled;
        }
    }
    ASSERT_GT(edges, 1000);
    EXPECT_LT(edgesAlike * 4, edges) << edgesAlike << " of " << edges << " edge pixels as the doubled card has them";

    int textBlocks = 0, evenBlocks = 0;
    for (int y = 0; y + 1 < card.height; y += 2) {
        for (int x = 0; x + 1 < card.width; x += 2) {
            unsigned int a = card.At(x, y), b = card.At(x + 1, y), c = card.At(x, y + 1), d = card.At(x + 1, y + 1);
            if (!IsText(a) && !IsText(b) && !IsText(c) && !IsText(d))
                continue;
            ++textBlocks;
            evenBlocks += a == b && a == c && a == d;
        }
    }
    ASSERT_GT(textBlocks, 1000);
    EXPECT_LT(evenBlocks * 2, textBlocks) << evenBlocks << " of " << textBlocks << " blocks of text are of one colour";
}

TEST(CardPicture, DrawingLeavesNothingButTheCard)
{
    WatchGdi();
    int width, height;
    HBITMAP card = DrawCard(NULL, 144, &width, &height);
    ASSERT_TRUE(card != NULL);
    // The section, the memory context and at least one font.
    EXPECT_GE(TheGdiWatch.made, 3);
    ASSERT_EQ(1u, TheGdiWatch.objects.size());
    EXPECT_EQ((void*)card, *TheGdiWatch.objects.begin());
    DeleteObject(card);
    EXPECT_TRUE(TheGdiWatch.objects.empty());
    UnwatchGdi();
}

}  // namespace
