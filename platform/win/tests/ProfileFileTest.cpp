/*
 * Checks reading and writing of INI files by the private-profile rules, down to the exact bytes.
 * The fixture gives each test an empty folder and an empty profile cache; Put and Get go around
 * the profile code, so they show what is really on disk. The tests go from single reads and writes
 * through atomic replacement and the cache to batches, which queue writes and replace the file at
 * their Commit. At the end, random files and writes are compared with a slow, plain model of the
 * same rules in namespace plain.
 */
#include "platform/testing/TempFolder.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/ProfileFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Windows-1252 spellings (single bytes): Größe, GRÖßE, Übung/übung, Straße.
const std::string kGroesse = "Gr\xF6\xDF" "e";
// The literal is split before the E because a hex escape takes in every hex digit that follows;
// "\xDFE" would be one number. The same goes for the b of "bung" below.
const std::string kGROESSE = "GR\xD6\xDF" "E";
const std::string kUebung = "\xDC" "bung";
const std::string kuebung = "\xFC" "bung";
const std::string kStrasse = "Stra\xDF" "e";

// The cache and the write hook belong to the process and not to the fixture, so SetUp and TearDown
// have to reset them; otherwise one test would run with what another left.
class ProfileFileTest : public ::testing::Test {
protected:
    // Made in SetUp and removed in TearDown, so the files of one test are gone before the next
    // begins.
    std::optional<testing_support::TempFolder> folder_;

    void SetUp() override {
        folder_.emplace("profiletest");
        dir_ = folder_->String();
        win::ClearProfileCache();
    }
    void TearDown() override {
        // An ASSERT that fails leaves a test before it can take its hook out, and the hooks here
        // refer to local variables of the test. Clearing it here keeps it from being called after
        // those are gone.
        win::SetAtomicWriteFailureHook({});
        folder_.reset();
    }

    std::string Path(const std::string& name = "test.ini") const { return dir_ + "/" + name; }

    // Replaces the whole content in place, so the file keeps its inode. Binary mode keeps CR and
    // LF as given, and the temporary stream is closed before Put returns.
    void Put(const std::string& bytes, const std::string& name = "test.ini") const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    // Returns the bytes as they are, without touching the profile cache. A file that cannot be
    // opened gives an empty string, so a comparison with text also proves that the file exists.
    std::string Get(const std::string& name = "test.ini") const {
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The names come in directory order, unsorted; callers compare with a list of a single name,
    // where the order does not matter.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        return names;
    }
    // Moves the file's modification time into the past, so the cache may keep it.
    void Age(const std::string& name = "test.ini", int seconds = 60) const {
        // utimensat takes the access time first and the modification time second; both are set to
        // the same moment. Different values of seconds give two versions of a file different times
        // even when they are written right after each other.
        timespec times[2];
        clock_gettime(CLOCK_REALTIME, &times[0]);
        times[0].tv_sec -= seconds;
        times[1] = times[0];
        ASSERT_EQ(utimensat(AT_FDCWD, Path(name).c_str(), times, 0), 0);
    }
    std::string Read(const std::string& section, const std::string& key, const std::string& def = "<none>",
                     size_t size = 500) const {
        return win::GetPrivateProfileString(section, key, def, size, Path());
    }

    std::string dir_;
};

// ---- reading ----------------------------------------------------------------------------

struct ReadCase {
    const char* what;
    std::string section, key, def;
    // Counts the terminating zero of the Windows call: 3 leaves room for two characters, so
    // "Laser" reads as "La"; 0 and 1 leave room for none.
    size_t bufferSize;
    std::string expected;
};

// One file holds every odd spelling at once, and each row asks for one of them. Since a section
// ends where the next header stands, the order of the lines matters: a key moved below another
// header would belong to that section.
TEST_F(ProfileFileTest, ReadsByThePrivateProfileRules) {
    Put("Orphan=before any section\r\n"
        "; a comment\r\n"
        "[Allgemein]\r\n"
        "Name=Laser\r\n"
        "  Spaced Key   =   spaced value  \r\n"
        "Quoted=\"  in quotes  \"\r\n"
        "Single='x'\r\n"
        "Half=\"open\r\n"
        "Mixed=\"a'\r\n"
        "NoEquals line\r\n"
        ";Comment=1\r\n"
        "Dup=first\r\n"
        "dup=second\r\n"
        "Empty=\r\n"
        "Eq=a=b\r\n"
        "[" + kGroesse + "]\r\n" +
        kUebung + "=ja\r\n"
        "[allgemein]\r\n"
        "OnlyInSecond=x\r\n"
        "[  Padded  ]\r\n"
        "k=v\r\n"
        "[Unix]\n"
        "lf=yes\n"
        "[Lange Namen mit " + kUebung + " und " + kGroesse + "]\r\n" +
        kGroesse + "nklasse_" + kUebung + "_Abschnitt_Zwei=lang\r\n"
        "Eine_Lange_Zeile_ohne_Umlaut=ascii\r\n"
        "[NoEnd]\r\n"
        "last=value");
    const std::vector<ReadCase> cases = {
        {"plain", "Allgemein", "Name", "d", 500, "Laser"},
        {"case-insensitive names", "ALLGEMEIN", "nAME", "d", 500, "Laser"},
        {"blanks around key and value", "Allgemein", "Spaced Key", "d", 500, "spaced value"},
        {"blanks around the names asked", " allgemein ", "  spaced key ", "d", 500, "spaced value"},
        {"double quotes removed", "Allgemein", "Quoted", "d", 500, "  in quotes  "},
        {"single quotes removed", "Allgemein", "Single", "d", 500, "x"},
        {"unmatched quote kept", "Allgemein", "Half", "d", 500, "\"open"},
        {"mixed quotes kept", "Allgemein", "Mixed", "d", 500, "\"a'"},
        {"line without '=' ignored", "Allgemein", "NoEquals line", "d", 500, "d"},
        {"comment is no key", "Allgemein", ";Comment", "d", 500, "d"},
        {"first duplicate key wins", "Allgemein", "DUP", "d", 500, "first"},
        {"empty value is a value", "Allgemein", "Empty", "d", 500, ""},
        {"first '=' splits", "Allgemein", "Eq", "d", 500, "a=b"},
        {"missing key", "Allgemein", "Nope", "def", 500, "def"},
        {"missing section", "Nope", "Name", "def", 500, "def"},
        {"trailing blanks of the default dropped", "Nope", "Name", "def  ", 500, "def"},
        {"key before any section unreachable", "", "Orphan", "d", 500, "d"},
        {"Windows-1252 case folding", kGROESSE, kuebung, "d", 500, "ja"},
        {"first duplicate section wins", "Allgemein", "OnlyInSecond", "d", 500, "d"},
        {"blanks inside the brackets", "Padded", "k", "d", 500, "v"},
        {"LF line ends", "Unix", "lf", "d", 500, "yes"},
        {"last line without line end", "NoEnd", "last", "d", 500, "value"},
        {"long names folded", "LANGE namen MIT " + kuebung + " UND " + kGROESSE, kGROESSE + "NKLASSE_" + kuebung + "_abschnitt_zwei",
         "d", 500, "lang"},
        {"long ASCII key folded", "lange Namen mit " + kUebung + " und " + kGroesse, "eine_lange_zeile_OHNE_UMLAUT", "d", 500, "ascii"},
        {"long names differing past the first eight bytes", "Lange Namen mit " + kUebung + " und " + kGroesse,
         "Eine_Lange_Zeile_ohne_Umlaux", "d", 500, "d"},
        {"value cut to bufferSize - 1", "Allgemein", "Name", "d", 3, "La"},
        {"default cut to bufferSize - 1", "Nope", "Name", "default", 4, "def"},
        {"buffer of one", "Allgemein", "Name", "d", 1, ""},
        {"buffer of zero", "Allgemein", "Name", "d", 0, ""},
    };
    // A single reader serves all rows, while Read asks through the free function each time; both
    // ways must follow the same rules, including the cut to the buffer.
    const win::ProfileReader reader(Path());
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.section, c.key, c.def, c.bufferSize), c.expected) << c.what;
        EXPECT_EQ(reader.Section(c.section).String(c.key, c.def, c.bufferSize), c.expected) << c.what << ", one section's reader";
    }
}

TEST_F(ProfileFileTest, MissingOrUnreadableFileReadsDefaults) {
    // A folder with an INI name: it exists but cannot be read as a file, and must give the
    // defaults just as a missing file and an empty name do.
    fs::create_directory(Path("folder.ini"));
    for (const std::string& file : {Path("missing.ini"), Path("nofolder/x.ini"), Path("folder.ini"), std::string()}) {
        EXPECT_EQ(win::GetPrivateProfileString("S", "K", "fallback", 500, file), "fallback") << file;
        EXPECT_EQ(win::GetPrivateProfileInt("S", "K", 17, file), 17) << file;
        EXPECT_TRUE(win::GetPrivateProfileSectionNames(file).empty()) << file;
    }
}

TEST_F(ProfileFileTest, LongValueIsCutToTheBuffer) {
    std::string value;
    // The letters repeat every 26 places, so a cut at the wrong end or a shifted copy would give
    // different text and not just a wrong length. With a buffer of 500 the first 499 characters
    // come back; 601 is just enough for all 600.
    for (int i = 0; i < 600; ++i) value += static_cast<char>('a' + i % 26);
    ASSERT_TRUE(win::WritePrivateProfileString("S", "Long", value, Path()));
    const std::string got = Read("S", "Long", "", 500);
    EXPECT_EQ(got.size(), 499u);
    EXPECT_EQ(got, value.substr(0, 499));
    EXPECT_EQ(Read("S", "Long", "", 601), value);
}

// A cut value taken as reading it back gives it: written and read again, it stays the same.
TEST_F(ProfileFileTest, AValueAsReadReadsBackUnchanged) {
    struct Case {
        std::string stored, asRead;
    };
    // The text before "tail" is what remains after the cut. In the third row it is ' "x" ' with
    // blanks behind it: taking off the single quotes uncovers blanks and then double quotes, so
    // one round of trimming and unquoting is not enough to arrive at x.
    const Case cases[] = {
        {std::string(8, 'a') + "   tail", std::string(8, 'a')},
        {"\"" + std::string(6, 'b') + "\"tail", std::string(6, 'b')},
        {"' \"x\" '  tail", "x"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(win::WritePrivateProfileString("S", "V", c.stored, Path()));
        // The buffer is set to the place of "tail" plus one for the terminator, so the cut falls
        // right before it: eight a and three blanks put "tail" at 11, and a buffer of 12 returns
        // 11 characters. A row without "tail" is read whole.
        const std::string cut = Read("S", "V", "", c.stored.find("tail") == std::string::npos ? 100 : c.stored.find("tail") + 1);
        const std::string value = win::ProfileValueAsRead(cut);
        EXPECT_EQ(value, c.asRead);
        ASSERT_TRUE(win::WritePrivateProfileString("S", "V", value, Path()));
        // Reading must change nothing more: a value that still had outer blanks or a pair of
        // quotes would lose them here.
        EXPECT_EQ(Read("S", "V", "", 100), value);
    }
}

TEST_F(ProfileFileTest, EnumeratesSectionsAndKeys) {
    Put("[One]\r\na=1\r\nB=2\r\n; c=3\r\nno key\r\nb=dup\r\n[Two]\r\n[one]\r\nz=9\r\n");
    EXPECT_EQ(win::GetPrivateProfileSectionNames(Path()), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(win::GetPrivateProfileKeyNames("ONE", Path()), (std::vector<std::string>{"a", "B"}));
    EXPECT_TRUE(win::GetPrivateProfileKeyNames("Two", Path()).empty());
    EXPECT_TRUE(win::GetPrivateProfileKeyNames("Three", Path()).empty());

    using namespace std::string_literals;
    // Without a key or a section the names come as one string, each followed by a zero byte. The s
    // suffix is needed, as a plain literal would end at the first zero.
    EXPECT_EQ(win::GetPrivateProfileString(std::nullopt, std::nullopt, "d", 500, Path()), "One\0Two\0"s);
    EXPECT_EQ(win::GetPrivateProfileString("one", std::nullopt, "d", 500, Path()), "a\0B\0"s);
    // A list that does not fit is cut to bufferSize - 2 characters.
    EXPECT_EQ(win::GetPrivateProfileString(std::nullopt, std::nullopt, "d", 6, Path()), "One\0"s);
    EXPECT_EQ(win::GetPrivateProfileString(std::nullopt, std::nullopt, "d", 1, Path()), "");
}

TEST_F(ProfileFileTest, ReadsWholeNumbers) {
    Put("[N]\r\na=42\r\nb= -7 \r\nc=12ab\r\nd=ab\r\ne=\r\nf=99999999999\r\ng=-99999999999\r\nh=+5\r\n");
    // The digits are read up to the first other character, so "12ab" is 12 and "ab" is 0. An empty
    // value counts as missing and gives the default 33, and numbers beyond the range of int stop
    // at its ends.
    const std::vector<std::pair<std::string, int>> cases = {
        {"a", 42}, {"b", -7}, {"c", 12}, {"d", 0}, {"e", 33}, {"f", INT_MAX}, {"g", INT_MIN}, {"h", 5}, {"x", 33},
    };
    for (const auto& [key, expected] : cases) EXPECT_EQ(win::GetPrivateProfileInt("n", key, 33, Path()), expected) << key;
}

// ---- writing ----------------------------------------------------------------------------

struct WriteCase {
    const char* what;
    std::string before;
    std::string section;
    // No key means the whole section is deleted, whatever the value is; a key without a value
    // means that key is deleted.
    std::optional<std::string> key, value;
    std::string after;
};

// The rows compare whole files and not just values, since a write has to leave the other lines as
// they were: comments, blank lines, odd spacing and bare LF line ends included. Just the line
// written is brought into the form key=value with CRLF where a line is added.
TEST_F(ProfileFileTest, WritesByThePrivateProfileRules) {
    const std::vector<WriteCase> cases = {
        {"replace keeps the key's spelling and place", "[S]\r\nMyKey = old\r\nOther=1\r\n", "s", "MYKEY", "new",
         "[S]\r\nMyKey=new\r\nOther=1\r\n"},
        {"new key after the last key line", "[A]\r\na=1\r\n\r\n; about B\r\n[B]\r\nb=1\r\n", "a", "c", "3",
         "[A]\r\na=1\r\nc=3\r\n\r\n; about B\r\n[B]\r\nb=1\r\n"},
        {"new key in a section without keys", "[A]\r\n\r\n[B]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n\r\n[B]\r\n"},
        {"new key in the first of duplicate sections", "[A]\r\na=1\r\n[a]\r\nb=2\r\n", "A", "c", "3",
         "[A]\r\na=1\r\nc=3\r\n[a]\r\nb=2\r\n"},
        {"new key after a last line without line end", "[A]\r\na=1", "A", "b", "2", "[A]\r\na=1\r\nb=2\r\n"},
        {"new section appended without blank line", "[A]\r\na=1\r\n", "New", "k", "v",
         "[A]\r\na=1\r\n[New]\r\nk=v\r\n"},
        {"new section after a last line without line end", "[A]\r\na=1", "New", "k", "v",
         "[A]\r\na=1\r\n[New]\r\nk=v\r\n"},
        {"names given with blanks are trimmed", "", " S ", " k ", " v", "[S]\r\nk= v\r\n"},
        {"delete a key, comments stay", "[A]\r\n;note\r\na=1\r\nb=2\r\n", "A", "A", std::nullopt,
         "[A]\r\n;note\r\nb=2\r\n"},
        {"delete a section, others stay byte for byte",
         "; top\r\n[A]\n a = 1 \n[B]\r\nb=2\r\n;in B\r\n[C]\r\nc=3\r\n", "b", std::nullopt, std::nullopt,
         "; top\r\n[A]\n a = 1 \n[C]\r\nc=3\r\n"},
        {"delete every section of the name", "[A]\r\na=1\r\n[B]\r\n[a]\r\nx=2\r\n", "A", std::nullopt, std::nullopt,
         "[B]\r\n"},
        {"no key deletes the section even with a value", "[A]\r\na=1\r\n[B]\r\n", "A", std::nullopt, "ignored",
         "[B]\r\n"},
        {"deleting a missing key changes nothing", "[A]\r\na=1\r\n", "A", "zz", std::nullopt, "[A]\r\na=1\r\n"},
        {"deleting a missing section changes nothing", "[A]\r\na=1\r\n", "Q", std::nullopt, std::nullopt,
         "[A]\r\na=1\r\n"},
    };
    for (const auto& c : cases) {
        Put(c.before);
        // Put changes the file behind the profile code, so what was kept from the row before is
        // dropped first.
        win::ClearProfileCache();
        // The call takes views; they point into the strings of the row, which outlives the call.
        // The copy through key and value also turns an absent string into an absent view.
        std::optional<std::string_view> key, value;
        if (c.key) key = *c.key;
        if (c.value) value = *c.value;
        EXPECT_TRUE(win::WritePrivateProfileString(c.section, key, value, Path())) << c.what;
        EXPECT_EQ(Get(), c.after) << c.what;
    }
}

TEST_F(ProfileFileTest, CreatesTheFileButNotItsFolder) {
    // The first write creates the file and the second adds to it. A folder that is not there is
    // not made, and such a write reports failure.
    EXPECT_TRUE(win::WritePrivateProfileString("Sec", "Key", "Val", Path("new.ini")));
    EXPECT_TRUE(win::WritePrivateProfileString("Two", "A", "1", Path("new.ini")));
    EXPECT_EQ(Get("new.ini"), "[Sec]\r\nKey=Val\r\n[Two]\r\nA=1\r\n");

    EXPECT_FALSE(win::WritePrivateProfileString("Sec", "Key", "Val", Path("missing/new.ini")));
    EXPECT_FALSE(fs::exists(Path("missing")));
    EXPECT_FALSE(win::WritePrivateProfileString("Sec", "Key", "Val", ""));
    // Deleting from a missing file succeeds without creating it.
    EXPECT_TRUE(win::WritePrivateProfileString("Sec", std::nullopt, std::nullopt, Path("none.ini")));
    EXPECT_FALSE(fs::exists(Path("none.ini")));
}

// Each row holds a text that would read back as something else: a line break would start a new
// line, "k=x" would split at its first "=", ";k" would be a comment, "[k" a header, and "A]" would
// end at the bracket. Line breaks are refused even at the ends of a name and for a deletion,
// though blanks at the same places are trimmed.
TEST_F(ProfileFileTest, RefusesTextThatWouldBreakTheFile) {
    using namespace std::string_literals;
    const std::string before = "[A]\r\na=1\r\n";
    struct Bad {
        std::string section;
        std::optional<std::string> key, value;
    };
    const std::vector<Bad> cases = {
        {"A", "a", "two\r\nlines"}, {"A", "a", "lf\nonly"}, {"A", "a", "nul\0byte"s}, {"A", "k=x", "1"},
        {"A", ";k", "1"},           {"A", "[k", "1"},       {"A]", "k", "1"},        {"A\n[B", "k", "1"},
        {"A\r\n", std::nullopt, std::nullopt}, {"A\n", "k", "1"}, {"A", "k\n", "1"}, {"A", "\nk", "1"},
    };
    for (const auto& c : cases) {
        Put(before);
        std::optional<std::string_view> key, value;
        if (c.key) key = *c.key;
        if (c.value) value = *c.value;
        EXPECT_FALSE(win::WritePrivateProfileString(c.section, key, value, Path()))
            << c.section << "/" << c.key.value_or("(none)") << "/" << c.value.value_or("(none)");
        EXPECT_EQ(Get(), before);
    }
}

TEST_F(ProfileFileTest, Windows1252NamesAndValuesRoundTripByteExact) {
    // The name is given in Windows-1252 while Get looks for the UTF-8 spelling, so the test fails
    // when the file name reaches the disk unconverted. The content, in contrast, must keep its
    // single bytes.
    const std::string file = Path("Einstellungen_\xFC.ini"); // ü in the file name
    ASSERT_TRUE(win::WritePrivateProfileString(kGroesse, kStrasse, kUebung + " \xDF", file));
    EXPECT_EQ(Get("Einstellungen_\xC3\xBC.ini"), "[" + kGroesse + "]\r\n" + kStrasse + "=" + kUebung + " \xDF\r\n");
    EXPECT_EQ(win::GetPrivateProfileString(kGROESSE, "STRA\xDF" "E", "", 500, file), kUebung + " \xDF");

    // A second write through other case finds the same key and keeps its spelling.
    ASSERT_TRUE(win::WritePrivateProfileString(kGROESSE, "stra\xDF" "e", kuebung, file));
    EXPECT_EQ(Get("Einstellungen_\xC3\xBC.ini"), "[" + kGroesse + "]\r\n" + kStrasse + "=" + kuebung + "\r\n");
    EXPECT_FALSE(win::ProfileNamesEqual("Strasse", kStrasse)); // ß is not ss
}

TEST_F(ProfileFileTest, WriteThatChangesNothingLeavesTheFile) {
    Put("[A]\r\nk=v\r\n");
    struct stat before{}, after{};
    ASSERT_EQ(stat(Path().c_str(), &before), 0);
    EXPECT_TRUE(win::WritePrivateProfileString("a", "K", "v", Path()));
    ASSERT_EQ(stat(Path().c_str(), &after), 0);
    // A replaced file would be a new one with another inode. The same inode shows that a write of
    // the value already there, under other case, did not touch the file.
    EXPECT_EQ(before.st_ino, after.st_ino);
}

// ---- atomic replacement -----------------------------------------------------------------

TEST_F(ProfileFileTest, InterruptedWriteLeavesTheOldFile) {
    // The failure is placed at each step in turn. After each, the old bytes must be there and be
    // read, and the folder must hold just test.ini: neither a temporary file nor fresh.ini, whose
    // first write failed too.
    const std::string old = "[A]\r\nk=old\r\n";
    for (auto step : {win::AtomicWriteStep::Create, win::AtomicWriteStep::Write, win::AtomicWriteStep::Sync,
                      win::AtomicWriteStep::Rename}) {
        Put(old);
        {
            win::ScopedAtomicWriteFailure failing(step);
            EXPECT_FALSE(win::WritePrivateProfileString("A", "k", "new", Path())) << static_cast<int>(step);
            EXPECT_FALSE(win::WritePrivateProfileString("B", "x", "1", Path("fresh.ini")));
        }
        EXPECT_EQ(Get(), old);
        EXPECT_EQ(Read("A", "k"), "old");
        EXPECT_EQ(Entries(), std::vector<std::string>{"test.ini"}) << "temporary file left behind";
    }
    // The failure went with its block, so the same write now succeeds and leaves nothing behind
    // from the failed ones.
    EXPECT_TRUE(win::WritePrivateProfileString("A", "k", "new", Path()));
    EXPECT_EQ(Read("A", "k"), "new");
}

TEST_F(ProfileFileTest, AtomicWriteKeepsPermissionsAndLinks) {
    Put("old");
    // A replacement is a new file and would get default permissions; 0640 must be carried over
    // from the old one.
    ASSERT_EQ(chmod(Path().c_str(), 0640), 0);
    ASSERT_TRUE(win::WriteFileAtomically(Path(), "new bytes"));
    EXPECT_EQ(Get(), "new bytes");
    struct stat st{};
    ASSERT_EQ(stat(Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    fs::create_symlink(Path(), Path("link.ini"));
    // The write has to replace the file the link points to. Renaming over the link itself would
    // turn it into a plain file and leave the real one with its old bytes.
    ASSERT_TRUE(win::WriteFileAtomically(Path("link.ini"), "through the link"));
    EXPECT_TRUE(fs::is_symlink(Path("link.ini")));
    EXPECT_EQ(Get(), "through the link");

    fs::create_directory(Path("sub"));
    EXPECT_FALSE(win::WriteFileAtomically(Path("sub"), "not over a folder"));
    EXPECT_FALSE(win::WriteFileAtomically(Path("nofolder/x"), "x"));
    EXPECT_FALSE(win::WriteFileAtomically("", "x"));
}

// ---- cache ------------------------------------------------------------------------------

TEST_F(ProfileFileTest, CacheServesRepeatedReadsAndSeesChanges) {
    Put("[A]\r\nk=one\r\n");
    // An old modification time allows the cache to keep the parsed file. Without it the file would
    // count as recent and be read again for every look-up.
    Age("test.ini", 60);
    EXPECT_EQ(Read("A", "k"), "one");
    // Taken after the first read, so the count holds that parse already; the two reads that follow
    // must not raise it.
    const size_t parsed = win::ProfileParseCount();
    EXPECT_EQ(Read("A", "k"), "one");
    EXPECT_EQ(Read("a", "K"), "one");
    EXPECT_EQ(win::ProfileParseCount(), parsed) << "an unchanged file is parsed once";

    // Changed behind our back, same size, other (still old) time: read anew.
    Put("[A]\r\nk=two\r\n");
    Age("test.ini", 30);
    EXPECT_EQ(Read("A", "k"), "two");

    // Our own write is seen at once.
    ASSERT_TRUE(win::WritePrivateProfileString("A", "k", "six", Path()));
    EXPECT_EQ(Read("A", "k"), "six");

    // A file changed within the timestamp tick is never served stale: recent files are not kept.
    Put("[A]\r\nk=ten\r\n");
    EXPECT_EQ(Read("A", "k"), "ten");
    Put("[A]\r\nk=xyz\r\n");
    EXPECT_EQ(Read("A", "k"), "xyz");
    // A recent file is read again for every look-up, but its bytes unchanged are not parsed again.
    const size_t recent = win::ProfileParseCount();
    EXPECT_EQ(Read("A", "k"), "xyz");
    EXPECT_EQ(Read("a", "K"), "xyz");
    EXPECT_EQ(win::ProfileParseCount(), recent) << "a recent file with the same bytes is parsed once";
    Put("[A]\r\nk=abc\r\n");
    EXPECT_EQ(Read("A", "k"), "abc");
    EXPECT_EQ(win::ProfileParseCount(), recent + 1);
}

} // namespace

namespace {

// A batch gives the same bytes as the single writes one after the other, on a file with
// comments, blank lines, a repeated section and a last line without its line end; and it
// replaces the file once.
TEST_F(ProfileFileTest, BatchEqualsTheSingleWritesAndReplacesTheFileOnce) {
    // The seed joins the difficult cases: a section repeated under other case, a comment and a
    // blank line behind the last key, a line without "=", and a last line without line end, which
    // has to get one before something is added behind it.
    const std::string seed = "; head\r\n[A]\r\nk1=1\r\n; note\r\n\r\n[b]\r\nK2 = two\r\n[a]\r\nk1=again\r\nstray\r\n[C]\r\nlast=x";
    // A fixed seed gives the same rounds in every run, so a failing round number can be found
    // again.
    std::mt19937 rng(7);
    const char* sections[] = {"A", "b", "C", "New", "n" "ew"};
    const char* keys[] = {"k1", "K1", "k2", "last", "fresh", "z"};
    for (int round = 0; round < 40; ++round) {
        struct Op {
            std::string section;
            std::optional<std::string> key, value;
        };
        std::vector<Op> ops;
        const int n = 1 + static_cast<int>(rng() % 12);
        for (int i = 0; i < n; ++i) {
            Op op{sections[rng() % 5], {}, {}};
            // 0 leaves both key and value empty and deletes the section; 1 sets just the key and
            // deletes it; 2 to 9 write a value. With three values to choose from, some writes
            // repeat what is there already.
            const unsigned kind = rng() % 10;
            if (kind != 0) op.key = keys[rng() % 6];                         // 1 in 10 deletes a section
            if (kind > 1) op.value = "v" + std::to_string(rng() % 3);         // 1 in 10 deletes a key
            ops.push_back(op);
        }
        Put(seed, "single.ini");
        Put(seed, "batch.ini");
        win::ClearProfileCache();
        for (const Op& op : ops) {
            std::optional<std::string_view> key, value;
            if (op.key) key = *op.key;
            if (op.value) value = *op.value;
            win::WritePrivateProfileString(op.section, key, value, Path("single.ini"));
        }
        int replacements = 0;
        // The hook is set after the single writes, so it counts just the batch. Returning false
        // lets the step go on; the rename is counted because it is the step that replaces the
        // file.
        win::SetAtomicWriteFailureHook([&](win::AtomicWriteStep s) {
            replacements += s == win::AtomicWriteStep::Rename;
            return false;
        });
        win::ProfileBatch batch(Path("batch.ini"));
        for (const Op& op : ops) {
            std::optional<std::string_view> key, value;
            if (op.key) key = *op.key;
            if (op.value) value = *op.value;
            ASSERT_TRUE(batch.Write(op.section, key, value));
        }
        ASSERT_TRUE(batch.Commit());
        win::SetAtomicWriteFailureHook({});
        ASSERT_EQ(Get("batch.ini"), Get("single.ini")) << "round " << round;
        // At most one and not exactly one: when none of the round's writes changes anything, the
        // file is not replaced at all.
        EXPECT_LE(replacements, 1);
        // What the batch wrote reads back as the single writes' file does.
        for (const char* s : sections)
            for (const char* k : keys)
                EXPECT_EQ(win::GetPrivateProfileString(s, k, "-", 64, Path("batch.ini")),
                          win::GetPrivateProfileString(s, k, "-", 64, Path("single.ini")));
    }
}

TEST_F(ProfileFileTest, BatchRefusesBrokenTextAndAFailedCommitKeepsTheOldFile) {
    Put("[S]\r\nk=old\r\n");
    win::ProfileBatch batch(Path());
    // A refused write must not spoil the batch: the two valid writes after it are still taken. The
    // commit then fails at the rename, so the old bytes have to stay.
    EXPECT_FALSE(batch.Write("S", "a=b", "1"));
    EXPECT_FALSE(batch.Write("S", "k", "two\r\nlines"));
    EXPECT_TRUE(batch.Write("S", "k", "new"));
    EXPECT_TRUE(batch.Write("T", "x", "1"));
    {
        win::ScopedAtomicWriteFailure fail(win::AtomicWriteStep::Rename);
        EXPECT_FALSE(batch.Commit());
    }
    EXPECT_EQ(Get(), "[S]\r\nk=old\r\n");
    // The queue went with the failed commit; nothing is left to write.
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(Get(), "[S]\r\nk=old\r\n");
    win::ProfileBatch unnamed("");
    // With an empty file name there is nothing to write to, which is reported at the commit.
    unnamed.Write("S", "k", "v");
    EXPECT_FALSE(unnamed.Commit());
}

// A batch takes a section given as the last write's was without checking it again: the same
// text is taken as before, a text changed into a refused one is refused, and keys and values
// are checked on every write.
TEST_F(ProfileFileTest, ASectionGivenAgainIsTakenAsBeforeAndAChangedOneIsCheckedAgain) {
    Put("[S]\r\nk=old\r\n");
    win::ProfileBatch batch(Path());
    // The same string object is used throughout, so its address can stay the same while its text
    // changes. Recognising a repeated section by its address alone would let the broken names
    // through.
    std::string section = " S ";
    EXPECT_TRUE(batch.Write(section, "a", "1"));
    EXPECT_TRUE(batch.Write(section, "b", "2"));
    // The broken names lie close to the accepted " S ", some of the same length and differing in
    // the last byte. The one with a zero byte needs its length given, as it would otherwise end
    // before the zero.
    for (const std::string& broken : {std::string(" S]"), std::string(" S\r"), std::string("S\n"), std::string(" S\0", 3)}) {
        section = broken;
        EXPECT_FALSE(batch.Write(section, "c", "3")) << "section " << broken;
        // Asked a second time because a refused section must not be remembered as one already
        // checked.
        EXPECT_FALSE(batch.Write(section, "c", "3")) << "section " << broken << " again";
    }
    section = " S ";
    EXPECT_TRUE(batch.Write(section, "c", "3"));
    EXPECT_FALSE(batch.Write(section, "a=b", "4")) << "the key is checked";
    EXPECT_FALSE(batch.Write(section, "d", "4\n")) << "the value is checked";
    section = " T\t";
    EXPECT_TRUE(batch.Write(section, "d", "4"));
    EXPECT_TRUE(batch.Write(section, "e", "5"));
    ASSERT_TRUE(batch.Commit());
    // The blanks around the names are gone: " S " went into the existing section and " T\t" made a
    // new one. The refused writes left no trace.
    EXPECT_EQ(Get(), "[S]\r\nk=old\r\na=1\r\nb=2\r\nc=3\r\n[T]\r\nd=4\r\ne=5\r\n");
}

// While a batch is open, its thread sees the file through it: reads answer with the queued
// writes, direct writes join the queue, and the Commit replaces the file once for all of them.
TEST_F(ProfileFileTest, OpenBatchIsSeenByReadsAndTakesDirectWrites) {
    const std::string old = "[S]\r\nk=old\r\nn=5\r\n";
    Put(old);
    Age();
    int replacements = 0;
    // Counts replacements from here to the end, by the batch, by direct writes and by the other
    // thread alike; this is how the test tells a queued write from one that reached the file.
    win::SetAtomicWriteFailureHook([&](win::AtomicWriteStep s) {
        replacements += s == win::AtomicWriteStep::Rename;
        return false;
    });
    win::ProfileBatch batch(Path());
    // Made after the batch but before its first write, so it stands for the file's content and
    // must not follow the queue.
    const win::ProfileReader before(Path());
    ASSERT_TRUE(batch.Write("S", "k", "queued"));
    ASSERT_TRUE(batch.Write("T", "x", "1"));
    EXPECT_EQ(Read("s", "K"), "queued");
    EXPECT_EQ(win::GetPrivateProfileSectionNames(Path()), (std::vector<std::string>{"S", "T"}));
    EXPECT_EQ(before.String("S", "k", "-", 64), "old") << "a reader answers as at its making";

    // Other code writing meanwhile (as the settings routines do): queued, the file untouched.
    EXPECT_TRUE(win::WritePrivateProfileString("S", "n", "7", Path()));
    // Deletes the section the batch has queued, so the writes have to be applied in the order they
    // came: T is there for the first reads and gone for the reader made below.
    EXPECT_TRUE(win::WritePrivateProfileString("T", std::nullopt, std::nullopt, Path()));
    EXPECT_FALSE(win::WritePrivateProfileString("S", "a=b", "1", Path())) << "refused as ever";
    const win::ProfileReader during(Path());
    EXPECT_EQ(during.Int("S", "n", 0), 7);
    EXPECT_EQ(during.String("T", "x", "-", 64), "-");
    // A section's reader made of a reader that is gone answers as that reader did.
    const win::ProfileSectionReader sectionDuring = win::ProfileReader(Path()).Section("s");
    EXPECT_EQ(sectionDuring.String("K", "-", 64), "queued");
    ASSERT_TRUE(batch.Write("S", "k", "last"));
    ASSERT_TRUE(batch.Write("S", "n", "8"));
    EXPECT_EQ(during.String("S", "k", "-", 64), "queued");
    EXPECT_EQ(sectionDuring.String("k", "-", 64), "queued") << "a section's reader answers as at its making";
    EXPECT_EQ(sectionDuring.Int("n", 0), 7);
    EXPECT_EQ(win::ProfileReader(Path()).Section("S").Int("n", 0), 8);
    // Back to 7, the value of the direct write, so that the final bytes hold n=7 although 8 was
    // queued in between.
    ASSERT_TRUE(batch.Write("S", "n", "7"));
    EXPECT_EQ(Read("S", "k"), "last");
    EXPECT_EQ(Get(), old);
    EXPECT_EQ(replacements, 0);

    // Another thread sees the file itself, and its write survives the Commit.
    std::string seenElsewhere;
    // The open batch belongs to the thread that made it. This thread therefore reads the old value
    // from disk and replaces the file at once, which makes the first replacement. The join lets
    // the main thread read the results without a race.
    std::thread([&] {
        seenElsewhere = win::GetPrivateProfileString("S", "k", "-", 64, Path());
        win::WritePrivateProfileString("U", "y", "2", Path());
    }).join();
    EXPECT_EQ(seenElsewhere, "old");
    EXPECT_EQ(replacements, 1);

    ASSERT_TRUE(batch.Commit());
    // The commit applies the queue to the file as it is now and not as it was when the batch was
    // made; otherwise the section U from the other thread would be lost.
    EXPECT_EQ(replacements, 2);
    EXPECT_EQ(Get(), "[S]\r\nk=last\r\nn=7\r\n[U]\r\ny=2\r\n");
    // Closed by its Commit: direct writes go to the file again.
    EXPECT_TRUE(win::WritePrivateProfileString("S", "n", "8", Path()));
    EXPECT_EQ(replacements, 3);
    EXPECT_EQ(Get(), "[S]\r\nk=last\r\nn=8\r\n[U]\r\ny=2\r\n");
}

TEST_F(ProfileFileTest, FailedCommitOfAnOpenBatchKeepsTheOldFileWithTheDirectWrites) {
    const std::string old = "[S]\r\nk=old\r\n";
    Put(old);
    win::ProfileBatch batch(Path());
    ASSERT_TRUE(batch.Write("S", "k", "new"));
    // Success here means that the write was queued. Its fate hangs on the commit: when that fails,
    // the direct write is lost along with the batch's own.
    ASSERT_TRUE(win::WritePrivateProfileString("S", "d", "direct", Path()));
    {
        win::ScopedAtomicWriteFailure fail(win::AtomicWriteStep::Rename);
        EXPECT_FALSE(batch.Commit());
    }
    EXPECT_EQ(Get(), old);
    EXPECT_EQ(Read("S", "k"), "old");
    EXPECT_EQ(Read("S", "d"), "<none>");
    EXPECT_EQ(Entries(), std::vector<std::string>{"test.ini"});
}

TEST_F(ProfileFileTest, BatchDroppedUncommittedStillWritesOtherCodesWritesAndNestedBatchesJoin) {
    Put("[S]\r\nk=old\r\n");
    {
        win::ProfileBatch outer(Path());
        // The batch's own writes go when it is dropped, but code that wrote directly was told of
        // success, so its writes have to reach the file when the batch ends.
        ASSERT_TRUE(outer.Write("S", "k", "dropped"));
        ASSERT_TRUE(win::WritePrivateProfileString("S", "d", "kept", Path()));
        {
            // The outer batch remains the open one for this thread, so the inner queue is not seen
            // by reads until its commit hands the writes over to the outer batch.
            win::ProfileBatch inner(Path());
            ASSERT_TRUE(inner.Write("S", "i", "inner"));
            EXPECT_EQ(Read("S", "i"), "<none>") << "only the open batch is seen";
            ASSERT_TRUE(inner.Commit());
        }
        EXPECT_EQ(Read("S", "i"), "inner");
        // The inner commit did not touch the disk; its writes wait for the end of the outer batch.
        EXPECT_EQ(Get(), "[S]\r\nk=old\r\n");
    }
    // Written by the outer batch's destructor: the direct write and the nested one in the order
    // they came, without the outer batch's own k.
    EXPECT_EQ(Get(), "[S]\r\nk=old\r\nd=kept\r\ni=inner\r\n");
}

// A batch keeps what it was given: the callers' texts (a batch's own writes, direct writes
// joining it, a nested batch's writes) are overwritten right after each call, values longer than
// the batch's blocks among them, and the file still gets every one as written.
TEST_F(ProfileFileTest, QueuedWritesKeepTheirTextsAfterTheCallersBuffersChange) {
    const std::string big(40000, 'b');
    std::string section, key, value;
    // Builds the texts from number and kind alone, so the check at the end can make them again.
    // Every fiftieth value is the 40000 bytes and the number, which gives six long ones in 300.
    const auto give = [&](int i, const char* kind) {
        section = std::string("Sec_") + kind;
        key = "key_with_a_long_name_" + std::to_string(i);
        value = i % 50 == 0 ? big + std::to_string(i) : "value_" + std::to_string(i * 7);
    };
    // Fills the three strings with '#' at unchanged length, so their storage is overwritten where
    // it lies. A queue that kept views of them would write '#' into the file.
    const auto scribble = [&] { section.assign(section.size(), '#'), key.assign(key.size(), '#'), value.assign(value.size(), '#'); };
    std::string expected;
    {
        win::ProfileBatch outer(Path());
        for (int i = 0; i < 300; ++i) {
            give(i, "own");
            ASSERT_TRUE(outer.Write(section, key, value));
            scribble();
            // Own and direct writes alternate, so both kinds of text lie side by side in the
            // queue, each with its caller's buffer changed before the next comes.
            give(i, "direct");
            ASSERT_TRUE(win::WritePrivateProfileString(section, key, value, Path()));
            scribble();
        }
        {
            win::ProfileBatch inner(Path());
            for (int i = 0; i < 300; ++i) {
                give(i, "nested");
                ASSERT_TRUE(inner.Write(section, key, value));
                scribble();
            }
            ASSERT_TRUE(inner.Commit());
        }
        ASSERT_TRUE(outer.Commit());
    }
    const win::ProfileReader reader(Path());
    for (const char* kind : {"own", "direct", "nested"}) {
        EXPECT_EQ(reader.KeyNames(std::string("Sec_") + kind).size(), 300u) << kind;
        for (int i = 0; i < 300; ++i) {
            give(i, kind);
            // The buffer has to exceed the longest value, 40000 bytes and up to three digits; a
            // smaller one would cut it and fail the comparison.
            ASSERT_EQ(reader.String(section, key, "<none>", 65536), value) << kind << " " << i;
        }
    }
}

// Batches made one after another on a thread take over the room of those before them: each
// still starts empty and writes exactly its own texts, whatever the earlier ones queued,
// committed or dropped, and a batch written again after its Commit keeps the new texts apart
// from the old. Values longer than a block of texts come between short ones.
TEST_F(ProfileFileTest, BatchesOneAfterAnotherWriteOnlyTheirOwnTexts) {
    struct Round {
        const char* file;
        int keys;
        size_t longValue; // 0: none; else every hundredth value is that long
        bool commit;
    };
    // Large and small batches alternate, so a later one takes over more room than it needs, and
    // one that is dropped with long values comes before others that are committed.
    const Round rounds[] = {
        {"a.ini", 3000, 0, true}, {"b.ini", 7, 0, true}, {"c.ini", 900, 40000, false},
        {"d.ini", 700, 20000, true}, {"e.ini", 3000, 0, true},
    };
    // Names the round, the pass and the key in the value, so a text from another batch cannot pass
    // as the right one: key 3 in pass 1 of round 0 gives "r0p1_21". Long values are filled with a
    // letter of the round.
    const auto valueOf = [](size_t round, int pass, int i, size_t longValue) {
        std::string v = "r" + std::to_string(round) + "p" + std::to_string(pass) + "_" + std::to_string(i * 7);
        if (longValue && i % 100 == 0) v += std::string(longValue, static_cast<char>('a' + round));
        return v;
    };
    const auto section = [](int i) { return "S" + std::to_string(i % 3); };
    const auto key = [](int i) { return "k" + std::to_string(i); };
    for (size_t r = 0; r < std::size(rounds); ++r) {
        SCOPED_TRACE(rounds[r].file);
        const Round& round = rounds[r];
        {
            win::ProfileBatch batch(Path(round.file));
            for (int i = 0; i < round.keys; ++i) ASSERT_TRUE(batch.Write(section(i), key(i), valueOf(r, 0, i, round.longValue)));
            if (round.commit) {
                ASSERT_TRUE(batch.Commit());
                // Another writer between the commits: its value stays.
                ASSERT_TRUE(win::WritePrivateProfileString(section(round.keys - 1), key(round.keys - 1), "direct", Path(round.file)));
                // The same batch again: the first half of the keys get new values.
                for (int i = 0; i < round.keys / 2; ++i) ASSERT_TRUE(batch.Write(section(i), key(i), valueOf(r, 1, i, round.longValue)));
                ASSERT_TRUE(batch.Commit());
            }
        }
        if (!round.commit) {
            // The dropped batch had no direct writes from other code to save, so the file must not
            // even be created.
            EXPECT_FALSE(fs::exists(Path(round.file)));
            continue;
        }
        const win::ProfileReader reader(Path(round.file));
        size_t keys = 0;
        for (int s = 0; s < 3; ++s) keys += reader.KeyNames(section(s)).size();
        // The keys are spread over three sections by i % 3 and each has its own name, so the three
        // lists together must have as many names as keys were written.
        EXPECT_EQ(keys, static_cast<size_t>(round.keys));
        for (int i = 0; i < round.keys; ++i) {
            // The last key holds the direct value; the first half has the values of pass 1 and the
            // rest those of pass 0.
            const std::string expected = i == round.keys - 1 ? "direct" : valueOf(r, i < round.keys / 2 ? 1 : 0, i, round.longValue);
            ASSERT_EQ(reader.String(section(i), key(i), "<none>", 65536), expected) << i;
        }
    }
    // Two batches open at once on two files, written in turn.
    {
        // Both queues grow in turn, one with long values and one without, and are committed in the
        // opposite order of their making; neither may run into the texts of the other.
        win::ProfileBatch x(Path("x.ini")), y(Path("y.ini"));
        for (int i = 0; i < 2000; ++i) {
            ASSERT_TRUE(x.Write(section(i), key(i), valueOf(10, 0, i, 20000)));
            ASSERT_TRUE(y.Write(section(i), key(i), valueOf(11, 0, i, 0)));
        }
        ASSERT_TRUE(y.Commit());
        ASSERT_TRUE(x.Commit());
    }
    const win::ProfileReader x(Path("x.ini")), y(Path("y.ini"));
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(x.String(section(i), key(i), "<none>", 65536), valueOf(10, 0, i, 20000)) << i;
        ASSERT_EQ(y.String(section(i), key(i), "<none>", 65536), valueOf(11, 0, i, 0)) << i;
    }
}

} // namespace

namespace {

// The rules written out plainly, one line at a time, searching every section and key in turn:
// the fast reader and writer must answer and write exactly as this does.
namespace plain {

// A line split into its text and its own line end, so the file can be put together again byte for
// byte. An empty eol is found only on a last line that has none.
struct Line {
    std::string text, eol;
};
// One key with its value as read; line is the index in Doc::lines, used to replace or erase that
// line. A change to the lines makes it stale.
struct Entry {
    std::string key, value;
    size_t line;
};
// The lines from header up to but not including end belong to the section. Deleting it erases that
// whole range, with its comments and blank lines.
struct Section {
    std::string name;
    size_t header, end;
    std::vector<Entry> entries;
};
// The lines are the file; the sections are an index into them, built by Parse. Write changes the
// lines and then builds the index anew.
struct Doc {
    std::vector<Line> lines;
    std::vector<Section> sections;
};

std::string_view Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t\r\n\v\f");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n\v\f") - b + 1);
}

std::string Unquote(std::string_view v) {
    // Takes off one pair, and only when both ends carry the same quote. A single quote character
    // is shorter than two and stays as it is.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return std::string(v);
}

Doc Parse(const std::string& bytes) {
    Doc doc;
    size_t pos = 0;
    // The first pass cuts the bytes into lines. A CR counts as part of the line end just when an
    // LF follows it, and empty text after the last LF makes no further line.
    while (pos < bytes.size()) {
        const size_t nl = bytes.find('\n', pos);
        Line line;
        if (nl == std::string::npos) {
            line.text = bytes.substr(pos);
            pos = bytes.size();
        } else {
            size_t end = nl;
            line.eol = "\n";
            if (end > pos && bytes[end - 1] == '\r') {
                --end;
                line.eol = "\r\n";
            }
            line.text = bytes.substr(pos, end - pos);
            pos = nl + 1;
        }
        doc.lines.push_back(line);
    }
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        std::string_view t = Trim(doc.lines[i].text);
        if (!t.empty() && t.front() == '[') {
            // The header of the next section ends the one before; the last section keeps the end
            // it was given when made, the number of lines.
            if (!doc.sections.empty()) doc.sections.back().end = i;
            t.remove_prefix(1);
            // Without a closing bracket find returns npos and the rest of the line is the name;
            // text behind the first bracket is ignored. "[[x]" therefore gives the name "[x".
            doc.sections.push_back({std::string(Trim(t.substr(0, t.find(']')))), i, doc.lines.size(), {}});
            continue;
        }
        // Lines before the first header belong to no section and cannot be found, but they stay in
        // lines and so in the output.
        if (doc.sections.empty() || t.empty() || t.front() == ';') continue;
        const size_t eq = t.find('=');
        if (eq == std::string_view::npos) continue;
        doc.sections.back().entries.push_back({std::string(Trim(t.substr(0, eq))), Unquote(Trim(t.substr(eq + 1))), i});
    }
    return doc;
}

// The reverse of the first pass of Parse: an unchanged document gives back exactly the bytes it
// was made from.
std::string Bytes(const Doc& doc) {
    std::string out;
    for (const Line& l : doc.lines) out += l.text + l.eol;
    return out;
}

// Gives the first section of that name, or nullptr. The pointer leads into doc.sections and is no
// longer valid after Write, which replaces the document.
Section* FindSection(Doc& doc, std::string_view name) {
    for (Section& s : doc.sections)
        if (win::ProfileNamesEqual(s.name, Trim(name))) return &s;
    return nullptr;
}

// Looks in the first section of the name and takes its first matching key. When the key is not
// there, a later section of the same name is not searched.
std::optional<std::string> Value(Doc& doc, std::string_view section, std::string_view key) {
    if (Section* s = FindSection(doc, section))
        for (const Entry& e : s->entries)
            if (win::ProfileNamesEqual(e.key, Trim(key))) return e.value;
    return std::nullopt;
}

// Keeps each name at its first place and in its first spelling: "a", "B", "b" gives "a", "B".
// Every name is compared with all those kept, which is slow but plain.
std::vector<std::string> Once(const std::vector<std::string>& all) {
    std::vector<std::string> names;
    for (const std::string& n : all) {
        bool seen = false;
        for (const std::string& m : names) seen = seen || win::ProfileNamesEqual(m, n);
        if (!seen) names.push_back(n);
    }
    return names;
}

std::vector<std::string> SectionNames(Doc& doc) {
    std::vector<std::string> all;
    for (const Section& s : doc.sections) all.push_back(s.name);
    return Once(all);
}

std::vector<std::string> KeyNames(Doc& doc, std::string_view section) {
    std::vector<std::string> all;
    if (Section* s = FindSection(doc, section))
        for (const Entry& e : s->entries) all.push_back(e.key);
    return Once(all);
}

// One write whose names are already trimmed and allowed; the document is parsed again after it.
void Write(Doc& doc, const std::string& section, const std::optional<std::string>& key,
           const std::optional<std::string>& value) {
    std::vector<Line>& lines = doc.lines;
    if (!key) {
        // Deletes every section of the name, from the last to the first: erasing lines moves those
        // behind them, so the indexes of the earlier sections remain right.
        for (size_t i = doc.sections.size(); i-- > 0;)
            if (win::ProfileNamesEqual(doc.sections[i].name, section))
                lines.erase(lines.begin() + static_cast<long>(doc.sections[i].header), lines.begin() + static_cast<long>(doc.sections[i].end));
    } else if (Section* s = FindSection(doc, section); !value) {
        // Deletes every repetition of the key within the first section of the name, again from the
        // back because of the line indexes. A later section of the same name keeps its keys.
        if (s)
            for (size_t i = s->entries.size(); i-- > 0;)
                if (win::ProfileNamesEqual(s->entries[i].key, *key)) lines.erase(lines.begin() + static_cast<long>(s->entries[i].line));
    } else {
        // The first matching key is the one that counts, as in Value; later repetitions stay in
        // the file unchanged.
        const Entry* e = nullptr;
        if (s)
            for (const Entry& entry : s->entries)
                if (!e && win::ProfileNamesEqual(entry.key, *key)) e = &entry;
        if (e) {
            // The spelling of the key in the file is kept, and so is the line's own end, since
            // just the text is replaced. Blanks around "=" and quotes around the old value are
            // gone.
            lines[e->line].text = e->key + "=" + *value;
        } else if (s) {
            // A new key goes behind the last key line, or behind the header when there is none, so
            // comments and blank lines at the section's end stay below it. That line first gets an
            // end if it had none; otherwise the two would run together.
            const size_t after = s->entries.empty() ? s->header : s->entries.back().line;
            if (lines[after].eol.empty()) lines[after].eol = "\r\n";
            lines.insert(lines.begin() + static_cast<long>(after) + 1, Line{*key + "=" + *value, "\r\n"});
        } else {
            if (!lines.empty() && lines.back().eol.empty()) lines.back().eol = "\r\n";
            lines.push_back({"[" + section + "]", "\r\n"});
            lines.push_back({*key + "=" + *value, "\r\n"});
        }
    }
    // The insertions and erasures have made the indexes stale, so the index is built again from
    // the bytes before the next write looks something up.
    doc = Parse(Bytes(doc));
}

} // namespace plain

// Odd files and many writes and look-ups, against the plain rules: the same values, the same
// lists and the same bytes, whether written one by one or as a batch.
TEST_F(ProfileFileTest, AnswersAndWritesAsThePlainRules) {
    std::mt19937 rng(82);
    const auto pick = [&](const std::vector<std::string>& from) { return from[rng() % from.size()]; };
    // Names that are equal after trimming and case folding stand next to each other on purpose, so
    // repeated sections and keys are frequent. The empty name and "[x" are names a file can hold
    // as well.
    const std::vector<std::string> sectionNames = {"A", "a", " A ", "B", kGroesse, kGROESSE, "", "[x", "Lang_Name_07"};
    const std::vector<std::string> keyNames = {"k", "K", " k ", "key two", kUebung, kuebung, "", "n", "N"};
    const std::vector<std::string> values = {"1", " 2 ", "\"q\"", "'s'", "\"half", "", "a=b", "-17x", "99999999999", "\xDF"};
    const auto randomFile = [&] {
        std::string f;
        const int lines = static_cast<int>(rng() % 24);
        for (int i = 0; i < lines; ++i) {
            switch (rng() % 9) {
            case 0: f += "[" + pick(sectionNames) + "]"; break;
            case 1: f += "  [" + pick(sectionNames) + " ] trailing"; break;
            case 2: f += "[" + pick(sectionNames); break; // no closing bracket
            case 3: f += "; " + pick(keyNames) + "=comment"; break;
            case 4: f += ""; break;
            case 5: f += "no equals " + pick(keyNames); break;
            // Covers 6, 7 and 8, so a third of the lines on average are keys, with and without
            // blanks around "=".
            default: f += pick(keyNames) + (rng() % 2 ? " = " : "=") + pick(values); break;
            }
            // The last line gets a line end in half of the files. Two ends in three are CRLF and
            // the rest LF, mixed within one file.
            if (i + 1 < lines || rng() % 2) f += rng() % 3 ? "\r\n" : "\n";
        }
        return f;
    };
    for (int round = 0; round < 150; ++round) {
        // Every write of its own (each replaces the file) in some rounds, as one batch in all.
        const bool single = round % 8 == 0;
        const std::string start = randomFile();
        Put(start, "single.ini");
        Put(start, "batch.ini");
        win::ClearProfileCache();
        plain::Doc doc = plain::Parse(start);
        win::ProfileBatch batch(Path("batch.ini"));
        const int writes = static_cast<int>(rng() % 16);
        for (int w = 0; w < writes; ++w) {
            std::string section = pick(sectionNames);
            std::optional<std::string> key, value;
            // 0 deletes a section, 1 and 2 delete a key, and the other nine write a value.
            const unsigned kind = rng() % 12;
            if (kind != 0) key = pick(keyNames);
            if (kind > 2) value = pick(values);
            if (section.find('[') != std::string::npos) section = "S"; // "[x" is a name only the file can spell
            // These views point to strings that are gone after this turn of the loop, so the
            // commit below also depends on the batch having taken copies.
            std::optional<std::string_view> k, v;
            if (key) k = *key;
            if (value) v = *value;
            if (single) {
                ASSERT_TRUE(win::WritePrivateProfileString(section, k, v, Path("single.ini")));
            }
            ASSERT_TRUE(batch.Write(section, k, v));
            const auto trim = [](const std::optional<std::string>& s) {
                return s ? std::optional<std::string>(std::string(plain::Trim(*s))) : std::nullopt;
            };
            // The plain writer expects names already trimmed, so that is done here, while the
            // value goes in as it is. The real functions get the untrimmed names and have to trim
            // them on their own.
            plain::Write(doc, std::string(plain::Trim(section)), trim(key), key ? value : std::nullopt);
            if (single) {
                // Compared after every write, so the message names the first write that went
                // wrong. The batch can be compared just once, after its commit.
                ASSERT_EQ(Get("single.ini"), plain::Bytes(doc)) << "round " << round << " write " << w << " on\n" << start;
            }
        }
        ASSERT_TRUE(batch.Commit());
        ASSERT_EQ(Get("batch.ini"), plain::Bytes(doc)) << "round " << round << " on\n" << start;

        const win::ProfileReader reader(Path("batch.ini"));
        EXPECT_EQ(reader.SectionNames(), plain::SectionNames(doc));
        EXPECT_EQ(win::GetPrivateProfileSectionNames(Path("batch.ini")), plain::SectionNames(doc));
        for (const std::string& s : sectionNames) {
            EXPECT_EQ(reader.KeyNames(s), plain::KeyNames(doc, s)) << s;
            for (const std::string& k : keyNames) {
                const auto expected = plain::Value(doc, s, k);
                EXPECT_EQ(reader.String(s, k, "<none>", 500), expected.value_or("<none>")) << s << "/" << k;
                EXPECT_EQ(reader.Section(s).String(k, "<none>", 500), expected.value_or("<none>")) << s << "/" << k;
                // The number has no counterpart in the plain rules, so the three ways to read it
                // are compared with each other; a fixed result is known only where the value is
                // missing or empty.
                EXPECT_EQ(reader.Section(s).Int(k, 5), reader.Int(s, k, 5)) << s << "/" << k;
                EXPECT_EQ(win::GetPrivateProfileString(s, k, "<none>", 500, Path("batch.ini")), expected.value_or("<none>"));
                const int number = reader.Int(s, k, 5);
                EXPECT_EQ(number, win::GetPrivateProfileInt(s, k, 5, Path("batch.ini")));
                if (!expected || expected->empty()) {
                    EXPECT_EQ(number, 5);
                }
            }
        }
    }
}

// Thousands of keys in a few sections (the index grows many times while a batch adds them):
// every key reads back through other case, and each is listed once.
// A batch whose writes change nothing leaves the file alone; one that changes something
// anywhere in it, first, between or last among writes that change nothing, writes the file
// as the plain rules do.
TEST_F(ProfileFileTest, BatchReplacesTheFileOnlyWhenAWriteChangesIt) {
    const std::string start = "[A]\r\nk=v\r\nq = \"x\"\r\n[B]\r\nn=1\r\n";
    struct Op {
        const char* section;
        std::optional<std::string_view> key, value;
    };
    // None of these changes a byte: the same value under other case, the deletion of a key and of
    // a section that are not there, and a value written as it stands.
    const Op same[] = {{"a", "K", "v"}, {"A", "gone", std::nullopt}, {"Gone", std::nullopt, std::nullopt}, {"B", "n", "1"}};
    // The first row counts as a change although the value already reads as x: the line q = "x"
    // becomes q=x.
    const Op change[] = {{"A", "q", "x"}, {"B", "n", "2"}, {"A", "k", std::nullopt}, {"B", std::nullopt, std::nullopt},
                         {"C", "new", "3"}, {"A", "new", "4"}};
    for (const Op& c : change)
        for (size_t at = 0; at <= std::size(same) + 1; ++at) {
            // With four writes in same, places 0 to 4 put the change into a sequence of five, and
            // place 5 is out of reach, so that round has no change at all.
            const bool changes = at <= std::size(same);
            SCOPED_TRACE(std::string(c.section) + " at " + std::to_string(at));
            Put(start);
            plain::Doc doc = plain::Parse(start);
            struct stat before{}, after{};
            ASSERT_EQ(stat(Path().c_str(), &before), 0);
            win::ProfileBatch batch(Path());
            for (size_t i = 0; i <= std::size(same); ++i) {
                // The index wraps around, so the fifth write is again the first of same. Some of
                // these undo the change: n=2 is followed by n=1 when it stands early in the
                // sequence.
                const Op& op = changes && i == at ? c : same[i % std::size(same)];
                ASSERT_TRUE(batch.Write(op.section, op.key, op.value));
                const auto text = [](std::optional<std::string_view> v) {
                    return v ? std::optional<std::string>(std::string(*v)) : std::nullopt;
                };
                plain::Write(doc, op.section, text(op.key), text(op.value));
            }
            ASSERT_TRUE(batch.Commit());
            ASSERT_EQ(stat(Path().c_str(), &after), 0);
            // The old file still exists while the new one is written, so the two cannot share an
            // inode. A replacement is expected even where a later write took the change back and
            // the bytes end up equal.
            EXPECT_EQ(before.st_ino != after.st_ino, changes);
            EXPECT_EQ(Get(), plain::Bytes(doc));
        }
}

TEST_F(ProfileFileTest, ManyKeysReadBackAfterOneBatch) {
    for (int n : {100, 5000}) {
        win::ProfileBatch batch(Path());
        // The keys go to the four sections in turn, so each section grows a little at a time and
        // no section's lines are queued in one run.
        for (int i = 0; i < n; ++i) batch.Write("Section_" + std::to_string(i % 4), "Key_" + std::to_string(i), std::to_string(i));
        ASSERT_TRUE(batch.Commit());
        const win::ProfileReader reader(Path());
        // Steps of 97 keep the number of look-ups small and still reach all four sections, since
        // 97 leaves a remainder of 1 when divided by 4.
        for (int i = 0; i < n; i += 97)
            ASSERT_EQ(reader.Int("section_" + std::to_string(i % 4), "KEY_" + std::to_string(i), -1), i);
        EXPECT_EQ(reader.KeyNames("Section_1").size(), static_cast<size_t>(n / 4));
        // Removed so that the second round starts without a file; keys left from the first would
        // hide ones the new batch failed to write.
        fs::remove(Path());
    }
}

} // namespace
