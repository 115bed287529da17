// The start at sign-in's value under the test prefix user's Run key, read
// and set from outside the program's own code.
#pragma once
#include <string>

// The value's text, or "(absent)".
std::string RunValue();
// Sets the value; null removes it.
void SetRunValue(const char* value);
