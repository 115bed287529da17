/*
 * Turns a BmpBuilder's fields into the bytes of a .bmp file and makes the pixels, colours and
 * hex-written bytes that tests put into it or compare with. Bytes() takes the default pixel offset
 * and file size from PixelOffset(), so both must count the same parts: headers, masks, table, gap.
 * Fields go out as they stand, and NoValue asks for the computed value. PackRows and
 * ExpectedColours both start from values given top row first: one gives the stored rows, the other
 * the colours a reader should return.
 */
#include "picture/BmpBuilder.h"
#include <stdlib.h>

namespace {

// Low byte first, as .bmp files store numbers: 0x1234 becomes 34 12. Bits above the sixteenth are
// dropped.
void Put16(std::vector<unsigned char>& out, unsigned int value)
{
    out.push_back((unsigned char)value);
    out.push_back((unsigned char)(value >> 8));
}

void Put32(std::vector<unsigned char>& out, unsigned int value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace

BmpBuilder::BmpBuilder(int width, int height, int bitCount, unsigned int compression)
    : fileSizeField(NoValue), offBits(NoValue), infoSize(40), width(width), height(height), planes(1),
      bitCount(bitCount), compression(compression), sizeImage(NoValue), clrUsed(0), gap(0)
{
}

// With 256 colours and no masks or gap, the 40-byte header gives 14 + 40 + 1024 = 1078 and the
// core header 14 + 12 + 768 = 794.
unsigned int BmpBuilder::PixelOffset() const
{
    if (infoSize == CoreHeaderSize)
        return 14 + CoreHeaderSize + (unsigned int)colours.size() * 3 + gap;
    // Sizes outside 41 to 4096 count as 40, because Bytes() then writes just the 40 bytes of
    // fields whatever infoSize claims.
    unsigned int header = 14 + (infoSize <= 4096 && infoSize > 40 ? infoSize : 40);
    // Three masks take 12 bytes. With infoSize 52 they fill the header exactly and add nothing;
    // with 44, four bytes fit and eight are added.
    unsigned int maskBytes = (unsigned int)masks.size() * 4;
    // Masks inside a longer header take no room of their own.
    if (infoSize > 40 && infoSize <= 4096)
        maskBytes = maskBytes > infoSize - 40 ? maskBytes - (infoSize - 40) : 0;
    return header + maskBytes + (unsigned int)colours.size() * 4 + gap;
}

std::vector<unsigned char> BmpBuilder::Bytes() const
{
    std::vector<unsigned char> out;
    unsigned int pixelOffset = PixelOffset();
    unsigned int total = pixelOffset + (unsigned int)pixels.size();
    out.push_back('B');
    out.push_back('M');
    Put32(out, fileSizeField == NoValue ? total : fileSizeField);
    Put32(out, 0);
    Put32(out, offBits == NoValue ? pixelOffset : offBits);
    Put32(out, infoSize);
    const bool core = infoSize == CoreHeaderSize;
    if (core) {
        // 16-bit fields, and nothing after the bit count.
        Put16(out, (unsigned int)width & 0xFFFF);
        Put16(out, (unsigned int)height & 0xFFFF);
        Put16(out, (unsigned int)planes);
        Put16(out, (unsigned int)bitCount);
    } else {
        Put32(out, (unsigned int)width);
        Put32(out, (unsigned int)height);
        Put16(out, (unsigned int)planes);
        Put16(out, (unsigned int)bitCount);
        Put32(out, compression);
        Put32(out, sizeImage == NoValue ? (unsigned int)pixels.size() : sizeImage);
        Put32(out, 2835);
        Put32(out, 2835);
        Put32(out, clrUsed);
        Put32(out, 0);
        for (size_t i = 0; i < masks.size(); ++i)
            Put32(out, masks[i]);
        if (infoSize > 40 && infoSize <= 4096)
            while (out.size() < 14 + infoSize)
                out.push_back(0);
    }
    // The low byte of 0x00RRGGBB is blue, so the bytes go out as blue, green, red.
    for (size_t i = 0; i < colours.size(); ++i) {
        out.push_back((unsigned char)colours[i]);
        out.push_back((unsigned char)(colours[i] >> 8));
        out.push_back((unsigned char)(colours[i] >> 16));
        if (!core)
            out.push_back(0);
    }
    // The filler is not zero, so pixels wrongly read from the gap do not pass for black.
    out.insert(out.end(), gap, (unsigned char)0xEE);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

unsigned int IndexColour(unsigned int index)
{
    if (index == 0)
        return 0;
    // The index itself is the red byte, which keeps indices 1 to 255 distinct. Index 1 gives
    // 0x01FE30.
    return (index << 16) | ((255 - index) << 8) | ((index * 37 + 11) & 0xFF);
}

std::vector<unsigned int> IndexColours(unsigned int count)
{
    std::vector<unsigned int> colours;
    for (unsigned int i = 0; i < count; ++i)
        colours.push_back(IndexColour(i));
    return colours;
}

// Needs width * height values; their number is not checked.
std::vector<unsigned char> PackRows(int bitCount, int width, int height, const std::vector<unsigned int>& values)
{
    // Rounds the row's bits up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, so 16
    // bytes.
    size_t rowBytes = ((size_t)width * bitCount + 31) / 32 * 4;
    std::vector<unsigned char> out(rowBytes * height, 0);
    for (int y = 0; y < height; ++y) {
        unsigned char* row = &out[rowBytes * (height - 1 - y)];
        for (int x = 0; x < width; ++x) {
            unsigned int v = values[(size_t)y * width + x];
            switch (bitCount) {
            case 1:
            case 4:
            case 8: {
                // The leftmost pixel takes the highest bits. At 4 bits, x = 0 is shifted by 4 and
                // x = 1 by 0. A value wider than bitCount would spill into its neighbour.
                int bit = x * bitCount;
                int shift = 8 - bitCount - bit % 8;
                row[bit / 8] |= (unsigned char)(v << shift);
                break;
            }
            case 16:
                row[x * 2] = (unsigned char)v;
                row[x * 2 + 1] = (unsigned char)(v >> 8);
                break;
            default: {
                // At 32 bits the fourth byte keeps the zero it was made with.
                int step = bitCount / 8;
                row[x * step] = (unsigned char)v;
                row[x * step + 1] = (unsigned char)(v >> 8);
                row[x * step + 2] = (unsigned char)(v >> 16);
                break;
            }
            }
        }
    }
    return out;
}

// An index beyond the table counts as black.
std::vector<unsigned int> ExpectedColours(const std::vector<unsigned int>& indices,
                                          const std::vector<unsigned int>& colours)
{
    std::vector<unsigned int> out;
    for (size_t i = 0; i < indices.size(); ++i)
        out.push_back(indices[i] < colours.size() ? colours[indices[i]] : 0);
    return out;
}

std::vector<unsigned char> Bytes(const std::string& hex)
{
    std::vector<unsigned char> out;
    std::string digits;
    for (size_t i = 0; i < hex.size(); ++i)
        if (hex[i] != ' ')
            digits += hex[i];
    // A last digit without a partner is dropped.
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back((unsigned char)strtoul(digits.substr(i, 2).c_str(), NULL, 16));
    return out;
}

std::vector<unsigned char> Row(const std::string& text)
{
    std::vector<unsigned char> row;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        std::string token = text.substr(at, end - at);
        at = end + 1;
        if (token.empty())
            continue;
        size_t star = token.find('*');
        // The count is decimal though the value is hexadecimal: "07*10" is ten bytes of 7.
        int count = star == std::string::npos ? 1 : atoi(token.c_str() + star + 1);
        row.insert(row.end(), count, (unsigned char)strtoul(token.substr(0, star).c_str(), NULL, 16));
    }
    return row;
}
