// The user the program runs as, named by the SID of its process token: the
// name of that user's own key under HKEY_USERS.
#include "settings/UserSection.h"
#include "system/SystemFunction.h"

namespace {

typedef BOOL(WINAPI* SidToStringCall)(PSID sid, LPSTR* text);

}  // namespace

int ReadTokenUser(char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = '\0';
    // Looked up, not imported: a system without string SIDs still runs the
    // program, and names the section by the older rule.
    SidToStringCall sidToString = SystemFunction<SidToStringCall>("advapi32.dll", "ConvertSidToStringSidA");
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
