/*
 * Exercises starting programs, opening documents and finding the executable's own path. Program
 * starts use real scripts in a temporary folder, and a named pipe carries the child's arguments
 * back. Document opening is observed in-process: recorders sit on top of a replaced program
 * starter, and the test checks which layer receives each address. That starter refers to a local
 * of the test, so the previous one is put back at the end.
 */
#include "platform/testing/TempFolder.h"
#include "platform/win/DocumentRecorder.h"
#include "platform/win/Shell.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ShellTest : public ::testing::Test {
protected:
    std::optional<testing_support::TempFolder> folder_;

    void SetUp() override {
        folder_.emplace("shelltest");
        dir_ = folder_->String();
    }
    void TearDown() override { folder_.reset(); }

    // The stream is a temporary, closed at the end of its statement, so the text is written before
    // chmod sets the exact mode whatever the umask. Linux refuses to execute a file still open for
    // writing.
    std::string Script(const std::string& name, const std::string& body, mode_t mode) const {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path) << body;
        chmod(path.c_str(), mode);
        return path;
    }

    std::string dir_;
};

TEST_F(ShellTest, ProgramsThatCannotRunAreRefused) {
    fs::create_directory(dir_ + "/folder");
    // The folder has execute bits and badinterp.sh is an executable file, so permission bits alone
    // are not enough to refuse these two.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"missing file", dir_ + "/missing"},
        {"not executable", Script("plain.sh", "#!/bin/sh\nexit 0\n", 0644)},
        {"a folder", dir_ + "/folder"},
        {"interpreter missing", Script("badinterp.sh", "#!/nonexistent/interpreter\n", 0755)},
        {"empty name", ""},
    };
    for (const auto& [what, program] : cases) EXPECT_FALSE(win::StartProgram(program, {"x"})) << what;
}

TEST_F(ShellTest, ScriptRunsWithItsArgumentsUntouched) {
    // The script reports its arguments through a named pipe, so the test waits for the
    // child without any timing: opening the pipe blocks until the script opens it.
    const std::string fifo = dir_ + "/report";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string script = Script("report.sh", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$REPORT\"\n", 0755);
    // The script finds the pipe through its inherited environment, so this has to be set before
    // the start.
    setenv("REPORT", fifo.c_str(), 1);
    const std::vector<std::string> args = {"two words", "$(touch " + dir_ + "/pwned)", ";", "*", "\xC3\xBC"};
    ASSERT_TRUE(win::StartProgram(script, args));
    unsetenv("REPORT");

    // Reading ends when the script closes the pipe. Each argument comes back followed by '|', so
    // one split at its blank would show as "two|words|".
    std::ifstream in(fifo);
    std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string expected;
    for (const auto& a : args) expected += a + "|";
    EXPECT_EQ(report, expected);
    EXPECT_FALSE(fs::exists(dir_ + "/pwned")) << "an argument was run by a shell";
}

TEST(ShellDocuments, RecordersNoteAddressesNestAndPutTheBackendBack) {
    // Without a recorder, OpenDocument reaches the program starter (caught here) or fails.
    std::vector<std::vector<std::string>> started;
    const auto previous = win::SetProgramStarter([&](const std::string&, const std::vector<std::string>& args) {
        started.push_back(args);
        return true;
    });
    const std::string hostile = "https://example.invalid/a b;$(touch x)&c";
    {
        win::DocumentRecorder outer;
        EXPECT_TRUE(win::OpenDocument("https://example.invalid/1"));
        {
            // While both recorders live, the inner one answers, here with false; the outer list
            // later holds the addresses ending in 1 and 2 but not this one.
            win::DocumentRecorder inner(false);
            EXPECT_FALSE(win::OpenDocument(hostile)) << "the inner recorder's answer";
            EXPECT_EQ(inner.Opened(), std::vector<std::string>{hostile});
        }
        EXPECT_TRUE(win::OpenDocument("https://example.invalid/2"));
        EXPECT_EQ(outer.Opened(), (std::vector<std::string>{"https://example.invalid/1", "https://example.invalid/2"}));
        EXPECT_TRUE(started.empty()) << "a recorder opens nothing";
    }
    // Back to the desktop's handler: the address is one argument, untouched.
    const bool handler = win::OpenDocument(hostile);
    if (handler) {
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0], std::vector<std::string>{hostile});
    } else {
        EXPECT_TRUE(started.empty()) << "no xdg-open on this machine, so nothing may be started";
    }
    win::SetProgramStarter(previous);
}

TEST(ShellPaths, ExecutableFolderIsTheTestProgramsFolder) {
    char resolved[PATH_MAX];
    // The name the program was called by may be relative or a link; realpath gives the absolute,
    // link-free path to compare with.
    ASSERT_NE(realpath(program_invocation_name, resolved), nullptr);
    const fs::path self(resolved);
    EXPECT_EQ(win::ExecutablePath(), self.string());
    EXPECT_EQ(win::ExecutableFolder(), self.parent_path().string());
    EXPECT_NE(win::ExecutableFolder().back(), '/');
}

} // namespace
