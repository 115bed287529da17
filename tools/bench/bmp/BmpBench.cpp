// Decoding RLE8 pictures: the reader (LoadBmpFile, and its decoder alone)
// against the system decoding the same stream, measured in one run.  Rows:
//   figure, value, unit, reference, reference value, value / reference value.
// The decoder's throughput is measured here too: the program runs as native
// x86 code under Wine, so the figure is the decoder's own speed.
#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <algorithm>
#include <vector>
#include "picture/BmpDecode.h"
#include "picture/BmpFile.h"
#include "res/resource.h"
#include "tools/bench/BenchReport.h"

namespace {

// The accessors work out their addresses from the bytes on each call, so a pointer they give holds
// only until the vector is resized. The info header follows the 14 bytes of the file header, and
// the offset of the stream stands at byte 10.
struct Rle8Picture {
    int width;
    int height;
    std::vector<unsigned char> file;   // a whole .bmp file
    const unsigned char* Info() const { return &file[14]; }
    DWORD OffBits() const { return *(const DWORD*)&file[10]; }
    const unsigned char* Stream() const { return &file[OffBits()]; }
    DWORD StreamBytes() const { return (DWORD)file.size() - OffBits(); }
};

// The median of repeated timings of one action, in seconds.
template <typename Action> double Median(int repeats, Action action)
{
    // Needs at least one repeat, since an empty vector has no middle element. With an odd count
    // the result is the true middle: of 201 times, the one at index 100 after sorting.
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        double start = BenchSeconds();
        action();
        times.push_back(BenchSeconds() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Put32(std::vector<unsigned char>& out, size_t at, DWORD value)
{
    memcpy(&out[at], &value, 4);
}

// Turns the program's own bitmap resource into a whole .bmp file. Windows stores such a resource
// without the 14-byte file header, so one is built here and put in front of the data.
Rle8Picture DefaultPicture()
{
    HRSRC resource = FindResourceA(NULL, MAKEINTRESOURCEA(DefaultPictureId), (LPCSTR)RT_BITMAP);
    const unsigned char* data = (const unsigned char*)LockResource(LoadResource(NULL, resource));
    DWORD size = SizeofResource(NULL, resource);
    const BITMAPINFOHEADER* header = (const BITMAPINFOHEADER*)data;
    // A colour count of zero in the header stands for the full table of an 8-bit picture, 256
    // entries.
    DWORD colours = header->biClrUsed ? header->biClrUsed : 256;
    Rle8Picture picture;
    picture.width = header->biWidth;
    picture.height = header->biHeight;
    picture.file.assign(14, 0);
    picture.file[0] = 'B';
    picture.file[1] = 'M';
    Put32(picture.file, 2, size + 14);
    // The stream begins after the file header, the info header and the table. With a 40-byte info
    // header and 256 colours that is 14 + 40 + 1024 = 1078.
    Put32(picture.file, 10, 14 + header->biSize + colours * 4);
    picture.file.insert(picture.file.end(), data, data + size);
    return picture;
}

// Appends one row as RLE8. The pixels 5 5 5 5 7 8 9 9 9 become 04 05 for the run, 01 07 01 08 for
// the two single pixels, 03 09 for the second run, and 00 00 to end the row.
void EncodeRow(const unsigned char* row, int width, std::vector<unsigned char>& out)
{
    int x = 0;
    while (x < width) {
        int run = 1;
        while (x + run < width && run < 255 && row[x + run] == row[x])
            ++run;
        // A shorter run falls through to the literal search. That search cannot stop at its first
        // pixel, because three equal pixels there would have been taken as a run, so x moves on in
        // each round.
        if (run >= 3) {
            out.push_back((unsigned char)run);
            out.push_back(row[x]);
            x += run;
            continue;
        }
        // Literal pixels up to the next run of three.
        int count = 0;
        // The length has to fit in one byte, so a longer literal stretch is split at 255 pixels.
        while (x + count < width && count < 255 &&
               !(x + count + 2 < width && row[x + count] == row[x + count + 1] &&
                 row[x + count] == row[x + count + 2]))
            ++count;
        // After a zero byte, the values 0, 1 and 2 mean end of row, end of picture and a jump. A
        // literal block therefore needs at least three pixels, and one or two are written as runs
        // of length 1.
        if (count < 3) {
            for (int i = 0; i < count; ++i) {
                out.push_back(1);
                out.push_back(row[x + i]);
            }
        } else {
            out.push_back(0);
            out.push_back((unsigned char)count);
            out.insert(out.end(), row + x, row + x + count);
            // Literal blocks are padded to an even number of bytes. Without the extra byte a
            // decoder would read the next pair one byte off.
            if (count & 1)
                out.push_back(0);
        }
        x += count;
    }
    out.push_back(0);
    out.push_back(0);
}

// A large picture of the kind RLE8 is used for: bands of flat colour with
// patches of detail in which no two neighbouring pixels are alike.
Rle8Picture LargePicture(int width, int height)
{
    Rle8Picture picture;
    picture.width = width;
    picture.height = height;
    // Room for both headers and the colour table, filled in after the rows are encoded, when the
    // size of the stream is known.
    picture.file.assign(14 + 40 + 1024, 0);
    std::vector<unsigned char> row(width);
    // A fixed seed gives the same picture, and so the same stream length, in every run.
    unsigned int seed = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Detail fills the first 24 columns of every third 64 by 48 cell, and the pattern
            // shifts by one cell with each band of 48 rows. In the top band these are columns 0 to
            // 23, 192 to 215 and so on.
            if (((x / 64) + (y / 48)) % 3 == 0 && x % 64 < 24) {
                seed = seed * 1103515245u + 12345u;
                row[x] = (unsigned char)(seed >> 16);
            } else {
                row[x] = (unsigned char)(y * 255 / height);
            }
        }
        EncodeRow(&row[0], width, picture.file);
    }
    // The end-of-picture mark, after the end-of-row mark that EncodeRow wrote for the last row.
    picture.file.push_back(0);
    picture.file.push_back(1);
    picture.file[0] = 'B';
    picture.file[1] = 'M';
    Put32(picture.file, 2, (DWORD)picture.file.size());
    Put32(picture.file, 10, 14 + 40 + 1024);
    // Taken after the last push_back, because growing the vector may move its storage and leave
    // the pointer dangling.
    BITMAPINFOHEADER* header = (BITMAPINFOHEADER*)&picture.file[14];
    header->biSize = 40;
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = 8;
    header->biCompression = BI_RLE8;
    header->biSizeImage = (DWORD)picture.file.size() - (14 + 40 + 1024);
    RGBQUAD* table = (RGBQUAD*)&picture.file[14 + 40];
    for (int i = 0; i < 256; ++i) {
        table[i].rgbRed = (BYTE)i;
        table[i].rgbGreen = (BYTE)(255 - i);
        table[i].rgbBlue = (BYTE)(i * 7);
    }
    return picture;
}

void WriteFileBytes(const char* name, const std::vector<unsigned char>& bytes)
{
    HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    DWORD written = 0;
    WriteFile(file, &bytes[0], (DWORD)bytes.size(), &written, NULL);
    CloseHandle(file);
}

// The system's way with the same file: read it whole, hand the stream over.
HBITMAP SystemLoad(const char* name)
{
    HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    DWORD size = GetFileSize(file, NULL), got = 0;
    std::vector<unsigned char> bytes(size);
    ReadFile(file, &bytes[0], size, &got, NULL);
    CloseHandle(file);
    DWORD offBits = *(DWORD*)&bytes[10];
    BITMAPINFOHEADER* header = (BITMAPINFOHEADER*)&bytes[14];
    // For a compressed picture the system takes the length of the stream from this field, so it is
    // set from the file's real size.
    header->biSizeImage = size - offBits;
    HDC screen = GetDC(NULL);
    HBITMAP bitmap = CreateDIBitmap(screen, header, CBM_INIT, &bytes[offBits], (BITMAPINFO*)header, DIB_RGB_COLORS);
    ReleaseDC(NULL, screen);
    return bitmap;
}

void CompareLoading(const Rle8Picture& picture, const char* size, int repeats)
{
    char folder[MAX_PATH], name[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    // Passing 0 makes the system pick a unique name and create the file, which WriteFileBytes then
    // overwrites.
    GetTempFileNameA(folder, "bmb", 0, name);
    WriteFileBytes(name, picture.file);
    // The bitmap is deleted inside the timed action, so that handles do not pile up over the
    // repeats. Both sides bear that cost.
    double reader = Median(repeats, [&] { DeleteObject(LoadBmpFile(name, NULL, NULL)); });
    double system = Median(repeats, [&] { DeleteObject(SystemLoad(name)); });
    DeleteFileA(name);
    char figure[80], reference[80];
    wsprintfA(figure, "LoadBmpFile RLE8 %s", size);
    wsprintfA(reference, "file read + CreateDIBitmap BI_RLE8 %s", size);
    BenchRow(figure, reader * 1000, "ms", reference, system * 1000);
}

void CompareDecoding(const Rle8Picture& picture, const char* size, int repeats)
{
    DWORD rowBytes = (DWORD)BmpRowBytes(picture.width, 8);
    // Throughput counts the decoded pixels, not the compressed stream, so both sides are divided
    // into the same amount of work.
    double megabytes = (double)rowBytes * picture.height / 1e6;
    std::vector<unsigned char> pixels(rowBytes * picture.height);
    double reader = Median(repeats, [&] {
        // RLE8 may skip pixels and leave them as they were, so each repeat starts from a zeroed
        // buffer. The system's side clears its bits within the timing too.
        memset(&pixels[0], 0, pixels.size());
        DecodeRle8(picture.Stream(), picture.StreamBytes(), &pixels[0], picture.width, picture.height);
    });

    // The system decodes into an 8-bit section with the same colour table, so
    // that it has indices to write and no colours to match.
    std::vector<unsigned char> info(picture.Info(), picture.Info() + 40 + 1024);
    BITMAPINFOHEADER* header = (BITMAPINFOHEADER*)&info[0];
    header->biSizeImage = picture.StreamBytes();
    BITMAPINFO* section = (BITMAPINFO*)&info[0];
    void* bits = NULL;
    // A section cannot be created with a compressed format. The header says BI_RGB while the
    // section is made, then BI_RLE8 so that SetDIBits reads the stream correctly; section points
    // at the same bytes and sees both changes.
    header->biCompression = BI_RGB;
    HDC screen = GetDC(NULL);
    HBITMAP target = CreateDIBSection(screen, section, DIB_RGB_COLORS, &bits, NULL, 0);
    header->biCompression = BI_RLE8;
    double system = Median(repeats, [&] {
        memset(bits, 0, pixels.size());
        SetDIBits(screen, target, 0, picture.height, picture.Stream(), section, DIB_RGB_COLORS);
    });
    // Compares what the last repeat of each side left behind, and must come before the section is
    // deleted along with its bits. A difference is reported on stderr and the row is still
    // printed.
    if (memcmp(bits, &pixels[0], pixels.size()) != 0)
        fprintf(stderr, "bmp_bench: the system decoded the %s picture differently\n", size);
    DeleteObject(target);
    ReleaseDC(NULL, screen);
    char figure[80], reference[80];
    wsprintfA(figure, "DecodeRle8 throughput %s", size);
    wsprintfA(reference, "system RLE8 decoding (SetDIBits) %s", size);
    // Here a ratio above 1 means the reader is faster, the reverse of the loading rows, which
    // compare times.
    BenchRow(figure, megabytes / reader, "MB/s", reference, megabytes / system);
}

}  // namespace

int main()
{
    Rle8Picture card = DefaultPicture();
    Rle8Picture large = LargePicture(4000, 4000);
    // The size strings are labels for the rows; the real dimensions come from the picture. The
    // repeat counts are odd for the median and smaller for the large picture, to keep the run
    // short.
    CompareLoading(card, "270x184", 201);
    CompareLoading(large, "4000x4000", 9);
    CompareDecoding(card, "270x184", 1001);
    CompareDecoding(large, "4000x4000", 15);
    return 0;
}
