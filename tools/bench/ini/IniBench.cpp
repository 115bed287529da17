// The settings store against the system's own profile functions, and the cost
// of one load, change and save as the settings file grows.
//
// Rows: figure, value, unit, reference, reference value, value / reference.
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include <stdio.h>
#include <string>
#include "tools/bench/BenchReport.h"

namespace {

// The section that both readers look up and the save measurements change. It is the last one in
// each file, so a search from the top passes the others first.
const char UserSection[] = "S-1-5-21-0-0-0-1000";

// Pairs a key's name in the file with the member of Settings whose range applies to it.
struct NumberKey {
    const char* name;
    int Settings::*field;
};

// The keys the settings record reads; their ranges come from the record.
const NumberKey Numbers[] = {
    {"Delay1", &Settings::Delay1},           {"Delay2", &Settings::Delay2},
    {"Delay3", &Settings::Delay3},           {"Step", &Settings::Step},
    {"SwapButtons", &Settings::SwapButtons}, {"DeactivateScr", &Settings::DeactivateScr},
    {"PlayPause", &Settings::PlayPause},     {"UseBMP", &Settings::UseBMP},
    {"StretchBMP", &Settings::StretchBMP},   {"AspectRatio", &Settings::AspectRatio},
};
// Runs parallel to Numbers, index for index. It is filled at the start of main, before either
// reader uses it.
SettingRange Ranges[sizeof Numbers / sizeof Numbers[0]];
const char* const Texts[] = {"WinampPath", "BMPFileName"};

void WriteText(const std::string& path, const std::string& text)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    DWORD written = 0;
    WriteFile(file, text.data(), (DWORD)text.size(), &written, NULL);
    CloseHandle(file);
}

// Writes 14 lines, counting the section header and the closing blank line. FileOfLines relies on
// that number, so a line added here must be counted there too.
std::string Section(const char* name, int delay1)
{
    char text[1024];
    wsprintfA(text,
              "[%s]\r\nStep=10\r\nDelay3=3\r\nDelay2=500\r\nDelay1=%ld\r\nSwapButtons=0\r\n"
              "DeactivateScr=1\r\nPlayPause=0\r\nWinampPath=C:\\Program Files\\Winamp\r\n"
              "AspectRatio=1\r\nStretchBMP=1\r\nBMPFileName=C:\\Pictures\\remote card.bmp\r\nUseBMP=1\r\n\r\n",
              name, delay1);
    return text;
}

// Both readers store their sums here; being volatile, it keeps the compiler from dropping the
// reads as unused work.
volatile int sink;

void ReadWithStore(const char* path)
{
    // One store object serves all twelve keys, and making it is part of the timed work. The
    // profile functions are instead called once for each key.
    IniFile store(path, 0, 0);
    store.SelectSection(UserSection);
    int sum = 0;
    for (size_t i = 0; i < sizeof Numbers / sizeof Numbers[0]; ++i) {
        const SettingRange& range = Ranges[i];
        sum += store.GetIntInRange(Numbers[i].name, range.lowest, range.highest, range.defaultValue);
    }
    for (const char* key : Texts) {
        const char* value = store.GetValue(key, 1);
        // A null value counts as zero, so a missing key does not stop the run.
        sum += value ? value[0] : 0;
    }
    sink = sum;
}

void ReadWithProfile(const char* path)
{
    int sum = 0;
    for (size_t i = 0; i < sizeof Numbers / sizeof Numbers[0]; ++i) {
        const SettingRange& range = Ranges[i];
        int value = (int)GetPrivateProfileIntA(UserSection, Numbers[i].name, range.defaultValue, path);
        // The system function knows no limits, so the range check is done here to match what
        // GetIntInRange is asked for: a value outside the range gives way to the default.
        sum += value >= range.lowest && value <= range.highest ? value : range.defaultValue;
    }
    char value[512];
    for (const char* key : Texts) {
        GetPrivateProfileStringA(UserSection, key, "", value, sizeof value, path);
        sum += value[0];
    }
    sink = sum;
}

// Best of several rounds, in microseconds per call.
template <class Work>
double Measure(Work work, int calls)
{
    // Starts above any real time, so the first round sets it. Taking the lowest average leaves out
    // rounds slowed by other work on the machine.
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
        double start = BenchSeconds();
        for (int i = 0; i < calls; ++i)
            work();
        double perCall = (BenchSeconds() - start) / calls * 1e6;
        if (perCall < best)
            best = perCall;
    }
    return best;
}

std::string FileOfLines(int lineCount)
{
    std::string text = Section(".Default", 400);
    int lines = 14;
    // Adds whole sections until there is room left for just the final one. For 1000 lines it stops
    // at 994, the first count to reach 986, and the last section brings the file to 1008.
    for (int user = 0; lines < lineCount - 14; ++user) {
        char name[32];
        wsprintfA(name, "S-1-5-21-0-0-%ld-1000", user);
        // Keeps Delay1 between 100 and 999, starting over after 900 users.
        text += Section(name, 100 + user % 900);
        lines += 14;
    }
    while (lines < lineCount - 14) {
        text += "; padding\r\n";
        ++lines;
    }
    text += Section(UserSection, 400);
    return text;
}

}  // namespace

int main()
{
    for (size_t i = 0; i < sizeof Numbers / sizeof Numbers[0]; ++i)
        GetSettingRange(Numbers[i].field, &Ranges[i]);
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    std::string base = std::string(folder) + "qv-ini-bench";
    // The result is not looked at: a folder left by an earlier run makes the call fail, and that
    // folder is then used.
    CreateDirectoryA(base.c_str(), NULL);

    std::string typical = base + "\\typical.ini";
    WriteText(typical, Section(".Default", 400) + Section("S-1-5-21-0-0-1-1000", 250) + Section(UserSection, 300));
    double store = Measure([&] { ReadWithStore(typical.c_str()); }, 400);
    double profile = Measure([&] { ReadWithProfile(typical.c_str()); }, 400);
    BenchRow("load_settings_keys_store", store, "us", "load_settings_keys_GetPrivateProfile", profile);

    const int sizes[] = {1000, 10000, 100000};
    double cycle[3];
    for (int i = 0; i < 3; ++i) {
        char name[64];
        wsprintfA(name, "\\lines-%ld.ini", sizes[i]);
        std::string path = base + name;
        WriteText(path, FileOfLines(sizes[i]));
        int value = 0;
        // Fewer calls for larger files keep the run short. Measure makes five rounds of them, so
        // the largest file is saved 20 times by each side.
        int calls = sizes[i] >= 100000 ? 4 : sizes[i] >= 10000 ? 20 : 100;
        cycle[i] = Measure(
            [&] {
                IniFile file(path.c_str(), 0, 0);
                file.SelectSection(UserSection);
                // The number moves on with each call, so each one sets a value different from the
                // one before. It stays between 100 and 999.
                file.SetInt("Delay1", 100 + (value++ % 900), 0);
            },
            calls);
        char number[16];
        wsprintfA(number, "%ld", 100 + (value++ % 900));
        double reference = Measure(
            [&] { WritePrivateProfileStringA(UserSection, "Delay1", number, path.c_str()); }, calls);
        char figure[96];
        char referenceName[96];
        wsprintfA(figure, "load_change_save_%ld_lines_store", sizes[i]);
        wsprintfA(referenceName, "load_change_save_%ld_lines_WritePrivateProfileString", sizes[i]);
        // Measure gives microseconds, and dividing by 1000 turns them into the milliseconds named
        // in the row.
        BenchRow(figure, cycle[i] / 1000, "ms", referenceName, reference / 1000);
        DeleteFileA(path.c_str());
    }
    // Sets each size against the one before it. The sizes grow tenfold, so a ratio near 10 means
    // the cost follows the number of lines, while one near 100 would mean it grows with the
    // square.
    for (int i = 1; i < 3; ++i) {
        char figure[96];
        char referenceName[96];
        wsprintfA(figure, "load_change_save_%ld_lines_store", sizes[i]);
        wsprintfA(referenceName, "load_change_save_%ld_lines_store", sizes[i - 1]);
        BenchRow(figure, cycle[i] / 1000, "ms", referenceName, cycle[i - 1] / 1000);
    }
    DeleteFileA(typical.c_str());
    // Removes an empty folder only, so the files in it have to be deleted first.
    RemoveDirectoryA(base.c_str());
    return 0;
}
