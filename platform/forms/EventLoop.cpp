#include "platform/forms/EventLoop.h"

#include "platform/forms/Internal.h"
#include "platform/forms/Timer.h"
#include "platform/vb/VbError.h"
#include "platform/win/Clock.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <ctime>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace rt {
namespace {

struct Scripted {
    bool byCount;
    std::int64_t when; // ns, or a DoEvents count
    std::function<void()> action;
};

struct LoopState {
    std::vector<Timer*> timers; // armed timers; nullptr marks a free slot
    std::size_t freeSlots = 0;
    std::vector<Timer*> firing; // timers whose handler is on the stack
    std::vector<EventSource*> sources;
    std::mutex postMutex;
    std::deque<std::function<void()>> posted;
    std::atomic<bool> hasPosted{false};
    std::vector<Scripted> script;
    std::uint64_t count = 0;
    int depth = 0;
    std::uint64_t pass = 0;
    PumpHook pump;
    std::function<void()> waitChanged;
    // Readable while work posted from other threads waits: it wakes idle waits.
    int wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    std::vector<int> fds;        // scratch of idle waits
    std::vector<pollfd> pollFds; // scratch of idle waits
};

LoopState& S() {
    static auto* s = new LoopState; // never destroyed: timers disarm from static destructors
    return *s;
}

using detail::Access;

// The window thread. Initialised with the program's static objects, which the thread that
// starts the program constructs before main runs, so a worker can never be taken for it.
std::atomic<std::thread::id> windowThread{std::this_thread::get_id()};

constexpr std::int64_t kMs = 1'000'000;

void WaitChanged(LoopState& s) {
    if (s.waitChanged) s.waitChanged();
}

// Empties the wake-up descriptor (called with postMutex held).
void DrainWake(LoopState& s) {
    std::uint64_t n;
    if (s.wakeFd >= 0) (void)!::read(s.wakeFd, &n, sizeof n);
}

// What an idle wait has to watch.
struct Pending {
    std::optional<std::int64_t> next; // earliest due time
    bool anything = false;            // something besides a deadline can happen
    bool now = false;                 // scripted input waits for the next DoEvents
    bool blindSource = false;         // a source without descriptors and due time
    bool fdSource = false;            // a source with descriptors
};

// Gathers due times and, into s.fds, the descriptors (the wake-up one included).
Pending Gather(LoopState& s) {
    Pending p;
    auto consider = [&](std::int64_t t) {
        p.anything = true;
        if (!p.next || t < *p.next) p.next = t;
    };
    for (const Scripted& a : s.script) {
        if (a.byCount)
            p.now = p.anything = true;
        else
            consider(a.when);
    }
    for (Timer* t : s.timers)
        if (t && !Access::TimerRunning(*t)) consider(Access::TimerDue(*t));
    s.fds.clear();
    if (s.wakeFd >= 0) s.fds.push_back(s.wakeFd);
    for (EventSource* src : s.sources) {
        const std::size_t before = s.fds.size();
        const bool fds = src->Descriptors(s.fds);
        // A source that can be waited on but names no descriptor now waits for its due time
        // alone (or for nothing).
        if (fds && s.fds.size() > before) p.fdSource = p.anything = true;
        if (auto due = src->NextDueNs())
            consider(*due);
        else if (!fds)
            p.blindSource = p.anything = true;
    }
    return p;
}

// Polls s.fds for readability, waiting at most `waitNs` (kWaitForever: no limit). True when
// one is readable.
bool PollFds(LoopState& s, std::int64_t waitNs) {
    s.pollFds.clear();
    for (int fd : s.fds) s.pollFds.push_back(pollfd{fd, POLLIN, 0});
    timespec ts{};
    timespec* timeout = nullptr;
    if (waitNs != kWaitForever) {
        waitNs = std::max<std::int64_t>(waitNs, 0);
        ts.tv_sec = static_cast<time_t>(waitNs / 1'000'000'000);
        ts.tv_nsec = static_cast<long>(waitNs % 1'000'000'000);
        timeout = &ts;
    }
    return ::ppoll(s.pollFds.data(), s.pollFds.size(), timeout, nullptr) > 0;
}

void Compact(LoopState& s) {
    std::size_t out = 0;
    for (Timer* t : s.timers) {
        if (!t) continue;
        Access::TimerSlot(*t) = static_cast<int>(out);
        s.timers[out++] = t;
    }
    s.timers.resize(out);
    s.freeSlots = 0;
}

void RunPosted(LoopState& s) {
    std::deque<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(s.postMutex);
        work.swap(s.posted);
        s.hasPosted = false;
        DrainWake(s);
    }
    // Work handed over from other threads is the window thread's alone.
    assert(OnWindowThread() && "posted work runs on the window thread");
    for (auto& w : work)
        if (w) w();
}

void RunScripted(LoopState& s, std::int64_t now) {
    for (;;) {
        auto it = std::find_if(s.script.begin(), s.script.end(), [&](const Scripted& a) {
            return a.byCount ? static_cast<std::uint64_t>(a.when) <= s.count : a.when <= now;
        });
        if (it == s.script.end()) return;
        auto action = std::move(it->action);
        s.script.erase(it);
        if (action) action();
    }
}

void PollSources(LoopState& s) {
    for (std::size_t i = 0; i < s.sources.size(); ++i) s.sources[i]->Poll();
}

void FireTimers(LoopState& s, std::int64_t now) {
    const std::uint64_t pass = ++s.pass;
    for (;;) {
        Timer* best = nullptr;
        for (Timer* t : s.timers) {
            if (!t || Access::TimerRunning(*t) || Access::TimerPass(*t) == pass || Access::TimerDue(*t) > now) continue;
            if (!best || Access::TimerDue(*t) < Access::TimerDue(*best)) best = t;
        }
        if (!best) return;
        Access::TimerPass(*best) = pass;
        // Keep the timer's cadence, as the system's timers do; expiries missed while the
        // thread was busy collapse into this one.
        const std::int64_t interval = static_cast<std::int64_t>(Access::TimerInterval(*best)) * 1'000'000;
        std::int64_t& due = Access::TimerDue(*best);
        due += ((now - due) / interval + 1) * interval;
        Access::TimerRunning(*best) = true;
        s.firing.push_back(best);
        struct Done {
            LoopState& s;
            ~Done() {
                Timer* t = s.firing.back();
                s.firing.pop_back();
                if (t) Access::TimerRunning(*t) = false; // nullptr: destroyed in its handler
            }
        } done{s};
        if (best->OnTimer && !Access::Quiet(*best)) best->OnTimer();
    }
}

} // namespace

void DoEvents() {
    LoopState& s = S();
    ++s.count;
    ++s.depth;
    // What runs in here (a timer, a socket's arrival) is no repeat of the key whose handler
    // called DoEvents.
    struct Depth {
        bool repeat = detail::ExchangeKeyRepeat(false);
        ~Depth() {
            --S().depth;
            detail::ExchangeKeyRepeat(repeat);
        }
    } depth;
    if (s.pump) s.pump(0);
    if (s.hasPosted.load(std::memory_order_relaxed)) RunPosted(s);
    const std::int64_t now = win::CurrentClock().NowNs();
    if (!s.script.empty()) RunScripted(s, now);
    if (!s.sources.empty()) PollSources(s);
    if (!s.timers.empty()) FireTimers(s, now);
}

int DoEventsDepth() { return S().depth; }
std::uint64_t DoEventsCount() { return S().count; }

void AddEventSource(EventSource& source) {
    LoopState& s = S();
    auto& v = s.sources;
    if (std::find(v.begin(), v.end(), &source) != v.end()) return;
    v.push_back(&source);
    WaitChanged(s);
}

void RemoveEventSource(EventSource& source) {
    LoopState& s = S();
    auto& v = s.sources;
    auto it = std::remove(v.begin(), v.end(), &source);
    if (it == v.end()) return;
    v.erase(it, v.end());
    WaitChanged(s);
}

void EventSourceChanged() { WaitChanged(S()); }

void CollectWaitSet(WaitSet& out) {
    LoopState& s = S();
    const Pending p = Gather(s);
    out.dueNs = p.next;
    if (p.now || s.hasPosted.load()) out.dueNs = win::CurrentClock().NowNs();
    out.fds.assign(s.fds.begin(), s.fds.end());
    out.pollSources = p.blindSource;
}

void SetPumpHook(PumpHook hook) { S().pump = std::move(hook); }

void SetWaitChangedHook(std::function<void()> hook) { S().waitChanged = std::move(hook); }

void PostToWindowThread(std::function<void()> work) {
    LoopState& s = S();
    std::lock_guard<std::mutex> lock(s.postMutex);
    s.posted.push_back(std::move(work));
    s.hasPosted = true;
    // Under the lock: RunPosted drains it under the lock too, so it never stays readable with
    // nothing posted (a wait would spin on it).
    const std::uint64_t one = 1;
    if (s.wakeFd >= 0) (void)!::write(s.wakeFd, &one, sizeof one);
}

void BindWindowThread() { windowThread.store(std::this_thread::get_id()); }

bool OnWindowThread() { return windowThread.load() == std::this_thread::get_id(); }

void SynchronizeWithWindowThread(const std::function<void()>& work) {
    if (OnWindowThread()) {
        work();
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    PostToWindowThread([&work, done] {
        try {
            work();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    finished.get();
}

namespace detail {

void ArmTimer(Timer& timer, std::int64_t dueNs) {
    LoopState& s = S();
    Access::TimerDue(timer) = dueNs;
    if (Access::TimerSlot(timer) < 0) {
        Access::TimerSlot(timer) = static_cast<int>(s.timers.size());
        s.timers.push_back(&timer);
    }
    WaitChanged(s);
}

void DisarmTimer(Timer& timer) {
    LoopState& s = S();
    int slot = Access::TimerSlot(timer);
    if (slot < 0) return;
    s.timers[static_cast<std::size_t>(slot)] = nullptr;
    Access::TimerSlot(timer) = -1;
    if (++s.freeSlots * 2 > s.timers.size()) Compact(s);
}

void TimerDestroyed(Timer& timer) {
    DisarmTimer(timer);
    for (Timer*& t : S().firing)
        if (t == &timer) t = nullptr;
}

void ScheduleAt(std::int64_t dueNs, std::function<void()> action) {
    S().script.push_back({false, dueNs, std::move(action)});
    WaitChanged(S());
}

void ScheduleAtCount(std::uint64_t count, std::function<void()> action) {
    S().script.push_back({true, static_cast<std::int64_t>(count), std::move(action)});
    WaitChanged(S());
}

void WaitForWork(std::optional<std::int64_t> deadlineNs, std::string_view what, bool stallWhenIdle) {
    LoopState& s = S();
    if (s.hasPosted.load()) return;
    const Pending p = Gather(s);
    if (p.now) return; // the next DoEvents counts towards scripted input
    std::optional<std::int64_t> next = p.next;
    if (deadlineNs && (!next || *deadlineNs < *next)) next = deadlineNs;
    win::Clock& clock = win::CurrentClock();
    const std::int64_t now = clock.NowNs();
    if (next && *next <= now) return;
    if (auto* vc = dynamic_cast<win::VirtualClock*>(&clock)) {
        if (PollFds(s, 0)) return; // arrived already: deliver without letting time pass
        if (p.blindSource || p.fdSource) {
            // Sources fed from outside: give them real time to deliver, let a millisecond pass.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            vc->Advance(next ? std::min(kMs, *next - now) : kMs);
            return;
        }
        if (!p.anything && stallWhenIdle && TestMode())
            throw Stalled(std::string(what) +
                          " waits, but nothing can ever happen: no timer is running, no input is "
                          "scripted and no event source is registered");
        if (!next) return;
        vc->Advance(*next - now);
        return;
    }
    std::int64_t wait = next ? *next - now : kWaitForever;
    if (p.blindSource) wait = std::min(wait, kMs);
    if (s.wakeFd < 0) wait = std::min(wait, 10 * kMs); // posted work is noticed only by looking
    if (s.pump)
        s.pump(wait); // the front-end watches the same descriptors in its own loop
    else
        PollFds(s, wait);
}

} // namespace detail

void SleepUntilNextEvent(std::int64_t maxNs) {
    auto* clock = dynamic_cast<win::RealClock*>(&win::CurrentClock());
    if (!clock) return;
    detail::WaitForWork(clock->NowNs() + std::max<std::int64_t>(maxNs, 0), "SleepUntilNextEvent", false);
}

void WaitUntil(std::int64_t deadlineNs) { detail::WaitForWork(deadlineNs, "WaitUntil", false); }

bool WorkWaiting() {
    LoopState& s = S();
    if (s.hasPosted.load()) return true;
    const Pending p = Gather(s);
    if (p.now) return true;
    if (p.next && *p.next <= win::CurrentClock().NowNs()) return true;
    return PollFds(s, 0);
}

namespace detail {

void ResetEventLoop() {
    BindWindowThread();
    LoopState& s = S();
    for (Timer* t : s.timers)
        if (t) Access::TimerSlot(*t) = -1;
    s.timers.clear();
    s.freeSlots = 0;
    s.sources.clear();
    {
        std::lock_guard<std::mutex> lock(s.postMutex);
        s.posted.clear();
        s.hasPosted = false;
        DrainWake(s);
    }
    s.script.clear();
    s.count = 0;
    s.pump = nullptr;
    s.waitChanged = nullptr;
}

} // namespace detail
} // namespace rt
