// The parts of reading a .bmp file that need no window system: checking the
// headers, working out how much to read and allocate, and decoding RLE8.  A
// picture file comes from anywhere, so every size used to read or allocate is
// decided here, from the headers and the file's real size, and nothing else.
#pragma once

const unsigned int BmpFileHeaderSize = 14;
const unsigned int BmpInfoHeaderSize = 40;
const unsigned int BmpHeadersSize = BmpFileHeaderSize + BmpInfoHeaderSize;
// The core header of OS/2 1.x (BITMAPCOREHEADER): 16-bit width and height,
// always bottom-up, 1, 4, 8 or 24 bits, never compressed, and a colour table
// of 3-byte entries (RGBTRIPLE), one for every index the pixels can hold.
const unsigned int BmpCoreHeaderSize = 12;

// Larger pixel arrays are refused: they would not fit the program's address
// space twice over (once as read, once as the screen bitmap).
const unsigned int MaxBmpPixelArrayBytes = 0x10000000;

// Compression values of the info header.
const unsigned int BmpUncompressed = 0;
const unsigned int BmpRle8 = 1;
const unsigned int BmpRle4 = 2;
const unsigned int BmpBitFields = 3;

// What to read, where from, and into buffers of which sizes.
struct BmpReadPlan {
    int width;                  // as the header gives it
    int height;                 // without its sign: top-down files are read too
    unsigned int tableOffset;   // colour table or bit-field masks in the file
    unsigned int tableBytes;    // read into the info block behind its header
    unsigned int blockBytes;    // info block: header and room for the table
    unsigned int colourCount;   // colour entries the info block announces
    unsigned int pixelOffset;   // bfOffBits
    unsigned int pixelBytes;    // pixel data in the file, to its real end
    unsigned int bufferBytes;   // pixel buffer: at least the rows described when uncompressed
    unsigned int imageBytes;    // rows of the uncompressed or decoded picture
    int decodeRle8;             // 1: the reader decodes into imageBytes of rows
    int coreHeader;             // 1: a core header; its table is read as 3-byte entries
};

int ReadLittleEndian16(const unsigned char* bytes);
unsigned int ReadLittleEndian32(const unsigned char* bytes);

// Bytes of one row of pixels, padded to a multiple of 4.
unsigned long long BmpRowBytes(unsigned long long width, unsigned int bitCount);

// The bytes of the header that starts at info (its first four read) that the
// reader takes: the core header's 12, or the first 40 of any other.
unsigned int BmpInfoBytesRead(const unsigned char* info);

// headers: the first BmpHeadersSize bytes of a file of fileSize bytes, or as
// many as it has, the rest zero.  Gives 1 and fills the plan when the file can
// be read safely, else 0.
int PlanBmpRead(const unsigned char* headers, unsigned int fileSize, BmpReadPlan* plan);

// Turns the header at the start of the info block, and the colour table read
// behind its first 40 bytes, into the description of the pixel data that is
// handed on: always a 40-byte info header, and a colour table of 4-byte
// entries.  pixelDataBytes is the length of the stream for data passed on
// compressed.
void PrepareInfoBlock(unsigned char* block, const BmpReadPlan& plan, unsigned int pixelDataBytes);

// Decodes an RLE8 stream into zero-filled bottom-up rows of width bytes each,
// padded to a multiple of 4: BmpRowBytes(width, 8) * height bytes.  Pixels
// outside the picture are not written.  Gives 1 when the stream ended with its
// end-of-bitmap code, 0 when the data ran out first.
int DecodeRle8(const unsigned char* stream, unsigned int streamBytes, unsigned char* pixels, int width, int height);
