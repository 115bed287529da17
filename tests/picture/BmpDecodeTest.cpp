// The RLE8 decoder and the header checks, without the window system: built
// natively they run under the address and undefined-behaviour sanitizers.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "picture/BmpBuilder.h"
#include "picture/BmpDecode.h"
#include "picture/BmpInMemory.h"
#include "picture/BmpSamples.h"

namespace {

// The rows of a case are in stored order, bottom row first, so they are compared with the buffer
// without turning the picture over.
TEST(DecodeRle8, WritesWhatEachCodeSaysAndNothingOutsideThePicture)
{
    for (size_t i = 0; i < Rle8CaseCount; ++i) {
        const Rle8Case& c = Rle8Cases[i];
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> stream = Bytes(c.stream);
        size_t rowBytes = (c.width + 3) / 4 * 4;
        // Exactly sized: the sanitizer sees a write one byte beyond.
        std::vector<unsigned char> pixels(rowBytes * c.height, 0);
        // A vector may own spare room behind its last byte, where a read too far would go
        // unnoticed. An array of just this size leaves none.
        unsigned char* copy = new unsigned char[stream.size()];
        std::copy(stream.begin(), stream.end(), copy);
        EXPECT_EQ(c.endedByCode, DecodeRle8(copy, (unsigned int)stream.size(), &pixels[0], c.width, c.height));
        delete[] copy;
        for (int y = 0; y < c.height; ++y) {
            std::vector<unsigned char> expected = Row(c.rows[y]);
            // Stops on a row of the case table that is written too short or too long, before the
            // decoder is blamed for it.
            ASSERT_EQ((size_t)c.width, expected.size()) << "row " << y;
            std::vector<unsigned char> row(pixels.begin() + rowBytes * y, pixels.begin() + rowBytes * y + c.width);
            EXPECT_EQ(expected, row) << "row " << y;
            // The buffer began as zeros, so any other value here was written past the row's last
            // pixel.
            for (size_t x = c.width; x < rowBytes; ++x)
                EXPECT_EQ(0, pixels[rowBytes * y + x]) << "padding of row " << y;
        }
    }
}

// Decoding reads only the stream's own bytes: it is handed exactly that many.
TEST(DecodeRle8, ReadsNoByteBeyondTheStream)
{
    // Each stream breaks off inside a code: an escape without its second byte, a delta without
    // both or one of its distances, an absolute run of 5 with 3 values, one of 3 without its
    // padding byte, and a run length without its value.
    static const char* const streams[] = { "00", "00 02", "00 02 01", "00 05 01 02 03", "00 03 01 02 03", "07" };
    for (size_t i = 0; i < sizeof streams / sizeof streams[0]; ++i) {
        std::vector<unsigned char> stream = Bytes(streams[i]);
        unsigned char* exact = new unsigned char[stream.size()];
        std::copy(stream.begin(), stream.end(), exact);
        std::vector<unsigned char> pixels(8, 0);
        // None of the streams reaches an end-of-bitmap code, so the result has to be 0 each time.
        EXPECT_EQ(0, DecodeRle8(exact, (unsigned int)stream.size(), &pixels[0], 8, 1)) << streams[i];
        delete[] exact;
    }
}

TEST(ReadBmpInMemory, MakesAPictureOnlyOfFilesItCanHandOnWhole)
{
    std::vector<BmpSample> samples = MakeBmpSamples();
    for (size_t i = 0; i < samples.size(); ++i) {
        const BmpSample& sample = samples[i];
        SCOPED_TRACE(::testing::Message() << "sample " << i << ": " << sample.name);
        // An exactly sized copy, as a file would be read.
        unsigned char* file = new unsigned char[sample.file.size() + (sample.file.empty() ? 1 : 0)];
        std::copy(sample.file.begin(), sample.file.end(), file);
        DibInMemory dib;
        int readable = ReadBmpInMemory(file, sample.file.size(), &dib);
        // Freed before the result is looked at: a picture that still pointed into the file's bytes
        // would be caught by the address sanitizer in the checks below.
        delete[] file;
        EXPECT_EQ(sample.readable, readable);
        // For a refused file the return value is all there is to compare.
        if (!readable)
            continue;
        EXPECT_TRUE(PlanFitsFile(&sample.file[0], sample.file.size(), dib.plan));
        EXPECT_TRUE(DescriptionFitsBuffers(dib));
        EXPECT_EQ(sample.width, dib.width);
        EXPECT_EQ(sample.height, dib.height);
        // The block has to start with a 40-byte header, whatever header the file had.
        EXPECT_EQ(40u, ReadLittleEndian32(&dib.block[0]));
        // A negative number in the sample means that it states no expectation; the same goes for
        // colourCount, which is compared with the colours-used field at offset 32.
        if (sample.blockBytes >= 0)
            EXPECT_EQ((unsigned int)sample.blockBytes, dib.blockBytes);
        if (sample.colourCount >= 0)
            EXPECT_EQ((unsigned int)sample.colourCount, ReadLittleEndian32(&dib.block[32]));
    }
}

TEST(ReadBmpInMemory, HandsOnRle8DecodedAndRle4AsStored)
{
    BmpBuilder rle8(3, 2, 8, 1);
    rle8.colours = IndexColours(256);
    // A run of three 7s, end of line, a run of two 8s, end of bitmap. Decoded, each row of 3
    // pixels is padded to 4 bytes, and the pixel the second run leaves out stays 0.
    rle8.pixels = Bytes("03 07 00 00 02 08 00 01");
    std::vector<unsigned char> bytes = rle8.Bytes();
    DibInMemory dib;
    ASSERT_EQ(1, ReadBmpInMemory(&bytes[0], bytes.size(), &dib));
    // Offset 16 is the compression field. It must become 0, since the pixels handed on are no
    // longer RLE8.
    EXPECT_EQ(0u, ReadLittleEndian32(&dib.block[16]));
    EXPECT_EQ(Row("07 07 07 00 08 08 00 00"), std::vector<unsigned char>(dib.pixels, dib.pixels + dib.pixelBytes));

    BmpBuilder rle4(4, 1, 4, 2);
    rle4.colours = IndexColours(16);
    rle4.pixels = Bytes("04 12 00 01");
    // A false size, far more than the 4 bytes stored. The description handed on must give the 4,
    // as checked at offset 20 below.
    rle4.sizeImage = 1000;
    bytes = rle4.Bytes();
    ASSERT_EQ(1, ReadBmpInMemory(&bytes[0], bytes.size(), &dib));
    EXPECT_EQ(2u, ReadLittleEndian32(&dib.block[16]));
    EXPECT_EQ(4u, ReadLittleEndian32(&dib.block[20]));
    EXPECT_EQ(rle4.pixels, std::vector<unsigned char>(dib.pixels, dib.pixels + dib.pixelBytes));
}

// The core header goes on as the 40-byte header of the same picture would:
// the same fields, the same table in 4-byte entries, the same rows, whatever
// the 40-byte header holds besides (the resolution) left out.
TEST(ReadBmpInMemory, HandsOnACoreHeaderAsTheInfoHeaderOfTheSamePicture)
{
    const int depths[] = { 1, 4, 8, 24 };
    for (int depth : depths) {
        SCOPED_TRACE(depth);
        // A width of 5 leaves padding in the rows at every depth tested: 4 bytes a row at 1 and 4
        // bits, 8 at 8 bits, 16 at 24 bits.
        BmpBuilder info(5, 3, depth);
        std::vector<unsigned int> values;
        for (unsigned int i = 0; i < 15; ++i)
            values.push_back(depth == 24 ? IndexColour(i * 13 + 1) : i % (1u << depth));
        if (depth <= 8)
            info.colours = IndexColours(1u << depth);
        info.pixels = PackRows(depth, 5, 3, values);
        // Copied only after colours and pixels are set, so that the two files differ in nothing
        // but infoSize and the layout Bytes() derives from it.
        BmpBuilder core = info;
        core.infoSize = BmpBuilder::CoreHeaderSize;
        const std::vector<unsigned char> infoBytes = info.Bytes(), coreBytes = core.Bytes();
        DibInMemory fromInfo, fromCore;
        ASSERT_EQ(1, ReadBmpInMemory(&infoBytes[0], infoBytes.size(), &fromInfo));
        ASSERT_EQ(1, ReadBmpInMemory(&coreBytes[0], coreBytes.size(), &fromCore));
        EXPECT_TRUE(PlanFitsFile(&coreBytes[0], coreBytes.size(), fromCore.plan));
        EXPECT_TRUE(DescriptionFitsBuffers(fromCore));

        // The comparisons below use offsets and lengths in both blocks, so they make sense only if
        // the sizes agree.
        ASSERT_EQ(fromInfo.blockBytes, fromCore.blockBytes);
        // Offsets 24 and 28 are missing: there the builder writes 2835 for the 40-byte header,
        // while a core header has no resolution to hand on.
        const size_t fields[] = { 0, 4, 8, 12, 14, 16, 20, 32, 36 };  // all but the resolution
        for (size_t at : fields) {
            // Planes and bit count, at 12 and 14, are the two 16-bit fields.
            size_t size = at == 12 || at == 14 ? 2 : 4;
            EXPECT_EQ(std::vector<unsigned char>(fromInfo.block + at, fromInfo.block + at + size),
                      std::vector<unsigned char>(fromCore.block + at, fromCore.block + at + size))
                << "field at " << at;
        }
        EXPECT_EQ(std::vector<unsigned char>(fromInfo.block + 40, fromInfo.block + fromInfo.blockBytes),
                  std::vector<unsigned char>(fromCore.block + 40, fromCore.block + fromCore.blockBytes));
        ASSERT_EQ(fromInfo.pixelBytes, fromCore.pixelBytes);
        EXPECT_EQ(std::vector<unsigned char>(fromInfo.pixels, fromInfo.pixels + fromInfo.pixelBytes),
                  std::vector<unsigned char>(fromCore.pixels, fromCore.pixels + fromCore.pixelBytes));

        // A plan that would leave part of the core table unread is caught.
        if (depth <= 8) {
            BmpReadPlan shorter = fromCore.plan;
            // Three bytes are one entry of the core table, so the last colour would be missing.
            shorter.tableBytes -= 3;
            EXPECT_FALSE(PlanFitsFile(&coreBytes[0], coreBytes.size(), shorter));
        }
    }
}

// A few header bytes can claim a picture of hundreds of megabytes: such
// buffers are not made, and their sizes are checked all the same.
TEST(ReadBmpInMemory, ChecksHugePicturesByTheirSizes)
{
    // A row is 8000 * 3 = 24000 bytes, already a multiple of 4, which makes 192,000,000 bytes in
    // all. The file stores four of them and is still accepted.
    BmpBuilder direct(8000, 8000, 24);
    direct.pixels = Bytes("01 02 03 04");
    std::vector<unsigned char> bytes = direct.Bytes();
    DibInMemory dib;
    ASSERT_EQ(1, ReadBmpInMemory(&bytes[0], bytes.size(), &dib));
    // Success does not promise a pixel buffer: code that uses dib.pixels has to allow for NULL,
    // while pixelBytes still gives the full size.
    EXPECT_TRUE(dib.pixels == NULL);
    EXPECT_EQ(24000u * 8000u, dib.pixelBytes);
    EXPECT_TRUE(PlanFitsFile(&bytes[0], bytes.size(), dib.plan));
    EXPECT_TRUE(DescriptionFitsBuffers(dib));

    BmpBuilder rle8(20000, 10000, 8, 1);
    rle8.colours = IndexColours(256);
    rle8.pixels = Bytes("03 07 00 01");
    bytes = rle8.Bytes();
    ASSERT_EQ(1, ReadBmpInMemory(&bytes[0], bytes.size(), &dib));
    EXPECT_TRUE(dib.pixels == NULL);
    // One byte for each pixel once decoded, 20000 * 10000, though the stream itself has four
    // bytes.
    EXPECT_EQ(200000000u, dib.pixelBytes);
    EXPECT_TRUE(DescriptionFitsBuffers(dib));
}

// The fuzzer's checks catch a plan or a description that does not fit.
TEST(ReadBmpInMemory, ChecksRefuseWhatDoesNotFit)
{
    // The table runs from byte 54 to 1078 and the pixels, two rows of 4 bytes, end the file at
    // 1086. Moving the table by 1000 therefore takes it past the end, and one byte less of pixels
    // leaves the last one unread.
    BmpBuilder file(3, 2, 8);
    file.colours = IndexColours(256);
    file.pixels = Bytes("01 02 03 00 04 05 06 00");
    const std::vector<unsigned char> bytes = file.Bytes();
    const struct {
        const char* name;
        unsigned int BmpReadPlan::*field;
        int change;
    } plans[] = {
        {"colour table beyond the file", &BmpReadPlan::tableOffset, 1000},
        {"colour table beyond the block", &BmpReadPlan::tableBytes, 4},
        {"block without room for every index", &BmpReadPlan::blockBytes, -4},
        {"pixel data short of the file's end", &BmpReadPlan::pixelBytes, -1},
        {"pixel buffer smaller than the data", &BmpReadPlan::bufferBytes, -1},
        {"image size not the rows'", &BmpReadPlan::imageBytes, 4},
    };
    for (const auto& c : plans) {
        DibInMemory dib;
        // Read anew for each case, so that changes do not add up. The plan must pass before the
        // change, or its refusal afterwards would prove nothing.
        ASSERT_EQ(1, ReadBmpInMemory(&bytes[0], bytes.size(), &dib));
        ASSERT_TRUE(PlanFitsFile(&bytes[0], bytes.size(), dib.plan));
        // The field is unsigned and the change may be negative; the addition wraps, so adding -4
        // takes 4 away.
        dib.plan.*c.field += c.change;
        EXPECT_FALSE(PlanFitsFile(&bytes[0], bytes.size(), dib.plan)) << c.name;
    }

    // Each case replaces one byte of a little-endian field. 0x04 at offset 1 turns the header size
    // 40 into 1064, as much as header and 256 colours take together. Height 3 needs 12 bytes of
    // pixels where there are 8. Width 9 needs rows of 12 bytes; a width of 4 would still fit the
    // padded rows.
    const struct {
        const char* name;
        size_t at;         // a byte of the description handed on
        unsigned char value;
    } descriptions[] = {
        {"header longer than the block", 1, 0x04},
        {"taller than the pixels", 8, 3},
        {"wider than the pixels", 4, 9},
        {"unknown compression", 16, 7},
        {"bit fields without room for the masks", 16, 3},
    };
    for (const auto& c : descriptions) {
        DibInMemory dib;
        ASSERT_EQ(1, ReadBmpInMemory(&bytes[0], bytes.size(), &dib));
        ASSERT_TRUE(DescriptionFitsBuffers(dib));
        dib.block[c.at] = c.value;
        EXPECT_FALSE(DescriptionFitsBuffers(dib)) << c.name;
    }
}

}  // namespace
