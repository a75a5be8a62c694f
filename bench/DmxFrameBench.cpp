// One DMX output frame at 512 channels to a simulated Tivra device: the full source × output
// scan of the routing matrix with the one-to-one routing and with every source feeding every
// output, and with the DMX monitor drawing the frame. Then the two steps of macro playback: a
// step output (the crossfade increments of every routed pair) and one crossfade sub-step.
// Goal: each well under 1 ms (frames go out once per step and per crossfade tick, ticks can be
// 1 ms apart).
#include "editor/core/Globals.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/DmxOutput.h"
#include "editor/dmx/DmxRouting.h"
#include "editor/dmx/frmDMX.h"
#include "editor/dmx/frmDMXcontrol.h"
#include "editor/output/DeviceTable.h"
#include "platform/dac/Simulation.h"
#include "platform/dac/Tivra.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

namespace {

void DmxFrameVorbereiten(bool vollesRouting) {
    // The monitor window, created on the frame's first question, keeps out of the settings file.
    FensterpositionAktiv = true;
    dac::sim::Reset();
    dac::sim::FamilyConfig t;
    t.devices = {dac::sim::DeviceConfig{}};
    dac::sim::Configure(dac::Family::Tivra, t);
    dac::sim::SetCallLogLimit(16);
    ResetDeviceTable();
    DmxTabellenAnlegen();
    DmxMakrosAnlegen();
    for (long s = 1; s <= kDmxKanaele; ++s)
        for (long o = 1; o <= kDmxKanaele; ++o) DmxRouting(s, o) = vollesRouting || s == o ? -1 : 0;
    for (long c = 1; c <= kDmxKanaele; ++c) DmxMakros(0).Schritte(0).Wert(c) = static_cast<int16_t>(c % 256);
    AktuellesMakro = 0;
    AktuellerSchritt = 0;
    DmxMaster = 0.8;
    DmxKanalzahl = kDmxKanaele;
    Devices.ReDimPreserve(0, 2);
    Devices(2).Kind = DeviceKind::Tivra;
    Devices(2).Handle = dac::tivra::Tivra_OpenDevice(1, 0);
    DmxAusgabeGeraet = 2;
}

void BM_SendDmxIdentity(benchmark::State& state) {
    rt::Harness harness;
    DmxFrameVorbereiten(false);
    for (auto _ : state) {
        Modul_Global::Send_DMX();
        benchmark::DoNotOptimize(DmxOut(512));
    }
    state.SetItemsProcessed(state.iterations());
    DmxAusgabeGeraet = 0;
}

void BM_SendDmxFullRouting(benchmark::State& state) {
    rt::Harness harness;
    DmxFrameVorbereiten(true);
    for (auto _ : state) {
        Modul_Global::Send_DMX();
        benchmark::DoNotOptimize(DmxOut(512));
    }
    state.SetItemsProcessed(state.iterations());
    DmxAusgabeGeraet = 0;
}

// The monitor visible and no device: the frame is built and drawn as 512 bars.
void BM_SendDmxMonitor(benchmark::State& state) {
    rt::Harness harness;
    DmxFrameVorbereiten(false);
    DmxAusgabeGeraet = 0;
    frmDMXcontrol.Show();
    for (auto _ : state) {
        Modul_Global::Send_DMX();
        benchmark::DoNotOptimize(DmxOut(512));
    }
    state.SetItemsProcessed(state.iterations());
    frmDMXcontrol.Hide();
}

// A step output with every source feeding every output: 262,144 increments, 10 sub-steps of
// 10 ms (the first sub-step waits for the timer, so no frame goes out here).
void BM_DmxStepOutputFullRouting(benchmark::State& state) {
    rt::Harness harness;
    DmxFrameVorbereiten(true);
    DmxMakros(0).Einstellungen(3) = 10;
    DmxMakros(0).Einstellungen(4) = 10;
    for (auto _ : state) {
        frmDMX.DMXAusgeben();
        benchmark::DoNotOptimize(DmxUeberblendDelta(512, 512));
    }
    state.SetItemsProcessed(state.iterations());
    DmxAusgabeGeraet = 0;
}

// One crossfade sub-step (the timer's tick) with the one-to-one routing: count down, one frame
// to the device, timer on again.
void BM_DmxCrossfadeTick(benchmark::State& state) {
    rt::Harness harness;
    DmxFrameVorbereiten(false);
    DmxMakros(0).Einstellungen(3) = 10;
    DmxMakros(0).Einstellungen(4) = 10;
    frmDMX.DMXAusgeben();
    for (auto _ : state) {
        DmxUeberblendRest = 1e9;  // a crossfade that never ends
        frmDMX.tmrDmxUeberblendTimer_Timer();
        benchmark::DoNotOptimize(DmxOut(512));
    }
    state.SetItemsProcessed(state.iterations());
    DmxUeberblendRest = 0;
    DmxAusgabeGeraet = 0;
}

BENCHMARK(BM_SendDmxIdentity)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SendDmxFullRouting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SendDmxMonitor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DmxStepOutputFullRouting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DmxCrossfadeTick)->Unit(benchmark::kMicrosecond);

} // namespace
