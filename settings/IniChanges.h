// A change the store made, kept to be made again at the next save in the file
// as it then stands (IniChanges.cpp).
#pragma once
#include "settings/IniFile.h"

enum ChangeKind {
    ChangeSection,      // AddSection: the section is there
    ChangeSectionFrom,  // AddSectionFrom: the section is there, made from key's
    ChangeText,         // SetString
    ChangeReplace,      // ReplaceString
    ChangeBytes,        // SetHexBytes: size bytes of value
    ChangeClear,        // Clear
};

struct IniFile::Change {
    Change* next;
    int kind;
    int forceNew;
    int size;
    char* section;  // the section it was made in; null: the whole file
    char* key;
    char* value;
    // The texts follow in the same block.
};
