// Reading the settings file block by block, for the load (IniFile.cpp): the
// text of each block, which is the file's bytes (after the UTF-8 byte-order
// mark of a file that starts with one), or for a file that starts with a
// UTF-16 byte-order mark, its units in generalized UTF-8
// (settings/TextConversion.h).  Offsets into the text are the file's own
// offsets for a file of bytes without a mark; RawOffset gives the file's
// offset of a place in the text of any.
#pragma once
#include "settings/IniFile.h"

struct IniFile::BlockReader {
    HANDLE file;
    DWORD size;        // the file's size when the load began
    char* copy;        // size bytes for every byte read, or null
    int encoding;      // an IniFile encoding, as the first block shows
    DWORD textEnd;     // the file's offset where its text ends: a UTF-16
                       // file's odd last byte is no unit
    DWORD rawEnd;      // the file's bytes read so far
    DWORD start;       // the block's text, from text offset start
    DWORD end;         // to end
    char* block;       // into raw for a file of bytes
    char* raw;         // BlockSize bytes as read, or null when memory ran out
    WCHAR* units;      // the units of a UTF-16 block
    WCHAR pending;     // a high surrogate that ended the units so far
    DWORD rawAtStart;  // the file's offset of the text at start
    DWORD countedText; // RawOffset's place in the block, and its offset
    DWORD countedRaw;

    // Buffers for a file of size bytes; copy as above.
    BlockReader(HANDLE file, DWORD size, char* copy);
    ~BlockReader();
    // The next block of text: 0 when a read fails or comes short (the file
    // changed or failed under the load).  Called only before AtEnd.
    int Next();
    // 1 when offset is the end of the block and of the text.
    int AtEnd(DWORD offset) const;
    DWORD RawOffset(DWORD offset);

private:
    // From the first block read, got bytes of it.  0 when memory runs out.
    int ChooseEncoding(DWORD got);

    BlockReader(const BlockReader&);
    BlockReader& operator=(const BlockReader&);
};
