#include "platform/forms/Controls.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

namespace {

// A window with 50 running timers, as the main windows together have at play time.
struct TimerWindow : rt::Form {
    TimerWindow() : Form("frmBench") { tmr.OnTimer = [this](int) { ++fired; }; }
    rt::ControlArray<rt::Timer> tmr{*this, "tmr"};
    long fired = 0;
    void Design() override {
        for (int i = 0; i < 50; ++i) tmr.Add(i).SetInterval(10 + i);
    }
};

// DoEvents is called every pass of the play loop and in every busy wait; with 50 timers
// armed its cost is the scan for due timers plus the handlers that fall due.
void BM_DoEventsWith50Timers(benchmark::State& state) {
    rt::Harness harness(static_cast<std::int64_t>(state.range(0)));
    TimerWindow w;
    w.Load();
    for (auto _ : state) rt::DoEvents();
    state.counters["timer events"] = benchmark::Counter(static_cast<double>(w.fired), benchmark::Counter::kIsRate);
    state.SetItemsProcessed(state.iterations());
}
// Virtual clock step per reading: 1 us (few timers due per call) and 1 ms (many).
BENCHMARK(BM_DoEventsWith50Timers)->Arg(1'000)->Arg(1'000'000);

} // namespace
