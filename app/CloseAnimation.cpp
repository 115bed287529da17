#include "app/AppWindow.h"
#include "system/SystemCalls.h"

static ANIMATIONINFO animationInfo;
static int savedMinAnimate;

void SuspendMinimizeAnimation(int suspend)
{
    animationInfo.cbSize = sizeof animationInfo;
    if (suspend == 1) {
        TheSystemCalls.systemParametersInfo(SPI_GETANIMATION, sizeof animationInfo, &animationInfo, 0);
        savedMinAnimate = animationInfo.iMinAnimate;
        if (savedMinAnimate) {
            animationInfo.iMinAnimate = 0;
            // The final 0 keeps the change out of the user's profile.
            TheSystemCalls.systemParametersInfo(SPI_SETANIMATION, sizeof animationInfo, &animationInfo, 0);
        }
    } else if (savedMinAnimate) {
        animationInfo.iMinAnimate = savedMinAnimate;
        TheSystemCalls.systemParametersInfo(SPI_SETANIMATION, sizeof animationInfo, &animationInfo, 0);
    }
}

void MinimizeWithoutAnimation(HWND window)
{
    SuspendMinimizeAnimation(1);
    CloseWindow(window);
    SuspendMinimizeAnimation(0);
}
