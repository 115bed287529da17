// Reading the settings file into lines, the line table and the file name.
#include "IniTestSupport.h"
#include <stdlib.h>
#include <string.h>

namespace {

// The size is passed because the text may hold NUL bytes, at which the one-argument std::string
// constructor would stop. It must count every byte of the literal but its closing NUL: "a\0b\r\nc"
// is 6.
std::string Bytes(const char* text, size_t size)
{
    return std::string(text, size);
}

// The line rule applied to the whole file at once, with no blocks: what the
// store must give whatever block boundary a terminator falls on.
std::vector<std::string> ModelLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t i = 0;
    // A terminator at the end of the bytes leaves nothing to loop over, so it adds no empty line:
    // "a\n" gives one line, and empty input gives none.
    while (i < bytes.size()) {
        std::string line;
        while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n')
            line += bytes[i++];
        // Text that runs to the end of the bytes without a terminator still makes a line.
        if (i < bytes.size()) {
            ++i;
            // Only an LF joins the byte before it. CR LF and LF LF are therefore one break, while
            // CR CR and LF CR are two: "a\n\rb" gives "a", "" and "b".
            if (i < bytes.size() && bytes[i] == '\n')
                ++i;
        }
        // c_str() cuts the line at its first NUL, as the store's line text does.
        lines.push_back(line.c_str());
    }
    return lines;
}

struct TerminatorCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

class IniLines : public IniTest {};

TEST_F(IniLines, TerminatorsSplitLinesAsStated)
{
    const TerminatorCase cases[] = {
        {"LF", Bytes("a\nb\n", 4), {"a", "b"}},
        {"CR LF", Bytes("a\r\nb\r\n", 6), {"a", "b"}},
        {"LF LF is one break", Bytes("a\n\nb", 4), {"a", "b"}},
        {"CR CR is two", Bytes("a\r\rb", 4), {"a", "", "b"}},
        {"LF CR is two", Bytes("a\n\rb", 4), {"a", "", "b"}},
        {"lone final CR", Bytes("a\r", 2), {"a"}},
        {"lone final LF", Bytes("a\n", 2), {"a"}},
        {"one LF", Bytes("\n", 1), {""}},
        {"one CR LF", Bytes("\r\n", 2), {""}},
        {"CR CR alone", Bytes("\r\r", 2), {"", ""}},
        {"no final terminator", Bytes("a\r\nb", 4), {"a", "b"}},
        {"CR LF then an empty line", Bytes("a\r\n\r\n", 5), {"a", ""}},
        {"empty file", std::string(), {}},
        {"NUL ends the text", Bytes("a\0b\r\nc", 6), {"a", "c"}},
        // The UTF-8 mark that editors write first is no part of the first line.
        {"the UTF-8 mark before a section", Bytes("\xEF\xBB\xBF[S]\r\na=1", 11), {"[S]", "a=1"}},
        {"the UTF-8 mark before a comment", Bytes("\xEF\xBB\xBF; c\n", 7), {"; c"}},
        {"the UTF-8 mark alone", Bytes("\xEF\xBB\xBF", 3), {}},
        {"the UTF-8 mark and an empty line", Bytes("\xEF\xBB\xBF\r\n", 5), {""}},
        {"the mark's first two bytes are text", Bytes("\xEF\xBB", 2), {"\xEF\xBB"}},
        {"the mark past the first byte is text", Bytes(" \xEF\xBB\xBF", 4), {" \xEF\xBB\xBF"}},
    };
    for (const TerminatorCase& c : cases) {
        std::unique_ptr<IniFile> store = Load(c.bytes);
        EXPECT_EQ(c.lines, LinesOf(*store)) << c.name;
        // After a load the range covers the whole table. Its end is one past the last line, so an
        // empty file has 0 and 0.
        EXPECT_EQ(0u, store->rangeStart) << c.name;
        EXPECT_EQ(store->lineCount, store->rangeEnd) << c.name;
        EXPECT_EQ(0, store->changed) << c.name;
    }
}

// The first block ends at 8191; a terminator split there is read again at the
// start of the next block, which then ends at 16383.
TEST_F(IniLines, TerminatorsOnBlockBoundariesMatchTheWholeFileRule)
{
    const char* terminators[] = {"\r\n", "\n\n", "\r\r", "\n\r", "\r", "\n"};
    // Nothing, text without a terminator, or a whole line after the break. With the empty ending,
    // a CR at the block's end has no next byte to be paired with.
    const char* endings[] = {"", "b", "b\r\n"};
    // The terminator's first byte stands at index length, so these lengths move it byte by byte
    // across the boundary, from six bytes before 8191 to four after.
    for (size_t length = 8185; length <= 8195; ++length) {
        for (const char* terminator : terminators) {
            for (const char* ending : endings) {
                std::string bytes = std::string(length, 'x') + terminator + ending;
                std::unique_ptr<IniFile> store = Load(bytes);
                ASSERT_EQ(ModelLines(bytes), LinesOf(*store))
                    << "line of " << length << " with terminator " << (int)terminator[0] << ","
                    << (int)terminator[1] << " and ending '" << ending << "'";
            }
        }
    }
    // A CR LF at 8191/8192 moves the second boundary to 16383.
    for (size_t length = 8180; length <= 8195; ++length) {
        // The second line starts at 8193, so its CR is at 8193 + length: 16373 for the shortest
        // and 16388 for the longest. Length 8189 puts the CR at 16382 and the LF at 16383.
        std::string bytes = std::string(8191, 'x') + "\r\n" + std::string(length, 'y') + "\r\n" + "z";
        std::unique_ptr<IniFile> store = Load(bytes);
        ASSERT_EQ(ModelLines(bytes), LinesOf(*store)) << "second line of " << length;
    }
}

TEST_F(IniLines, CrAt8191AndLfAt8192AreOneTerminator)
{
    std::string bytes = std::string(8191, 'x') + "\r\nb";
    // Checks the test's own input: with the pair anywhere else, the test would pass without a
    // split terminator. Reading the split pair as two breaks would give three lines.
    ASSERT_EQ('\r', bytes[8191]);
    ASSERT_EQ('\n', bytes[8192]);
    std::unique_ptr<IniFile> store = Load(bytes);
    ASSERT_EQ(2u, store->lineCount);
    EXPECT_EQ(std::string(8191, 'x'), store->lines[0]);
    EXPECT_STREQ("b", store->lines[1]);
}

TEST_F(IniLines, LineAcrossTheBlockBoundaryLoadsWhole)
{
    std::string shortLines;
    // Each line is 11 bytes, so the loop stops at 8008. The 600 bytes that follow take 8008 to
    // 8607 and cross index 8192.
    while (shortLines.size() < 8000)
        shortLines += "key=value\r\n";
    std::string across = std::string(600, 'q');
    std::unique_ptr<IniFile> store = Load(shortLines + across + "\r\nlast\r\n");
    // lineCount is unsigned: with fewer than two lines, the subtraction below would wrap and index
    // far outside the table.
    ASSERT_GE(store->lineCount, 2u);
    EXPECT_EQ(across, store->lines[store->lineCount - 2]);
    EXPECT_STREQ("last", store->lines[store->lineCount - 1]);
}

// A line buffer starts at 128 bytes and doubles when full: lines of every
// length around the first doublings, and across several, load whole.
TEST_F(IniLines, LinesAroundTheBufferDoublingsLoadWhole)
{
    const size_t lengths[] = {0, 1, 127, 128, 129, 255, 256, 257, 1000, 5000};
    for (size_t length : lengths) {
        std::string line(length, 'v');
        // A last byte unlike the others shows up a line whose end was lost or overwritten while
        // its buffer grew. The empty line has no last byte, and length - 1 would wrap.
        if (length > 0)
            line[length - 1] = 'e';
        std::unique_ptr<IniFile> store = Load("a\r\n" + line + "\r\nz\r\n");
        // The outer parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((std::vector<std::string>{"a", line, "z"}), LinesOf(*store)) << length;
    }
}

TEST_F(IniLines, FullBufferEndingInAControlByteStopsTheLoad)
{
    // The names count bytes from 1, so 125 is index 124. Only the last four bytes of a full buffer
    // matter: 0x01 at index 123 passes, and so does a 102-byte line, which never fills its buffer.
    // In the last case the 128-byte test sees only 'x', and 0x1F at index 255 is caught when 256
    // bytes are full.
    const struct {
        const char* name;
        std::string line;
        bool stops;
    } cases[] = {
        {"128 text bytes", std::string(128, 'x'), false},
        {"control byte at 125", std::string(124, 'x') + "\x01xyz", true},
        {"0xF0 at 128 is a letter", std::string(127, 'x') + "\xF0", false},
        {"0xFF at 125..128", std::string(124, 'x') + "\xFF\xFF\xFF\xFF", false},
        {"NUL at 126", std::string(125, 'x') + std::string("\0yz", 3), true},
        {"tabs at 125..128", std::string(124, 'x') + "\t\t\t\t", false},
        {"control byte at 124 only", std::string(123, 'x') + "\x01" + "abcd", false},
        {"control byte in a short line", std::string(100, 'x') + "\x01\x02", false},
        {"stops at the second doubling", std::string(255, 'x') + "\x1F", true},
    };
    for (const auto& c : cases) {
        std::unique_ptr<IniFile> store = Load("a\r\n" + c.line + "\r\nz\r\n");
        if (c.stops) {
            EXPECT_EQ(std::vector<std::string>{"a"}, LinesOf(*store)) << c.name;
            // The line that stopped the load is kept whole, from its first byte, ahead of the rest
            // of the file. Those bytes may hold NULs, so the string is built from unreadSize.
            EXPECT_EQ(c.line + "\r\nz\r\n", std::string(store->unreadBytes, store->unreadSize)) << c.name;
        } else {
            EXPECT_EQ((std::vector<std::string>{"a", c.line, "z"}), LinesOf(*store)) << c.name;
            EXPECT_EQ(0u, store->unreadSize) << c.name;
        }
    }
}

// Every byte value at the start of a 130-byte line, around and inside the
// four bytes tested when its first buffer fills (the 125th to the 128th, at
// indexes 124..127), and at its end.  Saving must give back every byte read,
// whether it went into the lines or was kept unread.
TEST_F(IniLines, OnlyControlBytesAtTheTestedPlacesStopTheLoad)
{
    const size_t positions[] = {0, 123, 124, 125, 126, 127, 128, 129};
    for (size_t position : positions) {
        for (int value = 0; value <= 0xFF; ++value) {
            const char byte = (char)value;
            std::string line(130, 'x');
            line[position] = byte;
            const std::string bytes = "a\r\n" + line + "\r\nz\r\n";
            const bool tested = position >= 124 && position <= 127;
            // The comparison uses the int: where char is signed, bytes from 0x80 up would be
            // negative and pass for control bytes. CR and LF are left out because they end a line
            // instead of going into it.
            const bool control = value < 0x20 && byte != '\t' && byte != '\r' && byte != '\n';
            std::vector<std::string> expected;
            std::string saved;
            if (byte == '\r' || byte == '\n') {
                // The byte splits the line into position and 129 - position characters. At 129 the
                // second part is empty, since the line's own CR LF then ends a line without text.
                expected = {"a", line.substr(0, position), line.substr(position + 1), "z"};
                // A lone CR or LF comes back as CR LF, so this is the one case where the saved
                // file differs from the one read.
                saved = "a\r\n" + expected[1] + "\r\n" + expected[2] + "\r\nz\r\n";
            } else if (tested && control) {
                expected = {"a"};
                saved = bytes;
            } else {
                // A NUL outside the tested places only shortens the text: at index 0 the line
                // reads as empty. The bytes behind it still return to the file.
                expected = {"a", std::string(line.c_str()), "z"};
                saved = bytes;
            }
            std::unique_ptr<IniFile> store = Load(bytes);
            ASSERT_EQ(expected, LinesOf(*store)) << "byte " << value << " at " << position;
            // What is kept is the 130-byte line, its CR LF and the three bytes of "z\r\n": 135 in
            // all.
            ASSERT_EQ(tested && control ? line.size() + 5 : 0u, store->unreadSize)
                << "byte " << value << " at " << position;
            // Save writes nothing unless the store is marked as changed, and a load alone does not
            // mark it.
            store->changed = 1;
            ASSERT_EQ(1, store->Save());
            ASSERT_EQ(saved, ReadBytes(path)) << "byte " << value << " at " << position;
        }
    }
}

TEST_F(IniLines, SaveAfterAStoppedLoadKeepsTheUnreadBytes)
{
    // The 0x05 is at index 127, the last place tested in the first full buffer. The 8 counts the
    // NUL and the 0xFF after "\nrest\n".
    std::string unread = std::string(127, 'x') + "\x05" + std::string("\nrest\n\0\xFF", 8) + "end";
    unread += std::string(20000, '\x02');  // larger than one block
    std::unique_ptr<IniFile> store = Load("first\nsecond\n" + unread);
    ASSERT_EQ((std::vector<std::string>{"first", "second"}), LinesOf(*store));
    EXPECT_EQ(1, store->SetInt("Step", 5, 0));
    EXPECT_EQ(1, store->Save());
    // The new key goes after the last loaded line and before the unread bytes. Loaded lines get CR
    // LF, while the LFs among the unread bytes stay as they were.
    EXPECT_EQ("first\r\nsecond\r\nStep=5\r\n" + unread, ReadBytes(path));
}

// The line table starts with room for 128 lines and doubles when full: files
// of 128 and 129 lines load every line, and a line inserted into a full table
// keeps every other in its place.
TEST_F(IniLines, LinesAroundTheTableDoublingLoadInOrder)
{
    std::vector<std::string> lines;
    std::string bytes;
    for (int i = 0; i < 128; ++i) {
        lines.push_back("k=" + std::to_string(i));
        bytes += lines.back() + "\r\n";
    }
    std::unique_ptr<IniFile> store = Load(bytes);
    EXPECT_EQ(lines, LinesOf(*store));

    // The new store is loaded before the old one is destroyed. A changed store saves itself on
    // destruction and would write over this file, but the old one has no change.
    store = Load(bytes + "last\r\n");
    std::vector<std::string> longer = lines;
    longer.push_back("last");
    EXPECT_EQ(longer, LinesOf(*store));

    store = Load(bytes);
    EXPECT_EQ(1, store->InsertLine(64, 0));
    std::vector<std::string> inserted = lines;
    inserted.insert(inserted.begin() + 64, "");
    EXPECT_EQ(inserted, LinesOf(*store));
}

// Callers write the text they announced straight into the new line (a section
// header, a copied line): it must hold that many characters and the NUL.
TEST_F(IniLines, InsertedLineHoldsTheAnnouncedText)
{
    // The hint leaves out the NUL: 127 characters fill a 128-byte buffer exactly and 128 need a
    // larger one, as do 255 and 256 bytes at the next size.
    const int hints[] = {0, 1, 126, 127, 128, 254, 255, 1000};
    std::unique_ptr<IniFile> store = Load("");
    for (int hint : hints) {
        ASSERT_EQ(1, store->InsertLine(0, hint));
        EXPECT_STREQ("", store->lines[0]) << hint;
        memset(store->lines[0], 'h', hint);
        store->lines[0][hint] = '\0';
        EXPECT_EQ(std::string(hint, 'h'), store->lines[0]) << hint;
    }
    // Inserting does not mark the store as changed, so destroying it writes none of these lines.
    EXPECT_EQ(0, store->changed);
}

TEST_F(IniLines, InsertLineKeepsTheRangeOnItsLines)
{
    std::unique_ptr<IniFile> store = Load("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    store->rangeStart = 1;
    store->rangeEnd = 3;

    // An insertion at the range's end counts as inside it, so a line added there belongs to the
    // range: the end goes from 3 to 4.
    EXPECT_EQ(1, store->InsertLine(3, 0));
    EXPECT_EQ((std::vector<std::string>{"[A]", "x=1", "", "", "[B]", "y=2"}), LinesOf(*store));
    EXPECT_EQ(1u, store->rangeStart);
    EXPECT_EQ(4u, store->rangeEnd);

    // Before the range, both ends move up by one and the range keeps the same lines.
    EXPECT_EQ(1, store->InsertLine(0, 0));
    EXPECT_STREQ("[A]", store->lines[1]);
    EXPECT_EQ(2u, store->rangeStart);
    EXPECT_EQ(5u, store->rangeEnd);

    // Index 6 is past the end at 5, so neither end moves.
    EXPECT_EQ(1, store->InsertLine(6, 0));
    EXPECT_EQ(2u, store->rangeStart);
    EXPECT_EQ(5u, store->rangeEnd);

    EXPECT_EQ(1, store->InsertLine(2, 0));  // at the range start
    EXPECT_EQ(2u, store->rangeStart);
    EXPECT_EQ(6u, store->rangeEnd);

    EXPECT_EQ(9u, store->lineCount);
    EXPECT_EQ(1, store->InsertLine(9, 0));  // appends
    EXPECT_EQ(10u, store->lineCount);
    // An index equal to lineCount appends, but one beyond it is refused with 0 and the table stays
    // as it was.
    EXPECT_EQ(0, store->InsertLine(11, 0));
    EXPECT_EQ(10u, store->lineCount);
    EXPECT_EQ(0, store->changed);
}

TEST_F(IniLines, GrowBufferKeepsTheLeadingBytes)
{
    char* buffer = (char*)malloc(8);
    memcpy(buffer, "abcdefgh", 8);
    // Keeps 5 bytes in a block of 300. The old pointer is replaced by the result, and only those 5
    // bytes are compared. The write to index 299 uses the last byte asked for.
    buffer = (char*)IniFile::GrowBuffer(buffer, 5, 300);
    ASSERT_TRUE(buffer != NULL);
    EXPECT_EQ(0, memcmp(buffer, "abcde", 5));
    buffer[299] = 'z';
    free(buffer);
}

TEST(IniFileName, ComesFromTheProgramPathOnTheCommandLine)
{
    // A quoted path runs to the closing quote, or to the end if there is none; an unquoted one
    // runs to the first space, so a leading space leaves it empty. The path's last three
    // characters then become "ini", which turns "abc" into "ini". A shorter path gives null,
    // however long the arguments after it are.
    const struct {
        const char* commandLine;
        const char* fileName;  // null: no file
    } cases[] = {
        {"\"D:\\Tools\\tool.exe\" -a b", "D:\\Tools\\tool.ini"},
        {"D:\\Tools\\tool.exe -a b", "D:\\Tools\\tool.ini"},
        {"D:\\Tools\\tool.exe", "D:\\Tools\\tool.ini"},
        {"\"D:\\Tools\\tool.exe", "D:\\Tools\\tool.ini"},
        {"\"C:\\Program Files\\Q V\\qv.exe\" x", "C:\\Program Files\\Q V\\qv.ini"},
        {"abc", "ini"},
        {"ab", NULL},
        {"\"ab\" long arguments", NULL},
        {"\"\" x", NULL},
        {"", NULL},
        {" D:\\tool.exe", NULL},
    };
    for (const auto& c : cases) {
        char* name = IniFile::FileNameFromCommandLine(c.commandLine);
        if (c.fileName) {
            EXPECT_STREQ(c.fileName, name) << c.commandLine;
        } else {
            EXPECT_TRUE(name == NULL) << c.commandLine;
        }
        // The caller owns the returned name; free accepts the null of the cases without a file.
        free(name);
    }
    EXPECT_TRUE(IniFile::FileNameFromCommandLine(NULL) == NULL);
}

TEST(IniFileName, StoreWithoutANameUsesTheProcessCommandLine)
{
    char* expected = IniFile::FileNameFromCommandLine(GetCommandLineA());
    ASSERT_TRUE(expected != NULL);
    IniFile store(NULL, 0, 0);
    EXPECT_STREQ(expected, store.fileName);
    EXPECT_EQ(1, store.ownsFileName);
#ifdef _WIN32
    std::string name = store.fileName;
    // 17 is the length of "ini_file_test.ini", so on Windows this test depends on the name its
    // program is built under.
    EXPECT_EQ("ini_file_test.ini", name.substr(name.size() - 17));
#endif
    free(expected);
}

TEST_F(IniLines, StoreWithoutAFileReadsAndWritesNothing)
{
    std::unique_ptr<IniFile> store = Load("a=1\r\n");
    store->fileName = NULL;  // what a program path under three characters gives
    // Changes in memory need no file name; only the save fails.
    EXPECT_EQ(1, store->SetInt("b", 2, 0));
    EXPECT_EQ(0, store->Save());
    EXPECT_EQ("a=1\r\n", ReadBytes(path));
    // The failed save leaves no lock file or temporary file in the folder either.
    EXPECT_EQ((std::vector<std::string>{"test.ini"}), FolderEntries(folder));
}

}  // namespace
