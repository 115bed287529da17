// Faults the native file layer can be told to make, for tests that need a
// failing disk (Windows gives no dependable way to make one).
#pragma once

// After this many more bytes every WriteFile fails as on a full disk; a
// negative count (the start state) lets all writes through.
void NativeFailWritesAfter(long long bytes);
