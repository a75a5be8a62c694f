// The network tool's settings file Zellforn.ini through Load_Projector_Ini_File. The first
// byte chooses how many of four interfaces the device list holds (1 … 4: "Lab", "Stage", an
// unnamed one, then "Off", which is not usable), the rest is the file: each listed interface
// costs the load and the saves a few thousand keys, so most inputs list fewer than four, and
// every one still reaches all of the reader. Whatever the bytes, the load ends in time
// proportional to the file (a section count is only a number), every usable interface has its
// node counts within their bounds and tables built from its nodes, the unusable one keeps its
// values; what was loaded, saved, loaded over the defaults and saved again, saves the same
// bytes (checked once for each state loaded).
#include "FuzzSupport.h"

#include "nettool/driver/NetDevice.h"
#include "nettool/workshop/ProjectorParameters.h"
#include "nettool/workshop/SettingsFile.h"
#include "platform/win/ProfileFile.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

using namespace zellforn;

namespace {

constexpr int kListed = 4;
constexpr int kUnusable = 3;

void List(int pos, const char* id, const char* name, bool usable) {
    NetDevice& d = NetDevices[static_cast<size_t>(pos)];
    HandleTable[static_cast<size_t>(pos)] = pos + 1;
    d.link_ok = usable ? 1 : 0;
    std::snprintf(d.id_text, sizeof d.id_text, "%s", id);
    std::snprintf(d.friendly_name, sizeof d.friendly_name, "%s", name);
    std::snprintf(d.ip_text, sizeof d.ip_text, "127.0.0.%d", pos + 2);
    OpenDeviceHandles[static_cast<size_t>(pos)] = pos + 1;
}

// The device list, once (the input chooses how many of it are listed).
void SetUp() {
    static const bool done = [] {
        Init_Driver_Records();
        List(0, "AAAAAAAA:00000001:00000002", "Lab", true);
        List(1, "CCCCCCCC:00000001:00000002", "Stage", true);
        List(2, "DDDDDDDD:00000001:00000002", "", true);
        List(kUnusable, "EEEEEEEE:00000001:00000002", "Off", false);
        Rebuild_Slot_Handles();
        OpenDeviceCount = kListed;
        return true;
    }();
    (void)done;
}

// The defaults with their tables, built once (a build takes longer than the whole load).
const ProjectorParameters& BuiltDefaults() {
    static const ProjectorParameters built = [] {
        ProjectorParameters p{};
        Default_Projector_Parameters(p);
        Build_Color_Tables(p);
        return p;
    }();
    return built;
}

void Defaults() {
    GlobalMasterLevel = 1.0;
    for (int pos = 0; pos < kListed; ++pos)
        std::memcpy(&NetDevices[static_cast<size_t>(pos)].ProjectorParameters, &BuiltDefaults(), sizeof(ProjectorParameters));
}

// Copies and comparisons byte for byte, padding included, so no field can be missed.
void Copy(ProjectorParameters& to, const ProjectorParameters& from) { std::memcpy(&to, &from, sizeof to); }
bool SameBytes(const ProjectorParameters& a, const ProjectorParameters& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string Save() {
    fuzz::Require(Write_Projector_Ini_File(), "the settings file can be written");
    fuzz::Settle(Settings_File_Path());
    return fuzz::ReadFile(Settings_File_Path());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The settings file lives in the current folder: each input runs in the scratch folder and
    // gives the current folder back (changed for the whole run, seeds named by a relative path
    // could no longer be read, and libFuzzer fuzzed from an empty input alone).
    static const std::string folder = [] {
        std::string f = fuzz::ScratchPath("zellforn-ini");
        std::filesystem::create_directories(f);
        return f;
    }();
    const fuzz::InFolder here(folder);
    SetUp();
    fuzz::Input in(data, size);
    const int listed = 1 + in.Byte() % kListed;
    const std::string_view file = in.Rest();
    OpenDeviceCount = listed;
    Defaults();
    static ProjectorParameters unusable, rebuilt;
    Copy(unusable, NetDevices[kUnusable].ProjectorParameters);
    fuzz::WriteFile(Settings_File_Path(), file);
    win::ClearProfileCache();
    {
        fuzz::AllocationScope scope;
        Load_Projector_Ini_File();
        fuzz::RequireProportional(scope, file.size(), 1u << 20, 32, "Zellforn.ini's reading stays proportional to its size");
    }
    fuzz::Require(SameBytes(NetDevices[kUnusable].ProjectorParameters, unusable), "an unusable interface keeps its values");
    for (int pos = 0; pos < listed; ++pos) {
        const ProjectorParameters& p = NetDevices[static_cast<size_t>(pos)].ProjectorParameters;
        for (const ColorBlock& b : p.colors) {
            fuzz::Require(b.curve_points >= 2 && b.curve_points <= kMaxCurvePoints, "curve node counts stay in 2 .. 8");
            fuzz::Require(b.HSV_points >= 2 && b.HSV_points <= kMaxHsvPoints, "hue node counts stay in 2 .. 50");
        }
        // An interface no section matched keeps the defaults, tables built from them.
        if (pos == kUnusable || SameBytes(p, BuiltDefaults())) continue;
        Copy(rebuilt, p);
        Build_Color_Tables(rebuilt);
        fuzz::Require(SameBytes(rebuilt, p), "every usable interface's tables are built from its nodes");
    }

    // Saved, loaded over the defaults and saved again: the same bytes. Once for each state
    // (the values loaded for the interfaces listed): most inputs of a run load a state seen a
    // moment before (a damaged key keeps its default, a section no interface matches), and the
    // two saves and the load back were nearly all of such an input. The save merges into the
    // input's own file, so a state met again with other lines around it goes unchecked against
    // those lines; the profile writer's merging of odd files has its own target (`settings`).
    static fuzz::CheckedStates checked;
    static std::string state;
    state.assign(reinterpret_cast<const char*>(&listed), sizeof listed);
    state.append(reinterpret_cast<const char*>(&GlobalMasterLevel), sizeof GlobalMasterLevel);
    for (int pos = 0; pos < listed; ++pos)
        state.append(reinterpret_cast<const char*>(&NetDevices[static_cast<size_t>(pos)].ProjectorParameters), sizeof(ProjectorParameters));
    if (checked.Contains(state)) {
        win::ClearProfileCache();
        return 0;
    }
    const std::string once = Save();
    Defaults();
    win::ClearProfileCache();
    Load_Projector_Ini_File();
    fuzz::Require(Save() == once, "settings loaded and saved save the same bytes");
    checked.Add(state);
    // The next input's load starts from an empty cache anyway; emptied now, an input ends
    // with as many blocks as it began with, and libFuzzer does not run it again to look for
    // a leak.
    win::ClearProfileCache();
    return 0;
}
