// The stopwatch on the performance counter, and the wait that keeps the windows alive.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/xTimer.h"
#include "platform/forms/Controls.h"
#include "platform/win/Clock.h"

#include <cstdint>
#include <vector>

namespace {

using Stopwatch = editortest::EditorTest;

constexpr int64_t kNsPerTick = 100;  // the counter runs at 10 MHz

double Reading(xTimer& t) {
    t.Halt();
    return t.RunTime();
}

TEST_F(Stopwatch, ReadingsAreCounterMillisecondsAndOnlyHaltMovesThem) {
    xTimer fresh;
    EXPECT_EQ(fresh.RunTime(), 0);  // before its first Halt

    harness.Clock().Advance(5'000'000'000);  // the counter's time, not time since creation
    const double expected = static_cast<double>(harness.Clock().Peek()) / 1e6;
    const double r = Reading(Stoppuhr);
    EXPECT_NEAR(r, expected, 0.1);
    harness.Clock().Advance(1'000'000'000);
    EXPECT_EQ(Stoppuhr.RunTime(), r);  // no Halt, no change

    // Two never-started instances share one time line.
    xTimer other;
    const double a = Reading(Stoppuhr);
    const double b = Reading(other);
    EXPECT_GE(b, a);
    EXPECT_LT(b - a, 1.0);

    // Calibrated and started: before the next Halt the reading is the calibration's,
    // older than the start, so negative.
    xTimer started;
    started.Calibrieren();
    started.Start();
    EXPECT_LT(started.RunTime(), 0);
    harness.Clock().AdvanceMs(250);
    EXPECT_NEAR(Reading(started), 250, 0.1);
}

TEST_F(Stopwatch, ReadingsKeepIncreasingAcrossTheLowWordBoundaries) {
    for (const int64_t boundary : {int64_t{1} << 31, int64_t{1} << 32}) {
        SCOPED_TRACE(boundary);
        // One tick per clock reading, starting just below the boundary.
        win::ScopedVirtualClock clock((boundary - 3) * kNsPerTick, kNsPerTick);
        xTimer t;
        std::vector<double> readings;
        for (int i = 0; i < 6; ++i) readings.push_back(Reading(t));
        for (size_t i = 1; i < readings.size(); ++i) EXPECT_NEAR(readings[i] - readings[i - 1], 0.0001, 1e-6);
        EXPECT_NEAR(readings.back(), static_cast<double>(boundary + 3) / 10'000, 1e-3);
    }
}

struct WaitForm : rt::Form {
    WaitForm() : Form("frmWarteTest") { tmr.OnTimer = [this] { ++fired; }; }
    rt::Timer tmr{*this, "tmr"};
    int fired = 0;
    void Design() override { tmr.SetInterval(10); }
};

TEST_F(Stopwatch, WartePumpsSixTimesPerPassAndRunsDueTimers) {
    for (const double ms : {0.0, -5.0}) {
        const auto before = rt::DoEventsCount();
        Modul_Global::Warte(ms);
        EXPECT_EQ(rt::DoEventsCount() - before, 6u) << ms;  // one pass
    }

    WaitForm form;
    form.Load();
    const double start = harness.NowMs();
    const auto before = rt::DoEventsCount();
    Modul_Global::Warte(35);
    const auto pumped = rt::DoEventsCount() - before;
    EXPECT_GE(harness.NowMs() - start, 35);
    EXPECT_EQ(pumped % 6, 0u);
    EXPECT_GT(pumped, 6u);
    EXPECT_GE(form.fired, 3);  // at 10, 20 and 30 ms
}

TEST_F(Stopwatch, WarteOnTheRealClockSleepsUntilEachEventAndKeepsItsLength) {
    // The program's clock: the wait must sleep between events instead of spinning.
    win::SetClock(nullptr);
    struct VirtuelleUhrZurueck {
        rt::Harness& h;
        ~VirtuelleUhrZurueck() { win::SetClock(&h.Clock()); }
    } zurueck{harness};
    WaitForm form;
    form.Load();  // a timer every 10 ms
    const auto vorher = rt::DoEventsCount();
    const int64_t start = win::CurrentClock().NowNs();
    Modul_Global::Warte(60);
    const double verstrichen = static_cast<double>(win::CurrentClock().NowNs() - start) / 1e6;
    EXPECT_GE(verstrichen, 60);
    EXPECT_GE(form.fired, 3);  // every due timer ends a sleep and fires
    // One pass of six per wake-up (a timer or the end of the wait); a spin makes thousands.
    EXPECT_LT(rt::DoEventsCount() - vorher, 6u * 40);
}

} // namespace
