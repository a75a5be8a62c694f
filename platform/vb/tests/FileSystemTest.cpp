/*
 * Exercises the vb file calls against real files in a temporary folder. Each fixture test creates
 * its files directly on disk, then asks for them through WinPath in other letter cases, and
 * compares the returned names, lengths, times and attributes or the error number that ErrorOf
 * reports. Names on disk are UTF-8, while Dir gives them back in code page 1252, so the same
 * accented letter is spelled with different bytes in the two places. Dir keeps its listing between
 * calls, and the current directory belongs to the whole process, so the order of calls matters for
 * both.
 */
#include "VbTestSupport.h"

#include "platform/vb/FileSystem.h"
#include "platform/vb/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using vbtest::ErrorOf;

class FileSystem : public vbtest::TempFolder {
protected:
    void TearDown() override {
        // A read-only file left by a test must not stop the folder's removal.
        std::error_code ec;
        // Most tests have no ro.txt; passing ec keeps the missing file from throwing here, so the
        // base class still gets its turn.
        fs::permissions(dir_ / "ro.txt", fs::perms::owner_all, fs::perm_options::add, ec);
        TempFolder::TearDown();
    }
    // A file with some content.
    void Make(const std::string& name, const std::string& bytes = "x") const { Spit(name, bytes); }
    // The first Dir call starts a listing and the calls without arguments continue it until ""
    // comes back. There is one listing at a time, so calling Dir with a pattern inside the loop
    // would replace the one being walked.
    std::vector<std::string> All(const std::string& pattern, int attributes = vb::vbNormal) const {
        std::vector<std::string> names;
        for (std::string n = vb::Dir(WinPath(pattern), attributes); !n.empty(); n = vb::Dir()) names.push_back(n);
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(FileSystem, DirListsMatchesSortedWithoutRegardToCase) {
    for (const char* n : {"b.qdb", "A.QDB", "c.txt", "a2.Qdb", ".hidden.qdb", "noext", "\xc3\x84rger.qdb"}) Make(n);
    fs::create_directory(dir_ / "Sub");
    fs::create_directory(dir_ / "sub.qdb");

    // The order is that of the names with case folded: "A.QDB" precedes "a2.Qdb" because '.' sorts
    // before '2'. The hidden file and the folder sub.qdb match the pattern too, but are left out
    // without their attributes.
    EXPECT_EQ(All("*.qdb"), (Names{"A.QDB", "a2.Qdb", "b.qdb", "\xc4rger.qdb"}));  // names come back in 1252
    EXPECT_EQ(All("?.QDB"), (Names{"A.QDB", "b.qdb"}));
    // A trailing ".*" also matches a name that has no dot at all.
    EXPECT_EQ(All("noext.*"), Names{"noext"});
    // vbDirectory adds folders to the files rather than listing folders alone.
    EXPECT_EQ(All("*.qdb", vb::vbDirectory), (Names{"A.QDB", "a2.Qdb", "b.qdb", "sub.qdb", "\xc4rger.qdb"}));
    EXPECT_EQ(All("*.qdb", vb::vbHidden), (Names{".hidden.qdb", "A.QDB", "a2.Qdb", "b.qdb", "\xc4rger.qdb"}));
    EXPECT_EQ(All("s*", vb::vbDirectory), (Names{"Sub", "sub.qdb"}));
    // Seven files were made; .hidden.qdb is left out, and so are the two folders, which leaves
    // six.
    EXPECT_EQ(All("").size(), 6u);  // a path ending in a separator lists the folder's files
    EXPECT_EQ(All("*.none"), Names{});

    // A full path: its name as it is on disk, or "" when absent.
    EXPECT_EQ(vb::Dir(WinPath("a.qdb")), "A.QDB");
    EXPECT_EQ(vb::Dir(WinPath("SUB\\..\\C.TXT")), "c.txt");
    EXPECT_EQ(vb::Dir(WinPath("sub")), "");  // a folder needs vbDirectory
    EXPECT_EQ(vb::Dir(WinPath("sub"), vb::vbDirectory), "Sub");
    EXPECT_EQ(vb::Dir(WinPath("missing\\x.qdb")), "");

    // The lookup just above returned "", which leaves nothing to continue, so a further call
    // without arguments is error 5 and not another "".
    EXPECT_EQ(ErrorOf([] { vb::Dir(); }), 5);  // the last listing has ended
}

TEST(FilePattern, WildcardsMatchWithoutRegardToCase) {
    const struct {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"Figur1.QDB", "*.qdb", true},  {"Figur1.qdb", "figur?.QDB", true}, {"Figur12.qdb", "figur?.qdb", false},
        {"a.b.c", "*.c", true},         {"abc", "a*b*c", true},            {"abc", "a*d", false},
        {"x", "*", true},               {"", "*", true},                    {"\xe4rger", "\xc4RGER", true},
        {"\x9a", "\x8a", true},         {"noext", "noext.*", true},         {"a#1", "a#1", true},
    };
    // The names here are 1252 bytes, so case folding has to cover the accented letters above 0x7F
    // as well as ASCII. '#' stands for itself, and '*' may match nothing, even against an empty
    // name.
    for (const auto& c : cases) EXPECT_EQ(vb::MatchFilePattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST_F(FileSystem, KillCopyAndRenameFollowTheLanguagesErrors) {
    Make("a.txt", "alpha");
    Make("b.txt");
    Make("keep.dat");
    fs::create_directory(dir_ / "Folder");
    // Access and modification time are both set to a fixed moment in the past, so a copy stamped
    // with the current time could not pass the check below.
    const timespec stamp[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir_ / "a.txt").c_str(), stamp, 0), 0);

    vb::FileCopy(WinPath("A.TXT"), WinPath("folder\\copy.txt"));
    std::ifstream copied(dir_ / "Folder" / "copy.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), "alpha");
    EXPECT_EQ(vb::FileLen(WinPath("folder\\copy.txt")), 5);
    EXPECT_EQ(vb::FileDateTime(WinPath("a.txt")), 1000000000);
    EXPECT_EQ(vb::FileDateTime(WinPath("folder\\copy.txt")), 1000000000);  // a copy keeps the time

    vb::Name(WinPath("b.txt"), WinPath("B2.txt"));
    EXPECT_EQ(vb::Dir(WinPath("b2.txt")), "B2.txt");
    // The new name finds the source file itself when case is ignored; this must not count as an
    // existing target, which would be error 58 as in the table below.
    vb::Name(WinPath("B2.txt"), WinPath("b2.TXT"));  // a change of case only
    EXPECT_EQ(vb::Dir(WinPath("b2.txt")), "b2.TXT");

    vb::Kill(WinPath("*.TXT"));
    EXPECT_EQ(vb::Dir(WinPath("*.txt")), "");
    EXPECT_EQ(vb::Dir(WinPath("keep.dat")), "keep.dat");

    // These two files are made only after the Kill of *.TXT, whose pattern would match them both.
    Make("ro.txt");
    vb::SetAttr(WinPath("ro.txt"), vb::vbReadOnly);
    Make("open.txt");
    // Number 1 stays open during the table, since the row that kills an open file depends on it.
    vb::Open(1, WinPath("open.txt"), vb::OpenMode::Input);
    const struct {
        const char* what;
        std::function<void()> action;
        int error;
    } cases[] = {
        {"Kill without a match", [&] { vb::Kill(WinPath("*.none")); }, 53},
        {"Kill a folder", [&] { vb::Kill(WinPath("Folder")); }, 53},
        {"Kill a read-only file", [&] { vb::Kill(WinPath("ro.txt")); }, 75},
        {"Kill an open file", [&] { vb::Kill(WinPath("open.txt")); }, 75},
        {"FileCopy of a missing file", [&] { vb::FileCopy(WinPath("none"), WinPath("x")); }, 53},
        {"FileCopy into a missing folder", [&] { vb::FileCopy(WinPath("keep.dat"), WinPath("no\\x")); }, 76},
        {"Name of a missing file", [&] { vb::Name(WinPath("none"), WinPath("x")); }, 53},
        {"Name onto an existing file", [&] { vb::Name(WinPath("keep.dat"), WinPath("RO.TXT")); }, 58},
        {"FileLen of a missing file", [&] { vb::FileLen(WinPath("none")); }, 53},
        {"GetAttr of a missing file", [&] { vb::GetAttr(WinPath("none")); }, 53},
        {"FileDateTime of a missing file", [&] { vb::FileDateTime(WinPath("none")); }, 53},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf(c.action), c.error);
    }
    // A refused Kill must also leave the file in place, not just report the error.
    EXPECT_TRUE(fs::exists(dir_ / "ro.txt"));
    EXPECT_TRUE(fs::exists(dir_ / "open.txt"));
}

TEST_F(FileSystem, FoldersAttributesAndTheCurrentDirectory) {
    vb::MkDir(WinPath("New"));
    EXPECT_EQ(ErrorOf([&] { vb::MkDir(WinPath("NEW")); }), 75);  // exists (in another case)
    EXPECT_EQ(ErrorOf([&] { vb::MkDir(WinPath("no\\deeper")); }), 76);
    Make("New/f.txt");
    // The folder holds f.txt until the Kill further down; only then does RmDir succeed.
    EXPECT_EQ(ErrorOf([&] { vb::RmDir(WinPath("new")); }), 75);  // not empty
    EXPECT_EQ(ErrorOf([&] { vb::RmDir(WinPath("none")); }), 76);

    EXPECT_EQ(vb::GetAttr(WinPath("new")), vb::vbDirectory);
    EXPECT_EQ(vb::GetAttr(WinPath("new\\F.TXT")), vb::vbNormal);
    Make(".dot");
    EXPECT_EQ(vb::GetAttr(WinPath(".dot")), vb::vbHidden);
    vb::SetAttr(WinPath(".dot"), vb::vbReadOnly);
    EXPECT_EQ(vb::GetAttr(WinPath(".dot")), vb::vbHidden | vb::vbReadOnly);
    // Hidden comes from the leading dot of the name, not from a stored flag, so setting vbNormal
    // clears read-only and leaves vbHidden.
    vb::SetAttr(WinPath(".dot"), vb::vbNormal);
    EXPECT_EQ(vb::GetAttr(WinPath(".dot")), vb::vbHidden);

    vb::Kill(WinPath("new\\f.txt"));
    vb::RmDir(WinPath("NEW"));
    EXPECT_FALSE(fs::exists(dir_ / "New"));

    std::string before = vb::CurDir();
    vb::ChDir(WinPath(""));
    // The system reports the current directory with symbolic links resolved, so the temporary
    // folder's path is made canonical before comparing.
    EXPECT_EQ(fs::path(vb::CurDir()), fs::canonical(dir_));
    EXPECT_EQ(ErrorOf([&] { vb::ChDir(WinPath("none")); }), 76);
    // Goes back before TearDown removes the folder, so later tests do not run in a directory that
    // is gone.
    vb::ChDir(before);
}

TEST_F(FileSystem, ResolveFindsEachComponentInAnyCase) {
    fs::create_directories(dir_ / "Shows" / "Demo");
    Make("Shows/Demo/Figur.QDB");
    // Names on disk (UTF-8) beside each other that only the accented letter tells apart.
    Make("Shows/Demo/\xc3\x9c" "bersicht.qdb");
    Make("Shows/Demo/Ubersicht.qdb");
    Make("Shows/Demo/Ubersicht2.qdb");
    const std::string base = dir_.string();
    // Components are corrected from the left until one is missing; from there on the text stays as
    // asked. So "/SHOWS/demo/new.qdb" becomes "/Shows/Demo/new.qdb", but "/nothing/DEMO/x" comes
    // back unchanged. An accented letter matches its other case, never the plain letter:
    // "Ubersicht2.qdb" does not answer for the name spelled with the umlaut.
    const struct {
        std::string asked, found;
    } cases[] = {
        {base + "/shows/DEMO/figur.qdb", base + "/Shows/Demo/Figur.QDB"},
        {base + "/Shows/Demo/Figur.QDB", base + "/Shows/Demo/Figur.QDB"},
        {base + "/Shows/Demo/figur.qdb", base + "/Shows/Demo/Figur.QDB"},  // only the name differs
        {base + "/Shows/Demo/\xc3\xbc" "BERSICHT.QDB", base + "/Shows/Demo/\xc3\x9c" "bersicht.qdb"},
        {base + "/Shows/Demo/uBERSICHT.QDB", base + "/Shows/Demo/Ubersicht.qdb"},
        {base + "/Shows/Demo/\xc3\xbc" "bersicht2.qdb", base + "/Shows/Demo/\xc3\xbc" "bersicht2.qdb"},
        {base + "/SHOWS/demo/new.qdb", base + "/Shows/Demo/new.qdb"},  // the missing name stays
        {base + "/Shows/Demo/new.qdb", base + "/Shows/Demo/new.qdb"},
        {base + "/nothing/DEMO/x", base + "/nothing/DEMO/x"},
        {base + "/shows/", base + "/Shows/"},
    };
    for (const auto& c : cases) EXPECT_EQ(vb::ResolveCaseInsensitive(c.asked), c.found);
    EXPECT_EQ(vb::ExistingPath(WinPath("SHOWS\\demo\\FIGUR.qdb")), base + "/Shows/Demo/Figur.QDB");
}

// A folder longer than one block of entries read at a time: every entry is listed, and a name
// asked for in another case is found wherever it lies; of several spellings the first in byte
// order counts.
TEST_F(FileSystem, LongFoldersAreReadWholeAndTheFirstSpellingCounts) {
    // Each name is 50 to 52 characters long, so the names alone take about 26,000 bytes.
    constexpr int kFiles = 500;
    for (int i = 0; i < kFiles; ++i) Make("an entry with a long name to fill the blocks " + std::to_string(i) + ".bin");
    // The winning spelling is created second of the three, so taking the first or last one made
    // would fail. In byte order 'Z' (0x5A) comes before 'z' (0x7A), which puts "ZZ.bIN" ahead of
    // "Zz.BIN" and "zZ.bin".
    for (const char* n : {"zZ.bin", "ZZ.bIN", "Zz.BIN"}) Make(n);
    EXPECT_EQ(All("*.bin").size(), static_cast<std::size_t>(kFiles + 3));
    const std::string base = dir_.string();
    EXPECT_EQ(vb::ResolveCaseInsensitive(base + "/zz.bin"), base + "/ZZ.bIN");
    EXPECT_EQ(vb::ResolveCaseInsensitive(base + "/AN ENTRY WITH A LONG NAME TO FILL THE BLOCKS 499.BIN"),
              base + "/an entry with a long name to fill the blocks 499.bin");
    // With no match in the whole folder the asked spelling is kept, including its upper-case
    // ending, though the other entries end in ".bin".
    EXPECT_EQ(vb::ResolveCaseInsensitive(base + "/missing.BIN"), base + "/missing.BIN");
}

} // namespace
