// The changes the store made since it was loaded or last saved, and making
// them again in the file as a save finds it.
#include "settings/IniChanges.h"
#include "settings/IniLimits.h"
#include <stdlib.h>
#include <string.h>

namespace {

const int LargestChange = LargestBuffer;

// The text and its NUL after *at, or nothing for null.
char* PlaceText(char** at, const char* text, int length)
{
    if (!text)
        return NULL;
    char* placed = *at;
    memcpy(placed, text, length);
    placed[length] = '\0';
    *at += length + 1;
    return placed;
}

}  // namespace

// Null when memory runs out, and for a store that keeps no changes: the
// caller then makes the change only if it keeps none.
IniFile::Change* IniFile::NewChange(int kind, Replay replay, const char* section, const char* key, const char* value,
                                    int size, int forceNew)
{
    if (!keepsChanges)
        return NULL;
    int sectionLength = section ? lstrlenA(section) : 0;
    int keyLength = key ? lstrlenA(key) : 0;
    int valueLength = kind == ChangeBytes ? size : value ? lstrlenA(value) : 0;
    if (valueLength < 0 || valueLength > LargestChange - sectionLength - keyLength)
        return NULL;
    Change* change = (Change*)malloc(sizeof(Change) + sectionLength + keyLength + valueLength + 3);
    if (!change)
        return NULL;
    char* texts = (char*)(change + 1);
    change->next = NULL;
    change->kind = kind;
    change->replay = replay;
    change->forceNew = forceNew;
    change->size = size;
    change->section = PlaceText(&texts, section, sectionLength);
    change->key = PlaceText(&texts, key, keyLength);
    change->value = PlaceText(&texts, value, valueLength);
    return change;
}

void IniFile::KeepChange(Change* change, int made)
{
    if (!change)
        return;
    if (!made) {
        free(change);
        return;
    }
    *lastChange = change;
    lastChange = &change->next;
}

void IniFile::ForgetChanges()
{
    while (changes) {
        Change* next = changes->next;
        free(changes);
        changes = next;
    }
    lastChange = &changes;
}

// Each change in the section it was made in; a section the file has lost is
// added again.  0 when a change cannot be made there.  Texts go across as the
// store holds them, also into a file that another has turned from bytes into
// UTF-16 or back meanwhile: right for the UTF-8 that the program's text is
// wherever the system honours its manifest.
int IniFile::ApplyChanges(IniFile* target) const
{
    for (const Change* change = changes; change; change = change->next) {
        if (!ApplyChange(target, change))
            return 0;
    }
    return 1;
}

int IniFile::ApplyChange(IniFile* target, const Change* change)
{
    if (change->kind == ChangeClear)
        return target->Clear();
    if (!target->SelectSection(change->section)) {
        int added = change->kind == ChangeSectionFrom ? target->AddSectionFrom(change->section, change->key)
                                                      : target->AddSection(change->section);
        if (!added)
            return 0;
    }
    return change->replay ? change->replay(target, change, change->key, change->value) : 1;
}
