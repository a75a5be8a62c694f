// The send stage to a network interface: 1000-point frames from the editor's output points
// through the send stage, the stand-in and the network driver to an emulated interface in
// this process on loopback. The driver's ticks are stepped by hand as soon as the one
// before was handled, so the figures are the cost of the path (conversion, compression,
// slicing, datagrams both ways, decoding), not the protocol's one datagram per millisecond.
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/library/IldaGlobals.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/ColourCurves.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/DeviceTable.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/FrameSending.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "nettool/dacbackend/DriverBackend.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/emulator/EmulatedNetwork.h"
#include "platform/dac/Simulation.h"
#include "platform/dac/Zellforn.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

void BM_SendToNetworkInterface(benchmark::State& state) {
    rt::Harness harness;
    ResetShowData();
    ResetProjectorSettings();
    ResetOutputPoints();
    ResetDevicePointBuffers();
    ResetDeviceTable();
    ResetFrameSending();
    dac::sim::Reset();
    for (long k = 0; k <= 255; ++k) KennlinieR(0, k) = KennlinieG(0, k) = KennlinieB(0, k) = static_cast<uint8_t>(k);
    frmHaupt.Simulation = false;
    IldaShowExportAktiv = false;
    StartAblaufBeimLaden = false;
    MessageTable.Set(Sprache, 62, "An");
    frmHaupt.cmdPlay.SetCaption("An");

    zellforn::Set_Protocol_Constants(zellforn::Default_Protocol_Constants());
    emu::EmulatedNetwork net({emu::EmulatorConfig{}}, 0);
    if (!net.Start()) {
        state.SkipWithError("the emulated interface did not start");
        return;
    }
    dac::zf::SetBackend(&zellforn::The_Driver_Backend());
    const zellforn::DeviceInfo info = net.Info(0);
    std::vector<uint8_t> record(dac::zf::kRecordSize);
    std::memcpy(record.data(), &info, record.size());
    const int32_t handle = net.Run([&] { return dac::zf::ZF_Open_Device(record); });

    DeviceEntry e;
    e.Kind = DeviceKind::Zellforn;
    e.Handle = handle;
    OutputDevice(0) = static_cast<int16_t>(AppendDevice(e));
    PPS(0) = 30000;
    GoMitte(0) = false;
    frmHaupt.MaxPunktzahl = 20000;
    frmHaupt.DimensionierenA();

    // A plain figure: short moves, colours changing along it.
    std::vector<OutputPoint> rahmen(1000);
    for (long k = 0; k < 1000; ++k) {
        OutputPoint& q = rahmen[static_cast<size_t>(k)];
        q.X = static_cast<int32_t>(k * 10 - 5000);
        q.Y = static_cast<int32_t>((k % 200) * 25 - 2500);
        q.R = static_cast<int16_t>((k / 100) % 2 ? 255 : 0);
        q.G = 128;
        q.B = static_cast<int16_t>(k & 255);
        q.I = 255;
        q.Strecke = true;
    }
    auto bereit = [&] {
        int32_t status = 0, fertig = 0;
        dac::zf::ZF_Get_Buffer_Status(handle, 0, &status, &fertig);
        return fertig == 1;
    };
    while (!bereit()) net.ticks().Tick(), net.Settle(); // the open's blank frame

    const size_t vorher = net.device(0).FramesShown().size();
    for (auto _ : state) {
        std::copy(rahmen.begin(), rahmen.end(), OutputPoints.Liste(0) + 1);
        OutputPointCount(0) = 1000;
        frmHaupt.FramesSenden();
        do {
            net.ticks().Tick();
            net.Settle();
        } while (!bereit());
    }
    const auto shown = net.device(0).FramesShown();
    const double frames = static_cast<double>(shown.size() - vorher);
    const double punkte = shown.empty() ? 0 : static_cast<double>(shown.back().points.size());
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["points_per_frame"] = punkte;
    state.SetItemsProcessed(static_cast<int64_t>(frames * punkte));

    net.Run([&] { return dac::zf::ZF_Close_Device(handle); });
    net.Stop();
    dac::zf::SetBackend(nullptr);
}
// Bounded: the emulator keeps every frame it showed.
BENCHMARK(BM_SendToNetworkInterface)->Iterations(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
