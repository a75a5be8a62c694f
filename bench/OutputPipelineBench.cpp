// The output pipeline's last stages: device conversion per family, the path optimiser, and
// one send-stage pass over 16 outputs of 600 points.
//
// BM_DeviceConversion/<kind> converts 1000-point frames the way the path optimiser hands them
// over (DeviceAuswahlBlock); BM_DeviceConversionPerPoint/<kind> the same points one
// DeviceAuswahl each, the way they went before. Both report points per second. Compare them
// on a Release build, in one run (the machine's load moves both alike), e.g.
//   bench_OutputPipelineBench --benchmark_filter='Conversion|Optimiser' --benchmark_repetitions=5
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/library/IldaGlobals.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/ColourCurves.h"
#include "editor/output/DeviceConversion.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/DeviceTable.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/FrameSending.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "platform/dac/Simulation.h"
#include "platform/dac/Tivra.h"
#include "platform/forms/Harness.h"
#include "platform/win/Clock.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void Grundzustand() {
    ResetShowData();
    ResetProjectorSettings();
    ResetOutputPoints();
    ResetDevicePointBuffers();
    ResetDeviceTable();
    ResetFrameSending();
    dac::sim::Reset();
    for (long o = 0; o <= 15; ++o)
        for (long k = 0; k <= 255; ++k) KennlinieR(o, k) = KennlinieG(o, k) = KennlinieB(o, k) = static_cast<uint8_t>(k);
    frmHaupt.Simulation = false;
    IldaShowExportAktiv = false;
}

long Binden(long o, int16_t kind, int32_t handle) {
    DeviceEntry e;
    e.Kind = kind;
    e.Handle = handle;
    const long d = AppendDevice(e);
    OutputDevice(o) = static_cast<int16_t>(d);
    return d;
}

// The 1000 test points of the conversion benchmarks.
std::vector<GeraetePunkt> KonversionsPunkte() {
    std::vector<GeraetePunkt> p(1000);
    for (int k = 0; k < 1000; ++k)
        p[static_cast<std::size_t>(k)] = {k * 61.3, 65535 - k * 47.1, static_cast<double>(k & 255),
                                          static_cast<double>((k * 3) & 255), static_cast<double>((k * 7) & 255), 255};
    return p;
}

void KonversionVorbereiten(int16_t kind) {
    Grundzustand();
    Binden(0, kind, 0);
    frmHaupt.MaxPunktzahl = 5000;
    frmHaupt.DimensionierenA();
    AktuellerAusgabeWeg = 0;
}

// A 1000-point frame through the conversion and the family writer, as the path optimiser
// hands it over; items = points.
void BM_DeviceConversion(benchmark::State& state) {
    rt::Harness harness;
    KonversionVorbereiten(static_cast<int16_t>(state.range(0)));
    const auto punkte = KonversionsPunkte();
    for (auto _ : state) {
        PunktzahlenZuruecksetzen();
        DeviceAuswahlBlock(punkte.data(), punkte.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(punkte.size()));
}
BENCHMARK(BM_DeviceConversion)->DenseRange(2, 9);

// The same points one call of frmHaupt.DeviceAuswahl each, through the work variables.
void BM_DeviceConversionPerPoint(benchmark::State& state) {
    rt::Harness harness;
    KonversionVorbereiten(static_cast<int16_t>(state.range(0)));
    const auto punkte = KonversionsPunkte();
    for (auto _ : state) {
        PunktzahlenZuruecksetzen();
        for (const GeraetePunkt& p : punkte) {
            frmHaupt.Xdata = p.X;
            frmHaupt.Ydata = p.Y;
            frmHaupt.Rdata = p.R;
            frmHaupt.Gdata = p.G;
            frmHaupt.Bdata = p.B;
            frmHaupt.Idata = p.I;
            frmHaupt.DeviceAuswahl();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(punkte.size()));
}
BENCHMARK(BM_DeviceConversionPerPoint)->DenseRange(2, 9);

std::vector<OutputPoint> Rahmen(long n, long versatz) {
    std::vector<OutputPoint> p(static_cast<std::size_t>(n));
    for (long k = 0; k < n; ++k) {
        OutputPoint& q = p[static_cast<std::size_t>(k)];
        q.X = static_cast<int32_t>((k * 97 + versatz) % 40000 - 20000);
        q.Y = static_cast<int32_t>((k * 53) % 40000 - 20000);
        q.R = static_cast<int16_t>(k % 4 == 0 ? 255 : 0);
        q.G = 128;
        q.B = static_cast<int16_t>(k & 255);
        q.I = 255;
        q.Strecke = true;
        q.Farbwechsel = k % 4 == 0;
        q.Ecke = k % 10 == 0;
    }
    return p;
}

// One 1000-point frame through the optimiser into a USB-family buffer; items = emitted points.
void BM_PathOptimiser(benchmark::State& state) {
    rt::Harness harness;
    Grundzustand();
    Binden(0, DeviceKind::Tivra, 0);
    frmHaupt.MaxPunktzahl = 200000;
    frmHaupt.DimensionierenA();
    Geometriekorrektur(0).Drehung = 10;
    const auto rahmen = Rahmen(1000, 0);
    long emittiert = 0;
    for (auto _ : state) {
        std::copy(rahmen.begin(), rahmen.end(), OutputPoints.Liste(0) + 1);
        OutputPointCount(0) = 1000;
        PunktzahlenZuruecksetzen();
        AktuellerAusgabeWeg = 0;
        int16_t o = 0;
        frmHaupt.optimiceAusgabe(o);
        emittiert += TivraPunktzahl + 1;
    }
    state.SetItemsProcessed(emittiert);
}
BENCHMARK(BM_PathOptimiser);

// One send-stage pass: 16 outputs of 600 points on 16 simulated USB devices at 30 000
// points/s. The clock moves one 20 ms pass per iteration when it is virtual, so each device
// is ready again; the stand-in's own frame keeping is part of the time.
void BM_SendPass16Outputs(benchmark::State& state) {
    rt::Harness harness;
    Grundzustand();
    dac::sim::FamilyConfig c;
    c.devices.resize(16);
    dac::sim::Configure(dac::Family::Tivra, c);
    dac::sim::SetKeepFrames(1);
    StartAblaufBeimLaden = false;  // the main window as a plain window, without the start-up
    MessageTable.Set(Sprache, 62, "An");
    frmHaupt.cmdPlay.SetCaption("An");
    for (long o = 0; o <= 15; ++o) {
        Binden(o, DeviceKind::Tivra, dac::tivra::Tivra_OpenDevice(static_cast<int32_t>(o + 1), 0));
        PPS(o) = 30000;
        GoMitte(o) = false;
    }
    frmHaupt.MaxPunktzahl = 20000;
    frmHaupt.DimensionierenA();
    std::vector<std::vector<OutputPoint>> rahmen;
    // Plain frames (no colour-change or corner dwell, short moves): 600 points and the closing
    // point go out per output.
    for (long o = 0; o <= 15; ++o) {
        auto r = Rahmen(600, o * 11);
        for (long k = 0; k < 600; ++k) {
            r[k].X = static_cast<int32_t>(o * 100 + k * 10 - 3000);
            r[k].Y = static_cast<int32_t>(k * 7 - 2000);
            r[k].Farbwechsel = r[k].Ecke = false;
        }
        rahmen.push_back(std::move(r));
    }
    auto* uhr = dynamic_cast<win::VirtualClock*>(&win::CurrentClock());
    for (auto _ : state) {
        state.PauseTiming();
        for (long o = 0; o <= 15; ++o) {
            std::copy(rahmen[o].begin(), rahmen[o].end(), OutputPoints.Liste(o) + 1);
            OutputPointCount(o) = 600;
        }
        if (uhr) uhr->AdvanceMs(20);
        state.ResumeTiming();
        frmHaupt.FramesSenden();
    }
    const auto st = dac::sim::State(dac::Family::Tivra, 0);
    state.counters["frames"] = static_cast<double>(st.framesWritten);
    state.counters["points_per_frame"] = st.frames.empty() ? 0 : st.frames.back().points;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendPass16Outputs)->Unit(benchmark::kMicrosecond);

} // namespace
