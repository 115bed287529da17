// The mouse wheel turns the player's volume, one step per notch.  It stands
// apart from the gesture engine: a turn while a button is held leaves the
// click, hold or count-down exactly where it was.
#include "app/AppWindow.h"
#include "player/Player.h"

LRESULT AppWindow::OnMouseWheel(WPARAM wParam, int outside)
{
    // Fine-grained wheels report parts of a notch: they add up to whole steps,
    // and turning back takes off what had built up.  A step the player did not
    // take ends the turn: the rest of it would only wait on the player again,
    // and nothing is kept to burst out at a later notch.
    wheelDelta += GET_WHEEL_DELTA_WPARAM(wParam);
    int stepped = 0;
    while (wheelDelta >= WHEEL_DELTA || wheelDelta <= -WHEEL_DELTA) {
        int direction = wheelDelta > 0 ? +1 : -1;
        wheelDelta -= direction * WHEEL_DELTA;
        if (!player->VolumeStep(direction)) {
            wheelDelta = 0;
            break;
        }
        stepped = 1;
    }
    // One feedback for the whole turn, with the volume it came to.
    if (stepped)
        OnPlayerCommand(1, outside);
    return 0;
}
