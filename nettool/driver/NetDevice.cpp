/*
 * Holds the fixed set of device records and the tables that lead from a caller's handle to a
 * record. A lookup goes from the handle through HandleTable to a slot and then asks Device_Usable,
 * so a handle can stay assigned while its device yields no record. SlotHandles is the reverse map,
 * derived from HandleTable by Rebuild_Slot_Handles and stale until that runs again. Records are
 * set up in two steps, Clear_Device_Record and then Init_Device_Record, which Init_Driver_Records
 * does for every slot.
 */
#include "nettool/driver/NetDevice.h"

#include "nettool/driver/PacketCipher.h"
#include "nettool/driver/ProtocolConstants.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <type_traits>

namespace zellforn {

std::array<NetDevice, kDeviceSlots> NetDevices;
// Filled at construction, so every handle reads as free even before Init_Driver_Records has run.
std::array<Shared<int32_t>, kDeviceSlots> HandleTable = [] {
    std::array<Shared<int32_t>, kDeviceSlots> t;
    for (auto& e : t) e = kNoDevice;
    return t;
}();
std::array<Shared<int32_t>, kDeviceSlots> SlotHandles;
std::recursive_timed_mutex OpenCloseMutex;
Shared<double> GlobalMasterLevel = 1.0;
uint32_t TimerResolution = 20;
uint8_t DriverInitialised = 0;
Shared<uint16_t> DriverRunning = 0;
std::array<uint32_t, 4> GlobalPacketKey{};
std::array<int32_t, kDeviceSlots> OpenDeviceHandles{};
int OpenDeviceCount = 0;

namespace {

// Guards randomEngine, which all devices share.
std::mutex randomMutex;
std::minstd_rand randomEngine(1);

// Must rise and have one entry per bucket; both the constructor and Clear_Device_Record copy them
// into the record.
constexpr uint32_t kLatencyBounds[kLatencyBuckets] = {1, 2, 3, 4, 5, 7, 10, 15, 25, 40, 70, 150, 500, 2000, 1000000};

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < kDeviceSlots; }

// An empty vector may return a null data pointer, which memset must not be given even for 0 bytes.
void Zero_Bytes(void* bytes, size_t count) {
    if (count != 0) std::memset(bytes, 0, count);
}

} // namespace

// Requests, frames and ticks share one doorbell, so the I/O thread can sleep on a single object
// and be woken by any of the three.
NetDevice::NetDevice() {
    request_event.AttachDoorbell(&io_doorbell);
    frame_event.AttachDoorbell(&io_doorbell);
    io_ticks.Bind(&io_doorbell);
    for (int i = 0; i < kLatencyBuckets; ++i) latency_histogram[i].upper_bound_ms = kLatencyBounds[i];
}

NetDevice::~NetDevice() {
    // A program that ends with a device still open stops its thread instead of aborting.
    if (io_thread.joinable()) {
        // The flag goes up before the bell rings, so the woken thread finds it set. The join must
        // end before the members the thread uses are destroyed.
        io_stop = 1;
        io_doorbell.Ring();
        io_thread.join();
    }
}

// Each row is timeout in ms, attempts and cipher flags, and its position is the command kind, so
// rows must not be moved or removed. Init_Device_Record copies the table into the record, which
// leaves this one unchanged if a device's copy is altered.
const std::array<CommandKind, kCommandKinds>& Default_Command_Kinds() {
    static const std::array<CommandKind, kCommandKinds> kinds = {{
        {10, 3, 0x47},    // 0 echo test
        {10, 1, 0x47},    // 1
        {1000, 3, 0xCF},  // 2 boot and flash
        {100, 3, 0xCF},   // 3 memory read
        {100, 3, 0x47},   // 4 memory write
        {100, 5, 0x1CF},  // 5 info
        {100, 3, 0xCF},   // 6 control record
        {0, 3, 0x47},     // 7
        {50, 3, 0xCF},    // 8 storage
        {1000, 3, 0xCF},  // 9
        {0, 0, 0},        // 10 not used
        {0, 1, 0x47},     // 11 the I/O thread's own packets
        {50, 5, 0xCF},    // 12 mode switch
        {2500, 3, 0xCF},  // 13 page erase
        {5, 1, 0xCF},     // 14
        {1, 0, 0},        // 15
        {0, 0, 0},        // 16 not used
        {100, 3, 0xCF},   // 17 setup values
    }};
    return kinds;
}

// The listed operating states count as usable even with link_ok at 0.
bool Device_Usable(const NetDevice& d) {
    if (d.link_ok == 1 || d.mode_marker == kBootloaderMarker) return true;
    switch (d.operating_state) {
    case 2: case 3: case 6: case 8: case 9: case 11: return true;
    default: return false;
    }
}

// Handles and table entries both count from 1. If handle 3 has entry 5, the result is slot 4; an
// entry of -5 marks that slot's device as lost and gives kNoDevice, as a free entry does.
int32_t Get_Device_Index(int32_t handle) {
    if (handle < 1 || handle > kDeviceSlots) return kNoDevice;
    const int32_t entry = HandleTable[handle - 1];
    if (entry == kNoDevice || entry <= 0 || entry > kDeviceSlots) return kNoDevice;
    const int32_t slot = entry - 1;
    if (!Device_Usable(NetDevices[slot])) return kNoDevice;
    return slot;
}

NetDevice* Get_Device_Record(int32_t handle) {
    const int32_t slot = Get_Device_Index(handle);
    return slot == kNoDevice ? nullptr : &NetDevices[slot];
}

int32_t Get_Slot_Handle(int32_t slot) {
    if (!ValidSlot(slot)) return 0;
    const int32_t h = SlotHandles[slot];
    return h < 0 ? 0 : h;
}

// With HandleTable[2] at 5, SlotHandles[4] becomes 3, and with -5 it becomes -3. The search stops
// at the first match, so the lowest handle wins, and a slot without a match gets 0.
void Rebuild_Slot_Handles() {
    for (int32_t s = 0; s < kDeviceSlots; ++s) {
        int32_t value = 0;
        for (int32_t h = 0; h < kDeviceSlots && value == 0; ++h) {
            const int32_t entry = HandleTable[h];
            if (entry == s + 1) value = h + 1;
            else if (entry == -(s + 1)) value = -(h + 1);
        }
        SlotHandles[s] = value;
    }
}

int32_t Get_Device_Handle(int32_t list_index) {
    if (list_index < 0 || list_index >= OpenDeviceCount || list_index >= kDeviceSlots) return 0;
    return OpenDeviceHandles[list_index];
}

int32_t Int_Abs(int32_t value) { return value < 0 ? -value : value; }

void Driver_Seed_Random(uint32_t seed) {
    std::lock_guard<std::mutex> lock(randomMutex);
    // Seeds 0 and 1 start the same sequence.
    randomEngine.seed(seed == 0 ? 1 : seed);
}

uint32_t Driver_Random() {
    std::lock_guard<std::mutex> lock(randomMutex);
    return static_cast<uint32_t>(randomEngine() % 32768u);
}

void Clear_Device_Record(int32_t slot) {
    if (!ValidSlot(slot)) return;
    NetDevice& d = NetDevices[slot];
    // Assigns the data base alone, which leaves the socket, thread, mutexes, events and buffers of
    // NetDevice in place. It also sets the rings' data pointers to null and the bucket bounds to
    // 0; the bounds are restored next, the pointers by Init_Device_Record.
    static_cast<NetDeviceData&>(d) = NetDeviceData{};
    for (int i = 0; i < kLatencyBuckets; ++i) d.latency_histogram[i].upper_bound_ms = kLatencyBounds[i];
    // All zero bytes (a cleared point is x = y = 0): one memset each, since an element-wise
    // fill of about a megabyte per record is what a reset costs in an unoptimised build.
    static_assert(std::is_trivially_copyable_v<NetPoint>);
    Zero_Bytes(d.frame_points.data(), d.frame_points.size() * sizeof(NetPoint));
    Zero_Bytes(d.encoded_frame_data.data(), d.encoded_frame_data.size());
    Zero_Bytes(d.sampler_receive_bytes.data(), d.sampler_receive_bytes.size());
    Zero_Bytes(d.sample_send_bytes.data(), d.sample_send_bytes.size());
}

// Sets only the fields whose default differs or matters, so the rest keep their old values unless
// Clear_Device_Record ran first.
void Init_Device_Record(int32_t slot) {
    if (!ValidSlot(slot)) return;
    NetDevice& d = NetDevices[slot];
    // Allocates on first use only. Later calls find the size right and keep the buffer and its
    // address.
    if (d.frame_points.size() != kMaxFramePoints) d.frame_points.assign(kMaxFramePoints, NetPoint{0, 0});
    if (d.encoded_frame_data.size() != kEncodedFrameBytes) d.encoded_frame_data.assign(kEncodedFrameBytes, 0);
    if (d.sampler_receive_bytes.size() != kSampleRingBytes) d.sampler_receive_bytes.assign(kSampleRingBytes, 0);
    if (d.sample_send_bytes.size() != kSampleRingBytes) d.sample_send_bytes.assign(kSampleRingBytes, 0);

    Cipher_Seed_Stream(slot);
    d.ip = 0;
    d.link_ok = 0;
    d.reply_header_form = 0;
    d.reply_header_length = 24;
    d.max_packet_size = static_cast<uint16_t>(kMaxPacketSize);
    // Spreads 0 to 32767 over 0 to 65520. The largest product, 32767 * 65520, still fits 32 bits.
    d.storage_sequence = static_cast<uint16_t>(Driver_Random() * 65520u / 32767u);
    d.stream_mode = 0;
    d.last_reply_time = 0;
    d.dmx_changed = 0;
    d.dmx_in_length = 0;
    d.dmx_sent_time = 0;
    d.Ping_Time = 1.0;
    d.ping_smoothing = 0.01;
    d.storage_generation = 2;
    d.kind_table = Default_Command_Kinds();
    d.frame_point_count = 1;
    d.frame_rate = 10000;
    d.frame_points[0] = NetPoint{}; // centre, all colours 0
    d.frame_new = 0;
    // Events lie outside the cleared data, so signals from an earlier session have to be dropped
    // here.
    d.frame_event.Reset();
    d.dmx_event.Reset();
    d.frame_done_event.Reset();
    d.request_event.Reset();
    d.reply_event.Reset();
    // Must follow the allocations above, which may move the bytes.
    d.sampler_receive_ring.data = d.sampler_receive_bytes.data();
    d.sample_send_ring.data = d.sample_send_bytes.data();
    for (SampleRing* ring : {&d.sampler_receive_ring, &d.sample_send_ring}) {
        ring->ring_start = 0;
        // 432000 bytes hold 72000 samples of 6 bytes or 48000 of 9, so no sample is split at the
        // end in either format.
        ring->ring_end = static_cast<uint32_t>(kSampleRingBytes);
        ring->write_position = ring->ring_start;
        ring->read_position = ring->ring_start;
        ring->enabled = 1;
        ring->bytes_per_sample = 6;
    }
    d.sampler_keepalive = 0;
    d.audio_pacing = 0;
    Default_Projector_Parameters(d.ProjectorParameters);
}

// Clearing must come before the defaults, which it would wipe, and the rebuild last, when every
// handle is free and each slot's entry becomes 0.
void Init_Driver_Records() {
    for (int32_t s = 0; s < kDeviceSlots; ++s) {
        HandleTable[s] = kNoDevice;
        Clear_Device_Record(s);
        Init_Device_Record(s);
    }
    Rebuild_Slot_Handles();
}

// Init_Driver_Records does not do this, so the key needs a call of its own.
void Build_Global_Packet_Key() { GlobalPacketKey = Protocol_Constants().packet_key; }

} // namespace zellforn
