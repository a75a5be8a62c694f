// What every family has in common: finding, opening, writing, pacing, stopping and closing
// a simulated device, the call log, missing libraries and entry points, buffer checks and
// the safety stop.
#include "Drivers.h"

#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

namespace {

using dac::Family;
using dactest::DacTest;

// The test framework builds a new fixture for each test and sets the parameter before
// construction, so GetParam can already be used in the member initialiser.
class FamilyTest : public DacTest, public ::testing::WithParamInterface<Family> {
protected:
    Family F() const { return GetParam(); }
    std::unique_ptr<dactest::Driver> driver = dactest::MakeDriver(GetParam());
};

TEST_P(FamilyTest, FindsOpensWritesStopsAndClosesADevice) {
    Devices(F(), 2);
    ASSERT_EQ(driver->Find(), 2);
    // Opens the second of two devices, so a mix-up of index, device number and handle shows up as
    // a frame or state on the wrong one.
    const int32_t handle = driver->Open(1);
    auto state = dac::sim::State(F(), 1);
    EXPECT_TRUE(state.open);
    EXPECT_EQ(state.handle, handle);
    EXPECT_FALSE(dac::sim::State(F(), 0).outputRunning);

    const auto bytes = Points(F(), 300, 1);
    driver->Write(handle, bytes, 300, 30000);
    // State is held as a copy, so it has to be fetched again after each call that should change
    // it.
    state = dac::sim::State(F(), 1);
    ASSERT_EQ(state.frames.size(), 1u);
    EXPECT_EQ(state.frames[0].bytes, bytes) << "the device receives the records byte for byte";
    EXPECT_EQ(state.frames[0].points, 300);
    // The rate can differ from the request: Riya records 30003 for 30000 because of its rounded
    // period.
    EXPECT_EQ(state.frames[0].rate, driver->RecordedRate(30000));
    EXPECT_TRUE(state.outputRunning);
    EXPECT_TRUE(dac::sim::State(F(), 0).frames.empty()) << "the other device got nothing";

    // Tests whether there is an answer at all, not whether it is true. The clock has not moved
    // since the write, so a device that answers must still be playing.
    if (auto ready = driver->Ready(handle)) {
        EXPECT_FALSE(*ready);
    }
    driver->Stop(handle);
    state = dac::sim::State(F(), 1);
    EXPECT_FALSE(state.outputRunning);
    EXPECT_EQ(state.stopCount, 1);
    driver->Close(handle);
    state = dac::sim::State(F(), 1);
    EXPECT_FALSE(state.open);
    EXPECT_EQ(state.handle, -1);
    EXPECT_EQ(state.frames.size(), 1u) << "the frames stay readable after the close";
}

TEST_P(FamilyTest, CallLogShowsTheCallsInOrder) {
    Devices(F(), 1);
    driver->Find();
    const int32_t handle = driver->Open(0);
    driver->Write(handle, Points(F(), 10, 0), 10, 30000);
    // Called for each family; those without a readiness call return nullopt and add nothing to the
    // log, and their expected lists have no entry for it.
    driver->Ready(handle);
    driver->Stop(handle);
    driver->Close(handle);
    EXPECT_EQ(dac::sim::CallNames(F()), driver->CycleCalls());
    // Some libraries share their entry names, so this also shows that no call went to the twin
    // library.
    for (Family other : dac::kFamilies)
        if (other != F()) {
            EXPECT_TRUE(dac::sim::CallNames(other).empty());
        }
}

TEST_P(FamilyTest, PacesFramesAtThePointRate) {
    Devices(F(), 1);
    driver->Find();
    const int32_t handle = driver->Open(0);
    const int64_t play = driver->PlayNs(300, 30000);
    // 300 points at 30000 per second last 10,000,000 ns, or 9,999,000 ns with Riya's rounded
    // period; the lower bound leaves room for that.
    ASSERT_GT(play, 9'900'000);
    ASSERT_LE(play, 10'000'000);

    // Three frames at 30 000 points per second, each written as soon as the device allows.
    std::vector<int64_t> written;
    for (uint8_t f = 0; f < 3; ++f) {
        const int64_t start = clock->Peek();
        driver->Write(handle, Points(F(), 300, f), 300, 30000);
        written.push_back(start);
        if (driver->Ready(handle)) {
            EXPECT_FALSE(*driver->Ready(handle));
            // Steps to the last nanosecond of the frame and then over it, which pins the change to
            // ready to exactly start + play.
            clock->Advance(play - 1);
            EXPECT_FALSE(*driver->Ready(handle)) << "1 ns before the play time has passed";
            clock->Advance(1);
            EXPECT_TRUE(*driver->Ready(handle)) << "at the play time";
        } else {
            // Without a readiness call the end of the frame is read from the simulation instead.
            EXPECT_EQ(dac::sim::State(F(), 0).busyUntilNs, start + play);
            clock->Advance(play);
        }
    }
    const auto state = dac::sim::State(F(), 0);
    ASSERT_EQ(state.frames.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(state.frames[i].timeNs, written[i]);
    // Each frame was written exactly when the one before it ended, and that does not count as
    // overlap.
    EXPECT_EQ(state.overlappedFrames, 0);

    // A frame written while the previous one plays is queued behind it.
    driver->Write(handle, Points(F(), 300, 9), 300, 30000);
    clock->Advance(play / 2);
    driver->Write(handle, Points(F(), 300, 10), 300, 30000);
    EXPECT_EQ(dac::sim::State(F(), 0).overlappedFrames, 1);
    // Clock time minus play / 2 is when the first of the two was written, so the device is busy
    // for two full play times from there. With a play time of 10,000,000 ns the second write comes
    // at 5,000,000 and the end at 20,000,000.
    EXPECT_EQ(dac::sim::State(F(), 0).busyUntilNs, clock->Peek() - play / 2 + 2 * play);
}

TEST_P(FamilyTest, MissingLibraryRaises53AndMissingEntryRaises453) {
    dac::sim::FamilyConfig missing;
    missing.present = false;
    // A device is configured all the same, so the error can only come from the missing library.
    missing.devices.resize(1);
    dac::sim::Configure(F(), missing);
    EXPECT_FALSE(dac::LibraryPresent(F()));
    try {
        driver->Find();
        FAIL() << "no error for a missing library";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), 53);
        EXPECT_NE(e.Description().find(std::string(dac::LibraryName(F()))), std::string::npos)
            << e.Description();
    }
    EXPECT_THROW(dac::LoadLibrary(F()), vb::VbError);
    EXPECT_TRUE(dac::sim::Calls().empty()) << "nothing reached the library";

    dac::sim::FamilyConfig lacking;
    // Replaces the first configuration: the library is present again and lacks just the entry the
    // frame goes through.
    lacking.missingEntries = {driver->WriteEntry()};
    lacking.devices.resize(1);
    dac::sim::Configure(F(), lacking);
    // A missing entry does not stop the library from loading; the error comes when that entry is
    // called.
    EXPECT_NO_THROW(dac::LoadLibrary(F()));
    ASSERT_EQ(driver->Find(), 1) << "the other entry points work";
    const int32_t handle = driver->Open(0);
    try {
        // In the ML families MLParams still succeeds here and MLDraw raises the error.
        driver->Write(handle, Points(F(), 1, 0), 1, 1000);
        FAIL() << "no error for a missing entry point";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), 453);
        EXPECT_NE(e.Description().find(driver->WriteEntry()), std::string::npos) << e.Description();
    }
    EXPECT_TRUE(dac::sim::State(F(), 0).frames.empty());
}

TEST_P(FamilyTest, CountBeyondTheBufferIsRefusedWithError5) {
    Devices(F(), 1);
    driver->Find();
    const int32_t handle = driver->Open(0);
    const auto bytes = Points(F(), 300, 0);
    try {
        // One point more than the 300 records in the buffer, the smallest count that has to be
        // refused.
        driver->Write(handle, bytes, 301, 30000);
        FAIL() << "a count past the buffer was taken";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), 5);
    }
    // The refusal comes before the device counts the frame.
    EXPECT_EQ(dac::sim::State(F(), 0).framesWritten, 0);
}

TEST_P(FamilyTest, KeepsTheLastFrames) {
    Devices(F(), 1);
    // Five frames with seeds 0 to 4 are written and three kept, so seeds 2, 3 and 4 remain, oldest
    // first.
    dac::sim::SetKeepFrames(3);
    driver->Find();
    const int32_t handle = driver->Open(0);
    for (uint8_t f = 0; f < 5; ++f) {
        driver->Write(handle, Points(F(), 2, f), 2, 1000);
        // Two points at 1000 per second last about 2 ms, so 10 ms lets each frame finish before
        // the next.
        clock->AdvanceMs(10);
    }
    const auto state = dac::sim::State(F(), 0);
    EXPECT_EQ(state.framesWritten, 5);
    ASSERT_EQ(state.frames.size(), 3u);
    EXPECT_EQ(state.frames.front().bytes, Points(F(), 2, 2));
    EXPECT_EQ(state.frames.back().bytes, Points(F(), 2, 4));

    // Fewer kept drops the oldest at once; none kept still counts every frame.
    dac::sim::SetKeepFrames(1);
    ASSERT_EQ(dac::sim::State(F(), 0).frames.size(), 1u);
    EXPECT_EQ(dac::sim::State(F(), 0).frames.front().bytes, Points(F(), 2, 4));
    dac::sim::SetKeepFrames(0);
    clock->AdvanceMs(10);
    driver->Write(handle, Points(F(), 2, 5), 2, 1000);
    EXPECT_EQ(dac::sim::State(F(), 0).framesWritten, 6);
    EXPECT_TRUE(dac::sim::State(F(), 0).frames.empty());
}

TEST_P(FamilyTest, StopAllOutputStopsEveryOpenDevice) {
    Devices(F(), 2);
    driver->Find();
    const int32_t handle = driver->Open(0);
    driver->Write(handle, Points(F(), 300, 0), 300, 30000);
    // The clock has not moved since the write, so the frame is stopped in the middle of its play
    // time and a ready answer below can only come from the stop.
    dac::StopAllOutput();
    const auto state = dac::sim::State(F(), 0);
    EXPECT_FALSE(state.outputRunning);
    EXPECT_EQ(state.safetyStops, 1);
    // The stop is logged under its own name, after the calls of the library.
    EXPECT_EQ(dac::sim::CallNames(F()).back(), "StopAllOutput");
    const bool opensAll = dac::sim::State(F(), 1).open; // libraries that open every device at once
    // Only open devices are stopped: the second one counts a stop if Find opened it along with the
    // first, otherwise none.
    EXPECT_EQ(dac::sim::State(F(), 1).safetyStops, opensAll ? 1 : 0);
    if (auto ready = driver->Ready(handle)) {
        EXPECT_TRUE(*ready) << "the stop ended the frame";
    }
}

// The time a device can take its next frame, as the play loop's pause asks it: unknown for a
// device not open, the play time's end after a frame, whatever the family's own readiness
// answer is; asking is no call of the library and is not logged.
TEST_P(FamilyTest, ReadyAtIsThePlayTimesEndOfTheLastFrame) {
    Devices(F(), 1);
    EXPECT_EQ(dac::ReadyAtNs(F(), 0), std::nullopt) << "not open yet (handle or number 0)";
    driver->Find();
    const int32_t handle = driver->Open(0);
    const auto bereit = dac::ReadyAtNs(F(), handle);
    ASSERT_TRUE(bereit.has_value());
    EXPECT_LE(*bereit, clock->Peek()) << "an open device takes its first frame at once";
    dac::sim::ClearCalls();
    const int64_t start = clock->Peek();
    driver->Write(handle, Points(F(), 300, 1), 300, 30000);
    const int64_t play = driver->PlayNs(300, 30000);
    // Empties the log again after the write, so that the check below sees only what ReadyAtNs
    // might add. The driver's Ready is logged and therefore comes after that check.
    dac::sim::ClearCalls();
    EXPECT_EQ(dac::ReadyAtNs(F(), handle), start + play);
    EXPECT_TRUE(dac::sim::Calls().empty()) << "not logged";
    if (auto ready = driver->Ready(handle)) {
        clock->Advance(play);
        EXPECT_TRUE(*driver->Ready(handle)) << "the readiness call agrees at that time";
    }
    // A device that never reports ready has no time; nor has a missing library.
    dac::sim::SetNeverReady(F(), 0, true);
    // Holds although a play time has been set by the write: the never-ready setting wins over it.
    EXPECT_EQ(dac::ReadyAtNs(F(), handle), std::nullopt);
    dac::sim::FamilyConfig fehlt;
    fehlt.present = false;
    dac::sim::Configure(F(), fehlt);
    EXPECT_EQ(dac::ReadyAtNs(F(), handle), std::nullopt);
}

// Families with a readiness call.
class ReadinessTest : public FamilyTest {};

// Dereferences Ready without checking it, which works because the suite below runs only for
// families whose driver returns a value.
TEST_P(ReadinessTest, NeverReadyDeviceStaysBusyUntilScriptedReady) {
    dac::sim::DeviceConfig device;
    device.neverReady = true;
    Devices(F(), 1, device);
    driver->Find();
    const int32_t handle = driver->Open(0);
    EXPECT_FALSE(*driver->Ready(handle));
    // Ten seconds pass without effect, so time alone does not end this state.
    clock->AdvanceMs(10'000);
    EXPECT_FALSE(*driver->Ready(handle));
    dac::sim::SetNeverReady(F(), 0, false);
    // No frame was written, so the device is ready at once when the setting is lifted, with no
    // move of the clock.
    EXPECT_TRUE(*driver->Ready(handle));
}

// Makes the family key the suffix of each test name. The framework requires these to be unique and
// made of letters, digits and underscores.
std::string Name(const ::testing::TestParamInfo<Family> &info) {
    return std::string(dac::FamilyKey(info.param));
}

// Takes the families from the shared list, so one added there runs through all the cases above and
// needs its driver in MakeDriver.
INSTANTIATE_TEST_SUITE_P(AllFamilies, FamilyTest, ::testing::ValuesIn(dac::kFamilies), Name);
// Listed by hand and to be kept in step with the drivers: MLDriver, Idn and Riya are left out
// because their Ready returns nullopt.
INSTANTIATE_TEST_SUITE_P(ReadyFamilies, ReadinessTest,
                         ::testing::Values(Family::Tivra, Family::JmLaser, Family::EzAudDac, Family::Zellforn,
                                           Family::Helios),
                         Name);

} // namespace
