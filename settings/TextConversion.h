// The settings file's text and the program's.  The program is ANSI: its text
// is in the process's code page, which the manifest makes UTF-8 wherever the
// system honours it (Windows 10 version 1903 and later, Wine) and which is
// the system's legacy code page elsewhere.  A settings file without a
// UTF-16 byte-order mark holds bytes, after a UTF-8 mark as without one:
// those the program wrote, in whatever code page it had; an older version's
// are in the legacy one.  A UTF-16 file is held by
// the store as generalized UTF-8: UTF-8 that also carries a lone surrogate,
// as the three bytes its code would take (ED A0..BF xx), so that every unit
// of the file comes back as it was.
#pragma once
#include <windows.h>

// Where the code pages come from: the program asks the system; tests put
// their own here.
struct CodePageSource {
    UINT (*processCodePage)();  // GetACP
    UINT (*legacyCodePage)();   // LegacyAnsiCodePage
};
extern CodePageSource TheCodePageSource;

// The system's own ANSI code page, which the manifest does not change: that
// of the system locale, which programs without the manifest have had.  Not
// the ACP value under HKLM\SYSTEM\CurrentControlSet\Control\Nls\CodePage:
// where the system-wide UTF-8 option is on, that says 65001, and the files
// written before it was turned on still hold the locale's code page.  0 when
// it cannot be read.
UINT LegacyAnsiCodePage();

// 1 when the bytes are UTF-8 as the system takes it: no overlong forms, no
// surrogates, nothing above U+10FFFF.
int IsUtf8(const char* text, int length);

// The generalized UTF-8 of count UTF-16 units, appended at out, which has
// room for three bytes a unit and three more; gives the bytes written.  A
// high surrogate that ends the units waits in *pending (0: none) for the next
// call, or for FinishUtf16, which writes it alone.
int Utf16ToUtf8(const WCHAR* units, int count, char* out, WCHAR* pending);
int FinishUtf16(char* out, WCHAR* pending);

// The UTF-16 of generalized UTF-8 text, at out, which has room for length
// units; gives the units written.  A byte that starts no whole sequence
// gives U+FFFD.
int Utf8ToUtf16(const char* text, int length, WCHAR* out);

// A value of the settings file as the program uses it, in the process's
// code page, from a file whose text is generalized UTF-8 (unicode 1) or
// bytes (0): bytes that are not UTF-8 under a UTF-8 process are taken as the
// legacy code page's; under a legacy process code page bytes stay as they
// are.  From malloc, or null when memory runs out.
char* TextForUse(const char* text, int unicode);
// The program's text as such a file holds it.
char* TextForFile(const char* text, int unicode);
