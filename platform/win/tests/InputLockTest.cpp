// The input lock: the backend in use can be replaced, a replaced backend gives up its lock,
// and hiding the locking window ends the lock while hiding another window does not; the lock
// without a backend serves forms torn down at the program's exit.
#include "platform/win/InputLock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

TEST(InputLock, AnInstalledBackendTakesTheCallsAndIsReleasedWhenReplaced) {
    win::RecordingInputLock recorder;
    win::SetInputLock(&recorder);
    EXPECT_TRUE(win::CurrentInputLock().Lock(40));
    win::CurrentInputLock().Lock(44);
    EXPECT_EQ(win::CurrentInputLock().LockedWindow(), 44);
    win::SetInputLock(nullptr);
    EXPECT_EQ(recorder.calls, (std::vector<std::int64_t>{40, 44, 0})) << "removed while locked: unlocked";
    EXPECT_EQ(recorder.LockedWindow(), 0);
    EXPECT_NE(&win::CurrentInputLock(), static_cast<win::InputLock*>(&recorder));
    EXPECT_EQ(win::CurrentInputLock().LockedWindow(), 0);
}

TEST(InputLock, HidingTheLockingWindowEndsTheLockOtherWindowsDoNot) {
    win::RecordingInputLock recorder;
    recorder.Lock(8);
    recorder.WindowHidden(12);
    recorder.WindowHidden(0);
    EXPECT_EQ(recorder.LockedWindow(), 8);
    recorder.WindowHidden(8);
    EXPECT_EQ(recorder.LockedWindow(), 0);
    recorder.WindowHidden(8);
    EXPECT_EQ(recorder.calls, (std::vector<std::int64_t>{8, 0})) << "a second hide unlocks nothing";
}

// A static whose destructor hides a window, as a form torn down after main does.
struct HidesAWindowAtExit {
    ~HidesAWindowAtExit() {
        win::CurrentInputLock().WindowHidden(5);
        std::fprintf(stderr, "locked window at exit: %lld\n", static_cast<long long>(win::CurrentInputLock().LockedWindow()));
    }
};

// The lock without a backend outlives every static made before its first use: the runtime of
// the program and of the fuzz runners tears its forms down after main, and each hidden form
// asks the lock whether it held the input.
TEST(InputLock, TheLockWithoutABackendServesFormsTornDownAtExit) {
    const std::string stil = GTEST_FLAG_GET(death_test_style);
    // A fresh process for the case, so that the static below is made before the lock is.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static HidesAWindowAtExit spaet;
            win::CurrentInputLock().Lock(5);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "locked window at exit: 0");
    GTEST_FLAG_SET(death_test_style, stil);
}

} // namespace
