// The feedback in large letters at the bottom of the screen, for a listener
// away from the desk: a top-most window that the mouse passes through, that
// never takes the focus and has no place in the task bar.
#pragma once
#include <windows.h>
#include "feedback/FeedbackText.h"

const char FeedbackOverlayClassName[] = "VornikFeedback";

class FeedbackOverlay {
public:
    FeedbackOverlay();
    ~FeedbackOverlay();

    // The two lines (the second may be empty) at the bottom centre of the
    // monitor that owner stands on, its margin that of dpi.
    void Show(HWND owner, UINT dpi, const WCHAR* first, const WCHAR* second);
    void Hide();

    HWND window;
    WCHAR text[2][FeedbackLineSize];

private:
    int Create(HWND owner);
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnPaint();
    HFONT font;
    int margin;     // around the text, in pixels
};
