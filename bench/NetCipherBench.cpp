// Throughput of the device packet cipher and the packet builders: the I/O thread runs both
// for every datagram, up to one per millisecond per device.
#include "nettool/driver/DevicePackets.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/PacketCipher.h"

#include <benchmark/benchmark.h>

#include <array>
#include <numeric>

using namespace zellforn;

namespace {

NetDevice& PreparedDevice() {
    // The static initialiser runs once per process, at the first call, so the benchmarks that use
    // this device share one set of records and one packet key. They call it before their loops,
    // which keeps the set-up out of the time.
    static bool ready = [] {
        Init_Driver_Records();
        Build_Global_Packet_Key();
        return true;
    }();
    (void)ready;
    return NetDevices[0];
}

void BM_XteaEncipherPayload(benchmark::State& state) {
    std::array<uint8_t, kMaxPacketSize> data{};
    // The bytes count up from 0 and wrap after 255, so data[256] is 0 again.
    std::iota(data.begin(), data.end(), 0);
    const std::array<uint32_t, 4> key{1, 2, 3, 4};
    const int32_t length = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        // The buffer is not refilled, so each pass starts from what the one before left in it.
        Xtea_Encipher(data.data(), nullptr, key, length);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(state.iterations() * length);
}
// All three lengths are whole 8-byte XTEA blocks: 2, 60 and 181 of them.
BENCHMARK(BM_XteaEncipherPayload)->Arg(16)->Arg(480)->Arg(1448);

// A full-size request with header and payload XTEA and XOR (cipher flags 0xCF).
void BM_CipherSendFullPacket(benchmark::State& state) {
    NetDevice& d = PreparedDevice();
    std::array<uint8_t, kMaxPacketSize> packet{};
    for (auto _ : state) {
        Cipher_Apply_Send(d, packet.data(), packet.size(), 0xCF);
        benchmark::DoNotOptimize(packet.data());
    }
    // One item is one datagram, so the rate compares directly with the 1000 per second that a
    // device can need.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CipherSendFullPacket);

void BM_CipherRemoveFullReply(benchmark::State& state) {
    NetDevice& d = PreparedDevice();
    std::array<uint8_t, kReplyBufferSize> reply{};
    for (auto _ : state) {
        Cipher_Remove_Reply(d, reply.data(), reply.size(), 3);
        benchmark::DoNotOptimize(reply.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CipherRemoveFullReply);

void BM_BuildControlRequest(benchmark::State& state) {
    std::array<uint8_t, kControlRequestLength> packet{};
    // The record is filled once, ahead of the loop, so only the building of the packet is timed.
    ControlRecord record;
    record.flags = 1;
    record.set_values[5] = 0x100;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Build_Control_Request(packet.data(), packet.size(), record, 0x12345678));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildControlRequest);

void BM_BuildMemoryWriteChunk(benchmark::State& state) {
    // The packet has room for the header and exactly one full chunk.
    std::array<uint8_t, kRequestHeaderLength + kMemoryChunk> packet{};
    std::array<uint8_t, kMemoryChunk> data{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Build_Memory_Write_Request(packet.data(), packet.size(), 0x20000000, data.data(), data.size()));
    }
    // Only the chunk's bytes count, not the header, so the figure is the rate of memory data
    // carried.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kMemoryChunk));
}
BENCHMARK(BM_BuildMemoryWriteChunk);

} // namespace
