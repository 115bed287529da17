/*
 * Records the GDI objects and window device contexts that the program obtains and has not yet
 * given back. WatchGdi empties the record and redirects the program's import slots to wrappers;
 * each wrapper calls the real function and then updates TheGdiWatch. UnwatchGdi puts the slots
 * back and leaves the record to be read. Only calls made through the import table of the program's
 * own executable are seen, not those that DLLs make among themselves.
 */
#include "picture/GdiWatch.h"
#include <string.h>

GdiWatch TheGdiWatch;

namespace {

// The real functions, filled in by RouteAll. A null pointer also means that the function is not
// redirected at present, so these serve as the state of the watch too.
HBITMAP (WINAPI* RealCreateDIBitmap)(HDC, const BITMAPINFOHEADER*, DWORD, const void*, const BITMAPINFO*, UINT);
HBITMAP (WINAPI* RealCreateDIBSection)(HDC, const BITMAPINFO*, UINT, void**, HANDLE, DWORD);
HANDLE (WINAPI* RealLoadImageA)(HINSTANCE, LPCSTR, UINT, int, int, UINT);
HFONT (WINAPI* RealCreateFontW)(int, int, int, int, int, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                                LPCWSTR);
HFONT (WINAPI* RealCreateFontIndirectW)(const LOGFONTW*);
HDC (WINAPI* RealCreateCompatibleDC)(HDC);
BOOL (WINAPI* RealDeleteDC)(HDC);
BOOL (WINAPI* RealDeleteObject)(HGDIOBJ);
HDC (WINAPI* RealGetDC)(HWND);
int (WINAPI* RealReleaseDC)(HWND, HDC);

// Failed calls return null and are not counted. The made count only grows while watching, whereas
// objects shrinks again with each deletion, so a test can tell that nothing was made from
// everything having been freed.
void Made(void* handle)
{
    if (handle) {
        TheGdiWatch.objects.insert(handle);
        ++TheGdiWatch.made;
    }
}

HBITMAP WINAPI WatchedCreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                                     const BITMAPINFO* info, UINT usage)
{
    HBITMAP bitmap = RealCreateDIBitmap(dc, header, init, bits, info, usage);
    Made(bitmap);
    return bitmap;
}

HBITMAP WINAPI WatchedCreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                       DWORD offset)
{
    HBITMAP bitmap = RealCreateDIBSection(dc, info, usage, bits, section, offset);
    Made(bitmap);
    return bitmap;
}

HFONT WINAPI WatchedCreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                                DWORD underline, DWORD strikeOut, DWORD charSet, DWORD precision, DWORD clip,
                                DWORD quality, DWORD pitch, LPCWSTR face)
{
    HFONT font = RealCreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                 charSet, precision, clip, quality, pitch, face);
    Made(font);
    return font;
}

HFONT WINAPI WatchedCreateFontIndirectW(const LOGFONTW* description)
{
    HFONT font = RealCreateFontIndirectW(description);
    Made(font);
    return font;
}

HANDLE WINAPI WatchedLoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags)
{
    HANDLE image = RealLoadImageA(instance, name, type, width, height, flags);
    // Icons and cursors come from the same function but are not freed with DeleteObject, so they
    // would stay in the record for good.
    if (type == IMAGE_BITMAP)
        Made(image);
    return image;
}

HDC WINAPI WatchedCreateCompatibleDC(HDC dc)
{
    HDC memory = RealCreateCompatibleDC(dc);
    Made(memory);
    return memory;
}

BOOL WINAPI WatchedDeleteDC(HDC dc)
{
    BOOL deleted = RealDeleteDC(dc);
    // A device context whose deletion failed stays recorded as still held.
    if (deleted)
        TheGdiWatch.objects.erase(dc);
    return deleted;
}

BOOL WINAPI WatchedDeleteObject(HGDIOBJ object)
{
    BOOL deleted = RealDeleteObject(object);
    // Erasing a handle that was never recorded does nothing, so objects made before the watch
    // began may be deleted during it.
    if (deleted)
        TheGdiWatch.objects.erase(object);
    return deleted;
}

HDC WINAPI WatchedGetDC(HWND window)
{
    HDC dc = RealGetDC(window);
    // Kept apart from objects, as these are released and not deleted, and not added to the made
    // count.
    if (dc)
        TheGdiWatch.windowDcs.insert(dc);
    return dc;
}

int WINAPI WatchedReleaseDC(HWND window, HDC dc)
{
    int released = RealReleaseDC(window, dc);
    if (released)
        TheGdiWatch.windowDcs.erase(dc);
    return released;
}

// Points every import slot of this program for one function of one library
// at the replacement and gives what the slots held; the linker may give a
// library more than one import descriptor.
void* Route(const char* library, const char* function, void* replacement)
{
    void* previous = NULL;
    // The module handle is the address the executable is loaded at, and the offsets in its headers
    // count from there.
    BYTE* base = (BYTE*)GetModuleHandleA(NULL);
    IMAGE_NT_HEADERS* headers = (IMAGE_NT_HEADERS*)(base + ((IMAGE_DOS_HEADER*)base)->e_lfanew);
    IMAGE_DATA_DIRECTORY directory = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    IMAGE_IMPORT_DESCRIPTOR* import = (IMAGE_IMPORT_DESCRIPTOR*)(base + directory.VirtualAddress);
    // The descriptor list ends with an entry whose Name is 0.
    for (; import->Name; ++import) {
        if (lstrcmpiA((const char*)(base + import->Name), library) != 0)
            continue;
        // The loader overwrites the slots with function addresses, so names can be found only in
        // this parallel list. Both are walked in step to find the slot that belongs to a name.
        IMAGE_THUNK_DATA* names = (IMAGE_THUNK_DATA*)(base + import->OriginalFirstThunk);
        IMAGE_THUNK_DATA* slots = (IMAGE_THUNK_DATA*)(base + import->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // An import by ordinal carries no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            IMAGE_IMPORT_BY_NAME* byName = (IMAGE_IMPORT_BY_NAME*)(base + names->u1.AddressOfData);
            if (strcmp((const char*)byName->Name, function) != 0)
                continue;
            void** slot = (void**)&slots->u1.Function;
            // If several slots match, the last one's content is returned; with no match the result
            // stays null.
            previous = *slot;
            DWORD protection;
            // The import table may be read-only, so the slot is made writable for the change and
            // then given its old protection back.
            VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
            *slot = replacement;
            VirtualProtect(slot, sizeof *slot, protection, &protection);
        }
    }
    return previous;
}

void RouteAll(bool watch)
{
    struct Import {
        const char* library;
        const char* function;
        void* watched;
        void** real;
    };
    // Each row ties an import to its wrapper and to the pointer through which that wrapper calls
    // the real function. A new function needs all three.
    const Import imports[] = {
        { "gdi32.dll", "CreateDIBitmap", (void*)WatchedCreateDIBitmap, (void**)&RealCreateDIBitmap },
        { "gdi32.dll", "CreateDIBSection", (void*)WatchedCreateDIBSection, (void**)&RealCreateDIBSection },
        { "user32.dll", "LoadImageA", (void*)WatchedLoadImageA, (void**)&RealLoadImageA },
        { "gdi32.dll", "CreateFontW", (void*)WatchedCreateFontW, (void**)&RealCreateFontW },
        { "gdi32.dll", "CreateFontIndirectW", (void*)WatchedCreateFontIndirectW, (void**)&RealCreateFontIndirectW },
        { "gdi32.dll", "CreateCompatibleDC", (void*)WatchedCreateCompatibleDC, (void**)&RealCreateCompatibleDC },
        { "gdi32.dll", "DeleteDC", (void*)WatchedDeleteDC, (void**)&RealDeleteDC },
        { "gdi32.dll", "DeleteObject", (void*)WatchedDeleteObject, (void**)&RealDeleteObject },
        { "user32.dll", "GetDC", (void*)WatchedGetDC, (void**)&RealGetDC },
        { "user32.dll", "ReleaseDC", (void*)WatchedReleaseDC, (void**)&RealReleaseDC },
    };
    for (size_t i = 0; i < sizeof imports / sizeof imports[0]; ++i) {
        // Watching twice in a row must not redirect twice: Route would return the wrapper itself
        // as the real function, and the wrapper would then call itself without end. A function the
        // program does not import keeps a null pointer and is passed over when the watch ends.
        if (watch && !*imports[i].real)
            *imports[i].real = Route(imports[i].library, imports[i].function, imports[i].watched);
        else if (!watch && *imports[i].real) {
            // The slots are restored before the pointer is cleared, so no slot leads to a wrapper
            // that has nothing to call.
            Route(imports[i].library, imports[i].function, *imports[i].real);
            *imports[i].real = NULL;
        }
    }
}

}  // namespace

void WatchGdi()
{
    // The record is emptied before the slots are redirected, so each watch starts from nothing,
    // even if the last one left objects behind.
    TheGdiWatch.objects.clear();
    TheGdiWatch.windowDcs.clear();
    TheGdiWatch.made = 0;
    RouteAll(true);
}

void UnwatchGdi()
{
    RouteAll(false);
}
