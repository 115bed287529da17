// Sections, key lines and their text and integer values.
#include "IniTestSupport.h"
#include <stdlib.h>

namespace {

// Checks how an IniFile finds a key in its lines, hands its value back as raw text, a trimmed copy
// or an integer, and writes values, key lines and section headers into the line table. The tests
// load a short text into a store and then read its lines, range and changed flag directly. The
// state the calls share is the range: SelectSection and AddSection set rangeStart and rangeEnd,
// and later lookups and new keys work between them. The order of calls therefore matters, since
// the section chosen last decides which lines a lookup can see.
class IniKeys : public IniTest {};

TEST_F(IniKeys, KeyMatching)
{
    // Blanks before the key and before the = are skipped, but all that follows the = comes back
    // untrimmed. A key followed by nothing but blanks matches with an empty value at the line's
    // end, while other text before the = is a miss. Ignoring case covers ASCII letters only, so
    // 0xE4 does not match 0xC4. Section headers go through the same matching, which is why a note
    // after [User] makes it miss.
    const struct {
        const char* line;
        const char* key;
        int caseSensitive;
        const char* value;  // null: the line does not match
    } cases[] = {
        {"  delay1 = 400", "Delay1", 0, " 400"},
        {"\tDelay1\t=x", "Delay1", 0, "x"},
        {"Delay1=400", "Delay1", 1, "400"},
        {"delay1=400", "Delay1", 1, NULL},
        {"Delay10=5", "Delay1", 0, NULL},
        {"Delay1 x=5", "Delay1", 0, NULL},
        {"Delay", "Delay1", 0, NULL},
        {"Delay1", "Delay1", 0, ""},
        {"Delay1  \t", "Delay1", 0, ""},
        {"Delay1=", "Delay1", 0, ""},
        {"Delay1=   ", "Delay1", 0, "   "},
        {"Delay1==2", "Delay1", 0, "=2"},
        {"; Delay1=1", "Delay1", 0, NULL},
        {"\xE4=1", "\xC4", 0, NULL},
        {"\xC4=1", "\xC4", 0, "1"},
        {"[user]", "[User]", 0, ""},
        {"[User] = x", "[User]", 0, " x"},
        {"[User] ; main", "[User]", 0, NULL},
    };
    for (const auto& c : cases) {
        std::unique_ptr<IniFile> store = Load(std::string("first\r\n") + c.line + "\r\n", 0, c.caseSensitive);
        // These starting values are ones no match here gives, so a miss that writes to either
        // output is noticed.
        unsigned line = 99;
        int offset = -1;
        int found = c.caseSensitive ? store->FindKey(c.key, &line, &offset)
                                    : store->FindKeyNoCase(c.key, &line, &offset);
        if (!c.value) {
            EXPECT_EQ(0, found) << c.line;
            EXPECT_EQ(99u, line) << c.line;
            EXPECT_EQ(-1, offset) << c.line;
            continue;
        }
        ASSERT_EQ(1, found) << c.line;
        EXPECT_EQ(1u, line) << c.line;
        // The offset counts from the start of the line, leading blanks included: in "  delay1 =
        // 400" the = is at index 9, so the offset is 10.
        EXPECT_STREQ(c.value, store->lines[1] + offset) << c.line;
        EXPECT_EQ(std::string(c.value), store->GetValue(c.key, 0)) << c.line;
    }
}

TEST_F(IniKeys, FindRefusesMissingArgumentsAndEmptyRanges)
{
    std::unique_ptr<IniFile> store = Load("a=1\r\n");
    unsigned line = 7;
    int offset = 7;
    EXPECT_EQ(0, store->FindKey(NULL, &line, &offset));
    EXPECT_EQ(0, store->FindKey("", &line, &offset));
    EXPECT_EQ(0, store->FindKey("a", NULL, &offset));
    EXPECT_EQ(0, store->FindKeyNoCase("a", &line, NULL));
    store->rangeStart = 1;
    EXPECT_EQ(0, store->FindKey("a", &line, &offset));
    EXPECT_EQ(7u, line);
    EXPECT_EQ(7, offset);
    store->rangeStart = 0;
    EXPECT_EQ(1, store->FindKey("a", &line, &offset));
    EXPECT_EQ(0u, line);
    EXPECT_EQ(2, offset);
}

TEST_F(IniKeys, GetValueAndGetString)
{
    std::string longValue(100, 'w');
    std::unique_ptr<IniFile> store =
        Load("Alone\r\nEmpty=\r\nBlanks=   \r\nLead=  \t x y \r\nLong=" + longValue + "\r\n");
    // The second argument decides what an empty value gives: null for 1, an empty string for 0.
    // Blanks count as a value because GetValue does not trim, and a missing key gives null even
    // with 0.
    EXPECT_TRUE(store->GetValue("Alone", 1) == NULL);
    EXPECT_STREQ("", store->GetValue("Alone", 0));
    EXPECT_TRUE(store->GetValue("Empty", 1) == NULL);
    EXPECT_STREQ("   ", store->GetValue("Blanks", 1));
    EXPECT_STREQ("  \t x y ", store->GetValue("Lead", 1));
    EXPECT_TRUE(store->GetValue("Missing", 0) == NULL);

    const struct {
        const char* key;
        const char* text;  // null: absent
    } strings[] = {{"Alone", ""}, {"Empty", ""}, {"Blanks", ""}, {"Lead", "x y "},
                   {"Long", longValue.c_str()}, {"Missing", NULL}};
    for (const auto& s : strings) {
        // GetString drops the blanks before the text but keeps those after it. Its result is the
        // caller's to free, and free accepts the null of a missing key.
        char* text = store->GetString(s.key);
        if (s.text) {
            EXPECT_STREQ(s.text, text) << s.key;
        } else {
            EXPECT_TRUE(text == NULL) << s.key;
        }
        free(text);
    }
}

TEST_F(IniKeys, GetIntReadsLeadingDigitsOnly)
{
    // The first character must be a digit, so signs and leading blanks are refused, and reading
    // stops at the first character that is not one: "0x10" gives 0. Large numbers wrap at 32 bits:
    // 4294967696 is 4294967296 + 400 and reads as 400.
    const struct {
        const char* value;
        int read;
        int number;
    } cases[] = {
        {"400", 1, 400},          {"400ms", 1, 400}, {"0x10", 1, 0},  {"-5", 0, 0},
        {"+5", 0, 0},             {"", 0, 0},        {" 4", 0, 0},    {"007", 1, 7},
        {"4294967696", 1, 400},   {"2147483648", 1, (int)0x80000000u},
    };
    for (const auto& c : cases) {
        std::unique_ptr<IniFile> store = Load(std::string("Delay1=") + c.value + "\r\n");
        int number = 12345;
        EXPECT_EQ(c.read, store->GetInt("Delay1", &number)) << c.value;
        EXPECT_EQ(c.read ? c.number : 12345, number) << c.value;
        // The fallback 77 covers both an unreadable value and one out of range: "007" reads as 7,
        // which is below 100.
        EXPECT_EQ(c.read && c.number >= 100 && c.number <= 1000 ? c.number : 77,
                  store->GetIntInRange("Delay1", 100, 1000, 77))
            << c.value;
    }
    std::unique_ptr<IniFile> store = Load("Delay1=100\r\nDelay2=1000\r\nDelay3=99\r\n");
    // Both bounds belong to the range, so 100 and 1000 are returned, while 99 and the absent
    // Delay4 give the fallback.
    EXPECT_EQ(100, store->GetIntInRange("Delay1", 100, 1000, 5));
    EXPECT_EQ(1000, store->GetIntInRange("Delay2", 100, 1000, 5));
    EXPECT_EQ(5, store->GetIntInRange("Delay3", 100, 1000, 5));
    EXPECT_EQ(5, store->GetIntInRange("Delay4", 100, 1000, 5));
    EXPECT_EQ(0, store->GetInt("Delay1", NULL));
    // SetInt writes the minus sign, and GetInt then refuses the line because it does not start
    // with a digit.
    EXPECT_EQ(1, store->SetInt("Delay3", -5, 0));
    EXPECT_STREQ("Delay3=-5", store->lines[2]);
    int number;
    EXPECT_EQ(0, store->GetInt("Delay3", &number));
}

TEST_F(IniKeys, SetStringWritesAtTheValueOrAddsAKeyLine)
{
    // The new text starts right after the =, so the blank in "Key = old" goes while the one before
    // the = stays. A new key goes before the first empty line, or at the end when there is none,
    // which keeps it in front of the blank line closing a section.
    const struct {
        const char* name;
        const char* file;
        const char* key;
        const char* value;
        int forceNew;
        std::vector<std::string> lines;
    } cases[] = {
        {"replaces after the =", "Key = old\r\n", "Key", "new", 0, {"Key =new"}},
        {"key alone gets its =", "Delay1\r\n", "Delay1", "500", 0, {"Delay1=500"}},
        {"blanks stay before the =", "Delay1  \r\n", "Delay1", "500", 0, {"Delay1  =500"}},
        {"empty value", "Delay1=5\r\n", "Delay1", "", 0, {"Delay1="}},
        {"new key", "a=1\r\n", "b", "2", 0, {"a=1", "b=2"}},
        {"new key before the first empty line", "a=1\r\n\r\nb=2\r\n", "c", "3", 0,
         {"a=1", "c=3", "", "b=2"}},
        {"forceNew adds a second line", "k=1\r\n", "k", "2", 1, {"k=1", "k=2"}},
        {"new empty value", "", "k", "", 0, {"k="}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<IniFile> store = Load(c.file);
        EXPECT_EQ(1, store->SetString(c.key, c.value, c.forceNew)) << c.name;
        EXPECT_EQ(c.lines, LinesOf(*store)) << c.name;
        EXPECT_EQ(1, store->changed) << c.name;
        // The range covered the whole file before the call and must still do so after a line is
        // added.
        EXPECT_EQ(store->lineCount, store->rangeEnd) << c.name;
        // The forced case leaves two lines with the same key, so a lookup by key would not single
        // out the new one.
        if (!c.forceNew) {
            EXPECT_STREQ(c.value, store->GetValue(c.key, 0)) << c.name;
        }
    }

    std::unique_ptr<IniFile> store = Load("k=1\r\n");
    // A null value or a null or empty key is refused before anything is touched, unlike an empty
    // value, which is written.
    EXPECT_EQ(0, store->SetString("k", NULL, 0));
    EXPECT_EQ(0, store->SetString("", "v", 0));
    EXPECT_EQ(0, store->SetString(NULL, "v", 0));
    EXPECT_EQ(0, store->changed);
    EXPECT_EQ(std::vector<std::string>{"k=1"}, LinesOf(*store));
}

TEST_F(IniKeys, SetStringGrowsTheLineBuffer)
{
    std::unique_ptr<IniFile> store = Load("k=1\r\n");
    // "k=" and 509 characters and the NUL make exactly 512 bytes, the fullest line that capacity
    // can hold.
    std::string value(509, 'v');
    EXPECT_EQ(1, store->SetString("k", value.c_str(), 0));
    EXPECT_EQ("k=" + value, store->lines[0]);
    EXPECT_EQ(512, store->lineCapacities[0]);
    // A value taken from the same line survives the line's growth.
    EXPECT_EQ(1, store->SetString("k", store->lines[0], 0));
    EXPECT_EQ("k=k=" + value, store->lines[0]);
    // The second value is the whole 511-character line, so the result needs 513 characters and a
    // NUL, which no longer fit in 512.
    EXPECT_EQ(1024, store->lineCapacities[0]);
}

TEST_F(IniKeys, SelectSection)
{
    const std::string file =
        "top=0\r\n"
        "[user]\r\n"
        "a=1\r\n"
        " [next]\r\n"
        "a=2\r\n"
        "[Other] ; note\r\n"
        "b=3\r\n"
        "[USER]\r\n"
        "a=4\r\n"
        "[Last]  \r\n"
        "c=5\r\n";
    std::unique_ptr<IniFile> store = Load(file);
    // A range starts after the header and ends before the next line opening with a bracket.
    // "[Other] ; note" cannot be selected by name, yet it still ends [next] at 5. Of [user] and
    // [USER] the first wins when case is ignored. A name not found returns 0 and leaves the whole
    // file as the range, as null does with 1.
    const struct {
        const char* name;
        int found;
        unsigned start;
        unsigned end;
    } cases[] = {
        {"User", 1, 2, 3},   {"next", 1, 4, 5},   {"Other", 0, 0, 11}, {"Last", 1, 10, 11},
        {"Nowhere", 0, 0, 11}, {NULL, 1, 0, 11},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.found, store->SelectSection(c.name)) << (c.name ? c.name : "null");
        EXPECT_EQ(c.start, store->rangeStart) << (c.name ? c.name : "null");
        EXPECT_EQ(c.end, store->rangeEnd) << (c.name ? c.name : "null");
    }
    store->SelectSection("User");
    EXPECT_STREQ("1", store->GetValue("a", 0));
    EXPECT_TRUE(store->GetValue("top", 0) == NULL);
    // After a failed selection lookups see every line, whichever section was selected before.
    store->SelectSection("Nowhere");
    EXPECT_STREQ("0", store->GetValue("top", 0));
    EXPECT_STREQ("3", store->GetValue("b", 0));

    std::unique_ptr<IniFile> exact = Load(file, 0, 1);
    EXPECT_EQ(0, exact->SelectSection("User"));
    EXPECT_EQ(1, exact->SelectSection("USER"));
    EXPECT_EQ(8u, exact->rangeStart);
    EXPECT_EQ(9u, exact->rangeEnd);
}

TEST_F(IniKeys, AddSectionAppendsHeaderAndEmptyLine)
{
    // An empty line is put before the header only when there are lines and the last one is not
    // already empty.
    const struct {
        const char* file;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {"[S]", ""}},
        {"x=1\r\n", {"x=1", "", "[S]", ""}},
        {"x=1\r\n\r\n", {"x=1", "", "[S]", ""}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<IniFile> store = Load(c.file);
        EXPECT_EQ(1, store->AddSection("S"));
        EXPECT_EQ(c.lines, LinesOf(*store)) << c.file;
        // The new range is just the empty line after the header, the place where the section's
        // first key goes.
        EXPECT_EQ(store->lineCount - 1, store->rangeStart);
        EXPECT_EQ(store->lineCount, store->rangeEnd);
        EXPECT_EQ(1, store->changed);
    }

    std::unique_ptr<IniFile> store = Load("x=1\r\n");
    EXPECT_EQ(0, store->AddSection(NULL));
    EXPECT_EQ(0, store->changed);
    EXPECT_EQ(1, store->AddSection("S"));
    // Each key is inserted before the closing empty line and widens the range by one, from 3..4 to
    // 3..6 after both.
    EXPECT_EQ(1, store->SetInt("A", 1, 0));
    EXPECT_EQ(1, store->SetInt("B", 2, 0));
    EXPECT_EQ((std::vector<std::string>{"x=1", "", "[S]", "A=1", "B=2", ""}), LinesOf(*store));
    EXPECT_EQ(3u, store->rangeStart);
    EXPECT_EQ(6u, store->rangeEnd);
    EXPECT_TRUE(store->GetValue("x", 0) == NULL);

    std::string longName(300, 'n');
    // The header takes 302 characters, more than a first line buffer of 128 bytes holds.
    EXPECT_EQ(1, store->AddSection(longName.c_str()));
    EXPECT_EQ("[" + longName + "]", store->lines[store->lineCount - 2]);
    EXPECT_EQ(1, store->SelectSection(longName.c_str()));
}

}  // namespace
