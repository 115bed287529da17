#include "resident/SingleCopy.h"
#include "resident/ResidentIds.h"
#include <stdlib.h>

namespace {

// What the first copy leaves in the object: fixed-size fields, so that a copy
// built for 64 bits reads what one of 32 bits wrote.
struct CopyRecord {
    DWORD processId;
    DWORD window;       // window handles are 32-bit values on every system
};

const char NamePrefix[] = "Local\\QelVornik-";

// How long a second start waits for the first copy's window, which it
// publishes only once it has made it, and for a first copy on its way out.
const DWORD FirstCopyWaitMs = 900;
const DWORD FirstCopyPollMs = 25;

}  // namespace

int SingleCopyName(const char* settingsFile, char* name)
{
    name[0] = '\0';
    if (!settingsFile)
        return 0;
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(settingsFile, MAX_PATH, full, NULL);
    if (length == 0 || length >= MAX_PATH)
        return 0;
    // In capitals as the system has them, letter by letter in any script.
    WCHAR wide[MAX_PATH];
    int count = MultiByteToWideChar(CP_ACP, 0, full, -1, wide, MAX_PATH);
    if (count <= 1)
        return 0;
    CharUpperBuffW(wide, (DWORD)(count - 1));
    // FNV-1a over the path's UTF-16 code units, 64 bits, as two halves.
    unsigned long long hash = 0xCBF29CE484222325ULL;
    for (int i = 0; i < count - 1; ++i) {
        hash ^= (unsigned)wide[i];
        hash *= 0x100000001B3ULL;
    }
    wsprintfA(name, "%s%08lX%08lX", NamePrefix, (unsigned long)(hash >> 32), (unsigned long)(hash & 0xFFFFFFFF));
    return 1;
}

SingleCopy::SingleCopy() : mapping(NULL)
{
    name[0] = '\0';
}

SingleCopy::~SingleCopy()
{
    if (mapping)
        CloseHandle(mapping);
}

int SingleCopy::Claim(const char* settingsFile)
{
    if (!name[0] && !SingleCopyName(settingsFile, name))
        return 1;
    HANDLE made = CreateFileMappingA(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, 0, sizeof(CopyRecord), name);
    DWORD error = GetLastError();
    if (!made)
        return 1;
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(made);
        return 0;
    }
    mapping = made;
    CopyRecord* record = (CopyRecord*)MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(CopyRecord));
    if (record) {
        record->processId = GetCurrentProcessId();
        record->window = 0;
        UnmapViewOfFile(record);
    }
    return 1;
}

void SingleCopy::Publish(HWND window)
{
    if (!mapping)
        return;
    CopyRecord* record = (CopyRecord*)MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(CopyRecord));
    if (!record)
        return;
    InterlockedExchange((LONG*)&record->window, (LONG)(ULONG_PTR)window);
    UnmapViewOfFile(record);
}

int SingleCopy::BringFirstForward()
{
    HANDLE other = OpenFileMappingA(FILE_MAP_READ, FALSE, name);
    if (!other)
        return 0;
    CopyRecord* record = (CopyRecord*)MapViewOfFile(other, FILE_MAP_READ, 0, 0, sizeof(CopyRecord));
    int reached = 0;
    if (record) {
        DWORD waited = 0;
        for (;;) {
            HWND window = (HWND)(ULONG_PTR)record->window;
            DWORD owner = 0;
            if (window && GetWindowThreadProcessId(window, &owner) && owner == record->processId) {
                // The first copy may take the foreground from this start,
                // which has it.
                AllowSetForegroundWindow(owner);
                reached = PostMessageA(window, BringForwardMessageId, 0, 0) != 0;
                break;
            }
            // Its window not made yet, or gone already on its way out.
            if (waited >= FirstCopyWaitMs)
                break;
            Sleep(FirstCopyPollMs);
            waited += FirstCopyPollMs;
        }
        UnmapViewOfFile(record);
    }
    CloseHandle(other);
    return reached;
}
