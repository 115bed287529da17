// The program's manifest makes UTF-8 the process's code page (this test
// program carries the program's resources, manifest and all): the ANSI calls
// then name files in any language, and the settings store reads, locks and
// replaces a settings file in a folder named in Cyrillic.  The system's own
// code page, that of older versions' files, stays the legacy one.
#include "IniTestSupport.h"
#include "settings/TextConversion.h"
#include <stdlib.h>

namespace {

const char Cyrillic[] = "\xD0\x94\xD0\xBC\xD0\xB8\xD1\x82\xD1\x80\xD0\xB8\xD0\xB9";  // Дмитрий

TEST(CodePage, TheManifestMakesTheProcessCodePageUtf8)
{
    EXPECT_EQ((UINT)CP_UTF8, GetACP());
    EXPECT_EQ((UINT)CP_UTF8, TheCodePageSource.processCodePage());
    UINT legacy = LegacyAnsiCodePage();
    EXPECT_NE(0u, legacy);
    EXPECT_NE((UINT)CP_UTF8, legacy);
}

TEST(CodePage, AnOlderVersionsPathIsReadInUtf8)
{
    char* use = TextForUse("C:\\M\xFCller.bmp", 0);
    ASSERT_TRUE(use != NULL);
    EXPECT_STREQ("C:\\M\xC3\xBCller.bmp", use);
    free(use);
}

class CodePageFolder : public IniTest {};

TEST_F(CodePageFolder, ASettingsFileInAFolderNamedInCyrillic)
{
    const std::string named = folder + "/" + Cyrillic;
    ASSERT_TRUE(CreateDirectoryA(named.c_str(), NULL));
    const std::string file = named + "/QelVornik.ini";
    {
        IniFile store(file.c_str(), 0, 0);
        EXPECT_EQ(1, store.AddSection("S-1-5-21-0-0-0-1000"));
        EXPECT_EQ(1, store.SetString("WinampPath", ("C:\\" + std::string(Cyrillic)).c_str(), 0));
        EXPECT_EQ(1, store.Save());
    }
    // The name as the system holds it, in UTF-16.
    WCHAR wide[MAX_PATH];
    ASSERT_GT(MultiByteToWideChar(CP_UTF8, 0, file.c_str(), -1, wide, MAX_PATH), 0);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(wide));
    IniFile again(file.c_str(), 0, 0);
    ASSERT_EQ(1, again.SelectSection("S-1-5-21-0-0-0-1000"));
    EXPECT_EQ("C:\\" + std::string(Cyrillic), again.GetValue("WinampPath", 0));
    EXPECT_EQ(std::vector<std::string>{"QelVornik.ini"}, FolderEntries(named));
}

}  // namespace
