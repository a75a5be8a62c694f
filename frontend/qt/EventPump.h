#pragma once
// The two loops as one: the Qt event loop drives the runtime's timers and event sources, and
// the runtime's DoEvents and idle waits (modal forms) process Qt's events, so a play loop
// inside a Click keeps the windows alive.
//
// The Qt loop sleeps until the runtime has something to do: a single-shot timer for the next
// due time and a socket notifier per descriptor of the event sources wake it, and each wake-up
// runs one DoEvents. Only a source that can be neither waited on nor timed makes it poll.
#include "platform/forms/EventLoop.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <optional>
#include <vector>

class QSocketNotifier;

namespace qtfe {

class Binder;

class EventPump : public QObject {
public:
    // Installs the runtime's pump hook; the wake-ups start with Start().
    explicit EventPump(Binder& binder);
    ~EventPump() override;

    void Start();
    void Stop();
    // Wake-ups run so far (each one DoEvents from the Qt loop).
    std::uint64_t Ticks() const { return ticks_; }

private:
    void Pump(std::int64_t maxWaitNs);
    void Tick();
    // Re-arms the timer and the notifiers for what the runtime waits for now.
    void Sync();

    Binder& binder_;
    QTimer tick_; // the next due time
    QTimer wake_; // ends an idle wait of the runtime
    QTimer sync_; // a Sync soon after the runtime said its wait changed
    std::vector<QSocketNotifier*> notifiers_;
    rt::WaitSet wait_;
    std::optional<std::int64_t> armedDueNs_; // what tick_ is set for
    int tickDepth_ = -1; // the DoEvents depth of the tick's own call (it must not pump again)
    bool running_ = false;
    std::uint64_t ticks_ = 0;
};

} // namespace qtfe
