// The program's main window, built in the test's own process from the
// program's own code and resources, with picture files of the test's own.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "app/AppWindow.h"
#include "options/OptionsDialog.h"
#include "picture/Dib.h"
#include "settings/Settings.h"

class PictureFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the main window with the settings as they stand.
    void CreateWindowNow();
    // Loads the picture these settings choose in place of the one shown, the
    // way the window does at start-up.
    void StartWith(int use, int stretch, int aspect, const char* name);

    AppWindow* app;
    HWND window;
    std::unique_ptr<TempFile> fileA;   // 20 x 10, 24 bits
};

extern const char MissingFile[];

// The picture options as the Options dialog hands them to the window.
inline int ApplyPictureOptions(AppWindow* app, int use, int stretch, int aspect, const char* name)
{
    PictureOptions options = { use, stretch, aspect, name };
    return app->ApplyPictureOptions(options);
}

// A 24-bit picture file of the given size whose pixels differ from each other,
// stored bottom-up, or top-down for a negative height.
std::vector<unsigned char> PatternFile(int width, int height);
std::vector<unsigned int> PatternColours(int width, int height);
