// The settings_writer helper as a process of its own, started from the
// folder of the test program (where the build puts both).
#pragma once
#include <string>
#include <vector>

class WriterProcess {
public:
    explicit WriterProcess(const std::vector<std::string>& arguments);
    ~WriterProcess();

    int Started() const;
    // The exit status; -1 when it did not end within two minutes.
    int Wait();
    void Kill();

    // The helper's path, and the settings file named after it.
    static std::string Program();
    static std::string SettingsFile();

private:
#ifdef _WIN32
    void* process;
#else
    int pid;
#endif
    WriterProcess(const WriterProcess&);
    WriterProcess& operator=(const WriterProcess&);
};
