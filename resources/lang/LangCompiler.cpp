// Builds the language files <n>_Language.bin (n = 0 … 9) from our text table.
//
// Table (UTF-8): one line per text, "number<TAB>German<TAB>English"; lines starting with '#'
// and empty lines are ignored. Output (Windows-1252): for every number 0000 … 2000 in order,
// the four digits, two blanks, the text and CR LF. Languages 0 and 1 come from the table;
// 2 … 9 are written empty, so the program falls back to English for them.
//
// The reader cuts each text at the first occurrence of the next entry's number, so a text
// holding that number, a line break or a character without a Windows-1252 byte fails the
// build with a message naming the line.
#include "platform/vb/Cp1252.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kLastNumber = 2000;

std::string Key(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

bool Fail(const std::string& where, const std::string& why) {
    std::cerr << where << ": " << why << "\n";
    return false;
}

bool CheckText(const std::string& where, int number, const std::string& utf8, std::string& out) {
    for (unsigned char c : utf8)
        if (c < 32 || c == 127) return Fail(where, "control character in text");
    out = vb::Utf8ToCp1252(utf8, '\x01');
    if (out.find('\x01') != std::string::npos) return Fail(where, "character without a Windows-1252 byte");
    if (vb::Cp1252ToUtf8(out) != utf8) return Fail(where, "text is not valid UTF-8");
    if (number < kLastNumber && out.find(Key(number + 1)) != std::string::npos)
        return Fail(where, "text contains the next entry's number " + Key(number + 1));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // An option such as --help gets the usage, not a file or folder of that name.
    if (argc != 3 || argv[1][0] == '-' || argv[2][0] == '-') {
        std::cerr << "usage: LangCompiler <table.tsv> <output folder>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    std::vector<std::array<std::string, 2>> texts(kLastNumber + 1);
    std::vector<bool> seen(kLastNumber + 1, false);
    std::string line;
    int lineNo = 0;
    bool ok = true;
    while (std::getline(in, line)) {
        ++lineNo;
        std::string where = std::string(argv[1]) + ":" + std::to_string(lineNo);
        if (!line.empty() && line.back() == '\r') ok = Fail(where, "CR in table line") && ok;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cols;
        std::stringstream ss(line);
        std::string col;
        while (std::getline(ss, col, '\t')) cols.push_back(col);
        if (!line.empty() && line.back() == '\t') cols.push_back("");
        if (cols.size() != 3) {
            ok = Fail(where, "expected number, German, English separated by tabs");
            continue;
        }
        int number = -1;
        try {
            size_t used = 0;
            number = std::stoi(cols[0], &used);
            if (used != cols[0].size()) number = -1;
        } catch (...) {
        }
        if (number < 0 || number > kLastNumber) {
            ok = Fail(where, "number outside 0 to 2000");
            continue;
        }
        if (seen[number]) {
            ok = Fail(where, "number " + cols[0] + " given twice");
            continue;
        }
        seen[number] = true;
        for (int lang = 0; lang < 2; ++lang)
            ok = CheckText(where, number, cols[1 + lang], texts[number][lang]) && ok;
    }
    if (!ok) return 1;

    for (int lang = 0; lang <= 9; ++lang) {
        std::string content;
        if (lang < 2) {
            for (int n = 0; n <= kLastNumber; ++n) content += Key(n) + "  " + texts[n][lang] + "\r\n";
        }
        std::string path = std::string(argv[2]) + "/" + std::to_string(lang) + "_Language.bin";
        std::ofstream outFile(path, std::ios::binary | std::ios::trunc);
        outFile << content;
        if (!outFile) {
            std::cerr << path << ": cannot write\n";
            return 1;
        }
    }
    return 0;
}
