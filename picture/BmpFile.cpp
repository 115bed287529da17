#include "picture/BmpFile.h"
#include "picture/BmpDecode.h"
#include <string.h>

namespace {

// A movable global block, locked for as long as the reader uses it.
struct GlobalBuffer {
    HGLOBAL memory;
    unsigned char* bytes;
};

int AllocateBuffer(GlobalBuffer* buffer, unsigned int size)
{
    // A block of no bytes could not be locked.
    buffer->memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size ? size : 1);
    buffer->bytes = buffer->memory ? (unsigned char*)GlobalLock(buffer->memory) : NULL;
    return buffer->bytes != NULL;
}

void FreeBuffer(GlobalBuffer* buffer)
{
    if (buffer->bytes)
        GlobalUnlock(buffer->memory);
    if (buffer->memory)
        GlobalFree(buffer->memory);
}

DWORD ReadAt(HANDLE file, unsigned int offset, unsigned char* bytes, unsigned int count)
{
    // The offset is unsigned: beyond 2 GB it needs the high half.
    LONG high = 0;
    DWORD got = 0;
    if (count == 0)
        return 0;
    if (SetFilePointer(file, (LONG)offset, &high, FILE_BEGIN) == INVALID_SET_FILE_POINTER &&
        GetLastError() != NO_ERROR)
        return 0;
    if (!ReadFile(file, bytes, count, &got, NULL))
        return 0;
    return got;
}

// Fills the info block (header and colour table) and the pixel buffer; what
// the file no longer holds stays zero.  Gives the bytes of pixel data read.
DWORD ReadPicture(HANDLE file, const unsigned char* headers, const BmpReadPlan& plan, unsigned char* block,
                  unsigned char* pixels)
{
    memcpy(block, headers + BmpFileHeaderSize, BmpInfoHeaderSize);
    ReadAt(file, plan.tableOffset, block + BmpInfoHeaderSize, plan.tableBytes);
    return ReadAt(file, plan.pixelOffset, pixels, plan.pixelBytes);
}

HBITMAP CreateScreenBitmap(const unsigned char* block, const unsigned char* pixels)
{
    HDC screen = GetDC(NULL);
    HBITMAP bitmap = CreateDIBitmap(screen, (const BITMAPINFOHEADER*)block, CBM_INIT, pixels,
                                    (const BITMAPINFO*)block, DIB_RGB_COLORS);
    ReleaseDC(NULL, screen);
    return bitmap;
}

}  // namespace

HBITMAP LoadBmpFile(const char* fileName, int* width, int* height)
{
    HANDLE file = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              NULL);
    if (file == INVALID_HANDLE_VALUE)
        return NULL;
    unsigned char headers[BmpHeadersSize];
    DWORD got = 0;
    if (!ReadFile(file, headers, BmpFileHeaderSize, &got, NULL) || got != BmpFileHeaderSize || headers[0] != 'B' ||
        headers[1] != 'M') {
        CloseHandle(file);
        return NULL;
    }
    // The size field of the file header is often wrong: the file system's
    // size is the one that counts.
    DWORD sizeHigh = 0;
    DWORD fileSize = GetFileSize(file, &sizeHigh);
    // A core header is 12 bytes: its file may end before 40 more are there.
    unsigned char* info = headers + BmpFileHeaderSize;
    memset(info, 0, BmpInfoHeaderSize);
    got = 0;
    if (!ReadFile(file, info, BmpInfoHeaderSize, &got, NULL) || got < 4 || got < BmpInfoBytesRead(info)) {
        CloseHandle(file);
        return NULL;
    }
    BmpReadPlan plan;
    int readable = PlanBmpRead(headers, fileSize, &plan) && sizeHigh == 0;
    if (width)
        *width = plan.width;
    if (height)
        *height = plan.height;

    GlobalBuffer block = { NULL, NULL };
    GlobalBuffer pixels = { NULL, NULL };
    GlobalBuffer decoded = { NULL, NULL };
    DWORD pixelDataBytes = 0;
    if (readable && AllocateBuffer(&block, plan.blockBytes) && AllocateBuffer(&pixels, plan.bufferBytes))
        pixelDataBytes = ReadPicture(file, headers, plan, block.bytes, pixels.bytes);
    else
        readable = 0;
    CloseHandle(file);

    const unsigned char* pixelData = pixels.bytes;
    if (readable && plan.decodeRle8) {
        if (AllocateBuffer(&decoded, plan.imageBytes))
            DecodeRle8(pixels.bytes, pixelDataBytes, decoded.bytes, plan.width, plan.height);
        else
            readable = 0;
        pixelData = decoded.bytes;
    }
    HBITMAP bitmap = NULL;
    if (readable) {
        PrepareInfoBlock(block.bytes, plan, pixelDataBytes);
        bitmap = CreateScreenBitmap(block.bytes, pixelData);
    }
    FreeBuffer(&decoded);
    FreeBuffer(&pixels);
    FreeBuffer(&block);
    return bitmap;
}
