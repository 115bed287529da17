// Start-up of the program against a bare window program built the same way:
// time from process creation until its message loop first waits (its first
// paint is done by then), peak working set at that moment, and file size.
//
//   startup_bench BUILD_DIR   (the Windows form of the build folder)
#include <windows.h>
#include <psapi.h>
#include <stdio.h>
#include <algorithm>
#include <vector>
#include "tools/bench/BenchReport.h"

struct StartFigures {
    double milliseconds;
    double peakKilobytes;
};

static BOOL CALLBACK CloseWindowsOf(HWND window, LPARAM processId)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == (DWORD)processId)
        PostMessageA(window, WM_CLOSE, 0, 0);
    return TRUE;
}

static StartFigures StartOnce(const char* program)
{
    StartFigures figures = { -1, -1 };
    STARTUPINFOA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    LARGE_INTEGER frequency, before, after;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&before);
    char commandLine[MAX_PATH + 2];
    wsprintfA(commandLine, "\"%s\"", program);
    if (!CreateProcessA(program, commandLine, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process))
        return figures;
    WaitForInputIdle(process.hProcess, 20000);
    QueryPerformanceCounter(&after);
    figures.milliseconds = (after.QuadPart - before.QuadPart) * 1000.0 / frequency.QuadPart;
    PROCESS_MEMORY_COUNTERS memory;
    ZeroMemory(&memory, sizeof memory);
    if (GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory))
        figures.peakKilobytes = memory.PeakWorkingSetSize / 1024.0;
    EnumWindows(CloseWindowsOf, (LPARAM)process.dwProcessId);
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return figures;
}

static double FileKilobytes(const char* name)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(name, GetFileExInfoStandard, &data))
        return -1;
    return data.nFileSizeLow / 1024.0;
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    char program[MAX_PATH], bare[MAX_PATH];
    wsprintfA(program, "%s\\app\\QelVornik.exe", argv[1]);
    wsprintfA(bare, "%s\\tools\\bench\\startup\\bare_window.exe", argv[1]);

    const int runs = 15;
    std::vector<double> programTimes, bareTimes, programPeaks, barePeaks;
    // Alternating runs, so that both see the same machine load.
    for (int i = 0; i < runs; ++i) {
        StartFigures p = StartOnce(program);
        StartFigures b = StartOnce(bare);
        programTimes.push_back(p.milliseconds);
        bareTimes.push_back(b.milliseconds);
        programPeaks.push_back(p.peakKilobytes);
        barePeaks.push_back(b.peakKilobytes);
    }
    BenchRow("start to first paint, median", BenchMedian(programTimes), "ms", "bare window", BenchMedian(bareTimes));
    BenchRow("peak working set after start", BenchMedian(programPeaks), "KiB", "bare window", BenchMedian(barePeaks));
    BenchRow("size of QelVornik.exe", FileKilobytes(program), "KiB", "bare window", FileKilobytes(bare));
    return 0;
}
