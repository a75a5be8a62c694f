/*
 * Gives threads events and timed locks to wait on. AutoResetEvent keeps a flag under a mutex and
 * can also ring a Doorbell, an eventfd counter that makes the signal visible to descriptor
 * polling. The Wait_For_Object overloads share one timeout rule: a negative time waits without
 * limit, and false means the time ran out.
 */
#include "nettool/driver/SyncObjects.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace zellforn {

// Non-blocking, so draining an unrung bell returns at once.
Doorbell::Doorbell() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

Doorbell::~Doorbell() {
    if (fd_ >= 0) ::close(fd_);
}

void Doorbell::Ring() {
    const uint64_t one = 1;
    if (fd_ >= 0) {
        // A full counter (never in practice) still leaves the bell rung.
        [[maybe_unused]] ssize_t n = ::write(fd_, &one, sizeof one);
    }
}

void Doorbell::Drain() {
    uint64_t count = 0;
    // One read empties the counter, so three rings drain as one.
    if (fd_ >= 0) {
        [[maybe_unused]] ssize_t n = ::read(fd_, &count, sizeof count);
    }
}

void AutoResetEvent::Set() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        signalled_ = true;
    }
    cv_.notify_one();
    // Rung after signalled_ is set, so a thread woken by the bell can find it with TryTake.
    if (Doorbell* bell = bell_.load()) bell->Ring();
}

void AutoResetEvent::Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    signalled_ = false;
}

bool AutoResetEvent::Wait(int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (timeoutMs < 0) {
        cv_.wait(lock, [this] { return signalled_; });
    } else if (!cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return signalled_; })) {
        return false;
    }
    // Cleared under the same lock, so one signal releases one waiter; two Sets before a Wait count
    // once.
    signalled_ = false;
    return true;
}

bool AutoResetEvent::TryTake() {
    std::lock_guard<std::mutex> lock(mutex_);
    const bool was = signalled_;
    signalled_ = false;
    return was;
}

bool Wait_For_Object(std::recursive_timed_mutex& mutex, int ms) {
    if (ms < 0) {
        mutex.lock();
        return true;
    }
    return mutex.try_lock_for(std::chrono::milliseconds(ms));
}

bool Wait_For_Object(std::timed_mutex& mutex, int ms) {
    if (ms < 0) {
        mutex.lock();
        return true;
    }
    return mutex.try_lock_for(std::chrono::milliseconds(ms));
}

bool Wait_For_Object(AutoResetEvent& event, int ms) { return event.Wait(ms); }

void Release_Mutex(std::recursive_timed_mutex& mutex) { mutex.unlock(); }
void Release_Mutex(std::timed_mutex& mutex) { mutex.unlock(); }

} // namespace zellforn
