#include "platform/forms/EventLoop.h"

#include "platform/forms/Internal.h"
#include "platform/forms/Timer.h"
#include "platform/vb/VbError.h"
#include "platform/win/Clock.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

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
};

LoopState& S() {
    static auto* s = new LoopState; // never destroyed: timers disarm from static destructors
    return *s;
}

using detail::Access;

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
    }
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
    struct Depth {
        ~Depth() { --S().depth; }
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
    auto& v = S().sources;
    if (std::find(v.begin(), v.end(), &source) == v.end()) v.push_back(&source);
}

void RemoveEventSource(EventSource& source) {
    auto& v = S().sources;
    v.erase(std::remove(v.begin(), v.end(), &source), v.end());
}

void SetPumpHook(PumpHook hook) { S().pump = std::move(hook); }

void PostToWindowThread(std::function<void()> work) {
    LoopState& s = S();
    std::lock_guard<std::mutex> lock(s.postMutex);
    s.posted.push_back(std::move(work));
    s.hasPosted = true;
}

namespace detail {

void ArmTimer(Timer& timer, std::int64_t dueNs) {
    LoopState& s = S();
    Access::TimerDue(timer) = dueNs;
    if (Access::TimerSlot(timer) >= 0) return;
    Access::TimerSlot(timer) = static_cast<int>(s.timers.size());
    s.timers.push_back(&timer);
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
}

void ScheduleAtCount(std::uint64_t count, std::function<void()> action) {
    S().script.push_back({true, static_cast<std::int64_t>(count), std::move(action)});
}

void WaitForWork(std::optional<std::int64_t> deadlineNs, std::string_view what, bool stallWhenIdle) {
    LoopState& s = S();
    if (s.hasPosted.load()) return;
    std::optional<std::int64_t> next = deadlineNs;
    bool anything = false; // something besides the deadline can happen
    auto consider = [&](std::int64_t t) {
        anything = true;
        if (!next || t < *next) next = t;
    };
    for (const Scripted& a : s.script) {
        if (a.byCount) return; // the next DoEvents counts towards it
        consider(a.when);
    }
    for (Timer* t : s.timers)
        if (t && !Access::TimerRunning(*t)) consider(Access::TimerDue(*t));
    bool unknownSource = false;
    for (EventSource* src : s.sources) {
        if (auto due = src->NextDueNs())
            consider(*due);
        else
            unknownSource = anything = true;
    }
    win::Clock& clock = win::CurrentClock();
    const std::int64_t now = clock.NowNs();
    if (next && *next <= now) return;
    constexpr std::int64_t kMs = 1'000'000;
    if (auto* vc = dynamic_cast<win::VirtualClock*>(&clock)) {
        if (unknownSource) {
            // Sources that cannot tell: give them real time to deliver, let a millisecond pass.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            vc->Advance(next ? std::min(kMs, *next - now) : kMs);
            return;
        }
        if (!anything && stallWhenIdle && TestMode())
            throw Stalled(std::string(what) +
                          " waits, but nothing can ever happen: no timer is running, no input is "
                          "scripted and no event source is registered");
        if (!next) return;
        vc->Advance(*next - now);
        return;
    }
    std::int64_t wait = next ? *next - now : 10 * kMs;
    if (unknownSource) wait = std::min(wait, kMs);
    if (s.pump) {
        s.pump(wait);
    } else {
        clock.WaitNs(std::min(wait, 10 * kMs));
    }
}

void ResetEventLoop() {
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
    }
    s.script.clear();
    s.count = 0;
    s.pump = nullptr;
}

} // namespace detail
} // namespace rt
