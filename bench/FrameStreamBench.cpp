// Frame compression and the I/O thread's packing and slicing: every frame a device streams
// goes through both, with no allocation.
#include "nettool/driver/DeviceIoContext.h"
#include "nettool/driver/FrameCompression.h"
#include "nettool/driver/FrameStream.h"
#include "nettool/driver/NetDevice.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

using namespace zellforn;

namespace {

NetDevice& Prepared() {
    static bool ready = [] {
        Init_Driver_Records();
        NetDevice& d = NetDevices[0];
        d.flash_layout = 1;
        d.hardware_version = 3;
        d.device_frame_buffer = 0x8000;
        d.raw_bytes_per_point = 7;
        d.raw_point_limit = (0x8000 - 8) / 7;
        d.device_clock = 24000000;
        d.stream_mode = 1;
        return true;
    }();
    (void)ready;
    return NetDevices[0];
}

// A scanned figure: small steps along a path, colour changes now and then.
std::vector<NetPoint> Figure(size_t n, int step) {
    std::mt19937 random(3);
    std::vector<NetPoint> points(n);
    int x = 32768, y = 32768;
    for (size_t i = 0; i < n; ++i) {
        x = std::clamp(x + static_cast<int>(random() % (2 * step + 1)) - step, 0, 65535);
        y = std::clamp(y + static_cast<int>(random() % (2 * step + 1)) - step, 0, 65535);
        points[i].x = static_cast<uint16_t>(x);
        points[i].y = static_cast<uint16_t>(y);
        points[i].red = (i / 50) % 2 ? 0xFF00 : 0;
        points[i].green = (i / 80) % 2 ? 0x8000 : 0;
    }
    return points;
}

void BM_CompressFrame(benchmark::State& state) {
    const NetDevice& d = Prepared();
    const auto points = Figure(10000, 600);
    std::vector<uint8_t> out(kEncodedFrameBytes);
    EncodedFrameHeader header;
    const uint32_t request = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        Compress_Frame(d, points.data(), header, out.data(), out.size(), 10000, 30000, request);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * header.points);
    state.SetLabel(request == Format_Raw ? "raw" : "delta");
}
BENCHMARK(BM_CompressFrame)->Arg(Format_Delta)->Arg(Format_Raw);

// Packing (encode under the stream mutex) and slicing a 1,000-point frame into its slot.
void BM_PackAndSliceFrame(benchmark::State& state) {
    NetDevice& d = Prepared();
    const auto points = Figure(1000, 600);
    std::copy(points.begin(), points.end(), d.frame_points.begin());
    d.frame_point_count = 1000;
    d.frame_rate = 30000;
    auto io = std::make_unique<Device_Io_Context>(0);
    for (auto _ : state) {
        Stream_Pack_Frame(*io);
        Stream_Slice_Frame(*io);
        d.frame_slots[d.current_slot].done = 1;
        d.acked_slot = static_cast<int>(d.current_slot); // the device shows each frame at once
        benchmark::DoNotOptimize(io->frame_block.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("frames");
}
BENCHMARK(BM_PackAndSliceFrame);

} // namespace
