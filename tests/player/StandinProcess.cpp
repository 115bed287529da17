#include "StandinProcess.h"
#include <psapi.h>
#include "TempFolder.h"

static const char PlayerClassName[] = "Winamp v1.x";
const char MediaKeyListenerClassName[] = "StandinMediaKeys";
static const int PollMs = 20;
static const int StartTimeoutMs = 15000;
static const DWORD EndTimeoutMs = 10000;

HWND WaitForWindowOfClass(const char* className, int timeoutMs)
{
    // Looks at least once, even for a timeout of 0; 60 ms gives four looks, at 0, 20, 40 and 60.
    // Only the sleeps are counted, so the real wait can be a little longer.
    for (int waited = 0; waited <= timeoutMs; waited += PollMs) {
        HWND window = FindWindowA(className, NULL);
        if (window && IsWindowVisible(window))
            return window;
        Sleep(PollMs);
    }
    return NULL;
}

HWND WaitForPlayerWindow(int timeoutMs)
{
    return WaitForWindowOfClass(PlayerClassName, timeoutMs);
}

StandinProcess::StandinProcess() : window(NULL), process(NULL)
{
}

StandinProcess::~StandinProcess()
{
    Close();
}

int StandinProcess::Start(const std::string& options, const char* className)
{
    char log[MAX_PATH + 40];
    wsprintfA(log, "%s\\standin_%lu.log", TestProgramFolder().c_str(), GetCurrentProcessId());
    // The name holds this process's id, so a second Start here would otherwise find the earlier
    // log.
    DeleteFileA(log);
    std::string program = TestProgramFolder() + "\\StandinPlayer.exe";
    std::string commandLine = "\"" + program + "\" \"/log:" + log + "\" " + options;
    STARTUPINFOA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started;
    // CreateProcessA takes a writable, zero-terminated command line, hence the copy.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    if (!CreateProcessA(program.c_str(), &line[0], NULL, NULL, FALSE, 0, NULL, NULL, &startup, &started))
        return 0;
    CloseHandle(started.hThread);
    process = started.hProcess;
    logName = log;
    WaitForInputIdle(process, StartTimeoutMs);
    // When no window shows in time the result is 0, but the process and log name are kept, so
    // Close still ends the one and deletes the other.
    window = WaitForWindowOfClass(className ? className : PlayerClassName, StartTimeoutMs);
    return window != NULL;
}

int StandinProcess::Attach(HWND playerWindow, const std::string& log)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(playerWindow, &processId);
    // Close needs SYNCHRONIZE for its wait; ProgramName needs the other two rights.
    process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    window = playerWindow;
    logName = log;
    return process != NULL;
}

void StandinProcess::Close()
{
    if (window)
        PostMessageA(window, WM_CLOSE, 0, 0);
    if (process) {
        if (WaitForSingleObject(process, EndTimeoutMs) != WAIT_OBJECT_0)
            TerminateProcess(process, 1);
        CloseHandle(process);
    }
    // Cleared so that a second Close, such as the destructor's, does nothing.
    window = NULL;
    process = NULL;
    if (!logName.empty())
        DeleteFileA(logName.c_str());
    logName.clear();
}

std::vector<std::string> StandinProcess::LogLines() const
{
    std::vector<std::string> lines;
    // Sharing for writing lets the log be read while the player still has it open.
    HANDLE file = CreateFileA(logName.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return lines;
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, NULL) && read > 0)
        text.append(buffer, read);
    CloseHandle(file);
    size_t start = 0;
    // Only lines ended by CR LF count: "A\r\nB" gives just "A", so a line still being written is
    // left out.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

std::string StandinProcess::ProgramName() const
{
    char name[MAX_PATH] = "";
    GetModuleFileNameExA(process, NULL, name, MAX_PATH);
    return name;
}
