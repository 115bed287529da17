/*
 * Turns bitmaps, picture files and window contents into arrays of 0x00RRGGBB that tests can
 * compare directly. SystemColours and ClientColours each make a temporary bitmap, pass it to
 * BitmapColours for reading and then delete it. The window helpers dispatch pending messages
 * first, so that painting is done before the pixels are copied.
 */
#include "picture/Dib.h"
#include <string.h>

std::vector<unsigned int> BitmapColours(HBITMAP bitmap, int* width, int* height)
{
    BITMAP shape;
    *width = *height = 0;
    // A null or unreadable handle gives an empty vector and 0 x 0, which is also how a failed
    // CreateDIBitmap in SystemColours shows.
    if (!bitmap || !GetObjectA(bitmap, sizeof shape, &shape))
        return std::vector<unsigned int>();
    *width = shape.bmWidth;
    *height = shape.bmHeight;
    BITMAPINFO info;
    ZeroMemory(&info, sizeof info);
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = shape.bmWidth;
    // Negative height asks for the top row first; a positive one would put the bottom row at index
    // 0.
    info.bmiHeader.biHeight = -shape.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<unsigned int> colours((size_t)shape.bmWidth * shape.bmHeight);
    HDC screen = GetDC(NULL);
    GetDIBits(screen, bitmap, 0, shape.bmHeight, &colours[0], &info, DIB_RGB_COLORS);
    ReleaseDC(NULL, screen);
    // The top byte of a 32-bit BI_RGB pixel carries no colour, so it is cleared before anything is
    // compared.
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] &= 0xFFFFFF;
    return colours;
}

std::vector<unsigned int> SystemColours(const std::vector<unsigned char>& file)
{
    DWORD offBits;
    // The offset of the pixel data sits at byte 10, which is not aligned for a DWORD, hence
    // memcpy.
    memcpy(&offBits, &file[10], 4);
    // What lies between the 14-byte file header and the pixels: with offBits 54, a 40-byte header
    // and no colour table. It is a copy because biSizeImage is changed below.
    std::vector<unsigned char> info(file.begin() + 14, file.begin() + offBits);
    BITMAPINFOHEADER* header = (BITMAPINFOHEADER*)&info[0];
    // A core header has no image size: the system reads it as it stands.
    if (header->biSize >= sizeof(BITMAPINFOHEADER))
        header->biSizeImage = (DWORD)(file.size() - offBits);
    HDC screen = GetDC(NULL);
    HBITMAP bitmap = CreateDIBitmap(screen, header, CBM_INIT, &file[offBits], (BITMAPINFO*)&info[0], DIB_RGB_COLORS);
    ReleaseDC(NULL, screen);
    int width, height;
    std::vector<unsigned int> colours = BitmapColours(bitmap, &width, &height);
    DeleteObject(bitmap);
    return colours;
}

TempFile::TempFile(const std::vector<unsigned char>& bytes)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    // With 0 as the number the system picks an unused name and creates the file, which
    // CREATE_ALWAYS then reopens empty.
    GetTempFileNameA(folder, "bmp", 0, name);
    HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    DWORD written = 0;
    if (!bytes.empty())
        WriteFile(file, &bytes[0], (DWORD)bytes.size(), &written, NULL);
    CloseHandle(file);
}

TempFile::~TempFile()
{
    DeleteFileA(name);
}

void PumpMessages(HWND window)
{
    MSG msg;
    while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

void ShowOnTop(HWND window)
{
    SetWindowPos(window, HWND_TOPMOST, 16, 16, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    PumpMessages(window);
}

std::vector<unsigned int> ClientColours(HWND window, int* width, int* height)
{
    RECT client;
    GetClientRect(window, &client);
    HDC target = GetDC(window);
    HBITMAP copy = CreateCompatibleBitmap(target, client.right, client.bottom);
    HDC memory = CreateCompatibleDC(target);
    HGDIOBJ previous = SelectObject(memory, copy);
    BitBlt(memory, 0, 0, client.right, client.bottom, target, 0, 0, SRCCOPY);
    // GetDIBits needs a bitmap that is not selected into a device context, so the copy is taken
    // out before BitmapColours reads it.
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(window, target);
    std::vector<unsigned int> colours = BitmapColours(copy, width, height);
    DeleteObject(copy);
    return colours;
}

unsigned int SystemColour(int index)
{
    COLORREF colour = GetSysColor(index);
    // COLORREF keeps red in the low byte: 0x00112233 becomes 0x00332211.
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}
