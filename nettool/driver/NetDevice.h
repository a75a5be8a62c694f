#pragma once
// The driver's device records: one NetDevice per interface that may be open at the same
// time, 16 slots, and the tables that map the handles callers hold onto slots.
#include "nettool/driver/DevicePackets.h"
#include "nettool/driver/SyncObjects.h"
#include "nettool/driver/TickSource.h"
#include "nettool/workshop/ProjectorParameters.h"
#include "platform/io/UdpSocket.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace zellforn {

inline constexpr int kDeviceSlots = 16;
inline constexpr int32_t kNoDevice = 9999;
inline constexpr int kCommandKinds = 18;
inline constexpr int kFrameSlots = 32;
inline constexpr int kLatencyBuckets = 15;
inline constexpr size_t kReplyBufferSize = 1474;
inline constexpr size_t kMaxFramePoints = 10000;
inline constexpr size_t kEncodedFrameBytes = 131072;
inline constexpr size_t kSampleRingBytes = 432000;
inline constexpr size_t kDataSetBytes = 2048;
inline constexpr size_t kHostBlockBytes = 128;
inline constexpr size_t kDmxInBytes = 1024;
inline constexpr size_t kDmxOutBytes = 1026;

// io_state bits of the I/O thread.
enum Io_State_Bits : uint16_t {
    Io_Send_Free = 0x1,       // no send in flight
    Io_Send_Granted = 0x2,    // a tick has granted one send
    Io_Frame_Pending = 0x4,   // the current frame has slices to send or to be acknowledged
    Io_Slices_Due = 0x8,      // slices of the current frame are to be sent now
    Io_Request_Waits = 0x10,  // a request waits for its reply
    Io_Request_Due = 0x20,    // the request is to be sent (again)
    Io_Request_Sent = 0x40,   // the datagram in flight is the request
};

// A frame point as callers pass it: X and Y offset binary, six colour channels with the
// 8-bit level in the high byte, two words kept 0.
struct NetPoint {
    uint16_t x = 0x8000;
    uint16_t y = 0x8000;
    uint16_t red = 0, green = 0, blue = 0, intensity = 0, user1 = 0, user2 = 0;
    uint16_t spare0 = 0, spare1 = 0;
};
static_assert(sizeof(NetPoint) == 20);

struct CommandKind {
    uint32_t timeout_ms = 0;
    uint32_t attempts = 0;
    uint32_t cipher_flags = 0;
};

struct LatencyBucket {
    uint32_t upper_bound_ms = 0;
    Shared<uint32_t> count;
};

// Written by the I/O thread; frame_counter, all_sent and done are also read by callers of
// the buffer status.
struct FrameSlot {
    uint16_t frame_number = 0;
    Shared<uint32_t> frame_counter = 0;
    uint16_t slice_count = 0;
    uint32_t acked_mask = 0;
    uint32_t sent_mask = 0;
    uint32_t scan_rate = 0;
    uint16_t point_count = 0;
    uint16_t duration_ms = 0;
    int16_t drain_countdown = -1;
    uint32_t due_time = 0;
    uint8_t in_use = 0;
    uint8_t wrapped = 0;
    Shared<uint8_t> all_sent = 0;
    uint8_t all_acked = 0;
    Shared<uint8_t> done = 0;
    uint8_t next_slice = 0;
};

// A ring of laser-signal samples of 6 or 9 bytes: every device has one for the samples it
// sends us (its input ring, filled by the sampler receiver) and one for the samples we stream
// to it (its output ring, read by its I/O thread). The bytes live in the device record and
// are allocated when the records are set up; positions are byte offsets from the ring's
// first byte, indices count samples in the sender's running count.
//
// Writer and readers are different threads (receiver, recorder file thread, I/O thread,
// window timer), so every word is atomic; readers trust the bytes before the written
// position only.
struct SampleRing {
    uint8_t* data = nullptr;  // the ring's bytes (set by Init_Device_Record)
    Shared<uint32_t> started = 0; // bit 0: the first packet has come
    // The expected index: the index of the next sample expected, i.e. the total written.
    Shared<uint64_t> total_written = 0;
    // The read index: the consumer's position (samples sent, or taken by the recorder).
    Shared<uint64_t> total_sent = 0;
    Shared<uint32_t> first_index = 0;     // first sample index of the first packet
    Shared<uint32_t> last_index = 0;      // first sample index of the latest packet
    Shared<uint32_t> first_time_mark = 0; // device time mark (ms) of the first packet
    Shared<uint32_t> last_time_mark = 0;  // and of the latest one
    Shared<uint32_t> write_position = 0;  // write pointer
    Shared<uint32_t> read_position = 0;   // read pointer
    Shared<uint32_t> ring_start = 0;      // data start
    Shared<uint32_t> ring_end = static_cast<uint32_t>(kSampleRingBytes); // data end
    // The lost-at index: where the last gap began. The output ring's I/O thread adds it to
    // the total written per packet sent (its "step"), so only input rings count losses.
    Shared<uint32_t> step = 0;
    Shared<uint32_t> samples_received = 0;
    Shared<uint32_t> packets_received = 0;
    Shared<uint32_t> lost_packets = 0;
    Shared<uint32_t> last_sequence = 0;
    Shared<uint32_t> restored_packets = 0; // resent packets that filled the last gap
    Shared<uint16_t> late_packets = 0;     // packets too old to place since the ring started
    Shared<uint8_t> resync = 0;            // set: the next sequence number is not checked
    Shared<uint8_t> bytes_per_sample = 6;  // 6 or 9; 0 for a format without sample bytes
    Shared<uint8_t> enabled = 1;
};

struct EncodedFrameHeader {
    uint32_t points = 0;
    uint32_t rate = 0;
    uint32_t mode = 0;
    uint32_t length = 0;
    uint32_t frame_counter = 0;
};

// Everything of the record that "zero the record" clears: plain fields and small arrays.
struct NetDeviceData {
    uint32_t ip = 0; // network order
    std::array<uint8_t, 6> mac_address{};
    std::array<uint8_t, 32> info_request{};
    uint16_t max_packet_size = 0;
    std::array<uint8_t, kReplyBufferSize> reply_buffer{};
    std::array<CommandKind, kCommandKinds> kind_table{};
    uint32_t packet_id = 0; // I/O thread
    Shared<uint16_t> reply_header_length = 0;
    Shared<uint16_t> reply_header_form = 0;
    Shared<uint8_t> io_stop = 0;
    uint8_t flash_layout = 0;
    uint32_t device_clock = 0;
    Shared<uint8_t> link_ok = 0;
    uint8_t cipher_channel = 0;
    Shared<uint32_t> device_status_value = 0;
    Shared<uint16_t> reply_word_26 = 0;
    uint16_t frame_point_count = 0;
    uint32_t frame_rate = 0;
    uint16_t frame_new = 0;
    uint16_t frame_number = 0;
    SampleRing sampler_receive_ring;
    SampleRing sample_send_ring;
    uint16_t audio_tick = 0;
    uint16_t audio_pacing = 0;
    Shared<uint16_t> sample_catch_up = 0;
    std::array<LatencyBucket, kLatencyBuckets> latency_histogram{};
    Shared<uint32_t> lost_replies = 0;
    Shared<double> Ping_Time = 0.0;
    double ping_smoothing = 0.0;
    Shared<uint32_t> stat_send_cnt = 0;
    Shared<uint32_t> stat_send_reply_requests = 0;
    Shared<uint32_t> stat_recv_cnt = 0;
    // Ours: received datagrams dropped (short, cut, unmatched, failing the reply check) and
    // datagrams from another sender than the device.
    Shared<uint32_t> stat_recv_dropped = 0;
    Shared<uint32_t> stat_recv_foreign = 0;
    Shared<uint32_t> stat_start_time = 0;
    Shared<uint32_t> stat_stm32_recv_cnt = 0;
    Shared<uint32_t> stat_stm32_send_cnt = 0;
    Shared<uint32_t> stat_frame_repetitions = 0;
    Shared<uint32_t> stat_debug = 0;
    Shared<int> current_slot = 0; // index into frame_slots
    Shared<int> acked_slot = 0;
    EncodedFrameHeader encoded_frame;
    Shared<uint32_t> frames_submitted = 0;
    Shared<uint8_t> frame_packed = 0;
    Shared<uint16_t> io_state = 0;
    std::array<FrameSlot, kFrameSlots> frame_slots{};
    uint8_t* request = nullptr; // the caller's request buffer (words 0 and 1 are cleared on hand-over)
    uint16_t request_length = 0;
    Shared<uint16_t> reply_length = 0;
    uint8_t request_kind = 0;
    Shared<uint8_t> stream_mode = 0;
    Shared<uint8_t> dmx_changed = 0;
    Shared<uint16_t> dmx_in_length = 0;
    uint32_t dmx_sent_time = 0;
    Shared<uint8_t> is_open = 0;
    char id_text[32] = {};
    char ip_text[20] = {};
    char friendly_name[32] = {};
    uint8_t storage_generation = 0;
    Shared<uint16_t> status_flags = 0;
    uint32_t bootloader_number = 0;
    uint32_t firmware_number = 0;
    int32_t hardware_version = 0;
    Shared<uint32_t> mode_marker = 0;
    Shared<uint32_t> operating_state = 0;
    std::array<uint32_t, 3> identity{};
    uint32_t device_ram_base = 0;
    uint32_t id_word_key = 0;
    std::array<uint8_t, kHostBlockBytes> host_block{};
    std::array<uint32_t, 4> device_key{};
    uint32_t raw_point_limit = 0;
    uint32_t device_frame_buffer = 0;
    uint32_t max_scan_rate = 0;
    std::array<uint32_t, 4> stream_state{};           // Cipher_Next_Word's generator
    std::array<Shared<uint32_t>, 4> stream_seed{};    // written by link set-up, read by the I/O thread
    std::array<uint32_t, 2> cipher_channels{};
    uint16_t raw_bytes_per_point = 0;
    uint16_t no_frame_yet = 0;
    uint16_t dip_switches = 0;
    std::array<uint8_t, kDmxInBytes> dmx_in{};
    std::array<uint8_t, kDmxOutBytes> dmx_out{};
    uint32_t dmx_in_address = 0;
    uint32_t dmx_out_address = 0;
    uint16_t dmx_in_size = 0;
    uint16_t dmx_out_size = 0;
    uint8_t stream_channel = 0;
    uint8_t variant_flag = 0;
    uint16_t storage_sequence = 0;
    Shared<uint32_t> last_reply_time = 0;
    Shared<uint8_t> connection_mode = 0;
    Shared<uint8_t> sampler_keepalive = 0;
    std::array<uint8_t, kDataSetBytes> NVMY_Data{};
    uint32_t data_set_address = 0;
    uint16_t data_set_status = 0;
    uint8_t colour_channels = 0;
    // The flash's read-out protection level and write protection, read at start-up.
    int32_t flash_protection_level = 0;
    int32_t flash_write_protection = 0;
    // The projector corrections: set once per run, kept through a loss and reopening.
    zellforn::ProjectorParameters ProjectorParameters;
};

// One device record: the data above, its buffers, socket, I/O thread and synchronisation.
struct NetDevice : NetDeviceData {
    NetDevice();
    ~NetDevice();
    NetDevice(const NetDevice&) = delete;
    NetDevice& operator=(const NetDevice&) = delete;

    // Allocated by Init_Device_Record; cleared by a reset, never freed.
    std::vector<NetPoint> frame_points;
    std::vector<uint8_t> encoded_frame_data;
    std::vector<uint8_t> sampler_receive_bytes;
    std::vector<uint8_t> sample_send_bytes;

    io::UdpSocket socket; // used by the I/O thread alone while it runs
    std::recursive_timed_mutex command_mutex;
    std::timed_mutex stream_mutex;
    std::mutex dmx_mutex; // dmx_out between ZF_Send_Dmx and the I/O thread's DMX datagram; dmx_in between the thread and its readers
    AutoResetEvent frame_event;
    AutoResetEvent dmx_event;
    AutoResetEvent frame_done_event;
    AutoResetEvent request_event;
    AutoResetEvent reply_event;
    std::thread io_thread;
    Doorbell io_doorbell;       // wakes the I/O thread for events, ticks and stop
    TickTarget io_ticks;        // the I/O thread's tick input
    AutoResetEvent io_started;  // the I/O thread has started and takes ticks
    Shared<bool> io_running = false;
    // The socket's two ends while the I/O thread runs (read by test harnesses without
    // touching the socket itself).
    Shared<uint32_t> socket_peer_address = 0;
    Shared<uint16_t> socket_peer_port = 0;
    Shared<uint16_t> socket_local_port = 0;
    Shared<bool> io_waiting = false; // the I/O thread sleeps in its event wait with nothing left to handle
};

// The 16 slots and the handle tables.
extern std::array<NetDevice, kDeviceSlots> NetDevices;
extern std::array<Shared<int32_t>, kDeviceSlots> HandleTable; // entry h-1: slot+1, 9999 free, -(slot+1) lost
extern std::array<Shared<int32_t>, kDeviceSlots> SlotHandles; // entry s: handle, 0 none, -(handle) lost
extern std::recursive_timed_mutex OpenCloseMutex;
extern Shared<double> GlobalMasterLevel;
extern uint32_t TimerResolution;
extern uint8_t DriverInitialised;
extern Shared<uint16_t> DriverRunning;
extern std::array<uint32_t, 4> GlobalPacketKey; // built at run time from the protocol settings
// The handles of the devices in the window's device chooser (filled by the start-up).
extern std::array<int32_t, kDeviceSlots> OpenDeviceHandles;
extern int OpenDeviceCount;

// Slot 0..15 of a usable open handle, else 9999.
int32_t Get_Device_Index(int32_t handle);
NetDevice* Get_Device_Record(int32_t handle);
// The slot's handle; 0 for none and for a slot whose device waits to be reopened.
int32_t Get_Slot_Handle(int32_t slot);
void Rebuild_Slot_Handles();
// The handle of the chooser's entry `list_index`; 0 for a position outside the list.
int32_t Get_Device_Handle(int32_t list_index);
int32_t Int_Abs(int32_t value);
// Usable: the link is up, the bootloader answers, or the device runs a stand-alone mode.
bool Device_Usable(const NetDevice& device);

// Gives a zeroed record its defaults.
void Init_Device_Record(int32_t slot);
// Zeroes a record (its data and buffers); its thread, socket and mutexes are left alone.
void Clear_Device_Record(int32_t slot);
// The record part of the driver's start: every handle free, every record zeroed and given
// its defaults, the slot handles rebuilt. Devices must be closed.
void Init_Driver_Records();
// Builds the global packet key from the protocol settings.
void Build_Global_Packet_Key();

// The driver's pseudo-random numbers, 0 to 32767.
void Driver_Seed_Random(uint32_t seed);
uint32_t Driver_Random();

// The command kind table every record starts with.
const std::array<CommandKind, kCommandKinds>& Default_Command_Kinds();

} // namespace zellforn
