#include "anywhere/HookDecision.h"

int HookTakes(const HookInput& input)
{
    switch (input.event) {
    case SideButtonPress:
        return input.switchOn && input.place != OverOwnWindow;
    case SideButtonRelease:
        return input.pressTaken;
    case WheelTurn:
        return input.switchOn && input.place == OverTaskbar;
    default:
        return 0;
    }
}

int HookLooksRemoved(int lastX, int lastY, int nowX, int nowY, int eventsSeen)
{
    return eventsSeen == 0 && (nowX != lastX || nowY != lastY);
}
