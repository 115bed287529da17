// A change the store made, kept to be made again at the next save in the file
// as it then stands (IniChanges.cpp).
#pragma once
#include "settings/IniFile.h"

enum ChangeKind {
    ChangeSection,      // AddSection: the section is there
    ChangeSectionFrom,  // AddSectionFrom: the section is there, made from key's
    ChangeText,         // a key's value, made again by replay
    ChangeBytes,        // a byte list, size bytes of value, made again by replay
    ChangeClear,        // Clear
};

struct IniFile::Change {
    Change* next;
    int kind;
    // Makes a key's change again in the target, its section chosen.  Each
    // kind of change names its own, so that a program that never makes one
    // (a byte list) links none of its code.
    Replay replay;
    int forceNew;
    int size;
    char* section;  // the section it was made in; null: the whole file
    char* key;
    char* value;
    // The texts follow in the same block.
};
