#pragma once
// The 1 ms tick that paces every device I/O thread, and the driver's millisecond clock.
// The program uses PeriodicTickSource (one real 1 ms timer for all devices); tests install a
// ManualTickSource and step the ticks themselves, so no test depends on real timing.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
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

// What a thread sleeps for: the pause between the watchdog's passes, or a pause inside an
// operation that some caller waits for.
enum class Sleep_Kind { Interval, Pause };

class TickSource {
public:
    virtual ~TickSource() = default;
    // The millisecond clock of the driver (wraps like a 32-bit tick count).
    virtual uint32_t Now_Ms() = 0;
    // An I/O thread starts and stops receiving ticks.
    virtual void Attach(TickTarget& target) = 0;
    virtual void Detach(TickTarget& target) = 0;
    // Sleeps `ms` on this clock, or until `cancelled` holds when Wake_Sleepers() is called
    // (or already at the start).
    virtual void Sleep_Ms(uint32_t ms, Sleep_Kind kind, const std::function<bool()>& cancelled = {}) = 0;
    virtual void Wake_Sleepers() = 0;
};

// Real time: a 1 ms periodic timer thread, running while some target is attached.
class PeriodicTickSource final : public TickSource {
public:
    ~PeriodicTickSource() override;
    uint32_t Now_Ms() override;
    void Attach(TickTarget& target) override;
    void Detach(TickTarget& target) override;
    void Sleep_Ms(uint32_t ms, Sleep_Kind kind, const std::function<bool()>& cancelled = {}) override;
    void Wake_Sleepers() override;

private:
    void Run();
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<TickTarget*> targets_;
    std::thread thread_;
    bool stop_ = false;
    std::mutex sleep_mutex_;
    std::condition_variable sleep_cv_;
};

// Test time: the clock moves only by hand, and Tick() returns once every attached I/O
// thread has handled the tick (its send step included).
class ManualTickSource final : public TickSource {
public:
    explicit ManualTickSource(uint32_t startMs = 1000) : now_(startMs) {}
    uint32_t Now_Ms() override { return now_.load(); }
    void Attach(TickTarget& target) override;
    void Detach(TickTarget& target) override;
    // A sleep ends when the clock has been moved past its end.
    void Sleep_Ms(uint32_t ms, Sleep_Kind kind, const std::function<bool()>& cancelled = {}) override;
    void Wake_Sleepers() override;

    // Moves the clock by `ms` without ticking.
    void Advance(uint32_t ms);
    // `count` ticks, each 1 ms later; false when a thread did not handle one in time.
    bool Tick(int count = 1);
    size_t Attached();

    struct Sleeper {
        uint32_t due = 0;
        Sleep_Kind kind = Sleep_Kind::Interval;
    };
    // The threads sleeping now, with the clock time their sleep ends.
    std::vector<Sleeper> Sleepers();

private:
    void Clock_Moved();
    std::atomic<uint32_t> now_;
    std::mutex mutex_;
    std::vector<TickTarget*> targets_;
    std::mutex sleep_mutex_;
    std::condition_variable sleep_cv_;
    std::vector<Sleeper*> sleepers_;
};

// The source in use (a shared PeriodicTickSource unless a test installed another).
TickSource& Current_Tick_Source();
// Installs `source` (nullptr: back to the real one) before devices start; the caller keeps it alive.
void Set_Tick_Source(TickSource* source);
// The driver's millisecond clock.
uint32_t Driver_Now_Ms();
// Sleeps on the driver's clock.
void Driver_Sleep_Ms(uint32_t ms, Sleep_Kind kind = Sleep_Kind::Pause, const std::function<bool()>& cancelled = {});

} // namespace zellforn
