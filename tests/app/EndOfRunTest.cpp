// What reaches the settings file at the end of a run and at the end of the
// session, and what the user is told when it cannot be written.  The file is
// this test program's own settings file, named after the program.
#include "app/AppFixture.h"
#include "res/resource.h"
#include "settings/IniFile.h"
#include "settings/IniTestSupport.h"
#include "settings/TestUsers.h"
#include "support/ThreadDialog.h"
#include <commctrl.h>
#include <stdlib.h>

namespace {

std::string SettingsFileName()
{
    char name[MAX_PATH];
    GetModuleFileNameA(NULL, name, sizeof name);
    lstrcpyA(name + lstrlenA(name) - 3, "ini");
    return name;
}

std::string SystemReason(DWORD error)
{
    char text[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, error, 0, text, sizeof text,
                   NULL);
    std::string reason = text;
    while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == ' '))
        reason.pop_back();
    return reason;
}

// Inside the dialog's modal loop: the release delay one step up, then OK.
void CALLBACK ConfirmDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dialog = FindThreadDialog();
    if (!dialog)
        return;
    KillTimer(NULL, id);
    SendDlgItemMessageA(dialog, ReleaseDelaySpinId, UDM_SETPOS, 0, 410);
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
}

class EndOfRunTest : public AppFixture {
protected:
    void SetUp() override
    {
        iniPath = SettingsFileName();
        work = "end-of-run-work";
        RemoveTree(iniPath);
        RemoveTree(work);
        MakeFolder(work);
        holder = INVALID_HANDLE_VALUE;
        char user[64];
        GetUserSectionName(user, sizeof user);
        header = std::string("[") + user + "]";
        AppFixture::SetUp();
    }

    void TearDown() override
    {
        AppFixture::TearDown();
        if (holder != INVALID_HANDLE_VALUE)
            CloseHandle(holder);
        RemoveTree(iniPath);
        RemoveTree(work);
    }

    // The run starts again over a settings file with these bytes.
    void StartWithFile(const std::string& bytes)
    {
        AppFixture::TearDown();
        WriteBytes(iniPath, bytes);
        AppFixture::SetUp();
    }

    // Another program reads the settings file and lets nobody write it.
    void HoldFileOpen()
    {
        holder = CreateFileA(iniPath.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, NULL);
        ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    }

    // The settings are saved to another file from now on.
    void SaveTo(const std::string& name)
    {
        IniFile* store = app->settings->iniFile;
        if (store->ownsFileName)
            free((void*)store->fileName);
        savedTo = name;
        store->fileName = savedTo.c_str();
        store->ownsFileName = 0;
    }

    // The Options dialog from the menu, with the release delay raised to 410.
    void ConfirmOptions()
    {
        SetTimer(NULL, 0, 10, ConfirmDialog);
        Send(WM_COMMAND, OptionsCommandId);
        ASSERT_EQ(410, app->settings->Delay1);
    }

    // What a confirmed dialog writes into a file that had no settings.
    std::string Confirmed() const
    {
        return header +
               "\r\nStep=10\r\nDelay3=3\r\nDelay2=500\r\nDelay1=410\r\nSwapButtons=0\r\nDeactivateScr=0\r\n"
               "PlayPause=0\r\nAspectRatio=0\r\nStretchBMP=1\r\nUseBMP=0\r\n\r\n";
    }

    // The end of a normal run, as WinMain goes through it.
    void EndRun()
    {
        DestroyWindow(window);
        app->SaveSettingsAtExit();
    }

    std::string iniPath;
    std::string work;
    std::string header;
    std::string savedTo;
    HANDLE holder;
};

TEST_F(EndOfRunTest, EndOfTheSessionWritesTheConfirmedSettingsOnce)
{
    ConfirmOptions();
    EXPECT_FALSE(PathExists(iniPath)) << "nothing is written before the end";
    EXPECT_EQ(0, Send(WM_ENDSESSION, TRUE, 0));
    EXPECT_EQ(Confirmed(), ReadBytes(iniPath));

    // Should the run still end normally, it finds nothing more to write.
    WriteBytes(iniPath, "changed by someone else\r\n");
    EndRun();
    EXPECT_EQ("changed by someone else\r\n", ReadBytes(iniPath));
    EXPECT_TRUE(TheSystemCallLog.boxes.empty());
}

TEST_F(EndOfRunTest, CancelledEndOfTheSessionWritesNothing)
{
    ConfirmOptions();
    EXPECT_EQ(0, Send(WM_ENDSESSION, FALSE, 0));
    EXPECT_EQ(0, Send(WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF));
    EXPECT_FALSE(PathExists(iniPath));
    // The run goes on, and its normal end still writes what was confirmed.
    EndRun();
    EXPECT_EQ(Confirmed(), ReadBytes(iniPath));
    EXPECT_TRUE(TheSystemCallLog.boxes.empty());
}

TEST_F(EndOfRunTest, AskedWhetherTheSessionMayEndItAgreesAndWritesNothing)
{
    ConfirmOptions();
    EXPECT_EQ(TRUE, Send(WM_QUERYENDSESSION, 0, 0));
    EXPECT_EQ(TRUE, Send(WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
    EXPECT_FALSE(PathExists(iniPath));
}

TEST_F(EndOfRunTest, UnchangedSettingsWriteNothingAndSayNothing)
{
    EndRun();
    EXPECT_FALSE(PathExists(iniPath));
    const std::string text = header + "\nStep=5\n";
    StartWithFile(text);
    Send(WM_ENDSESSION, TRUE, 0);
    EndRun();
    EXPECT_EQ(text, ReadBytes(iniPath));
    EXPECT_TRUE(TheSystemCallLog.boxes.empty());
}

// Windows gives no protected folder to a test run as root under Wine; these
// are the saves that fail there all the same.
TEST_F(EndOfRunTest, FailedSaveAtTheEndOfARunSaysSoAndKeepsTheOldFile)
{
    const std::string old = header + "\r\nStep=5\r\n";
    const struct {
        const char* title;
        int hold;            // the settings file held open by another program
        const char* target;  // or saved to this name under the work folder
        DWORD error;
    } cases[] = {
        {"a settings file that another program holds open", 1, NULL, ERROR_SHARING_VIOLATION},
        {"a folder where the file should be", 0, "\\folder.ini", ERROR_ACCESS_DENIED},
        {"a folder that is not there", 0, "\\missing\\QelVornik.ini", ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        StartWithFile(old);
        MakeFolder(work + "\\folder.ini");
        std::string name = iniPath;
        if (c.target) {
            char full[MAX_PATH];
            GetFullPathNameA(work.c_str(), sizeof full, full, NULL);
            name = std::string(full) + c.target;
            SaveTo(name);
        } else {
            HoldFileOpen();
        }
        ConfirmOptions();
        EndRun();

        ASSERT_EQ(1u, TheSystemCallLog.boxes.size());
        const ShownMessageBox& box = TheSystemCallLog.boxes[0];
        EXPECT_EQ("Qel Vornik", box.caption);
        EXPECT_EQ((UINT)(MB_OK | MB_ICONWARNING | MB_SETFOREGROUND), box.type);
        EXPECT_EQ(NULL, box.owner);
        EXPECT_NE(std::string::npos, box.text.find(name)) << box.text;
        EXPECT_NE(std::string::npos, box.text.find(SystemReason(c.error))) << box.text;
        // Nothing was cut or left behind: no temporary file either.
        EXPECT_EQ(old, ReadBytes(iniPath));
        EXPECT_EQ((std::vector<std::string>{"folder.ini"}), FolderEntries(work));
        EXPECT_TRUE(FolderEntries(work + "\\folder.ini").empty());
        EXPECT_FALSE(PathExists(iniPath + ".tmp"));
        if (holder != INVALID_HANDLE_VALUE) {
            CloseHandle(holder);
            holder = INVALID_HANDLE_VALUE;
        }
    }
}

TEST_F(EndOfRunTest, FailedSaveAtTheEndOfTheSessionSaysNothing)
{
    const std::string old = header + "\r\nStep=5\r\n";
    StartWithFile(old);
    HoldFileOpen();
    ConfirmOptions();
    Send(WM_ENDSESSION, TRUE, 0);
    EndRun();
    EXPECT_TRUE(TheSystemCallLog.boxes.empty());
    EXPECT_EQ(old, ReadBytes(iniPath));
}

}  // namespace
