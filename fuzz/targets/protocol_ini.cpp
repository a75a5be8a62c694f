// The protocol settings file (ZellfornProtocol.ini) through Load_Protocol_Constants, over the
// default values. Whatever the bytes, a readable file loads; a key the file does not name
// keeps its value, and so does a malformed one (with a problem line naming it); the stream
// seed never becomes all zero. The values read, written back as the file's keys in hex, load
// over other starting values to the same values.
#include "FuzzSupport.h"

#include "nettool/driver/ProtocolConstants.h"
#include "platform/vb/Strings.h"
#include "platform/win/ProfileFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace zellforn;

namespace {

bool Same(const ProtocolConstants& a, const ProtocolConstants& b) {
    return a.packet_key == b.packet_key && a.stream_seed == b.stream_seed && a.identity_mask == b.identity_mask &&
           a.device_id_mask == b.device_id_mask && a.application_mode_word == b.application_mode_word &&
           a.bootloader_mode_word == b.bootloader_mode_word && a.program_guard_word == b.program_guard_word &&
           a.control_guard == b.control_guard && a.sample_scramble == b.sample_scramble &&
           a.container_key == b.container_key && a.network_mode_switch == b.network_mode_switch &&
           a.reply_id_check == b.reply_id_check;
}

template <class Words>
std::string Hex(const Words& words, const char* format) {
    std::string out;
    for (auto w : words) {
        char buf[16];
        std::snprintf(buf, sizeof buf, format, static_cast<unsigned>(w));
        if (!out.empty()) out += ' ';
        out += buf;
    }
    return out;
}

std::string Hex(uint32_t w) { return Hex(std::array<uint32_t, 1>{w}, "0x%08X"); }

// Values far from the defaults, so a key the load skipped shows.
ProtocolConstants Other() {
    ProtocolConstants c;
    c.packet_key = {1, 2, 3, 4};
    c.stream_seed = {5, 6, 7, 8};
    c.identity_mask = c.device_id_mask = c.application_mode_word = c.bootloader_mode_word = 9;
    c.program_guard_word = c.control_guard = 10;
    c.sample_scramble = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    c.container_key = {11, 12, 13, 14};
    c.network_mode_switch = true;
    c.reply_id_check = true;
    return c;
}

// The keys the file names, in lower case.
std::vector<std::string> Lower(const std::vector<std::string>& names) {
    std::vector<std::string> keys;
    for (const std::string& k : names) keys.push_back(vb::LCase(k));
    return keys;
}

bool Names(const std::vector<std::string>& keys, const char* key) {
    for (const std::string& k : keys)
        if (k == key) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::ScratchPath("ZellfornProtocol.ini");
    fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    win::ClearProfileCache();

    const ProtocolConstants defaults = Default_Protocol_Constants();
    ProtocolConstants values = defaults;
    std::vector<std::string> problems;
    {
        fuzz::AllocationScope scope;
        fuzz::Require(Load_Protocol_Constants(path, values, &problems), "a readable file loads");
        fuzz::RequireProportional(scope, size, 64u << 10, 16, "the protocol file's reading stays proportional to its size");
    }
    fuzz::Require((values.stream_seed[0] | values.stream_seed[1] | values.stream_seed[2] | values.stream_seed[3]) != 0,
                  "the stream seed is never all zero");
    const std::vector<std::string> asWritten = win::GetPrivateProfileKeyNames("Protocol", path);
    const std::vector<std::string> keys = Lower(asWritten);
    fuzz::Require(problems.size() <= keys.size(), "at most one problem line for each key");
    for (const std::string& p : problems) {
        bool named = false;
        for (const std::string& k : asWritten) named = named || p.find(" " + k + " ") != std::string::npos;
        fuzz::Require(named, "a problem line names a key of the file");
    }
    const struct {
        const char* key;
        bool same;
    } fields[] = {
        {"packetkey", values.packet_key == defaults.packet_key},
        {"streamseed", values.stream_seed == defaults.stream_seed},
        {"identitymask", values.identity_mask == defaults.identity_mask},
        {"deviceidmask", values.device_id_mask == defaults.device_id_mask},
        {"applicationmodeword", values.application_mode_word == defaults.application_mode_word},
        {"bootloadermodeword", values.bootloader_mode_word == defaults.bootloader_mode_word},
        {"programguardword", values.program_guard_word == defaults.program_guard_word},
        {"controlguard", values.control_guard == defaults.control_guard},
        {"samplescramble", values.sample_scramble == defaults.sample_scramble},
        {"containerkey", values.container_key == defaults.container_key},
        {"networkmodeswitch", values.network_mode_switch == defaults.network_mode_switch},
        {"replyidcheck", values.reply_id_check == defaults.reply_id_check},
    };
    for (const auto& f : fields) fuzz::Require(f.same || Names(keys, f.key), "a value changes only by its key");

    // Written back as the file's keys and loaded over other values: the same values.
    const std::string back = fuzz::ScratchPath("back.ini");
    std::filesystem::remove(back);
    {
        win::ProfileBatch batch(back);
        batch.Write("Protocol", "PacketKey", Hex(values.packet_key, "%08X"));
        batch.Write("Protocol", "StreamSeed", Hex(values.stream_seed, "0x%X"));
        batch.Write("Protocol", "IdentityMask", Hex(values.identity_mask));
        batch.Write("Protocol", "DeviceIdMask", Hex(values.device_id_mask));
        batch.Write("Protocol", "ApplicationModeWord", Hex(values.application_mode_word));
        batch.Write("Protocol", "BootloaderModeWord", Hex(values.bootloader_mode_word));
        batch.Write("Protocol", "ProgramGuardWord", Hex(values.program_guard_word));
        batch.Write("Protocol", "ControlGuard", Hex(values.control_guard));
        batch.Write("Protocol", "SampleScramble", Hex(values.sample_scramble, "%02x"));
        batch.Write("Protocol", "ContainerKey", Hex(values.container_key, "%X"));
        batch.Write("Protocol", "NetworkModeSwitch", values.network_mode_switch ? "1" : "0");
        batch.Write("Protocol", "ReplyIdCheck", values.reply_id_check ? "1" : "0");
        fuzz::Require(batch.Commit(), "the values can be written");
    }
    fuzz::Settle(back);
    ProtocolConstants again = Other();
    std::vector<std::string> none;
    fuzz::Require(Load_Protocol_Constants(back, again, &none), "the written file loads");
    fuzz::Require(none.empty(), "the written file has no problems");
    fuzz::Require(Same(again, values), "values read, written and read again are the same");
    // The next input's load starts from an empty cache anyway; emptied now, an input ends
    // with as many blocks as it began with, and libFuzzer does not run it again to look for
    // a leak.
    win::ClearProfileCache();
    return 0;
}
