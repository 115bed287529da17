#include "settings/UserSection.h"
#include "system/SameBytes.h"

UserSectionSource TheUserSectionSource = { HKEY_USERS, ReadTokenUser };

namespace {

// Compared byte for byte: ".DEFAULT" is a user's name here, not the default
// profile.
const char DefaultUserKey[] = ".Default";

}  // namespace

int FirstUserKeyName(HKEY users, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = '\0';
    HKEY key;
    if (RegOpenKeyExA(users, NULL, 0, KEY_ENUMERATE_SUB_KEYS, &key) != ERROR_SUCCESS)
        return 0;
    for (DWORD index = 0;; ++index) {
        // The full capacity at every index: a name may be longer than the last.
        DWORD length = (DWORD)size;
        if (RegEnumKeyExA(key, index, buffer, &length, NULL, NULL, NULL, NULL) != ERROR_SUCCESS) {
            // A failed read may leave part of a name behind; what stays is the
            // last name read whole, and every name before this one was ".Default".
            if (index > 0)
                lstrcpyA(buffer, DefaultUserKey);
            else
                buffer[0] = '\0';
            RegCloseKey(key);
            return 0;
        }
        if (!SameBytes(buffer, DefaultUserKey)) {
            RegCloseKey(key);
            return 1;
        }
    }
}

void GetUserSectionNames(UserSectionNames* names)
{
    FirstUserKeyName(TheUserSectionSource.users, names->older, UserSectionNameSize);
    if (!TheUserSectionSource.readTokenUser(names->own, UserSectionNameSize))
        lstrcpyA(names->own, names->older);
}
