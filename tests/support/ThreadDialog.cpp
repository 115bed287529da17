/*
 * Walks the calling thread's top-level windows until one passes the tests for class, visibility
 * and caption. The request and its result travel in one DialogSearch, whose address the
 * enumeration hands to the callback.
 */
#include "support/ThreadDialog.h"

namespace {

struct DialogSearch {
    const char* caption;
    HWND except;
    HWND found;
};

BOOL CALLBACK VisitWindow(HWND window, LPARAM context)
{
    DialogSearch* search = (DialogSearch*)context;
    char className[16] = "", caption[80] = "";
    GetClassNameA(window, className, sizeof className);
    if (window == search->except || !IsWindowVisible(window) || lstrcmpA(className, "#32770") != 0)
        return TRUE;
    if (search->caption) {
        GetWindowTextA(window, caption, sizeof caption);
        if (lstrcmpA(caption, search->caption) != 0)
            return TRUE;
    }
    search->found = window;
    // Ends the enumeration, so a later match cannot replace this one.
    return FALSE;
}

}  // namespace

HWND FindThreadDialog(const char* caption, HWND except)
{
    DialogSearch search = { caption, except, NULL };
    EnumThreadWindows(GetCurrentThreadId(), VisitWindow, (LPARAM)&search);
    return search.found;
}
