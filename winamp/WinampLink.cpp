#include "winamp/WinampLink.h"

WinampLink::WinampLink(HWND ownerWindow, Settings* settings)
    : found(0), playerWindow(NULL), ownerWindow(ownerWindow), settings(settings)
{
}

WinampLink::~WinampLink()
{
}

int WinampLink::LocateWinamp() { return 0; }
int WinampLink::IsWinampWindow() { return 0; }
int WinampLink::SearchWinampWindow() { return 0; }
int WinampLink::SendKeyCommand(int, LPARAM) { return 0; }
int WinampLink::IsPlaying() { return 0; }
int WinampLink::SeekStep(int) { return 0; }
int WinampLink::IsForwardedKey(WPARAM) { return 0; }
LRESULT WinampLink::ForwardKeyDown(WPARAM, LPARAM) { return 0; }
LRESULT WinampLink::ForwardKeyUp(WPARAM, LPARAM) { return 0; }
void WinampLink::ShowOrStartWinamp() {}
int WinampLink::WinampExeExists(const char*, int) { return 0; }
