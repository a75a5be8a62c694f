#pragma once
// GStreamer's filters compile their inner loops when they first run (the ORC library) into a
// file they map twice, writable and executable. The file goes into the first of
// XDG_RUNTIME_DIR, HOME, TMPDIR and /tmp where one can be made and sized; a full file system
// there lets the file be made, sized and mapped, and the first write into the mapping then
// kills the process (SIGBUS) on a streaming thread. So before GStreamer starts, that folder is
// tried with real bytes, and where it cannot hold them the filters are told to use the C code
// built into them instead (ORC_CODE): the same results, a little more CPU.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace media {

// The size of one region of generated code (what ORC maps at a time).
inline constexpr std::size_t kGeneratedCodeBytes = 64 * 1024;

// Whether a file of `bytes` real bytes fits into `folder`: nullopt when no file can be made
// there at all, false when one can be made but not filled (a full file system). The file is
// removed again.
std::optional<bool> FolderHoldsFile(const std::string& folder, std::size_t bytes);

struct GeneratedCodeFolder {
    std::string folder;  // "" when no candidate takes a file (the code then goes to memory)
    bool holds = true;   // false: the folder takes a file but cannot fill one
};

// The folders ORC tries, in its order: the variables that are set, then /tmp.
std::vector<std::string> GeneratedCodeCandidates();
// The first of `candidates` that takes a file, and whether it holds a region of code.
GeneratedCodeFolder FindGeneratedCodeFolder(const std::vector<std::string>& candidates);

// ORC_CODE with generated code switched off: `current` (the variable's value, nullptr when
// unset) with "backup" (the built-in C code) and "emulate" (where a filter has none) added.
std::string OrcCodeWithoutGeneratedCode(const char* current);

// Done once, before GStreamer starts: finds the folder and, where it cannot hold the code,
// sets ORC_CODE (and says so in the debug log). What it found.
const GeneratedCodeFolder& PrepareGeneratedCode();

// Starts GStreamer once, after PrepareGeneratedCode; false (every later call too) when it
// cannot start, with the reason in `error` when given.
bool StartGstreamer(std::string* error = nullptr);

} // namespace media
