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

// Opens a file or web address with the desktop's handler (xdg-open), handing it over as one
// argument. False when that fails to start.
bool OpenDocument(const std::string& fileOrUrl);
// The backend OpenDocument goes through (empty: xdg-open). Returns the previous one. Tests
// install a DocumentRecorder (DocumentRecorder.h) rather than calling this themselves.
using DocumentOpener = std::function<bool(const std::string& fileOrUrl)>;
DocumentOpener SetDocumentOpener(DocumentOpener opener);

// The running program's own file and folder (no trailing slash).
std::string ExecutablePath();
std::string ExecutableFolder();

} // namespace win
