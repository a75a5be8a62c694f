/*
 * Turns a timer's interval, its enabled flag and its form's load state into one armed or disarmed
 * entry in the event loop. Settings and form loading go through Rearm, while unloading, resetting
 * and destruction take the entry out.
 */
#include "platform/forms/Timer.h"

#include "platform/forms/Internal.h"
#include "platform/vb/VbError.h"
#include "platform/win/Clock.h"

namespace rt {

Timer::Timer(Form& owner, std::string name) : Component(owner, std::move(name)) {}
Timer::Timer(const ElementKey& key) : Component(key) {}
Timer::~Timer() { detail::TimerDestroyed(*this); }

int Timer::Interval() const {
    Touch();
    return interval_;
}

void Timer::SetInterval(int ms) {
    Touch();
    if (ms < 0 || ms > 65535) vb::Raise(vb::ErrInvalidPropertyValue);
    interval_ = ms;
    Rearm(); // a new interval starts the countdown afresh
}

bool Timer::Enabled() const {
    Touch();
    return enabled_;
}

void Timer::SetEnabled(bool on) {
    Touch();
    // Enabling a timer that is already enabled must not restart its countdown.
    if (enabled_ == on) return;
    enabled_ = on;
    Rearm();
}

void Timer::Rearm() {
    bool live = detail::Access::Live(OwnerForm());
    // An interval of 250 falls due 250,000,000 ns from now. The widening comes before the
    // multiplication because 65535 ms in nanoseconds exceeds a 32-bit int.
    if (live && enabled_ && interval_ > 0)
        detail::ArmTimer(*this, win::CurrentClock().NowNs() + static_cast<std::int64_t>(interval_) * 1'000'000);
    else
        detail::DisarmTimer(*this);
}

void Timer::WireArray(ArrayEvents& events, int index) { ForwardIndexed(OnTimer, events.OnTimer, index); }

void Timer::Reset() {
    Component::Reset();
    detail::DisarmTimer(*this);
    interval_ = 0;
    enabled_ = true;
}

// Copies settings only and arms nothing; OnFormLoaded does that later.
void Timer::CopyFrom(const Component& lowest) {
    Component::CopyFrom(lowest);
    const auto& from = static_cast<const Timer&>(lowest);
    interval_ = from.interval_;
    enabled_ = from.enabled_;
}

void Timer::OnFormLoaded() { Rearm(); }
void Timer::OnFormUnloading() { detail::DisarmTimer(*this); }

} // namespace rt
