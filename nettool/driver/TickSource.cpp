/*
 * Paces the I/O threads with 1 ms ticks and gives the driver its clock and its sleeps. A source
 * signals each attached TickTarget; the target's thread takes the pending flag and reports back
 * through MarkHandled, which ManualTickSource::Tick waits for. The free functions at the end
 * forward to whichever source is installed. Both sources guard their targets with one mutex and
 * their sleepers with another, so sleeping threads do not hold up the ticks.
 */
#include "nettool/driver/TickSource.h"

#include "nettool/driver/SyncObjects.h"
#include "platform/win/Clock.h"

#include <algorithm>
#include <chrono>

namespace zellforn {

namespace {
constexpr int kTickHandledTimeoutMs = 10000; // generous: a loaded test machine must not fail a tick
}

// The flag is set before the bell rings, so a thread woken by the bell finds it. Signals that
// arrive before TakePending merge into one tick. Bind has to come before the first Signal, because
// bell_ is a plain pointer.
void TickTarget::Signal() {
    pending_.store(true);
    if (bell_) bell_->Ring();
}

void TickTarget::MarkHandled() {
    {
        // Counting under the mutex keeps WaitHandled from missing the notification between its
        // test and its wait.
        std::lock_guard<std::mutex> lock(mutex_);
        ++handled_;
    }
    cv_.notify_all();
}

uint64_t TickTarget::Handled() {
    std::lock_guard<std::mutex> lock(mutex_);
    return handled_;
}

bool TickTarget::WaitHandled(uint64_t count, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return handled_ >= count; });
}

PeriodicTickSource::~PeriodicTickSource() {
    std::thread t;
    {
        // The thread is moved out under the lock but joined after it is released, because Run
        // needs mutex_ to leave its wait; joining with the lock held would deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        t = std::move(thread_);
    }
    cv_.notify_all();
    if (t.joinable()) t.join();
}

uint32_t PeriodicTickSource::Now_Ms() { return win::GetTickCount(); }

void PeriodicTickSource::Attach(TickTarget& target) {
    std::lock_guard<std::mutex> lock(mutex_);
    targets_.push_back(&target);
    if (!thread_.joinable()) {
        stop_ = false;
        thread_ = std::thread([this] { Run(); });
    }
}

// Run signals with mutex_ held, so once the target is erased here this source gives it no further
// tick. The last target to leave also ends the timer thread.
void PeriodicTickSource::Detach(TickTarget& target) {
    std::thread t;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        targets_.erase(std::remove(targets_.begin(), targets_.end(), &target), targets_.end());
        if (targets_.empty() && thread_.joinable()) {
            stop_ = true;
            t = std::move(thread_);
        }
    }
    cv_.notify_all();
    if (t.joinable()) t.join();
}

void PeriodicTickSource::Sleep_Ms(uint32_t ms, Sleep_Kind, const std::function<bool()>& cancelled) {
    std::unique_lock<std::mutex> lock(sleep_mutex_);
    // The test runs with sleep_mutex_ held, so `cancelled` must not itself sleep on this source or
    // call Wake_Sleepers.
    sleep_cv_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return cancelled && cancelled(); });
}

void PeriodicTickSource::Wake_Sleepers() {
    { std::lock_guard<std::mutex> lock(sleep_mutex_); } // a sleeper between its test and its wait sees the change
    sleep_cv_.notify_all();
}

void PeriodicTickSource::Run() {
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        // Each deadline follows from the previous one and not from the time of waking, so small
        // delays do not add up.
        next += std::chrono::milliseconds(1);
        const auto now = clock::now();
        if (now - next > std::chrono::milliseconds(20)) next = now; // after a stall, no burst of ticks
        // The wait releases mutex_, which lets Attach and Detach in between ticks; the test of
        // stop_ keeps a stray wake-up from causing an early tick.
        cv_.wait_until(lock, next, [this] { return stop_; });
        if (stop_) break;
        for (TickTarget* t : targets_) t->Signal();
    }
}

void ManualTickSource::Attach(TickTarget& target) {
    std::lock_guard<std::mutex> lock(mutex_);
    targets_.push_back(&target);
}

void ManualTickSource::Detach(TickTarget& target) {
    std::lock_guard<std::mutex> lock(mutex_);
    targets_.erase(std::remove(targets_.begin(), targets_.end(), &target), targets_.end());
    // A tick given to the ending thread counts as handled: Tick must not wait for it.
    target.MarkHandled();
}

size_t ManualTickSource::Attached() {
    std::lock_guard<std::mutex> lock(mutex_);
    return targets_.size();
}

void ManualTickSource::Sleep_Ms(uint32_t ms, Sleep_Kind kind, const std::function<bool()>& cancelled) {
    std::unique_lock<std::mutex> lock(sleep_mutex_);
    Sleeper me{now_.load() + ms, kind};
    // The list points at a local variable, so the entry has to be removed before this method
    // returns, on a cancelled sleep too.
    sleepers_.push_back(&me);
    // The signed difference keeps the comparison right across the clock's wrap: a 10 ms sleep
    // begun at 4294967290 is due at 4; at 4294967295 the difference is -5 and the sleep goes on,
    // at 4 it is 0 and the sleep ends. This holds for sleeps shorter than 2^31 ms.
    sleep_cv_.wait(lock, [&] {
        return (cancelled && cancelled()) || static_cast<int32_t>(now_.load() - me.due) >= 0;
    });
    sleepers_.erase(std::remove(sleepers_.begin(), sleepers_.end(), &me), sleepers_.end());
}

void ManualTickSource::Wake_Sleepers() {
    { std::lock_guard<std::mutex> lock(sleep_mutex_); }
    sleep_cv_.notify_all();
}

std::vector<ManualTickSource::Sleeper> ManualTickSource::Sleepers() {
    std::lock_guard<std::mutex> lock(sleep_mutex_);
    std::vector<Sleeper> list;
    for (const Sleeper* s : sleepers_) list.push_back(*s);
    return list;
}

void ManualTickSource::Clock_Moved() {
    { std::lock_guard<std::mutex> lock(sleep_mutex_); } // a sleeper between its test and its wait sees the new time
    sleep_cv_.notify_all();
}

void ManualTickSource::Advance(uint32_t ms) {
    now_ += ms;
    Clock_Moved();
}

// The wanted counts are read before any signal, so a quick thread cannot answer before its count
// is noted: a target at 5 must reach 6. The clock moves before the signals, so the threads handle
// the tick at its new time. The lock is free during the waits, which lets a thread detach
// meanwhile.
bool ManualTickSource::Tick(int count) {
    bool all = true;
    for (int i = 0; i < count; ++i) {
        std::vector<TickTarget*> targets;
        std::vector<uint64_t> want;
        {
            // Under the lock Detach takes, so a target leaving later still answers this tick.
            std::lock_guard<std::mutex> lock(mutex_);
            targets = targets_; // targets live in the device records, which are never freed
            for (TickTarget* t : targets) want.push_back(t->Handled() + 1);
        }
        ++now_;
        Clock_Moved();
        for (TickTarget* t : targets) t->Signal();
        for (size_t k = 0; k < targets.size(); ++k)
            if (!targets[k]->WaitHandled(want[k], kTickHandledTimeoutMs)) all = false;
    }
    return all;
}

namespace {
PeriodicTickSource& RealTicks() {
    // Never destroyed: device threads may still detach from it while the program exits.
    static PeriodicTickSource* source = new PeriodicTickSource;
    return *source;
}
std::atomic<TickSource*> currentSource{nullptr};
} // namespace

// Looked up afresh at each call, so after a switch of sources Wake_Sleepers does not reach threads
// that still sleep in the earlier one.
TickSource& Current_Tick_Source() {
    TickSource* s = currentSource.load();
    return s ? *s : RealTicks();
}

void Set_Tick_Source(TickSource* source) { currentSource.store(source); }

uint32_t Driver_Now_Ms() { return Current_Tick_Source().Now_Ms(); }

void Driver_Sleep_Ms(uint32_t ms, Sleep_Kind kind, const std::function<bool()>& cancelled) {
    Current_Tick_Source().Sleep_Ms(ms, kind, cancelled);
}

} // namespace zellforn
