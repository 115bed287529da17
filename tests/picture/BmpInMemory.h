// The reader's steps over a file held in memory, with plain heap buffers of
// exactly the sizes the reader allocates, so that the sanitizers and the
// fuzzer see every read and write the reader's sizes allow.
#pragma once
#include <stddef.h>
#include "picture/BmpDecode.h"

// Larger buffers are not made: their sizes are checked by arithmetic alone.
// A few header bytes can claim a picture of 256 MB, and making that much
// memory known to the address sanitizer takes milliseconds per input, while
// the decoder writes into a large picture just as into a small one.
const unsigned int LargestMadeBuffer = 1u << 20;

struct DibInMemory {
    DibInMemory();
    ~DibInMemory();

    BmpReadPlan plan;
    unsigned char* block;       // the description handed to the system
    unsigned int blockBytes;
    unsigned char* pixels;      // the pixel data handed to the system; null when
    unsigned int pixelBytes;    // larger than LargestMadeBuffer (its size is kept)
    int width;
    int height;

private:
    DibInMemory(const DibInMemory&);
    DibInMemory& operator=(const DibInMemory&);
};

// 1 when the reader would make a picture of the file.
int ReadBmpInMemory(const unsigned char* file, size_t size, DibInMemory* dib);

// 1 when the plan for the file is the picture its headers describe and reads
// only bytes the file has, into buffers that hold them: the colour table
// inside the info block, the pixel data inside its buffer, and, uncompressed,
// every row the header describes.
int PlanFitsFile(const unsigned char* file, size_t fileSize, const BmpReadPlan& plan);

// 1 when everything the system reads by the description lies inside the two
// buffers (the header, masks and colour table inside the block, the rows or
// the compressed stream inside the pixels) and the description is the
// picture the plan was made for.
int DescriptionFitsBuffers(const DibInMemory& dib);
