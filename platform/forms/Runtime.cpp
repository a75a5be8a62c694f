#include "platform/forms/Runtime.h"

#include "platform/diag/DebugLog.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Internal.h"
#include "platform/forms/Form.h"
#include "platform/vb/Files.h"
#include "platform/win/InputLock.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace rt {
namespace {

struct Globals {
    RuntimeObserver* observer = nullptr;
    std::function<void(Form&)> loadedHook;
    bool testMode = false;
    int nextHook = 1;
    std::vector<std::pair<int, std::function<void()>>> stopHooks;
    std::int64_t nextHandle = 0x10010;
    std::uint32_t nextSeq = 1;
};

Globals& G() {
    static Globals* g = new Globals; // never destroyed: used from static destructors
    return *g;
}

} // namespace

RuntimeObserver* SetObserver(RuntimeObserver* observer) {
    RuntimeObserver* previous = std::exchange(G().observer, observer);
    for (Form* f : detail::LoadedFormsList()) detail::ConnectCanvases(*f);
    return previous;
}

RuntimeObserver* CurrentObserver() { return G().observer; }

void SetFormLoadedHook(std::function<void(Form&)> hook) { G().loadedHook = std::move(hook); }

namespace detail {
void RunFormLoadedHook(Form& form) {
    if (!G().loadedHook) return;
    // A copy: the hook may replace itself.
    auto hook = G().loadedHook;
    hook(form);
}
} // namespace detail

int AddStopHook(std::function<void()> hook) {
    int id = G().nextHook++;
    G().stopHooks.emplace_back(id, std::move(hook));
    return id;
}

void RemoveStopHook(int id) {
    auto& hooks = G().stopHooks;
    for (auto it = hooks.begin(); it != hooks.end(); ++it) {
        if (it->first == id) {
            hooks.erase(it);
            return;
        }
    }
}

void RunStopHooks() noexcept {
    try {
        // A copy: a hook may remove itself.
        auto hooks = G().stopHooks;
        for (auto& [id, hook] : hooks) {
            if (!hook) continue;
            try {
                hook();
            } catch (const std::exception& e) {
                diag::Log(std::string("End: a stop hook failed: ") + e.what());
            } catch (...) {
                diag::Log("End: a stop hook failed");
            }
        }
    } catch (...) {
    }
}

namespace {

std::atomic<bool> terminateArmed{false};
std::terminate_handler previousTerminate = nullptr;
std::atomic<std::int64_t> terminateBoundMs{5000};
std::atomic<std::thread::id> endingThread{};

void SayStopTooLong() {
    static const char text[] = "std::terminate: the stop did not end in time\n";
    std::fwrite(text, 1, sizeof text - 1, stderr);
}

// Runs the stop hooks for the ending thread and returns once they are done or the bound has
// passed.
void StopForEndingThread() noexcept {
    const auto bound = std::chrono::milliseconds(terminateBoundMs.load());
    try {
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> finished = done->get_future();
        if (OnWindowThread()) {
            // The hooks stay on the window thread, which owns what they touch; a watchdog
            // beside it ends a stop that hangs (a hook joining a worker that waits for this
            // very thread).
            std::thread([finished = std::move(finished), bound]() mutable {
                if (finished.wait_for(bound) == std::future_status::ready) return;
                SayStopTooLong();
                std::abort();
            }).detach();
            RunStopHooks();
            done->set_value();
            return;
        }
        std::thread([done] {
            RunStopHooks();
            done->set_value();
        }).detach();
        if (finished.wait_for(bound) != std::future_status::ready) SayStopTooLong();
    } catch (...) {
        // No thread for the watchdog or the stop: on the window thread the hooks still run,
        // elsewhere the ending thread cannot risk waiting on itself.
        if (OnWindowThread()) RunStopHooks();
    }
}

[[noreturn]] void StopThenTerminate() noexcept {
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id first{};
    if (endingThread.compare_exchange_strong(first, self)) {
        StopForEndingThread();
    } else if (first != self) {
        // Another thread ends the program (or a hook running beside it ended in terminate):
        // that thread finishes the stop and aborts.
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    // The same thread again means a hook it ran ended in terminate: no second stop.
    if (previousTerminate) previousTerminate();
    std::abort();
}

} // namespace

void StopOnTerminate(std::chrono::milliseconds bound) {
    terminateBoundMs.store(bound.count());
    if (terminateArmed.exchange(true)) return;
    previousTerminate = std::set_terminate(StopThenTerminate);
}

void End() {
    // The program's end never leaves keyboard and pointer locked to one of its windows.
    win::CurrentInputLock().Unlock();
    RunStopHooks();
    if (G().testMode) throw ProgramEnded();
    diag::Log("End: the program ends");
    // As the language's End does, open files are closed (written out); a file that was to
    // replace another is dropped, so the old one stays whole.
    vb::CloseAbandonAll();
    std::fflush(nullptr);
    std::_Exit(0);
}

bool TestMode() { return G().testMode; }
void SetTestMode(bool on) { G().testMode = on; }

namespace detail {

std::int64_t NextHandle() {
    std::int64_t h = G().nextHandle;
    G().nextHandle += 4;
    return h;
}

std::uint32_t NextSeq() { return G().nextSeq++; }

void Notify(Object& object, Prop prop) {
    if (auto* o = G().observer) o->PropertyChanged(object, prop);
}

void ConnectCanvas(gfx::Canvas& canvas, Object& owner) {
    canvas.SetOnChanged([&owner] {
        if (!Access::Announced(owner.OwnerForm())) return;
        if (auto* o = G().observer) o->CanvasChanged(owner);
    });
}

void ConnectCanvases(Form& form) {
    ConnectCanvas(form, form);
    for (Component* c : form.Components())
        if (auto* canvas = dynamic_cast<gfx::Canvas*>(c)) ConnectCanvas(*canvas, *c);
}

namespace {
bool Match(std::string_view s, std::string_view p) {
    std::size_t si = 0, pi = 0, starP = std::string_view::npos, starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && (p[pi] == '?' ||
                              vb::LowerChar(p[pi]) == vb::LowerChar(s[si]))) {
            ++si;
            ++pi;
        } else if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starS = si;
        } else if (starP != std::string_view::npos) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}
} // namespace

bool WildcardMatch(std::string_view name, std::string_view pattern) {
    if (Match(name, pattern)) return true;
    // As on Windows, "x.*" also matches "x" (a name without extension).
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos)
        return Match(name, pattern.substr(0, pattern.size() - 2));
    return false;
}

std::string StrOfNumber(long long n) {
    return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

} // namespace detail

} // namespace rt
