// Naming the user's section from registry subkeys.  Each case builds the
// subkeys under a key of the test's own in HKEY_CURRENT_USER and hands that key
// to the reader in place of HKEY_USERS.
#include "settings/Settings.h"
#include "settings/UserSection.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const char TestRoot[] = "Software\\QelVornikTests\\UserSection";

void DeleteTestRoot()
{
    HKEY root;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, TestRoot, 0, KEY_ALL_ACCESS, &root) != ERROR_SUCCESS)
        return;
    char name[256];
    for (;;) {
        DWORD length = sizeof name;
        if (RegEnumKeyExA(root, 0, name, &length, NULL, NULL, NULL, NULL) != ERROR_SUCCESS)
            break;
        if (RegDeleteKeyA(root, name) != ERROR_SUCCESS)
            break;
    }
    RegCloseKey(root);
    RegDeleteKeyA(HKEY_CURRENT_USER, TestRoot);
}

HKEY MakeTestRoot(const std::vector<std::string>& subkeys)
{
    DeleteTestRoot();
    HKEY root = NULL;
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, TestRoot, 0, NULL, 0, KEY_ALL_ACCESS, NULL,
                                             &root, NULL));
    for (const std::string& name : subkeys) {
        HKEY subkey;
        EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExA(root, name.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL,
                                                 &subkey, NULL))
            << name;
        RegCloseKey(subkey);
    }
    return root;
}

TEST(UserSection, FirstSubkeyThatIsNotDotDefault)
{
    const std::string name63(63, 'L');
    const struct {
        const char* title;
        std::vector<std::string> subkeys;  // enumerated in sorted order
        int result;
        std::string name;
    } cases[] = {
        {".Default first", {".Default", "S-1-5-21-0-0-0-1000"}, 1, "S-1-5-21-0-0-0-1000"},
        {"only .Default", {".Default"}, 0, ".Default"},
        {"other letter case is a user", {".DEFAULT", "zeta"}, 1, ".DEFAULT"},
        {"a longer name after a shorter one", {".Default", name63}, 1, name63},
        {"64 characters do not fit", {".Default", std::string(64, 'L'), "zz"}, 0, ".Default"},
        {"a first name too long", {std::string(70, 'A'), "B"}, 0, ""},
        {"no subkeys", {}, 0, ""},
    };
    for (const auto& c : cases) {
        HKEY root = MakeTestRoot(c.subkeys);
        char buffer[64];
        memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(c.result, ReadUserSectionName(root, buffer, sizeof buffer)) << c.title;
        EXPECT_EQ(c.name, std::string(buffer)) << c.title;
        RegCloseKey(root);
    }
    DeleteTestRoot();
}

TEST(UserSection, KeyThatCannotBeOpenedGivesAnEmptyName)
{
    char buffer[64] = "stale";
    EXPECT_EQ(0, ReadUserSectionName(NULL, buffer, sizeof buffer));
    EXPECT_STREQ("", buffer);
}

TEST(UserSection, ReadsTheUsersOfThisMachine)
{
    char buffer[64] = "stale";
    EXPECT_EQ(1, GetUserSectionName(buffer, sizeof buffer));
    EXPECT_STRNE("", buffer);
    EXPECT_STRNE(".Default", buffer);
}

}  // namespace
