/*
 * Checks the replaceable clock: a virtual clock moves by its step at each reading and by explicit
 * advances and waits, so the expected times can be worked out exactly. Code reaches the clock
 * through CurrentClock(); a ScopedVirtualClock installs one for its block and puts the former one
 * back. The performance counter and the tick count are checked against the clock installed in this
 * way.
 */
#include "platform/win/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A wait as ported code writes it: spin on the clock until the time has passed.
int SpinUntilElapsedMs(double ms) {
    win::Clock& clock = win::CurrentClock();
    const double start = clock.NowMs();
    // Counts the readings that had not yet reached the time; the one that ends the loop is not
    // counted.
    int readings = 0;
    while (clock.NowMs() - start < ms) ++readings;
    return readings;
}

TEST(ClockTest, SpinWaitOnTheVirtualClockEndsDeterministically) {
    int first = 0;
    {
        win::ScopedVirtualClock clock(1'000'000'000, 1'000);
        first = SpinUntilElapsedMs(5.0);
    }
    int second = 0;
    {
        win::ScopedVirtualClock clock(1'000'000'000, 1'000);
        second = SpinUntilElapsedMs(5.0);
    }
    // 5 ms in steps of 1 µs: about 5000 readings (the last may hinge on rounding of the
    // millisecond values, but the same way every time).
    EXPECT_NEAR(first, 5000, 1);
    EXPECT_EQ(second, first);
}

TEST(ClockTest, VirtualReadingsStepAndAdvance) {
    win::VirtualClock clock(500, 10);
    EXPECT_EQ(clock.Peek(), 500);
    EXPECT_EQ(clock.NowNs(), 510);
    EXPECT_EQ(clock.NowNs(), 520);
    EXPECT_EQ(clock.Peek(), 520) << "Peek does not advance";

    clock.Advance(1'000);
    EXPECT_EQ(clock.Peek(), 1'520);
    // An advance adds to the time without taking a step: 1'520 ns plus 2.5 ms (2'500'000 ns) gives
    // 2'501'520.
    clock.AdvanceMs(2.5);
    EXPECT_EQ(clock.Peek(), 2'501'520);
    clock.WaitNs(100);
    EXPECT_EQ(clock.Peek(), 2'501'620);
    clock.WaitMs(1);
    EXPECT_EQ(clock.Peek(), 3'501'620);

    clock.WaitNs(-5);
    clock.Advance(-1'000'000);
    EXPECT_EQ(clock.Peek(), 3'501'620) << "time never runs backwards";

    clock.SetStep(0);
    EXPECT_EQ(clock.NowNs(), 3'501'620);
    clock.SetStep(-7);
    EXPECT_EQ(clock.NowNs(), 3'501'620) << "a negative step is no step";
    clock.SetStep(3);
    EXPECT_EQ(clock.NowNs(), 3'501'623);
    // NowMs takes a step as NowNs does: 3'501'623 + 3 = 3'501'626 ns, which is 3.501626 ms.
    EXPECT_DOUBLE_EQ(clock.NowMs(), 3.501626);
}

TEST(ClockTest, PerformanceCounterMatchesItsFrequency) {
    win::ScopedVirtualClock clock(1'000'000'000, 1'000);
    const int64_t frequency = win::QueryPerformanceFrequency();
    ASSERT_GT(frequency, 0);
    const int64_t c1 = win::QueryPerformanceCounter();
    clock->Advance(1'000'000'000); // one second
    const int64_t c2 = win::QueryPerformanceCounter();
    // One second plus the one step of the second reading.
    EXPECT_EQ(c2 - c1, frequency + frequency / 1'000'000);
    // The first reading came after one step, at 1'000'001'000 ns; multiplying before dividing
    // keeps the ticks of that last microsecond.
    EXPECT_EQ(c1, (1'000'000'000 + 1'000) * frequency / 1'000'000'000);
}

TEST(ClockTest, TickCountIsMillisecondsAndWraps) {
    {
        win::ScopedVirtualClock clock(1'000'000'000, 1'000);
        EXPECT_EQ(win::GetTickCount(), 1000u);
        clock->AdvanceMs(250);
        EXPECT_EQ(win::GetTickCount(), 1250u);
    }
    {
        // 2^32 ms in nanoseconds. The 32-bit count starts again at 0 there, so 5 ms later it reads
        // 5; the step of 1'000 ns adds no whole millisecond.
        const int64_t wrapNs = (int64_t{1} << 32) * 1'000'000;
        win::ScopedVirtualClock clock(wrapNs + 5'000'000, 1'000);
        EXPECT_EQ(win::GetTickCount(), 5u);
    }
}

TEST(ClockTest, ScopedVirtualClocksNestAndRestore) {
    win::Clock* real = &win::CurrentClock();
    {
        win::ScopedVirtualClock outer(100, 1);
        EXPECT_EQ(&win::CurrentClock(), &*outer);
        {
            win::ScopedVirtualClock inner(200, 1);
            EXPECT_EQ(&win::CurrentClock(), &*inner);
            EXPECT_EQ(win::CurrentClock().NowNs(), 201);
        }
        EXPECT_EQ(&win::CurrentClock(), &*outer);
        EXPECT_EQ(win::CurrentClock().NowNs(), 101) << "the inner clock left the outer one untouched";
    }
    EXPECT_EQ(&win::CurrentClock(), real);

    // SetClock is given a bare pointer to a local, so the clock has to be uninstalled again before
    // the test returns.
    win::VirtualClock manual(0, 1);
    win::SetClock(&manual);
    EXPECT_EQ(&win::CurrentClock(), &manual);
    win::SetClock(nullptr);
    EXPECT_EQ(&win::CurrentClock(), real) << "nullptr installs the real clock";
}

TEST(ClockTest, RealClockIsMonotonic) {
    win::RealClock clock;
    const int64_t a = clock.NowNs();
    const int64_t b = clock.NowNs();
    // Two readings may give the same value, so equality is allowed.
    EXPECT_GE(b, a);
}

} // namespace
