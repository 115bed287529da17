// The files the reader is tested with: well-made ones of every kind it reads,
// files with wrong or inconsistent fields, and what the reader makes of each.
#pragma once
#include <stddef.h>
#include <vector>

struct BmpSample {
    const char* name;
    std::vector<unsigned char> file;
    int readable;                        // 1: a picture comes back
    int width;                           // as reported, when the headers are there
    int height;
    std::vector<unsigned int> colours;   // 0x00RRGGBB, top row first, when readable
    int blockBytes;                      // size of the description handed on, or -1
    int colourCount;                     // colour count it announces, or -1
};

std::vector<BmpSample> MakeBmpSamples();

// RLE8 streams and the rows they decode to.
struct Rle8Case {
    const char* name;
    int width;
    int height;
    const char* stream;
    int endedByCode;       // 1: the stream ends with its end-of-bitmap code
    // 1: every row written is closed by an end-of-line or end-of-bitmap code.
    // Wine draws no pixel of a row left open when the stream ends.
    int closed;
    const char* rows[3];   // bottom row first, width bytes each, "XX*N" for N of XX
};
extern const Rle8Case Rle8Cases[];
extern const size_t Rle8CaseCount;
