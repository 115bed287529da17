#include "player/MediaKeys.h"
#include "player/PlayerCommandForms.h"
#include "system/SystemCalls.h"

int SendMediaKey(PlayerCommand command)
{
    const PlayerCommandForm& form = PlayerCommandForms[command];
    if (!form.mediaKey)
        return 0;
    // Each as the keyboard's key would come: the virtual key, its scan code,
    // and the extended-key flag that marks it as one of the E0 block.
    INPUT presses[2];
    ZeroMemory(presses, sizeof presses);
    for (int i = 0; i < 2; ++i) {
        presses[i].type = INPUT_KEYBOARD;
        presses[i].ki.wVk = form.mediaKey;
        presses[i].ki.wScan = form.mediaScanCode;
        presses[i].ki.dwFlags = KEYEVENTF_EXTENDEDKEY | (i == 1 ? KEYEVENTF_KEYUP : 0);
    }
    // The press and the release in one call, so that no other input comes
    // between them.  Input the system did not take is no command sent.
    return TheSystemCalls.sendInput(2, presses, sizeof(INPUT)) == 2;
}
