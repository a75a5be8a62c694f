#include "frontend/qt/EventPump.h"

#include "frontend/qt/Binder.h"
#include "platform/forms/ModalDisplay.h"
#include "platform/win/Clock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>

#include <algorithm>
#include <climits>

namespace qtfe {
namespace {

// Sources that can be neither waited on nor timed are polled this often.
constexpr std::int64_t kPollNs = 5'000'000;

std::int64_t CeilMs(std::int64_t ns) { return std::clamp<std::int64_t>((ns + 999'999) / 1'000'000, 0, INT_MAX); }

} // namespace

EventPump::EventPump(Binder& binder) : binder_(binder) {
    tick_.setSingleShot(true);
    tick_.setTimerType(Qt::PreciseTimer);
    connect(&tick_, &QTimer::timeout, this, [this] { Tick(); });
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&wake_, &QTimer::timeout, this, [] {});
    sync_.setSingleShot(true);
    sync_.setInterval(0);
    connect(&sync_, &QTimer::timeout, this, [this] { Sync(); });
    // Before Qt sleeps, also in nested loops (a message box): picks up what changed without a
    // notice, such as a source's descriptors changing inside its Poll.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { Sync(); });
    rt::SetPumpHook([this](std::int64_t maxWaitNs) { Pump(maxWaitNs); });
    rt::SetWaitChangedHook([this] {
        if (!sync_.isActive()) sync_.start();
    });
}

EventPump::~EventPump() {
    rt::SetPumpHook(nullptr);
    rt::SetWaitChangedHook(nullptr);
}

void EventPump::Start() {
    running_ = true;
    Sync();
}

void EventPump::Stop() {
    running_ = false;
    tick_.stop();
    sync_.stop();
    armedDueNs_.reset();
    for (QSocketNotifier* n : notifiers_) {
        n->setEnabled(false);
        n->deleteLater();
    }
    notifiers_.clear();
}

void EventPump::Pump(std::int64_t maxWaitNs) {
    if (maxWaitNs <= 0) {
        // The tick's own DoEvents runs inside Qt's dispatch already. Keys and clicks that the
        // runtime defers (a pass of the play loop is running) stay queued for a later DoEvents.
        if (rt::DoEventsDepth() != tickDepth_)
            QCoreApplication::processEvents(rt::UserInputDeferred() ? QEventLoop::ExcludeUserInputEvents
                                                                    : QEventLoop::AllEvents);
        binder_.Flush();
        return;
    }
    // An idle wait (a modal form): sleep in Qt's loop until an event, a wake-up or the limit.
    binder_.Flush();
    Sync();
    if (maxWaitNs != rt::kWaitForever) wake_.start(static_cast<int>(std::max<std::int64_t>(CeilMs(maxWaitNs), 1)));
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
    Sync();
}

void EventPump::Sync() {
    if (!running_) return;
    rt::CollectWaitSet(wait_);

    const auto& fds = wait_.fds;
    for (std::size_t i = 0; i < notifiers_.size();) {
        QSocketNotifier* n = notifiers_[i];
        if (std::find(fds.begin(), fds.end(), static_cast<int>(n->socket())) != fds.end()) {
            ++i;
            continue;
        }
        n->setEnabled(false);
        n->deleteLater(); // its own signal may be running
        notifiers_.erase(notifiers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (int fd : fds) {
        if (fd < 0) continue;
        if (std::any_of(notifiers_.begin(), notifiers_.end(), [fd](QSocketNotifier* n) { return n->socket() == fd; }))
            continue;
        auto* n = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(n, &QSocketNotifier::activated, this, [this] { Tick(); });
        notifiers_.push_back(n);
    }

    std::optional<std::int64_t> due = wait_.dueNs;
    const std::int64_t now = win::CurrentClock().NowNs();
    if (wait_.pollSources && (!due || now + kPollNs < *due)) due = now + kPollNs;
    if (!due) {
        tick_.stop();
        armedDueNs_.reset();
        return;
    }
    // A wake-up set for no later stays: waking early costs one DoEvents, while re-arming on
    // every change could postpone it for ever.
    if (tick_.isActive() && armedDueNs_ && *armedDueNs_ <= *due) return;
    armedDueNs_ = due;
    tick_.start(static_cast<int>(CeilMs(*due - now)));
}

} // namespace qtfe
