// Run by run-scaled.sh at each display scale, under a Wine server started at
// that DPI: the system runs at the scale asked for, the display scale's calls
// give what the system itself then uses, and the Options dialog, which the
// system lays out from its template in dialog units, is whole at that scale.
#include "app/AppFixture.h"
#include "support/ThreadDialog.h"
#include "res/resource.h"
#include "scale/ScaledRun.h"
#include "system/Dpi.h"
#include <commctrl.h>
#include <string>
#include <vector>

namespace {

// The main window's styles, as the program gives them.
const DWORD MainStyle = WS_SYSMENU | WS_MINIMIZEBOX | WS_CAPTION;
const DWORD MainExStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE;

TEST(ScaledSystem, RunsAtTheDpiAskedFor)
{
    UINT dpi = ScaledDpi();
    ASSERT_NE(0u, dpi) << "run by run-scaled.sh, which sets QV_SCALED_DPI";
    EXPECT_EQ(dpi, SystemDpi());
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, GetModuleHandleA(NULL), NULL);
    ASSERT_TRUE(window != NULL);
    EXPECT_EQ(dpi, WindowDpi(window));
    DestroyWindow(window);
}

// The frame for the window's DPI is made of that DPI's metrics, and so is the
// message font; both are what the system gives the window it runs at.
TEST(ScaledSystem, FrameMetricsAndFontAreThoseOfTheDpi)
{
    UINT dpi = ScaledDpi();
    ASSERT_NE(0u, dpi);
    RECT frame = { 0, 0, 300, 200 };
    ASSERT_EQ(1, AdjustWindowRectForDpi(&frame, MainStyle, TRUE, MainExStyle, dpi));
    int border = SystemMetricForDpi(SM_CXFIXEDFRAME, dpi) + SystemMetricForDpi(SM_CXEDGE, dpi);
    int caption = SystemMetricForDpi(SM_CYCAPTION, dpi), menu = SystemMetricForDpi(SM_CYMENU, dpi);
    EXPECT_EQ(300 + 2 * border, frame.right - frame.left);
    EXPECT_EQ(200 + caption + menu + 2 * border, frame.bottom - frame.top);
    RECT system = { 0, 0, 300, 200 };
    AdjustWindowRectEx(&system, MainStyle, TRUE, MainExStyle);
    EXPECT_TRUE(EqualRect(&system, &frame));

    NONCLIENTMETRICSW metrics;
    ZeroMemory(&metrics, sizeof metrics);
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    LOGFONTW font;
    ASSERT_EQ(1, MessageFontForDpi(&font, dpi));
    EXPECT_EQ(metrics.lfMessageFont.lfHeight, font.lfHeight);
    EXPECT_STREQ(metrics.lfMessageFont.lfFaceName, font.lfFaceName);
    // For twice the DPI, twice the size, give or take the rounding.
    ASSERT_EQ(1, MessageFontForDpi(&font, 2 * dpi));
    EXPECT_NEAR(2 * metrics.lfMessageFont.lfHeight, font.lfHeight, 1);
}

struct Control {
    HWND window;
    int id;
    std::string className;
    std::string text;
    RECT rect;      // in the dialog's client area
    RECT drawn;     // the part it draws on: all of it, or a label's letters
    DWORD style;
};

std::string Describe(const Control& control)
{
    char id[16];
    wsprintfA(id, "%d", control.id);
    return control.className + " " + id + " \"" + control.text + "\"";
}

bool IsGroupBox(const Control& control)
{
    return control.className == "Button" && (control.style & BS_TYPEMASK) == BS_GROUPBOX;
}

bool Contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Overlap(const RECT& a, const RECT& b)
{
    RECT both;
    return IntersectRect(&both, &a, &b) != 0;
}

// A label draws its letters, and a check box its box and letters, at the
// left and in the middle of its height; the rest of the control is the
// dialog's background, which may run under a neighbour's edge unseen.
RECT DrawnArea(const Control& control, HDC dc, int textHeight)
{
    RECT drawn = control.rect;
    SIZE size = { 0, 0 };
    bool checkBox = control.className == "Button" && (control.style & BS_TYPEMASK) == BS_AUTOCHECKBOX;
    if (control.className == "Static" && (control.style & SS_TYPEMASK) == SS_LEFT) {
        GetTextExtentPoint32A(dc, control.text.c_str(), (int)control.text.size(), &size);
        size.cy = textHeight;
        if (!(control.style & SS_CENTERIMAGE))
            drawn.bottom = drawn.top + size.cy;
    } else if (checkBox) {
        SendMessageA(control.window, BCM_GETIDEALSIZE, 0, (LPARAM)&size);
    } else {
        return drawn;
    }
    drawn.right = drawn.left + (size.cx < drawn.right - drawn.left ? size.cx : drawn.right - drawn.left);
    if (checkBox || (control.style & SS_CENTERIMAGE)) {
        int height = size.cy < drawn.bottom - drawn.top ? size.cy : drawn.bottom - drawn.top;
        drawn.top += (drawn.bottom - drawn.top - height) / 2;
        drawn.bottom = drawn.top + height;
    }
    return drawn;
}

std::vector<Control> Controls(HWND dialog)
{
    std::vector<Control> controls;
    HDC dc = GetDC(dialog);
    HGDIOBJ previous = SelectObject(dc, (HGDIOBJ)SendMessageA(dialog, WM_GETFONT, 0, 0));
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        Control control;
        control.window = child;
        control.id = (short)GetDlgCtrlID(child);
        char text[128];
        GetClassNameA(child, text, sizeof text);
        control.className = text;
        GetWindowTextA(child, text, sizeof text);
        control.text = text;
        GetWindowRect(child, &control.rect);
        MapWindowPoints(NULL, dialog, (POINT*)&control.rect, 2);
        control.style = (DWORD)GetWindowLongA(child, GWL_STYLE);
        control.drawn = DrawnArea(control, dc, metrics.tmHeight);
        controls.push_back(control);
    }
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
    return controls;
}

// What is wrong with the dialog's layout, one line for each fault; empty when
// every control is whole, inside the dialog, clear of what the others draw
// (an up-down control sits on its buddy's edge, as it places itself) and
// either inside a group box or clear of it.
std::vector<std::string> LayoutFaults(HWND dialog)
{
    std::vector<std::string> faults;
    RECT client;
    GetClientRect(dialog, &client);
    HDC dc = GetDC(dialog);
    HGDIOBJ previous = SelectObject(dc, (HGDIOBJ)SendMessageA(dialog, WM_GETFONT, 0, 0));
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    std::vector<Control> controls = Controls(dialog);
    for (size_t i = 0; i < controls.size(); ++i) {
        const Control& control = controls[i];
        std::string name = Describe(control);
        int width = control.rect.right - control.rect.left, height = control.rect.bottom - control.rect.top;
        if (!Contains(client, control.rect))
            faults.push_back(name + " reaches out of the dialog");
        SIZE text = { 0, 0 };
        GetTextExtentPoint32A(dc, control.text.c_str(), (int)control.text.size(), &text);
        if (control.className == "Button" && !IsGroupBox(control)) {
            // The box or the button's face and its text, as the control
            // itself measures them.
            SIZE ideal = { 0, 0 };
            SendMessageA(control.window, BCM_GETIDEALSIZE, 0, (LPARAM)&ideal);
            if (ideal.cx > width)
                faults.push_back(name + " needs " + std::to_string(ideal.cx) + " pixels, has " + std::to_string(width));
        } else if (control.className == "Static" || IsGroupBox(control)) {
            if (text.cx > width)
                faults.push_back(name + "'s text is " + std::to_string(text.cx) + " wide, the control " +
                                 std::to_string(width));
        } else if (control.className == "Edit") {
            RECT inside;
            GetClientRect(control.window, &inside);
            if (text.cx > inside.right)
                faults.push_back(name + "'s text is cut");
        }
        if (!IsGroupBox(control) && control.className != "msctls_updown32" && metrics.tmHeight > height)
            faults.push_back(name + " is lower than its letters: " + std::to_string(height) + " for " +
                             std::to_string(metrics.tmHeight));
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Control& other = controls[j];
            if (IsGroupBox(control) || IsGroupBox(other)) {
                const Control& box = IsGroupBox(control) ? control : other;
                const Control& held = IsGroupBox(control) ? other : control;
                if (Overlap(box.rect, held.rect) && !Contains(box.rect, held.rect) && !Contains(held.rect, box.rect))
                    faults.push_back(Describe(held) + " stands across the edge of " + Describe(box));
                continue;
            }
            bool buddies = (HWND)SendMessageA(control.window, UDM_GETBUDDY, 0, 0) == other.window ||
                           (HWND)SendMessageA(other.window, UDM_GETBUDDY, 0, 0) == control.window;
            bool updown = control.className == "msctls_updown32" || other.className == "msctls_updown32";
            if (Overlap(control.drawn, other.drawn) && !(updown && buddies))
                faults.push_back(name + " overlaps " + Describe(other));
        }
    }
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);

    // The whole dialog on its monitor's work area, caption included.
    RECT outside, work;
    GetWindowRect(dialog, &outside);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    if (!Contains(work, outside))
        faults.push_back("the dialog reaches out of the work area: " + std::to_string(outside.left) + "," +
                         std::to_string(outside.top) + " to " + std::to_string(outside.right) + "," +
                         std::to_string(outside.bottom) + " in " + std::to_string(work.right) + " x " +
                         std::to_string(work.bottom));
    return faults;
}

// The check itself, on a window of controls placed wrongly on purpose: each
// fault is found, and a control placed well gives none.
TEST(ScaledLayoutCheck, FindsEachKindOfFault)
{
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, NULL, NULL,
                                  GetModuleHandleA(NULL), NULL);
    ASSERT_TRUE(parent != NULL);
    static const struct {
        const char* className;
        const char* text;
        DWORD style;
        int x, y, width, height;
    } children[] = {
        { "Static", "well placed", 0, 10, 150, 120, 40 },
        { "Button", "A check box whose text is far too long", BS_AUTOCHECKBOX, 10, 10, 60, 40 },
        { "Static", "one", 0, 10, 60, 60, 40 },
        { "Static", "two", 0, 20, 66, 60, 40 },
        { "Button", "Group", BS_GROUPBOX, 150, 20, 100, 80 },
        { "Static", "across", 0, 220, 60, 60, 40 },
        { "Static", "outside", 0, 150, 170, 200, 40 },
    };
    const char* const expected[] = { "needs", "\"one\" overlaps Static -1 \"two\"",
                                     "\"across\" stands across the edge", "\"outside\" reaches out of the dialog" };
    std::vector<std::string> faults;
    for (size_t i = 0; i < sizeof children / sizeof children[0]; ++i) {
        CreateWindowExA(0, children[i].className, children[i].text, WS_CHILD | WS_VISIBLE | children[i].style,
                        children[i].x, children[i].y, children[i].width, children[i].height, parent, (HMENU)-1,
                        GetModuleHandleA(NULL), NULL);
        if (i == 0) {
            faults = LayoutFaults(parent);
            EXPECT_TRUE(faults.empty()) << faults[0];
        }
    }
    faults = LayoutFaults(parent);
    for (const char* fault : expected) {
        bool found = false;
        for (const std::string& seen : faults)
            found = found || seen.find(fault) != std::string::npos;
        EXPECT_TRUE(found) << fault;
    }
    for (const std::string& seen : faults)
        EXPECT_EQ(std::string::npos, seen.find("well placed")) << seen;
    DestroyWindow(parent);
}

// The Options dialog, opened from the menu and inspected from a timer inside
// its modal loop, then cancelled.
std::vector<std::string> foundFaults;
int controlCount;
bool inspected;

void CALLBACK InspectDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dialog = FindThreadDialog();
    if (!dialog)
        return;
    KillTimer(NULL, id);
    foundFaults = LayoutFaults(dialog);
    controlCount = (int)Controls(dialog).size();
    inspected = true;
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

typedef AppFixture ScaledOptionsDialog;

TEST_F(ScaledOptionsDialog, EveryControlIsWholeInsideAndClearOfTheOthers)
{
    ASSERT_NE(0u, ScaledDpi());
    inspected = false;
    foundFaults.clear();
    SetTimer(NULL, 0, 1, InspectDialog);
    Send(WM_COMMAND, OptionsCommandId);
    ASSERT_TRUE(inspected);
    // Those of the template, the boxes added later among them.
    EXPECT_EQ(39, controlCount);
    std::string all;
    for (const std::string& fault : foundFaults)
        all += "\n  " + fault;
    EXPECT_TRUE(foundFaults.empty()) << "at " << ScaledDpi() << " DPI:" << all;
}

}  // namespace
