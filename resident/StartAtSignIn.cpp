#include "resident/StartAtSignIn.h"

namespace {

const char RunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char RunValueName[] = "Qel Vornik";
const char TrayArgument[] = "/tray";

// The words of a command line are separated by blanks; the first may be
// quoted.  Gives where the word after the first starts.
const char* AfterFirstWord(const char* commandLine)
{
    const char* at = commandLine;
    if (*at == '"') {
        ++at;
        while (*at && *at != '"')
            ++at;
        if (*at)
            ++at;
    } else {
        while (*at && *at != ' ' && *at != '\t')
            ++at;
    }
    return at;
}

int ProgramPath(char* path)
{
    DWORD length = GetModuleFileNameA(NULL, path, MAX_PATH);
    return length > 0 && length < MAX_PATH;
}

// The value's text as the registry holds it; 0 when there is none.
int ReadRunValue(char* text, DWORD size)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, RunKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return 0;
    DWORD type = 0;
    DWORD bytes = size - 1;
    LONG result = RegQueryValueExA(key, RunValueName, NULL, &type, (BYTE*)text, &bytes);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return 0;
    text[bytes < size ? bytes : size - 1] = '\0';
    return 1;
}

}  // namespace

int RunValueText(const char* programPath, char* text, int size)
{
    int length = lstrlenA(programPath);
    if (length == 0 || length + 3 + 1 + lstrlenA(TrayArgument) > size)
        return 0;
    wsprintfA(text, "\"%s\" %s", programPath, TrayArgument);
    return 1;
}

int RunValueNamesProgram(const char* value, const char* programPath)
{
    if (!value || !programPath || !programPath[0])
        return 0;
    while (*value == ' ')
        ++value;
    const char* start = value[0] == '"' ? value + 1 : value;
    const char* end = AfterFirstWord(value);
    if (end > start && end[-1] == '"')
        --end;
    int length = (int)(end - start);
    if (length != lstrlenA(programPath) || length >= MAX_PATH)
        return 0;
    char path[MAX_PATH];
    lstrcpynA(path, start, length + 1);
    return lstrcmpiA(path, programPath) == 0;
}

int StartedInTray(const char* commandLine)
{
    if (!commandLine)
        return 0;
    const char* at = AfterFirstWord(commandLine);
    int length = lstrlenA(TrayArgument);
    for (;;) {
        while (*at == ' ' || *at == '\t')
            ++at;
        if (!*at)
            return 0;
        const char* end = at;
        while (*end && *end != ' ' && *end != '\t')
            ++end;
        if (end - at == length && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, at, length, TrayArgument,
                                                 length) == CSTR_EQUAL)
            return 1;
        at = end;
    }
}

int IsStartAtSignInSet()
{
    char path[MAX_PATH], value[MAX_PATH + 16];
    return ProgramPath(path) && ReadRunValue(value, sizeof value) && RunValueNamesProgram(value, path);
}

int SetStartAtSignIn(int on)
{
    char path[MAX_PATH];
    if (!ProgramPath(path))
        return 0;
    if (!on && !IsStartAtSignInSet())
        return 1;
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, RunKey, 0, NULL, 0, KEY_SET_VALUE, NULL, &key, NULL) != ERROR_SUCCESS)
        return 0;
    LONG result;
    if (on) {
        char text[MAX_PATH + 16];
        if (!RunValueText(path, text, sizeof text)) {
            RegCloseKey(key);
            return 0;
        }
        result = RegSetValueExA(key, RunValueName, 0, REG_SZ, (const BYTE*)text, (DWORD)lstrlenA(text) + 1);
    } else {
        result = RegDeleteValueA(key, RunValueName);
    }
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}
