// One DMX input poll of 512 channels from a simulated Tivra interface, every channel changed
// since the last poll, in each of the four uses: pass-through to the output, desk values (the
// step shown and sent), the live window (24 live functions on channels 1 … 24, key "A"), and
// the timeline (the built-in routing: channels 1 … 228 trigger lanes of tracks 0 … 11).
// Goal: each poll under 1 ms (the poll runs every 20 ms while output is stopped).
#include "LiveBenchState.h"

#include "editor/core/Globals.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/DmxRouting.h"
#include "editor/dmx/frmDMX.h"
#include "editor/live/DmxInput.h"
#include "editor/live/InputRouting.h"
#include "editor/live/frmLive.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/shell/frmHaupt.h"
#include "platform/dac/Simulation.h"
#include "platform/dac/Tivra.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

enum class DmxInModus { Durchreichen, Pult, Live, Timeline };

void DmxInVorbereiten(DmxInModus modus) {
    FensterpositionAktiv = true;
    bench::LiveSpielGrundzustand();
    dac::sim::Reset();
    dac::sim::FamilyConfig t;
    t.devices = {dac::sim::DeviceConfig{}, dac::sim::DeviceConfig{}};
    dac::sim::Configure(dac::Family::Tivra, t);
    dac::sim::SetCallLogLimit(16);
    ResetDeviceTable();
    DmxTabellenAnlegen();
    DmxMakrosAnlegen();
    DmxRoutingIdentitaet();
    ResetDmxInput();
    AktuellesMakro = 0;
    AktuellerSchritt = 0;
    DmxKanalzahl = kDmxKanaele;
    DmxEingangOffset = 0;
    Devices.ReDimPreserve(0, 3);
    for (long d = 2; d <= 3; ++d) {
        Devices(d).Kind = DeviceKind::Tivra;
        Devices(d).Handle = dac::tivra::Tivra_OpenDevice(static_cast<int32_t>(d - 1), 0);
    }
    DmxEingabeGeraet = 2;
    DmxAusgabeGeraet = 3;
    DmxInZuordnungStandard();
    Dmx2Tasten(0, 1) = 65;
    formOptionen.CheckDMXThrou.SetValue(modus == DmxInModus::Durchreichen ? rt::vbChecked : rt::vbUnchecked);
    frmDMX.checkValuesByDMX.SetValue(modus == DmxInModus::Pult ? rt::vbChecked : rt::vbUnchecked);
    formOptionen.optDMX_Steuert(modus == DmxInModus::Live ? 1 : 0).SetValue(true);
}

void DmxInAufraeumen() {
    frmHaupt.tmrDMX_IN.SetEnabled(false);
    DmxEingabeGeraet = 0;
    DmxAusgabeGeraet = 0;
    formOptionen.CheckDMXThrou.SetValue(rt::vbUnchecked);
    frmDMX.checkValuesByDMX.SetValue(rt::vbUnchecked);
}

void BM_GetDmx(benchmark::State& state, DmxInModus modus) {
    rt::Harness harness;
    DmxInVorbereiten(modus);
    // Two frames that differ in every channel, fed in turn.
    std::vector<uint8_t> a(kDmxKanaele), b(kDmxKanaele);
    for (long c = 0; c < kDmxKanaele; ++c) {
        a[static_cast<std::size_t>(c)] = static_cast<uint8_t>(c * 3 % 200 + 1);
        b[static_cast<std::size_t>(c)] = static_cast<uint8_t>(a[static_cast<std::size_t>(c)] + 40);
    }
    bool erstes = true;
    for (auto _ : state) {
        state.PauseTiming();
        dac::sim::InjectDmxInput(dac::Family::Tivra, 0, erstes ? a : b);
        // Pass-through leaves the handled values alone: every channel counts as changed anyway.
        erstes = !erstes;
        state.ResumeTiming();
        Modul_Global::Get_DMX();
        benchmark::DoNotOptimize(DmxInPrevious(512));
    }
    state.SetItemsProcessed(state.iterations() * kDmxKanaele);
    // The polls did their work: every channel handled (pass-through leaves that alone), the
    // bank channel switched the live bank.
    const std::vector<uint8_t>& zuletzt = erstes ? b : a;
    if (modus != DmxInModus::Durchreichen && DmxInPrevious(512) != zuletzt[511])
        state.SkipWithError("the last channel was not handled");
    if (modus == DmxInModus::Live && LiveBank != zuletzt[18] / 19) state.SkipWithError("no bank switch");
    if (modus == DmxInModus::Durchreichen && DmxIstWerte(512) != zuletzt[511]) state.SkipWithError("nothing passed through");
    DmxInAufraeumen();
}

BENCHMARK_CAPTURE(BM_GetDmx, PassThrough, DmxInModus::Durchreichen)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GetDmx, DeskValues, DmxInModus::Pult)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GetDmx, LiveWindow, DmxInModus::Live)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GetDmx, Timeline, DmxInModus::Timeline)->Unit(benchmark::kMicrosecond);

} // namespace
