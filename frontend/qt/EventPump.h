#pragma once
// The two loops as one: the Qt event loop drives the runtime's timers and event sources (a
// tick that runs DoEvents when the next timer is due), and the runtime's DoEvents and idle
// waits (modal forms) process Qt's events, so a play loop inside a Click keeps the windows
// alive.
#include <QObject>
#include <QTimer>

#include <cstdint>

namespace qtfe {

class Binder;

class EventPump : public QObject {
public:
    // Installs the runtime's pump hook; the tick starts with Start().
    explicit EventPump(Binder& binder);
    ~EventPump() override;

    void Start();
    void Stop();
    // Ticks run so far (each one DoEvents from the Qt loop).
    std::uint64_t Ticks() const { return ticks_; }

private:
    void Pump(std::int64_t maxWaitNs);
    void Tick();
    void ScheduleTick();

    Binder& binder_;
    QTimer tick_;
    QTimer wake_;
    int tickDepth_ = -1; // the DoEvents depth of the tick's own call (it must not pump again)
    bool running_ = false;
    std::uint64_t ticks_ = 0;
};

} // namespace qtfe
