/*
 * Turns the [Drives] section into a sorted list of letter and folder pairs. Each key is checked,
 * then its value is read, checked and trimmed; a failing entry is skipped, so one bad line does
 * not spoil the rest.
 */
#include "platform/win/DriveLetters.h"

#include "platform/win/Folders.h"
#include "platform/win/ProfileFile.h"

#include <algorithm>
#include <cctype>

namespace win {

std::string DriveLettersPath() {
    std::string path = Environ("KORVANDALE_DRIVES");
    if (!path.empty()) return path;
    return ConfigFolder() + "/drives.ini";
}

std::vector<DriveLetter> ConfiguredDriveLetters() { return ConfiguredDriveLetters(DriveLettersPath()); }

std::vector<DriveLetter> ConfiguredDriveLetters(const std::string& file) {
    constexpr const char* kSection = "Drives";
    std::vector<DriveLetter> letters;
    for (const std::string& key : GetPrivateProfileKeyNames(kSection, file)) {
        // Keys of any other length become 0, which isalpha rejects; codes above 127 are refused
        // whatever the locale.
        const unsigned char c = key.size() == 1 ? static_cast<unsigned char>(key[0]) : 0;
        if (c > 127 || !std::isalpha(c)) continue;
        std::string folder = GetPrivateProfileString(kSection, key, "", 4096, file);
        if (folder.empty() || folder[0] != '/') continue;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        // `D=/media/shows/` ends up as "d:" with "/media/shows".
        const std::string name = std::string(1, static_cast<char>(std::tolower(c))) + ":";
        // A letter named twice (d and D): the first one counts, as for any key.
        if (std::any_of(letters.begin(), letters.end(), [&](const DriveLetter& d) { return d.name == name; })) continue;
        letters.push_back({name, folder});
    }
    std::sort(letters.begin(), letters.end(), [](const DriveLetter& a, const DriveLetter& b) { return a.name < b.name; });
    return letters;
}

} // namespace win
