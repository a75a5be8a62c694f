#pragma once
// The 1 ms tick that paces every device I/O thread, and the driver's millisecond clock.
// The program uses PeriodicTickSource (one real 1 ms timer for all devices); tests install a
// ManualTickSource and step the ticks themselves, so no test depends on real timing.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace zellforn {

class Doorbell;

// One I/O thread's tick input: the source sets `pending` and rings the bell; the thread
// reports each tick it has fully handled.
class TickTarget {
public:
    void Bind(Doorbell* bell) { bell_ = bell; }
    void Signal();
    bool TakePending() { return pending_.exchange(false); }
    void MarkHandled();
    uint64_t Handled();
    // Waits until at least `count` ticks were handled; false after `timeoutMs`.
    bool WaitHandled(uint64_t count, int timeoutMs);

private:
    Doorbell* bell_ = nullptr;
    std::atomic<bool> pending_{false};
    std::mutex mutex_;
    std::condition_variable cv_;
    uint64_t handled_ = 0;
};

class TickSource {
public:
    virtual ~TickSource() = default;
    // The millisecond clock of the driver (wraps like a 32-bit tick count).
    virtual uint32_t Now_Ms() = 0;
    // An I/O thread starts and stops receiving ticks.
    virtual void Attach(TickTarget& target) = 0;
    virtual void Detach(TickTarget& target) = 0;
};

// Real time: a 1 ms periodic timer thread, running while some target is attached.
class PeriodicTickSource final : public TickSource {
public:
    ~PeriodicTickSource() override;
    uint32_t Now_Ms() override;
    void Attach(TickTarget& target) override;
    void Detach(TickTarget& target) override;

private:
    void Run();
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<TickTarget*> targets_;
    std::thread thread_;
    bool stop_ = false;
};

// Test time: the clock moves only by hand, and Tick() returns once every attached I/O
// thread has handled the tick (its send step included).
class ManualTickSource final : public TickSource {
public:
    explicit ManualTickSource(uint32_t startMs = 1000) : now_(startMs) {}
    uint32_t Now_Ms() override { return now_.load(); }
    void Attach(TickTarget& target) override;
    void Detach(TickTarget& target) override;

    // Moves the clock by `ms` without ticking.
    void Advance(uint32_t ms) { now_ += ms; }
    // `count` ticks, each 1 ms later; false when a thread did not handle one in time.
    bool Tick(int count = 1);
    size_t Attached();

private:
    std::atomic<uint32_t> now_;
    std::mutex mutex_;
    std::vector<TickTarget*> targets_;
};

// The source in use (a shared PeriodicTickSource unless a test installed another).
TickSource& Current_Tick_Source();
// Installs `source` (nullptr: back to the real one) before devices start; the caller keeps it alive.
void Set_Tick_Source(TickSource* source);
// The driver's millisecond clock.
uint32_t Driver_Now_Ms();

} // namespace zellforn
