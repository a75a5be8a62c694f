#pragma once
// The one clock behind timers, the stopwatch and every wait. Programs use real monotonic
// time; tests install a VirtualClock so waits end and readings are deterministic.
#include <cstdint>
#include <memory>

namespace win {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic time in nanoseconds since an arbitrary origin.
    virtual int64_t NowNs() = 0;
    // Lets `ns` pass: sleeps on the real clock, advances the virtual one.
    virtual void WaitNs(int64_t ns) = 0;

    double NowMs() { return static_cast<double>(NowNs()) / 1e6; }
    void WaitMs(double ms) { WaitNs(MsToNs(ms)); }

    // Milliseconds to nanoseconds, clamped: NaN and negatives give 0, huge values a century.
    static int64_t MsToNs(double ms) {
        if (!(ms > 0)) return 0;
        if (ms > 3.0e12) return static_cast<int64_t>(3.0e18);
        return static_cast<int64_t>(ms * 1e6);
    }
};

class RealClock final : public Clock {
public:
    int64_t NowNs() override;
    void WaitNs(int64_t ns) override;
};

// Starts at `startNs`; every reading first advances it by the step, so a loop that spins
// until a time has passed always ends. Advance() moves it by hand.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(int64_t startNs = 1'000'000'000, int64_t stepNs = 1'000);
    int64_t NowNs() override;
    void WaitNs(int64_t ns) override;

    void Advance(int64_t ns);
    void AdvanceMs(double ms) { Advance(MsToNs(ms)); }
    void SetStep(int64_t stepNs);
    int64_t Peek() const; // current time without advancing

private:
    int64_t now_;
    int64_t step_;
};

// The clock in use (a RealClock unless a test installed another).
Clock& CurrentClock();
// Installs `clock` (nullptr: back to the real clock); the caller keeps it alive.
void SetClock(Clock* clock);

// Installs a fresh VirtualClock for the lifetime of the object (tests).
class ScopedVirtualClock {
public:
    explicit ScopedVirtualClock(int64_t startNs = 1'000'000'000, int64_t stepNs = 1'000);
    ~ScopedVirtualClock();
    VirtualClock& operator*() { return clock_; }
    VirtualClock* operator->() { return &clock_; }

private:
    VirtualClock clock_;
    Clock* previous_;
};

// The high-resolution performance counter on the current clock: ticks and ticks per second.
int64_t QueryPerformanceCounter();
int64_t QueryPerformanceFrequency();

// Milliseconds since start-up as a 32-bit count that wraps (GetTickCount).
uint32_t GetTickCount();

} // namespace win
