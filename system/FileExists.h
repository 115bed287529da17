// Whether a file is there: opened for reading and closed again at once.
#pragma once

// 1 when the file can be opened for reading now; a folder of that name counts
// as missing.
int FileExists(const char* fileName);
