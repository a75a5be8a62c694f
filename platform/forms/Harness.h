#pragma once
// The test harness of the window runtime, for every test that drives windows:
//
//   rt::Harness h;                               // fresh runtime, virtual clock, test mode
//   rt::Dialogs::respond(rt::vbOK);
//   h.At(500, [] { rt::input::Click(frmHaupt.cmdStop); });   // at virtual 500 ms from now
//   rt::input::Click(frmHaupt.cmdPlay);          // runs the play loop until the stop click
//   EXPECT_TRUE(h.RunUntil([] { return ...; }, 2000));
//
// The destructor resets the runtime again and puts the previous clock back. TestFixture.h
// wraps this in a GoogleTest fixture that also checks the dialog answers.
#include "platform/win/Clock.h"

#include <cstdint>
#include <functional>
#include <string>

namespace rt {

// Back to the state of a fresh program: every form unloaded without events (form member
// variables keep their values), timers, queued input, posted work, drag, capture, dialog
// responder, clipboard, Screen and App overrides and the observer cleared.
void ResetRuntime();

class Harness {
public:
    // stepNs: how far every clock reading advances the virtual clock.
    explicit Harness(std::int64_t stepNs = 1'000);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    win::VirtualClock& Clock() { return *clock_; }
    double NowMs() const;

    // Runs `action` inside the first DoEvents at or after `ms` virtual milliseconds from now.
    void At(double ms, std::function<void()> action);
    // Runs `action` inside the n-th DoEvents from now (n >= 1).
    void AtDoEvents(std::uint64_t n, std::function<void()> action);

    // Lets `ms` virtual milliseconds pass, delivering everything that falls due.
    void RunFor(double ms);
    // Delivers events until `condition` holds; false when `maxMs` virtual milliseconds passed
    // first. Throws Stalled when nothing that could ever happen is left.
    bool RunUntil(const std::function<bool()>& condition, double maxMs);

    // A modal display in a test ends with Stalled after this much virtual time (default ten
    // minutes): a periodic timer alone would otherwise keep it alive for ever.
    void SetModalLimitMs(double ms);

    // Dialog answers left over and dialog failures something swallowed ("" when clean).
    std::string Problems() const;

private:
    win::ScopedVirtualClock clock_;
};

} // namespace rt
