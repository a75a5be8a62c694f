#pragma once
// The system's paths are Windows-1252 strings and may use backslashes (settings files and
// show files written on Windows keep them). Linux file calls take UTF-8 with slashes.
#include <string>
#include <string_view>

namespace vb {

// Backslashes become slashes, Windows-1252 becomes UTF-8.
std::string NativePath(std::string_view vbPath);

// The reverse for names coming from the file system: UTF-8 to Windows-1252 (slashes kept).
std::string VbPath(std::string_view nativePath);

} // namespace vb
