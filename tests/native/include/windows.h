// The few Win32 calls the settings store and the settings record make, for the
// native Linux build of their tests and fuzzers.  NativeWin32.cpp implements
// them over POSIX with the behaviour the store relies on; nothing else of the
// Windows API is here.
#pragma once
#include <stddef.h>

typedef int BOOL;
typedef unsigned int DWORD;     // 32 bits, as on Windows
typedef int LONG;
typedef void* HANDLE;
typedef DWORD* LPDWORD;
typedef LONG* PLONG;
typedef void* LPSECURITY_ATTRIBUTES;
typedef void* LPOVERLAPPED;
typedef struct NativeKey* HKEY;
typedef void* PFILETIME;
typedef unsigned int UINT;
typedef unsigned short WCHAR;   // UTF-16 units, as on Windows
typedef BOOL* LPBOOL;
typedef void (*FARPROC)(void);

#define WINAPI
#define TRUE 1
#define FALSE 0

// The longest path the ANSI calls take, its terminating NUL included.
#define MAX_PATH 260

#define INVALID_HANDLE_VALUE ((HANDLE)(ptrdiff_t)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)
#define INVALID_SET_FILE_POINTER ((DWORD)-1)

#define DELETE 0x00010000u
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define FILE_SHARE_DELETE 0x00000004u
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100u
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000u
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define MOVEFILE_REPLACE_EXISTING 0x00000001u

#define NO_ERROR 0
#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_WRITE_FAULT 29
#define ERROR_READ_FAULT 30
#define ERROR_SHARING_VIOLATION 32
#define ERROR_LOCK_VIOLATION 33
#define ERROR_HANDLE_DISK_FULL 39
#define ERROR_INVALID_PARAMETER 87
#define ERROR_DISK_FULL 112
#define ERROR_INVALID_NAME 123
#define ERROR_ALREADY_EXISTS 183
#define ERROR_FILENAME_EXCED_RANGE 206
#define ERROR_MORE_DATA 234
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_NO_UNICODE_TRANSLATION 1113
#define ERROR_NO_MORE_ITEMS 259

#define HKEY_USERS ((HKEY)(ptrdiff_t)0x80000003)
#define KEY_ENUMERATE_SUB_KEYS 0x0008u

HANDLE WINAPI CreateFileA(const char* name, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                          DWORD disposition, DWORD attributes, HANDLE templateFile);
BOOL WINAPI ReadFile(HANDLE file, void* buffer, DWORD count, LPDWORD read, LPOVERLAPPED overlapped);
BOOL WINAPI WriteFile(HANDLE file, const void* buffer, DWORD count, LPDWORD written, LPOVERLAPPED overlapped);
DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method);
DWORD WINAPI GetFileSize(HANDLE file, LPDWORD sizeHigh);
BOOL WINAPI FlushFileBuffers(HANDLE file);
BOOL WINAPI CloseHandle(HANDLE object);
BOOL WINAPI MoveFileExA(const char* existing, const char* replacement, DWORD flags);
BOOL WINAPI DeleteFileA(const char* name);
DWORD WINAPI GetFileAttributesA(const char* name);
DWORD WINAPI GetFullPathNameA(const char* name, DWORD size, char* buffer, char** filePart);
DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD error);
char* WINAPI GetCommandLineA();
DWORD WINAPI GetCurrentProcessId();
DWORD WINAPI GetTickCount();
void WINAPI Sleep(DWORD milliseconds);

// HKEY_USERS as a fresh Wine prefix lists it: ".Default", then one user.
LONG WINAPI RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, DWORD access, HKEY* result);
LONG WINAPI RegEnumKeyExA(HKEY key, DWORD index, char* name, LPDWORD nameLength, LPDWORD reserved, char* className,
                          LPDWORD classLength, PFILETIME lastWrite);
LONG WINAPI RegCloseKey(HKEY key);

int WINAPI lstrlenA(const char* text);
char* WINAPI lstrcpyA(char* target, const char* source);
char* WINAPI lstrcatA(char* target, const char* source);
// Copies at most size - 1 characters and always ends the copy with a NUL.
char* WINAPI lstrcpynA(char* target, const char* source, int size);
// As on Windows: ints and longs are 32 bits, output is capped at 1023 characters.
int wsprintfA(char* buffer, const char* format, ...);

// Code pages: the ANSI code page of the process (GetACP; 1252 unless a test
// says otherwise, NativeFaults.h), Windows-1252 and UTF-8, as Windows converts
// them; no best-fit letters (as with WC_NO_BEST_FIT_CHARS).
#define CP_ACP 0
#define CP_UTF8 65001
#define MB_ERR_INVALID_CHARS 0x00000008u
#define WC_NO_BEST_FIT_CHARS 0x00000400u
UINT WINAPI GetACP();
#define LOCALE_SYSTEM_DEFAULT 0x0800u
#define LOCALE_IDEFAULTANSICODEPAGE 0x00001004u
int WINAPI GetLocaleInfoA(DWORD locale, DWORD type, char* data, int size);
int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int size, WCHAR* wide, int wideSize);
int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* wide, int wideSize, char* text, int size,
                               const char* defaultChar, LPBOOL usedDefaultChar);

// The system's functions looked up by name (system/SystemFunction.h).
FARPROC SystemFunctionAddress(const char* library, const char* name);
