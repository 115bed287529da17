#include "picture/LayoutCases.h"

const LayoutCase LayoutCases[] = {
    { 270, 185, 270, 184, 0, 0, 270, 184, 0, 0 },
    { 270, 185, 270, 184, 0, 1, 270, 184, 0, 0 },
    { 270, 185, 270, 184, 1, 0, 270, 184, 0, 0 },
    { 270, 185, 270, 184, 1, 1, 270, 184, 0, 0 },
    { 274, 189, 270, 184, 0, 0, 270, 184, 2, 2 },
    { 274, 189, 270, 184, 0, 1, 270, 184, 2, 2 },
    { 274, 189, 270, 184, 1, 0, 274, 189, 0, 0 },
    { 274, 189, 270, 184, 1, 1, 274, 186, 0, 1 },
    { 262, 176, 270, 184, 0, 0, 261, 176, 0, 0 },
    { 262, 176, 270, 184, 1, 0, 261, 176, 0, 0 },
    { 262, 176, 270, 184, 0, 1, 258, 176, 2, 0 },
    { 262, 176, 270, 184, 1, 1, 258, 176, 2, 0 },
    { 200, 500, 270, 184, 0, 1, 199, 136, 0, 182 },
    { 200, 500, 270, 184, 1, 1, 199, 136, 0, 182 },
    // As wide as the client area but less tall: scaled even without stretching.
    { 270, 185, 270, 100, 0, 0, 270, 185, 0, 0 },
    { 270, 185, 270, 100, 0, 1, 270, 100, 0, 42 },
    // Smaller both ways: natural size, the odd pixel to the right and bottom.
    { 270, 185, 101, 50, 0, 0, 101, 50, 84, 67 },
    { 270, 185, 101, 50, 1, 0, 270, 185, 0, 0 },
    { 270, 185, 101, 50, 1, 1, 270, 133, 0, 26 },
    // The vertical factor is a double: 185 / 11 * 11 lies just under 185.
    // Kept in an 80-bit register it would round up to a full 185.
    { 270, 185, 101, 11, 1, 0, 270, 184, 0, 0 },
    // A picture with no size is not placed at all.
    { 270, 185, 0, 0, 1, 0, 0, 0, 0, 0 },
    { 270, 185, 270, -184, 1, 0, 0, 0, 0, 0 },
};

const size_t LayoutCaseCount = sizeof LayoutCases / sizeof LayoutCases[0];

::testing::AssertionResult HasLayoutOf(const LayoutCase& c, int drawWidth, int drawHeight, int drawX, int drawY)
{
    if (drawWidth == c.drawWidth && drawHeight == c.drawHeight && drawX == c.drawX && drawY == c.drawY)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "client " << c.clientWidth << " x " << c.clientHeight << ", picture " << c.pictureWidth << " x "
           << c.pictureHeight << ", stretch " << c.stretch << ", aspect " << c.aspect << ": expected "
           << c.drawWidth << " x " << c.drawHeight << " at " << c.drawX << ", " << c.drawY << ", got " << drawWidth
           << " x " << drawHeight << " at " << drawX << ", " << drawY;
}
