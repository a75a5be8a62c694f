#include "frontend/qt/EventPump.h"

#include "frontend/qt/Binder.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "platform/win/Clock.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <limits>

namespace qtfe {
namespace {

// Sources without a due time (sockets, serial ports) are polled at least this often.
constexpr int kMaxTickMs = 5;

} // namespace

EventPump::EventPump(Binder& binder) : binder_(binder) {
    tick_.setSingleShot(true);
    tick_.setTimerType(Qt::PreciseTimer);
    connect(&tick_, &QTimer::timeout, this, [this] { Tick(); });
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&wake_, &QTimer::timeout, this, [] {});
    rt::SetPumpHook([this](std::int64_t maxWaitNs) { Pump(maxWaitNs); });
}

EventPump::~EventPump() { rt::SetPumpHook(nullptr); }

void EventPump::Start() {
    running_ = true;
    ScheduleTick();
}

void EventPump::Stop() {
    running_ = false;
    tick_.stop();
}

void EventPump::Pump(std::int64_t maxWaitNs) {
    if (maxWaitNs <= 0) {
        // The tick's own DoEvents runs inside Qt's dispatch already.
        if (rt::DoEventsDepth() != tickDepth_) QCoreApplication::processEvents(QEventLoop::AllEvents);
        binder_.Flush();
        return;
    }
    // An idle wait (a modal form): sleep in Qt's loop until an event or the deadline.
    binder_.Flush();
    const std::int64_t ms = std::clamp<std::int64_t>((maxWaitNs + 999'999) / 1'000'000, 1, 100);
    wake_.start(static_cast<int>(ms));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    wake_.stop();
}

void EventPump::Tick() {
    // Also inside nested Qt loops (a message box): the runtime's timers keep running there.
    ++ticks_;
    const int saved = tickDepth_;
    tickDepth_ = rt::DoEventsDepth() + 1;
    binder_.Input([] { rt::DoEvents(); });
    tickDepth_ = saved;
    ScheduleTick();
}

void EventPump::ScheduleTick() {
    if (!running_) return;
    // Until the next runtime timer is due, at most kMaxTickMs.
    std::int64_t due = std::numeric_limits<std::int64_t>::max();
    for (rt::Form* f : rt::Forms())
        for (rt::Component* c : f->Components())
            if (auto* t = dynamic_cast<rt::Timer*>(c); t && t->Armed()) due = std::min(due, t->DueNs());
    std::int64_t waitMs = kMaxTickMs;
    if (due != std::numeric_limits<std::int64_t>::max()) {
        const std::int64_t now = win::CurrentClock().NowNs();
        waitMs = std::clamp<std::int64_t>((due - now) / 1'000'000, 0, kMaxTickMs);
    }
    tick_.start(static_cast<int>(waitMs));
}

} // namespace qtfe
