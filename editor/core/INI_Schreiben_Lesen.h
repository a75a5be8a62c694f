#pragma once
// The settings-file routines over the private-profile files of win/ProfileFile.h. An empty
// file argument means IniDatei. Single-precision values are stored as whole numbers times
// 10000. Every read writes one line into the debug log (which must be open) and keeps its
// text in frmHaupt.IniLadenErfolg; the value of the options password (section "Optionen",
// key "opener") appears there only as kHiddenValue.
#include <cstdint>
#include <string>

namespace INI_Schreiben_Lesen {

inline constexpr const char* kNoValue = "<no value>";
inline constexpr const char* kHiddenValue = "<hidden>";

// Writers. IniWrite, IniWriteString and IniDeleteSection pass errors on; IniWriteLong and
// IniWriteSingle swallow them and write nothing (also a single beyond +-214748.3647).
void IniWrite(const std::string& Section, const std::string& Key, const std::string& Value,
              const std::string& File = "");
void IniWriteString(const std::string& Section, const std::string& Key, const std::string& Value,
                    const std::string& File = "");
void IniWriteLong(const std::string& Section, const std::string& Key, int32_t Value, const std::string& File = "");
void IniWriteSingle(const std::string& Section, const std::string& Key, float Value, const std::string& File = "");
void IniDeleteSection(const std::string& Section, const std::string& File = "");

// The main settings file (IniDatei) kept as it is on disk for the rest of the run: set when
// the load pass ended before it read the file (a wrong options password), so the program holds
// its start-up values and not the user's settings. Writes and section deletions aimed at it
// then do nothing (noted once in the debug log); other files (an export) are written as ever.
// A load pass that reads the settings through lifts it.
void HauptdateiSchuetzen(bool Geschuetzt);
// Whether a write to `File` (empty: IniDatei) is held back.
bool SchreibenGesperrt(const std::string& File = "");

// Readers: the value (at most 499 characters), or the default when the key is missing.
std::string IniGetSng(const std::string& Section, const std::string& Key, const std::string& Default,
                      const std::string& File = "");
// An empty default becomes kNoValue.
std::string inirealget(const std::string& Section, const std::string& Key, const std::string& Default,
                       const std::string& File = "");
std::string IniGetString(const std::string& Section, const std::string& Key, const std::string& Default,
                         const std::string& File = "");
// Errors (not a number, out of range, no debug log) give 0.
int32_t IniGetLong(const std::string& Section, const std::string& Key, int32_t Default, const std::string& File = "");
float IniGetSingle(const std::string& Section, const std::string& Key, float Default, const std::string& File = "");

} // namespace INI_Schreiben_Lesen
