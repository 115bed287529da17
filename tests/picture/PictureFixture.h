// The program's main window, built in the test's own process from the
// program's own code and resources, with picture files of the test's own.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "app/AppWindow.h"
#include "picture/Dib.h"
#include "settings/Settings.h"

class PictureFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the main window with the settings as they stand.
    void CreateWindowNow();
    // Deletes the picture and loads the one these settings choose, the way
    // the window does at start-up.
    void StartWith(int use, int stretch, int aspect, const char* name);

    AppWindow* app;
    HWND window;
    std::unique_ptr<TempFile> fileA;   // 20 x 10, 24 bits
};

extern const char MissingFile[];

// A 24-bit picture file of the given size whose pixels differ from each other,
// stored bottom-up, or top-down for a negative height.
std::vector<unsigned char> PatternFile(int width, int height);
std::vector<unsigned int> PatternColours(int width, int height);
