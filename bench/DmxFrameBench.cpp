// One DMX output frame at 512 channels to a simulated Tivra device: the full source × output
// scan of the routing matrix with the one-to-one routing and with every source feeding every
// output. Goal: well under 1 ms per frame (frames go out once per step and per crossfade tick).
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/DmxOutput.h"
#include "editor/dmx/DmxRouting.h"
#include "editor/output/DeviceTable.h"
#include "platform/dac/Simulation.h"
#include "platform/dac/Tivra.h"

#include <benchmark/benchmark.h>

namespace {

void DmxFrameVorbereiten(bool vollesRouting) {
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
    DmxFrameVorbereiten(false);
    for (auto _ : state) {
        Modul_Global::Send_DMX();
        benchmark::DoNotOptimize(DmxOut(512));
    }
    state.SetItemsProcessed(state.iterations());
    DmxAusgabeGeraet = 0;
}

void BM_SendDmxFullRouting(benchmark::State& state) {
    DmxFrameVorbereiten(true);
    for (auto _ : state) {
        Modul_Global::Send_DMX();
        benchmark::DoNotOptimize(DmxOut(512));
    }
    state.SetItemsProcessed(state.iterations());
    DmxAusgabeGeraet = 0;
}

BENCHMARK(BM_SendDmxIdentity)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SendDmxFullRouting)->Unit(benchmark::kMicrosecond);

} // namespace
