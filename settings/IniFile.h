// The settings file held in memory as a table of lines.  It is read once when
// the store is built and written back when it is destroyed, and only if
// something was changed.  Every key operation works inside the current section
// range (rangeStart <= line < rangeEnd).
//
// Others may write the file while the store holds it: other users' copies of
// the program, another copy of the same user's, a hand edit.  So a save reads
// the file again as it stands then and applies to it only the changes this
// store made (each key written, in the section it was written in); every other
// byte comes from the file as it is now, its encoding among them; every line
// ends in CR LF, as saves have always written them.  When nobody wrote the
// file meanwhile that is exactly the store's own text.  Saves of all copies
// take turns: each holds the file named after the settings file with ".lock"
// appended, opened without sharing and deleted when closed, so that the
// system frees it when its holder ends, however it ends.  That name and that
// form are what every copy of the program agrees on.
//
// Buffers handed out (GetString) come from malloc and are released with free.
#pragma once
#include <windows.h>

class IniFile {
public:
    // What the program itself uses: the settings record loads and saves the
    // user's section with these, and the main window saves the file at the end.

    // fileName null: the file is named after the program (its path from the
    // command line with the last three characters replaced by "ini").  A name
    // passed in is used in place and must outlive the store.
    IniFile(const char* fileName, int allowHex, int caseSensitive);
    ~IniFile();

    // 1: written, or nothing needed writing; 0: the file could not be written
    // (the file on disk is then left as it was).  It waits about two seconds
    // at most for another's save to end; a save that cannot take its turn in
    // that time fails too.
    int Save();
    int SelectSection(const char* name);
    // 1 when the two names are the same key or section name to this store.
    int SameName(const char* a, const char* b) const;
    int AddSection(const char* name);
    // Adds section name, which starts with the lines of section from (when the
    // file holds it and it is another section): the lines that are not empty,
    // each as far as its text goes.  A save into a file that has gained the
    // section meanwhile leaves the file's section as it is; into one that lacks
    // it, the copy is made from that file's own section from.
    int AddSectionFrom(const char* name, const char* from);
    // sizeHint: characters the caller means to put into the new line.  A line
    // table operation: a save does not carry the empty line into a file that
    // others wrote meanwhile.
    int InsertLine(unsigned position, int sizeHint);
    // Points into the line: valid until that line is written or removed.
    char* GetValue(const char* key, int emptyIsAbsent);
    int GetIntInRange(const char* key, int lowest, int highest, int defaultValue);
    int SetString(const char* key, const char* value, int forceNew);
    int SetInt(const char* key, int value, int forceNew);
    // Write the value only where the section holds the key already; at a save,
    // where the file as it then stands holds it.  1 also when it is not there.
    int ReplaceString(const char* key, const char* value);
    int ReplaceInt(const char* key, int value);

    // The rest of the store's general interface, which the program does not
    // need today: clearing the file, lookups with and without letter case,
    // copies of text values, plain numbers, colours and "HEX:" byte lists.
    int Clear();
    int FindKey(const char* key, unsigned* lineIndex, int* valueOffset);
    int FindKeyNoCase(const char* key, unsigned* lineIndex, int* valueOffset);
    char* GetString(const char* key);
    int GetInt(const char* key, int* value);
    unsigned GetColor(const char* key, unsigned defaultValue, int swapRedBlue);
    int SetColor(const char* key, unsigned value, int swapRedBlue);
    int GetHexBytes(const char* key, unsigned char* buffer, int size);
    int SetHexBytes(const char* key, const unsigned char* bytes, int count, int forceNew);

    // The one way buffers of the store grow.  Null when memory runs out; the
    // old buffer is then still the caller's.
    static void* GrowBuffer(void* buffer, int keep, int newSize);
    // The settings file's name for a command line, or null when the program
    // path is shorter than three characters.  The caller frees it.
    static char* FileNameFromCommandLine(const char* commandLine);

    // How the file's text is held: its bytes as they are; the same after the
    // UTF-8 byte-order mark (EF BB BF) of a file that starts with one, as
    // editors that save UTF-8 with a mark write it, the mark no part of the
    // first line; or for a file that starts with a UTF-16 byte-order mark,
    // its units as generalized UTF-8 (settings/TextConversion.h), every unit
    // of it as it was.  A save writes the file back in the encoding it has
    // then, mark and all.
    enum Encoding { BytesEncoding, Utf16LittleEndian, Utf16BigEndian, Utf8WithMark };
    static int IsUtf16(int encoding) { return encoding == Utf16LittleEndian || encoding == Utf16BigEndian; }

    // The store's state: the settings record copies a section's lines, the
    // main window names the file and the reason when a save fails, and the
    // tests check every table against the file.
    int caseSensitive;
    int changed;
    int allowHex;
    int ownsFileName;
    const char* fileName;       // null: a store without a file
    int encoding;               // an Encoding, as the load found it
    char** lines;
    unsigned lineCount;
    int* lineCapacities;
    int tableCapacity;
    unsigned rangeStart;
    unsigned rangeEnd;
    // The number of bytes each line was read with, for lines whose text a NUL
    // byte cuts short: every lookup stops at that NUL, but Save writes all of
    // the line's bytes back.  0 for a line that is just its text, which every
    // line the program adds or changes becomes.  Parallel to lines; null until
    // a load meets such a line.
    int* readLengths;
    // The bytes a stopped load could not take into lines, from the start of the
    // line that stopped it to the end of the file.  Save writes them back after
    // the lines, so that the store never deletes what it could not read.
    char* unreadBytes;
    unsigned unreadSize;
    int unreadLost;             // 1: such bytes could not be kept; Save refuses
    // Why the last Save gave 0, as a system error code: for the program to
    // tell the user.  A file that could not be read at the start keeps the
    // reason it could not be opened.  A save that could not take its turn
    // gives the reason the last attempt gave: ERROR_SHARING_VIOLATION while
    // another copy's save holds the turn.
    DWORD fileError;

private:
    struct BlockReader;
    struct Change;

    // A store of the file as it stands at a save, to apply this store's
    // changes to: no name, and no changes of its own kept.
    IniFile(HANDLE file, const IniFile& like);
    int MakeTables();

    // Called by the constructors, with the file open at its start.
    void Load(HANDLE file);
    int ReadLine(BlockReader* reader, DWORD* at);
    int Find(const char* key, unsigned* lineIndex, int* valueOffset, int* hasEquals);
    int MatchKey(const char* key, int foldCase, unsigned* lineIndex, int* valueOffset, int* hasEquals);
    int PlaceValue(const char* key, int forceNew, unsigned* lineIndex, int* valueOffset, int* equals);
    int AddKeyLine(const char* key, unsigned* lineIndex);
    int GrowTables();
    int KeepReadLength(unsigned index, int length);
    void ForgetReadLength(unsigned index);
    void RemoveLine(unsigned index);
    void KeepUnread(HANDLE file, DWORD offset);
    void KeepUnreadBytes(HANDLE file, DWORD offset);
    void CopyUnread(DWORD offset);
    int AddNamedSection(int kind, const char* name, const char* from);
    int AppendSection(const char* name, int nameLength);
    int CopyLines(unsigned from, unsigned to);
    int WriteString(const char* key, const char* value, int forceNew);
    int WriteHexBytes(const char* key, const unsigned char* bytes, int count, int forceNew);

    // The changes kept for the next save (IniChanges.cpp).
    typedef int (*Replay)(IniFile* target, const Change* change, const char* key, const char* value);
    Change* NewChange(int kind, Replay replay, const char* section, const char* key, const char* value, int size,
                      int forceNew);
    static int ReplayString(IniFile* target, const Change* change, const char* key, const char* value);
    static int ReplayReplace(IniFile* target, const Change* change, const char* key, const char* value);
    static int ReplayHexBytes(IniFile* target, const Change* change, const char* key, const char* value);
    void KeepChange(Change* change, int made);
    void ForgetChanges();
    int ApplyChanges(IniFile* target) const;
    static int ApplyChange(IniFile* target, const Change* change);

    // Saving (IniSave.cpp).
    int SaveInTurn();
    int SameAsLoaded(HANDLE current) const;
    int WriteAll(HANDLE target) const;
    int Replace(const IniFile& text);
    int WriteInPlace(const IniFile& text);

    // The section the range is, as its name: null for the whole file.  Changes
    // are kept with it.
    char* selection;
    Change* changes;
    Change** lastChange;
    int keepsChanges;
    // The file's bytes as the store read them, to tell at the first save
    // whether anyone wrote it since.  loadedKnown 0: not known (after a save,
    // say), and the save applies the changes to the file as it then is.
    char* loadedBytes;
    DWORD loadedSize;
    int loadedKnown;

    IniFile(const IniFile&);
    IniFile& operator=(const IniFile&);
};

// How a save waits for its turn: the program's clock and sleep.  Tests put
// their own here, to let the clock run without waiting.
struct IniSaveClock {
    DWORD(WINAPI* ticks)();
    void(WINAPI* sleep)(DWORD milliseconds);
};
extern IniSaveClock TheIniSaveClock;
