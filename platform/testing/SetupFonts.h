#pragma once
// The fonts scripts/setup installs, and no others, as a fontconfig configuration of their own:
// a test whose result must not depend on the fonts a machine has beyond them hands
// ConfigFile() to gfx::Font::UseConfiguration. The font packages are the "fonts-…" names in
// scripts/setup's package list, their font files as dpkg lists them; the folder holds links
// to those files and fontconfig's cache.
#include "platform/testing/TempFolder.h"

#include <string>

namespace testing_support {

class SetupFonts {
public:
    SetupFonts();

    // Empty when the configuration is ready; otherwise what is missing.
    const std::string& Problem() const noexcept { return problem_; }
    // True when the machine cannot list a package's files at all (no dpkg): nothing to check
    // against, as opposed to a font package scripts/setup names but nobody installed.
    bool Unsupported() const noexcept { return unsupported_; }
    const std::string& ConfigFile() const noexcept { return config_; }

private:
    TempFolder folder_{"korvandale-fonts"};
    std::string problem_, config_;
    bool unsupported_ = false;
};

} // namespace testing_support
