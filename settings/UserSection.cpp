#include "settings/UserSection.h"
#include "settings/Settings.h"

UserSectionSource TheUserSectionSource = { HKEY_USERS, ReadTokenUser };

namespace {

const char DefaultUserKey[] = ".Default";

// Byte for byte: ".DEFAULT" is a user's name here, not the default profile.
int SameBytes(const char* a, const char* b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

typedef BOOL(WINAPI* SidToStringCall)(PSID sid, LPSTR* text);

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

int ReadTokenUser(char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = '\0';
    // Looked up, not imported: a system without string SIDs still runs the
    // program, and names the section by the older rule.
    HMODULE advapi = GetModuleHandleA("advapi32.dll");
    SidToStringCall sidToString =
        advapi ? (SidToStringCall)(void (*)(void))GetProcAddress(advapi, "ConvertSidToStringSidA") : NULL;
    if (!sidToString)
        return 0;
    HANDLE token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return 0;
    // Room for TOKEN_USER and the largest SID there is, aligned as both need.
    DWORD user[(sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE) / sizeof(DWORD) + 1];
    DWORD length = 0;
    BOOL read = GetTokenInformation(token, TokenUser, user, sizeof user, &length);
    CloseHandle(token);
    char* text = NULL;
    if (!read || !sidToString(((TOKEN_USER*)user)->User.Sid, &text) || !text)
        return 0;
    int fits = lstrlenA(text) < size;
    if (fits)
        lstrcpyA(buffer, text);
    LocalFree(text);
    return fits;
}

void GetUserSectionNames(UserSectionNames* names)
{
    FirstUserKeyName(TheUserSectionSource.users, names->older, UserSectionNameSize);
    if (!TheUserSectionSource.readTokenUser(names->own, UserSectionNameSize))
        lstrcpyA(names->own, names->older);
}

int GetUserSectionName(char* buffer, int size)
{
    if (TheUserSectionSource.readTokenUser(buffer, size))
        return 1;
    return FirstUserKeyName(TheUserSectionSource.users, buffer, size);
}
