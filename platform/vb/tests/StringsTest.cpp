/*
 * Checks the string functions of the vb library against tables of inputs and expected results,
 * with text held as Windows-1252 bytes and positions counted from 1. Edge cases get the most room:
 * empty strings, starts beyond the end, and lengths or counts of zero and -1. Functions with a
 * compare mode are tried both by bytes and with Compare::Text, which ignores case. Where an
 * argument is out of range, ErrorOf runs the call and hands back the number of the error it
 * raised. The tests share no state and can run in any order.
 */
#include "VbTestSupport.h"

#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

namespace {

using vb::Compare;
using vbtest::ErrorOf;

TEST(Strings, LeftRightMidAreOneBased) {
    EXPECT_EQ(vb::Len("Hallo"), 5);
    EXPECT_EQ(vb::Mid("Hallo", 2, 3), "all");
    EXPECT_EQ(vb::Mid("Hallo", 2), "allo");
    EXPECT_EQ(vb::Mid("Hallo", 4, 10), "lo");
    EXPECT_EQ(vb::Mid("Hallo", 10), "");
    // Reading may start behind the last character: position 6 of five letters, or even 10, gives
    // an empty string. Only a start below 1 or a negative length is an error.
    EXPECT_EQ(vb::Mid("Hallo", 6), "");
    EXPECT_EQ(vb::Mid("Hallo", 1, 0), "");
    EXPECT_EQ(vb::Left("Hallo", 2), "Ha");
    EXPECT_EQ(vb::Left("Hallo", 99), "Hallo");
    EXPECT_EQ(vb::Right("Hallo", 2), "lo");
    EXPECT_EQ(vb::Right("Hallo", 99), "Hallo");
    EXPECT_EQ(vb::Right("Hallo", 0), "");
    EXPECT_EQ(ErrorOf([] { vb::Mid("Hallo", 0); }), 5);
    EXPECT_EQ(ErrorOf([] { vb::Mid("Hallo", 1, -2); }), 5);
    EXPECT_EQ(ErrorOf([] { vb::Left("Hallo", -1); }), 5);
    EXPECT_EQ(ErrorOf([] { vb::Right("Hallo", -1); }), 5);
}

// A length of -1 means as much of the new text as fits. Writing XYZ at position 4 of abcde
// replaces just d and e and drops the Z, giving abcXY.
TEST(Strings, MidStatementKeepsTheLength) {
    const struct { long start; const char* with; long length; const char* expected; } cases[] = {
        {2, "XY", -1, "aXYde"}, {4, "XYZ", -1, "abcXY"}, {1, "XYZ", 1, "Xbcde"}, {5, "Q", -1, "abcdQ"},
    };
    for (const auto& c : cases) {
        std::string s = "abcde";
        vb::MidAssign(s, c.start, c.with, c.length);
        EXPECT_EQ(s, c.expected) << c.start << " " << c.with;
    }
    std::string s = "abc";
    // Unlike reading with Mid, assigning behind the end is an error: position 4 does not exist in
    // a string of three.
    EXPECT_EQ(ErrorOf([&] { vb::MidAssign(s, 4, "x"); }), 5);
    EXPECT_EQ(ErrorOf([&] { vb::MidAssign(s, 0, "x"); }), 5);
}

// The result counts from the front of the whole string, not from `start`: bc searched from 4 in
// abcabc is found at 5. An empty search text is found at `start` itself, up to one place behind
// the end, so 4 in abc gives 4 but 10 gives 0.
TEST(Strings, InStrAndInStrRev) {
    const struct { long start; const char* s; const char* find; long expected; } cases[] = {
        {1, "abcabc", "c", 3}, {4, "abcabc", "c", 6}, {4, "abcabc", "bc", 5}, {7, "abcabc", "c", 0},
        {1, "abc", "x", 0},    {2, "abc", "", 2},     {4, "abc", "", 4},       {10, "abc", "", 0},
        {1, "", "a", 0},       {1, "ab", "abc", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(vb::InStr(c.start, c.s, c.find), c.expected) << c.start << c.s << c.find;
    EXPECT_EQ(vb::InStr("abcabc", "c"), 3);
    EXPECT_EQ(ErrorOf([] { vb::InStr(0, "abc", "a"); }), 5);

    // The literal is split because the e after \xDF would otherwise be read as another hex digit.
    EXPECT_EQ(vb::InStr(1, "Gr\xFC\xDF" "e M\xDCLL", "m\xFCll", Compare::Text), 7);
    EXPECT_EQ(vb::InStr(1, "xABC", "bc", Compare::Text), 3);

    EXPECT_EQ(vb::InStrRev("a\\b\\c", "\\"), 4);
    // A match must lie wholly within the first `start` characters, though its position still
    // counts from the front. Below, the second abc in abcabc ends at 6, so a start of 5 finds the
    // one at 1.
    EXPECT_EQ(vb::InStrRev("a\\b\\c", "\\", 3), 2);
    EXPECT_EQ(vb::InStrRev("abcabc", "abc", 5), 1);
    EXPECT_EQ(vb::InStrRev("abcabc", "ABC", -1, Compare::Text), 4);
    EXPECT_EQ(vb::InStrRev("abc", "x"), 0);
    EXPECT_EQ(vb::InStrRev("abc", "", 2), 2);
    // A start beyond the end finds nothing instead of being cut back to the length. The default of
    // -1 searches from the end, and 0 is an error.
    EXPECT_EQ(vb::InStrRev("abc", "a", 9), 0);
    EXPECT_EQ(ErrorOf([] { vb::InStrRev("abc", "a", 0); }), 5);
}

TEST(Strings, TrimRemovesOnlyBlanks) {
    EXPECT_EQ(vb::Trim("  a b  "), "a b");
    EXPECT_EQ(vb::LTrim("  a "), "a ");
    EXPECT_EQ(vb::RTrim("  a "), "  a");
    EXPECT_EQ(vb::Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(vb::Trim("   "), "");
}

TEST(Strings, CaseMappingCoversWindows1252Letters) {
    // ä Ä, é É, š Š, œ Œ, ž Ž, ÿ Ÿ; ß, µ, ×, ÷ have no partner.
    const char* lower = "abz\xE4\xE9\x9A\x9C\x9E\xFF\xDF\xB5\xD7\xF7" "1!";
    const char* upper = "ABZ\xC4\xC9\x8A\x8C\x8E\x9F\xDF\xB5\xD7\xF7" "1!";
    // The characters without a partner stand unchanged in both strings, so a mapping that moved
    // one of them would fail here.
    EXPECT_EQ(vb::UCase(lower), upper);
    EXPECT_EQ(vb::LCase(upper), lower);
    for (int c = 0; c < 256; ++c) {  // the two tables are inverse on every letter they change
        std::string s(1, static_cast<char>(c));
        std::string u = vb::UCase(s);
        if (u != s) {
            EXPECT_EQ(vb::LCase(u), s) << c;
        }
    }
}

TEST(Strings, TrimBlanksRemovesWhitespaceControlsToo) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Tab, line feed, vertical tab, form feed, carriage return and space are removed at both ends,
    // but not inside. The cases with \x08, \x0E and \x1F check the codes next to that set, and
    // \x85 and \xA0 show that high bytes stay.
    for (const Case& c : {Case{" \t a b \r\n", "a b"}, Case{"\v\fa", "a"}, Case{"a\tb", "a\tb"},
                          Case{" \t\r\n", ""}, Case{"", ""}, Case{"\xA0x\xA0", "\xA0x\xA0"},
                          Case{"a", "a"}, Case{"a\t", "a"}, Case{"\ra", "a"}, Case{"\x08" "a\x0E", "\x08" "a\x0E"},
                          Case{"\x1F" " a \x85", "\x1F" " a \x85"}, Case{"!", "!"}})
        EXPECT_EQ(vb::TrimBlanks(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(Strings, ComparisonIgnoringCaseUsesTheCaseMapping) {
    for (int c = 0; c < 256; ++c) {  // one character against its other case, both ways
        const char ch = static_cast<char>(c);
        EXPECT_EQ(vb::LowerChar(ch), vb::LCase(std::string(1, ch))[0]) << c;
        EXPECT_EQ(vb::UpperChar(ch), vb::UCase(std::string(1, ch))[0]) << c;
        EXPECT_TRUE(vb::EqualNoCase(std::string(1, ch), std::string(1, vb::UpperChar(ch)))) << c;
    }
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // The order is that of the lower-case bytes: the underscore (0x5F) sorts before a (0x61),
    // though it would sort after A (0x41). The sharp s is not expanded to two letters, and \xD7
    // and \xF7 stay different although they are 0x20 apart like a letter pair.
    for (const Case& c : {Case{"\xC4rger", "\xE4RGER", 0}, Case{"\x8A", "\x9A", 0}, Case{"ab", "ABC", -1},
                          Case{"b", "A", 1}, Case{"_", "a", -1}, Case{"\xDF", "SS", 1}, Case{"", "", 0},
                          Case{"\xD7", "\xF7", -1}}) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(vb::CompareNoCase(c.a, c.b), c.order);
        // Swapping the arguments must turn the sign, and the result is exactly -1, 0 or 1.
        EXPECT_EQ(vb::CompareNoCase(c.b, c.a), -c.order);
        EXPECT_EQ(vb::EqualNoCase(c.a, c.b), c.order == 0);
    }
}

// Characters before `start` are dropped from the result: start 3 in abcabc leaves cabc, which
// becomes cxbc. A count of -1 replaces all matches and 0 none. Matches do not overlap, so aaa with
// aa replaced by b gives ba.
TEST(Strings, ReplaceStartsTheResultAtStart) {
    const struct { const char* s; const char* find; const char* with; long start, count; const char* expected; } cases[] = {
        {"abcabc", "a", "x", 1, -1, "xbcxbc"}, {"abcabc", "a", "x", 3, -1, "cxbc"}, {"abcabc", "a", "x", 1, 1, "xbcabc"},
        {"abcabc", "bc", "", 1, -1, "aa"},      {"abcabc", "", "x", 2, -1, "bcabc"}, {"abc", "a", "x", 9, -1, ""},
        {"aaa", "aa", "b", 1, -1, "ba"},        {"abcabc", "a", "x", 1, 0, "abcabc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::Replace(c.s, c.find, c.with, c.start, c.count), c.expected) << c.s << " " << c.start;
    EXPECT_EQ(vb::Replace("\xC4rger \xE4rger", "\xE4RGER", "x", 1, -1, Compare::Text), "x x");
    EXPECT_EQ(ErrorOf([] { vb::Replace("a", "a", "b", 0); }), 5);
}

TEST(Strings, SplitAndJoin) {
    using V = std::vector<std::string>;
    // An empty text gives no elements at all, not one empty element. Empty pieces between or after
    // separators are kept.
    EXPECT_EQ(vb::Split("", ","), V{});
    EXPECT_EQ(vb::Split("a,,b", ","), (V{"a", "", "b"}));
    EXPECT_EQ(vb::Split("a,b,", ","), (V{"a", "b", ""}));
    EXPECT_EQ(vb::Split("a b c"), (V{"a", "b", "c"}));
    // The limit is the number of pieces, and the last one takes the rest with its separators. -1
    // means no limit, and -2 is an error.
    EXPECT_EQ(vb::Split("a,b,c,d", ",", 2), (V{"a", "b,c,d"}));
    EXPECT_EQ(vb::Split("a,b", ",", 1), (V{"a,b"}));
    EXPECT_EQ(vb::Split("a,b", ""), (V{"a,b"}));
    EXPECT_EQ(vb::Split("1x2X3", "x", -1, Compare::Text), (V{"1", "2", "3"}));
    EXPECT_EQ(vb::Split("a::b", "::"), (V{"a", "b"}));
    EXPECT_EQ(ErrorOf([] { vb::Split("a", ",", -2); }), 5);
    EXPECT_EQ(vb::Join({"a", "", "b"}, ","), "a,,b");
    EXPECT_EQ(vb::Join(vb::Split("x;y;z", ";"), ";"), "x;y;z");
}

TEST(Strings, CharacterCodesAndFill) {
    EXPECT_EQ(vb::Chr(65), "A");
    // The expected value is built by count, since a "\0" literal would be read as an empty string.
    EXPECT_EQ(vb::Chr(0), std::string(1, '\0'));
    EXPECT_EQ(vb::Asc(vb::Chr(255)), 255);
    EXPECT_EQ(vb::Asc("\x80"), 128);  // the euro sign as a byte, not a negative char
    EXPECT_EQ(ErrorOf([] { vb::Chr(256); }), 5);
    EXPECT_EQ(ErrorOf([] { vb::Chr(-1); }), 5);
    EXPECT_EQ(ErrorOf([] { vb::Asc(""); }), 5);
    EXPECT_EQ(vb::Space(3), "   ");
    EXPECT_EQ(vb::String(2, '*'), "**");
    EXPECT_EQ(ErrorOf([] { vb::Space(-1); }), 5);
    EXPECT_EQ(vb::StrReverse("abc"), "cba");
}

// Text order is more than lower-case bytes: \xE4 followed by b sorts before ac because the
// accented letter ranks with a, while a alone still sorts before \xE4. In binary order the byte
// 0xE4 comes after every ASCII letter.
TEST(Strings, StrComp) {
    const struct { const char* a; const char* b; int binary, text; } cases[] = {
        {"abc", "abc", 0, 0},   {"abc", "ABC", 1, 0},      {"a", "b", -1, -1},     {"B", "a", -1, 1},
        {"ab", "abc", -1, -1},  {"\xE4", "\xC4", 1, 0},    {"\xE4" "b", "ac", 1, -1}, {"a", "\xE4", -1, -1},
        {"", "", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::StrComp(c.a, c.b), c.binary) << c.a << " " << c.b;
        EXPECT_EQ(vb::StrComp(c.a, c.b, Compare::Text), c.text) << c.a << " " << c.b;
    }
}

// The pattern must cover the whole string, so ab does not match abc. A star has to try again after
// a false start: for a*bd in abcbd it first meets the b at 2 and must move on to the one at 4. In
// brackets a star, or a hyphen at the end, stands for itself.
TEST(Strings, LikePatterns) {
    const struct { const char* s; const char* pattern; bool binary, text; } cases[] = {
        {"abc.ild", "*.ild", true, true},   {"abc.ILD", "*.ild", false, true}, {"abc", "a?c", true, true},
        {"ac", "a?c", false, false},        {"a1", "a#", true, true},          {"ab", "a#", false, false},
        {"b", "[a-c]", true, true},         {"B", "[a-c]", false, true},       {"d", "[!a-c]", true, true},
        {"b", "[!a-c]", false, false},      {"-", "[a-]", true, true},         {"*", "[*]", true, true},
        {"x", "[*]", false, false},         {"", "*", true, true},             {"", "?", false, false},
        {"aXbXc", "a*b*c", true, true},     {"abcbd", "a*bd", true, true},     {"abcbe", "a*bd", false, false},
        {"\xC4rger", "\xE4*", false, true}, {"figur12.qdb", "figur##.qdb", true, true},
        {"a*b", "a[*]b", true, true},       {"ab", "ab*", true, true},         {"abc", "ab", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::Like(c.s, c.pattern), c.binary) << c.s << " Like " << c.pattern;
        EXPECT_EQ(vb::Like(c.s, c.pattern, Compare::Text), c.text) << c.s << " Like " << c.pattern;
    }
    EXPECT_EQ(ErrorOf([] { vb::Like("a", "[a"); }), 93);
    // The unclosed bracket is an error even though the string is used up before it is reached.
    EXPECT_EQ(ErrorOf([] { vb::Like("a", "a[!"); }), 93);
}

} // namespace
