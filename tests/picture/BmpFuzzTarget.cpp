// Any bytes at all, read as a picture file and, from its third byte on, as a
// bare RLE8 stream for a picture whose size the first two bytes give.  The
// reader must stay inside its buffers and hand on only descriptions that fit.
#include <stdlib.h>
#include <string.h>
#include <vector>
#include "picture/BmpDecode.h"
#include "picture/BmpInMemory.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    DibInMemory dib;
    if (ReadBmpInMemory(data, size, &dib) && !DescriptionFitsBuffers(dib))
        abort();

    if (size >= 2) {
        int width = data[0] % 64 + 1;
        int height = data[1] % 64 + 1;
        std::vector<unsigned char> pixels(BmpRowBytes(width, 8) * height);
        DecodeRle8(data + 2, (unsigned int)(size - 2), &pixels[0], width, height);
    }
    return 0;
}
