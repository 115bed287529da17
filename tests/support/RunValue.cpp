#include "support/RunValue.h"
#include <windows.h>

namespace {

const char RunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char ValueName[] = "Qel Vornik";

}  // namespace

std::string RunValue()
{
    char value[600] = "";
    DWORD size = sizeof value - 1, type = 0;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, RunKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return "(absent)";
    LONG result = RegQueryValueExA(key, ValueName, NULL, &type, (BYTE*)value, &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && type == REG_SZ ? value : "(absent)";
}

void SetRunValue(const char* value)
{
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, RunKey, 0, NULL, 0, KEY_SET_VALUE, NULL, &key, NULL) != ERROR_SUCCESS)
        return;
    if (value)
        RegSetValueExA(key, ValueName, 0, REG_SZ, (const BYTE*)value, (DWORD)lstrlenA(value) + 1);
    else
        RegDeleteValueA(key, ValueName);
    RegCloseKey(key);
}
