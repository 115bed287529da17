/*
 * Runs the settings helper as a child process, with a Windows half and a fork half that offer the
 * same methods. The constructor builds the arguments and launches the helper, and the one handle
 * or pid it keeps is what Started, Wait, Kill and the destructor work from. The destructor kills a
 * helper that is still running, so that it does not outlive its object.
 */
#include "WriterProcess.h"
#include "settings/IniFile.h"
#include <stdlib.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#endif

namespace {

std::string OwnFolder()
{
#ifdef _WIN32
    char path[MAX_PATH];
    GetModuleFileNameA(NULL, path, sizeof path);
    std::string own = path;
    return own.substr(0, own.find_last_of("\\/"));
#else
    char path[4096];
    // readlink writes no terminating null, so the length it returns bounds the string; a failure
    // gives an empty folder.
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string own(path, length > 0 ? (size_t)length : 0);
    return own.substr(0, own.find_last_of('/'));
#endif
}

}  // namespace

std::string WriterProcess::Program()
{
#ifdef _WIN32
    return OwnFolder() + "\\settings_writer.exe";
#else
    return OwnFolder() + "/settings_writer";
#endif
}

std::string WriterProcess::SettingsFile()
{
    // Quoted so that a blank in the folder does not end the program's name.
    char* name = IniFile::FileNameFromCommandLine(("\"" + Program() + "\"").c_str());
    std::string file = name ? name : "";
    free(name);
    return file;
}

#ifdef _WIN32
WriterProcess::WriterProcess(const std::vector<std::string>& arguments) : process(NULL)
{
    // The program's path quoted first: its settings file is named after it.
    std::string commandLine = "\"" + Program() + "\"";
    for (const std::string& argument : arguments)
        commandLine += " " + argument;
    STARTUPINFOA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info;
    if (CreateProcessA(NULL, &commandLine[0], NULL, NULL, FALSE, 0, NULL, NULL, &startup, &info)) {
        CloseHandle(info.hThread);
        process = info.hProcess;
    }
}

WriterProcess::~WriterProcess()
{
    if (process) {
        Kill();
        CloseHandle(process);
    }
}

int WriterProcess::Started() const
{
    return process != NULL;
}

int WriterProcess::Wait()
{
    if (!process || WaitForSingleObject(process, 120000) != WAIT_OBJECT_0)
        return -1;
    DWORD status = 0;
    GetExitCodeProcess(process, &status);
    return (int)status;
}

void WriterProcess::Kill()
{
    // The wait of zero only asks whether the helper still runs; one that has ended keeps its own
    // exit status.
    if (process && WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process, 9);
        WaitForSingleObject(process, 120000);
    }
}
#else
WriterProcess::WriterProcess(const std::vector<std::string>& arguments) : pid(-1)
{
    std::string program = Program();
    std::vector<char*> argv;
    argv.push_back(&program[0]);
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies)
        argv.push_back(&argument[0]);
    argv.push_back(NULL);
    pid = fork();
    if (pid == 0) {
        execv(program.c_str(), argv.data());
        // Reached only when execv fails: Started is still true then, and Wait gives 127.
        _exit(127);
    }
}

WriterProcess::~WriterProcess()
{
    Kill();
}

int WriterProcess::Started() const
{
    return pid > 0;
}

int WriterProcess::Wait()
{
    if (pid <= 0)
        return -1;
    // Up to 12000 polls with pauses of 10 ms make the two minutes.
    for (int waited = 0; waited < 120000; waited += 10) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // Reaped, so the pid may be reused: forgetting it keeps Kill from signalling another
            // process.
            pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        struct timespec pause = {0, 10000000L};
        nanosleep(&pause, NULL);
    }
    return -1;
}

void WriterProcess::Kill()
{
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, NULL, 0);
        pid = -1;
    }
}
#endif
