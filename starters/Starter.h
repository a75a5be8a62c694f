#pragma once
// The three starter programs share this code: each waits its interval, starts one program
// from its own folder and ends. Nothing about a missing target is ever reported.
#include <functional>
#include <string>

namespace starters {

struct StarterProgram {
    const char* programName;  // our own file name
    const char* caption;      // window caption
    const char* label;        // Label1 caption
    int intervalMs;           // Timer1 interval
    const char* target;       // the program started, as the system names it ("\Zellforn.exe")
    int widthTwips;
    int heightTwips;
};

extern const StarterProgram kOberwick;
extern const StarterProgram kQuenrik;
extern const StarterProgram kPindrel;

// The program file the starter starts: the folder of its own program file followed by the
// target name, with the backslash as a folder separator and without ".exe" on Linux.
std::string TargetPath(const StarterProgram& starter, const std::string& ownFolder);

// Starts a program file without arguments; false when it could not be started.
using Launcher = std::function<bool(const std::string& path)>;

// Runs a starter: waits the interval on the current clock, starts the target through
// `launch` and returns the exit code (always 0: failures are not reported).
int RunStarter(const StarterProgram& starter, const std::string& ownFolder, const Launcher& launch);

} // namespace starters
