#include "TestUsers.h"
#include "settings/UserSection.h"
#include <gtest/gtest.h>

namespace {

// One key for each test program: they run side by side.
std::string TestRoot()
{
    char name[80];
    wsprintfA(name, "Software\\QelVornikTests\\Users%lu", (unsigned long)GetCurrentProcessId());
    return name;
}

const char* FakeTokenUser = NULL;
UserSectionSource RealSource;

void DeleteTestRoot()
{
    HKEY root;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, TestRoot().c_str(), 0, KEY_ALL_ACCESS, &root) != ERROR_SUCCESS)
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
    RegDeleteKeyA(HKEY_CURRENT_USER, TestRoot().c_str());
}

int ReadTestTokenUser(char* buffer, int size)
{
    buffer[0] = '\0';
    if (!FakeTokenUser || lstrlenA(FakeTokenUser) >= size)
        return 0;
    lstrcpyA(buffer, FakeTokenUser);
    return 1;
}

}  // namespace

TestUsers::TestUsers(const std::vector<std::string>& subkeys, const char* tokenUser) : users(NULL)
{
    DeleteTestRoot();
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, TestRoot().c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL,
                                             &users, NULL));
    for (const std::string& name : subkeys) {
        HKEY subkey;
        EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExA(users, name.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL,
                                                 &subkey, NULL))
            << name;
        RegCloseKey(subkey);
    }
    FakeTokenUser = tokenUser;
    RealSource = TheUserSectionSource;
    TheUserSectionSource.users = users;
    TheUserSectionSource.readTokenUser = ReadTestTokenUser;
}

TestUsers::~TestUsers()
{
    TheUserSectionSource = RealSource;
    FakeTokenUser = NULL;
    RegCloseKey(users);
    DeleteTestRoot();
}
