// The main window under the frame metrics of other systems: its client area
// stays 270 x 185 and the instruction card is drawn 1:1.  A process reads the
// metrics from the registry when it starts, and every process started after a
// change sees it; so the test sets them, runs itself again as a child that
// shows the window, and puts the old values back at once.  It runs alone.
#include "picture/PictureFixture.h"
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

const char MetricsKey[] = "Control Panel\\Desktop\\WindowMetrics";
const char ExpectedCaptionVariable[] = "QV_EXPECTED_CAPTION";
const char ExpectedMenuVariable[] = "QV_EXPECTED_MENU";

struct Metric {
    const char* name;
    const char* value;  // as Windows stores it: negative values are twips
};

// The values the metrics had, put back when the object goes, whatever
// happened meanwhile.
class ChangedMetrics {
public:
    explicit ChangedMetrics(const std::vector<Metric>& metrics)
    {
        RegCreateKeyExA(HKEY_CURRENT_USER, MetricsKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key, NULL);
        for (const Metric& metric : metrics) {
            Saved saved = { metric.name, "", 0 };
            char value[64];
            DWORD size = sizeof value, type = 0;
            if (RegQueryValueExA(key, metric.name, NULL, &type, (BYTE*)value, &size) == ERROR_SUCCESS &&
                type == REG_SZ) {
                saved.value.assign(value, size > 0 && value[size - 1] == '\0' ? size - 1 : size);
                saved.existed = 1;
            }
            this->saved.push_back(saved);
            EXPECT_EQ(ERROR_SUCCESS, RegSetValueExA(key, metric.name, 0, REG_SZ, (const BYTE*)metric.value,
                                                    lstrlenA(metric.value) + 1));
        }
    }

    ~ChangedMetrics()
    {
        for (const Saved& old : saved) {
            if (old.existed)
                RegSetValueExA(key, old.name.c_str(), 0, REG_SZ, (const BYTE*)old.value.c_str(),
                               (DWORD)old.value.size() + 1);
            else
                RegDeleteValueA(key, old.name.c_str());
        }
        RegCloseKey(key);
    }

private:
    struct Saved {
        std::string name;
        std::string value;
        int existed;
    };
    HKEY key;
    std::vector<Saved> saved;
};

// This program again, running only the child's test; its exit code.
DWORD RunChild()
{
    char program[MAX_PATH];
    GetModuleFileNameA(NULL, program, sizeof program);
    std::string commandLine = std::string("\"") + program +
                              "\" --gtest_also_run_disabled_tests --gtest_filter=MetricsChild.DISABLED_ShowsTheCardOneToOne";
    STARTUPINFOA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    if (!CreateProcessA(program, &commandLine[0], NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process))
        return GetLastError();
    DWORD code = 1;
    if (WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    else
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

TEST(WindowMetrics, Windows10CaptionAndMenuKeepTheClientAreaAndTheCard)
{
    const struct {
        const char* title;
        std::vector<Metric> metrics;
        const char* caption;  // SM_CYCAPTION and SM_CYMENU the child must see
        const char* menu;
    } cases[] = {
        // Wine draws no padded border around a window of fixed size, so
        // Windows 10's PaddedBorderWidth would change nothing here.
        {"Windows 10", {{"CaptionHeight", "-330"}, {"MenuHeight", "-285"}}, "23", "20"},
    };
    for (const auto& c : cases) {
        SetEnvironmentVariableA(ExpectedCaptionVariable, c.caption);
        SetEnvironmentVariableA(ExpectedMenuVariable, c.menu);
        DWORD code;
        {
            ChangedMetrics changed(c.metrics);
            code = RunChild();
        }
        EXPECT_EQ(0u, code) << c.title << ": the child's report is above";
    }
    SetEnvironmentVariableA(ExpectedCaptionVariable, NULL);
    SetEnvironmentVariableA(ExpectedMenuVariable, NULL);
}

class MetricsChild : public PictureFixture {
};

// Run only by the test above, in a process that started with the metrics set.
TEST_F(MetricsChild, DISABLED_ShowsTheCardOneToOne)
{
    const char* caption = getenv(ExpectedCaptionVariable);
    const char* menu = getenv(ExpectedMenuVariable);
    ASSERT_TRUE(caption && menu) << "runs as the child of Windows10CaptionAndMenuKeepTheClientAreaAndTheCard";
    ASSERT_EQ(atoi(caption), GetSystemMetrics(SM_CYCAPTION)) << "the metrics were not in effect";
    ASSERT_EQ(atoi(menu), GetSystemMetrics(SM_CYMENU));

    CreateWindowNow();
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    MSG msg;
    while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);

    RECT client, frame, desktop;
    GetClientRect(window, &client);
    EXPECT_EQ(270, client.right);
    EXPECT_EQ(185, client.bottom);
    GetWindowRect(window, &frame);
    GetClientRect(GetDesktopWindow(), &desktop);
    EXPECT_GT(frame.bottom - frame.top, 233) << "a taller caption and menu need a taller window";
    EXPECT_EQ((desktop.right - (frame.right - frame.left)) / 2, frame.left);
    EXPECT_EQ((desktop.bottom - (frame.bottom - frame.top)) / 2, frame.top);

    ASSERT_EQ(1, app->picture.Loaded());
    int width, height;
    std::vector<unsigned int> card = BitmapColours(app->picture.bitmap, &width, &height);
    ASSERT_EQ(270, width);
    ASSERT_EQ(184, height);
    std::vector<unsigned int> expected(270 * 185, SystemColour(COLOR_GRAYTEXT));
    std::copy(card.begin(), card.end(), expected.begin());
    std::vector<unsigned int> shown = ClientColours(window, &width, &height);
    ASSERT_EQ(expected.size(), shown.size());
    int wrong = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        wrong += shown[i] != expected[i];
    EXPECT_EQ(0, wrong) << "pixels that differ from the card";
}

}  // namespace
