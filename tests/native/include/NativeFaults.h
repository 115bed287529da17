// What tests can tell the native stand-in layer: faults of the file layer,
// for tests that need a failing disk (Windows gives no dependable way to make
// one), and the users that HKEY_USERS lists.
#pragma once

// After this many more bytes every WriteFile fails as on a full disk; a
// negative count (the start state) lets all writes through.
void NativeFailWritesAfter(long long bytes);

// HKEY_USERS lists these subkeys, in this order, until called again; null
// names give back the two of a fresh Wine prefix.
void NativeUseUserKeys(const char* const* names, int count);
