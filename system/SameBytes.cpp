/*
 * Walks both texts together until they differ or a ends.
 */
#include "system/SameBytes.h"

int SameBytes(const char* a, const char* b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}
