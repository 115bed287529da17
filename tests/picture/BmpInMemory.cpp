#include "picture/BmpInMemory.h"
#include <string.h>
#include "picture/BmpDecode.h"

int ReadBmpInMemory(const unsigned char* file, size_t size, DibInMemory* dib)
{
    dib->block.clear();
    dib->pixels.clear();
    if (size < BmpHeadersSize || size > 0xFFFFFFFFu)
        return 0;
    BmpReadPlan plan;
    if (!PlanBmpRead(file, (unsigned int)size, &plan))
        return 0;
    dib->width = plan.width;
    dib->height = plan.height;

    // Exactly sized heap blocks: one byte too many read or written is a fault.
    unsigned char* block = new unsigned char[plan.blockBytes]();
    unsigned char* buffer = new unsigned char[plan.bufferBytes ? plan.bufferBytes : 1]();
    memcpy(block, file + BmpFileHeaderSize, BmpInfoHeaderSize);
    memcpy(block + BmpInfoHeaderSize, file + plan.tableOffset, plan.tableBytes);
    memcpy(buffer, file + plan.pixelOffset, plan.pixelBytes);
    unsigned char* pixels = buffer;
    unsigned int pixelBytes = plan.bufferBytes;
    if (plan.decodeRle8) {
        pixels = new unsigned char[plan.imageBytes]();
        pixelBytes = plan.imageBytes;
        DecodeRle8(buffer, plan.pixelBytes, pixels, plan.width, plan.height);
        delete[] buffer;
    }
    PrepareInfoBlock(block, plan, plan.pixelBytes);
    dib->block.assign(block, block + plan.blockBytes);
    dib->pixels.assign(pixels, pixels + pixelBytes);
    delete[] block;
    delete[] pixels;
    return 1;
}

static unsigned int Field32(const std::vector<unsigned char>& block, size_t at)
{
    return block[at] | (block[at + 1] << 8) | (block[at + 2] << 16) | ((unsigned int)block[at + 3] << 24);
}

int DescriptionFitsBuffers(const DibInMemory& dib)
{
    const std::vector<unsigned char>& block = dib.block;
    if (block.size() < 40)
        return 0;
    unsigned long long headerSize = Field32(block, 0);
    long long width = (int)Field32(block, 4);
    long long height = (int)Field32(block, 8);
    unsigned int bitCount = block[14] | (block[15] << 8);
    unsigned int compression = Field32(block, 16);
    unsigned int sizeImage = Field32(block, 20);
    unsigned long long colours = Field32(block, 32);
    if (colours == 0 && bitCount <= 8)
        colours = 1ull << bitCount;
    unsigned long long masks = compression == 3 ? 3 : 0;
    if (headerSize + (masks + colours) * 4 > block.size())
        return 0;
    if (width <= 0 || height == 0)
        return 0;
    unsigned long long rows = height < 0 ? -height : height;
    switch (compression) {
    case 0:
    case 3:
        return ((unsigned long long)width * bitCount + 31) / 32 * 4 * rows <= dib.pixels.size();
    case 1:
    case 2:
        return sizeImage > 0 && sizeImage <= dib.pixels.size();
    default:
        return 0;
    }
}
