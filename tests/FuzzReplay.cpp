// Feeds every file of a kept fuzzing corpus to a fuzz target once, so that the
// inputs the fuzzer found worth keeping stay tested in every build.
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <vector>
#include <dirent.h>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size);

static int ReplayFile(const std::string& path)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return 0;
    std::vector<unsigned char> bytes;
    unsigned char block[4096];
    size_t got;
    while ((got = fread(block, 1, sizeof block, file)) > 0)
        bytes.insert(bytes.end(), block, block + got);
    fclose(file);
    LLVMFuzzerTestOneInput(bytes.empty() ? NULL : &bytes[0], bytes.size());
    return 1;
}

int main(int argc, char** argv)
{
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        DIR* dir = opendir(argv[i]);
        if (!dir) {
            replayed += ReplayFile(argv[i]);
            continue;
        }
        while (struct dirent* entry = readdir(dir)) {
            if (entry->d_name[0] != '.')
                replayed += ReplayFile(std::string(argv[i]) + "/" + entry->d_name);
        }
        closedir(dir);
    }
    printf("replayed %d inputs\n", replayed);
    return replayed > 0 ? 0 : 1;
}
