// Where the background picture goes, when the picture options reload it, and
// that the picture object deletes what it replaces.
#include <string.h>
#include "options/OptionsDialog.h"
#include "picture/GdiWatch.h"
#include "picture/LayoutCases.h"
#include "picture/PictureFixture.h"

namespace {

// Gives the shared fixture this name, under which the tests below are registered and reported.
typedef PictureFixture BackgroundPictureTest;

// The picture's own layout: the client area's size, the picture's size and the
// two switches, each passed on to the arithmetic where it belongs.
TEST_F(BackgroundPictureTest, LayoutFollowsTheWorkedExamplesForEachSize)
{
    for (size_t i = 0; i < LayoutCaseCount; ++i) {
        const LayoutCase& c = LayoutCases[i];
        // Only the two sizes are filled in. Layout needs no bitmap, so the arithmetic can be
        // checked without a window or a file.
        BackgroundPicture picture;
        picture.pictureWidth = c.pictureWidth;
        picture.pictureHeight = c.pictureHeight;
        app->settings->StretchBMP = c.stretch;
        app->settings->AspectRatio = c.aspect;
        // No value from an earlier step can pass for a result: a field that Layout failed to set
        // would still hold -1.
        picture.drawWidth = picture.drawHeight = picture.drawX = picture.drawY = -1;
        picture.Layout(c.clientWidth, c.clientHeight, *app->settings);
        EXPECT_TRUE(HasLayoutOf(c, picture.drawWidth, picture.drawHeight, picture.drawX, picture.drawY))
            << "case " << i;
    }
}

// The window measures its client area for the layout.
TEST_F(BackgroundPictureTest, WindowLaysThePictureOutInItsClientArea)
{
    // Set before the window is created, so that the first layout already uses it.
    app->settings->AspectRatio = 1;
    CreateWindowNow();
    RECT client;
    GetClientRect(window, &client);
    // A second object laid out by the same method with the size of the instruction card. The test
    // is thus about what the window passes in, its client size and settings, and not about the
    // arithmetic.
    BackgroundPicture expected;
    expected.pictureWidth = 270;
    expected.pictureHeight = 184;
    expected.Layout(client.right, client.bottom, *app->settings);
    EXPECT_EQ(expected.drawWidth, app->picture.drawWidth);
    EXPECT_EQ(expected.drawHeight, app->picture.drawHeight);
    EXPECT_EQ(expected.drawX, app->picture.drawX);
    EXPECT_EQ(expected.drawY, app->picture.drawY);
}

TEST_F(BackgroundPictureTest, DefaultSettingsShowTheInstructionCardScaledToTheClientArea)
{
    CreateWindowNow();
    EXPECT_EQ(0, app->settings->UseBMP);
    EXPECT_EQ(1, app->picture.Loaded());
    EXPECT_EQ(270, app->picture.pictureWidth);
    EXPECT_EQ(184, app->picture.pictureHeight);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(270, client.right);
    // The client area is one row higher than the card, and the card still keeps its 184 rows. A
    // picture from a file, under the same switches, fills all 185, as the table further down
    // shows.
    EXPECT_EQ(185, client.bottom);
    EXPECT_EQ(270, app->picture.drawWidth);
    EXPECT_EQ(184, app->picture.drawHeight);
    EXPECT_EQ(0, app->picture.drawX);
    EXPECT_EQ(0, app->picture.drawY);
}

TEST_F(BackgroundPictureTest, UseWithAnEmptyNameAtStartShowsNoPicture)
{
    // The window loads its picture while it is created, so the settings must be in place before.
    // An empty name does not bring the instruction card back.
    app->settings->UseBMP = 1;
    app->settings->BMPFileName[0] = '\0';
    CreateWindowNow();
    EXPECT_EQ(0, app->picture.Loaded());
}

// What a load or a replacement puts in the picture's place is the only
// bitmap left: the one it replaces is deleted, whether the new one could be
// read or not.
TEST_F(BackgroundPictureTest, PictureDeletesWhatItReplaces)
{
    CreateWindowNow();
    HBITMAP card = app->picture.bitmap;
    StartWith(1, 1, 0, fileA->Name());
    // GetObjectType returns 0 for a handle that no longer names a GDI object, which is how these
    // tests see a deletion.
    EXPECT_EQ(0, GetObjectType(card)) << "the card is gone";
    EXPECT_EQ(20, app->picture.pictureWidth);
    HBITMAP first = app->picture.bitmap;
    StartWith(1, 1, 0, MissingFile);
    EXPECT_EQ(0, app->picture.Loaded());
    EXPECT_EQ(0, GetObjectType(first)) << "a picture that cannot be read still replaces the one shown";

    // Replace takes the bitmap over: the next Replace deletes it, so the test must not delete it
    // itself.
    HBITMAP made = CreateBitmap(4, 3, 1, 32, NULL);
    app->picture.Replace(made, 4, 3);
    EXPECT_EQ(made, app->picture.bitmap);
    EXPECT_EQ(4, app->picture.pictureWidth);
    EXPECT_EQ(3, app->picture.pictureHeight);
    app->picture.Replace(NULL, 0, 0);
    EXPECT_EQ(0, GetObjectType(made));
    EXPECT_EQ(0, app->picture.Loaded());
}

// The values index the names array in the test below, so both must keep the same order.
enum Name { Empty, FileA, FileB, Missing };

// One call of ApplyPictureOptions: the options held before, the new ones, and what must follow.
// "reloaded" means that the old bitmap was deleted, and "result" is the returned value, 1 when the
// name should be saved. A width of -1 leaves the sizes unchecked.
struct ApplyCase {
    const char* what;
    int use, stretch, aspect;   // held before
    Name name;
    int newUse, newStretch, newAspect;
    Name newName;
    int rewriteA;               // 1: file A gets B's picture just before
    int reloaded, loaded, pictureWidth, drawWidth, drawHeight, result;
};

// A reload takes place when the use switch changes, or when the name changes while use is on. The
// result is 1 when the name differs and is either empty or that of a readable file. The sizes
// follow from a 20 by 10 picture in a client area of 270 by 185: stretched it fills the area,
// unstretched it stays 20 by 10, and with its aspect kept it grows 13.5 times to 270 by 135.
const ApplyCase ApplyCases[] = {
    { "use switched on", 0, 1, 0, Empty, 1, 1, 0, FileA, 0, 1, 1, 20, 270, 185, 1 },
    { "use switched on, same name", 0, 1, 0, FileA, 1, 1, 0, FileA, 0, 1, 1, 20, 270, 185, 0 },
    { "use switched off", 1, 1, 0, FileA, 0, 1, 0, FileA, 0, 1, 1, 270, 270, 184, 0 },
    { "use on, same name, file changed meanwhile", 1, 1, 0, FileA, 1, 1, 0, FileA, 1, 0, 1, 20, 270, 185, 0 },
    { "use on, name changed", 1, 1, 0, FileA, 1, 1, 0, FileB, 0, 1, 1, 30, 270, 185, 1 },
    { "name changed while unused", 0, 1, 0, FileA, 0, 1, 0, FileB, 0, 0, 1, 270, 270, 184, 1 },
    { "missing name while unused", 0, 1, 0, FileA, 0, 1, 0, Missing, 0, 0, 1, 270, 270, 184, 0 },
    { "empty name while unused", 0, 1, 0, FileA, 0, 1, 0, Empty, 0, 0, 1, 270, 270, 184, 1 },
    { "only stretch changed", 1, 1, 0, FileA, 1, 0, 0, FileA, 0, 0, 1, 20, 20, 10, 0 },
    { "only aspect changed", 1, 1, 0, FileA, 1, 1, 1, FileA, 0, 0, 1, 20, 270, 135, 0 },
    { "missing file with use on", 1, 1, 0, FileA, 1, 1, 0, Missing, 0, 1, 0, -1, -1, -1, 0 },
    { "empty name with use on", 1, 1, 0, FileA, 1, 1, 0, Empty, 0, 1, 0, -1, -1, -1, 1 },
};

TEST_F(BackgroundPictureTest, ApplyingOptionsReloadsRelaysAndTellsWhetherToSaveTheName)
{
    CreateWindowNow();
    for (size_t i = 0; i < sizeof ApplyCases / sizeof ApplyCases[0]; ++i) {
        const ApplyCase& c = ApplyCases[i];
        SCOPED_TRACE(c.what);
        // Fresh files for each case, so a rewritten file A does not affect the cases after it.
        TempFile a(PatternFile(20, 10));
        TempFile b(PatternFile(30, 15));
        const char* names[] = { "", a.Name(), b.Name(), MissingFile };
        StartWith(c.use, c.stretch, c.aspect, names[c.name]);
        ASSERT_EQ(1, app->picture.Loaded());
        HBITMAP before = app->picture.bitmap;
        if (c.rewriteA) {
            TempFile rewritten(PatternFile(30, 15));
            // File A now holds a picture 30 wide. The expected width stays 20, which proves that
            // the file was not read again.
            ASSERT_TRUE(CopyFileA(rewritten.Name(), a.Name(), FALSE));
        }
        char name[260];
        lstrcpyA(name, names[c.newName]);

        PictureOptions options = { c.newUse, c.newStretch, c.newAspect, name };
        EXPECT_EQ(c.result, app->ApplyPictureOptions(options));
        EXPECT_EQ(c.reloaded, GetObjectType(before) == 0 ? 1 : 0);
        EXPECT_EQ(c.loaded, app->picture.Loaded());
        if (c.loaded && !c.reloaded) {
            // Without a reload the very same bitmap must stay, not an equal copy.
            EXPECT_EQ(before, app->picture.bitmap);
        }
        if (c.pictureWidth >= 0) {
            EXPECT_EQ(c.pictureWidth, app->picture.pictureWidth);
            EXPECT_EQ(c.drawWidth, app->picture.drawWidth);
            EXPECT_EQ(c.drawHeight, app->picture.drawHeight);
        }
        // Everything is held, a missing file's name included.
        EXPECT_EQ(c.newUse, app->settings->UseBMP);
        EXPECT_EQ(c.newStretch, app->settings->StretchBMP);
        EXPECT_EQ(c.newAspect, app->settings->AspectRatio);
        EXPECT_STREQ(names[c.newName], app->settings->BMPFileName);
    }
}

TEST_F(BackgroundPictureTest, LayoutChangesWithNoPictureHarmNothing)
{
    app->settings->UseBMP = 1;
    CreateWindowNow();
    ASSERT_EQ(0, app->picture.Loaded());
    // Both layout switches change while use stays on and the name stays empty, so a new layout is
    // asked for with nothing to lay out. The drawn size must come out as 0.
    const PictureOptions options = { 1, 0, 1, "" };
    EXPECT_EQ(0, app->ApplyPictureOptions(options));
    EXPECT_EQ(0, app->picture.Loaded());
    EXPECT_EQ(0, app->picture.drawWidth);
    EXPECT_EQ(0, app->picture.drawHeight);
}

TEST_F(BackgroundPictureTest, AHundredReloadsLeaveNoObjectBehind)
{
    CreateWindowNow();
    // The system's own count, where it keeps one: Wine gives none.
    DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    // Counting starts after the window has its first picture, so that bitmap is not among the
    // objects watched.
    WatchGdi();
    char name[260];
    lstrcpyA(name, fileA->Name());
    for (int i = 0; i < 100; ++i) {
        // Use flips on every round, file for even numbers and card for odd ones, so each call does
        // reload. Every third round also keeps the aspect.
        const PictureOptions options = { i % 2 == 0, 1, i % 3 == 0, name };
        app->ApplyPictureOptions(options);
        // Each reload paints at once, through a memory device context.
        ASSERT_EQ(1, app->picture.Loaded()) << "reload " << i;
    }
    // A bitmap and a memory context for each reload, at the least.
    EXPECT_GE(TheGdiWatch.made, 200);
    // Of all the objects made since the watch began, one is left: the bitmap now shown.
    ASSERT_EQ(1u, TheGdiWatch.objects.size());
    EXPECT_EQ((void*)app->picture.bitmap, *TheGdiWatch.objects.begin());
    EXPECT_TRUE(TheGdiWatch.windowDcs.empty());
    if (before != 0) {
        // Round 99 ends on the card, as the test began, so the two counts compare like with like.
        EXPECT_EQ(before, GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    }

    // Destroying the window must release the last bitmap too. The watch ends only afterwards, or
    // that deletion would not be seen.
    DestroyWindow(window);
    EXPECT_TRUE(TheGdiWatch.objects.empty());
    UnwatchGdi();
}

}  // namespace
