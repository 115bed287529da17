// Settings files in UTF-16, as Notepad saves them as "Unicode": read as UTF-16
// whichever end comes first, held as generalized UTF-8, and written back in
// UTF-16 with their byte-order mark, every unit outside the written keys as
// it was, lone surrogates and an odd last byte included.  And files of bytes
// after the UTF-8 mark, which keep it.
#include "IniTestSupport.h"
#include <string>

namespace {

class IniUnicode : public IniTest {};

// The file's bytes for the units: the mark, then each unit in the order of
// the end that comes first.
std::string Utf16File(const std::u16string& text, bool bigEnd = false)
{
    std::string bytes = bigEnd ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        char low = (char)(unit & 0xFF);
        char high = (char)(unit >> 8);
        bytes += bigEnd ? high : low;
        bytes += bigEnd ? low : high;
    }
    return bytes;
}

const std::u16string User = u"[S-1-5-21-0-0-0-1000]\r\n";

TEST_F(IniUnicode, KeysAreFoundInEitherOrder)
{
    const bool ends[] = {false, true};
    for (bool bigEnd : ends) {
        std::unique_ptr<IniFile> store =
            Load(Utf16File(User + u"SwapButtons=1\r\nWinampPath=D:\\\x0414\x043C\x0438\r\n", bigEnd));
        EXPECT_EQ(bigEnd ? IniFile::Utf16BigEndian : IniFile::Utf16LittleEndian, store->encoding);
        ASSERT_EQ(1, store->SelectSection("S-1-5-21-0-0-0-1000"));
        EXPECT_EQ(1, store->GetIntInRange("SwapButtons", 0, 1, 0)) << bigEnd;
        EXPECT_STREQ("D:\\\xD0\x94\xD0\xBC\xD0\xB8", store->GetValue("WinampPath", 0)) << bigEnd;
    }
}

// Loaded and saved unchanged but for the flag that makes the save write:
// every byte comes back.
TEST_F(IniUnicode, FilesComeBackUnitForUnit)
{
    const std::u16string longLine(3000, u'\x0436');  // two bytes of text each
    const struct {
        const char* title;
        std::string bytes;
    } cases[] = {
        {"little end first", Utf16File(User + u"SwapButtons=1\r\n; \x0414\x043C\x0438\x0442\x0440\x0438\x0439\r\n")},
        {"big end first", Utf16File(User + u"SwapButtons=1\r\n; \x5199\x771F\r\n", true)},
        {"a pair, and lone surrogates of both kinds", Utf16File(u"; \xD83D\xDE00 \xD800 \xDC00 \xDC00\xD800\r\nA=\xDBFF\r\n")},
        {"a high surrogate last", Utf16File(u"A=1\r\n\xD800\r\n")},
        {"NUL units", Utf16File(u"A=1" + std::u16string(1, u'\0') + u"hidden\r\n" + std::u16string(2, u'\0') + u"\r\n")},
        {"an odd last byte", Utf16File(u"A=1\r\n") + "\x41"},
        {"the mark and an odd byte", Utf16File(u"") + "\x41"},
        {"the mark alone", Utf16File(u"")},
        {"the mark alone, big end first", Utf16File(u"", true)},
        {"a long line of letters of two bytes", Utf16File(u"a=" + longLine + u"\r\nb=1\r\n")},
        // The first block holds the mark and 4095 units: unit 4095 is the
        // first of the second block.
        {"a pair across the first blocks' boundary", Utf16File(std::u16string(4094, u'x') + u"\xD83D\xDE00\r\n")},
        {"CR LF across the first blocks' boundary", Utf16File(std::u16string(4094, u'x') + u"\r\nz\r\n")},
        {"a lone high surrogate at the boundary", Utf16File(std::u16string(4094, u'x') + u"\xD800y\r\n")},
        // A full line buffer that ends in a control character stops the load:
        // the rest is kept as the file's bytes.
        {"a line the load does not take", Utf16File(u"a\r\n" + std::u16string(124, u'x') + u"\x0001xyz\r\nb=\xD800\r\n") +
                                              "\x01"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<IniFile> store = Load(c.bytes);
        EXPECT_NE(IniFile::BytesEncoding, store->encoding) << c.title;
        store->changed = 1;
        EXPECT_EQ(1, store->Save()) << c.title;
        EXPECT_EQ(c.bytes, ReadBytes(path)) << c.title;
    }
}

TEST_F(IniUnicode, TheLinesAsTheStoreHoldsThem)
{
    std::unique_ptr<IniFile> store =
        Load(Utf16File(u"a=\x00E9\r\n\xD800\xDC00\r\nc=\xDC00\r\n" + std::u16string(4094, u'x') + u"\r\nlast"));
    EXPECT_EQ((std::vector<std::string>{"a=\xC3\xA9", "\xF0\x90\x80\x80", "c=\xED\xB0\x80", std::string(4094, 'x'),
                                        "last"}),
              LinesOf(*store));
    EXPECT_EQ(0u, store->unreadSize);

    // The load stops at a full line buffer that ends in a control character:
    // the file's own bytes from that line on are kept, not its text.
    const std::string tail = Utf16File(std::u16string(124, u'x') + u"\x0001xyz\r\nb=\xD800\r\n").substr(2) + "\x01";
    store = Load(Utf16File(u"a\r\n") + tail);
    EXPECT_EQ(std::vector<std::string>{"a"}, LinesOf(*store));
    EXPECT_EQ(tail, std::string(store->unreadBytes, store->unreadSize));
}

// Line ends follow the store's one rule in UTF-16 too: CR LF after every line.
TEST_F(IniUnicode, LineEndsBecomeCrLf)
{
    std::unique_ptr<IniFile> store = Load(Utf16File(u"a\nb\r\rc") + "\x42");
    store->changed = 1;
    EXPECT_EQ(1, store->Save());
    EXPECT_EQ(Utf16File(u"a\r\nb\r\n\r\nc\r\n") + "\x42", ReadBytes(path));
}

TEST_F(IniUnicode, AChangeIsWrittenInUtf16AndNothingElseChanges)
{
    const std::u16string before = u"; \xD800 \x0414\r\n";
    const std::u16string after = u"\r\n[Other]\r\nB=\xDC00\r\n";
    const bool ends[] = {false, true};
    for (bool bigEnd : ends) {
        std::unique_ptr<IniFile> store = Load(Utf16File(before + User + u"SwapButtons=0\r\nName=\x5199" + after, bigEnd) +
                                              "\x07");
        ASSERT_EQ(1, store->SelectSection("S-1-5-21-0-0-0-1000"));
        EXPECT_EQ(1, store->SetInt("SwapButtons", 1, 0));
        EXPECT_EQ(1, store->SetString("WinampPath", "D:\\\xD0\x94", 0));
        EXPECT_EQ(1, store->Save());
        EXPECT_EQ(Utf16File(before + User + u"SwapButtons=1\r\nName=\x5199\r\nWinampPath=D:\\\x0414" + after, bigEnd) +
                      "\x07",
                  ReadBytes(path))
            << bigEnd;
    }
}

// The file turned into UTF-16 (or back) by another while the program runs:
// the changes go into the file in the encoding it has now.
TEST_F(IniUnicode, ASaveWritesTheEncodingTheFileHasNow)
{
    const struct {
        const char* title;
        std::string before;
        std::string meanwhile;
        std::string after;
    } cases[] = {
        {"bytes, then UTF-16", "[User]\r\nA=1\r\n", Utf16File(u"[User]\r\nA=1\r\nB=\xD800\r\n"),
         Utf16File(u"[User]\r\nA=2\r\nB=\xD800\r\n")},
        {"UTF-16, then bytes", Utf16File(u"[User]\r\nA=1\r\n"), "[User]\r\nA=1\r\nB=\xFC\r\n",
         "[User]\r\nA=2\r\nB=\xFC\r\n"},
        {"bytes, then UTF-8 with its mark", "[User]\r\nA=1\r\n", "\xEF\xBB\xBF[User]\r\nA=1\r\nB=\xC3\xBC\r\n",
         "\xEF\xBB\xBF[User]\r\nA=2\r\nB=\xC3\xBC\r\n"},
        {"UTF-8 with its mark, then without", "\xEF\xBB\xBF[User]\r\nA=1\r\n", "[User]\r\nA=1\r\nB=\xC3\xBC\r\n",
         "[User]\r\nA=2\r\nB=\xC3\xBC\r\n"},
        {"UTF-8 with its mark, then UTF-16", "\xEF\xBB\xBF[User]\r\nA=1\r\n", Utf16File(u"[User]\r\nA=1\r\n"),
         Utf16File(u"[User]\r\nA=2\r\n")},
    };
    for (const auto& c : cases) {
        std::unique_ptr<IniFile> store = Load(c.before);
        ASSERT_EQ(1, store->SelectSection("User")) << c.title;
        EXPECT_EQ(1, store->SetInt("A", 2, 0));
        WriteBytes(path, c.meanwhile);
        EXPECT_EQ(1, store->Save()) << c.title;
        EXPECT_EQ(c.after, ReadBytes(path)) << c.title;
    }
}

// A file that begins with the UTF-8 mark, as editors that save UTF-8 with one
// write it, is held as its bytes without the mark: every lookup finds the
// first line's section or key, the file keeps the mark in its place, and a
// change makes no second section.
TEST_F(IniUnicode, TheUtf8MarkIsNoPartOfTheFirstLineAndStaysFirst)
{
    const std::string mark = "\xEF\xBB\xBF";
    const struct {
        const char* title;
        std::string before;
        const char* section;  // where A is read and written; null: the whole file
        const char* value;    // A as read there; null: the file lacks the section
        std::string after;    // once A is 2
    } cases[] = {
        {"the user's section first", mark + "[User]\r\nA=1\r\nName=\xC3\xA9\r\n\r\n[Other]\r\nA=3\r\n", "User", "1",
         mark + "[User]\r\nA=2\r\nName=\xC3\xA9\r\n\r\n[Other]\r\nA=3\r\n"},
        {"the user's section first, LF line ends", mark + "[User]\nA=1\n; end", "User", "1",
         mark + "[User]\r\nA=2\r\n; end\r\n"},
        {"another section first", mark + "[Other]\r\nA=3\r\n[User]\r\nA=1\r\n", "Other", "3",
         mark + "[Other]\r\nA=2\r\n[User]\r\nA=1\r\n"},
        {"a comment first", mark + "; Notepad's UTF-8\r\n[User]\r\nA=\xC3\xA9\r\n", "User", "\xC3\xA9",
         mark + "; Notepad's UTF-8\r\n[User]\r\nA=2\r\n"},
        {"a key first, outside any section", mark + "A=1\r\n[User]\r\n", NULL, "1", mark + "A=2\r\n[User]\r\n"},
        {"the mark alone", mark, "User", NULL, mark + "[User]\r\nA=2\r\n\r\n"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<IniFile> store = Load(c.before);
        EXPECT_EQ(IniFile::Utf8WithMark, store->encoding) << c.title;
        if (c.value) {
            ASSERT_EQ(1, store->SelectSection(c.section)) << c.title;
            EXPECT_STREQ(c.value, store->GetValue("A", 0)) << c.title;
        } else {
            ASSERT_EQ(0, store->SelectSection(c.section)) << c.title;
            EXPECT_EQ(1, store->AddSection(c.section)) << c.title;
        }
        EXPECT_EQ(1, store->SetInt("A", 2, 0)) << c.title;
        EXPECT_EQ(1, store->Save()) << c.title;
        EXPECT_EQ(c.after, ReadBytes(path)) << c.title;
    }
}

}  // namespace
