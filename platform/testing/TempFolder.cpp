/*
 * Chooses the root for temporary folders, makes a uniquely named one there and removes it in the
 * destructor. Paths handed out by the methods are of use only while the object lives.
 */
#include "platform/testing/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <stdlib.h>

namespace testing_support {

namespace fs = std::filesystem;

fs::path TempRoot() {
    if (const char* env = std::getenv("TMPDIR"); env && *env) {
        std::error_code ec;
        if (fs::is_directory(env, ec)) return fs::path(env);
    }
    std::error_code ec;
    fs::path system = fs::temp_directory_path(ec);
    return ec ? fs::path("/tmp") : system;
}

TempFolder::TempFolder(std::string_view prefix) {
    std::string pattern = (TempRoot() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp writes the characters it chose over the six X, so pattern holds the real path
    // afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder " + pattern);
    dir_ = pattern;
    text_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code form reports a failed removal without throwing; an exception leaving a
    // destructor would end the program.
    fs::remove_all(dir_, ignored);
}

std::string TempFolder::MakeDir(std::string_view name) const {
    const std::string p = Path(name);
    fs::create_directories(p);
    return p;
}

std::string TempFolder::WriteFile(std::string_view name, std::string_view bytes) const {
    const std::string p = Path(name);
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + p);
    return p;
}

} // namespace testing_support
