// The fuzz targets without libFuzzer: each input named on the command line, or found below a
// folder named there, is given to the target once, in name order. The normal build runs every
// target this way over its seeds and regression inputs as a test, sharing the libraries the
// tests use; fuzzing itself, and the same run under the sanitizers, take the fuzz build.
#include "FuzzSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::filesystem::path> Inputs(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        if (std::filesystem::is_directory(arg)) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(arg))
                if (e.is_regular_file() && e.path().filename().string().front() != '.') files.push_back(e.path());
        } else if (std::filesystem::is_regular_file(arg)) {
            files.push_back(arg);
        } else {
            std::fprintf(stderr, "no such input: %s\n", argv[i]);
            std::exit(2);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv) {
    // Run as a test, the scratch folder lies under TMPDIR like every test's.
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) setenv("FUZZ_SCRATCH_DIR", tmp, 0);
    const auto files = Inputs(argc, argv);
    if (files.empty()) {
        std::fprintf(stderr, "usage: %s <input file or folder>... (no inputs found)\n", argv[0]);
        return 2;
    }
    for (const auto& f : files) {
        const std::string bytes = fuzz::ReadFile(f.string());
        if (bytes.size() != std::filesystem::file_size(f)) {
            std::fprintf(stderr, "cannot read %s\n", f.c_str());
            return 2;
        }
        std::fprintf(stderr, "input %s (%zu bytes)\n", f.c_str(), bytes.size());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu inputs passed\n", files.size());
    return 0;
}
