#include "settings/Settings.h"

Settings::Settings()
    : SwapButtons(0), DeactivateScr(0), Delay1(400), Delay2(500), Delay3(3000), Step(10),
      UseBMP(0), StretchBMP(1), AspectRatio(0), PlayPause(0), iniFile(NULL)
{
    lstrcpyA(WinampPath, "C:\\Program Files\\Winamp");
    BMPFileName[0] = '\0';
}

Settings::~Settings()
{
}

int Settings::SaveGroup(int, int)
{
    return 0;
}

int GetUserSectionName(char* buffer, int size)
{
    if (size > 0)
        buffer[0] = '\0';
    return 0;
}
