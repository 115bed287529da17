/*
 * Points TheCodePageSource at functions returning the constructor's two values, until the
 * destructor puts the saved source back.
 */
#include "CodePageFake.h"

namespace {

// Held outside the object because the replacement functions take no arguments.
UINT FakeProcess = 0;
UINT FakeLegacy = 0;

UINT ProcessCodePage()
{
    return FakeProcess;
}

UINT LegacyCodePage()
{
    return FakeLegacy;
}

}  // namespace

CodePageFake::CodePageFake(UINT process, UINT legacy) : real(TheCodePageSource)
{
    FakeProcess = process;
    FakeLegacy = legacy;
    TheCodePageSource.processCodePage = ProcessCodePage;
    TheCodePageSource.legacyCodePage = LegacyCodePage;
}

CodePageFake::~CodePageFake()
{
    TheCodePageSource = real;
}
