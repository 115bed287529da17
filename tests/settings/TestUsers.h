// Stand-ins for what names the user's section: a registry key of the test's
// own whose subkeys play HKEY_USERS, and a token whose user is a given SID or
// cannot be read.  While a TestUsers object lives, the program's settings code
// reads them in place of the real ones.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

class TestUsers {
public:
    // tokenUser null: the token cannot be read.
    TestUsers(const std::vector<std::string>& subkeys, const char* tokenUser);
    ~TestUsers();

    HKEY users;

private:
    TestUsers(const TestUsers&);
    TestUsers& operator=(const TestUsers&);
};

// Names the current user's section as the settings record does, for tests
// that write its header: the user's SID, or where the token cannot be read,
// the first subkey of HKEY_USERS that is not ".Default".  size counts the
// terminating NUL.  1 when a user's name was found.
int GetUserSectionName(char* buffer, int size);
