// One copy per settings file.  The first copy to start on a settings file
// holds a kernel object named after the file's full path, in the session's
// namespace, with its process and window in it; a second start on the same
// file brings that window forward and ends.  The object goes with the
// process that made it, so a copy that crashed stops no later start.
#pragma once
#include <windows.h>

// Room for the object's name, the NUL included.
const int SingleCopyNameSize = 64;

// The object's name for a settings file: "Local\QelVornik-" and a hash of the
// file's full path in capitals, since the system compares paths without
// regard to case and names may hold no backslash.  0 when the path cannot be
// made full.
int SingleCopyName(const char* settingsFile, char* name);

class SingleCopy {
public:
    SingleCopy();
    ~SingleCopy();

    // 1 when this is the only copy on settingsFile (or the guard cannot be
    // set up, when the program runs as it always did); 0 when another copy
    // holds the file.
    int Claim(const char* settingsFile);
    // The first copy's window, for the next start to find.
    void Publish(HWND window);
    // In a second copy: asks the first copy to show its window and bring it
    // forward.  Gives 1 when the message went to the first copy's window
    // within a second; 0 when there was none by then (the first copy is on
    // its way out, or already gone and the file free again).
    int BringFirstForward();

    HANDLE mapping;
    char name[SingleCopyNameSize];

private:
    SingleCopy(const SingleCopy&);
    SingleCopy& operator=(const SingleCopy&);
};
