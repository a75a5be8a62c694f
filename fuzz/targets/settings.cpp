// Settings files through the private-profile functions. Whatever the file holds, setting
// one key reads back as set, every other key reads as before, and setting it again to the
// same value leaves the file's bytes alone.
//
// The editor's full save collects its writes in a batch and replaces the file once; a write
// made while the save waits joins the batch. So the key set above is written while a batch
// of up to seven keys of the output sections (optimisation, routing, devices, zones, geometry
// with its odd key names) is queued: until the commit the file keeps its bytes and the key
// reads as set; after it every batched key reads back its value (singles in the file's
// encoding, the value times 10000) unless the direct write set the same key later, the direct
// write reads as set, and every other key reads as before.
#include "FuzzSupport.h"

#include "platform/win/ProfileFile.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Snapshot = std::vector<std::pair<std::pair<std::string, std::string>, std::string>>;

constexpr size_t kBuffer = 1u << 20;

// Every key with its value. One reader answers all look-ups as the single functions would:
// a file written a moment ago is not cached, so each single call would parse it again.
Snapshot Read(const std::string& file) {
    Snapshot all;
    const win::ProfileReader reader(file);
    for (const std::string& s : reader.SectionNames())
        for (const std::string& k : reader.KeyNames(s)) all.push_back({{s, k}, reader.String(s, k, "<none>", kBuffer)});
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

// The output sections' key shapes, as the editor writes them.
struct PassKey {
    std::string section, key;
    bool text;
};

PassKey MakePassKey(uint8_t shape, uint8_t index) {
    const std::string o = std::to_string(index % 16), s = std::to_string((index / 16) % 16);
    const std::string k = std::to_string(index % 4), c = std::to_string(index % 3);
    switch (shape % 10) {
    case 0: return {"Optionen_Optimierung", "NoPointValue(" + o + "," + k + ")", false};
    case 1: return {"Optionen_Optimierung", "Steigung" + o + "_" + c, false};
    case 2: return {"Optionen_Hardware", "Zuordnung_Spurseite_2_Logischespur(" + s + "," + o + ")", false};
    case 3: return {"Optionen_Hardware", "Device.DeviceName_" + o, true};
    case 4: return {"OptionenSonstige", "DevicesSchlie\xDF" "enWennLaserAus", false};
    case 5: return {"OptionenAusgabe", "\xDC" "bergangsBreite(" + o + ")", false};
    case 6: return {"Geometriekorrektur(" + o + ")", "SpiegelnY(", false};
    case 7: return {"Geometriekorrektur(" + o + ")", "TrapezX(", false};
    case 8: return {"Optionen_4_frmdmx", "DMX_OutputDevice", true};
    default: return {"OptionenAusgabe", "AudienceZone0(" + o + "," + k + "," + c + ")", false};
    }
}

// A value as the save writes it: a text, or a single times 10000 rounded half to even.
std::string PassValue(bool text, uint8_t b) {
    if (text) return b % 5 == 0 ? "No Device" : "dev " + std::to_string(b);
    const float single = static_cast<float>(static_cast<int8_t>(b)) * 0.3f;
    return std::to_string(std::lrint(static_cast<double>(single) * 10000.0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t pick = in.Byte();
    std::string section = Name(in, "Neu");
    std::string key = Name(in, "Wert");
    const std::string value = "v" + std::to_string(in.Byte());
    // The save pass's writes: a count, then shape, index and value of each.
    std::vector<std::pair<PassKey, std::string>> pass;
    for (int n = in.Byte() % 8; n > 0; --n) {
        const uint8_t shape = in.Byte(), index = in.Byte(), wert = in.Byte();
        PassKey key = MakePassKey(shape, index);
        std::string text = PassValue(key.text, wert);
        pass.push_back({std::move(key), std::move(text)});
    }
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
    win::ProfileBatch batch(file);
    for (const auto& [k, v] : pass) fuzz::Require(batch.Write(k.section, k.key, v), "the save's keys can be queued");
    if (!win::WritePrivateProfileString(section, key, value, file)) {  // names the file cannot carry
        win::ClearProfileCache();
        return 0;
    }
    fuzz::Require(win::GetPrivateProfileString(section, key, "<none>", kBuffer, file) == value,
                  "a key set while the save waits reads as set at once");
    fuzz::Require(fuzz::ReadFile(file) == in.Rest(), "the file keeps its bytes until the save's commit");
    fuzz::Require(batch.Commit(), "the save's batch replaces the file");

    // The value each batched key must read: the batch's last write of it, or the direct write
    // that came after.
    const auto direct = [&](const std::string& s, const std::string& k) {
        return win::ProfileNamesEqual(s, section) && win::ProfileNamesEqual(k, key);
    };
    auto batched = [&](const std::string& s, const std::string& k) -> const std::string* {
        if (direct(s, k)) return &value;
        const std::string* found = nullptr;
        for (const auto& [pk, v] : pass)
            if (win::ProfileNamesEqual(pk.section, s) && win::ProfileNamesEqual(pk.key, k)) found = &v;
        return found;
    };
    fuzz::Require(win::GetPrivateProfileString(section, key, "<none>", kBuffer, file) == value,
                  "a key set while the save waits reads back as set");
    const win::ProfileReader after(file);
    for (const auto& [pk, v] : pass)
        fuzz::Require(after.String(pk.section, pk.key, "<none>", kBuffer) == *batched(pk.section, pk.key),
                      "a key of the save reads back as last written");
    for (const auto& [name, old] : before) {
        if (batched(name.first, name.second)) continue;
        fuzz::Require(after.String(name.first, name.second, "<none>", kBuffer) == old,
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
