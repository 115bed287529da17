// The bands as the screen shows them, for the tests of the count-down band and
// the feedback band: the client area read back pixel by pixel.
#pragma once
#include <gtest/gtest.h>
#include <vector>
#include "picture/Dib.h"

const int ClientWidth = 270;

// A band at band in the client area's colours shown: the system's tip colours,
// a border around a solid fill, and text in it.
inline ::testing::AssertionResult ShowsABand(const std::vector<unsigned int>& shown, const RECT& band)
{
    if (band.right - band.left != ClientWidth || band.bottom - band.top < 20)
        return ::testing::AssertionFailure() << "band " << band.left << ", " << band.top << " to " << band.right
                                             << ", " << band.bottom;
    unsigned int fill = SystemColour(COLOR_INFOBK), ink = SystemColour(COLOR_INFOTEXT);
    int middle = (band.top + band.bottom) / 2;
    if (shown[band.top * ClientWidth + 135] != ink || shown[(band.bottom - 1) * ClientWidth + 135] != ink ||
        shown[middle * ClientWidth] != ink || shown[middle * ClientWidth + ClientWidth - 1] != ink)
        return ::testing::AssertionFailure() << "no border around the band";
    // The margin inside the border is all fill; the text is all ink or fill.
    int inked = 0;
    for (int y = band.top + 1; y < band.bottom - 1; ++y) {
        for (int x = 1; x < ClientWidth - 1; ++x) {
            unsigned int pixel = shown[y * ClientWidth + x];
            int margin = x < 4 || x > ClientWidth - 5 || y < band.top + 4 || y > band.bottom - 5;
            if (pixel == ink && !margin)
                ++inked;
            else if (pixel != fill)
                return ::testing::AssertionFailure() << "0x" << std::hex << pixel << std::dec << " at (" << x << ", "
                                                     << y << ") in the band";
        }
    }
    if (inked < 50)
        return ::testing::AssertionFailure() << "hardly any text: " << inked << " pixels";
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult SamePixels(const std::vector<unsigned int>& before,
                                             const std::vector<unsigned int>& after)
{
    int wrong = 0, first = -1;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i] != after[i]) {
            if (first < 0)
                first = (int)i;
            ++wrong;
        }
    }
    if (wrong == 0 && before.size() == after.size())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ, the first at (" << first % ClientWidth << ", "
                                         << first / ClientWidth << ")";
}
