// The layout on its own, in both builds: natively under the sanitizers, and
// under Wine with the program's own compiler and floating-point settings.
#include <gtest/gtest.h>
#include "picture/LayoutCases.h"
#include "picture/PictureLayout.h"

namespace {

TEST(PictureLayoutTest, FollowsTheWorkedExamples)
{
    for (size_t i = 0; i < LayoutCaseCount; ++i) {
        const LayoutCase& c = LayoutCases[i];
        PictureLayout layout =
            PlacePicture(c.clientWidth, c.clientHeight, c.pictureWidth, c.pictureHeight, c.stretch, c.aspect);
        EXPECT_TRUE(HasLayoutOf(c, layout.drawWidth, layout.drawHeight, layout.drawX, layout.drawY)) << "case " << i;
    }
}

}  // namespace
