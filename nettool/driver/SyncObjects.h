#pragma once
// The driver's synchronisation objects: auto-reset events (condition variables) that can
// also wake a thread waiting on a socket, and the thin wait/release wrappers the driver
// uses for every mutex.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace zellforn {

// Wakes one thread that waits in poll() on Fd() (an eventfd).
class Doorbell {
public:
    Doorbell();
    ~Doorbell();
    Doorbell(const Doorbell&) = delete;
    Doorbell& operator=(const Doorbell&) = delete;
    void Ring();
    void Drain();
    int Fd() const { return fd_; }

private:
    int fd_ = -1;
};

// Signalled until one waiter takes it (auto-reset). When a doorbell is attached, Set()
// also rings it, so a thread waiting on sockets and events at once wakes up.
class AutoResetEvent {
public:
    void Set();
    void Reset();
    // Waits for the signal and takes it; negative `timeoutMs` waits without limit.
    bool Wait(int timeoutMs = -1);
    // Takes the signal when it is set, without waiting.
    bool TryTake();
    void AttachDoorbell(Doorbell* bell) { bell_.store(bell); }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool signalled_ = false;
    std::atomic<Doorbell*> bell_{nullptr};
};

// A copyable atomic value with sequentially consistent access: record fields that several
// threads read and write without a lock.
template <class T>
class Shared {
public:
    Shared(T v = T{}) : v_(v) {}
    Shared(const Shared& o) : v_(o.load()) {}
    Shared& operator=(const Shared& o) {
        store(o.load());
        return *this;
    }
    Shared& operator=(T v) {
        store(v);
        return *this;
    }
    operator T() const { return load(); }
    T load() const { return v_.load(); }
    void store(T v) { v_.store(v); }
    T fetch_or(T bits) { return v_.fetch_or(bits); }
    T fetch_and(T bits) { return v_.fetch_and(bits); }
    T operator++() { return v_.fetch_add(1) + 1; }
    T operator++(int) { return v_.fetch_add(1); }
    Shared& operator+=(T d) {
        v_.fetch_add(d);
        return *this;
    }

private:
    std::atomic<T> v_;
};

// Waits up to `ms` for the mutex (negative: without limit); true when it is held.
bool Wait_For_Object(std::recursive_timed_mutex& mutex, int ms);
bool Wait_For_Object(std::timed_mutex& mutex, int ms);
// Waits up to `ms` for the event; true when it was signalled (and is now taken).
bool Wait_For_Object(AutoResetEvent& event, int ms);
void Release_Mutex(std::recursive_timed_mutex& mutex);
void Release_Mutex(std::timed_mutex& mutex);

} // namespace zellforn
