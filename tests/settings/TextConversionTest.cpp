// The conversions between UTF-16, generalized UTF-8 and the code pages, as
// tables: valid and invalid UTF-8, legacy bytes, UTF-16 with surrogates, lone
// surrogates and cut sequences.  The code pages come from a stand-in source,
// so that the cases of a UTF-8 process and of a legacy one both run here.
#include "CodePageFake.h"
#include "settings/TextConversion.h"
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

// Copies unit by unit, which works whether or not WCHAR and char16_t are the same type.
std::vector<WCHAR> Units(const std::u16string& text)
{
    return std::vector<WCHAR>(text.begin(), text.end());
}

std::string Utf8Of(const std::vector<WCHAR>& units)
{
    // Three bytes a unit is the most UTF-8 needs, as a pair takes four bytes for two units. The
    // three extra leave room for the surrogate that FinishUtf16 may still write.
    std::string out(units.size() * 3 + 3, '\0');
    WCHAR pending = 0;
    int length = Utf16ToUtf8(units.data(), (int)units.size(), &out[0], &pending);
    length += FinishUtf16(&out[length], &pending);
    out.resize(length);
    return out;
}

std::vector<WCHAR> Utf16Of(const std::string& text)
{
    // UTF-16 never needs more units than the UTF-8 has bytes: four bytes become two units, and a
    // bad byte becomes one. The extra unit keeps the buffer from being empty when the text is.
    std::vector<WCHAR> units(text.size() + 1);
    units.resize(Utf8ToUtf16(text.data(), (int)text.size(), units.data()));
    return units;
}

// Each row is checked in both directions, so lone surrogates must survive the round trip as three
// bytes each. The pair D83D DE00 is 10000 + (3D << 10) + 200 = 1F600 in hex, which gives F0 9F 98
// 80. Of two high surrogates before a low one, the first is written alone and the second joins the
// low one as U+10000.
TEST(TextConversion, Utf16ToGeneralizedUtf8AndBack)
{
    const struct {
        const char* title;
        std::u16string units;
        std::string bytes;
    } cases[] = {
        {"ASCII", u"A=1", "A=1"},
        {"two bytes", u"\x00E9", "\xC3\xA9"},
        {"three bytes", u"\x20AC", "\xE2\x82\xAC"},
        {"a pair", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
        {"the last pair", u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},
        {"a high surrogate at the end", u"a\xD800", "a\xED\xA0\x80"},
        {"a high surrogate before a letter", u"\xD800x", "\xED\xA0\x80x"},
        {"a low surrogate alone", u"\xDC00", "\xED\xB0\x80"},
        {"a low surrogate then a high one", u"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},
        {"two high surrogates, then a low one", u"\xD800\xD800\xDC00", "\xED\xA0\x80\xF0\x90\x80\x80"},
        {"NUL", std::u16string(1, u'\0'), std::string(1, '\0')},
        {"Cyrillic", u"\x0414\x043C", "\xD0\x94\xD0\xBC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.bytes, Utf8Of(Units(c.units))) << c.title;
        EXPECT_EQ(Units(c.units), Utf16Of(c.bytes)) << c.title;
    }
}

// A block of the file may end between the two halves of a pair.
TEST(TextConversion, APairSplitBetweenTwoCallsStaysAPair)
{
    // The first call writes only the letter and keeps D83D in pending. The second call must get
    // the same pending to join it with DE00 into four bytes, and it leaves nothing for FinishUtf16
    // to write.
    const WCHAR first[] = {'a', 0xD83D};
    const WCHAR second[] = {0xDE00, 'b'};
    char out[32];
    WCHAR pending = 0;
    int length = Utf16ToUtf8(first, 2, out, &pending);
    EXPECT_EQ(1, length);
    EXPECT_EQ(0xD83D, pending);
    length += Utf16ToUtf8(second, 2, out + length, &pending);
    length += FinishUtf16(out + length, &pending);
    // The literal is split because a hex escape takes every hex digit that follows, and the letter
    // b is one.
    EXPECT_EQ(std::string("a\xF0\x9F\x98\x80" "b"), std::string(out, length));
    EXPECT_EQ(0, pending);
}

// One replacement character stands for each bad byte, not for each bad sequence: E2 82 gives two
// and F4 90 80 80 gives four. Decoding goes on at the very next byte, so the letters after FC in
// the last row are kept.
TEST(TextConversion, BytesThatStartNoSequenceBecomeTheReplacementCharacter)
{
    const struct {
        const char* title;
        std::string bytes;
        std::u16string units;
    } cases[] = {
        {"a byte no sequence starts with", "\xFF", u"\xFFFD"},
        {"a continuation byte alone", "a\x80" "b", u"a\xFFFD" u"b"},
        {"a two-byte start at the end", "\xC3", u"\xFFFD"},
        {"three bytes cut after two", "\xE2\x82", u"\xFFFD\xFFFD"},
        {"an overlong form", "\xC0\x80", u"\xFFFD\xFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"Windows-1252", "M\xFCller", u"M\xFFFD" u"ller"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Units(c.units), Utf16Of(c.bytes)) << c.title;
}

// The check is stricter than Utf8ToUtf16: ED A0 80 is refused here, though the round trip above
// accepts it. Overlong forms such as E0 80 80, cut sequences and values above 10FFFF are refused
// too, while empty text counts as valid.
TEST(TextConversion, Utf8AsTheSystemTakesIt)
{
    const struct {
        std::string bytes;
        int valid;
    } cases[] = {
        {"", 1},
        {"C:\\Program Files\\Winamp", 1},
        {"\xC3\xA9", 1},
        {"\xE2\x82\xAC", 1},
        {"\xF0\x9F\x98\x80", 1},
        {"\xF4\x8F\xBF\xBF", 1},
        {"\xD0\x94\xD0\xBC\xD0\xB8\xD1\x82\xD1\x80\xD0\xB8\xD0\xB9", 1},
        {"M\xFCller", 0},
        {"\xC3", 0},
        {"\xC0\x80", 0},
        {"\xE0\x80\x80", 0},
        {"\xED\xA0\x80", 0},  // a surrogate: generalized UTF-8 only
        {"\xF4\x90\x80\x80", 0},
        {"\x80", 0},
        {"\xFF", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.valid, IsUtf8(c.bytes.data(), (int)c.bytes.size())) << c.bytes;
}

// The caller owns the block TextForUse returns and releases it with free. A null result becomes a
// visible text, since a std::string cannot be built from null; free accepts null.
std::string ForUse(const std::string& text, int unicode)
{
    char* use = TextForUse(text.c_str(), unicode);
    std::string result = use ? use : "(failed)";
    free(use);
    return result;
}

// The same wrapper for the other direction, with the same ownership of the result.
std::string ForFile(const std::string& text, int unicode)
{
    char* file = TextForFile(text.c_str(), unicode);
    std::string result = file ? file : "(failed)";
    free(file);
    return result;
}

// A value of the settings file for the program: a file of bytes, or the
// generalized UTF-8 of a UTF-16 file (unicode 1).
TEST(TextConversion, FileTextForTheProgramsCodePage)
{
    // With unicode 0, text changes only if the process uses UTF-8, the bytes are not valid UTF-8
    // and another legacy code page is known: FC becomes C3 BC under 1252, but stays FC when the
    // legacy page is 0 or UTF-8. With unicode 1, the text is already UTF-8 and changes only for a
    // legacy process: E2 82 AC becomes the single byte 80, and a letter or lone surrogate that
    // 1252 lacks becomes one question mark.
    const struct {
        const char* title;
        UINT process;
        UINT legacy;
        std::string text;
        int unicode;
        std::string use;
    } cases[] = {
        {"a Windows-1252 path of an older version", CP_UTF8, 1252, "C:\\M\xFCller.bmp", 0, "C:\\M\xC3\xBCller.bmp"},
        {"Windows-1252's own letters", CP_UTF8, 1252, "\x80\x9F", 0, "\xE2\x82\xAC\xC5\xB8"},
        {"a UTF-8 path", CP_UTF8, 1252, "C:\\M\xC3\xBCller.bmp", 0, "C:\\M\xC3\xBCller.bmp"},
        {"ASCII", CP_UTF8, 1252, "C:\\Winamp", 0, "C:\\Winamp"},
        {"a legacy process code page converts nothing", 1252, 1252, "C:\\M\xFCller.bmp", 0, "C:\\M\xFCller.bmp"},
        {"a legacy code page that is UTF-8 too", CP_UTF8, CP_UTF8, "M\xFCller", 0, "M\xFCller"},
        {"no legacy code page to be had", CP_UTF8, 0, "M\xFCller", 0, "M\xFCller"},
        {"UTF-16 under UTF-8", CP_UTF8, 1252, "\xD0\x94\xED\xA0\x80", 1, "\xD0\x94\xED\xA0\x80"},
        {"UTF-16 under Windows-1252", 1252, 1252, "C:\\M\xC3\xBCller \xE2\x82\xAC", 1, "C:\\M\xFCller \x80"},
        {"UTF-16 letters Windows-1252 lacks", 1252, 1252, "C:\\\xD0\x94", 1, "C:\\?"},
        {"a lone surrogate under Windows-1252", 1252, 1252, "a\xED\xA0\x80" "b", 1, "a?b"},
    };
    for (const auto& c : cases) {
        // Made before the conversion and alive until the end of the turn, so each row runs under
        // its own pair of code pages.
        CodePageFake pages(c.process, c.legacy);
        EXPECT_EQ(c.use, ForUse(c.text, c.unicode)) << c.title;
    }
}

// Only a legacy process writing to a UTF-16 file needs a conversion: byte 80 of 1252 becomes E2 82
// AC, the reverse of the table above. In the other three rows the bytes pass through unchanged.
TEST(TextConversion, TheProgramsTextForTheFile)
{
    const struct {
        const char* title;
        UINT process;
        std::string text;
        int unicode;
        std::string file;
    } cases[] = {
        {"UTF-8 into a file of bytes", CP_UTF8, "C:\\\xD0\x94", 0, "C:\\\xD0\x94"},
        {"Windows-1252 into a file of bytes", 1252, "C:\\M\xFCller", 0, "C:\\M\xFCller"},
        {"UTF-8 into a UTF-16 file", CP_UTF8, "C:\\\xD0\x94", 1, "C:\\\xD0\x94"},
        {"Windows-1252 into a UTF-16 file", 1252, "C:\\M\xFCller \x80", 1, "C:\\M\xC3\xBCller \xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        // The legacy page is 1252 in every row; only the process page varies.
        CodePageFake pages(c.process, 1252);
        EXPECT_EQ(c.file, ForFile(c.text, c.unicode)) << c.title;
    }
}

}  // namespace
