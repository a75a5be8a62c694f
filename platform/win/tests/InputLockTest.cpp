// The input lock: the backend in use can be replaced, a replaced backend gives up its lock,
// and hiding the locking window ends the lock while hiding another window does not.
#include "platform/win/InputLock.h"

#include <gtest/gtest.h>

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

} // namespace
