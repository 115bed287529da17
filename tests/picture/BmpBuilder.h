// Small .bmp files made in the test itself, field by field, so that a test
// shows the very file it feeds the reader, wrong fields included.
#pragma once
#include <string>
#include <vector>

struct BmpBuilder {
    BmpBuilder(int width, int height, int bitCount, unsigned int compression = 0);

    // The file's bytes: file header, info header (padded to infoSize when that
    // is larger, up to 4 KB), bit-field masks, colour table, gap, pixels.  With
    // infoSize CoreHeaderSize, the core header of OS/2 1.x instead, its 16-bit
    // width and height, and a table of 3-byte colours; no masks, compression,
    // sizeImage or clrUsed.
    std::vector<unsigned char> Bytes() const;
    // The pixels as stored, from the offset bfOffBits points at.
    unsigned int PixelOffset() const;

    unsigned int fileSizeField;   // bfSize; NoValue: the true size
    unsigned int offBits;         // bfOffBits; NoValue: where the pixels start
    unsigned int infoSize;        // biSize
    int width;
    int height;
    int planes;
    int bitCount;
    unsigned int compression;
    unsigned int sizeImage;       // NoValue: the bytes of pixels given
    unsigned int clrUsed;
    std::vector<unsigned int> colours;  // 0x00RRGGBB, as many as are written
    std::vector<unsigned int> masks;    // written right behind the first 40 bytes
    unsigned int gap;                   // bytes between the table and the pixels
    std::vector<unsigned char> pixels;

    static const unsigned int NoValue = 0xFFFFFFFFu;
    static const unsigned int CoreHeaderSize = 12;
};

// Test colours by index: 0 is black, every other index a colour of its own.
unsigned int IndexColour(unsigned int index);
std::vector<unsigned int> IndexColours(unsigned int count);

// Packs a picture given top row first (colour indices, or 0x00RRGGBB for 24
// and 32 bits, or raw 16-bit values) into bottom-up rows padded to 4 bytes.
std::vector<unsigned char> PackRows(int bitCount, int width, int height, const std::vector<unsigned int>& values);

// A picture given top row first as the colours of its pixels.
std::vector<unsigned int> ExpectedColours(const std::vector<unsigned int>& indices,
                                          const std::vector<unsigned int>& colours);

// Bytes written as hexadecimal pairs, spaces ignored: "00 02 05 01".
std::vector<unsigned char> Bytes(const std::string& hex);

// A row written as hexadecimal bytes, "XX*N" standing for N of them.
std::vector<unsigned char> Row(const std::string& text);
