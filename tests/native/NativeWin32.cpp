// The Win32 file calls of the settings store over POSIX, for the native build.
// Handles remember their share mode, so that opening or replacing a file that
// another handle holds is refused the way Windows refuses it.  Across
// processes only a handle that shares nothing is seen, through an exclusive
// flock: enough for the lock file that saves take turns by.
#include <windows.h>
#include "NativeFaults.h"
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

// Plays the Win32 file calls by keeping a NativeFile for each open handle in openFiles; a HANDLE
// is that object's address and is looked up in the list before use. CreateFileA weighs a new open
// against the listed handles, opens a POSIX descriptor and adds the entry, which CloseHandle
// removes and frees. Files are matched by device and inode, so two names of one file count as the
// same. The list and the test settings are one per process, the last error one per thread. A
// single static key stands for HKEY_USERS, and its calls return their errors directly.
struct NativeFile {
    int fd;
    DWORD access;
    DWORD shareMode;
    dev_t device;
    ino_t inode;
    std::string deleteOnClose;  // the name to delete when closed, or empty
};

// A name that no longer exists counts as not naming the inode. CreateFileA asks this after
// locking, CloseHandle before deleting.
int NamesInode(const char* name, dev_t device, ino_t inode)
{
    struct stat info;
    return stat(name, &info) == 0 && info.st_dev == device && info.st_ino == inode;
}

// Owns its entries: CreateFileA adds them and CloseHandle deletes them.
std::vector<NativeFile*> openFiles;
// One per thread, as on Windows, so a failure in one thread does not change what another reads.
thread_local DWORD lastError = NO_ERROR;
// Bytes that may still be written through all handles together; negative means no limit.
long long writeBudget = -1;
int refuseNewFiles = 0;

// ENOENT may mean a missing file or a missing folder on the way to it, so the caller says which
// error fits its call.
DWORD ErrorFromErrno(int error, DWORD notFound)
{
    switch (error) {
    case ENOENT:
        return notFound;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case ENOSPC:
        return ERROR_DISK_FULL;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    default:
        return ERROR_ACCESS_DENIED;
    }
}

// Another handle on the same file that does not share what this one asks for
// (or that asks for what this one does not share) makes the open fail.
int SharingAllows(const struct stat& info, DWORD access, DWORD shareMode)
{
    for (size_t i = 0; i < openFiles.size(); ++i) {
        const NativeFile* other = openFiles[i];
        if (other->device != info.st_dev || other->inode != info.st_ino)
            continue;
        if ((access & GENERIC_READ) && !(other->shareMode & FILE_SHARE_READ))
            return 0;
        if ((access & GENERIC_WRITE) && !(other->shareMode & FILE_SHARE_WRITE))
            return 0;
        if ((other->access & GENERIC_READ) && !(shareMode & FILE_SHARE_READ))
            return 0;
        // Sharing must hold both ways: while a writer is open, a reader that shares only reading
        // is refused here, even if the writer itself shares reading.
        if ((other->access & GENERIC_WRITE) && !(shareMode & FILE_SHARE_WRITE))
            return 0;
    }
    return 1;
}

// Compares addresses without following the handle, so NULL or INVALID_HANDLE_VALUE fails cleanly.
// The error is set here, and callers only return their failure value.
NativeFile* FromHandle(HANDLE handle)
{
    for (size_t i = 0; i < openFiles.size(); ++i) {
        if (openFiles[i] == handle)
            return openFiles[i];
    }
    lastError = ERROR_INVALID_HANDLE;
    return NULL;
}

// Text longer than the width is never cut. Left-aligned text is filled with spaces whatever pad
// is, since zeros after a number would change its value.
void Append(std::string& out, const char* text, size_t length, int width, int leftAlign, char pad)
{
    size_t fill = width > 0 && (size_t)width > length ? (size_t)width - length : 0;
    if (!leftAlign)
        out.append(fill, pad);
    out.append(text, length);
    if (leftAlign)
        out.append(fill, ' ');
}

}  // namespace

// Replaces whatever was left of an earlier budget; 0 makes the next write of one byte or more
// fail.
void NativeFailWritesAfter(long long bytes)
{
    writeBudget = bytes;
}

// Only CreateFileA asks this: existing files still open, and MoveFileExA can still bring a file to
// a new name.
void NativeRefuseNewFiles(int refuse)
{
    refuseNewFiles = refuse;
}

// The sharing check comes before open, because O_TRUNC would otherwise empty a file that another
// handle holds. Of the flags only FILE_FLAG_DELETE_ON_CLOSE has an effect.
HANDLE WINAPI CreateFileA(const char* name, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                          DWORD disposition, DWORD flags, HANDLE)
{
    if (!name || !*name) {
        lastError = ERROR_PATH_NOT_FOUND;
        return INVALID_HANDLE_VALUE;
    }
    // A file another process deleted between the open and the flock is not
    // the file of that name any more: Windows would not have opened it.
    for (int attempt = 0;; ++attempt) {
        struct stat info;
        int existed = stat(name, &info) == 0;
        if (existed) {
            if (S_ISDIR(info.st_mode)) {
                lastError = ERROR_ACCESS_DENIED;
                return INVALID_HANDLE_VALUE;
            }
            if (!SharingAllows(info, access, shareMode)) {
                lastError = ERROR_SHARING_VIOLATION;
                return INVALID_HANDLE_VALUE;
            }
            if (disposition == CREATE_NEW) {
                lastError = 80;  // ERROR_FILE_EXISTS
                return INVALID_HANDLE_VALUE;
            }
        }
        // OPEN_EXISTING is let through, so that a missing file is still reported as not found by
        // the open below.
        if (!existed && refuseNewFiles && disposition != OPEN_EXISTING) {
            lastError = ERROR_ACCESS_DENIED;
            return INVALID_HANDLE_VALUE;
        }
        // Access with neither read nor write, such as DELETE alone, still needs a POSIX mode and
        // opens read-only.
        int mode = (access & GENERIC_READ) && (access & GENERIC_WRITE) ? O_RDWR
                   : (access & GENERIC_WRITE)                          ? O_WRONLY
                                                                       : O_RDONLY;
        // OPEN_EXISTING adds nothing, so a missing file fails with ENOENT. O_EXCL makes CREATE_NEW
        // fail even when another process creates the file after the stat above.
        if (disposition == CREATE_ALWAYS)
            mode |= O_CREAT | O_TRUNC;
        else if (disposition == CREATE_NEW)
            mode |= O_CREAT | O_EXCL;
        else if (disposition == OPEN_ALWAYS)
            mode |= O_CREAT;
        int fd = open(name, mode | O_CLOEXEC, 0644);
        if (fd < 0) {
            // A call that may create a file meets ENOENT when a folder on the path is missing,
            // hence the different error.
            lastError = ErrorFromErrno(errno, disposition == OPEN_EXISTING ? ERROR_FILE_NOT_FOUND
                                                                           : ERROR_PATH_NOT_FOUND);
            return INVALID_HANDLE_VALUE;
        }
        // The identity is read from the descriptor: a file just created had no stat result, and
        // the name may have changed hands since.
        fstat(fd, &info);
        if (shareMode == 0) {
            // LOCK_NB refuses at once instead of waiting for the other holder. The lock lasts
            // until the descriptor is closed.
            if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
                close(fd);
                lastError = ERROR_SHARING_VIOLATION;
                return INVALID_HANDLE_VALUE;
            }
            if (!NamesInode(name, info.st_dev, info.st_ino)) {
                close(fd);
                // Attempts 0 to 15 start over with a fresh stat and open; the seventeenth gives
                // up, so a name that keeps changing cannot hold the loop forever.
                if (attempt < 16)
                    continue;
                lastError = ERROR_SHARING_VIOLATION;
                return INVALID_HANDLE_VALUE;
            }
        }
        NativeFile* file = new NativeFile;
        file->fd = fd;
        file->access = access;
        file->shareMode = shareMode;
        file->device = info.st_dev;
        file->inode = info.st_ino;
        // The string keeps its own copy, as the caller's text need not live until the handle is
        // closed.
        if (flags & FILE_FLAG_DELETE_ON_CLOSE)
            file->deleteOnClose = name;
        openFiles.push_back(file);
        // As on Windows, a call that may create tells that it opened instead.
        lastError = existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                             : NO_ERROR;
        return file;
    }
}

// Repeats the POSIX read, which may give less than asked, until count is reached or the file ends.
// The end of the file is a success with a smaller *read, possibly 0; after an error *read stays 0.
BOOL WINAPI ReadFile(HANDLE handle, void* buffer, DWORD count, LPDWORD read, LPOVERLAPPED)
{
    if (read)
        *read = 0;
    NativeFile* file = FromHandle(handle);
    if (!file)
        return FALSE;
    DWORD total = 0;
    while (total < count) {
        ssize_t got = ::read(file->fd, (char*)buffer + total, count - total);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            lastError = ErrorFromErrno(errno, ERROR_ACCESS_DENIED);
            return FALSE;
        }
        if (got == 0)
            break;
        total += (DWORD)got;
    }
    if (read)
        *read = total;
    return TRUE;
}

// A budget smaller than count cuts the write short: with 10 left and 16 asked, 10 bytes reach the
// file, *written is 10 and the call fails with ERROR_DISK_FULL. The next write then gets 0 bytes
// through.
BOOL WINAPI WriteFile(HANDLE handle, const void* buffer, DWORD count, LPDWORD written, LPOVERLAPPED)
{
    if (written)
        *written = 0;
    NativeFile* file = FromHandle(handle);
    if (!file)
        return FALSE;
    DWORD allowed = count;
    if (writeBudget >= 0 && (long long)count > writeBudget)
        allowed = (DWORD)writeBudget;
    DWORD total = 0;
    while (total < allowed) {
        ssize_t put = ::write(file->fd, (const char*)buffer + total, allowed - total);
        if (put < 0) {
            // A signal before any byte was written is no failure, so the same piece is tried
            // again.
            if (errno == EINTR)
                continue;
            lastError = ErrorFromErrno(errno, ERROR_ACCESS_DENIED);
            if (written)
                *written = total;
            return FALSE;
        }
        total += (DWORD)put;
    }
    if (writeBudget >= 0)
        writeBudget -= total;
    if (written)
        *written = total;
    if (total < count) {
        lastError = ERROR_DISK_FULL;
        return FALSE;
    }
    return TRUE;
}

DWORD WINAPI SetFilePointer(HANDLE handle, LONG distance, PLONG distanceHigh, DWORD method)
{
    NativeFile* file = FromHandle(handle);
    if (!file)
        return INVALID_SET_FILE_POINTER;
    // The halves are joined as unsigned bits, so a low half with its top bit set does not spill
    // into the high one: high 1 and low 0 give 4294967296. Without a high half the distance is
    // signed, and -1 moves one byte back.
    long long move = distanceHigh ? (long long)(((unsigned long long)(DWORD)*distanceHigh << 32) | (DWORD)distance)
                                  : (long long)distance;
    int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : SEEK_END;
    off_t at = lseek(file->fd, (off_t)move, whence);
    if (at < 0) {
        lastError = 131;  // ERROR_NEGATIVE_SEEK
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh)
        *distanceHigh = (LONG)((unsigned long long)at >> 32);
    // A valid position can have the low half FFFFFFFF, the same as INVALID_SET_FILE_POINTER;
    // NO_ERROR is how the caller tells them apart.
    lastError = NO_ERROR;
    return (DWORD)at;
}

DWORD WINAPI GetFileSize(HANDLE handle, LPDWORD sizeHigh)
{
    NativeFile* file = FromHandle(handle);
    struct stat info;
    if (!file || fstat(file->fd, &info) != 0)
        return INVALID_FILE_SIZE;
    if (sizeHigh)
        *sizeHigh = (DWORD)((unsigned long long)info.st_size >> 32);
    // Cleared for the same reason as in SetFilePointer: a size whose low half is FFFFFFFF looks
    // like INVALID_FILE_SIZE.
    lastError = NO_ERROR;
    return (DWORD)info.st_size;
}

// WriteFile keeps no buffer of its own, so fsync on the descriptor covers all that was written.
BOOL WINAPI FlushFileBuffers(HANDLE handle)
{
    NativeFile* file = FromHandle(handle);
    if (!file)
        return FALSE;
    if (fsync(file->fd) != 0) {
        lastError = ErrorFromErrno(errno, ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

// A delete-on-close name is removed only while it still leads to this handle's inode; a file that
// has since taken the name stays.
BOOL WINAPI CloseHandle(HANDLE handle)
{
    for (size_t i = 0; i < openFiles.size(); ++i) {
        if (openFiles[i] == handle) {
            NativeFile* file = openFiles[i];
            // Deleted while still held, so that no other process opens it
            // between the two.
            if (!file->deleteOnClose.empty() && NamesInode(file->deleteOnClose.c_str(), file->device, file->inode))
                unlink(file->deleteOnClose.c_str());
            // This also releases the flock of a handle that shares nothing.
            close(file->fd);
            delete openFiles[i];
            openFiles.erase(openFiles.begin() + i);
            return TRUE;
        }
    }
    lastError = ERROR_INVALID_HANDLE;
    return FALSE;
}

BOOL WINAPI MoveFileExA(const char* existing, const char* replacement, DWORD flags)
{
    struct stat info;
    if (stat(replacement, &info) == 0) {
        // rename replaces an existing file without asking, so the missing flag has to be caught
        // beforehand.
        if (!(flags & MOVEFILE_REPLACE_EXISTING)) {
            lastError = ERROR_ALREADY_EXISTS;
            return FALSE;
        }
        if (S_ISDIR(info.st_mode)) {
            lastError = ERROR_ACCESS_DENIED;
            return FALSE;
        }
        // Replacing a file needs every open handle on it to share deletion.
        for (size_t i = 0; i < openFiles.size(); ++i) {
            const NativeFile* other = openFiles[i];
            if (other->device == info.st_dev && other->inode == info.st_ino &&
                !(other->shareMode & FILE_SHARE_DELETE)) {
                lastError = ERROR_ACCESS_DENIED;
                return FALSE;
            }
        }
    }
    // rename swaps the name in one step: whoever opens the replacement finds the old file or the
    // new one, never a gap.
    if (rename(existing, replacement) != 0) {
        lastError = ErrorFromErrno(errno, ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

// unlink takes the name away at once, while descriptors already open keep the file's data until
// they are closed.
BOOL WINAPI DeleteFileA(const char* name)
{
    if (unlink(name) != 0) {
        lastError = ErrorFromErrno(errno, ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

DWORD WINAPI GetFileAttributesA(const char* name)
{
    struct stat info;
    if (!name || stat(name, &info) != 0) {
        lastError = ErrorFromErrno(errno, ERROR_FILE_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

DWORD WINAPI GetFullPathNameA(const char* name, DWORD size, char* buffer, char** filePart)
{
    // A relative name is put behind the current folder as it stands; "." and ".." parts are not
    // resolved.
    std::string full = name;
    if (full.empty() || full[0] != '/') {
        char folder[4096];
        if (!getcwd(folder, sizeof folder)) {
            lastError = ERROR_PATH_NOT_FOUND;
            return 0;
        }
        full = std::string(folder) + "/" + full;
    }
    // The two results differ by the NUL: "/tmp/a/b" gives 8 when it fits, but 9, the size needed,
    // when size is 8 or less. The buffer is then untouched.
    if (full.size() >= size)
        return (DWORD)full.size() + 1;
    memcpy(buffer, full.c_str(), full.size() + 1);
    if (filePart) {
        char* slash = strrchr(buffer, '/');
        *filePart = slash ? slash + 1 : buffer;
    }
    return (DWORD)full.size();
}

DWORD WINAPI GetCurrentProcessId()
{
    return (DWORD)getpid();
}

// Cut to 32 bits, the count starts again from 0 after about 49.7 days, so compare times by
// unsigned subtraction.
DWORD WINAPI GetTickCount()
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (DWORD)((unsigned long long)now.tv_sec * 1000u + (unsigned long long)now.tv_nsec / 1000000u);
}

void WINAPI Sleep(DWORD milliseconds)
{
    struct timespec pause = {(time_t)(milliseconds / 1000), (long)(milliseconds % 1000) * 1000000L};
    // nanosleep puts the time left into pause, so a sleep broken by a signal goes on with the rest
    // and not from the start.
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

DWORD WINAPI GetLastError()
{
    return lastError;
}

void WINAPI SetLastError(DWORD error)
{
    lastError = error;
}

// Windows hands a program its command line as one text, the program's path
// quoted when started by the shell.
char* WINAPI GetCommandLineA()
{
    // Built by the first call and kept, so the returned pointer stays valid and later calls give
    // the same text. If /proc cannot be read, the text is empty.
    static std::string commandLine;
    if (commandLine.empty()) {
        FILE* source = fopen("/proc/self/cmdline", "rb");
        std::string raw;
        if (source) {
            char block[4096];
            size_t got;
            while ((got = fread(block, 1, sizeof block, source)) > 0)
                raw.append(block, got);
            fclose(source);
        }
        size_t start = 0;
        // The kernel ends each argument with a NUL: prog, -a and b become "prog" -a b, with only
        // the first in quotes.
        for (int index = 0; start < raw.size(); ++index) {
            size_t end = raw.find('\0', start);
            if (end == std::string::npos)
                end = raw.size();
            std::string argument = raw.substr(start, end - start);
            if (index == 0)
                commandLine = "\"" + argument + "\"";
            else
                commandLine += " " + argument;
            start = end + 1;
        }
    }
    return &commandLine[0];
}

// Declared outside the unnamed namespace, because HKEY in windows.h points to this global type.
// RegOpenKeyExA sets open and RegCloseKey clears it.
struct NativeKey {
    int open;
};

namespace {

// HKEY_USERS as a fresh Wine prefix lists it, unless a test gives its own.
const char* const DefaultUserKeyNames[] = {".Default", "S-1-5-21-0-0-0-1000"};
const char* const* UserKeyNames = DefaultUserKeyNames;
// Must match the length of DefaultUserKeyNames, as must the 2 in NativeUseUserKeys.
DWORD UserKeyCount = 2;
NativeKey usersKey;

}  // namespace

// Only the root of HKEY_USERS opens. Each open gives the same static key, so one RegCloseKey
// closes it for every holder.
LONG WINAPI RegOpenKeyExA(HKEY key, const char* subKey, DWORD, DWORD, HKEY* result)
{
    if (key != HKEY_USERS || (subKey && *subKey) || !result)
        return ERROR_FILE_NOT_FOUND;
    usersKey.open = 1;
    *result = &usersKey;
    return ERROR_SUCCESS;
}

// Callers count index up from 0 until ERROR_NO_MORE_ITEMS. The class and time arguments are
// ignored.
LONG WINAPI RegEnumKeyExA(HKEY key, DWORD index, char* name, LPDWORD nameLength, LPDWORD, char*, LPDWORD, PFILETIME)
{
    if (key != &usersKey || !usersKey.open || !name || !nameLength)
        return ERROR_INVALID_HANDLE;
    if (index >= UserKeyCount)
        return ERROR_NO_MORE_ITEMS;
    DWORD length = (DWORD)strlen(UserKeyNames[index]);
    // *nameLength comes in as the buffer size with room for the NUL and goes out as the length
    // without it: ".Default" needs 9 and returns 8.
    if (length >= *nameLength)
        return ERROR_MORE_DATA;
    memcpy(name, UserKeyNames[index], length + 1);
    *nameLength = length;
    return ERROR_SUCCESS;
}

// The pointers are kept, not copied, so the array and its strings must live until the next call.
// With null names count is ignored.
void NativeUseUserKeys(const char* const* names, int count)
{
    UserKeyNames = names ? names : DefaultUserKeyNames;
    UserKeyCount = names ? (DWORD)count : 2;
}

// The program's token reader has no stand-in of the token itself: natively,
// the token cannot be read, and the section is named by the older rule.
int ReadTokenUser(char* buffer, int size)
{
    if (buffer && size > 0)
        buffer[0] = '\0';
    return 0;
}

LONG WINAPI RegCloseKey(HKEY key)
{
    if (key != &usersKey || !usersKey.open)
        return ERROR_INVALID_HANDLE;
    usersKey.open = 0;
    return ERROR_SUCCESS;
}

// Null counts as empty here; lstrcpyA and lstrcatA hand their arguments straight to the C library
// and need real strings and a large enough target.
int WINAPI lstrlenA(const char* text)
{
    return text ? (int)strlen(text) : 0;
}

char* WINAPI lstrcpyA(char* target, const char* source)
{
    return strcpy(target, source);
}

char* WINAPI lstrcatA(char* target, const char* source)
{
    return strcat(target, source);
}

char* WINAPI lstrcpynA(char* target, const char* source, int size)
{
    // Without room for even the NUL nothing is written. With size 4, "abcdef" becomes "abc".
    if (size <= 0)
        return target;
    int i = 0;
    for (; i < size - 1 && source[i]; ++i)
        target[i] = source[i];
    target[i] = '\0';
    return target;
}

// Reads the format itself, because the C library would take a 64-bit long for %ld on 64-bit Linux,
// while LONG here is an int.
int wsprintfA(char* buffer, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string out;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        ++p;
        int leftAlign = 0;
        char pad = ' ';
        for (; *p == '-' || *p == '0'; ++p) {
            if (*p == '-')
                leftAlign = 1;
            else
                pad = '0';
        }
        int width = 0;
        for (; *p >= '0' && *p <= '9'; ++p)
            width = width * 10 + (*p - '0');
        if (*p == 'l' || *p == 'h')
            ++p;
        // The longest number, -2147483648, takes 11 characters and the NUL.
        char number[16];
        switch (*p) {
        case 'd':
        case 'i':
            snprintf(number, sizeof number, "%d", va_arg(arguments, int));
            // Zeros go between the sign and the digits: %05d of -42 writes the minus, then 42
            // padded to 4, giving -0042.
            if (pad == '0' && number[0] == '-' && width > 0) {
                out += '-';
                Append(out, number + 1, strlen(number + 1), width - 1, leftAlign, pad);
            } else {
                Append(out, number, strlen(number), width, leftAlign, leftAlign ? ' ' : pad);
            }
            break;
        case 'u':
        case 'x':
        case 'X':
            snprintf(number, sizeof number, *p == 'u' ? "%u" : *p == 'x' ? "%x" : "%X",
                     va_arg(arguments, unsigned));
            Append(out, number, strlen(number), width, leftAlign, leftAlign ? ' ' : pad);
            break;
        case 'c': {
            char c = (char)va_arg(arguments, int);
            Append(out, &c, 1, width, leftAlign, ' ');
            break;
        }
        case 's': {
            const char* text = va_arg(arguments, const char*);
            if (!text)
                text = "(null)";
            Append(out, text, strlen(text), width, leftAlign, ' ');
            break;
        }
        case '%':
            out += '%';
            break;
        // After the step back, the loop's own ++p lands on the letter again and copies it as plain
        // text. It also keeps a format ending in % from running past its NUL.
        default:
            --p;  // an unknown conversion is copied as it stands
            out += '%';
            break;
        }
        if (!*p)
            break;
    }
    va_end(arguments);
    // The caller's buffer size is not known here, so it must hold up to 1024 bytes, the NUL
    // included.
    if (out.size() > 1023)
        out.resize(1023);
    memcpy(buffer, out.c_str(), out.size() + 1);
    return (int)out.size();
}
