#pragma once
// The folders the programs keep their data in, mapped to the Linux (XDG) conventions, and
// the environment as the language's Environ$ sees it.
//
// Every folder is returned as a Windows-1252 path (the UTF-8 path through vb::VbPath),
// absolute, with slashes and without a trailing separator. Each can be overridden by an
// environment variable (tests point them at temporary folders); an override is taken as
// given, as the folder itself, without the suite's subfolder:
//
//   KORVANDALE_DATA_DIR       DataFolder(), ProgramDataFolder()
//   KORVANDALE_CONFIG_DIR     ConfigFolder()
//   KORVANDALE_DOCUMENTS_DIR  DocumentsFolder()
//   KORVANDALE_TEMP_DIR       TempFolder()
//   KORVANDALE_RUNTIME_DIR    RuntimeFolder()
//
// The XDG variables count only when they hold an absolute path, as the XDG rules say.
#include <string>
#include <string_view>

namespace win {

// The subfolder of the shared XDG folders that belongs to the suite.
inline constexpr std::string_view kSuiteFolderName = "korvandale";

// The value of an environment variable in Windows-1252, "" when unset. Windows names are
// case-insensitive, so when no variable has exactly that name, one differing only in case
// is taken.
std::string Environ(std::string_view name);

// The user's home folder: HOME when absolute, else the password database entry.
std::string HomeFolder();

// $XDG_DATA_HOME/korvandale, else ~/.local/share/korvandale. Not created.
std::string DataFolder();

// The program-data folder, which Windows keeps for all users: per user on Linux, so the
// same folder as DataFolder().
std::string ProgramDataFolder();

// $XDG_CONFIG_HOME/korvandale, else ~/.config/korvandale. Not created.
std::string ConfigFolder();

// The user's documents folder: XDG_DOCUMENTS_DIR from user-dirs.dirs in the XDG
// configuration folder when it names one, else ~/Documents. Not created.
std::string DocumentsFolder();

// A folder only this user can enter, for scratch files and the debug log; created (0700).
// $XDG_RUNTIME_DIR/korvandale, else $TMPDIR/korvandale-<uid> (TMPDIR defaults to /tmp).
// When that path exists but is not a real folder owned by this user with mode 0700, a
// fresh folder from mkdtemp in the same place is used instead (the same one for the rest
// of the process). The override is created when missing but otherwise taken as it is.
// Raises vb error 75 when no such folder can be made.
std::string TempFolder();

// The folder for the program's sockets; created (0700) with the same checks as
// TempFolder(): $XDG_RUNTIME_DIR/korvandale, else TempFolder().
std::string RuntimeFolder();

// Creates the folder and every missing folder above it (Windows-1252 path, backslashes
// allowed). True when the folder exists afterwards.
bool EnsureFolder(std::string_view vbPath);

} // namespace win
