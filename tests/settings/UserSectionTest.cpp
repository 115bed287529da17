// Naming the user's section.  The subkeys that play HKEY_USERS and the token's
// user come from stand-ins of the test's own; the last cases read this
// machine's own.
#include "TestUsers.h"
#include "settings/UserSection.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const char WineUser[] = "S-1-5-21-0-0-0-1000";
const char WindowsUser[] = "S-1-5-21-1004336348-1177238915-682003330-1001";

// HKEY_USERS as Windows 10 lists it: the default profile, the three service
// accounts, then the signed-in user and that user's classes.
const std::vector<std::string> WindowsUsers = {
    ".DEFAULT", "S-1-5-18", "S-1-5-19", "S-1-5-20", WindowsUser, std::string(WindowsUser) + "_Classes",
};
const std::vector<std::string> WineUsers = {".Default", WineUser};

bool RunningUnderWine()
{
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != NULL;
}

TEST(UserSection, OlderRuleTakesTheFirstSubkeyThatIsNotDotDefault)
{
    const std::string name63(63, 'L');
    const struct {
        const char* title;
        std::vector<std::string> subkeys;  // enumerated in sorted order
        int result;
        std::string name;
    } cases[] = {
        {".Default first", WineUsers, 1, WineUser},
        {"only .Default", {".Default"}, 0, ".Default"},
        {"other letter case is a user", {".DEFAULT", "zeta"}, 1, ".DEFAULT"},
        {"Windows 10 names .DEFAULT for everyone", WindowsUsers, 1, ".DEFAULT"},
        {"a longer name after a shorter one", {".Default", name63}, 1, name63},
        {"64 characters do not fit", {".Default", std::string(64, 'L'), "zz"}, 0, ".Default"},
        {"a first name too long", {std::string(70, 'A'), "B"}, 0, ""},
        {"no subkeys", {}, 0, ""},
    };
    for (const auto& c : cases) {
        TestUsers users(c.subkeys, NULL);
        char buffer[64];
        memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(c.result, FirstUserKeyName(users.users, buffer, sizeof buffer)) << c.title;
        EXPECT_EQ(c.name, std::string(buffer)) << c.title;
    }
}

TEST(UserSection, KeyThatCannotBeOpenedGivesAnEmptyName)
{
    char buffer[64] = "stale";
    EXPECT_EQ(0, FirstUserKeyName(NULL, buffer, sizeof buffer));
    EXPECT_STREQ("", buffer);
}

// The user's own section is the token's user; the older rule names it only
// when the token cannot be read, and names the section an earlier version
// wrote on this machine.
TEST(UserSection, OwnSectionIsTheTokensUser)
{
    const struct {
        const char* title;
        std::vector<std::string> subkeys;
        const char* tokenUser;  // null: the token cannot be read
        std::string own;
        std::string older;
        int result;
    } cases[] = {
        {"Wine", WineUsers, WineUser, WineUser, WineUser, 1},
        {"Windows 10", WindowsUsers, WindowsUser, WindowsUser, ".DEFAULT", 1},
        {"Windows 10, a token that cannot be read", WindowsUsers, NULL, ".DEFAULT", ".DEFAULT", 1},
        {"Wine, a token that cannot be read", WineUsers, NULL, WineUser, WineUser, 1},
        {"only .Default, a token that cannot be read", {".Default"}, NULL, ".Default", ".Default", 0},
        {"no subkeys, a token that cannot be read", {}, NULL, "", "", 0},
        {"no subkeys", {}, WineUser, WineUser, "", 1},
    };
    for (const auto& c : cases) {
        TestUsers users(c.subkeys, c.tokenUser);
        UserSectionNames names;
        memset(&names, 'x', sizeof names);
        GetUserSectionNames(&names);
        EXPECT_EQ(c.own, std::string(names.own)) << c.title;
        EXPECT_EQ(c.older, std::string(names.older)) << c.title;
        char buffer[64] = "stale";
        EXPECT_EQ(c.result, GetUserSectionName(buffer, sizeof buffer)) << c.title;
        EXPECT_EQ(c.own, std::string(buffer)) << c.title;
    }
}

TEST(UserSection, TokenUserThatDoesNotFitGivesNothing)
{
    char whole[64];
    ASSERT_EQ(1, ReadTokenUser(whole, sizeof whole));
    int length = lstrlenA(whole);
    char buffer[64];
    EXPECT_EQ(1, ReadTokenUser(buffer, length + 1));
    EXPECT_STREQ(whole, buffer);
    memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(0, ReadTokenUser(buffer, length));
    EXPECT_STREQ("", buffer);
}

TEST(UserSection, ThisMachinesTokenNamesTheSection)
{
    char token[64] = "stale";
    ASSERT_EQ(1, ReadTokenUser(token, sizeof token));
    EXPECT_EQ(0, strncmp(token, "S-1-", 4)) << token;
    char buffer[64] = "stale";
    EXPECT_EQ(1, GetUserSectionName(buffer, sizeof buffer));
    EXPECT_STREQ(token, buffer);
    if (RunningUnderWine()) {
        // Wine's user is the first key under HKEY_USERS after ".Default": the
        // section keeps the name that earlier versions gave it.
        char older[64] = "stale";
        EXPECT_EQ(1, FirstUserKeyName(HKEY_USERS, older, sizeof older));
        EXPECT_STREQ(older, buffer);
    }
}

}  // namespace
