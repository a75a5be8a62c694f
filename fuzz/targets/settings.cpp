// Settings files through the private-profile functions. Whatever the file holds, setting
// one key reads back as set, every other key reads as before, and setting it again to the
// same value leaves the file's bytes alone.
#include "FuzzSupport.h"

#include "platform/win/ProfileFile.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Snapshot = std::vector<std::pair<std::pair<std::string, std::string>, std::string>>;

constexpr size_t kBuffer = 1u << 20;

Snapshot Read(const std::string& file) {
    Snapshot all;
    for (const std::string& s : win::GetPrivateProfileSectionNames(file))
        for (const std::string& k : win::GetPrivateProfileKeyNames(s, file))
            all.push_back({{s, k}, win::GetPrivateProfileString(s, k, "<none>", kBuffer, file)});
    return all;
}

std::string Name(fuzz::Input& in, const char* fallback) {
    std::string s;
    for (int n = in.Byte() % 6; n > 0; --n) s += "AbZz09_ .;[]=\xC4\xE4"[in.Byte() % 16];
    // Blanks around a name are not part of it.
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s.empty() ? fallback : s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t pick = in.Byte();
    std::string section = Name(in, "Neu");
    std::string key = Name(in, "Wert");
    const std::string value = "v" + std::to_string(in.Byte());
    const std::string file = fuzz::ScratchPath("s.ini");
    fuzz::WriteFile(file, in.Rest());
    win::ClearProfileCache();

    Snapshot before;
    {
        fuzz::AllocationScope scope;
        before = Read(file);
        fuzz::RequireProportional(scope, in.Rest().size(), 1u << 20, 256,
                                  "a settings file's memory stays proportional to its size");
    }
    // An existing key half of the time, else names of the fuzzer's choice.
    if ((pick & 1) && !before.empty()) {
        section = before[(pick >> 1) % before.size()].first.first;
        key = before[(pick >> 1) % before.size()].first.second;
    }
    if (!win::WritePrivateProfileString(section, key, value, file)) {  // names the file cannot carry
        win::ClearProfileCache();
        return 0;
    }

    fuzz::Require(win::GetPrivateProfileString(section, key, "<none>", kBuffer, file) == value,
                  "a key that was set reads back as set");
    for (const auto& [name, old] : before) {
        if (win::ProfileNamesEqual(name.first, section) && win::ProfileNamesEqual(name.second, key)) continue;
        fuzz::Require(win::GetPrivateProfileString(name.first, name.second, "<none>", kBuffer, file) == old,
                      "setting one key leaves every other key as it was");
    }
    const std::string once = fuzz::ReadFile(file);
    fuzz::Require(win::WritePrivateProfileString(section, key, value, file), "setting a key again succeeds");
    fuzz::Require(fuzz::ReadFile(file) == once, "setting a key to its own value leaves the file alone");
    // The next input starts from an empty cache anyway; emptied now, an input ends with as
    // many blocks as it began with, and libFuzzer does not run it again to look for a leak.
    win::ClearProfileCache();
    return 0;
}
