/*
 * Turns backslashed Windows-1252 paths into UTF-8 ones and back, swapping separators while each
 * character is one byte.
 */
#include "platform/vb/Paths.h"

#include "platform/vb/Cp1252.h"

namespace vb {

std::string NativePath(std::string_view vbPath) {
    std::string s(vbPath);
    for (char& c : s)
        if (c == '\\') c = '/';
    return Cp1252ToUtf8(s);
}

std::string VbPath(std::string_view nativePath) { return Utf8ToCp1252(nativePath); }

} // namespace vb
