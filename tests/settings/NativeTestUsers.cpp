// TestUsers over the native stand-in layer: its HKEY_USERS lists the given
// subkeys, and the token reader gives the given user.
#include "TestUsers.h"
#include "NativeFaults.h"
#include "settings/UserSection.h"

namespace {

const char* FakeTokenUser = NULL;
std::vector<const char*> SubkeyNames;
UserSectionSource RealSource;

int ReadTestTokenUser(char* buffer, int size)
{
    buffer[0] = '\0';
    if (!FakeTokenUser || lstrlenA(FakeTokenUser) >= size)
        return 0;
    lstrcpyA(buffer, FakeTokenUser);
    return 1;
}

}  // namespace

TestUsers::TestUsers(const std::vector<std::string>& subkeys, const char* tokenUser) : users(HKEY_USERS)
{
    SubkeyNames.clear();
    for (const std::string& name : subkeys)
        SubkeyNames.push_back(name.c_str());
    NativeUseUserKeys(SubkeyNames.data(), (int)SubkeyNames.size());
    FakeTokenUser = tokenUser;
    RealSource = TheUserSectionSource;
    TheUserSectionSource.readTokenUser = ReadTestTokenUser;
}

TestUsers::~TestUsers()
{
    TheUserSectionSource = RealSource;
    FakeTokenUser = NULL;
    NativeUseUserKeys(NULL, 0);
}
