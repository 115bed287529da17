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

TEST(DecodeRle8, WritesWhatEachCodeSaysAndNothingOutsideThePicture)
{
    for (size_t i = 0; i < Rle8CaseCount; ++i) {
        const Rle8Case& c = Rle8Cases[i];
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> stream = Bytes(c.stream);
        size_t rowBytes = (c.width + 3) / 4 * 4;
        // Exactly sized: the sanitizer sees a write one byte beyond.
        std::vector<unsigned char> pixels(rowBytes * c.height, 0);
        unsigned char* copy = new unsigned char[stream.size()];
        std::copy(stream.begin(), stream.end(), copy);
        EXPECT_EQ(c.endedByCode, DecodeRle8(copy, (unsigned int)stream.size(), &pixels[0], c.width, c.height));
        delete[] copy;
        for (int y = 0; y < c.height; ++y) {
            std::vector<unsigned char> expected = Row(c.rows[y]);
            ASSERT_EQ((size_t)c.width, expected.size()) << "row " << y;
            std::vector<unsigned char> row(pixels.begin() + rowBytes * y, pixels.begin() + rowBytes * y + c.width);
            EXPECT_EQ(expected, row) << "row " << y;
            for (size_t x = c.width; x < rowBytes; ++x)
                EXPECT_EQ(0, pixels[rowBytes * y + x]) << "padding of row " << y;
        }
    }
}

// Decoding reads only the stream's own bytes: it is handed exactly that many.
TEST(DecodeRle8, ReadsNoByteBeyondTheStream)
{
    static const char* const streams[] = { "00", "00 02", "00 02 01", "00 05 01 02 03", "00 03 01 02 03", "07" };
    for (size_t i = 0; i < sizeof streams / sizeof streams[0]; ++i) {
        std::vector<unsigned char> stream = Bytes(streams[i]);
        unsigned char* exact = new unsigned char[stream.size()];
        std::copy(stream.begin(), stream.end(), exact);
        std::vector<unsigned char> pixels(8, 0);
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
        delete[] file;
        EXPECT_EQ(sample.readable, readable);
        if (!readable)
            continue;
        EXPECT_TRUE(DescriptionFitsBuffers(dib));
        EXPECT_EQ(sample.width, dib.width);
        EXPECT_EQ(sample.height, dib.height);
        EXPECT_EQ(40u, ReadLittleEndian32(&dib.block[0]));
        if (sample.blockBytes >= 0)
            EXPECT_EQ((size_t)sample.blockBytes, dib.block.size());
        if (sample.colourCount >= 0)
            EXPECT_EQ((unsigned int)sample.colourCount, ReadLittleEndian32(&dib.block[32]));
    }
}

TEST(ReadBmpInMemory, HandsOnRle8DecodedAndRle4AsStored)
{
    BmpBuilder rle8(3, 2, 8, 1);
    rle8.colours = IndexColours(256);
    rle8.pixels = Bytes("03 07 00 00 02 08 00 01");
    std::vector<unsigned char> bytes = rle8.Bytes();
    DibInMemory dib;
    ASSERT_EQ(1, ReadBmpInMemory(&bytes[0], bytes.size(), &dib));
    EXPECT_EQ(0u, ReadLittleEndian32(&dib.block[16]));
    EXPECT_EQ(Row("07 07 07 00 08 08 00 00"), dib.pixels);

    BmpBuilder rle4(4, 1, 4, 2);
    rle4.colours = IndexColours(16);
    rle4.pixels = Bytes("04 12 00 01");
    rle4.sizeImage = 1000;
    bytes = rle4.Bytes();
    ASSERT_EQ(1, ReadBmpInMemory(&bytes[0], bytes.size(), &dib));
    EXPECT_EQ(2u, ReadLittleEndian32(&dib.block[16]));
    EXPECT_EQ(4u, ReadLittleEndian32(&dib.block[20]));
    EXPECT_EQ(rle4.pixels, dib.pixels);
}

}  // namespace
