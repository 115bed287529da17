// Any bytes at all, read as a picture file and, from its third byte on, as a
// bare RLE8 stream for a picture whose size the first two bytes give.  The
// reader must read only what the file holds, into buffers that hold it, and
// hand on only descriptions that fit its buffers; the decoder must write
// nothing outside the picture.
#include <stdlib.h>
#include "picture/BmpDecode.h"
#include "picture/BmpInMemory.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    DibInMemory dib;
    if (ReadBmpInMemory(data, size, &dib) && (!PlanFitsFile(data, size, dib.plan) || !DescriptionFitsBuffers(dib)))
        abort();

    if (size >= 2) {
        const int width = data[0] % 64 + 1;
        const int height = data[1] % 64 + 1;
        const size_t rowBytes = (size_t)BmpRowBytes(width, 8);
        // Exactly sized: the sanitizer sees a write one byte beyond.
        unsigned char* pixels = new unsigned char[rowBytes * height]();
        DecodeRle8(data + 2, (unsigned int)(size - 2), pixels, width, height);
        for (int y = 0; y < height; ++y) {
            for (size_t x = width; x < rowBytes; ++x) {
                if (pixels[rowBytes * y + x] != 0)
                    abort();
            }
        }
        delete[] pixels;
    }
    return 0;
}
