// Non-ASCII text in code reaches forms, files and the log only through the `_cp` suffix
// (Cp1252Literal.h): a UTF-8 literal written as it stands would show as "wÃ¤hlen". This
// scans the source tree; comments may hold any text.
#include "platform/vb/Cp1252.h"
#include "platform/vb/Cp1252Literal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vb::literals::operator""_cp;

// `line` is where the literal begins, counted from 1, and `literal` keeps its quotes. A raw string
// is kept from its R up to the closing quote.
struct Finding {
    int line;
    std::string literal;
};

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The string and character literals of C++ source holding a byte above 127 and not followed
// by the suffix _cp. Raw strings, escapes and comments are taken apart as the compiler does.
std::vector<Finding> UnconvertedLiterals(const std::string& src) {
    std::vector<Finding> found;
    int line = 1;
    std::size_t i = 0;
    const std::size_t n = src.size();
    // Takes the half-open range [from, to) of a whole literal. `to` is at most n, so the
    // comparison for the suffix cannot throw at the end of the text.
    auto record = [&](std::size_t from, std::size_t to, int at) {
        const std::string literal = src.substr(from, to - from);
        bool high = false;
        for (unsigned char c : literal) high |= c > 127;
        // The suffix counts only as a whole word: `_cp` at the end of the source or before `;`
        // passes, while `_cpx` is another suffix and the literal is still reported.
        const bool suffixed = src.compare(to, 3, "_cp") == 0 && (to + 3 >= n || !IsWordChar(src[to + 3]));
        if (high && !suffixed) found.push_back({at, literal});
    };
    // Comments are tested before quotes, so an apostrophe or quote inside a comment opens no
    // literal.
    while (i < n) {
        const char c = src[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (src.compare(i, 2, "//") == 0) {
            while (i < n && src[i] != '\n') ++i;
        } else if (src.compare(i, 2, "/*") == 0) {
            const std::size_t end = src.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? n : end + 2;
            for (; i < stop; ++i) line += src[i] == '\n';
        } else if (c == 'R' && i + 1 < n && src[i + 1] == '"' &&
                   (i == 0 || !IsWordChar(src[i - 1]) || std::string("uUL8").find(src[i - 1]) != std::string::npos)) {
            const std::size_t open = src.find('(', i + 2);
            if (open == std::string::npos) break;
            // A raw string ends only at its own delimiter: R"x( needs )x", so quotes and
            // backslashes in between are plain text.
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = src.find(close, open);
            const std::size_t stop = end == std::string::npos ? n : end + close.size();
            // The start line is kept before the newlines inside the literal are counted, so a raw
            // string over several lines is reported where it begins.
            const int at = line;
            for (std::size_t k = i; k < stop; ++k) line += src[k] == '\n';
            record(i, stop, at);
            i = stop;
        } else if (c == '"' || (c == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(src[i - 1]))))) {
            // A quote after a hex digit is a digit separator (1'000), not a character literal.
            std::size_t k = i + 1;
            while (k < n && src[k] != c && src[k] != '\n') k += src[k] == '\\' ? 2 : 1;
            // k rests on the closing quote, a newline or the end. Skipping an escape moves two
            // characters and can pass the end, hence the limit to n.
            const std::size_t stop = std::min(k + 1, n);
            record(i, stop, line);
            i = stop;
        } else {
            ++i;
        }
    }
    return found;
}

TEST(SourceLiterals, TheScannerFindsUtf8LiteralsAndLeavesCommentsEscapesAndSuffixedOnesAlone) {
    const std::string src = "// \xC3\xA4 in a comment\n"
                            "a = \"w\xC3\xA4hlen\";\n"
                            "b = \"\\xE4\" \"ok\"_cp \"\xC3\x9C\"_cp;\n"
                            "/* \xC3\xB6\n */ c = '\xC3\x9F'; d = 1'000; e = R\"x(\xC3\xA4)x\";\n"
                            "f = \"\xC3\xA4\"_cpx;";
    const auto found = UnconvertedLiterals(src);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].line, 2);
    EXPECT_EQ(found[0].literal, "\"w\xC3\xA4hlen\"");
    EXPECT_EQ(found[1].line, 5);
    EXPECT_EQ(found[1].literal, "'\xC3\x9F'");
    EXPECT_EQ(found[2].literal, "R\"x(\xC3\xA4)x\"");
    EXPECT_EQ(found[3].line, 6);
}

TEST(SourceLiterals, TheSuffixGivesTheWindows1252BytesWhenCompiling) {
    // Two UTF-8 bytes become one, so index 1 already holds the terminator. A wrong conversion
    // stops the build.
    static_assert("\xC3\x84"_cp[0] == '\xC4' && "\xC3\x84"_cp[1] == '\0');
    constexpr const char* text = "w\xC3\xA4hlen \xE2\x80\x93 \xE2\x82\xAC \xC2\xB4"_cp;
    EXPECT_EQ(std::string(text), "w\xE4hlen \x96 \x80 \xB4");
    // The compile-time suffix and the run-time converter must agree on the same text.
    EXPECT_EQ(std::string(text), vb::Utf8ToCp1252("w\xC3\xA4hlen \xE2\x80\x93 \xE2\x82\xAC \xC2\xB4"));
}

TEST(SourceLiterals, NoCodeHoldsANonAsciiLiteralOutsideTheSuffix) {
    const char* root = std::getenv("SUITE_SOURCE_DIR");
    // Without the environment variable the root is found from this file's own path: four steps up
    // pass tests, vb and platform. This needs __FILE__ to be a path that can be reached from the
    // working directory.
    const fs::path source = root ? fs::path(root) : fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    // Texts the front-end's tests type into Qt are UTF-8 by nature; the converter's own tests
    // feed it UTF-8.
    const std::vector<std::string> skipped = {"frontend/qt/tests", "platform/vb/tests"};
    std::string report;
    int files = 0;
    for (const char* top : {"editor", "nettool", "platform", "starters", "frontend", "bench", "fuzz", "resources"}) {
        if (!fs::exists(source / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(source / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            // The generic form has forward slashes on every platform, which the prefixes in
            // `skipped` rely on.
            const std::string rel = fs::relative(entry.path(), source).generic_string();
            bool skip = false;
            for (const std::string& s : skipped) skip |= rel.compare(0, s.size(), s) == 0;
            if (skip) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream all;
            all << in.rdbuf();
            ++files;
            for (const Finding& f : UnconvertedLiterals(all.str()))
                report += rel + ":" + std::to_string(f.line) + ": " + f.literal + "\n";
        }
    }
    // Missing top folders are passed over silently, so a wrong root would give an empty report and
    // a passing test. The minimum number of files scanned rules that out.
    EXPECT_GT(files, 500) << "the source tree was not found under " << source;
    EXPECT_EQ(report, "") << "write these as \"...\"_cp (platform/vb/Cp1252Literal.h)";
}

} // namespace
