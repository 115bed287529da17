// Watches for the missing-file message box while a call that may show it runs
// on this thread: a thread timer, served by the box's own modal loop, reads
// the box and dismisses it with OK, so that the call returns.
#pragma once
#include <windows.h>
#include <string>

struct SeenMessageBox {
    int count;              // boxes seen and dismissed
    std::string text;       // of the last one: its message (item 0xFFFF)
    HWND owner;
    int hasOkButton;        // an OK button and no Cancel
    int hasWarningIcon;
};

class MessageBoxWatch {
public:
    MessageBoxWatch();
    ~MessageBoxWatch();
    SeenMessageBox seen;

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void OnBox(HWND box);
    UINT_PTR timer;
    HWND dismissed;
};
