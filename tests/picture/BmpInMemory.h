// The reader's steps over a file held in memory, with plain heap buffers of
// exactly the sizes the reader allocates, so that the sanitizers and the
// fuzzer see every read and write the reader's sizes allow.
#pragma once
#include <stddef.h>
#include <vector>

struct DibInMemory {
    std::vector<unsigned char> block;   // the description handed to the system
    std::vector<unsigned char> pixels;  // the pixel data handed to the system
    int width;
    int height;
};

// 1 when the reader would make a picture of the file.
int ReadBmpInMemory(const unsigned char* file, size_t size, DibInMemory* dib);

// 1 when everything the system reads by the description lies inside the two
// buffers: the header, masks and colour table inside the block, the rows (or
// the compressed stream) inside the pixels.
int DescriptionFitsBuffers(const DibInMemory& dib);
