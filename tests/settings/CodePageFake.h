// The code pages the settings code sees, for the time an object lives: the
// process's and the system's legacy one.
#pragma once
#include "settings/TextConversion.h"

class CodePageFake {
public:
    CodePageFake(UINT process, UINT legacy);
    ~CodePageFake();

private:
    CodePageSource real;
    CodePageFake(const CodePageFake&);
    CodePageFake& operator=(const CodePageFake&);
};
