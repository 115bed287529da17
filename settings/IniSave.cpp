// Writing the settings file: in its turn among every copy's saves, into the
// file as it stands then, through a temporary file of this process's own.
#include "settings/IniFile.h"
#include "settings/IniLimits.h"
#include "settings/TextConversion.h"
#include "system/SystemFunction.h"
#include <stdlib.h>
#include <string.h>

IniSaveClock TheIniSaveClock = { GetTickCount, Sleep };

namespace {

const char LockSuffix[] = ".lock";
const char TempSuffix[] = ".tmp";
// How long a save waits for another's to end.  Another copy's save takes a
// few milliseconds; at the end of a session every user's copy saves at once,
// and each must still be done before the system ends the process.
const DWORD LockWait = 2000;
const DWORD LongestPause = 10;

// The reason of the call that just failed; calls that fail without one (a
// short write) get the given fallback.
DWORD FailureReason(DWORD fallback)
{
    DWORD error = GetLastError();
    return error != NO_ERROR ? error : fallback;
}

// fileName followed by suffix, or null when memory runs out.
char* NameBeside(const char* fileName, const char* suffix)
{
    int nameLength = lstrlenA(fileName);
    char* name = (char*)malloc(nameLength + lstrlenA(suffix) + 1);
    if (!name)
        return NULL;
    lstrcpyA(name, fileName);
    lstrcpyA(name + nameLength, suffix);
    return name;
}

// The turn among every copy's saves.  1 with the lock in *lock, or with
// INVALID_HANDLE_VALUE where no lock file can be made beside the settings
// file (a folder that refuses new files, a name with no room for the suffix):
// there the save goes on as it always did, which is writing in place.  0 with
// the reason in *error when the turn did not come within LockWait, or the
// lock file cannot be made for another reason (a missing folder).
int TakeTurn(const char* fileName, HANDLE* lock, DWORD* error)
{
    *lock = INVALID_HANDLE_VALUE;
    char* lockName = NameBeside(fileName, LockSuffix);
    if (!lockName) {
        *error = ERROR_NOT_ENOUGH_MEMORY;
        return 0;
    }
    DWORD start = TheIniSaveClock.ticks();
    DWORD pause = 1;
    int refused = 0;
    for (;;) {
        *lock = CreateFileA(lockName, GENERIC_WRITE, 0, NULL, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, NULL);
        if (*lock != INVALID_HANDLE_VALUE)
            break;
        *error = GetLastError();
        // A lock file that is there but refuses to be opened is most likely
        // another's on its way out (deleted while something else still had
        // it open): that passes like a turn.  One that is not there and
        // cannot be made, twice in a row, never will be.
        if ((*error == ERROR_ACCESS_DENIED || *error == ERROR_FILENAME_EXCED_RANGE) &&
            GetFileAttributesA(lockName) == INVALID_FILE_ATTRIBUTES) {
            if (refused)
                break;
            refused = 1;
            continue;
        }
        refused = 0;
        if ((*error != ERROR_SHARING_VIOLATION && *error != ERROR_ACCESS_DENIED) ||
            TheIniSaveClock.ticks() - start >= LockWait) {
            free(lockName);
            return 0;
        }
        TheIniSaveClock.sleep(pause);
        pause = pause * 2 < LongestPause ? pause * 2 : LongestPause;
    }
    free(lockName);
    return 1;
}

typedef BOOL(WINAPI* SetFileInformationCall)(HANDLE file, int infoClass, void* info, DWORD size);
const int FileRenameInfoClass = 3;  // FileRenameInfo of FILE_INFO_BY_HANDLE_CLASS

// FILE_RENAME_INFO as the system reads it: whether to replace (a BOOLEAN in
// the first four bytes), no folder handle, the name's length in bytes without
// its NUL, and the name, a full path.
struct RenameInfo {
    DWORD replaceIfExists;
    HANDLE rootDirectory;
    DWORD fileNameLength;
    WCHAR fileName[MAX_PATH];
};

// The written file, still open, renamed to fileName and replacing it: renaming
// by name once it is closed costs two more opens of the file.  0 where the
// system has no such call (before Vista) or the rename fails; the caller then
// renames by name.
int RenameOpenFile(HANDLE file, const char* fileName)
{
    SetFileInformationCall setInformation =
        SystemFunction<SetFileInformationCall>("kernel32.dll", "SetFileInformationByHandle");
    if (!setInformation)
        return 0;
    // A relative name would be taken from the current folder, not the file's.
    char fullName[MAX_PATH];
    DWORD fullLength = GetFullPathNameA(fileName, MAX_PATH, fullName, NULL);
    if (fullLength == 0 || fullLength >= MAX_PATH)
        return 0;
    RenameInfo info;
    info.replaceIfExists = TRUE;
    info.rootDirectory = NULL;
    int length = MultiByteToWideChar(CP_ACP, 0, fullName, -1, info.fileName, MAX_PATH);
    if (length <= 1)
        return 0;
    info.fileNameLength = (DWORD)(length - 1) * sizeof(WCHAR);
    return setInformation(file, FileRenameInfoClass, &info, sizeof info) != FALSE;
}

// Collects the file's bytes into one block so that a large file costs a few
// writes, not two per line.  Every write is checked.
struct BlockWriter {
    HANDLE target;
    int ok;
    DWORD used;
    char block[BlockSize];

    int WriteOut(const char* bytes, DWORD count)
    {
        DWORD written = 0;
        if (!WriteFile(target, bytes, count, &written, NULL) || written != count)
            ok = 0;
        return ok;
    }

    void Put(const char* bytes, DWORD count)
    {
        if (!ok)
            return;
        if (count > BlockSize - used) {
            if (used > 0 && !WriteOut(block, used))
                return;
            used = 0;
            if (count >= BlockSize) {
                WriteOut(bytes, count);
                return;
            }
        }
        memcpy(block + used, bytes, count);
        used += count;
    }

    int Finish()
    {
        if (ok && used > 0)
            WriteOut(block, used);
        used = 0;
        return ok;
    }
};

// The units of generalized UTF-8 text, as the file's bytes in the order of
// encoding.  0 when memory runs out.
int PutUnicode(BlockWriter* writer, const char* text, int length, int encoding)
{
    WCHAR shortLine[256];
    WCHAR* units = length <= 256 ? shortLine : (WCHAR*)malloc(length * sizeof(WCHAR));
    if (!units)
        return 0;
    int count = Utf8ToUtf16(text, length, units);
    char bytes[256];
    for (int i = 0; i < count;) {
        int used = 0;
        for (; i < count && used < (int)sizeof bytes; ++i) {
            unsigned unit = units[i];
            bytes[used++] = (char)(encoding == IniFile::Utf16LittleEndian ? unit & 0xFF : unit >> 8);
            bytes[used++] = (char)(encoding == IniFile::Utf16LittleEndian ? unit >> 8 : unit & 0xFF);
        }
        writer->Put(bytes, (DWORD)used);
    }
    if (units != shortLine)
        free(units);
    return 1;
}

}  // namespace

int IniFile::Save()
{
    if (!changed)
        return 1;
    changed = 0;
    if (!fileName) {
        fileError = ERROR_INVALID_NAME;
        return 0;
    }
    if (unreadLost) {
        if (fileError == NO_ERROR)
            fileError = ERROR_READ_FAULT;
        return 0;
    }
    HANDLE lock;
    DWORD lockError = NO_ERROR;
    if (!TakeTurn(fileName, &lock, &lockError)) {
        fileError = lockError;
        return 0;
    }
    int saved = SaveInTurn();
    if (lock != INVALID_HANDLE_VALUE)
        CloseHandle(lock);
    if (!saved)
        return 0;
    // The file now holds this store's changes, in this store's text or in
    // another's: the next save applies what changes from now on, to the file
    // as it then stands.
    ForgetChanges();
    free(loadedBytes);
    loadedBytes = NULL;
    loadedKnown = 0;
    return 1;
}

int IniFile::SaveInTurn()
{
    HANDLE current = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, NULL);
    if (current == INVALID_HANDLE_VALUE) {
        // A file that is gone is made anew, with this store's changes; one
        // that is there but cannot be read now is never written over.
        DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
            fileError = error;
            return 0;
        }
    }
    if (SameAsLoaded(current)) {
        if (current != INVALID_HANDLE_VALUE)
            CloseHandle(current);
        return Replace(*this);
    }
    if (current != INVALID_HANDLE_VALUE)
        SetFilePointer(current, 0, NULL, FILE_BEGIN);
    IniFile now(current, *this);
    // The replacement needs every handle on the file closed.
    if (current != INVALID_HANDLE_VALUE)
        CloseHandle(current);
    if (now.unreadLost) {
        fileError = ERROR_READ_FAULT;
        return 0;
    }
    if (!ApplyChanges(&now)) {
        fileError = ERROR_NOT_ENOUGH_MEMORY;
        return 0;
    }
    now.changed = 0;
    return Replace(now);
}

// 1 when current (INVALID_HANDLE_VALUE: no file) holds the very bytes the
// store was loaded from.
int IniFile::SameAsLoaded(HANDLE current) const
{
    if (!loadedKnown)
        return 0;
    if (current == INVALID_HANDLE_VALUE)
        return loadedSize == 0;
    if (GetFileSize(current, NULL) != loadedSize)
        return 0;
    char* block = (char*)malloc(BlockSize);
    if (!block)
        return 0;
    int same = 1;
    for (DWORD at = 0; same && at < loadedSize; at += BlockSize) {
        DWORD want = loadedSize - at < BlockSize ? loadedSize - at : BlockSize;
        DWORD got = 0;
        same = ReadFile(current, block, want, &got, NULL) && got == want && memcmp(block, loadedBytes + at, want) == 0;
    }
    free(block);
    return same;
}

int IniFile::WriteAll(HANDLE target) const
{
    BlockWriter* writer = (BlockWriter*)malloc(sizeof(BlockWriter));
    if (!writer)
        return 0;
    writer->target = target;
    writer->ok = 1;
    writer->used = 0;
    if (!IsUtf16(encoding)) {
        if (encoding == Utf8WithMark)
            writer->Put("\xEF\xBB\xBF", 3);
        for (unsigned i = 0; i < lineCount; ++i) {
            int length = readLengths && readLengths[i] ? readLengths[i] : lstrlenA(lines[i]);
            writer->Put(lines[i], length);
            writer->Put("\r\n", 2);
        }
    } else {
        writer->Put(encoding == Utf16LittleEndian ? "\xFF\xFE" : "\xFE\xFF", 2);
        for (unsigned i = 0; writer->ok && i < lineCount; ++i) {
            int length = readLengths && readLengths[i] ? readLengths[i] : lstrlenA(lines[i]);
            if (!PutUnicode(writer, lines[i], length, encoding) || !PutUnicode(writer, "\r\n", 2, encoding)) {
                SetLastError(ERROR_NOT_ENOUGH_MEMORY);
                writer->ok = 0;
            }
        }
    }
    if (unreadSize > 0)
        writer->Put(unreadBytes, unreadSize);
    int ok = writer->Finish();
    free(writer);
    return ok;
}

// The new text goes to a file of this process's own beside the settings file
// and replaces it only when all of it was written: a full disk or a failing
// write never leaves a cut-off settings file, and two copies saving at once
// never write into one temporary file.
int IniFile::Replace(const IniFile& text)
{
    char suffix[24];
    wsprintfA(suffix, ".%lu%s", (unsigned long)GetCurrentProcessId(), TempSuffix);
    char* tempName = NameBeside(fileName, suffix);
    if (!tempName) {
        fileError = ERROR_NOT_ENOUGH_MEMORY;
        return 0;
    }
    // DELETE: the right to rename the file over the settings file.
    HANDLE target = CreateFileA(tempName, GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (target == INVALID_HANDLE_VALUE) {
        // A folder where no new file may be made, or a name with no room for
        // the suffix: the settings file itself may still be writable.
        DWORD error = GetLastError();
        free(tempName);
        if (error != ERROR_ACCESS_DENIED && error != ERROR_FILENAME_EXCED_RANGE) {
            fileError = error;
            return 0;
        }
        return WriteInPlace(text);
    }
    int ok = text.WriteAll(target);
    DWORD writeError = ok ? NO_ERROR : FailureReason(ERROR_WRITE_FAULT);
    if (ok && !FlushFileBuffers(target)) {
        ok = 0;
        writeError = FailureReason(ERROR_WRITE_FAULT);
    }
    if (ok && RenameOpenFile(target, fileName)) {
        CloseHandle(target);
        free(tempName);
        return 1;
    }
    if (!CloseHandle(target) && ok) {
        ok = 0;
        writeError = FailureReason(ERROR_WRITE_FAULT);
    }
    if (ok && MoveFileExA(tempName, fileName, MOVEFILE_REPLACE_EXISTING)) {
        free(tempName);
        return 1;
    }
    DWORD error = ok ? GetLastError() : NO_ERROR;
    DeleteFileA(tempName);
    free(tempName);

    // Another program holding the settings file open refuses the replacement;
    // then the file is rewritten where it stands.
    if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) {
        fileError = !ok ? writeError : error != NO_ERROR ? error : ERROR_WRITE_FAULT;
        return 0;
    }
    return WriteInPlace(text);
}

// The settings file rewritten where it stands, every write still checked.
int IniFile::WriteInPlace(const IniFile& text)
{
    HANDLE target = CreateFileA(fileName, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (target == INVALID_HANDLE_VALUE) {
        fileError = FailureReason(ERROR_WRITE_FAULT);
        return 0;
    }
    int ok = text.WriteAll(target);
    if (!ok)
        fileError = FailureReason(ERROR_WRITE_FAULT);
    if (!CloseHandle(target) && ok) {
        ok = 0;
        fileError = FailureReason(ERROR_WRITE_FAULT);
    }
    return ok;
}
