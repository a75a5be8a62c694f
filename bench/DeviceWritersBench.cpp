// Points per second of each device writer into its preallocated buffer: one frame of 4000
// varied points per iteration, counters reset between frames as the senders do.
#include "editor/core/ShowData.h"
#include "editor/library/IldaGlobals.h"
#include "editor/live/LiveKeys.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/DeviceTable.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

namespace {

constexpr long kPunkte = 4000;

// A positive kind is a device that needs an entry in the device table before its writer runs. The
// negative kinds of the last two rows mark the simulation and export writers, which get no entry
// here and use larger buffers.
struct Familie {
    int16_t kind;
    void (FrmHaupt::*writer)();
};

// Index: the benchmark's argument.
const Familie kFamilien[] = {
    {DeviceKind::Tivra, &FrmHaupt::Tivra_Feld},         {DeviceKind::JmLaser, &FrmHaupt::JmLaser_Feld},
    {DeviceKind::MLDriver, &FrmHaupt::MLDriver_Feld},   {DeviceKind::EzAudDac, &FrmHaupt::EzAudDac_Feld},
    {DeviceKind::Riya, &FrmHaupt::Riya_Feld},           {DeviceKind::Zellforn, &FrmHaupt::Zellforn_Feld},
    {DeviceKind::Helios, &FrmHaupt::HeliosLaser_Dac_Feld}, {DeviceKind::Idn, &FrmHaupt::IDN_Driver_Feld},
    {-1, &FrmHaupt::SIM_Feld},                          {-2, &FrmHaupt::IldaShowExport_Feld},
};
// Labels by the same index as kFamilien, so both tables must keep the same order and length.
const char* const kNamen[] = {"Tivra", "JmLaser", "MLDriver", "EzAudDac", "Riya",
                              "Zellforn", "Helios", "IDN", "Simulation", "IldaExport"};

// The converted points of one frame: coordinates across the field, colours cycling.
struct Punkt {
    double x, y, r, g, b, i;
};
// x climbs in steps of 16 up to 63984 and does not wrap, while y wraps: k = 1771 gives 65527, k =
// 1772 gives 28. The last value alternates between 0 and 255.
std::vector<Punkt> Frame() {
    std::vector<Punkt> out;
    for (long k = 0; k < kPunkte; ++k)
        out.push_back({static_cast<double>(k * 16 % 65536), static_cast<double>((k * 37) % 65536),
                       static_cast<double>(k % 256), static_cast<double>((k * 3) % 256), static_cast<double>((k * 7) % 256),
                       static_cast<double>(k % 2 ? 255 : 0)});
    return out;
}

void BM_DeviceWriter(benchmark::State& state) {
    rt::Harness harness;
    ResetShowData();
    ResetLiveKeys();
    ResetIldaGlobals();
    ResetDeviceTable();
    ResetDevicePointBuffers();
    const Familie& f = kFamilien[state.range(0)];
    if (f.kind > 0) {
        DeviceEntry e;
        e.Kind = f.kind;
        e.Name = e.InternerName = "bench";
        OutputDevice(0) = static_cast<int16_t>(AppendDevice(e));
    }
    // Room for the frame: the simulation and export buffers count values, not points.
    const double max = f.kind > 0 ? kPunkte * 2 : kPunkte * 8;
    // Must be set before DimensionierenA. It is 8000 for a device and 32000 for simulation and
    // export, and the check after the loop compares against it.
    frmHaupt.MaxPunktzahl = max;
    frmHaupt.DimensionierenA();
    AktuellerAusgabeWeg = 0;
    const auto frame = Frame();
    for (auto _ : state) {
        // Without the resets the counters would run on from frame to frame, and a 4000-point frame
        // would soon pass the room set above.
        PunktzahlenZuruecksetzen();
        SimulationPunktzahl = -7;
        IldaExportPunktzahl = -5;
        for (const Punkt& p : frame) {
            frmHaupt.Xdata = p.x;
            frmHaupt.Ydata = p.y;
            frmHaupt.Rdata = p.r;
            frmHaupt.Gdata = p.g;
            frmHaupt.Bdata = p.b;
            frmHaupt.Idata = p.i;
            (frmHaupt.*f.writer)();
        }
        // Makes the compiler treat the buffer contents as read, so the stores are not dropped.
        benchmark::ClobberMemory();
    }
    if (frmHaupt.MaxPunktzahl != max) state.SkipWithError("a buffer grew inside the timed loop");
    state.SetItemsProcessed(state.iterations() * kPunkte);
    state.SetLabel(kNamen[state.range(0)]);
}
// Both ends are included, so 0 to 9 covers each row; a new row needs a higher end here.
BENCHMARK(BM_DeviceWriter)->DenseRange(0, 9);

} // namespace
