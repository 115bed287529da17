// What tests can tell the native stand-in layer: faults of the file layer,
// for tests that need a failing disk (Windows gives no dependable way to make
// one), and the users that HKEY_USERS lists.
#pragma once

// After this many more bytes every WriteFile fails as on a full disk; a
// negative count (the start state) lets all writes through.
void NativeFailWritesAfter(long long bytes);

// 1: every folder refuses new files, as a folder where the user may change
// files but not make them; 0 (the start state): none does.
void NativeRefuseNewFiles(int refuse);

// HKEY_USERS lists these subkeys, in this order, until called again; null
// names give back the two of a fresh Wine prefix.
void NativeUseUserKeys(const char* const* names, int count);

// GetACP gives processCodePage, and the system locale's ANSI code page
// (GetLocaleInfoA) is legacyCodePage; 0 for either gives back the start
// state, 1252.
void NativeUseCodePages(unsigned processCodePage, unsigned legacyCodePage);
