/*
 * Puts made-up user data into TheUserSectionSource while a TestUsers object lives, and the saved
 * source back when it dies. The users key is made first, as a registry key on Windows or as the
 * native layer's list elsewhere, and then the token reader is replaced. GetUserSectionName asks
 * the same source, so it answers from whichever is in place. The saved source and the fake user
 * are single globals, so two objects must not overlap.
 */
#include "TestUsers.h"
#include "settings/UserSection.h"
#include <gtest/gtest.h>
#ifndef _WIN32
#include "NativeFaults.h"
#endif

namespace {

// Holds the caller's pointer, not a copy, so the string must outlive the TestUsers object.
const char* FakeTokenUser = NULL;
UserSectionSource RealSource;

int ReadTestTokenUser(char* buffer, int size)
{
    buffer[0] = '\0';
    // The size counts the NUL: a name of 10 characters fits in 11 bytes and is refused with 10.
    if (!FakeTokenUser || lstrlenA(FakeTokenUser) >= size)
        return 0;
    lstrcpyA(buffer, FakeTokenUser);
    return 1;
}

#ifdef _WIN32
// One key for each test program: they run side by side.
std::string TestRoot()
{
    char name[80];
    wsprintfA(name, "Software\\QelVornikTests\\Users%lu", (unsigned long)GetCurrentProcessId());
    return name;
}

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
        // The index stays 0 because each deletion moves the next subkey up; a failed deletion must
        // end the loop, or it would meet the same subkey forever.
        if (RegDeleteKeyA(root, name) != ERROR_SUCCESS)
            break;
    }
    RegCloseKey(root);
    RegDeleteKeyA(HKEY_CURRENT_USER, TestRoot().c_str());
}

// A key of the test's own whose subkeys play HKEY_USERS.
HKEY MakeUsers(const std::vector<std::string>& subkeys)
{
    DeleteTestRoot();
    HKEY users = NULL;
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, TestRoot().c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL,
                                             &users, NULL));
    for (const std::string& name : subkeys) {
        HKEY subkey;
        EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExA(users, name.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL,
                                                 &subkey, NULL))
            << name;
        RegCloseKey(subkey);
    }
    return users;
}

void RemoveUsers(HKEY users)
{
    RegCloseKey(users);
    DeleteTestRoot();
}
#else
// The native layer's HKEY_USERS lists the given subkeys instead.
std::vector<std::string> Subkeys;
std::vector<const char*> SubkeyNames;

HKEY MakeUsers(const std::vector<std::string>& subkeys)
{
    // The names point into this copy, so it is filled first and kept after the call.
    Subkeys = subkeys;
    SubkeyNames.clear();
    for (const std::string& name : Subkeys)
        SubkeyNames.push_back(name.c_str());
    NativeUseUserKeys(SubkeyNames.data(), (int)SubkeyNames.size());
    return HKEY_USERS;
}

void RemoveUsers(HKEY)
{
    NativeUseUserKeys(NULL, 0);
}
#endif

}  // namespace

TestUsers::TestUsers(const std::vector<std::string>& subkeys, const char* tokenUser) : users(MakeUsers(subkeys))
{
    FakeTokenUser = tokenUser;
    RealSource = TheUserSectionSource;
    TheUserSectionSource.users = users;
    TheUserSectionSource.readTokenUser = ReadTestTokenUser;
}

TestUsers::~TestUsers()
{
    // The source goes back before the key is closed, so it never holds a closed handle.
    TheUserSectionSource = RealSource;
    FakeTokenUser = NULL;
    RemoveUsers(users);
}

int GetUserSectionName(char* buffer, int size)
{
    if (TheUserSectionSource.readTokenUser(buffer, size))
        return 1;
    return FirstUserKeyName(TheUserSectionSource.users, buffer, size);
}
