#include "platform/win/Clock.h"

#include "platform/vb/DateTime.h"

#include <atomic>
#include <ctime>
#include <mutex>
#include <thread>

namespace win {
namespace {
RealClock realClock;
std::atomic<Clock*> current{&realClock};
constexpr int64_t kPerfFrequency = 10'000'000; // 100 ns ticks, as Windows reports today
} // namespace

int64_t RealClock::NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void RealClock::WaitNs(int64_t ns) {
    if (ns > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(ns));
}

namespace {
std::mutex virtualMutex; // the clock may be read from worker threads in tests
}

// Negative steps and advances are ignored: the clock is monotonic like the real one.
VirtualClock::VirtualClock(int64_t startNs, int64_t stepNs) : now_(startNs), step_(stepNs > 0 ? stepNs : 0) {}

int64_t VirtualClock::NowNs() {
    std::lock_guard<std::mutex> lock(virtualMutex);
    now_ += step_;
    return now_;
}

void VirtualClock::WaitNs(int64_t ns) {
    if (ns > 0) Advance(ns);
}

void VirtualClock::Advance(int64_t ns) {
    if (ns <= 0) return;
    std::lock_guard<std::mutex> lock(virtualMutex);
    now_ += ns;
}

void VirtualClock::SetStep(int64_t stepNs) {
    std::lock_guard<std::mutex> lock(virtualMutex);
    step_ = stepNs > 0 ? stepNs : 0;
}

int64_t VirtualClock::Peek() const {
    std::lock_guard<std::mutex> lock(virtualMutex);
    return now_;
}

Clock& CurrentClock() { return *current.load(); }

void SetClock(Clock* clock) {
    current.store(clock ? clock : &realClock);
    // The language's time of day moves on with the clock in use.
    vb::SetDateClock([]() -> int64_t { return CurrentClock().NowNs(); });
}

ScopedVirtualClock::ScopedVirtualClock(int64_t startNs, int64_t stepNs)
    : clock_(startNs, stepNs), previous_(&CurrentClock()) {
    SetClock(&clock_);
}

ScopedVirtualClock::~ScopedVirtualClock() { SetClock(previous_); }

int64_t QueryPerformanceCounter() { return CurrentClock().NowNs() / (1'000'000'000 / kPerfFrequency); }

int64_t QueryPerformanceFrequency() { return kPerfFrequency; }

uint32_t GetTickCount() { return static_cast<uint32_t>(CurrentClock().NowNs() / 1'000'000); }

} // namespace win
