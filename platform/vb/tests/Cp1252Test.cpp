#include "platform/vb/Cp1252.h"
#include "platform/vb/Paths.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
    std::string utf8 = vb::Cp1252ToUtf8(all);
    EXPECT_EQ(vb::Utf8ToCp1252(utf8), all);
    for (int c = 0; c < 256; ++c) {
        unsigned char b = static_cast<unsigned char>(c);
        EXPECT_EQ(vb::CodePointToCp1252(vb::Cp1252ToCodePoint(b)), c) << c;
    }
}

TEST(Cp1252, TheHighControlBlockMapsToTypographicCharacters) {
    const struct { unsigned char byte; char32_t cp; } cases[] = {
        {0x80, U'\u20AC'}, {0x82, U'\u201A'}, {0x8A, U'\u0160'}, {0x8C, U'\u0152'}, {0x93, U'\u201C'},
        {0x96, U'\u2013'}, {0x99, U'\u2122'}, {0x9A, U'\u0161'}, {0x9F, U'\u0178'},
        // unassigned: kept as the C1 code point of the same value
        {0x81, 0x81},      {0x8D, 0x8D},      {0x8F, 0x8F},      {0x90, 0x90},      {0x9D, 0x9D},
        {0xA0, 0xA0},      {0xFF, 0xFF},      {0x41, 0x41},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::Cp1252ToCodePoint(c.byte), c.cp) << int(c.byte);
        EXPECT_EQ(vb::CodePointToCp1252(c.cp), c.byte) << int(c.byte);
    }
    // A C1 code point whose byte is taken by a typographic character has no byte.
    EXPECT_EQ(vb::CodePointToCp1252(0x80), -1);
    EXPECT_EQ(vb::CodePointToCp1252(0x100), -1);
}

TEST(Cp1252, GermanLettersAndTheEuro) {
    EXPECT_EQ(vb::Cp1252ToUtf8("\xDF\xDC\x80"), "\xC3\x9F\xC3\x9C\xE2\x82\xAC");  // ß Ü €
    EXPECT_EQ(vb::Utf8ToCp1252("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC"), "Gr\xFC\xDF" "e \x80");
}

TEST(Cp1252, InvalidUtf8StaysAsBytesAndForeignCharactersAreReplaced) {
    const struct { const char* in; const char* out; } cases[] = {
        {"M\xFCll", "M\xFCll"},              // already Windows-1252
        {"\xC3", "\xC3"},                    // truncated sequence at the end
        {"\xC3" "A", "\xC3" "A"},            // lead byte without continuation
        {"\xC0\xAF", "\xC0\xAF"},            // overlong '/'
        {"\xE0\x80\xAF", "\xE0\x80\xAF"},    // overlong, three bytes
        {"\x80\xBF", "\x80\xBF"},            // stray continuation bytes
        {"\xE4\xB8", "\xE4\xB8"},            // cut three-byte sequence
        {"\xE4\xB8\xAD", "?"},               // U+4E2D has no byte
        {"\xF0\x9F\x98\x80", "?"},           // U+1F600 neither
        {"\xED\xA0\x80", "\xED\xA0\x80"},    // encoded surrogate: 1252 text "í", NBSP, "€"
        {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80"}, // beyond U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(vb::Utf8ToCp1252(c.in), c.out) << c.in;
    EXPECT_EQ(vb::Utf8ToCp1252("\xE4\xB8\xAD", '_'), "_");
}

TEST(Paths, BackslashesAndEncoding) {
    EXPECT_EQ(vb::NativePath("Shows\\M\xFCll\\a.qdb"), "Shows/M\xC3\xBCll/a.qdb");
    EXPECT_EQ(vb::NativePath("/tmp/x"), "/tmp/x");
    EXPECT_EQ(vb::VbPath("Shows/M\xC3\xBCll/\xE2\x82\xAC.qdb"), "Shows/M\xFCll/\x80.qdb");
    std::string name = "Gr\xFC\xDF" "e\\\x80\x9F.ild";
    EXPECT_EQ(vb::VbPath(vb::NativePath(name)), "Gr\xFC\xDF" "e/\x80\x9F.ild");
}

} // namespace
