// The sizes the files of the store share.
#pragma once
#include <windows.h>

// The unit of every read and write of the file.
const DWORD BlockSize = 8192;
// Far beyond any settings file; keeps the doubling arithmetic inside 32 bits.
const int LargestBuffer = 0x40000000;
