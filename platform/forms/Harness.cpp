/*
 * Runs the forms runtime under a test clock. Building a Harness resets the runtime and turns test
 * mode on; destroying it resets again and turns the mode off. That state is global, so two
 * instances would disturb each other. Work queued with At or AtDoEvents runs while RunFor or
 * RunUntil pumps events, and Problems then sums up the dialog side.
 */
#include "platform/forms/Harness.h"

#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Internal.h"
#include "platform/forms/PrinterObject.h"
#include "platform/forms/Runtime.h"

namespace rt {

void ResetRuntime() {
    // Unload from the last loaded on, without events.
    auto loaded = detail::LoadedFormsList();
    // Walks a copy of the list, so a teardown that alters the original cannot upset the loop.
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) detail::Access::Teardown(**it, false);
    detail::ResetFocusState();
    detail::ResetInput();
    detail::ResetEventLoop();
    Dialogs::ResetResponder();
    Dialogs::KeepHistory(true);
    Dialogs::SetProvider(nullptr);
    detail::ResetGlobals();
    ResetPrinter();
    Err().Clear();
    SetObserver(nullptr);
    SetFormLoadedHook(nullptr);
}

Harness::Harness(std::int64_t stepNs) : clock_(1'000'000'000, stepNs) {
    ResetRuntime();
    SetTestMode(true);
}

// clock_ is destroyed after this body, so it still exists during the reset.
Harness::~Harness() {
    ResetRuntime();
    SetTestMode(false);
}

double Harness::NowMs() const { return static_cast<double>(const_cast<Harness*>(this)->clock_->Peek()) / 1e6; }

// Counts from the current clock reading, not from the start: 2.5 means 2,500,000 ns from now.
void Harness::At(double ms, std::function<void()> action) {
    detail::ScheduleAt(clock_->Peek() + static_cast<std::int64_t>(ms * 1e6), std::move(action));
}

// Counts from the present total, with 0 treated as 1: at a count of 7, both 0 and 1 give 8, and 3
// gives 10.
void Harness::AtDoEvents(std::uint64_t n, std::function<void()> action) {
    detail::ScheduleAtCount(DoEventsCount() + (n == 0 ? 1 : n), std::move(action));
}

void Harness::RunFor(double ms) {
    const std::int64_t end = clock_->Peek() + static_cast<std::int64_t>(ms * 1e6);
    for (;;) {
        // Events are handled before the deadline is tested, so even RunFor(0) does one round.
        DoEvents();
        if (clock_->Peek() >= end) return;
        detail::WaitForWork(end, "RunFor", false);
    }
}

bool Harness::RunUntil(const std::function<bool()>& condition, double maxMs) {
    const std::int64_t end = clock_->Peek() + static_cast<std::int64_t>(maxMs * 1e6);
    for (;;) {
        if (condition()) return true;
        DoEvents();
        // Tested again before the deadline, so a condition met in the last round still counts as
        // success.
        if (condition()) return true;
        if (clock_->Peek() >= end) return false;
        detail::WaitForWork(end, "RunUntil", true);
    }
}

void Harness::SetModalLimitMs(double ms) { detail::SetModalLimitMs(ms); }

// Empty when every dialog answer was used and no failure was recorded; otherwise one entry per
// line, without a trailing newline.
std::string Harness::Problems() const {
    std::string out;
    if (!Dialogs::AllAnswered()) out += "dialog answers nobody asked for: " + Dialogs::PendingDescription();
    for (const std::string& f : Dialogs::Failures()) {
        if (!out.empty()) out += "\n";
        out += f;
    }
    return out;
}

} // namespace rt
