// The user's section name read from the subkeys of a registry key: the
// program reads HKEY_USERS (GetUserSectionName); tests hand in a key of their
// own with the subkeys they need.
#pragma once
#include <windows.h>

int ReadUserSectionName(HKEY users, char* buffer, int size);
