// Reading pictures back from the system, for comparing them pixel by pixel.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

// The bitmap's pixels as 0x00RRGGBB, top row first; width and height filled.
std::vector<unsigned int> BitmapColours(HBITMAP bitmap, int* width, int* height);

// The picture the system itself makes of a well-made file's description and
// pixel data (compressed ones and the core header included), read back like
// BitmapColours.
std::vector<unsigned int> SystemColours(const std::vector<unsigned char>& file);

// A file of the test's own in the temporary folder; deleted with the object.
class TempFile {
public:
    explicit TempFile(const std::vector<unsigned char>& bytes);
    ~TempFile();
    const char* Name() const { return name; }

private:
    char name[MAX_PATH];
};

// The window's pending messages handled, its paints among them.
void PumpMessages(HWND window);
// The window on top of all others, near the screen's top left corner, and
// painted: the screen then shows it whole, as ClientColours reads it.
void ShowOnTop(HWND window);

// What the window's client area shows, as BitmapColours gives it.
std::vector<unsigned int> ClientColours(HWND window, int* width, int* height);

// A system colour as 0x00RRGGBB.
unsigned int SystemColour(int index);
