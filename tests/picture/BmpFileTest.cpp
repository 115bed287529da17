// The reader against the system: every kind of file it reads, the files it
// refuses, and its RLE8 decoding beside the system's own decoding of the same
// stream, compared pixel by pixel.
#include <gtest/gtest.h>
#include "picture/BmpBuilder.h"
#include "picture/BmpFile.h"
#include "picture/BmpSamples.h"
#include "picture/Dib.h"
#include "res/resource.h"

namespace {

// Put into the size variables before a load, so that a size the loader did not write can be told
// from one it did.
const int Untouched = -7;

struct Loaded {
    int returned;   // 1: a bitmap came back
    int width;      // as reported
    int height;
    int bitmapWidth;
    int bitmapHeight;
    std::vector<unsigned int> colours;
};

// Runs one whole load through a temporary file. The colours are fetched before the bitmap is
// deleted, so the result owns no system object. The tests look at the bitmap's size and colours
// only after checking that returned is 1.
Loaded Load(const std::vector<unsigned char>& bytes)
{
    TempFile file(bytes);
    Loaded loaded;
    loaded.width = loaded.height = Untouched;
    HBITMAP bitmap = LoadBmpFile(file.Name(), &loaded.width, &loaded.height);
    loaded.returned = bitmap != NULL;
    loaded.colours = BitmapColours(bitmap, &loaded.bitmapWidth, &loaded.bitmapHeight);
    if (bitmap) {
        EXPECT_TRUE(DeleteObject(bitmap));
    }
    return loaded;
}

BmpBuilder Rle8File(const Rle8Case& c)
{
    BmpBuilder file(c.width, c.height, 8, 1);
    // A full table of 256 gives a colour to whatever byte value the stream contains.
    file.colours = IndexColours(256);
    file.pixels = Bytes(c.stream);
    return file;
}

TEST(LoadBmpFile, ReadsEachSampleAsChosenWithItsPixels)
{
    std::vector<BmpSample> samples = MakeBmpSamples();
    for (size_t i = 0; i < samples.size(); ++i) {
        const BmpSample& sample = samples[i];
        SCOPED_TRACE(::testing::Message() << "sample " << i << ": " << sample.name);
        Loaded loaded = Load(sample.file);
        EXPECT_EQ(sample.readable, loaded.returned);
        // The size is reported once both headers have been read: the core
        // header's 12 bytes, or the first 40 of any other.
        const std::vector<unsigned char>& bytes = sample.file;
        size_t infoBytes = bytes.size() >= 18 && bytes[14] == 12 && !bytes[15] && !bytes[16] && !bytes[17] ? 12 : 40;
        bool headersRead = bytes.size() >= 14 + infoBytes && bytes[0] == 'B' && bytes[1] == 'M';
        EXPECT_EQ(headersRead ? sample.width : Untouched, loaded.width);
        EXPECT_EQ(headersRead ? sample.height : Untouched, loaded.height);
        if (!loaded.returned)
            continue;
        EXPECT_EQ(sample.width, loaded.bitmapWidth);
        EXPECT_EQ(sample.height, loaded.bitmapHeight);
        EXPECT_EQ(sample.colours, loaded.colours);
    }
}

// The core header of OS/2 1.x at each depth it has, a picture of every index
// or colour in turn: the pixels the system's own reading of that file gives,
// and those of the same picture with the 40-byte header.
TEST(LoadBmpFile, ReadsTheCoreHeaderAsTheSystemAndAsTheInfoHeader)
{
    const int depths[] = { 1, 4, 8, 24 };
    for (int depth : depths) {
        SCOPED_TRACE(depth);
        const int width = 7, height = 5;
        BmpBuilder info(width, height, depth);
        std::vector<unsigned int> values;
        for (int i = 0; i < width * height; ++i)
            values.push_back(depth == 24 ? IndexColour((unsigned int)i * 7 + 1) : (unsigned int)i % (1u << depth));
        if (depth <= 8)
            info.colours = IndexColours(1u << depth);
        info.pixels = PackRows(depth, width, height, values);
        BmpBuilder core = info;
        core.infoSize = BmpBuilder::CoreHeaderSize;

        Loaded fromCore = Load(core.Bytes());
        ASSERT_EQ(1, fromCore.returned);
        EXPECT_EQ(width, fromCore.width);
        EXPECT_EQ(height, fromCore.height);
        EXPECT_EQ(SystemColours(core.Bytes()), fromCore.colours);
        EXPECT_EQ(Load(info.Bytes()).colours, fromCore.colours);
        EXPECT_EQ(depth == 24 ? values : ExpectedColours(values, info.colours), fromCore.colours);
    }
}

TEST(LoadBmpFile, MissingFileGivesNoBitmapAndLeavesTheSizeAlone)
{
    int width = Untouched, height = Untouched;
    EXPECT_EQ(NULL, LoadBmpFile("C:\\no such folder\\picture.bmp", &width, &height));
    EXPECT_EQ(NULL, LoadBmpFile("", &width, &height));
    EXPECT_EQ(Untouched, width);
    EXPECT_EQ(Untouched, height);
    // Places for the size may be absent.
    TempFile file(MakeBmpSamples()[0].file);
    // The first sample has to remain a readable one, since a bitmap is expected here.
    HBITMAP bitmap = LoadBmpFile(file.Name(), NULL, NULL);
    EXPECT_TRUE(bitmap != NULL);
    DeleteObject(bitmap);
}

TEST(LoadBmpFile, DecodesRle8LikeTheSystem)
{
    for (size_t i = 0; i < Rle8CaseCount; ++i) {
        const Rle8Case& c = Rle8Cases[i];
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> bytes = Rle8File(c).Bytes();
        Loaded loaded = Load(bytes);
        ASSERT_EQ(1, loaded.returned);
        // The system's decoding is consulted just for cases marked closed; the others are held to
        // the table's rows alone.
        if (c.closed) {
            EXPECT_EQ(SystemColours(bytes), loaded.colours);
        }

        std::vector<unsigned int> expected;
        // The case lists rows bottom first while the loaded colours run top first, so a picture of
        // height 2 is walked as rows[1], rows[0].
        for (int y = c.height - 1; y >= 0; --y) {
            std::vector<unsigned char> row = Row(c.rows[y]);
            for (size_t x = 0; x < row.size(); ++x)
                expected.push_back(IndexColour(row[x]));
        }
        EXPECT_EQ(expected, loaded.colours);
    }
}

TEST(LoadBmpFile, PassesRle4OnUndecoded)
{
    // A run of 5 alternating 1 and 2, end of line, an absolute run of 3, end
    // of bitmap.
    BmpBuilder file(6, 2, 4, 2);
    file.colours = IndexColours(16);
    file.pixels = Bytes("05 12 00 00 00 03 34 50 00 01");
    std::vector<unsigned char> bytes = file.Bytes();
    Loaded loaded = Load(bytes);
    ASSERT_EQ(1, loaded.returned);
    EXPECT_EQ(SystemColours(bytes), loaded.colours);
    // The first line in the stream is the bottom row. The absolute run 34 50 holds 3, 4, 5 and an
    // unused half byte, and pixels that no code reaches are expected as index 0.
    const unsigned int top[] = { 3, 4, 5, 0, 0, 0 }, bottom[] = { 1, 2, 1, 2, 1, 0 };
    std::vector<unsigned int> indices(top, top + 6);
    indices.insert(indices.end(), bottom, bottom + 6);
    EXPECT_EQ(ExpectedColours(indices, IndexColours(16)), loaded.colours);
}

// The default picture's resource data is a file without its file header.
TEST(LoadBmpFile, ReadsTheDefaultPictureLikeTheSystem)
{
    HRSRC resource = FindResourceA(NULL, MAKEINTRESOURCEA(DefaultPictureId), (LPCSTR)RT_BITMAP);
    ASSERT_TRUE(resource != NULL);
    const unsigned char* data = (const unsigned char*)LockResource(LoadResource(NULL, resource));
    DWORD size = SizeofResource(NULL, resource);
    const BITMAPINFOHEADER* header = (const BITMAPINFOHEADER*)data;
    EXPECT_EQ(270, header->biWidth);
    EXPECT_EQ(184, header->biHeight);
    EXPECT_EQ(8, header->biBitCount);
    EXPECT_EQ((DWORD)BI_RLE8, header->biCompression);
    // A count of 0 in the header stands for the full table, 256 entries at 8 bits.
    DWORD colours = header->biClrUsed ? header->biClrUsed : 256;

    // Rebuilds the 14-byte file header: the mark, the file size at offset 2 and the pixel offset
    // at 10, with the reserved bytes left zero. The pixels follow the info header and the table
    // directly, as RLE8 has no masks.
    std::vector<unsigned char> bytes(14, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    DWORD fileSize = size + 14, offBits = 14 + header->biSize + colours * 4;
    // Copied bytewise because offsets 2 and 10 are not aligned for a DWORD.
    memcpy(&bytes[2], &fileSize, 4);
    memcpy(&bytes[10], &offBits, 4);
    bytes.insert(bytes.end(), data, data + size);
    Loaded loaded = Load(bytes);
    ASSERT_EQ(1, loaded.returned);
    EXPECT_EQ(270, loaded.width);
    EXPECT_EQ(184, loaded.height);

    HBITMAP system = (HBITMAP)LoadImageA(GetModuleHandleA(NULL), MAKEINTRESOURCEA(DefaultPictureId), IMAGE_BITMAP,
                                         270, 184, LR_DEFAULTCOLOR);
    int width, height;
    std::vector<unsigned int> expected = BitmapColours(system, &width, &height);
    DeleteObject(system);
    // Compared as one truth value, so a mismatch does not print two lists of 270 * 184 = 49,680
    // colours.
    EXPECT_TRUE(expected == loaded.colours);
}

}  // namespace
