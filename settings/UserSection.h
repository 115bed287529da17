// The user's section of the settings file.  It is named after the user's own
// key under HKEY_USERS, which is the string form of the SID in the process
// token.  Earlier versions took the first subkey of HKEY_USERS that is not
// ".Default" instead: on Windows NT that is ".DEFAULT" for everyone.  That
// older rule still names the section when the token cannot be read, and names
// the section in which a file from an earlier version holds the settings.
#pragma once
#include <windows.h>

const int UserSectionNameSize = 64;  // counts the terminating NUL

// Where the names come from: the program reads HKEY_USERS and its own token;
// tests put a registry key and a token reader of their own here.
struct UserSectionSource {
    HKEY users;
    int (*readTokenUser)(char* buffer, int size);
};
extern UserSectionSource TheUserSectionSource;

struct UserSectionNames {
    char own[UserSectionNameSize];    // the user's section
    char older[UserSectionNameSize];  // the section the older rule names on this machine
};

void GetUserSectionNames(UserSectionNames* names);

// The older rule over the subkeys of `users`: the first that is not
// ".Default", compared byte for byte.  1 when one was found.
int FirstUserKeyName(HKEY users, char* buffer, int size);

// The SID of the process token's user in string form.  0, with an empty
// buffer, when the token cannot be read or the text does not fit.
int ReadTokenUser(char* buffer, int size);
