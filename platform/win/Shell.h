#pragma once
// Starting programs and opening documents, always without a shell so no text from a file
// or setting can become a command.
#include <functional>
#include <string>
#include <vector>

namespace win {

// Starts `program` (a file path, UTF-8) with `args`, detached: the child outlives us and is
// never left as a zombie. False when the file cannot be executed.
bool StartProgram(const std::string& program, const std::vector<std::string>& args = {});
// Tests: StartProgram hands its calls to `starter` instead of starting anything (empty: back
// to starting programs). Returns the previous one.
using ProgramStarter = std::function<bool(const std::string& program, const std::vector<std::string>& args)>;
ProgramStarter SetProgramStarter(ProgramStarter starter);

// Opens a file or web address with the desktop's handler (xdg-open). False when that fails
// to start.
bool OpenDocument(const std::string& fileOrUrl);

// The running program's own file and folder (no trailing slash).
std::string ExecutablePath();
std::string ExecutableFolder();

} // namespace win
