#include "platform/win/Clock.h"
#include "platform/win/Shell.h"
#include "starters/Starter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

TEST(Starter, TargetsAreTheProgramsBesideTheStarterWithoutExe) {
    EXPECT_EQ(starters::TargetPath(starters::kOberwick, "/opt/laser"), "/opt/laser/Zellforn");
    EXPECT_EQ(starters::TargetPath(starters::kQuenrik, "/opt/laser"), "/opt/laser/KorvandaleV7");
    EXPECT_EQ(starters::TargetPath(starters::kPindrel, "/opt/laser"), "/opt/laser/minitivra");
}

TEST(Starter, WaitsTheFullIntervalThenStartsTheTargetOnce) {
    struct Case { const starters::StarterProgram* starter; int ms; };
    for (Case c : {Case{&starters::kOberwick, 5000}, Case{&starters::kQuenrik, 8000},
                   Case{&starters::kPindrel, 5000}}) {
        win::ScopedVirtualClock clock;
        const int64_t start = clock->Peek();
        int calls = 0;
        int64_t startedAt = 0;
        std::string started;
        int rc = starters::RunStarter(*c.starter, "/x", [&](const std::string& p) {
            ++calls;
            started = p;
            startedAt = clock->Peek();
            return true;
        });
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(started, starters::TargetPath(*c.starter, "/x"));
        EXPECT_GE(startedAt - start, int64_t(c.ms) * 1'000'000) << c.starter->programName;
        EXPECT_LT(startedAt - start, int64_t(c.ms + 10) * 1'000'000) << c.starter->programName;
    }
}

TEST(Starter, MissingTargetEndsSilentlyAfterItsDelay) {
    win::ScopedVirtualClock clock;
    fs::path dir = fs::temp_directory_path() / ("starter-empty-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const int64_t start = clock->Peek();
    bool launched = true;
    int rc = starters::RunStarter(starters::kQuenrik, dir.string(), [&](const std::string& p) {
        launched = win::StartProgram(p);
        return launched;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_FALSE(launched);
    EXPECT_GE(clock->Peek() - start, int64_t(8000) * 1'000'000);
    fs::remove_all(dir);
}

TEST(Starter, ARealTargetIsStartedWithoutArguments) {
    fs::path dir = fs::temp_directory_path() / ("starter-real-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path target = dir / "Zellforn";
    fs::path marker = dir / "ran";
    {
        std::ofstream s(target);
        s << "#!/bin/sh\necho \"$#\" > '" << marker.string() << "'\n";
    }
    chmod(target.c_str(), 0755);
    win::ScopedVirtualClock clock;
    starters::RunStarter(starters::kOberwick, dir.string(),
                         [](const std::string& p) { return win::StartProgram(p); });
    for (int i = 0; i < 300 && !(fs::exists(marker) && fs::file_size(marker) > 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(marker));
    std::ifstream in(marker);
    int argc = -1;
    in >> argc;
    EXPECT_EQ(argc, 0);
    fs::remove_all(dir);
}
