#pragma once
// A private temporary folder for a test or a benchmark: a fresh folder with a unique name in
// TempRoot(), removed with everything in it when the object ends. Every test folder of the
// suite comes from here, so runs side by side never share one.
#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

// Where temporary folders go: $TMPDIR when it names an existing folder, else the system's.
std::filesystem::path TempRoot();

class TempFolder {
public:
    // A folder named `<prefix>-XXXXXX` (six random characters) in TempRoot(); throws
    // std::runtime_error when it cannot be made.
    explicit TempFolder(std::string_view prefix = "korvandale-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Dir() const noexcept { return dir_; }
    const std::string& String() const noexcept { return text_; }
    // A path inside the folder (not created).
    std::string Path(std::string_view name) const { return (dir_ / std::string(name)).string(); }
    // Creates a subfolder (with its parents) and returns its path.
    std::string MakeDir(std::string_view name) const;
    // Writes a file with `bytes` and returns its path.
    std::string WriteFile(std::string_view name, std::string_view bytes) const;

private:
    std::filesystem::path dir_;
    std::string text_;
};

} // namespace testing_support
