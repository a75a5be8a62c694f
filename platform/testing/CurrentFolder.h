#pragma once
// A private temporary folder that is the current folder while the object lives, for code that
// reads and writes its files beside the program; the old current folder is current again (and
// the folder removed) when it ends.
#include "platform/testing/TempFolder.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace testing_support {

class CurrentFolder : public TempFolder {
public:
    explicit CurrentFolder(std::string_view prefix) : TempFolder(prefix), old_(std::filesystem::current_path()) {
        std::filesystem::current_path(Dir());
    }
    ~CurrentFolder() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
    }

private:
    std::filesystem::path old_;
};

} // namespace testing_support
