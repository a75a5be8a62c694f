#pragma once
// The fixed values the network interfaces share with the host (keys, seeds, masks, guard
// words). They are settings, not source constants: each is read from the protocol settings
// file and falls back to our default value, so another device firmware needs no rebuild.
// The driver and the device emulator read the same values.
//
// The file: the path in the environment variable ZELLFORN_PROTOCOL_INI, else
// "ZellfornProtocol.ini" in the current folder (beside Zellforn.ini); read with the
// private-profile rules (names case-insensitive, the first of repeated keys counts).
// Section [Protocol], every key optional:
//   PacketKey      = 4 hex words      key of the packet cipher
//   StreamSeed     = 4 hex words      seed of the stream cipher (not all zero)
//   IdentityMask   = hex word         XORed over the identity words of discovery replies
//   DeviceIdMask   = hex word         the second mask that forms a device id
//   ApplicationModeWord, BootloaderModeWord = hex words of the mode switch
//   ProgramGuardWord = hex word       guard of the flash program request
//   ControlGuard   = hex word         guard value of every control request
//   SampleScramble = 9 hex bytes      scrambling table of the sample stream
//   ContainerKey   = 4 hex words      key of firmware container files
//   NetworkModeSwitch = 0 or 1        bit 1 of set value 5 in the network-mode control record
//   ReplyIdCheck   = 0 or 1           1: a reply must also repeat its packet id at bytes 8..11
//                                     (under the cipher), else it is dropped; default 0. Only
//                                     devices known to echo the id may be held to it: the
//                                     protocol leaves those bytes to the device.
// Values never reach logs or traces.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zellforn {

struct ProtocolConstants {
    std::array<uint32_t, 4> packet_key{};
    std::array<uint32_t, 4> stream_seed{};
    uint32_t identity_mask = 0;
    uint32_t device_id_mask = 0;
    uint32_t application_mode_word = 0;
    uint32_t bootloader_mode_word = 0;
    uint32_t program_guard_word = 0;
    uint32_t control_guard = 0;
    std::array<uint8_t, 9> sample_scramble{};
    std::array<uint32_t, 4> container_key{};
    bool network_mode_switch = false;
    bool reply_id_check = false;
};

// Our default values (the values used when no file or key gives another).
ProtocolConstants Default_Protocol_Constants();

// The settings file's path (environment override or the current folder's file).
std::string Protocol_Constants_Path();

// Reads `path` over `values`. A missing file leaves every value; a key with a malformed
// value keeps its value and adds a line to `problems`. False when the file exists but
// cannot be read.
bool Load_Protocol_Constants(const std::string& path, ProtocolConstants& values,
                             std::vector<std::string>* problems = nullptr);

// The values in use: loaded once from Protocol_Constants_Path() on first use.
ProtocolConstants Protocol_Constants();
// Replaces the values in use (tests, a reload); the next devices and packets use them.
void Set_Protocol_Constants(const ProtocolConstants& values);
// Loads the file again; returns the problems found.
std::vector<std::string> Reload_Protocol_Constants();

} // namespace zellforn
