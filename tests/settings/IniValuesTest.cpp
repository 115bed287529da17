// Colour values and "HEX:" byte lists.
#include "IniTestSupport.h"
#include <stdio.h>

namespace {

// Checks how a settings store turns colours and byte lists into lines of text and back. Each test
// loads a store from literal text, calls a setter or getter, and compares the returned status or
// count with the lines held in memory or the bytes read. Counting makes the byte values and
// HexList the text expected for them, so the places where a list breaks into lines are written out
// in the tests. One test saves and loads again first, because loaded lines have smaller buffers
// than lines the setter adds.
class IniColours : public IniTest {};
class IniByteLists : public IniTest {};

// No case's line holds this value in either byte order, so getting it back shows that the fallback
// was taken.
const unsigned DefaultColour = 0xABCDEF;

// Swapping exchanges the first and third of the low three bytes and drops anything above them:
// 0x12345678 gives 785634. Unswapped, the value is written whole, so six digits are a minimum and
// 0x1000000 takes seven.
TEST_F(IniColours, SetColorWritesSixHexDigits)
{
    const struct {
        unsigned value;
        int swap;
        const char* text;
    } cases[] = {
        {0x123456, 0, "123456"}, {0x123456, 1, "563412"}, {0x1000000, 0, "1000000"},
        {0x12345678, 1, "785634"}, {0, 0, "000000"},     {0xFF, 1, "FF0000"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<IniFile> store = Load("");
        EXPECT_EQ(1, store->SetColor("Colour", c.value, c.swap));
        EXPECT_EQ(std::string("Colour=") + c.text, store->lines[0]);
    }
}

// Unswapped, a number above 0xFFFFFF gives the default; swapped, its low three bytes are used, so
// 1000000 gives 0 and -1 gives 0xFFFFFF. Text without hex digits reads as 0, but an empty value
// gives the default. Nine F's are capped at 0xFFFFFFFF before the sign applies, so the negative
// one wraps to 1.
TEST_F(IniColours, GetColorReadsHexWithinTwentyFourBits)
{
    const struct {
        const char* line;
        int swap;
        unsigned colour;
    } cases[] = {
        {"Colour=563412", 1, 0x123456},      {"Colour=563412", 0, 0x563412},
        {"Colour=1000000", 0, DefaultColour}, {"Colour=1000000", 1, 0},
        {"Colour=", 0, DefaultColour},       {"Colour", 0, DefaultColour},
        {"Colour=red", 0, 0},                {"Colour=0x00ff00", 0, 0xFF00},
        {"Colour= \t+ABC", 0, 0xABC},        {"Colour=123456 extra", 0, 0x123456},
        {"Colour=-1", 0, DefaultColour},     {"Colour=-1", 1, 0xFFFFFF},
        {"Colour=FFFFFFFFF", 0, DefaultColour}, {"Colour=-FFFFFFFFF", 0, 1},
        {"Other=123456", 0, DefaultColour},
    };
    for (const auto& c : cases) {
        std::unique_ptr<IniFile> store = Load(std::string(c.line) + "\r\n");
        EXPECT_EQ(c.colour, store->GetColor("Colour", DefaultColour, c.swap)) << c.line << " " << c.swap;
    }
}

// Takes the bytes from "from" up to but not including "to", with no comma at the end; callers add
// the backslash of a continued line themselves.
std::string HexList(const std::vector<unsigned char>& bytes, size_t from, size_t to)
{
    std::string text;
    for (size_t i = from; i < to; ++i) {
        char digits[4];
        snprintf(digits, sizeof digits, "%02X", bytes[i]);
        if (i > from)
            text += ",";
        text += digits;
    }
    return text;
}

// Steps of 7 modulo 256 repeat after 256 bytes at the earliest, so a lost or misplaced byte shows
// in these shorter lists. The count must be above 0, as callers take the address of the first
// element.
std::vector<unsigned char> Counting(size_t count, unsigned char first)
{
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i < count; ++i)
        bytes.push_back((unsigned char)(first + i * 7));
    return bytes;
}

// Numbers are capped to signed 32 bits and then cut to their low byte: 80000000 becomes 7FFFFFFF
// and gives FF, -80000001 becomes -80000000 and gives 00. A list longer than the buffer counts as
// 0 bytes, not as a shortened list.
TEST_F(IniByteLists, GetHexBytesReadsTheList)
{
    const struct {
        const char* file;
        int size;
        std::vector<unsigned char> bytes;  // empty with count 0
        int count;
    } cases[] = {
        {"Data=hex:1,ab, 0x10\r\n", 16, {0x01, 0xAB, 0x10}, 3},
        {"Data=HEX:1FF,-1\r\n", 16, {0xFF, 0xFF}, 2},
        {"Data = \tHEX:7\r\n", 16, {0x07}, 1},
        {"Data=HEX:\\\r\n01,02\r\n", 16, {0x01, 0x02}, 2},
        {"Data=HEX:01,02\\\r\n03\r\n", 16, {0x01, 0x02, 0x03}, 3},
        {"Data=HEX:80000000,-80000001,-80000000,100000000\r\n", 16, {0xFF, 0x00, 0x00, 0xFF}, 4},
        {"Data=HEX:1,2,3\r\n", 2, {}, 0},
        {"Data=HEX:1,2\r\n", 2, {0x01, 0x02}, 2},
        {"Data=HEX:\r\n", 16, {}, 0},
        {"Data=HEX 01\r\n", 16, {}, 0},
        {"Data=01,02\r\n", 16, {}, 0},
        {"Data=HEX:\\\r\n", 16, {}, 0},
        {"Other=HEX:01\r\n", 16, {}, 0},
        {"Data=HEX:01\r\n", 0, {}, 0},
    };
    for (const auto& c : cases) {
        std::unique_ptr<IniFile> store = Load(c.file);
        // No case may give a size above these 16 bytes.
        unsigned char buffer[16] = {0};
        EXPECT_EQ(c.count, store->GetHexBytes("Data", buffer, c.size)) << c.file;
        if (c.count > 0) {
            EXPECT_EQ(c.bytes, std::vector<unsigned char>(buffer, buffer + c.count)) << c.file;
        }
    }
}

// A backslash at the end of a section's last line continues nothing: the 03 and 01 below [B] must
// not be read as part of A's list.
TEST_F(IniByteLists, ContinuationStopsAtTheRangeEnd)
{
    std::unique_ptr<IniFile> store = Load("[A]\r\nData=HEX:01,02\\\r\n[B]\r\n03\r\n");
    ASSERT_EQ(1, store->SelectSection("A"));
    unsigned char buffer[8];
    EXPECT_EQ(2, store->GetHexBytes("Data", buffer, 8));

    store = Load("[A]\r\nData=HEX:\\\r\n[B]\r\n01\r\n");
    ASSERT_EQ(1, store->SelectSection("A"));
    EXPECT_EQ(0, store->GetHexBytes("Data", buffer, 8));
}

// "Data=HEX:" takes 9 characters and each byte 3, counting its comma or the closing backslash: 9 +
// 39 * 3 = 126, and 42 * 3 = 126 on the next line. The last 19 bytes follow. No comma stands
// before the backslash, so the line break itself separates two bytes.
TEST_F(IniByteLists, HundredBytesTakeThreeLines)
{
    std::vector<unsigned char> bytes = Counting(100, 3);
    std::unique_ptr<IniFile> store = Load("");
    EXPECT_EQ(1, store->SetHexBytes("Data", &bytes[0], 100, 0));
    std::vector<std::string> lines = LinesOf(*store);
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ("Data=HEX:" + HexList(bytes, 0, 39) + "\\", lines[0]);
    EXPECT_EQ(HexList(bytes, 39, 81) + "\\", lines[1]);
    EXPECT_EQ(HexList(bytes, 81, 100), lines[2]);
    EXPECT_EQ(126u, lines[0].size());
    EXPECT_EQ(126u, lines[1].size());
    EXPECT_EQ(256, store->lineCapacities[1]);
    EXPECT_EQ(1, store->changed);

    unsigned char buffer[100];
    EXPECT_EQ(100, store->GetHexBytes("Data", buffer, 100));
    EXPECT_EQ(bytes, std::vector<unsigned char>(buffer, buffer + 100));
    EXPECT_EQ(0, store->GetHexBytes("Data", buffer, 99));
}

TEST_F(IniByteLists, RewritesReuseOrRemoveContinuationLines)
{
    std::vector<unsigned char> old = Counting(100, 1);
    std::unique_ptr<IniFile> store = Load("");
    ASSERT_EQ(1, store->SetHexBytes("Data", &old[0], 100, 0));
    ASSERT_EQ(1, store->SetInt("Next", 1, 0));
    store->changed = 1;
    ASSERT_EQ(1, store->Save());
    const std::string saved = ReadBytes(path);

    // Shorter: both old continuation lines go.
    store = Load(saved);
    std::vector<unsigned char> shorter = Counting(10, 5);
    EXPECT_EQ(1, store->SetHexBytes("Data", &shorter[0], 10, 0));
    EXPECT_EQ((std::vector<std::string>{"Data=HEX:" + HexList(shorter, 0, 10), "Next=1"}), LinesOf(*store));
    // The range end moves up with the two removed lines.
    EXPECT_EQ(2u, store->rangeEnd);

    // Longer: the loaded lines (128-byte buffers) are written over before
    // new lines (256-byte buffers) go in.
    store = Load(saved);
    std::vector<unsigned char> longer = Counting(200, 9);
    EXPECT_EQ(1, store->SetHexBytes("Data", &longer[0], 200, 0));
    EXPECT_EQ((std::vector<std::string>{"Data=HEX:" + HexList(longer, 0, 39) + "\\",
                                         HexList(longer, 39, 81) + "\\", HexList(longer, 81, 123) + "\\",
                                         HexList(longer, 123, 165) + "\\", HexList(longer, 165, 200),
                                         "Next=1"}),
              LinesOf(*store));
    // Three loaded lines are reused, two are added, and the last is Next, pushed down with its own
    // buffer.
    EXPECT_EQ((std::vector<int>{128, 128, 128, 256, 256, 128}),
              std::vector<int>(store->lineCapacities, store->lineCapacities + store->lineCount));
    unsigned char buffer[256];
    EXPECT_EQ(200, store->GetHexBytes("Data", buffer, 256));
    EXPECT_EQ(longer, std::vector<unsigned char>(buffer, buffer + 200));
}

// The old list ends in a backslash, but the line after it is [B], outside the selected range. The
// two further lines must go in before it, which moves the range end from 2 to 4.
TEST_F(IniByteLists, WritingNeverReachesIntoTheNextSection)
{
    std::unique_ptr<IniFile> store = Load("[A]\r\nData=HEX:01\\\r\n[B]\r\nx=1\r\n");
    ASSERT_EQ(1, store->SelectSection("A"));
    std::vector<unsigned char> bytes = Counting(100, 0);
    EXPECT_EQ(1, store->SetHexBytes("Data", &bytes[0], 100, 0));
    std::vector<std::string> lines = LinesOf(*store);
    ASSERT_EQ(6u, lines.size());
    EXPECT_EQ("[B]", lines[4]);
    EXPECT_EQ("x=1", lines[5]);
    EXPECT_EQ(1u, store->rangeStart);
    EXPECT_EQ(4u, store->rangeEnd);
    unsigned char buffer[100];
    EXPECT_EQ(100, store->GetHexBytes("Data", buffer, 100));
}

TEST_F(IniByteLists, SetHexBytesEdgeCases)
{
    const unsigned char one = 0x01;
    std::unique_ptr<IniFile> store = Load("Data\r\n");
    EXPECT_EQ(1, store->SetHexBytes("Data", &one, 1, 0));
    EXPECT_STREQ("Data=HEX:01", store->lines[0]);

    store = Load("");
    EXPECT_EQ(1, store->SetHexBytes("Data", &one, 0, 0));
    EXPECT_EQ(std::vector<std::string>{"Data=HEX:"}, LinesOf(*store));

    store = Load("Data=HEX:02\r\n");
    // With the last argument 1 a second line of the same key is added and the first stays.
    EXPECT_EQ(1, store->SetHexBytes("Data", &one, 1, 1));
    EXPECT_EQ((std::vector<std::string>{"Data=HEX:02", "Data=HEX:01"}), LinesOf(*store));

    store = Load("");
    EXPECT_EQ(0, store->SetHexBytes("Data", NULL, 1, 0));
    EXPECT_EQ(0, store->SetHexBytes("", &one, 1, 0));
    EXPECT_EQ(0, store->SetHexBytes(NULL, &one, 1, 0));
    EXPECT_EQ(0, store->changed);

    // The value may start at column 122 at the latest.
    std::string key(121, 'k');
    std::vector<unsigned char> three = Counting(3, 1);
    // 121 letters, "=", "HEX:" and the backslash make 127 characters, leaving no room for a byte,
    // so the list starts on the next line.
    EXPECT_EQ(1, store->SetHexBytes(key.c_str(), &three[0], 3, 0));
    EXPECT_EQ((std::vector<std::string>{key + "=HEX:\\", "01,08,0F"}), LinesOf(*store));
    unsigned char buffer[4];
    EXPECT_EQ(3, store->GetHexBytes(key.c_str(), buffer, 4));

    store = Load("");
    key += "k";
    // One letter more is refused, but after the key's line has gone in: a result of 0 does not
    // mean that the store is unchanged.
    EXPECT_EQ(0, store->SetHexBytes(key.c_str(), &one, 1, 0));
    EXPECT_EQ(std::vector<std::string>{key + "="}, LinesOf(*store));
    EXPECT_EQ(1, store->changed);
}

// With hex switched off at loading, the setter refuses before touching anything, so not even an
// empty line for the new key is left behind.
TEST_F(IniByteLists, NotAllowedInAPlainStore)
{
    std::unique_ptr<IniFile> store = Load("Data=HEX:01\r\n", 0);
    unsigned char buffer[4];
    EXPECT_EQ(0, store->GetHexBytes("Data", buffer, 4));
    const unsigned char two = 2;
    EXPECT_EQ(0, store->SetHexBytes("Data", &two, 1, 0));
    EXPECT_EQ(0, store->SetHexBytes("New", &two, 1, 0));
    EXPECT_EQ(0, store->changed);
    EXPECT_EQ(std::vector<std::string>{"Data=HEX:01"}, LinesOf(*store));
}

}  // namespace
