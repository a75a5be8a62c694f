/*
 * Supplies the protocol values to the rest of the driver from one cached copy behind a mutex. The
 * first call of Protocol_Constants starts from the defaults, lays the settings file over them and
 * keeps the result; Reload_Protocol_Constants repeats this and also reports problems. Parsing is
 * strict and works key by key, so one bad value costs only that key. Callers receive copies, so a
 * later replacement never changes a set they already hold.
 */
#include "nettool/driver/ProtocolConstants.h"

#include "platform/vb/Paths.h"
#include "platform/vb/Strings.h"
#include "platform/win/ProfileFile.h"

#include <cctype>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

namespace zellforn {

namespace {

// Hex numbers separated by blanks or commas, each with an optional 0x; none may exceed `max`.
// Exactly N of them fill `out`; anything else leaves it as it was.
template <size_t N, class T>
bool ReadWords(std::string_view text, std::array<T, N>& out, uint32_t max) {
    // Values are collected here first, so a bad token late in the text cannot leave out half
    // filled.
    std::array<uint32_t, N> values{};
    size_t count = 0;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == ',')) ++i;
        if (i >= text.size()) break;
        size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])) && text[j] != ',') ++j;
        std::string_view token = text.substr(i, j - i);
        // A bare "0x" keeps its prefix and then fails on the x, since it holds no digits.
        if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) token.remove_prefix(2);
        // Eight digits are the most 32 bits can hold, so the sum below cannot overflow. Leading
        // zeros count too: nine digits are refused even when the value is small.
        if (token.empty() || token.size() > 8) return false;
        uint32_t v = 0;
        for (char c : token) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
            v = v * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                                                           : std::tolower(c) - 'a' + 10);
        }
        // The range test stops the later cast from cutting a value, such as 1FF for a byte table,
        // and the count test keeps a surplus number from being written past the array.
        if (v > max || count == N) return false;
        values[count++] = v;
        i = j;
    }
    if (count != N) return false;
    for (size_t k = 0; k < N; ++k) out[k] = static_cast<T>(values[k]);
    return true;
}

bool ReadWord(const std::string& text, uint32_t& out) {
    std::array<uint32_t, 1> one{};
    if (!ReadWords(text, one, 0xFFFFFFFFu)) return false;
    out = one[0];
    return true;
}

// Only the exact texts "0" and "1" pass; "01" or "true" leaves out as it was.
bool ReadSwitch(const std::string& text, bool& out) {
    if (text == "0" || text == "1") {
        out = text == "1";
        return true;
    }
    return false;
}

// Guards constantsInUse, which is empty until the first use or the first Set_Protocol_Constants.
std::mutex constantsMutex;
std::optional<ProtocolConstants> constantsInUse;

} // namespace

ProtocolConstants Default_Protocol_Constants() {
    ProtocolConstants c;
    c.packet_key = {0x5A17C3E9u, 0x0B84D2F6u, 0x9E61A7C5u, 0x34F8B01Du};
    c.stream_seed = {0x2C9E4B71u, 0xD3706A58u, 0x81F5C29Eu, 0x6B0D37E4u};
    c.identity_mask = 0xA5C3E1F7u;
    c.device_id_mask = 0x3C5A7E91u;
    c.application_mode_word = 0x4150504Cu;
    c.bootloader_mode_word = 0x424F4F54u;
    c.program_guard_word = 0x9F3C5A61u;
    c.control_guard = 0x7E2D14B9u;
    c.sample_scramble = {0x5B, 0xC1, 0x37, 0xE8, 0x92, 0x4D, 0xA6, 0x1F, 0x70};
    c.container_key = {0x1D6B2F83u, 0xC47E9A05u, 0x58E31BD6u, 0xA90F64C2u};
    c.network_mode_switch = false;
    c.reply_id_check = false;
    return c;
}

// A variable that is set but empty counts as unset. The fallback is a relative path, so it depends
// on the current folder at the time of the load.
std::string Protocol_Constants_Path() {
    const char* env = std::getenv("ZELLFORN_PROTOCOL_INI");
    if (env && *env) return env;
    return "ZellfornProtocol.ini";
}

bool Load_Protocol_Constants(const std::string& path, ProtocolConstants& values, std::vector<std::string>* problems) {
    const std::string native = vb::NativePath(path);
    if (!std::filesystem::exists(native)) return true; // a missing file reads as defaults
    // Opened only to tell an unreadable file from one without keys, and done before any value is
    // touched, so a false return leaves values unchanged.
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC); // readable? (no stream buffer needed)
    if (fd < 0) return false;
    ::close(fd);
    static constexpr char kSection[] = "Protocol";
    const win::ProfileReader file(path);
    for (const std::string& key : file.KeyNames(kSection)) {
        const std::string v(vb::TrimBlanks(file.String(kSection, key, "", 512)));
        // Lower-cased to match the names below, while messages keep the spelling used in the file.
        const std::string k = vb::LCase(key);
        // Stays true for an unknown key, so that key gets one message and not a second one about
        // its value.
        bool ok = true;
        if (k == "packetkey") ok = ReadWords(v, values.packet_key, 0xFFFFFFFFu);
        else if (k == "streamseed") {
            // Read into a local array because the all-zero test comes after parsing; a refused
            // seed must not reach values.
            std::array<uint32_t, 4> seed{};
            // xorshift gives only zeros from an all-zero state
            ok = ReadWords(v, seed, 0xFFFFFFFFu) && (seed[0] | seed[1] | seed[2] | seed[3]) != 0;
            if (ok) values.stream_seed = seed;
        } else if (k == "identitymask") ok = ReadWord(v, values.identity_mask);
        else if (k == "deviceidmask") ok = ReadWord(v, values.device_id_mask);
        else if (k == "applicationmodeword") ok = ReadWord(v, values.application_mode_word);
        else if (k == "bootloadermodeword") ok = ReadWord(v, values.bootloader_mode_word);
        else if (k == "programguardword") ok = ReadWord(v, values.program_guard_word);
        else if (k == "controlguard") ok = ReadWord(v, values.control_guard);
        else if (k == "samplescramble") ok = ReadWords(v, values.sample_scramble, 0xFFu);
        else if (k == "containerkey") ok = ReadWords(v, values.container_key, 0xFFFFFFFFu);
        else if (k == "networkmodeswitch") ok = ReadSwitch(v, values.network_mode_switch);
        else if (k == "replyidcheck") ok = ReadSwitch(v, values.reply_id_check);
        else if (problems) problems->push_back("unknown key " + key + " ignored");
        // The message names the key but not its value, which keeps keys and seeds out of whatever
        // shows the problems.
        if (!ok && problems) problems->push_back("malformed value of " + key + " ignored");
    }
    return true;
}

// The file is read while the lock is held, so threads racing for the first use load it once.
// Nothing called from here may call Protocol_Constants or Set_Protocol_Constants, since the mutex
// is not recursive.
ProtocolConstants Protocol_Constants() {
    std::lock_guard<std::mutex> lock(constantsMutex);
    if (!constantsInUse) {
        ProtocolConstants c = Default_Protocol_Constants();
        // The result is dropped: with an unreadable file the defaults are cached, and later
        // changes to the file go unnoticed until a reload.
        Load_Protocol_Constants(Protocol_Constants_Path(), c, nullptr);
        constantsInUse = c;
    }
    return *constantsInUse;
}

// When called before the first use, this fills the cache and the settings file is not read. Seeds
// already copied into device records stay until those are seeded again.
void Set_Protocol_Constants(const ProtocolConstants& values) {
    std::lock_guard<std::mutex> lock(constantsMutex);
    constantsInUse = values;
}

std::vector<std::string> Reload_Protocol_Constants() {
    std::vector<std::string> problems;
    // Starts from the defaults and not from the values in use, so a key removed from the file
    // returns to its default. An unreadable file puts all defaults in use.
    ProtocolConstants c = Default_Protocol_Constants();
    if (!Load_Protocol_Constants(Protocol_Constants_Path(), c, &problems)) problems.push_back("file cannot be read");
    Set_Protocol_Constants(c);
    return problems;
}

} // namespace zellforn
