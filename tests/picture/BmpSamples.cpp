/*
 * Builds in memory the bitmap files the reader is tested with, each paired with the result
 * expected of it, and holds a table of RLE8 streams with the rows they decode to. Small helpers
 * make well-formed 3 x 2, 9 x 2 and 5 x 2 pictures; a case takes one, usually spoils or varies a
 * few fields, and records it as readable or refused. The expected colours come from the same index
 * lists and colour tables as the files, so a change to one of these reaches both sides.
 */
#include "picture/BmpSamples.h"
#include "picture/BmpBuilder.h"

namespace {

const unsigned int Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, White = 0xFFFFFF, Black = 0;

// The height as reported: without the sign of a top-down file.
int Rows(int height)
{
    // Negating in unsigned arithmetic avoids signed overflow for the lowest int, which one of the
    // sizes below uses. A height of -2 gives 2; -0x7FFFFFFF - 1 has no positive counterpart and
    // comes back negative.
    return height < 0 ? (int)(0u - (unsigned int)height) : height;
}

// Records a file that must be read. The bytes are taken at the call, so the caller may go on
// changing the builder for its next case. The colours are top row first whichever way the file
// stores them, and -1 leaves the block size or the colour count unstated.
BmpSample Picture(const char* name, const BmpBuilder& file, const std::vector<unsigned int>& colours,
                  int blockBytes = -1, int colourCount = -1)
{
    BmpSample sample = { name, file.Bytes(), 1, file.width, Rows(file.height), colours, blockBytes, colourCount };
    return sample;
}

// Records a file that must be refused, from bytes already made. The size stays 0 x 0 unless the
// caller gives one, as it does where the headers survive the damage.
BmpSample Refused(const char* name, const std::vector<unsigned char>& file, int width = 0, int height = 0)
{
    BmpSample sample = { name, file, 0, width, height, std::vector<unsigned int>(), -1, -1 };
    return sample;
}

// Takes the expected size from the builder's own fields: the picture is refused, but its headers
// can still tell width and height.
BmpSample Refused(const char* name, const BmpBuilder& file)
{
    return Refused(name, file.Bytes(), file.width, Rows(file.height));
}

// A 3 x 2 picture of colour indices, top row first.
const unsigned int Indices[] = { 1, 2, 3, 4, 5, 6 };

std::vector<unsigned int> IndexPicture()
{
    return std::vector<unsigned int>(Indices, Indices + 6);
}

// A fresh, well-formed file on each call, with a table entry for every index. Cases start from it
// so that the fields they change are the sole difference from a file that reads well.
BmpBuilder EightBit()
{
    BmpBuilder file(3, 2, 8);
    file.colours = IndexColours(256);
    file.pixels = PackRows(8, 3, 2, IndexPicture());
    return file;
}

std::vector<unsigned int> EightBitColours()
{
    return ExpectedColours(IndexPicture(), IndexColours(256));
}

// Top row first: red green blue / white black red.
std::vector<unsigned int> RgbPicture()
{
    const unsigned int colours[] = { Red, Green, Blue, White, Black, Red };
    return std::vector<unsigned int>(colours, colours + 6);
}

// Serves 24 and 32 bits, where a pixel holds the 8-bit channels of RgbPicture as they are. The
// 16-bit cases pack their own values instead.
BmpBuilder Direct(int bitCount)
{
    BmpBuilder file(3, 2, bitCount);
    file.pixels = PackRows(bitCount, 3, 2, RgbPicture());
    return file;
}

BmpBuilder Rle8(const char* stream, int width = 3, int height = 2)
{
    BmpBuilder file(width, height, 8, 1);
    file.colours = IndexColours(256);
    file.pixels = Bytes(stream);
    return file;
}

// 9 pixels of 1 bit spill into a second byte; rows are 4 bytes all the same.
const unsigned int OneBitPicture[] = { 1, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 0, 1, 1 };

BmpBuilder OneBit()
{
    BmpBuilder one(9, 2, 1);
    // Order matters: index 0 is blue and index 1 white. OneBitColours takes its table from this
    // builder, so the expectation follows any change here.
    one.colours.push_back(Blue);
    one.colours.push_back(White);
    one.pixels = PackRows(1, 9, 2, std::vector<unsigned int>(OneBitPicture, OneBitPicture + 18));
    return one;
}

std::vector<unsigned int> OneBitColours()
{
    return ExpectedColours(std::vector<unsigned int>(OneBitPicture, OneBitPicture + 18), OneBit().colours);
}

// Five pixels a row is an odd number, so the last byte with pixels in each row is half used. The
// values include 0 and 15, the two ends of the 4-bit range.
const unsigned int FourBitPicture[] = { 1, 15, 7, 0, 9, 2, 3, 14, 12, 5 };

BmpBuilder FourBit()
{
    BmpBuilder four(5, 2, 4);
    four.colours = IndexColours(16);
    four.pixels = PackRows(4, 5, 2, std::vector<unsigned int>(FourBitPicture, FourBitPicture + 10));
    return four;
}

std::vector<unsigned int> FourBitColours()
{
    return ExpectedColours(std::vector<unsigned int>(FourBitPicture, FourBitPicture + 10), IndexColours(16));
}

// The same picture with the 12-byte core header of OS/2 1.x: its colour
// table in 3-byte entries, one for every index the pixels can hold.
BmpBuilder Core(BmpBuilder file)
{
    // The builder is a copy and nothing but its header size changes, so the expected colours of
    // the original picture still apply.
    file.infoSize = BmpBuilder::CoreHeaderSize;
    return file;
}

std::vector<unsigned char> Cut(std::vector<unsigned char> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

}  // namespace

// One builder variable, file, is reused throughout. Its fields keep their values from case to
// case, so it is assigned anew before a case that must not inherit the last one's changes.
std::vector<BmpSample> MakeBmpSamples()
{
    std::vector<BmpSample> samples;

    BmpBuilder file = EightBit();
    file.fileSizeField = 0;
    samples.push_back(Picture("bfSize 0", file, EightBitColours()));
    file.fileSizeField = 20;
    samples.push_back(Picture("bfSize too small", file, EightBitColours()));
    file.fileSizeField = 100000;
    samples.push_back(Picture("bfSize too large", file, EightBitColours()));

    samples.push_back(Picture("24 bits", Direct(24), RgbPicture(), 40, 0));
    samples.push_back(Picture("32 bits", Direct(32), RgbPicture(), 40, 0));

    // 40 + 1024 is the header and 256 entries of 4 bytes.
    samples.push_back(Picture("8 bits, biClrUsed 0", EightBit(), EightBitColours(), 40 + 1024, 0));
    file = EightBit();
    file.clrUsed = 16;
    // The block keeps room for all 256 entries while announcing 16. The expected colours come from
    // the 256-entry table, so both tables must agree on indices 1 to 6.
    file.colours = IndexColours(16);
    samples.push_back(Picture("8 bits, biClrUsed 16", file, EightBitColours(), 40 + 1024, 16));

    samples.push_back(Picture("1 bit, biClrUsed 0", OneBit(), OneBitColours(), 40 + 8, 0));
    samples.push_back(Picture("4 bits, biClrUsed 0", FourBit(), FourBitColours(), 40 + 64, 0));

    // Each depth of the core header, the very pictures of the 40-byte header
    // above, handed on as a 40-byte header with a table of 4-byte entries.
    samples.push_back(Picture("core header, 1 bit", Core(OneBit()), OneBitColours(), 40 + 8, 0));
    samples.push_back(Picture("core header, 4 bits", Core(FourBit()), FourBitColours(), 40 + 64, 0));
    samples.push_back(Picture("core header, 8 bits", Core(EightBit()), EightBitColours(), 40 + 1024, 0));
    samples.push_back(Picture("core header, 24 bits", Core(Direct(24)), RgbPicture(), 40, 0));
    file = Core(EightBit());
    file.gap = 5;
    samples.push_back(Picture("core header, gap before bfOffBits", file, EightBitColours()));
    file = Core(EightBit());
    // A row of 3 pixels takes 4 bytes, bottom row first. Six bytes are the whole bottom row and
    // two pixels of the top one, so the top row's third pixel, colours[2], is missing and expected
    // black.
    file.pixels.resize(6);
    {
        std::vector<unsigned int> colours = EightBitColours();
        colours[2] = Black;
        samples.push_back(Picture("core header, pixel data shorter than the rows", file, colours));
    }

    file = EightBit();
    file.gap = 37;
    samples.push_back(Picture("gap before bfOffBits", file, EightBitColours()));

    {
        // 5-5-5 and, with masks, 5-6-5: full channels only, so any widening of
        // 5 or 6 bits to 8 gives the same colours.
        const unsigned int rgb555[] = { 0x7C00, 0x03E0, 0x001F, 0x7FFF, 0, 0x7C00 };
        BmpBuilder sixteen(3, 2, 16);
        sixteen.pixels = PackRows(16, 3, 2, std::vector<unsigned int>(rgb555, rgb555 + 6));
        samples.push_back(Picture("16 bits", sixteen, RgbPicture(), 40, 0));

        const unsigned int rgb565[] = { 0xF800, 0x07E0, 0x001F, 0xFFFF, 0, 0xF800 };
        BmpBuilder fields(3, 2, 16, 3);
        fields.masks.push_back(0xF800);
        fields.masks.push_back(0x07E0);
        fields.masks.push_back(0x001F);
        fields.pixels = PackRows(16, 3, 2, std::vector<unsigned int>(rgb565, rgb565 + 6));
        // 52 is the 40-byte header and three 4-byte masks.
        samples.push_back(Picture("16-bit bit fields", fields, RgbPicture(), 52, 0));

        BmpBuilder cut = fields;
        cut.masks.resize(1);
        // The pixels must go too, or their bytes would stand where the two missing masks belong.
        cut.pixels.clear();
        samples.push_back(Refused("bit-field masks cut off", cut));

        BmpBuilder wide = fields;
        // Bit fields go with 16 or 32 bits a pixel, so the depth alone makes this file unreadable.
        wide.bitCount = 24;
        samples.push_back(Refused("bit fields at 24 bits", wide));
    }
    {
        // Red in the lowest byte: only the masks can say so.
        const unsigned int rgbx[] = { 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0, 0x0000FF };
        BmpBuilder v4(3, 2, 32, 3);
        v4.infoSize = 108;
        v4.masks.push_back(0x000000FF);
        v4.masks.push_back(0x0000FF00);
        v4.masks.push_back(0x00FF0000);
        v4.pixels = PackRows(32, 3, 2, std::vector<unsigned int>(rgbx, rgbx + 6));
        // The 108-byte header is not handed on whole: the block is again 40 bytes and the three
        // masks.
        samples.push_back(Picture("32-bit bit fields in a 108-byte header", v4, RgbPicture(), 52, 0));
    }

    file = EightBit();
    file.infoSize = 124;
    samples.push_back(Picture("8 bits with a 124-byte header", file, EightBitColours(), 40 + 1024, 0));

    {
        // Rows stored top row first.
        std::vector<unsigned int> picture = RgbPicture();
        // PackRows stores the bottom row first. Swapping the two rows beforehand puts red green
        // blue first in the file, which the height of -2 declares to be the top row.
        std::vector<unsigned int> flipped(picture.begin() + 3, picture.end());
        flipped.insert(flipped.end(), picture.begin(), picture.begin() + 3);
        BmpBuilder topDown(3, -2, 24);
        topDown.pixels = PackRows(24, 3, 2, flipped);
        samples.push_back(Picture("top-down 24 bits", topDown, RgbPicture()));
    }

    file = EightBit();
    file.clrUsed = 1000;
    // The announced 1000 is cut to 256, all that 8-bit pixels can index.
    samples.push_back(Picture("biClrUsed beyond the table", file, EightBitColours(), 40 + 1024, 256));
    {
        BmpBuilder announced = Direct(24);
        announced.clrUsed = 4;
        announced.colours = IndexColours(4);
        // The four entries stand in the file before the pixels, but the block handed on has
        // neither them nor their count.
        samples.push_back(Picture("24 bits announcing a colour table", announced, RgbPicture(), 40, 0));
    }

    {
        // Only the bottom row and part of the next are in the file.
        file = EightBit();
        file.pixels.resize(6);
        std::vector<unsigned int> colours = EightBitColours();
        colours[2] = Black;
        samples.push_back(Picture("pixel data shorter than the rows", file, colours));
        file.pixels.clear();
        samples.push_back(Picture("no pixel data", file, std::vector<unsigned int>(6, Black)));
    }

    // 00 03 copies three indices, followed by a pad byte to an even length: 4 5 6 for the bottom
    // row. 00 00 ends the line, 1 2 3 follow above, and 00 01 ends the bitmap.
    samples.push_back(Picture("RLE8", Rle8("00 03 04 05 06 00 00 00 00 03 01 02 03 00 00 01"), EightBitColours()));
    // The top row gets two runs of one pixel, 1 and 2, and then the stream stops. Its third pixel
    // is never written and keeps index 0.
    samples.push_back(Picture("RLE8 without end of bitmap", Rle8("00 03 04 05 06 00 00 00 01 01 01 02"),
                              ExpectedColours(std::vector<unsigned int>({ 1, 2, 0, 4, 5, 6 }), IndexColours(256)),
                              40 + 1024, 0));
    samples.push_back(Refused("RLE8 without pixel data", Rle8("")));

    std::vector<unsigned char> bytes = EightBit().Bytes();
    samples.push_back(Refused("empty file", Cut(bytes, 0)));
    samples.push_back(Refused("shorter than the file header", Cut(bytes, 10)));
    samples.push_back(Refused("shorter than the info header", Cut(bytes, 14 + 30)));
    // 94 bytes hold both headers and 10 of the 256 table entries, so the size is still expected as
    // 3 x 2.
    samples.push_back(Refused("colour table cut short", Cut(bytes, 54 + 40), 3, 2));
    // Spoiling the signature comes last because it changes bytes itself, while the cuts above
    // worked on copies.
    bytes[0] = 'M';
    bytes[1] = 'B';
    samples.push_back(Refused("not BM", bytes));

    file = EightBit();
    // One beyond the file's length is the first offset to refuse: an offset equal to the length is
    // the readable case without pixel data.
    file.offBits = (unsigned int)file.Bytes().size() + 1;
    samples.push_back(Refused("bfOffBits past the end", file));

    static const struct { int width, height, bitCount; } sizes[] = {
        { 0, 2, 8 },
        { -3, 2, 8 },
        { 3, 0, 8 },
        { 0x7FFFFFFF, 2, 8 },
        { 3, 0x7FFFFFFF, 8 },
        { 3, -0x7FFFFFFF - 1, 24 },
        { 65536, 65537, 8 },        // the rows' size wraps to 64 KB in 32 bits
        { 0x40000001, 1, 32 },      // the row's bit count wraps to 32
        { 0x7FFFFFFF, 0x7FFFFFFF, 32 },
    };
    for (size_t i = 0; i < sizeof sizes / sizeof sizes[0]; ++i) {
        // Table and pixels stay those of a good 3 x 2 file, so the refusal must come from the size
        // fields.
        BmpBuilder odd = sizes[i].bitCount == 8 ? EightBit() : Direct(sizes[i].bitCount);
        odd.width = sizes[i].width;
        odd.height = sizes[i].height;
        samples.push_back(Refused("zero, negative or huge size", odd));
    }

    // A core header that is broken like any other file: a colour table or a
    // header cut short, no size, a depth it does not know, too large.
    // Its table has an entry for every index: 16 of them are not enough.
    file = Core(EightBit());
    file.colours.resize(16);
    samples.push_back(Refused("core colour table cut short", file));
    file = Core(EightBit());
    file.pixels.clear();
    samples.push_back(Picture("core colour table up to the end of the file", file, std::vector<unsigned int>(6, Black)));
    // The full table ends at 14 + 12 + 768 = 794, which the case before accepts. Here the file is
    // 793 bytes long, and the offset moves with it so that it does not itself point past the end.
    file.offBits = 14 + 12 + 3 * 256 - 1;
    samples.push_back(Refused("core colour table without its last byte", Cut(file.Bytes(), file.offBits), 3, 2));
    samples.push_back(Refused("core header cut short", Cut(Core(EightBit()).Bytes(), 14 + 11)));
    file = Core(EightBit());
    file.offBits = (unsigned int)file.Bytes().size() + 1;
    samples.push_back(Refused("core header, bfOffBits past the end", file));
    // Core sizes are 16-bit, so 65535 is the largest. At 24 bits that makes rows of 196608 bytes
    // and about 12.9 billion bytes in all, more than 32 bits can count. Depths 16 and 32 are good
    // in a 40-byte header but not in this one.
    static const struct { int width, height, bitCount; } coreSizes[] = {
        { 0, 2, 8 }, { 3, 0, 8 }, { 65535, 65535, 24 }, { 3, 2, 16 }, { 3, 2, 32 }, { 3, 2, 2 }, { 3, 2, 0 },
    };
    for (size_t i = 0; i < sizeof coreSizes / sizeof coreSizes[0]; ++i) {
        BmpBuilder odd = Core(coreSizes[i].bitCount == 24 ? Direct(24) : EightBit());
        odd.width = coreSizes[i].width;
        odd.height = coreSizes[i].height;
        odd.bitCount = coreSizes[i].bitCount;
        samples.push_back(Refused("core header: no size, too large, or a depth it does not know", odd));
    }
    // A 40-byte header whose size field says 12 is read as the core header
    // that it then is: one of no height (the high half of the width).
    file = EightBit();
    std::vector<unsigned char> marked = file.Bytes();
    // Byte 14 is the low byte of the header size, 40 until now. The width 3 is stored as 03 00 00
    // 00 from byte 18; read as two 16-bit fields, that is width 3 and height 0.
    marked[14] = 12;
    samples.push_back(Refused("40-byte header with the core header's size", marked, 3, 0));
    // Adding the 14-byte file header gives 0xFFFFFFFE, and adding 1024 bytes of table then wraps
    // to 1022 in 32 bits, which would look like an offset inside the file.
    file.infoSize = 0xFFFFFFF0u;
    samples.push_back(Refused("info header size beyond the file", file));

    static const struct { int bitCount; unsigned int compression; } formats[] = {
        { 24, 1 }, { 8, 2 }, { 0, 0 }, { 2, 0 }, { 64, 0 }, { 8, 4 }, { 24, 5 }, { 8, 6 },
    };
    for (size_t i = 0; i < sizeof formats / sizeof formats[0]; ++i) {
        file = EightBit();
        file.bitCount = formats[i].bitCount;
        file.compression = formats[i].compression;
        samples.push_back(Refused("unknown or mismatched format", file));
    }
    BmpBuilder topDownRle = Rle8("00 03 04 05 06 00 00 00 00 03 01 02 03 00 00 01");
    // The stream is that of the readable RLE8 case, so the sign of the height is the one
    // difference. Compressed bitmaps cannot be top-down.
    topDownRle.height = -2;
    samples.push_back(Refused("top-down RLE8", topDownRle));
    return samples;
}

// Rows are listed bottom first, and unused row slots are null. Runs too long for a row are
// clipped, not carried over: 06 07 in a 4-pixel row writes four and drops two. Pixels no code
// reaches stay 0. In the delta case, 01 0A leaves the position at column 1; 00 02 05 01 moves it 5
// right and 1 up, so 02 0B fills columns 6 and 7 of the second row.
const Rle8Case Rle8Cases[] = {
    { "encoded runs", 6, 2, "03 05 03 07 00 00 06 09 00 01", 1, 1, { "05*3 07*3", "09*6" } },
    { "end of line mid-row", 6, 2, "02 04 00 00 01 03 00 01", 1, 1, { "04 04 00*4", "03 00*5" } },
    { "delta 0,2,5,1", 8, 2, "01 0A 00 02 05 01 02 0B 00 01", 1, 1, { "0A 00*7", "00*6 0B 0B" } },
    { "absolute run of 3 and its pad byte", 6, 1, "00 03 01 02 03 00 02 04 00 01", 1, 1, { "01 02 03 04 04 00" } },
    { "absolute run of 4, no pad byte", 6, 1, "00 04 01 02 03 04 02 05 00 01", 1, 1, { "01 02 03 04 05 05" } },
    { "encoded run past the row end", 4, 2, "06 07 00 00 02 08 00 01", 1, 1, { "07*4", "08 08 00 00" } },
    { "absolute run past the row end", 4, 2, "00 05 01 02 03 04 05 00 00 00 01 06 00 01", 1, 1,
      { "01 02 03 04", "06 00*3" } },
    { "no end of bitmap after an end of line", 4, 2, "04 01 00 00 02 02 00 00", 0, 1, { "01*4", "02 02 00 00" } },
    { "no end of bitmap after a run", 4, 2, "04 01 00 00 02 02", 0, 0, { "01*4", "02 02 00 00" } },
    { "stream ends inside an absolute run", 6, 1, "00 06 01 02", 0, 0, { "01 02 00*4" } },
    { "stream ends inside a delta", 4, 1, "01 05 00 02 03", 0, 0, { "05 00*3" } },
    { "stream ends on an odd byte", 4, 1, "02 01 05", 0, 0, { "01 01 00 00" } },
    { "codes above the top row write nothing", 2, 1, "00 00 02 09 00 03 01 02 03 00 00 01", 1, 1, { "00 00" } },
    { "delta beyond the picture", 4, 2, "00 02 FF FF 02 03 00 01", 1, 1, { "00*4", "00*4" } },
    { "end of bitmap stops before later codes", 4, 1, "01 01 00 01 03 02", 1, 1, { "01 00*3" } },
    // Rows 270 pixels wide lie 272 bytes apart.
    { "270-pixel rows", 270, 3,
      "FF 01 0F 02 00 00 00 03 04 05 06 00 FF 07 0C 08 00 00 00 02 0A 00 01 09 00 01", 1, 1,
      { "01*255 02*15", "04 05 06 07*255 08*12", "00*10 09 00*259" } },
};
// The header declares the array without a length, so its size can be taken just here, where the
// initialiser is visible.
const size_t Rle8CaseCount = sizeof Rle8Cases / sizeof Rle8Cases[0];
