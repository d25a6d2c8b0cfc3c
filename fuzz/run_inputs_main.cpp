// A fuzz target built without libFuzzer: runs every file named (a folder: each
// file in it) once, or with no argument the target's own seeds, so the
// targets build and run with every compiler and under the normal tests.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    std::vector<fs::path> inputs;
    for (int k = 1; k < argc; ++k) {
        const fs::path named = fs::absolute(argv[k]);
        if (fs::is_directory(named)) {
            for (const auto& entry : fs::directory_iterator(named))
                inputs.push_back(entry.path());
        } else {
            inputs.push_back(named);
        }
    }
    if (argc >= 3 && fs::path(argv[1]) == "--write-seeds")
        inputs.clear();
    LLVMFuzzerInitialize(&argc, &argv);
    if (argc == 1) {
        const std::vector<FuzzSeed> seeds = FuzzSeeds();
        for (const FuzzSeed& seed : seeds)
            LLVMFuzzerTestOneInput(seed.bytes.data(), seed.bytes.size());
        std::printf("ran %zu seeds\n", seeds.size());
        return 0;
    }
    for (const fs::path& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("ran %zu inputs\n", inputs.size());
    return 0;
}
