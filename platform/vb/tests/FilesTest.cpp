#include "VbTestSupport.h"

#include "platform/testing/FileSizeLimit.h"
#include "platform/vb/Files.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Numbers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vb::OpenMode;
using vb::PrintSep;
using vbtest::ErrorOf;

class Files : public vbtest::TempFolder {
protected:
    void SetUp() override {
        TempFolder::SetUp();
        oldSeparator_ = vb::DecimalSeparator();
    }
    void TearDown() override {
        TempFolder::TearDown();
        vb::SetDecimalSeparator(oldSeparator_);
    }
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    char oldSeparator_ = '.';
};

TEST_F(Files, OpenAndModeErrorsCarryTheLanguagesNumbers) {
    Spit("there.txt", "x\r\n");
    fs::create_directory(dir_ / "folder");
    vb::Open(1, Path("there.txt"), OpenMode::Input);
    vb::Open(2, Path("bin.dat"), OpenMode::Binary, vb::OpenAccess::Default);
    vb::Open(3, Path("bin.dat"), OpenMode::Binary, vb::OpenAccess::Read);  // Binary may share
    vb::Open(4, Path("out.txt"), OpenMode::Output);
    const struct {
        const char* what;
        std::function<void()> action;
        int error;
    } cases[] = {
        {"Input of a missing file", [&] { vb::Open(9, Path("none.txt"), OpenMode::Input); }, 53},
        {"Binary Read of a missing file", [&] { vb::Open(9, Path("none"), OpenMode::Binary, vb::OpenAccess::Read); }, 53},
        {"Input in a missing folder", [&] { vb::Open(9, Path("no/x.txt"), OpenMode::Input); }, 76},
        {"Output in a missing folder", [&] { vb::Open(9, Path("no/x.txt"), OpenMode::Output); }, 76},
        {"a folder", [&] { vb::Open(9, Path("folder"), OpenMode::Binary); }, 75},
        {"number 0", [&] { vb::Open(0, Path("a"), OpenMode::Output); }, 52},
        {"number 512", [&] { vb::Open(512, Path("a"), OpenMode::Output); }, 52},
        {"number in use", [&] { vb::Open(1, Path("a"), OpenMode::Output); }, 55},
        {"Output of a file open for Input", [&] { vb::Open(9, Path("there.txt"), OpenMode::Output); }, 55},
        {"Input of a file open for Output", [&] { vb::Open(9, Path("out.txt"), OpenMode::Input); }, 55},
        {"Random record length", [&] { vb::Open(9, Path("r"), OpenMode::Random, vb::OpenAccess::Default, 40000); }, 59},
        {"number not open", [&] { vb::LOF(7); }, 52},
        {"Get on an Input file", [&] { int16_t v; vb::Get(1, v); }, 54},
        {"Line Input on an Output file", [&] { std::string s; vb::LineInput(4, s); }, 54},
        {"Print on a Binary file", [&] { vb::Print(2, {"x"}); }, 54},
        {"Put on a Read-only Binary file", [&] { vb::Put(3, int16_t{1}); }, 75},
        {"Seek to 0", [&] { vb::Seek(2, 0); }, 63},
        {"Get at position 0", [&] { int16_t v; vb::Get(2, 0, v); }, 63},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf(c.action), c.error);
    }
    EXPECT_TRUE(fs::exists(dir_ / "bin.dat"));  // Binary opened for writing creates the file
    EXPECT_FALSE(fs::exists(dir_ / "r"));
    EXPECT_EQ(ErrorOf([] { vb::Close(7); }), 0);  // closing a number that is not open is allowed
}

TEST_F(Files, FreeFileGivesTheLowestNumberNotInUse) {
    EXPECT_EQ(vb::FreeFile(), 1);
    vb::Open(1, Path("a"), OpenMode::Binary);
    vb::Open(2, Path("b"), OpenMode::Binary);
    EXPECT_EQ(vb::FreeFile(), 3);
    vb::Close(1);
    EXPECT_EQ(vb::FreeFile(), 1);
    EXPECT_EQ(vb::FreeFile(1), 256);
    vb::Close();
    EXPECT_EQ(ErrorOf([] { vb::FileOf(2); }), 52);
}

TEST_F(Files, ReadWholeFileGivesEveryByteAndFreesItsNumber) {
    const std::string bytes("a\0b\r\n\xFF", 6);
    Spit("Whole.bin", bytes);
    Spit("empty.bin", "");
    fs::create_directory(dir_ / "folder");
    std::string big(300000, '\0');  // larger than the file buffer, no two 64 KB pieces alike
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7919 + i / 65536) & 0xFF);
    Spit("big.bin", big);
    vb::Open(1, Path("other.txt"), OpenMode::Output);  // a number in use stays open
    // Both readers: the string and the block of ReadFileBytes.
    const std::function<std::string(const std::string&)> readers[] = {
        [](const std::string& p) { return vb::ReadWholeFile(p); },
        [](const std::string& p) { return std::string(vb::ReadFileBytes(p).View()); },
    };
    for (const auto& lesen : readers) {
        EXPECT_EQ(lesen(WinPath("WHOLE.bin")), bytes);
        EXPECT_EQ(lesen(Path("empty.bin")), "");
        EXPECT_EQ(lesen(Path("big.bin")), big);
        EXPECT_EQ(ErrorOf([&] { lesen(Path("none.bin")); }), 53);
        EXPECT_EQ(ErrorOf([&] { lesen(Path("folder")); }), 75);
        EXPECT_EQ(ErrorOf([&] { lesen(Path("other.txt")); }), 55);  // being written sequentially
        EXPECT_EQ(vb::FreeFile(), 2);  // every reading closed its number, also after an error
        EXPECT_TRUE(vb::FileOf(1).IsOpen());
    }
}

TEST_F(Files, BinaryPositionsLengthAndEndOfFile) {
    int nr = vb::FreeFile();
    vb::Open(nr, Path("b.dat"), OpenMode::Binary);
    vb::Put(nr, 3, int16_t{0x0201});  // a gap before it reads as zeros
    EXPECT_EQ(vb::LOF(nr), 4);
    EXPECT_EQ(vb::Loc(nr), 4);
    EXPECT_EQ(vb::Seek(nr), 5);
    uint8_t b = 9;
    vb::Get(nr, 1, b);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(vb::Loc(nr), 1);
    EXPECT_FALSE(vb::Eof(nr));

    int32_t v = -1;
    vb::Get(nr, 2, v);  // three bytes left: the fourth reads as zero
    EXPECT_EQ(v, 0x00020100);
    EXPECT_TRUE(vb::Eof(nr));
    EXPECT_EQ(vb::Seek(nr), 6);

    vb::Seek(nr, 1);
    vb::Get(nr, b);
    EXPECT_FALSE(vb::Eof(nr));

    vb::FileOf(nr).SetReadMode(vb::ReadMode::Strict);
    EXPECT_EQ(ErrorOf([&] { vb::Get(nr, 2, v); }), 62);
    vb::Close(nr);
    EXPECT_EQ(Slurp("b.dat"), std::string("\0\0\x01\x02", 4));
}

TEST_F(Files, RandomFilesAddressRecordsAndCarryLengths) {
    int nr = vb::FreeFile();
    vb::Open(nr, Path("r.dat"), OpenMode::Random, vb::OpenAccess::Default, 6);
    vb::Put(nr, 2, int32_t{7});
    EXPECT_EQ(vb::LOF(nr), 12);  // records are whole
    vb::Put(nr, std::string("abcd"));  // record 3, with its length
    EXPECT_EQ(vb::Loc(nr), 3);
    EXPECT_EQ(ErrorOf([&] { vb::Put(nr, std::string("abcdefg")); }), 59);

    int32_t v = 0;
    vb::Get(nr, 2, v);
    EXPECT_EQ(v, 7);
    EXPECT_EQ(vb::Loc(nr), 2);
    EXPECT_EQ(vb::Seek(nr), 3);
    std::string s;
    vb::Get(nr, s);
    EXPECT_EQ(s, "abcd");
    vb::Close(nr);
    EXPECT_EQ(Slurp("r.dat"), std::string(6, '\0') + std::string("\x07\0\0\0\0\0\x04\0abcd", 12));
}

TEST_F(Files, PrintWritesZonesNumbersAndLineEnds) {
    vb::SetDecimalSeparator(',');
    int nr = vb::FreeFile();
    vb::Open(nr, WinPath("p.txt"), OpenMode::Output);
    vb::Print(nr, {"a", PrintSep::Semicolon, 5});
    vb::Print(nr, {-2.5, PrintSep::Semicolon, 1.5f});
    vb::Print(nr, {true, PrintSep::Semicolon, "x"});
    vb::Print(nr, {"ab", PrintSep::Comma, "c", PrintSep::Comma, 12});
    vb::Print(nr, {"12345", PrintSep::Semicolon});  // no line end: the next statement goes on
    vb::Print(nr, {PrintSep::Comma, "z"});
    vb::Print(nr);
    vb::Print(nr, {"ab", vb::Tab{6}, "c", vb::Spc{2}, "d"});
    vb::Close(nr);
    EXPECT_EQ(Slurp("p.txt"),
              std::string("a 5 \r\n"
                          "-2,5  1,5 \r\n"
                          "Truex\r\n") +
              "ab" + std::string(12, ' ') + "c" + std::string(13, ' ') + " 12 \r\n" +  // zones at 1, 15, 29
              "12345         z\r\n"
              "\r\n"
              "ab   c  d\r\n");
}

TEST_F(Files, WriteQuotesStringsAndUsesThePeriod) {
    vb::SetDecimalSeparator(',');
    int nr = vb::FreeFile();
    vb::Open(nr, Path("w.txt"), OpenMode::Output);
    vb::Write(nr, {"a,b", 5, -2.5, true, false});
    vb::Write(nr);
    vb::Close(nr);
    EXPECT_EQ(Slurp("w.txt"), "\"a,b\",5,-2.5,#TRUE#,#FALSE#\r\n\r\n");

    // What Write # writes, Input # reads back.
    vb::Open(nr, Path("w.txt"), OpenMode::Input);
    std::string s;
    int16_t i = 0;
    double d = 0;
    bool t = false, f = true;
    vb::InputFields(nr, s, i, d, t, f);
    EXPECT_EQ(s, "a,b");
    EXPECT_EQ(i, 5);
    EXPECT_EQ(d, -2.5);
    EXPECT_TRUE(t);
    EXPECT_FALSE(f);
}

TEST_F(Files, LineInputAcceptsCrLfCrAndLf) {
    // The long line crosses the read buffer with its CR LF.
    const std::string longLine(65535, 'x');
    Spit("l.txt", "a\r\nb\rc\nd\r\n\r\ne\r\n" + longLine + "\r\nlast");
    int nr = vb::FreeFile();
    vb::Open(nr, WinPath("l.txt"), OpenMode::Input);
    std::vector<std::string> lines;
    while (!vb::Eof(nr)) {
        std::string line;
        vb::LineInput(nr, line);
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "", "e", longLine, "last"}));
    std::string kept = "kept";
    EXPECT_EQ(ErrorOf([&] { vb::LineInput(nr, kept); }), 62);
    EXPECT_EQ(kept, "kept");  // the variable keeps its value after the error
}

TEST_F(Files, InputReadsDelimitedFields) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"one line", "  \"Anna, B\" , 12:30 ,x  ,Hello\r\n3.5,  -2 ,\"7\",#TRUE#\nlast"},
        {"one field per line", "\"Anna, B\"\r12:30\nx\r\nHello  \r\n3.5\r\n-2\r\n7\r\n#TRUE#\r\nlast\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spit("i.txt", c.text);
        int nr = vb::FreeFile();
        vb::Open(nr, Path("i.txt"), OpenMode::Input);
        std::string from, time, free, text, last;
        double d = 0;
        int16_t i = 0;
        int32_t l = 0;
        bool b = false;
        vb::InputFields(nr, from, time, free, text, d, i, l, b, last);
        EXPECT_EQ(from, "Anna, B");
        EXPECT_EQ(time, "12:30");
        EXPECT_EQ(free, "x");
        EXPECT_EQ(text, "Hello");
        EXPECT_EQ(d, 3.5);
        EXPECT_EQ(i, -2);
        EXPECT_EQ(l, 7);
        EXPECT_TRUE(b);
        EXPECT_EQ(last, "last");
        EXPECT_TRUE(vb::Eof(nr));
        EXPECT_EQ(ErrorOf([&] { vb::InputFields(nr, last); }), 62);
        vb::Close(nr);
    }
}

TEST_F(Files, InputCountsCharactersAndAppendGoesOnAtTheEnd) {
    int nr = vb::FreeFile();
    vb::Open(nr, Path("t.txt"), OpenMode::Output);
    vb::Print(nr, {"abc"});
    vb::Close(nr);
    vb::Open(nr, Path("t.txt"), OpenMode::Append);
    vb::Print(nr, {"def"});
    vb::Close(nr);
    for (OpenMode mode : {OpenMode::Input, OpenMode::Binary}) {
        vb::Open(nr, Path("t.txt"), mode);
        EXPECT_EQ(vb::Input(nr, 2), "ab");
        EXPECT_EQ(vb::InputAll(nr), "c\r\ndef\r\n");
        EXPECT_EQ(ErrorOf([&] { vb::Input(nr, 1); }), 62);
        vb::Close(nr);
    }
}

// Reads longer than the buffer: the bytes in order from any position, what was written and
// not yet flushed included; a file that ends before its size said raises 62.
TEST_F(Files, LongInputsReadTheExactBytesWrittenOrNot) {
    std::string bytes(300000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 997) % 26);
    Spit("long.txt", bytes);
    for (OpenMode mode : {OpenMode::Input, OpenMode::Binary}) {
        int nr = vb::FreeFile();
        vb::Open(nr, Path("long.txt"), mode);
        EXPECT_EQ(vb::Input(nr, 10), bytes.substr(0, 10));
        EXPECT_EQ(vb::Input(nr, 100000), bytes.substr(10, 100000));
        EXPECT_EQ(vb::InputAll(nr), bytes.substr(100010));
        EXPECT_TRUE(vb::Eof(nr));
        vb::Close(nr);
    }
    // Written through the file's buffer, then read back past it in one piece.
    int nr = vb::FreeFile();
    vb::Open(nr, Path("long.txt"), OpenMode::Binary);
    vb::Put(nr, 70001, std::string("WRITTEN"));
    vb::Seek(nr, 1);
    std::string expected = bytes;
    expected.replace(70000, 7, "WRITTEN");
    EXPECT_EQ(vb::InputAll(nr), expected);
    vb::Close(nr);
    // Cut short behind the open file's back.
    vb::Open(nr, Path("long.txt"), OpenMode::Input);
    ASSERT_EQ(::truncate(Path("long.txt").c_str(), 200000), 0);
    EXPECT_EQ(ErrorOf([&] { vb::InputAll(nr); }), 62);
    vb::Close(nr);
}

// A whole-file read into a kept string: the string holds exactly the rest of the file, however
// much longer or shorter its earlier content was, through the buffer and past it.
TEST_F(Files, InputAllIntoAKeptStringHoldsExactlyTheRestOfTheFile) {
    std::string lang(200000, '\0');
    for (std::size_t i = 0; i < lang.size(); ++i) lang[i] = static_cast<char>('a' + (i * 5 + i / 331) % 26);
    Spit("lang.txt", lang);
    Spit("kurz.txt", "kurz\r\n");
    Spit("leer.txt", "");
    std::string kept = std::string(250000, 'X');
    struct Fall {
        const char* datei;
        long vorher; // characters read first
        std::string erwartet;
    };
    const Fall faelle[] = {
        {"kurz.txt", 0, "kurz\r\n"}, {"lang.txt", 0, lang},       {"kurz.txt", 2, "rz\r\n"},
        {"leer.txt", 0, ""},         {"lang.txt", 70000, lang.substr(70000)}, {"lang.txt", 3, lang.substr(3)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.datei) + " after " + std::to_string(f.vorher));
        int nr = vb::FreeFile();
        vb::Open(nr, Path(f.datei), OpenMode::Input);
        if (f.vorher) vb::Input(nr, f.vorher);
        vb::FileOf(nr).InputAllInto(kept);
        EXPECT_TRUE(kept == f.erwartet) << kept.size() << " characters";
        EXPECT_TRUE(vb::Eof(nr));
        vb::Close(nr);
    }
    // A file cut short behind the open file's back: error 62 as InputAll.
    int nr = vb::FreeFile();
    vb::Open(nr, Path("lang.txt"), OpenMode::Input);
    ASSERT_EQ(::truncate(Path("lang.txt").c_str(), 100000), 0);
    EXPECT_EQ(ErrorOf([&] { vb::FileOf(nr).InputAllInto(kept); }), 62);
    vb::Close(nr);
}

TEST_F(Files, NoBufferByteShowsBeforeItIsReadOrWritten) {
    // The buffer is not zeroed when it grows: each case first leaves a buffer full of 0xFF
    // behind (a file of them read through its buffer and closed), then writes pieces with gaps between
    // them into a new binary file and reads it back in every way. Gaps read as the zeros the
    // file holds there; no byte of an old block may appear.
    struct Piece {
        int64_t at;  // 1-based, as Put takes it
        std::string bytes;
    };
    const std::vector<std::vector<Piece>> cases = {
        {{1, "A"}, {100, "B"}},
        {{5000, std::string(3000, 'w')}, {2, "xy"}},
        {{1, std::string(70000, 'L')}, {65540, "mid"}},
        {{65530, "straddles"}, {200000, "far"}},
    };
    Spit("junk.bin", std::string(1 << 17, '\xFF'));
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        {
            vb::File junk;
            junk.Open(Path("junk.bin"), OpenMode::Binary);
            ASSERT_EQ(junk.Input(10), std::string(10, '\xFF'));
        }
        std::string expected;
        int nr = vb::FreeFile();
        vb::Open(nr, Path("case.bin"), OpenMode::Binary);
        for (const Piece& p : cases[c]) {
            vb::Put(nr, p.at, p.bytes);
            const auto from = static_cast<std::size_t>(p.at - 1);
            if (expected.size() < from + p.bytes.size()) expected.resize(from + p.bytes.size(), '\0');
            expected.replace(from, p.bytes.size(), p.bytes);
        }
        // Read through the same open file (its buffer), then opened again for reading.
        vb::Seek(nr, 1);
        EXPECT_TRUE(vb::InputAll(nr) == expected) << "through the written file's buffer";
        vb::Close(nr);
        EXPECT_TRUE(vb::ReadWholeFile(Path("case.bin")) == expected) << "read whole";
        vb::Open(nr, Path("case.bin"), OpenMode::Input);
        std::string pieces;
        while (pieces.size() < expected.size())
            pieces += vb::Input(nr, std::min<int64_t>(777, static_cast<int64_t>(expected.size() - pieces.size())));
        EXPECT_TRUE(vb::Eof(nr));
        vb::Close(nr);
        EXPECT_TRUE(pieces == expected) << "read in pieces";
        fs::remove(Path("case.bin"));
    }
}

TEST_F(Files, ABufferThatGrowsKeepsTheBytesItHeld) {
    // A small file's buffer holds its bytes and one more; a write, or a file that holds more
    // than its size said, grows it to its full size and must carry over what it held. Each case
    // leaves a freed buffer full of 0xFF behind first, so bytes not carried over show.
    const struct {
        const char* what;
        std::string before;  // the file when opened
        std::string after;   // the file written over behind the open file's back ("" keeps it)
        std::function<std::string(int nr)> action;  // what the case reads back
        std::string expected;
    } cases[] = {
        {"a write after a read", "abcdef", "",
         [&](int nr) {
             uint8_t b = 0;
             vb::Get(nr, 2, b);
             vb::Put(nr, 7, std::string("XYZ"));
             vb::Close(nr);
             return Slurp("case.bin");
         },
         "abcdefXYZ"},
        {"a file longer than its size said", "pqr", "pqrstuvwxy",
         [&](int nr) {
             std::string three(3, ' ');
             vb::Get(nr, 1, three);
             vb::Close(nr);
             return three;
         },
         "pqr"},
    };
    Spit("junk.bin", std::string(1 << 17, '\xFF'));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spit("case.bin", c.before);
        int nr = vb::FreeFile();
        vb::Open(nr, Path("case.bin"), OpenMode::Binary);
        if (!c.after.empty()) {
            // Written without a stream: a stream's freed buffer holding these bytes could be
            // handed out as the grown buffer and hide bytes not carried over.
            std::FILE* raw = std::fopen((dir_ / "case.bin").c_str(), "r+b");
            ASSERT_NE(raw, nullptr);
            std::setvbuf(raw, nullptr, _IONBF, 0);
            ASSERT_EQ(std::fwrite(c.after.data(), 1, c.after.size(), raw), c.after.size());
            std::fclose(raw);
        }
        {
            vb::File junk;
            junk.Open(Path("junk.bin"), OpenMode::Binary);
            ASSERT_EQ(junk.Input(10), std::string(10, '\xFF'));
        }
        EXPECT_EQ(c.action(nr), c.expected);
        fs::remove(Path("case.bin"));
    }
}

TEST_F(Files, ClosedFilesBuffersServeLaterFilesOneEach) {
    // A closed file's full buffer goes to the next file that needs one. Files written by
    // turns while open at once must each keep their own buffer, and a buffer handed on
    // carries none of its old bytes into a file that is read, written or both.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Full buffers left behind: files of a letter each, written and read back whole.
        for (char c : {'P', 'Q', 'R'}) {
            const std::string name = std::string("spare") + c;
            int nr = vb::FreeFile();
            vb::Open(nr, Path(name), OpenMode::Output);
            vb::Print(nr, {std::string(40000, c)});
            vb::Close(nr);
            vb::Open(nr, Path(name), OpenMode::Binary);
            ASSERT_EQ(vb::InputAll(nr).size(), 40002u);
            vb::Close(nr);
        }
        // Three files open at once, written line by line in turn.
        const int a = 11, b = 12, c = 13;
        vb::Open(a, Path("a.txt"), OpenMode::Output);
        vb::Open(b, Path("b.txt"), OpenMode::Output);
        vb::OpenReplacing(c, Path("c.txt"), OpenMode::Output);
        std::string ea, eb, ec;
        for (int line = 0; line < 300; ++line) {
            const std::string t = std::to_string(line);
            vb::Print(a, {"a" + t});
            ea += "a" + t + "\r\n";
            vb::Print(b, {std::string(static_cast<std::size_t>(line % 7), 'b') + t});
            eb += std::string(static_cast<std::size_t>(line % 7), 'b') + t + "\r\n";
            if (line % 3 == 0) {
                vb::Print(c, {"c" + t});
                ec += "c" + t + "\r\n";
            }
        }
        vb::Close(b);
        vb::Close(a);
        vb::Close(c);
        EXPECT_TRUE(vb::ReadWholeFile(Path("a.txt")) == ea);
        EXPECT_TRUE(vb::ReadWholeFile(Path("b.txt")) == eb);
        EXPECT_TRUE(vb::ReadWholeFile(Path("c.txt")) == ec);
        // A small file read through a handed-on buffer ends where the file does.
        Spit("small.bin", "xyz");
        int nr = vb::FreeFile();
        vb::Open(nr, Path("small.bin"), OpenMode::Binary);
        EXPECT_EQ(vb::LOF(nr), 3);
        EXPECT_EQ(vb::InputAll(nr), "xyz");
        vb::Put(nr, 6, std::string("!"));  // a gap of two bytes the file holds as zeros
        vb::Seek(nr, 1);
        EXPECT_TRUE(vb::InputAll(nr) == std::string("xyz\0\0!", 6));
        vb::Close(nr);
        EXPECT_TRUE(vb::ReadWholeFile(Path("small.bin")) == std::string("xyz\0\0!", 6));
    }
}

TEST_F(Files, BufferedReadsAndWritesStayConsistentAcrossTheBuffer) {
    const int n = 200000;  // 800 000 bytes: many buffer lengths
    vb::VBArray<int32_t> values(1, n);
    for (int k = 1; k <= n; ++k) values(k) = k * 7;
    int nr = vb::FreeFile();
    vb::Open(nr, Path("big.dat"), OpenMode::Binary);
    vb::Put(nr, values);  // Binary: the elements only
    EXPECT_EQ(vb::LOF(nr), 4 * n);

    std::mt19937 rng(42);
    for (int round = 0; round < 500; ++round) {
        int k = static_cast<int>(rng() % n) + 1;
        values(k) = -k;
        vb::Put(nr, 4 * (k - 1) + 1, values(k));
        int probe = static_cast<int>(rng() % n) + 1;
        int32_t got = 0;
        vb::Get(nr, 4 * (probe - 1) + 1, got);
        ASSERT_EQ(got, values(probe)) << probe;
    }
    int32_t across = 0;
    vb::Get(nr, 65535, across);  // straddles the first buffer boundary
    EXPECT_EQ(across, static_cast<int32_t>((static_cast<uint32_t>(values(16384)) >> 16) |
                                           (static_cast<uint32_t>(values(16385)) << 16)));
    vb::Close(nr);

    vb::Open(nr, Path("big.dat"), OpenMode::Binary, vb::OpenAccess::Read);
    vb::VBArray<int32_t> back(1, n);
    vb::Get(nr, back);  // fills the existing bounds
    EXPECT_TRUE(std::equal(back.begin(), back.end(), values.begin()));
}

TEST_F(Files, ReplacingSavesKeepTheOldFileUntilClose) {
    Spit("show.dat", "old");
    int nr = vb::FreeFile();
    vb::OpenReplacing(nr, Path("show.dat"), OpenMode::Output);
    vb::Print(nr, {"new"});
    EXPECT_EQ(Slurp("show.dat"), "old");
    vb::Close(nr);
    EXPECT_EQ(Slurp("show.dat"), "new\r\n");
    EXPECT_EQ(Listing(), std::vector<std::string>{"show.dat"});

    vb::OpenReplacing(nr, Path("show.dat"), OpenMode::Binary);
    vb::Put(nr, int32_t{1});
    vb::CloseAbandon(nr);
    EXPECT_EQ(Slurp("show.dat"), "new\r\n");
    EXPECT_EQ(Listing(), std::vector<std::string>{"show.dat"});

    // An error that unwinds past an unclosed file drops the new data too.
    EXPECT_THROW(
        {
            vb::File f;
            f.OpenReplacing(Path("show.dat"), OpenMode::Binary);
            f.Put(int32_t{2});
            throw std::runtime_error("save failed");
        },
        std::runtime_error);
    EXPECT_EQ(Slurp("show.dat"), "new\r\n");

    vb::OpenReplacing(nr, Path("fresh.dat"), OpenMode::Binary);
    vb::Put(nr, int16_t{0x4142});
    vb::CloseAbandonAll();
    vb::OpenReplacing(nr, Path("fresh.dat"), OpenMode::Binary);
    vb::Put(nr, int16_t{0x4142});
    vb::Close();
    EXPECT_EQ(Listing(), (std::vector<std::string>{"fresh.dat", "show.dat"}));
    EXPECT_EQ(Slurp("fresh.dat"), "BA");

    EXPECT_EQ(ErrorOf([&] { vb::OpenReplacing(nr, Path("x.txt"), OpenMode::Append); }), 54);
    EXPECT_EQ(ErrorOf([&] { vb::OpenReplacing(nr, Path("no/x.txt"), OpenMode::Output); }), 76);
}

// A medium that takes no more of the file (full, or at its file-size limit) is the language's
// "disk full", whether the write or the close meets it; the old file stays as it was.
TEST_F(Files, AWriteTheMediumCannotTakeIsDiskFullAndKeepsTheOldFile) {
    Spit("show.dat", "old");
    const std::string big(300000, 'x');
    for (const bool replacing : {true, false}) {
        SCOPED_TRACE(replacing ? "replacing" : "in place");
        int error = 0;
        {
            testing_support::FileSizeLimit full(1000);
            if (!full.Ok()) GTEST_SKIP() << "no file size limit here";
            const int nr = vb::FreeFile();
            error = ErrorOf([&] {
                if (replacing)
                    vb::OpenReplacing(nr, Path("show.dat"), OpenMode::Binary);
                else
                    vb::Open(nr, Path("other.dat"), OpenMode::Binary);
                try {
                    vb::Put(nr, big);
                    vb::Close(nr);
                } catch (...) {
                    vb::CloseAbandon(nr);
                    throw;
                }
            });
        }
        EXPECT_EQ(error, 61);
    }
    EXPECT_EQ(Slurp("show.dat"), "old");
    EXPECT_EQ(vb::FreeFile(), 1);
}

// A writer that passes over a failed write and closes anyway (the language's "resume next")
// puts nothing under the name: Close drops a replacing file that lost data and raises the
// write's error again, whether the write went straight to the file or its buffer's flush
// failed, for a document or a scratch file (an undo snapshot), new or over an old file.
TEST_F(Files, AReplacingFileThatLostAWriteNeverGetsItsName) {
    const struct {
        const char* what;
        vb::FileKind kind;
        bool old;
        bool smallPuts;
    } cases[] = {
        {"a document over its old file, one block", vb::FileKind::Document, true, false},
        {"a new scratch file, one block", vb::FileKind::Scratch, false, false},
        {"a scratch file over an old one, a buffer at a time", vb::FileKind::Scratch, true, true},
        {"a new document, a buffer at a time", vb::FileKind::Document, false, true},
    };
    std::vector<std::string> kept;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "f" + std::to_string(++n) + ".dat";
        if (c.old) {
            Spit(name, "old");
            kept.push_back(name);
        }
        int putError = 0, closeError = 0;
        {
            testing_support::FileSizeLimit full(5000);
            if (!full.Ok()) GTEST_SKIP() << "no file size limit here";
            vb::File f;
            f.OpenReplacing(Path(name), OpenMode::Binary, 0, c.kind);
            putError = ErrorOf([&] {
                if (c.smallPuts)
                    for (int i = 0; i < 100; ++i) f.Put(std::string(1000, 's'));
                else
                    f.Put(std::string(100000, 'b'));
            });
            closeError = ErrorOf([&] { f.Close(); });
        }
        EXPECT_EQ(putError, 61) << "the write met the limit part-way";
        EXPECT_EQ(closeError, 61);
        if (c.old) {
            EXPECT_EQ(Slurp(name), "old");
        } else {
            EXPECT_FALSE(fs::exists(Path(name)));
        }
    }
    EXPECT_EQ(Listing(), kept) << "no temporary file stays behind";
    EXPECT_EQ(vb::FreeFile(), 1);
}

// However the program ends after Close of a replacing file, the whole new file is there under
// its name, whether Close waited for the storage device (a document) or not (a scratch file:
// an undo snapshot, which a restarted program rescues); a program that dies before Close
// leaves the old file, and the unfinished one only under a hidden name that no listing of
// the folder shows.
TEST_F(Files, AClosedReplacingFileOutlivesTheProgramsCrashAndAnUnclosedOneLeavesTheOld) {
    std::string neu(300000, '\0');
    for (std::size_t i = 0; i < neu.size(); ++i) neu[i] = static_cast<char>('a' + i % 26);
    struct Row {
        const char* was;
        vb::FileKind art;
        bool schliessen;
        bool neuDa;
        bool alterDa = true;
    };
    const Row rows[] = {
        {"a document, closed", vb::FileKind::Document, true, true},
        {"a scratch file, closed", vb::FileKind::Scratch, true, true},
        {"a scratch file, not closed", vb::FileKind::Scratch, false, false},
        {"a new scratch file, closed", vb::FileKind::Scratch, true, true, false},
        {"a new scratch file, not closed", vb::FileKind::Scratch, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.was);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (r.alterDa) Spit("UndoFigur7.000", "old");
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            // The program: writes, then dies at once (no destructor, no exit handler runs).
            try {
                const int nr = vb::FreeFile();
                vb::OpenReplacing(nr, Path("UndoFigur7.000"), OpenMode::Binary, 0, r.art);
                vb::Put(nr, neu);
                if (r.schliessen) vb::Close(nr);
            } catch (...) {
                ::_exit(3);
            }
            ::kill(::getpid(), SIGKILL);
            ::_exit(4);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer failed: " << status;
        if (!r.alterDa && !r.neuDa) {
            // Nothing under the name; at most the hidden unfinished file (none where the file
            // system writes it without a name).
            EXPECT_FALSE(fs::exists(dir_ / "UndoFigur7.000"));
            EXPECT_EQ(vb::Dir(Path("*.*")), "");
            EXPECT_LE(Listing().size(), 1u);
            continue;
        }
        EXPECT_EQ(Slurp("UndoFigur7.000") == neu, r.neuDa);
        if (!r.neuDa) {
            EXPECT_EQ(Slurp("UndoFigur7.000"), "old");
        }
        EXPECT_EQ(vb::Dir(Path("*.*")), "UndoFigur7.000");
        EXPECT_EQ(vb::Dir(), "");
        if (r.alterDa) {
            EXPECT_EQ(Listing().size(), r.schliessen ? 1u : 2u) << "an unclosed file stays under its hidden name";
        } else {
            EXPECT_EQ(Listing().size(), 1u);
        }
    }
}

// A new scratch file whose name another writer took while it was open replaces that file whole
// at Close and leaves nothing else in the folder; abandoned, it leaves the other's file.
TEST_F(Files, ANewScratchFileWhoseNameWasTakenMeanwhileReplacesItWhole) {
    for (const bool schliessen : {true, false}) {
        SCOPED_TRACE(schliessen ? "closed" : "abandoned");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const int nr = vb::FreeFile();
        vb::OpenReplacing(nr, Path("UndoFigur9.000"), OpenMode::Binary, 0, vb::FileKind::Scratch);
        vb::Put(nr, std::string("snapshot"));
        Spit("UndoFigur9.000", "other");
        if (schliessen)
            vb::Close(nr);
        else
            vb::CloseAbandon(nr);
        EXPECT_EQ(Slurp("UndoFigur9.000"), schliessen ? "snapshot" : "other");
        EXPECT_EQ(Listing(), std::vector<std::string>{"UndoFigur9.000"});
    }
}

// A replacing file of either kind in a folder that is not there, or where a file stands in
// place of its folder, is error 76 and leaves nothing behind; in a folder it may not write
// to, 75. A folder in place of the file is 75 as well.
TEST_F(Files, AReplacingFileWithoutItsFolderIsPathNotFound) {
    Spit("plain.txt", "x");
    fs::create_directories(dir_ / "sub");
    fs::create_directories(dir_ / "locked");
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const bool root = ::geteuid() == 0;  // root writes anywhere
    struct Row {
        const char* name;
        std::string path;
        int fehler;
    } rows[] = {
        {"a missing folder", Path("no/x.txt"), 76},
        {"missing folders", Path("no/deeper/x.txt"), 76},
        {"a file in place of the folder", Path("plain.txt/x.txt"), 76},
        {"a folder in place of the file", Path("sub"), 75},
        {"a folder it may not write to", Path("locked/x.txt"), root ? 0 : 75},
    };
    for (const vb::FileKind art : {vb::FileKind::Document, vb::FileKind::Scratch}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.name) + (art == vb::FileKind::Scratch ? ", scratch" : ", document"));
            const int nr = vb::FreeFile();
            EXPECT_EQ(ErrorOf([&] {
                          vb::OpenReplacing(nr, r.path, OpenMode::Binary, 0, art);
                          vb::Close(nr);
                      }),
                      r.fehler);
            vb::CloseAbandonAll();
        }
    }
    fs::permissions(dir_ / "locked", fs::perms::owner_all);
    fs::remove(dir_ / "locked" / "x.txt");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"locked", "plain.txt", "sub"}));
    EXPECT_TRUE(fs::is_empty(dir_ / "locked"));
    EXPECT_TRUE(fs::is_empty(dir_ / "sub"));
}

// A scratch file's name is the program's own: taken as given, where a document replaces the
// file of that name in another letter case.
TEST_F(Files, AScratchFileTakesItsNameAsGivenADocumentAnySpelling) {
    for (const vb::FileKind art : {vb::FileKind::Document, vb::FileKind::Scratch}) {
        const bool scratch = art == vb::FileKind::Scratch;
        SCOPED_TRACE(scratch ? "scratch" : "document");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Spit("undofigur3.000", "old");
        const int nr = vb::FreeFile();
        vb::OpenReplacing(nr, WinPath("UndoFigur3.000"), OpenMode::Binary, 0, art);
        vb::Put(nr, std::string("new"));
        vb::Close(nr);
        EXPECT_EQ(Listing(), scratch ? (std::vector<std::string>{"UndoFigur3.000", "undofigur3.000"})
                                     : std::vector<std::string>{"undofigur3.000"});
        EXPECT_EQ(Slurp(scratch ? "UndoFigur3.000" : "undofigur3.000"), "new");
    }
}

TEST_F(Files, PathsFromWindowsFindFilesInAnyLetterCase) {
    fs::create_directory(dir_ / "Shows");
    Spit("Shows/Foo.QDB", "content\r\n");
    int nr = vb::FreeFile();
    vb::Open(nr, WinPath("SHOWS\\foo.qdb"), OpenMode::Input);
    std::string line;
    vb::LineInput(nr, line);
    EXPECT_EQ(line, "content");
    vb::Close(nr);
    EXPECT_FALSE(vb::IsFileOpen(WinPath("shows\\FOO.qdb")));

    // Writing replaces the existing file rather than adding a second spelling.
    vb::Open(nr, WinPath("shows\\FOO.QDB"), OpenMode::Output);
    EXPECT_TRUE(vb::IsFileOpen(Path("Shows/Foo.QDB")));
    vb::Print(nr, {"rewritten"});
    vb::Close(nr);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "Shows")) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Foo.QDB"});
    EXPECT_EQ(Slurp("Shows/Foo.QDB"), "rewritten\r\n");
}

} // namespace
