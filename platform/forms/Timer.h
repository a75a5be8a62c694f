#pragma once
// The Timer control. It fires OnTimer (the language's Timer event) every Interval
// milliseconds on win::CurrentClock() while its form is loaded and it is Enabled; Interval 0
// never fires. A timer is not re-entered while its handler runs, and keeps its cadence: expiries
// missed while the thread was busy collapse into one event. Enabling it after it was disabled,
// or setting Interval, starts the countdown afresh. Timers fire inside DoEvents (EventLoop.h),
// so they keep running inside modal displays and busy waits.
#include "platform/forms/Control.h"

#include <cstdint>
#include <functional>

namespace rt {

class Timer : public Component {
public:
    Timer(Form& owner, std::string name);
    explicit Timer(const ElementKey& key);
    ~Timer() override;
    const char* KindName() const noexcept override { return "Timer"; }

    int Interval() const;
    void SetInterval(int ms); // 0 ... 65535, else error 380
    bool Enabled() const;
    void SetEnabled(bool on);

    // The Timer event (named OnTimer: a member cannot carry its class's name).
    std::function<void()> OnTimer;

    struct ArrayEvents {
        std::function<void(int Index)> OnTimer;
    };
    void WireArray(ArrayEvents& events, int index);

    // ---- event loop -----------------------------------------------------------------------
    bool Armed() const noexcept { return slot_ >= 0; }
    std::int64_t DueNs() const noexcept { return dueNs_; }

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;
    void OnFormLoaded() override;
    void OnFormUnloading() override;

private:
    friend struct detail::Access;
    void Rearm(); // arms (due now + Interval) or disarms from the current settings

    int interval_ = 0;
    bool enabled_ = true;
    int slot_ = -1;            // index in the event loop's timer list
    std::int64_t dueNs_ = 0;
    bool running_ = false;     // its handler is on the stack
    std::uint64_t firedPass_ = 0;
};

} // namespace rt
