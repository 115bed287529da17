// Names compared byte for byte: the player's window class, the subkeys of
// HKEY_USERS and the case-sensitive names of the settings store.  A
// locale-aware comparison could call two different names equal.
#pragma once

// 1 when the two texts hold the same bytes up to their NUL.
int SameBytes(const char* a, const char* b);
