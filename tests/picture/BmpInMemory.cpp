#include "picture/BmpInMemory.h"
#include <stdlib.h>
#include <string.h>

namespace {

// A zero-filled heap block of exactly the size asked for, as the reader's
// movable blocks are; null when it is larger than this harness makes.
unsigned char* MakeBuffer(unsigned int size)
{
    if (size > LargestMadeBuffer)
        return NULL;
    // An empty request still gets one byte, since calloc may return null for zero and null is
    // taken as a failure by the caller.
    return (unsigned char*)calloc(size ? size : 1, 1);
}

unsigned int Field32(const unsigned char* bytes, size_t at)
{
    // The top byte is made unsigned before the shift, as 0x80 << 24 does not fit in an int.
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | ((unsigned int)bytes[at + 3] << 24);
}

unsigned int Field16(const unsigned char* bytes, size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8);
}

// Rows of the picture as its header describes them, in 64 bits.
unsigned long long RowsBytes(long long width, unsigned int bitCount, unsigned long long rows)
{
    return ((unsigned long long)width * bitCount + 31) / 32 * 4 * rows;
}

}  // namespace

DibInMemory::DibInMemory() : block(NULL), blockBytes(0), pixels(NULL), pixelBytes(0), width(0), height(0)
{
    memset(&plan, 0, sizeof plan);
}

DibInMemory::~DibInMemory()
{
    free(block);
    free(pixels);
}

int ReadBmpInMemory(const unsigned char* file, size_t size, DibInMemory* dib)
{
    free(dib->block);
    free(dib->pixels);
    dib->block = NULL;
    dib->pixels = NULL;
    dib->blockBytes = 0;
    dib->pixelBytes = 0;
    // The headers as the reader reads them: as many of their bytes as the
    // file has, the rest zero, and the core header's 12 or all 40 there.
    if (size < BmpFileHeaderSize + 4 || size > 0xFFFFFFFFu)
        return 0;
    unsigned char headers[BmpHeadersSize] = {};
    memcpy(headers, file, size < BmpHeadersSize ? size : BmpHeadersSize);
    if (size < BmpFileHeaderSize + BmpInfoBytesRead(headers + BmpFileHeaderSize))
        return 0;
    if (!PlanBmpRead(headers, (unsigned int)size, &dib->plan))
        return 0;
    const BmpReadPlan& plan = dib->plan;
    dib->width = plan.width;
    dib->height = plan.height;

    dib->block = MakeBuffer(plan.blockBytes);
    if (!dib->block)
        return 0;
    dib->blockBytes = plan.blockBytes;
    memcpy(dib->block, headers + BmpFileHeaderSize, BmpInfoHeaderSize);
    memcpy(dib->block + BmpInfoHeaderSize, file + plan.tableOffset, plan.tableBytes);
    unsigned char* buffer = MakeBuffer(plan.bufferBytes);
    if (buffer)
        memcpy(buffer, file + plan.pixelOffset, plan.pixelBytes);
    if (plan.decodeRle8) {
        dib->pixels = buffer ? MakeBuffer(plan.imageBytes) : NULL;
        dib->pixelBytes = plan.imageBytes;
        if (dib->pixels)
            DecodeRle8(buffer, plan.pixelBytes, dib->pixels, plan.width, plan.height);
        free(buffer);
    } else {
        dib->pixels = buffer;
        dib->pixelBytes = plan.bufferBytes;
    }
    PrepareInfoBlock(dib->block, plan, plan.pixelBytes);
    return 1;
}

int PlanFitsFile(const unsigned char* file, size_t fileSize, const BmpReadPlan& plan)
{
    // The core header's fields are 16 bits, and it has no compression.
    const unsigned char* info = file + BmpFileHeaderSize;
    int core = fileSize >= BmpFileHeaderSize + 4 && Field32(info, 0) == BmpCoreHeaderSize;
    if (fileSize < BmpFileHeaderSize + (core ? BmpCoreHeaderSize : BmpInfoHeaderSize) || plan.coreHeader != core)
        return 0;
    unsigned int bitCount = core ? Field16(info, 10) : Field16(info, 14);
    unsigned int compression = core ? BmpUncompressed : Field32(info, 16);
    int width = core ? (int)Field16(info, 4) : (int)Field32(info, 4);
    int height = core ? (int)Field16(info, 6) : (int)Field32(info, 8);
    unsigned long long rows = height < 0 ? 0ull - (long long)height : (unsigned long long)height;
    if (plan.width != width || (unsigned long long)plan.height != rows || plan.width <= 0 || rows == 0)
        return 0;
    if (core && bitCount <= 8 && plan.tableBytes != 3u << bitCount)
        return 0;

    // Every read stays inside the file and inside the buffer it fills.
    if ((unsigned long long)plan.tableOffset + plan.tableBytes > fileSize)
        return 0;
    if (BmpInfoHeaderSize + (unsigned long long)plan.tableBytes > plan.blockBytes)
        return 0;
    if ((unsigned long long)plan.pixelOffset + plan.pixelBytes != fileSize || plan.pixelBytes > plan.bufferBytes)
        return 0;

    // The block has room for every colour index the pixels can hold.
    if (bitCount <= 8 && plan.blockBytes < BmpInfoHeaderSize + (4u << bitCount))
        return 0;
    unsigned long long image = RowsBytes(plan.width, bitCount, rows);
    if (image != plan.imageBytes || image > MaxBmpPixelArrayBytes)
        return 0;
    if (plan.decodeRle8 != (compression == BmpRle8 && bitCount == 8))
        return 0;
    // Uncompressed rows are handed on from the pixel buffer: all of them.
    if ((compression == BmpUncompressed || compression == BmpBitFields) && plan.bufferBytes < image)
        return 0;
    return 1;
}

int DescriptionFitsBuffers(const DibInMemory& dib)
{
    const unsigned char* block = dib.block;
    if (!block || dib.blockBytes < BmpInfoHeaderSize)
        return 0;
    unsigned long long headerSize = Field32(block, 0);
    long long width = (int)Field32(block, 4);
    long long height = (int)Field32(block, 8);
    unsigned int bitCount = Field16(block, 14);
    unsigned int compression = Field32(block, 16);
    unsigned int sizeImage = Field32(block, 20);
    unsigned long long colours = Field32(block, 32);
    // A zero count means the full table up to 8 bits, 16 entries at 4 bits; above that it means no
    // table.
    if (colours == 0 && bitCount <= 8)
        colours = 1ull << bitCount;
    unsigned long long masks = compression == BmpBitFields ? 3 : 0;
    if (headerSize + (masks + colours) * 4 > dib.blockBytes)
        return 0;
    if (width <= 0 || height == 0)
        return 0;
    unsigned long long rows = height < 0 ? -height : height;
    if (width != dib.plan.width || rows != (unsigned long long)dib.plan.height)
        return 0;
    // Decoded pixels still described as compressed would be decoded a second time.
    if (dib.plan.decodeRle8 && compression != BmpUncompressed)
        return 0;
    switch (compression) {
    case BmpUncompressed:
    case BmpBitFields:
        return RowsBytes(width, bitCount, rows) <= dib.pixelBytes;
    case BmpRle8:
    case BmpRle4:
        // Compressed data has no length that follows from width and height, so the description
        // must state one that is not zero and stays within the buffer.
        return sizeImage > 0 && sizeImage <= dib.pixelBytes;
    default:
        return 0;
    }
}
