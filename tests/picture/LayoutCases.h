// Where the background picture goes for given sizes and switches: the default
// picture's worked examples, then pictures of other sizes.
#pragma once
#include <gtest/gtest.h>
#include <stddef.h>

struct LayoutCase {
    int clientWidth, clientHeight;
    int pictureWidth, pictureHeight;
    int stretch, aspect;
    int drawWidth, drawHeight, drawX, drawY;
};

extern const LayoutCase LayoutCases[];
extern const size_t LayoutCaseCount;

// Success when the drawn size and place are the case's; otherwise says the case,
// what it expects and what came.
::testing::AssertionResult HasLayoutOf(const LayoutCase& c, int drawWidth, int drawHeight, int drawX, int drawY);
