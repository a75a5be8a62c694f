#pragma once
// The command line of `zellforn-emulator`: every option checked before anything starts, so a
// mistyped option or value ends the program with a message naming it.
#include "nettool/emulator/DeviceEmulator.h"

#include <string>
#include <vector>

namespace emu {

struct EmulatorOptions {
    EmulatorConfig config;
    unsigned long drop_every = 0;
    unsigned long delay_ms = 0;
    unsigned long count = 1;              // interfaces at consecutive addresses (1..16)
    unsigned long restart_after = 0;      // ms until the first interface restarts (0: never)
    unsigned long restart_silence = 3000; // ms it stays silent then
    uint32_t restart_bind = 0;            // its address afterwards (0: the same)
    bool verbose = false;                 // list every frame shown
    std::string sd_folder;                // fills every interface's SD card (empty: an empty card)
};

enum class CommandLineResult {
    Run,   // start the emulator with the options
    Help,  // the usage was asked for: print it and end successfully
    Error, // the message names what is wrong: print it with the usage and end with 2
};

// The usage text.
std::string EmulatorUsage();

// Reads the arguments (without the program name) into `options`, which start from the
// program's defaults (every interface, the device port). On Error `message` says what is wrong.
CommandLineResult ParseEmulatorCommandLine(const std::vector<std::string>& args, EmulatorOptions& options,
                                           std::string& message);

} // namespace emu
