#pragma once
// The system's strings are Windows-1252 bytes, one byte per character, exactly as its files
// store them; UTF-8 appears only where text leaves for Linux (file names, the front-end).
#include <string>
#include <string_view>

namespace vb {

// Unicode code point of a Windows-1252 byte (the five unassigned bytes map to themselves,
// as Windows does).
char32_t Cp1252ToCodePoint(unsigned char c);

// Windows-1252 byte of a code point, or -1 if it has none.
int CodePointToCp1252(char32_t cp);

std::string Cp1252ToUtf8(std::string_view cp1252);

// Characters without a Windows-1252 byte become `replacement`; invalid UTF-8 bytes are taken
// as Windows-1252 bytes (so text that was never UTF-8 survives unchanged).
std::string Utf8ToCp1252(std::string_view utf8, char replacement = '?');

} // namespace vb
