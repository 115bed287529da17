// Feeds the settings store an arbitrary file and a sequence of key operations
// read from the same input.  Checks that the file loads into the lines its
// bytes make; that after a change in one section, as a confirmed Options
// dialog makes, a save gives back every line outside that section byte for
// byte; that when another file has taken the first one's place by the time of
// the save, the change goes into that file and every line of it outside the
// written keys comes back byte for byte; the store's invariants after every
// step and what a write promises to read back; and that saving is stable.
//
// Input: one flag byte (bit 0 allowHex, bit 1 caseSensitive, bit 2 another
// file replaces the first before the save, bits 3-4 and 5-6 the byte-order
// marks of the first and the other file: 1 UTF-16 little end first, 2 UTF-16
// big end first, 3 UTF-8), two
// bytes of file length (little end first), the file, the section to change (a
// byte choosing one of the file's headers, or from 0xF0 up the user's name),
// the section a new one is made from (chosen the same way, 0xFF none) and the
// values written there; with bit 2, the other file's length and bytes; then
// operations until the input ends.  The checks hold for files of bytes, with
// the UTF-8 mark or without, and of UTF-16 alike.
#include "settings/IniFile.h"
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

// The harness's own checks and models are not the store's branches: kept out
// of the coverage feedback, they leave the fuzzer's time to the store.
#if defined(__clang__)
#define HARNESS_ONLY __attribute__((no_sanitize("coverage")))
#else
#define HARNESS_ONLY
#endif

namespace {

struct Input {
    const unsigned char* data;
    size_t size;

    unsigned Byte()
    {
        if (!size)
            return 0;
        --size;
        return *data++;
    }
    unsigned Word()
    {
        unsigned low = Byte();
        return low | (Byte() << 8);
    }
    unsigned Long()
    {
        unsigned low = Word();
        return low | (Word() << 16);
    }
    // Keys and names from a few bytes that matter to matching.
    std::string Key()
    {
        static const char alphabet[] = "aAbB=[] \t\xC4\xE4;";
        size_t length = Byte() % 6;
        std::string key;
        for (size_t i = 0; i < length; ++i)
            key += alphabet[Byte() % (sizeof alphabet - 1)];
        return key;
    }
    std::string Value()
    {
        size_t length = Byte();
        if (length > 200)
            length = (length - 200) * 40;  // now and then a value that grows its line
        std::string value;
        for (size_t i = 0; i < length && size; ++i) {
            char c = (char)Byte();
            value += c ? c : '0';
        }
        return value;
    }
};

void Check(bool condition, const char* what)
{
    if (!condition) {
        fprintf(stderr, "ini fuzz: %s\n", what);
        abort();
    }
}

HARNESS_ONLY std::string ReadAll(const std::string& path)
{
    std::string bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return bytes;
    char block[8192];
    size_t got;
    while ((got = fread(block, 1, sizeof block, file)) > 0)
        bytes.append(block, got);
    fclose(file);
    return bytes;
}

void WriteAll(const std::string& path, const unsigned char* data, size_t size)
{
    FILE* file = fopen(path.c_str(), "wb");
    Check(file != NULL, "cannot write the input file");
    if (size)
        fwrite(data, 1, size, file);
    fclose(file);
}

HARNESS_ONLY void CheckInvariants(const IniFile& store)
{
    Check(store.rangeStart <= store.rangeEnd && store.rangeEnd <= store.lineCount, "range");
    Check(store.lineCount <= (unsigned)store.tableCapacity, "table");
    for (unsigned i = 0; i < store.lineCount; ++i) {
        int capacity = store.lineCapacities[i];
        Check(capacity >= 128 && capacity % 128 == 0, "line capacity");
        int length = (int)strlen(store.lines[i]);
        Check(length < capacity, "line length");
        int read = store.readLengths ? store.readLengths[i] : 0;
        if (read) {
            Check(length < read && read < capacity && store.lines[i][read] == '\0', "read length");
        }
    }
}

// The file as the store must load it, worked out from the whole file at once:
// its encoding, the text of every line (never the mark), and the file's bytes
// from the line that stops the load (a full line buffer ending in a control
// byte) to the end of the file, or a UTF-16 file's odd last byte.
struct FileModel {
    int encoding;  // an IniFile encoding
    std::vector<std::string> lines;
    std::string unread;
};

HARNESS_ONLY int IsControlByte(unsigned char c)
{
    return c < 0x20 && c != '\t';
}

HARNESS_ONLY void PutCode(unsigned code, std::string* text)
{
    if (code < 0x80) {
        *text += (char)code;
    } else if (code < 0x800) {
        *text += (char)(0xC0 | (code >> 6));
        *text += (char)(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *text += (char)(0xE0 | (code >> 12));
        *text += (char)(0x80 | ((code >> 6) & 0x3F));
        *text += (char)(0x80 | (code & 0x3F));
    } else {
        *text += (char)(0xF0 | (code >> 18));
        *text += (char)(0x80 | ((code >> 12) & 0x3F));
        *text += (char)(0x80 | ((code >> 6) & 0x3F));
        *text += (char)(0x80 | (code & 0x3F));
    }
}

HARNESS_ONLY int EncodingOf(const unsigned char* bytes, size_t size)
{
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        return IniFile::Utf16LittleEndian;
    if (size >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
        return IniFile::Utf16BigEndian;
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return IniFile::Utf8WithMark;
    return IniFile::BytesEncoding;
}

// The file's text, and for each byte of it the file's offset of the unit it
// comes from, then where the text ends.  A file of bytes is its text, after
// the UTF-8 mark when it has one; a UTF-16 file's text is its units as
// generalized UTF-8: a pair as four bytes, any other unit as itself.
HARNESS_ONLY void TextOf(const unsigned char* bytes, size_t size, int encoding, std::string* text,
                         std::vector<size_t>* offsets)
{
    if (!IniFile::IsUtf16(encoding)) {
        size_t mark = encoding == IniFile::Utf8WithMark ? 3 : 0;
        text->assign((const char*)bytes + mark, size - mark);
        for (size_t i = mark; i <= size; ++i)
            offsets->push_back(i);
        return;
    }
    size_t end = size - ((size - 2) & 1);
    for (size_t i = 2; i < end; i += 2) {
        unsigned unit = encoding == IniFile::Utf16LittleEndian ? bytes[i] | (bytes[i + 1] << 8)
                                                               : (bytes[i] << 8) | bytes[i + 1];
        size_t before = text->size();
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < end) {
            unsigned next = encoding == IniFile::Utf16LittleEndian ? bytes[i + 2] | (bytes[i + 3] << 8)
                                                                   : (bytes[i + 2] << 8) | bytes[i + 3];
            if (next >= 0xDC00 && next <= 0xDFFF) {
                PutCode(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00), text);
                offsets->insert(offsets->end(), text->size() - before, i);
                i += 2;
                continue;
            }
        }
        PutCode(unit, text);
        offsets->insert(offsets->end(), text->size() - before, i);
    }
    offsets->push_back(end);
}

HARNESS_ONLY FileModel ModelOf(const unsigned char* file, size_t fileSize)
{
    FileModel model;
    model.encoding = EncodingOf(file, fileSize);
    std::string text;
    std::vector<size_t> offsets;
    TextOf(file, fileSize, model.encoding, &text, &offsets);
    const unsigned char* bytes = (const unsigned char*)text.data();
    size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        size_t start = i;
        while (i < size && bytes[i] != '\r' && bytes[i] != '\n')
            ++i;
        for (size_t full = 128; full <= i - start; full *= 2) {
            for (size_t at = start + full - 4; at < start + full; ++at) {
                if (IsControlByte(bytes[at])) {
                    model.unread.assign((const char*)file + offsets[start], fileSize - offsets[start]);
                    return model;
                }
            }
        }
        model.lines.push_back(std::string((const char*)bytes + start, i - start));
        // CR LF and LF LF are each one line break.
        if (i < size && ++i < size && bytes[i] == '\n')
            ++i;
    }
    model.unread.assign((const char*)file + offsets[size], fileSize - offsets[size]);
    return model;
}

// The names of the file's section headers, as lookups see them.
HARNESS_ONLY std::vector<std::string> HeaderNames(const FileModel& model)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < model.lines.size(); ++i) {
        const char* p = model.lines[i].c_str();
        while (*p == ' ' || *p == '\t')
            ++p;
        const char* end = *p == '[' ? strchr(p, ']') : NULL;
        if (end)
            names.push_back(std::string(p + 1, end));
    }
    return names;
}

// The bytes that lines from..to are saved as, in the file's encoding; the
// file's mark first for the start of the file.  The lines of a UTF-16 model
// are whole sequences.
HARNESS_ONLY std::string Joined(const FileModel& model, size_t from, size_t to, int fileStart)
{
    std::string text;
    for (size_t i = from; i < to; ++i)
        text += model.lines[i] + "\r\n";
    if (model.encoding == IniFile::BytesEncoding)
        return text;
    if (model.encoding == IniFile::Utf8WithMark)
        return (fileStart ? "\xEF\xBB\xBF" : "") + text;
    int little = model.encoding == IniFile::Utf16LittleEndian;
    std::string bytes = !fileStart ? "" : little ? "\xFF\xFE" : "\xFE\xFF";
    for (size_t i = 0; i < text.size();) {
        unsigned c = (unsigned char)text[i];
        size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        unsigned code = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        for (size_t k = 1; k < length; ++k)
            code = (code << 6) | ((unsigned char)text[i + k] & 0x3F);
        i += length;
        unsigned units[2] = {code, 0};
        int count = 1;
        if (code >= 0x10000) {
            units[0] = 0xD800 + ((code - 0x10000) >> 10);
            units[1] = 0xDC00 + ((code - 0x10000) & 0x3FF);
            count = 2;
        }
        for (int k = 0; k < count; ++k) {
            bytes += (char)(little ? units[k] & 0xFF : units[k] >> 8);
            bytes += (char)(little ? units[k] >> 8 : units[k] & 0xFF);
        }
    }
    return bytes;
}

// The change a confirmed Options dialog makes: the user's section chosen or
// added, three keys written and an optional one written where it is held.
struct Change {
    std::string section;
    std::string from;  // the section a new one starts from; empty: none
    int added;         // the loaded file lacked the section
    int step;
    int swap;
    std::string path;
};

HARNESS_ONLY std::string PickSection(const std::vector<std::string>& headers, unsigned pick)
{
    return headers.empty() || pick >= 0xF0 ? "S-1-5-21-0-0-0-1000" : headers[pick % headers.size()];
}

// Makes the change in store, which must take every write.  clean: values
// without line breaks, so that the lines of the file written can be told.
void MakeChange(IniFile& store, const Change& change)
{
    if (change.added) {
        Check(store.AddSectionFrom(change.section.c_str(), change.from.empty() ? NULL : change.from.c_str()) == 1,
              "AddSectionFrom");
    } else {
        Check(store.SelectSection(change.section.c_str()) == 1, "SelectSection");
    }
    Check(store.SetInt("Step", change.step, 0) == 1, "SetInt Step");
    Check(store.SetInt("SwapButtons", change.swap, 0) == 1, "SetInt SwapButtons");
    Check(store.SetString("WinampPath", change.path.c_str(), 0) == 1, "SetString WinampPath");
    Check(store.ReplaceInt("MediaKeys", 0) == 1, "ReplaceInt MediaKeys");
}

Change ReadChange(IniFile& store, const FileModel& model, Input& in, int clean)
{
    std::vector<std::string> headers = HeaderNames(model);
    Change change;
    change.section = PickSection(headers, in.Byte());
    unsigned from = in.Byte();
    if (from != 0xFF)
        change.from = PickSection(headers, from);
    change.added = !store.SelectSection(change.section.c_str());
    unsigned value = in.Byte();
    change.step = (int)(value % 100 + 1);
    change.swap = (int)(value >> 7);
    change.path = in.Value();
    for (size_t i = 0; clean && i < change.path.size(); ++i) {
        if (change.path[i] == '\r' || change.path[i] == '\n')
            change.path[i] = ' ';
    }
    return change;
}

// Loaded as the model says, then changed in one section and saved: everything
// before and after that section comes back byte for byte.
void CheckChangeKeepsTheRest(IniFile& store, const FileModel& model, const Change& change, const std::string& path)
{
    size_t start = model.lines.size();
    size_t end = start;
    if (!change.added) {
        store.SelectSection(change.section.c_str());
        start = store.rangeStart;
        end = store.rangeEnd;
    }
    MakeChange(store, change);
    CheckInvariants(store);
    Check(store.Save() == 1, "save after a change");
    std::string saved = ReadAll(path);
    std::string before = Joined(model, 0, start, 1);
    std::string after = Joined(model, end, model.lines.size(), 0) + model.unread;
    Check(saved.size() >= before.size() + after.size(), "saved file too short");
    Check(saved.compare(0, before.size(), before) == 0, "lines before the section");
    Check(saved.compare(saved.size() - after.size(), after.size(), after) == 0, "lines after the section");
}

HARNESS_ONLY std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The change made in a store that loaded another file (the one now at path)
// and saved after that file took the place of its own: the file gets exactly
// what the same change makes in it directly, and every line of it but those
// of the keys written comes back byte for byte, in its place.
void CheckChangeGoesIntoTheOtherFile(IniFile& store, const Change& change, const FileModel& other,
                                     const std::string& path, unsigned flags)
{
    MakeChange(store, change);
    CheckInvariants(store);
    std::string expected;
    size_t start = other.lines.size();
    size_t end = start;
    std::vector<size_t> written;
    {
        // The other file in a place of its own, changed there directly.
        std::string directPath = path + ".direct";
        std::string otherBytes = ReadAll(path);
        WriteAll(directPath, (const unsigned char*)otherBytes.data(), otherBytes.size());
        IniFile direct(directPath.c_str(), flags & 1, (flags >> 1) & 1);
        Check(direct.lineCount == other.lines.size(), "other file's lines loaded");
        Change same = change;
        same.added = !direct.SelectSection(change.section.c_str());
        if (!same.added) {
            start = direct.rangeStart;
            end = direct.rangeEnd;
            const char* keys[] = {"Step", "SwapButtons", "WinampPath", "MediaKeys"};
            for (const char* key : keys) {
                unsigned line;
                int offset;
                if (direct.caseSensitive ? direct.FindKey(key, &line, &offset) : direct.FindKeyNoCase(key, &line, &offset))
                    written.push_back(line);
            }
        }
        // A section the other file lacks is made from its own sections, or
        // plainly when the first file had the section.
        if (!change.added)
            same.from.clear();
        MakeChange(direct, same);
        Check(direct.Save() == 1, "direct save");
        expected = ReadAll(directPath);
        remove(directPath.c_str());
    }
    Check(store.Save() == 1, "save into the other file");
    std::string saved = ReadAll(path);
    Check(saved == expected, "the change as made in the other file directly");

    std::string before = Joined(other, 0, start, 1);
    std::string after = Joined(other, end, other.lines.size(), 0) + other.unread;
    Check(saved.size() >= before.size() + after.size(), "merged file too short");
    Check(saved.compare(0, before.size(), before) == 0, "other file's lines before the section");
    Check(saved.compare(saved.size() - after.size(), after.size(), after) == 0, "other file's lines after the section");
    // Inside the section, every line but a written key's, in order.
    std::string middle = saved.substr(before.size(), saved.size() - before.size() - after.size());
    if (IniFile::IsUtf16(other.encoding)) {
        std::string text;
        std::vector<size_t> offsets;
        middle.insert(0, other.encoding == IniFile::Utf16LittleEndian ? "\xFF\xFE" : "\xFE\xFF");
        TextOf((const unsigned char*)middle.data(), middle.size(), other.encoding, &text, &offsets);
        middle = text;
    }
    std::vector<std::string> body = SplitLines(middle);
    size_t next = 0;
    for (size_t i = start; i < end; ++i) {
        bool isWritten = false;
        for (size_t line : written)
            isWritten = isWritten || line == i;
        if (isWritten)
            continue;
        while (next < body.size() && body[next] != other.lines[i])
            ++next;
        Check(next < body.size(), "other file's line inside the section");
        ++next;
    }
}

void RunOperation(IniFile& store, Input& in)
{
    unsigned op = in.Byte() % 15;
    std::string key = in.Key();
    bool simpleKey = !key.empty() && key[0] != ' ' && key[0] != '\t';
    switch (op) {
    case 0:
        store.SelectSection(key.c_str());
        break;
    case 1:
        store.AddSection(key.c_str());
        break;
    case 2: {
        std::string value = in.Value();
        if (store.SetString(key.c_str(), value.c_str(), 0) && simpleKey) {
            const char* read = store.GetValue(key.c_str(), 0);
            Check(read && value == read, "SetString then GetValue");
        }
        store.SetString(key.c_str(), value.c_str(), in.Byte() & 1);
        break;
    }
    case 3: {
        int value = (int)in.Long();
        int forceNew = in.Byte() & 1;  // a forced new line is not the first one found
        if (store.SetInt(key.c_str(), value, forceNew) && simpleKey && value >= 0 && !forceNew) {
            int read = -1;
            Check(store.GetInt(key.c_str(), &read) == 1 && read == value, "SetInt then GetInt");
        }
        break;
    }
    case 4:
        free(store.GetString(key.c_str()));
        break;
    case 5: {
        int lowest = (int)in.Long();
        int highest = (int)in.Long();
        int value = store.GetIntInRange(key.c_str(), lowest, highest, 17);
        Check(value == 17 || (lowest <= value && value <= highest), "GetIntInRange");
        break;
    }
    case 6:
        store.InsertLine(in.Byte() % (store.lineCount + 2), (int)in.Word() - 100);
        break;
    case 7: {
        unsigned value = in.Long();
        int swap = in.Byte() & 1;
        if (store.SetColor(key.c_str(), value, swap) && simpleKey) {
            unsigned expected = swap ? value & 0xFFFFFF : value < 0x1000000 ? value : 0x123;
            Check(store.GetColor(key.c_str(), 0x123, swap) == expected, "SetColor then GetColor");
        }
        break;
    }
    case 8: {
        std::vector<unsigned char> bytes(in.Byte() + 1);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = (unsigned char)in.Byte();
        int count = (int)in.Byte() % (int)bytes.size();
        int forceNew = in.Byte() & 1;
        if (store.SetHexBytes(key.c_str(), &bytes[0], count, forceNew) && simpleKey && count > 0 && !forceNew) {
            std::vector<unsigned char> read(count);
            Check(store.GetHexBytes(key.c_str(), &read[0], count) == count, "SetHexBytes count");
            Check(memcmp(&read[0], &bytes[0], count) == 0, "SetHexBytes bytes");
        }
        break;
    }
    case 9: {
        unsigned char buffer[64];
        int size = (int)(in.Byte() % 65);
        int count = store.GetHexBytes(key.c_str(), buffer, size);
        Check(count >= 0 && count <= size, "GetHexBytes count");
        break;
    }
    case 10:
        if (in.Byte() == 0x5A)
            store.Clear();
        break;
    case 11: {
        unsigned line = 0;
        int offset = 0;
        if (store.FindKey(key.c_str(), &line, &offset) || store.FindKeyNoCase(key.c_str(), &line, &offset)) {
            Check(line >= store.rangeStart && line < store.rangeEnd, "FindKey line");
            Check(offset >= 0 && offset <= (int)strlen(store.lines[line]), "FindKey offset");
        }
        break;
    }
    case 12:
        store.GetValue(key.c_str(), in.Byte() & 1);
        break;
    case 13:
        store.SelectSection(NULL);
        break;
    default:
        store.GetInt(key.c_str(), NULL);
        break;
    }
    CheckInvariants(store);
}

// A file from the input: its length (two bytes, little end first) and its
// bytes, after the mark that encoding's low two bits choose (1: UTF-16 little
// end first, 2: UTF-16 big end first, 3: UTF-8; 0: none).
std::string FileOf(Input& in, unsigned encoding)
{
    static const char* const marks[] = {"", "\xFF\xFE", "\xFE\xFF", "\xEF\xBB\xBF"};
    size_t size = in.Word();
    if (size > in.size)
        size = in.size;
    std::string file = marks[encoding & 3];
    file.append((const char*)in.data, size);
    in.data += size;
    in.size -= size;
    return file;
}

#ifndef _WIN32
std::string OwnFolder;

// Empty by then: every input removes its files.
void RemoveOwnFolder()
{
    rmdir(OwnFolder.c_str());
}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    static std::string path;
    if (path.empty()) {
#ifdef _WIN32
        std::string folder;
        unsigned id = (unsigned)GetCurrentProcessId();
#else
        // Every save flushes the file to disk; in memory that costs nothing.
        // make fuzz names a folder of its own there, so that the files of an
        // input that crashed go when the run ends.
        const char* own = getenv("QV_FUZZ_FILES");
        std::string folder = own && *own ? std::string(own) + "/"
                             : access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "/tmp/";
        unsigned id = (unsigned)getpid();
        // A folder for each process: the workers of make fuzz make, rename and
        // remove files for every input, and in one shared folder they would
        // wait on each other's changes to it.
        folder += "qv-ini-fuzz-" + std::to_string(id) + "/";
        mkdir(folder.c_str(), 0700);
        OwnFolder = folder;
        atexit(RemoveOwnFolder);
#endif
        path = folder + "qv-ini-fuzz-" + std::to_string(id) + ".ini";
    }
    Input in = {data, size};
    unsigned flags = in.Byte();
    int merge = (flags >> 2) & 1;
    std::string file = FileOf(in, flags >> 3);
    WriteAll(path, (const unsigned char*)file.data(), file.size());
    FileModel model = ModelOf((const unsigned char*)file.data(), file.size());

    {
        IniFile store(path.c_str(), flags & 1, (flags >> 1) & 1);
        CheckInvariants(store);
        Check(store.lineCount == model.lines.size(), "lines loaded");
        Check(model.unread == std::string(store.unreadBytes ? store.unreadBytes : "", store.unreadSize),
              "unread bytes");
        for (unsigned i = 0; i < store.lineCount; ++i)
            Check(strcmp(store.lines[i], model.lines[i].c_str()) == 0, "line text");
        Change change = ReadChange(store, model, in, merge);
        if (merge) {
            std::string otherFile = FileOf(in, flags >> 5);
            WriteAll(path, (const unsigned char*)otherFile.data(), otherFile.size());
            FileModel other = ModelOf((const unsigned char*)otherFile.data(), otherFile.size());
            CheckChangeGoesIntoTheOtherFile(store, change, other, path, flags);
        } else {
            CheckChangeKeepsTheRest(store, model, change, path);
        }
        for (int steps = 0; in.size && steps < 200; ++steps)
            RunOperation(store, in);
        // Nobody wrote the file since the save: the store's own text goes to
        // it, which must always be written.  After a save into another's
        // file the changes go into that file, where one may fail to fit (a
        // byte list behind a key too far to the right): the file then stays.
        std::string before = ReadAll(path);
        store.changed = 1;
        if (store.Save() != 1) {
            Check(merge, "save");
            Check(ReadAll(path) == before, "a failed save changed the file");
        }
    }
    // The first save may hold CR or LF inside values; from the second on, a
    // file must load and save to the very same bytes.
    std::string saved;
    for (int round = 0; round < 2; ++round) {
        IniFile reloaded(path.c_str(), 0, 0);
        CheckInvariants(reloaded);
        reloaded.changed = 1;
        Check(reloaded.Save() == 1, "save again");
        if (round == 0)
            saved = ReadAll(path);
    }
    Check(ReadAll(path) == saved, "a saved file saves again to other bytes");
    remove(path.c_str());
    return 0;
}
