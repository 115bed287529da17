// Loading the settings from the user's section of the settings file, and
// writing them back into it, driven by one table of keys.
#include "settings/Settings.h"
#include "settings/IniFile.h"
#include "settings/TextConversion.h"
#include "settings/UserSection.h"
#include <stdlib.h>
#include <string.h>
#include <stddef.h>

namespace {

const char DefaultWinampPath[] = "C:\\Program Files\\Winamp";

struct SettingKey {
    const char* name;
    int Settings::*number;    // a number's field, or null for a text
    SettingRange range;       // numbers only
    size_t text;              // a text's field: its offset in Settings
    int size;                 // the text field's capacity
    const char* defaultText;
    int group;                // the SaveGroup group that writes the key
    int optional;             // 1: written only when it is not its default or the
                              // section holds it already, so that the files of
                              // those who never chose it keep their bytes
};

#define NUMBER_KEY(key, lowest, highest, defaultValue, scale, group) \
    {#key, &Settings::key, {lowest, highest, defaultValue, scale}, 0, 0, NULL, Settings::group, 0}
#define OPTIONAL_NUMBER_KEY(key, lowest, highest, defaultValue, scale, group) \
    {#key, &Settings::key, {lowest, highest, defaultValue, scale}, 0, 0, NULL, Settings::group, 1}
#define TEXT_KEY(key, defaultText, group) \
    {#key, NULL, {0, 0, 0, 1}, offsetof(Settings, key), (int)sizeof(Settings::key), defaultText, Settings::group, 0}

// Every setting's range and default, written here once.  In the order
// SaveGroup writes them, which is the order in which new keys appear in the
// file.  Loading needs no order: reading a key changes nothing in the file.
const SettingKey Keys[] = {
    NUMBER_KEY(Step, 1, 100, 10, 1, TimingGroup),
    NUMBER_KEY(Delay3, 1, 10, 3, 1000, TimingGroup),  // whole seconds in the file
    NUMBER_KEY(Delay2, 100, 2000, 500, 1, TimingGroup),
    NUMBER_KEY(Delay1, 100, 1000, 400, 1, TimingGroup),
    NUMBER_KEY(SwapButtons, 0, 1, 0, 1, TimingGroup),
    NUMBER_KEY(DeactivateScr, 0, 1, 0, 1, TimingGroup),
    NUMBER_KEY(PlayPause, 0, 1, 0, 1, TimingGroup),
    TEXT_KEY(WinampPath, DefaultWinampPath, TimingGroup),
    OPTIONAL_NUMBER_KEY(MediaKeys, 0, 1, 0, 1, TimingGroup),
    OPTIONAL_NUMBER_KEY(Feedback, 0, 1, 1, 1, TimingGroup),
    OPTIONAL_NUMBER_KEY(FeedbackOnScreen, 0, 1, 0, 1, TimingGroup),
    OPTIONAL_NUMBER_KEY(TrayIcon, 0, 1, 1, 1, TimingGroup),
    OPTIONAL_NUMBER_KEY(MinimizeToTray, 0, 1, 0, 1, TimingGroup),
    OPTIONAL_NUMBER_KEY(Anywhere, 0, 1, 0, 1, TimingGroup),
    NUMBER_KEY(AspectRatio, 0, 1, 0, 1, PictureGroup),
    NUMBER_KEY(StretchBMP, 0, 1, 1, 1, PictureGroup),
    TEXT_KEY(BMPFileName, "", PictureGroup),
    NUMBER_KEY(UseBMP, 0, 1, 0, 1, PictureGroup),
};

#undef NUMBER_KEY
#undef OPTIONAL_NUMBER_KEY
#undef TEXT_KEY

const int KeyCount = sizeof Keys / sizeof Keys[0];

int* NumberField(Settings* settings, const SettingKey& key)
{
    return &(settings->*key.number);
}

char* TextField(Settings* settings, const SettingKey& key)
{
    return (char*)settings + key.text;
}

// A text key's value written from its field.  A value that the load had to
// convert for the program (a path an older version wrote in the legacy code
// page, a UTF-16 file's text under a legacy process code page) keeps the
// file's bytes while the field still holds what they gave: the file changes
// only when the user changes the value.
int SaveText(IniFile* file, const char* key, const char* field, int size)
{
    int unicode = IniFile::IsUtf16(file->encoding);
    const char* held = file->GetValue(key, 1);
    char* use = held ? TextForUse(held, unicode) : NULL;
    int kept = 0;
    if (use && strcmp(use, held) != 0) {
        // What the load put into the field: the converted value, cut to it.
        int length = lstrlenA(use) < size ? lstrlenA(use) : size - 1;
        kept = lstrlenA(field) == length && strncmp(use, field, length) == 0;
    }
    free(use);
    if (kept)
        return file->SetString(key, held, 0);
    char* text = TextForFile(field, unicode);
    int written = text && file->SetString(key, text, 0);
    free(text);
    return written;
}

}  // namespace

// Every field is a key of the table, and takes its default from there when the
// file does not give it.
Settings::Settings() : iniFile(new IniFile(NULL, 0, 0))
{
    UserSectionNames names;
    GetUserSectionNames(&names);
    // A file of an earlier version holds the user's settings in the section the
    // older rule names.  Without either section every key is looked up in the
    // whole file.
    if (!iniFile->SelectSection(names.own) && !iniFile->SameName(names.older, names.own))
        iniFile->SelectSection(names.older);
    for (int i = 0; i < KeyCount; ++i) {
        const SettingKey& key = Keys[i];
        if (key.number) {
            const SettingRange& range = key.range;
            *NumberField(this, key) =
                iniFile->GetIntInRange(key.name, range.lowest, range.highest, range.defaultValue) * range.scale;
        } else {
            // A value longer than its field is cut to the field's length.
            const char* value = iniFile->GetValue(key.name, 1);
            char* use = value ? TextForUse(value, IniFile::IsUtf16(iniFile->encoding)) : NULL;
            lstrcpynA(TextField(this, key), use ? use : value ? value : key.defaultText, key.size);
            free(use);
        }
    }
}

Settings::~Settings()
{
    delete iniFile;
}

int Settings::SaveGroup(int group, int withPath)
{
    UserSectionNames names;
    GetUserSectionNames(&names);
    // Without a section of the user's own, one is added.  When the settings
    // were read from the section that the older rule names, the new section
    // starts with that section's lines, so that every value read from there
    // (the text keys a save may leave out included) is still there for the
    // next run; the older section stays as it was.  A save into a file that
    // another copy wrote meanwhile does the same with that file's sections.
    if (!iniFile->SelectSection(names.own))
        iniFile->AddSectionFrom(names.own, names.older);
    int result = 0;
    for (int i = 0; i < KeyCount; ++i) {
        const SettingKey& key = Keys[i];
        if (key.group != group)
            continue;
        // An optional key that keeps its default is written only where the
        // user's section holds it, as the file stands when it is saved.
        int value = key.number ? *NumberField(this, key) / key.range.scale : 0;
        if (key.optional && value == key.range.defaultValue)
            result = iniFile->ReplaceInt(key.name, value);
        else if (key.number)
            result = iniFile->SetInt(key.name, value, 0);
        else if (withPath == 1)
            result = SaveText(iniFile, key.name, TextField(this, key), key.size);
    }
    return result;
}

int GetSettingRange(int Settings::*field, SettingRange* range)
{
    for (int i = 0; i < KeyCount; ++i) {
        if (Keys[i].number && Keys[i].number == field) {
            *range = Keys[i].range;
            return 1;
        }
    }
    return 0;
}
