// The hook's decisions as plain logic: every event, where the cursor is, the
// switch and whether the press was taken.
#include <gtest/gtest.h>
#include "anywhere/HookDecision.h"

namespace {

const char* const EventNames[] = { "other event", "side press", "side release", "wheel" };
const char* const PlaceNames[] = { "over another window", "over the taskbar", "over the program's own window" };

struct Case {
    int event;
    int place;
    int switchOn;
    int pressTaken;
    int takes;
};

const Case Cases[] = {
    // Moves and the other buttons always go on.
    { OtherMouseEvent, OverOtherWindow, 1, 0, 0 },
    { OtherMouseEvent, OverTaskbar, 1, 0, 0 },
    { OtherMouseEvent, OverOwnWindow, 1, 0, 0 },
    { OtherMouseEvent, OverOtherWindow, 0, 0, 0 },
    // A side button's press is taken anywhere but over the program's own
    // window, which handles it itself, and only while the switch is on.
    { SideButtonPress, OverOtherWindow, 1, 0, 1 },
    { SideButtonPress, OverTaskbar, 1, 0, 1 },
    { SideButtonPress, OverOwnWindow, 1, 0, 0 },
    { SideButtonPress, OverOtherWindow, 0, 0, 0 },
    { SideButtonPress, OverTaskbar, 0, 0, 0 },
    { SideButtonPress, OverOwnWindow, 0, 0, 0 },
    // Its release follows the press alone: taken wherever the cursor went
    // and even with the switch gone off; never taken when the press went on.
    { SideButtonRelease, OverOtherWindow, 1, 1, 1 },
    { SideButtonRelease, OverTaskbar, 1, 1, 1 },
    { SideButtonRelease, OverOwnWindow, 1, 1, 1 },
    { SideButtonRelease, OverOtherWindow, 0, 1, 1 },
    { SideButtonRelease, OverOwnWindow, 0, 1, 1 },
    { SideButtonRelease, OverOtherWindow, 1, 0, 0 },
    { SideButtonRelease, OverTaskbar, 1, 0, 0 },
    { SideButtonRelease, OverOwnWindow, 1, 0, 0 },
    { SideButtonRelease, OverOtherWindow, 0, 0, 0 },
    // The wheel is taken over the taskbar alone, while the switch is on.
    { WheelTurn, OverTaskbar, 1, 0, 1 },
    { WheelTurn, OverOtherWindow, 1, 0, 0 },
    { WheelTurn, OverOwnWindow, 1, 0, 0 },
    { WheelTurn, OverTaskbar, 0, 0, 0 },
};

TEST(HookDecisionTest, TakesTheSideButtonsOutsideAndTheWheelOverTheTaskbarAndNothingElse)
{
    for (size_t i = 0; i < sizeof Cases / sizeof Cases[0]; ++i) {
        const Case& c = Cases[i];
        HookInput input = { c.event, c.place, c.switchOn, c.pressTaken };
        EXPECT_EQ(c.takes, HookTakes(input)) << EventNames[c.event] << ", " << PlaceNames[c.place] << ", switch "
                                             << c.switchOn << ", press taken " << c.pressTaken;
    }
}

// The watch: a cursor that moved while the hook saw nothing means the hook
// is gone; one that stood still, or events seen, mean nothing.
TEST(HookDecisionTest, HookLooksRemovedOnlyWhenTheCursorMovedUnseen)
{
    static const struct { int lastX, lastY, nowX, nowY, eventsSeen, removed; } cases[] = {
        { 100, 100, 100, 100, 0, 0 },
        { 100, 100, 101, 100, 0, 1 },
        { 100, 100, 100, 99, 0, 1 },
        { 100, 100, 300, 400, 1, 0 },
        { 100, 100, 100, 100, 5, 0 },
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].removed, HookLooksRemoved(cases[i].lastX, cases[i].lastY, cases[i].nowX, cases[i].nowY,
                                                     cases[i].eventsSeen));
    }
}

}  // namespace
