/*
 * Checks where the program's folders lie, which depends on environment variables, and what is
 * created on the way. The fixture takes the real variables away, points HOME into a temporary
 * folder and puts the environment back afterwards, so a test starts from the defaults and sets
 * just what it needs. Expected paths are spelled with "{root}" and filled in by R(), since the
 * temporary folder's name is known only at run time. Paths handed out by the folder functions are
 * Windows-1252, while the names on disk are UTF-8.
 */
#include "platform/testing/TempFolder.h"
#include "platform/win/Folders.h"

#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Every variable the folder functions look at; the fixture clears them and restores them.
const char* const kVariables[] = {
    "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "TMPDIR",
    "KORVANDALE_DATA_DIR", "KORVANDALE_CONFIG_DIR", "KORVANDALE_DOCUMENTS_DIR",
    "KORVANDALE_TEMP_DIR", "KORVANDALE_RUNTIME_DIR", "KORV_TEST_VAR",
};

// Holds the environment and the folder of one test. The environment belongs to the whole process,
// so a variable that the tests change has to be listed in kVariables; one left out would leak into
// the tests that follow.
class FoldersTest : public ::testing::Test {
protected:
    // Optional so that SetUp can make the folder and TearDown can remove it at a chosen moment,
    // also several times within one test.
    std::optional<testing_support::TempFolder> folder_;

    void SetUp() override {
        for (const char* v : kVariables) {
            // The value is copied before unsetenv, since the pointer from getenv need not stay
            // valid once the environment changes. Variables that were not set get no entry, which
            // is how TearDown knows to unset them.
            if (const char* value = std::getenv(v)) saved_[v] = value;
            unsetenv(v);
        }
        folder_.emplace("folderstest");
        root_ = folder_->String();
        // Only the home folder itself is made; .config, .local and Documents stay absent, so a
        // test can see whether a folder function created something.
        fs::create_directory(root_ + "/home");
        setenv("HOME", (root_ + "/home").c_str(), 1);
    }
    void TearDown() override {
        for (const char* v : kVariables) {
            auto it = saved_.find(v);
            if (it == saved_.end()) unsetenv(v);
            else setenv(v, it->second.c_str(), 1);
        }
        folder_.reset();
    }

    // Replaces "{root}" by the test's folder.
    std::string R(std::string s) const {
        // Each pass replaces the first placeholder found and searches again from the start until
        // none is left; 6 is the length of "{root}".
        for (size_t p; (p = s.find("{root}")) != std::string::npos;) s.replace(p, 6, root_);
        return s;
    }
    void Set(const std::map<std::string, std::string>& env) const {
        for (const auto& [name, value] : env) setenv(name.c_str(), R(value).c_str(), 1);
    }
    // The permission bits of the path itself: lstat does not follow a link, and the mask drops the
    // file type, so a private folder gives 0700. A path that does not exist gives 0.
    static unsigned Mode(const std::string& path) {
        struct stat st{};
        return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
    }
    // The effective user id, as it appears in the name of the per-user folder below TMPDIR.
    std::string Uid() const { return std::to_string(geteuid()); }

    std::map<std::string, std::string> saved_;
    std::string root_;
};

// One row of the table: the variables to set, the folder function to ask, and the path it must
// give. Both the values and the expected path may contain "{root}".
struct FolderCase {
    const char* what;
    std::map<std::string, std::string> env;
    std::function<std::string()> folder;
    std::string expected;
};

TEST_F(FoldersTest, FoldersFollowTheEnvironment) {
    const std::vector<FolderCase> cases = {
        {"data default", {}, win::DataFolder, "{root}/home/.local/share/korvandale"},
        {"data XDG", {{"XDG_DATA_HOME", "{root}/xdg/"}}, win::DataFolder, "{root}/xdg/korvandale"},
        {"relative XDG ignored", {{"XDG_DATA_HOME", "rel/xdg"}}, win::DataFolder, "{root}/home/.local/share/korvandale"},
        {"data override wins", {{"XDG_DATA_HOME", "{root}/xdg"}, {"KORVANDALE_DATA_DIR", "{root}/mine/"}},
         win::DataFolder, "{root}/mine"},
        {"program data is the data folder", {{"KORVANDALE_DATA_DIR", "{root}/mine"}}, win::ProgramDataFolder,
         "{root}/mine"},
        {"config default", {}, win::ConfigFolder, "{root}/home/.config/korvandale"},
        {"config XDG", {{"XDG_CONFIG_HOME", "{root}/cfg"}}, win::ConfigFolder, "{root}/cfg/korvandale"},
        {"config override", {{"XDG_CONFIG_HOME", "{root}/cfg"}, {"KORVANDALE_CONFIG_DIR", "{root}/c"}},
         win::ConfigFolder, "{root}/c"},
        {"documents default", {}, win::DocumentsFolder, "{root}/home/Documents"},
        {"documents override", {{"KORVANDALE_DOCUMENTS_DIR", "{root}/docs//"}}, win::DocumentsFolder,
         "{root}/docs"},
        {"home without trailing slash", {{"HOME", "{root}/home/"}}, win::HomeFolder, "{root}/home"},
        {"UTF-8 path becomes Windows-1252", {{"KORVANDALE_DATA_DIR", "{root}/Gr\xC3\xB6\xC3\x9F" "e"}},
         win::DataFolder, "{root}/Gr\xF6\xDF" "e"},
    };
    for (const auto& c : cases) {
        // The fixture is run again for every row, so variables set by the row before are gone and
        // the home folder is empty. The root changes with it, which is why R() is applied after
        // this and not in the table.
        TearDown();
        SetUp();
        Set(c.env);
        EXPECT_EQ(c.folder(), R(c.expected)) << c.what;
        // The home folder is left out because SetUp has created it; any other folder asked for
        // must still be absent, as these functions name a path without making it.
        if (c.expected != "{root}/home") {
            EXPECT_FALSE(fs::exists(R(c.expected))) << c.what << ": created without being asked";
        }
    }
}

TEST_F(FoldersTest, DocumentsFolderComesFromUserDirs) {
    // The rows fix the reading of user-dirs.dirs: $HOME is replaced only as a whole name ($HOMEX
    // is not), the key must match in full, a commented line does not count, a relative path is
    // passed over, and of two valid lines the last one wins.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "{root}/home/Dokumente"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Meine Dokumente\"\n",
         "{root}/home/Meine Dokumente"},
        {"XDG_DOCUMENTS_DIR=\"{root}/abs/docs/\"\n", "{root}/abs/docs"},
        {"#XDG_DOCUMENTS_DIR=\"$HOME/commented\"\n", "{root}/home/Documents"},
        {"XDG_DOCUMENTS_DIR=\"relative/docs\"\n", "{root}/home/Documents"},
        {"XDG_DOCUMENTS_DIRX=\"$HOME/other\"\n", "{root}/home/Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOMEX/wrong\"\n", "{root}/home/Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_DOCUMENTS_DIR=\"$HOME/Later\"\n", "{root}/home/Later"},
    };
    for (bool xdgConfig : {false, true}) {
        const std::string config = xdgConfig ? root_ + "/cfg" : root_ + "/home/.config";
        if (xdgConfig) setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        fs::create_directories(config);
        for (const auto& [content, expected] : cases) {
            // The stream is a temporary that is closed at the end of the statement, so the bytes
            // are in the file before DocumentsFolder reads it. Opening it again empties it, which
            // leaves just the row's content.
            std::ofstream(config + "/user-dirs.dirs") << R(content);
            EXPECT_EQ(win::DocumentsFolder(), R(expected)) << content;
        }
        // Removed so that the second round, with XDG_CONFIG_HOME set, cannot get its answers from
        // the file in the default place.
        fs::remove(config + "/user-dirs.dirs");
    }
}

TEST_F(FoldersTest, TempFolderIsPrivateToTheUser) {
    // XDG runtime folder first.
    fs::create_directory(root_ + "/run");
    setenv("XDG_RUNTIME_DIR", (root_ + "/run").c_str(), 1);
    EXPECT_EQ(win::TempFolder(), root_ + "/run/korvandale");
    EXPECT_EQ(Mode(root_ + "/run/korvandale"), 0700u);

    // A runtime folder that does not exist: the temporary folder of the system.
    setenv("XDG_RUNTIME_DIR", (root_ + "/gone").c_str(), 1);
    fs::create_directory(root_ + "/tmp");
    setenv("TMPDIR", (root_ + "/tmp").c_str(), 1);
    const std::string candidate = root_ + "/tmp/korvandale-" + Uid();
    EXPECT_EQ(win::TempFolder(), candidate);
    EXPECT_EQ(Mode(candidate), 0700u);
    EXPECT_EQ(win::TempFolder(), candidate) << "an existing private folder is reused";

    // Open to others: refused, a fresh private folder instead, the same one on every call.
    ASSERT_EQ(chmod(candidate.c_str(), 0755), 0);
    const std::string fallback = win::TempFolder();
    EXPECT_NE(fallback, candidate);
    // rfind with position 0 tests a prefix: the replacement is named after the refused folder with
    // "-" and something more.
    EXPECT_EQ(fallback.rfind(candidate + "-", 0), 0u) << fallback;
    EXPECT_EQ(Mode(fallback), 0700u);
    EXPECT_EQ(Mode(candidate), 0755u) << "a refused folder is left alone";
    EXPECT_EQ(win::TempFolder(), fallback);

    // A link planted in its place is refused too, even when it points at a private folder.
    fs::remove_all(candidate);
    // The target is private and belongs to the user, so the link itself is the one reason left to
    // refuse it.
    fs::create_directory(root_ + "/elsewhere");
    ASSERT_EQ(chmod((root_ + "/elsewhere").c_str(), 0700), 0);
    fs::create_directory_symlink(root_ + "/elsewhere", candidate);
    const std::string notLink = win::TempFolder();
    EXPECT_NE(notLink, candidate);
    EXPECT_FALSE(fs::is_symlink(notLink));
    EXPECT_EQ(Mode(notLink), 0700u);

    // The override wins and is created.
    setenv("KORVANDALE_TEMP_DIR", (root_ + "/mine/temp/").c_str(), 1);
    EXPECT_EQ(win::TempFolder(), root_ + "/mine/temp");
    EXPECT_TRUE(fs::is_directory(root_ + "/mine/temp"));
}

TEST_F(FoldersTest, TempFolderThatCannotBeMadeIsAnError) {
    // The fixture has cleared XDG_RUNTIME_DIR and the override, so a TMPDIR that does not exist
    // leaves no place for a private folder. The error must be a VbError with the path access
    // number; a plain return reaches FAIL.
    setenv("TMPDIR", (root_ + "/missing").c_str(), 1);
    try {
        win::TempFolder();
        FAIL() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), vb::ErrPathFileAccess);
    }
}

TEST_F(FoldersTest, RuntimeFolder) {
    fs::create_directory(root_ + "/tmp");
    setenv("TMPDIR", (root_ + "/tmp").c_str(), 1);
    EXPECT_EQ(win::RuntimeFolder(), win::TempFolder()) << "without a runtime folder";

    fs::create_directory(root_ + "/run");
    setenv("XDG_RUNTIME_DIR", (root_ + "/run").c_str(), 1);
    EXPECT_EQ(win::RuntimeFolder(), root_ + "/run/korvandale");
    EXPECT_EQ(Mode(root_ + "/run/korvandale"), 0700u);

    setenv("KORVANDALE_RUNTIME_DIR", (root_ + "/sock").c_str(), 1);
    EXPECT_EQ(win::RuntimeFolder(), root_ + "/sock");
    EXPECT_TRUE(fs::is_directory(root_ + "/sock"));
}

TEST_F(FoldersTest, EnvironReadsVariables) {
    EXPECT_EQ(win::Environ("KORV_TEST_VAR"), "");
    setenv("KORV_TEST_VAR", "Wert \xC3\xBC", 1);
    EXPECT_EQ(win::Environ("KORV_TEST_VAR"), "Wert \xFC") << "UTF-8 value as Windows-1252";
    EXPECT_EQ(win::Environ("korv_test_var"), "Wert \xFC") << "names are case-insensitive";
    EXPECT_EQ(win::Environ(""), "");
    // A name with "=" must not match; otherwise comparing it with the start of the raw
    // "NAME=value" entry would find one.
    EXPECT_EQ(win::Environ("KORV_TEST_VAR=Wert"), "");
    unsetenv("KORV_TEST_VAR");
    EXPECT_EQ(win::Environ("korv_test_var"), "");
}

TEST_F(FoldersTest, EnsureFolderCreatesThePath) {
    // A path as ported code spells it: backslashes, Windows-1252 bytes and a trailing separator.
    // F6 and DF become the UTF-8 pairs C3 B6 and C3 9F on disk.
    const std::string vbPath = root_ + "\\a\\b\\Gr\xF6\xDF" "e\\";
    EXPECT_TRUE(win::EnsureFolder(vbPath));
    EXPECT_TRUE(fs::is_directory(root_ + "/a/b/Gr\xC3\xB6\xC3\x9F" "e"));
    EXPECT_TRUE(win::EnsureFolder(vbPath)) << "an existing folder";

    std::ofstream(root_ + "/file") << "x";
    // A file is no folder, and nothing can be made below it: both report false, as does the empty
    // path.
    EXPECT_FALSE(win::EnsureFolder(root_ + "/file"));
    EXPECT_FALSE(win::EnsureFolder(root_ + "/file/below"));
    EXPECT_FALSE(win::EnsureFolder(""));
}

} // namespace
