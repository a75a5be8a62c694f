/*
 * Checks the path built for each starter and runs the real Form1 through its whole delay. The
 * window tests configure Form1 with a launcher, show it modally through RunStarter() and then
 * inspect what the launcher recorded. Form1 is one global shared by these tests, so each
 * configures it before showing it. The last two use real folders and win::StartProgram.
 */
#include "platform/forms/TestFixture.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Shell.h"
#include "starters/Starter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class Starter : public rt::FormsTest {};

// Runs the starter's window as the program does without a display; returns when it ended.
void RunStarter() {
    // The modal call is left by exception, so a plain return means the starter did not end itself.
    EXPECT_THROW(Form1.Show(rt::vbModal), rt::ProgramEnded);
}

} // namespace

TEST(StarterTargets, AreTheProgramsBesideTheStarterWithoutExe) {
    EXPECT_EQ(starters::TargetPath(starters::kOberwick, "/opt/laser"), "/opt/laser/Zellforn");
    EXPECT_EQ(starters::TargetPath(starters::kQuenrik, "/opt/laser"), "/opt/laser/KorvandaleV7");
    EXPECT_EQ(starters::TargetPath(starters::kPindrel, "/opt/laser"), "/opt/laser/minitivra");
}

TEST_F(Starter, ShowsItsWindowForTheFullIntervalThenStartsTheTargetOnceAndEnds) {
    struct Case { const starters::StarterProgram* starter; int ms; };
    for (Case c : {Case{&starters::kOberwick, 5000}, Case{&starters::kQuenrik, 8000},
                   Case{&starters::kPindrel, 5000}}) {
        // The previous round ended the program, so the runtime starts afresh before Form1 is shown
        // again.
        rt::ResetRuntime();
        auto& clock = win::CurrentClock();
        const int64_t start = clock.NowNs();
        int calls = 0;
        int64_t startedAt = 0;
        std::string started;
        bool visibleWhenStarting = false;
        // Form1 keeps this lambda after the round, and it refers to the round's locals, so the
        // next round must configure Form1 anew.
        Form1.Configure(*c.starter, "/x", [&](const std::string& p) {
            ++calls;
            started = p;
            startedAt = clock.NowNs();
            visibleWhenStarting = Form1.Visible();
            return true;
        });
        RunStarter();
        EXPECT_EQ(calls, 1) << c.starter->programName;
        EXPECT_EQ(started, starters::TargetPath(*c.starter, "/x"));
        EXPECT_TRUE(visibleWhenStarting);
        EXPECT_EQ(Form1.Caption(), c.starter->caption);
        EXPECT_EQ(Form1.Label1.Caption(), c.starter->label);
        EXPECT_FALSE(Form1.Timer1.Enabled());
        // Milliseconds become nanoseconds here: for 5000 the launch must fall from 5,000,000,000
        // up to, but not including, 5,100,000,000 ns after the start.
        EXPECT_GE(startedAt - start, int64_t(c.ms) * 1'000'000) << c.starter->programName;
        EXPECT_LT(startedAt - start, int64_t(c.ms + 100) * 1'000'000) << c.starter->programName;
    }
}

TEST_F(Starter, AFailingLauncherStillEndsTheProgramSilently) {
    Form1.Configure(starters::kOberwick, "/x", [](const std::string&) -> bool {
        throw std::runtime_error("cannot start");
    });
    // The launcher's exception stops in the timer handler, so only rt::ProgramEnded comes out.
    RunStarter();
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(Starter, MissingTargetEndsSilentlyAfterItsDelay) {
    const testing_support::TempFolder folder("starter-empty");
    const fs::path& dir = folder.Dir();
    auto& clock = win::CurrentClock();
    const int64_t start = clock.NowNs();
    // Starts as true so that false afterwards proves the launcher ran and reported failure.
    bool launched = true;
    Form1.Configure(starters::kQuenrik, dir.string(), [&](const std::string& p) {
        launched = win::StartProgram(p);
        return launched;
    });
    RunStarter();
    EXPECT_FALSE(launched);
    EXPECT_GE(clock.NowNs() - start, int64_t(8000) * 1'000'000);
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(Starter, ARealTargetIsStartedWithoutArguments) {
    const testing_support::TempFolder folder("starter-real");
    const fs::path& dir = folder.Dir();
    fs::path target = dir / "Zellforn";
    fs::path marker = dir / "ran";
    {
        // The inner scope closes the script before it is run, so its text is flushed and no write
        // handle remains open.
        std::ofstream s(target);
        s << "#!/bin/sh\necho \"$#\" > '" << marker.string() << "'\n";
    }
    chmod(target.c_str(), 0755);
    Form1.Configure(starters::kOberwick, dir.string(),
                    [](const std::string& p) { return win::StartProgram(p); });
    RunStarter();
    // The script runs as a separate process, so this waits up to 300 times 10 ms, about 3 seconds.
    // The size is checked too because the shell creates the marker before echo fills it.
    for (int i = 0; i < 300 && !(fs::exists(marker) && fs::file_size(marker) > 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(marker));
    std::ifstream in(marker);
    // An empty marker leaves -1, which cannot pass for a count of zero arguments.
    int argc = -1;
    in >> argc;
    EXPECT_EQ(argc, 0);
}
