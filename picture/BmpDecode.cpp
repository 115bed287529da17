#include "picture/BmpDecode.h"
#include <stddef.h>
#include <string.h>

// Offsets inside the 40-byte info header.
static const unsigned int InfoSizeAt = 0;
static const unsigned int WidthAt = 4;
static const unsigned int HeightAt = 8;
static const unsigned int PlanesAt = 12;
static const unsigned int BitCountAt = 14;
static const unsigned int CompressionAt = 16;
static const unsigned int SizeImageAt = 20;
static const unsigned int ClrUsedAt = 32;
// bfOffBits inside the 14-byte file header.
static const unsigned int OffBitsAt = 10;
// Three DWORD masks, red, green and blue: behind a 40-byte header, or the
// fields that follow the first 40 bytes of a longer one.
static const unsigned int BitFieldMaskBytes = 12;
// Offsets inside the 12-byte core header, and the size of its table's entries.
static const unsigned int CoreWidthAt = 4;
static const unsigned int CoreHeightAt = 6;
static const unsigned int CoreBitCountAt = 10;
static const unsigned int CoreEntryBytes = 3;
static const unsigned int EntryBytes = 4;

int ReadLittleEndian16(const unsigned char* bytes)
{
    return bytes[0] | (bytes[1] << 8);
}

unsigned int ReadLittleEndian32(const unsigned char* bytes)
{
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | ((unsigned int)bytes[3] << 24);
}

static void WriteLittleEndian16(unsigned char* bytes, unsigned int value)
{
    bytes[0] = (unsigned char)value;
    bytes[1] = (unsigned char)(value >> 8);
}

static void WriteLittleEndian32(unsigned char* bytes, unsigned int value)
{
    WriteLittleEndian16(bytes, value & 0xFFFF);
    WriteLittleEndian16(bytes + 2, value >> 16);
}

unsigned long long BmpRowBytes(unsigned long long width, unsigned int bitCount)
{
    return (width * bitCount + 31) / 32 * 4;
}

// The variants the reader makes pictures of.  Compressed pictures are
// bottom-up by definition; the system is given only what it can take.  The
// core header knows no 16 or 32 bits.
static int IsReadableFormat(unsigned int bitCount, unsigned int compression, int height, int core)
{
    switch (compression) {
    case BmpUncompressed:
        return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 ||
               (!core && (bitCount == 16 || bitCount == 32));
    case BmpRle8:
        return bitCount == 8 && height > 0;
    case BmpRle4:
        return bitCount == 4 && height > 0;
    case BmpBitFields:
        return bitCount == 16 || bitCount == 32;
    default:
        return 0;
    }
}

unsigned int BmpInfoBytesRead(const unsigned char* info)
{
    return ReadLittleEndian32(info + InfoSizeAt) == BmpCoreHeaderSize ? BmpCoreHeaderSize : BmpInfoHeaderSize;
}

int PlanBmpRead(const unsigned char* headers, unsigned int fileSize, BmpReadPlan* plan)
{
    memset(plan, 0, sizeof *plan);
    if (fileSize < BmpFileHeaderSize + BmpCoreHeaderSize || headers[0] != 'B' || headers[1] != 'M')
        return 0;
    const unsigned char* info = headers + BmpFileHeaderSize;
    if (fileSize < BmpFileHeaderSize + BmpInfoBytesRead(info))
        return 0;
    unsigned int infoSize = ReadLittleEndian32(info + InfoSizeAt);
    int core = infoSize == BmpCoreHeaderSize;
    int width = core ? ReadLittleEndian16(info + CoreWidthAt) : (int)ReadLittleEndian32(info + WidthAt);
    int height = core ? ReadLittleEndian16(info + CoreHeightAt) : (int)ReadLittleEndian32(info + HeightAt);
    unsigned int bitCount = (unsigned int)ReadLittleEndian16(info + (core ? CoreBitCountAt : BitCountAt));
    unsigned int compression = core ? BmpUncompressed : ReadLittleEndian32(info + CompressionAt);
    unsigned int clrUsed = core ? 0 : ReadLittleEndian32(info + ClrUsedAt);
    unsigned int offBits = ReadLittleEndian32(headers + OffBitsAt);

    // A top-down picture is reported by its size; the sign stays in the
    // description handed on.  The most negative value has no positive twin.
    unsigned int rows = height < 0 ? 0u - (unsigned int)height : (unsigned int)height;
    plan->width = width;
    plan->height = (int)rows;

    if ((!core && infoSize < BmpInfoHeaderSize) || !IsReadableFormat(bitCount, compression, height, core))
        return 0;
    if (width <= 0 || height == 0 || rows > 0x7FFFFFFFu)
        return 0;
    unsigned long long imageBytes = BmpRowBytes((unsigned int)width, bitCount) * rows;
    if (imageBytes > MaxBmpPixelArrayBytes)
        return 0;

    // Masks follow the first 40 bytes of the header; a colour table its end.
    unsigned long long tableOffset = BmpFileHeaderSize + BmpInfoBytesRead(info);
    if (bitCount <= 8) {
        // The colour table follows the whole info header, however long; the
        // block always has room for every index the pixels can hold.
        unsigned int room = 1u << bitCount;
        unsigned int entries = clrUsed == 0 || clrUsed > room ? room : clrUsed;
        tableOffset = (unsigned long long)BmpFileHeaderSize + infoSize;
        plan->tableBytes = entries * (core ? CoreEntryBytes : EntryBytes);
        plan->blockBytes = BmpInfoHeaderSize + room * EntryBytes;
        plan->colourCount = clrUsed == 0 ? 0 : entries;
    } else if (compression == BmpBitFields) {
        plan->tableBytes = BitFieldMaskBytes;
        plan->blockBytes = BmpInfoHeaderSize + BitFieldMaskBytes;
    } else {
        // A table announced for 16 bits and more only speeds up palette
        // devices: it is left in the file.
        plan->blockBytes = BmpInfoHeaderSize;
    }
    if (tableOffset + plan->tableBytes > fileSize || offBits > fileSize)
        return 0;
    plan->tableOffset = (unsigned int)tableOffset;
    plan->pixelOffset = offBits;
    plan->pixelBytes = fileSize - offBits;
    plan->imageBytes = (unsigned int)imageBytes;
    plan->decodeRle8 = compression == BmpRle8;
    plan->coreHeader = core;
    if (compression == BmpRle8 || compression == BmpRle4) {
        if (plan->pixelBytes == 0)
            return 0;
        plan->bufferBytes = plan->pixelBytes;
    } else {
        // Rows missing at the end of the file read as colour index 0 (black).
        plan->bufferBytes = plan->pixelBytes > plan->imageBytes ? plan->pixelBytes : plan->imageBytes;
    }
    return 1;
}

// The core header and its table as the info header of the same picture, the
// table's entries widened in place from the last one back, so that no entry
// is written over before it is read.
static void WidenCoreHeader(unsigned char* block, const BmpReadPlan& plan)
{
    unsigned int bitCount = (unsigned int)ReadLittleEndian16(block + CoreBitCountAt);
    unsigned char* table = block + BmpInfoHeaderSize;
    for (unsigned int i = plan.tableBytes / CoreEntryBytes; i-- > 0;) {
        const unsigned char* entry = table + i * CoreEntryBytes;
        unsigned char blue = entry[0], green = entry[1], red = entry[2];
        unsigned char* widened = table + i * EntryBytes;
        widened[0] = blue;
        widened[1] = green;
        widened[2] = red;
        widened[3] = 0;
    }
    memset(block, 0, BmpInfoHeaderSize);
    WriteLittleEndian32(block + WidthAt, (unsigned int)plan.width);
    WriteLittleEndian32(block + HeightAt, (unsigned int)plan.height);
    WriteLittleEndian16(block + PlanesAt, 1);
    WriteLittleEndian16(block + BitCountAt, bitCount);
}

void PrepareInfoBlock(unsigned char* block, const BmpReadPlan& plan, unsigned int pixelDataBytes)
{
    if (plan.coreHeader)
        WidenCoreHeader(block, plan);
    // The block holds only the first 40 bytes of a longer header.
    WriteLittleEndian32(block + InfoSizeAt, BmpInfoHeaderSize);
    WriteLittleEndian32(block + ClrUsedAt, plan.colourCount);
    if (plan.decodeRle8)
        WriteLittleEndian32(block + CompressionAt, BmpUncompressed);
    // The system reads a compressed stream as far as the image size says.
    if (ReadLittleEndian32(block + CompressionAt) == BmpRle4)
        WriteLittleEndian32(block + SizeImageAt, pixelDataBytes);
    else
        WriteLittleEndian32(block + SizeImageAt, plan.imageBytes);
}

static unsigned int Advance(unsigned int position, unsigned int by, unsigned int limit)
{
    // Positions stop at the edge: nothing beyond it is written anyway, and a
    // long stream cannot make them wrap around.
    return by >= limit - position ? limit : position + by;
}

int DecodeRle8(const unsigned char* stream, unsigned int streamBytes, unsigned char* pixels, int width, int height)
{
    const unsigned int columns = (unsigned int)width;
    const unsigned int rows = (unsigned int)height;
    // The caller's buffer holds rowBytes * height bytes, so the product fits.
    const size_t rowBytes = (size_t)BmpRowBytes(columns, 8);
    unsigned int x = 0;
    unsigned int y = 0;
    unsigned int at = 0;
    while (streamBytes - at >= 2) {
        unsigned int count = stream[at];
        unsigned int value = stream[at + 1];
        at += 2;
        unsigned char* row = pixels + rowBytes * y;
        if (count > 0) {
            unsigned int end = Advance(x, count, columns);
            if (y < rows)
                memset(row + x, (int)value, end - x);
            x = end;
        } else if (value == 0) {
            x = 0;
            y = Advance(y, 1, rows);
        } else if (value == 1) {
            return 1;
        } else if (value == 2) {
            if (streamBytes - at < 2)
                return 0;
            x = Advance(x, stream[at], columns);
            y = Advance(y, stream[at + 1], rows);
            at += 2;
        } else {
            unsigned int present = value < streamBytes - at ? value : streamBytes - at;
            unsigned int end = Advance(x, present, columns);
            if (y < rows)
                memcpy(row + x, stream + at, end - x);
            x = Advance(x, value, columns);
            if (present < value)
                return 0;
            at += value;
            // Codes start on even offsets: an odd run is followed by a pad byte.
            if ((value & 1) && at < streamBytes)
                ++at;
        }
    }
    return 0;
}
