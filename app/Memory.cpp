// The program's allocations go straight to the process heap.  The C++
// library's own operator new would bring its exception machinery along and
// make the program several times larger; running out of memory is not
// provided for anyway.
#include <windows.h>
#include <new>

void* operator new(size_t size)
{
    return HeapAlloc(GetProcessHeap(), 0, size ? size : 1);
}

void* operator new[](size_t size)
{
    return HeapAlloc(GetProcessHeap(), 0, size ? size : 1);
}

void operator delete(void* block) noexcept
{
    if (block)
        HeapFree(GetProcessHeap(), 0, block);
}

void operator delete[](void* block) noexcept
{
    if (block)
        HeapFree(GetProcessHeap(), 0, block);
}
