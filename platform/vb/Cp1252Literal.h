#pragma once
// Non-ASCII text in code: "w\u00e4hlen" written as `"wählen"_cp` is the Windows-1252 text,
// converted when compiling (a character without a Windows-1252 byte does not compile).
//
// The system's strings are Windows-1252 (Cp1252.h); a UTF-8 literal written as it stands
// reaches forms, files and the log as two characters per umlaut ("wÃ¤hlen"). This suffix is
// the one place where a non-ASCII literal in code becomes Windows-1252: a test scans the
// source tree for non-ASCII bytes in literals anywhere else.
//
//   using namespace vb::literals;
//   TastenNamen(186) = "Ü"_cp;
#include <cstddef>

namespace vb {
namespace cp1252_detail {

// Code points of the bytes 0x80 … 0x9F; 0 marks the unassigned bytes.
inline constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a code point, -1 when Windows-1252 has none.
constexpr int ByteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] != 0 && kHigh[i] == cp) return 0x80 + i;
        if (kHigh[i] == 0 && cp == static_cast<char32_t>(0x80 + i)) return 0x80 + i;
    }
    return -1;
}

template <std::size_t N>
struct Text {
    char bytes[N]{};
    consteval Text(const char (&utf8)[N]) {
        std::size_t out = 0;
        for (std::size_t i = 0; i + 1 < N;) {
            const unsigned char c = static_cast<unsigned char>(utf8[i]);
            std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 0;
            if (length == 0 || i + length >= N) throw "the literal is not UTF-8";
            char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1F) : (c & 0x0F);
            for (std::size_t k = 1; k < length; ++k) {
                const unsigned char f = static_cast<unsigned char>(utf8[i + k]);
                if ((f & 0xC0) != 0x80) throw "the literal is not UTF-8";
                cp = (cp << 6) | (f & 0x3F);
            }
            const int byte = ByteOf(cp);
            if (byte < 0) throw "a character without a Windows-1252 byte";
            bytes[out++] = static_cast<char>(byte);
            i += length;
        }
    }
};

} // namespace cp1252_detail

inline namespace literals {
// The Windows-1252 bytes of a UTF-8 literal, NUL-terminated, in static storage.
template <cp1252_detail::Text T>
constexpr const char* operator""_cp() {
    return T.bytes;
}
} // namespace literals

} // namespace vb
