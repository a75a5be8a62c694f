#pragma once
// An emulated network laser interface on UDP: it answers discovery and info, keeps a RAM
// and a flash model (uniform pages or sectors), switches between bootloader and application,
// records control records and setup values, and can inject faults into its replies. Tests
// start it in-process on 127.0.0.1 with a free port; `zellforn-emulator` runs it by hand.
#include "nettool/driver/DevicePackets.h"
#include "nettool/driver/SyncObjects.h"
#include "nettool/emulator/DeviceCipher.h"
#include "nettool/emulator/EmulatedSdCard.h"
#include "nettool/emulator/EmulatedStream.h"
#include "nettool/emulator/SamplerEmulation.h"
#include "platform/io/UdpSocket.h"

#include <array>
#include <bitset>
#include <chrono>
#include <cstddef>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace emu {

inline constexpr uint32_t kFlashBase = 0x08000000;

// What happens to one reply.
enum class ReplyAction {
    Send,
    Drop,     // never sent
    Hold,     // kept until ReleaseHeld()
    Truncate, // sent without its last bytes
    Garble,   // sent with bytes changed after enciphering
};

// The state of one stored copy of the device data set.
enum class DataSetState {
    Valid,   // stamped correctly
    Damaged, // a byte changed after stamping
    Erased,  // every byte 0xFF
};

struct DataSetCopy {
    DataSetState state = DataSetState::Valid;
    uint32_t store_counter = 1;
};

struct EmulatorConfig {
    uint32_t bind_address = io::Ipv4Loopback();
    uint16_t port = 0; // 0: any free port
    bool application = true; // the application firmware answers (else the bootloader)
    uint32_t bootloader_number = 2012091600;
    uint32_t firmware_number = 2018100100;
    std::array<uint32_t, 3> identity{0x11223344u, 0x55667788u, 0x99AABBCCu};
    uint32_t info_word_a = 1;
    uint32_t info_word_b = 1;
    int32_t hardware_version = 3;
    std::string friendly_name = "Emulated";
    uint16_t operating_state = 1;
    uint16_t status_flags = 0;
    uint16_t id_word_key = 0x1234;
    uint16_t dip_switches = 0;
    uint8_t flash_layout = 1;       // 1: 2048-byte pages (512 KB), 2: twelve sectors (1 MB)
    bool long_info_reply = false;   // 232-byte info reply carrying the flash layout (32-byte header form)
    uint8_t colour_byte = 6;
    uint8_t variant_byte = 0;
    uint32_t ram_base = 0x20000000;
    uint32_t ram_size = 0x20000;
    uint32_t restart_silence_ms = 0; // silence after a mode switch (real time)
    size_t discovery_reply_length = 152;
    uint8_t setup_save_answer = 1;
    // The two data-set copies in flash (0x08020000 and 0x0807F800), holding the friendly name.
    DataSetCopy data_set_a;
    DataSetCopy data_set_b;
    // Replies repeat the packet id at bytes 8..11 and the command code at byte 14, bytes the
    // protocol leaves to the device (off: they are 0), for hosts set to check the copy.
    bool echo_packet_id = false;
    // A mode switch restarts the device: it then ignores every request until discovery has
    // found it again (the host sees the restart through its watchdog; no real time involved).
    bool restart_until_discovery = false;
    // The SD card: record generation, and whether a card is inserted.
    uint8_t storage_generation = 2;
    bool sd_card_present = true;
    // --- sampler mode (SamplerEmulation.cpp): the host's sample port, the sample size, and
    // whether the pattern streams by itself in real time while in sampler mode (by hand).
    uint16_t sample_port = kHostSamplePort;
    uint8_t sample_bytes = 6;
    bool sampler_stream = false;
};

// Data-set copy addresses in the emulated flash.
inline constexpr uint32_t kDataSetAddressA = 0x08020000;
inline constexpr uint32_t kDataSetAddressB = 0x0807F800;
inline constexpr size_t kDataSetSize = 2048;
using DataSetBytes = std::array<uint8_t, kDataSetSize>;

// A data set as the device stores it: `name` at offset 272, the store counter at 8, the
// check sum at 0 and its complement at 2044 (computed here, independently of the driver).
DataSetBytes Build_Emulated_Data_Set(const std::string& name, uint32_t store_counter, DataSetState state);

// A boot and flash request as the device read it.
struct FlashRecord {
    uint16_t sub_command = 0;
    uint32_t a = 0, b = 0;
    uint16_t c = 0;
    uint32_t d = 0, e = 0;
};

struct RequestRecord {
    uint8_t command = 0;
    uint16_t flags = 0;
    uint32_t packet_id = 0;
    uint32_t argument = 0;
    uint16_t length = 0;
    uint16_t read_count = 0; // memory reads: the bytes asked for
};

// Datagrams handled from, and sent to, one host endpoint.
struct PeerCounts {
    uint32_t processed = 0;
    uint32_t sent = 0;
};

// Everything about an emulated device that requests, faults and tests change: all of it
// apart from its configuration, socket, threads and their synchronisation, so that
// DeviceEmulator::Reset can put it back at once and nothing is left out.
struct DeviceEmulatorState {
    struct Delayed {
        std::chrono::steady_clock::time_point due;
        std::vector<uint8_t> bytes;
        io::Ipv4Endpoint to;
    };

    bool application_ = true;
    uint16_t operating_state_ = 0;
    uint16_t status_flags_ = 0;
    std::vector<uint8_t> ram_;
    std::vector<uint8_t> flash_;
    // Blocks of the flash handed out for writing since the last reset.
    static constexpr size_t kFlashBlockBytes = 2048;
    static constexpr size_t kFlashBlocks = 0x100000 / kFlashBlockBytes;
    std::bitset<kFlashBlocks> flash_written_;
    size_t flash_written_first_ = kFlashBlocks, flash_written_last_ = 0; // the span of the set bits
    std::set<uint32_t> wrong_bytes_;
    bool flash_locked_ = true;
    uint8_t read_protection_ = 0;
    std::vector<zellforn::ControlRecord> control_records_;
    std::function<void(const zellforn::ControlRecord&)> control_listener_;
    std::array<uint8_t, zellforn::kSetupBlockLength> setup_values_{};
    std::vector<uint8_t> dmx_input_;
    bool reply_has_dmx_ = false;
    std::array<uint32_t, 4> device_key_{};
    std::chrono::steady_clock::time_point silent_until_{};
    bool silent_ = false;
    bool restarting_ = false;
    std::map<uint64_t, PeerCounts> peer_counts_;
    uint32_t received_count_ = 0;
    uint32_t write_count_ = 0;

    std::deque<ReplyAction> script_;
    int drop_every_ = 0, truncate_every_ = 0, garble_every_ = 0;
    size_t truncate_bytes_ = 1;
    uint32_t reply_counter_ = 0;
    uint32_t delay_ms_ = 0;
    std::vector<std::pair<std::vector<uint8_t>, io::Ipv4Endpoint>> held_;
    std::vector<Delayed> delayed_;
    io::Ipv4Endpoint last_peer_;
    bool have_peer_ = false;

    EmulatedStream stream_;
    EmulatedSdCard sd_card_;
    bool awaiting_discovery_ = false;
    std::vector<FlashRecord> flash_log_;
    uint32_t busy_polls_ = 0;
    uint32_t unerased_address_ = 0, unerased_bytes_ = 0;
    uint32_t failing_program_ = 0;
    uint32_t write_protection_ = 0;

    SamplerEmulation sampler_; // sampler mode (SamplerEmulation.cpp)

    std::vector<RequestRecord> requests_;
    uint32_t processed_ = 0;
    uint32_t sent_ = 0;
    uint32_t rejected_ = 0;
};

class DeviceEmulator : private DeviceEmulatorState {
public:
    explicit DeviceEmulator(EmulatorConfig config = {});
    ~DeviceEmulator();
    DeviceEmulator(const DeviceEmulator&) = delete;
    DeviceEmulator& operator=(const DeviceEmulator&) = delete;

    bool Start();
    void Stop();
    io::Ipv4Endpoint Endpoint() const;
    // Back to the state a new emulator of its configuration starts in: memory, mode,
    // records, counters, faults, held and delayed replies, the SD card, the frame listener.
    // The socket, its port and the thread stay, so many short sessions can share one
    // emulator. Datagrams not handled yet are handled afterwards.
    void Reset();

    // --- device state
    bool InApplication() const;
    void SetApplication(bool application);
    void SetOperatingState(uint16_t state);
    void SetStatusFlags(uint16_t flags);
    void SetHardwareVersion(int32_t version);
    // Bytes of the discovery reply (88 to 151: no hardware version and no name).
    void SetDiscoveryReplyLength(size_t length);
    // --- data set copies (0: copy A, 1: copy B)
    void SetDataSetCopy(int copy, const DataSetCopy& state);
    // Stores raw bytes as they stand (the caller stamps them or not).
    void StoreDataSet(int copy, const DataSetBytes& bytes);
    DataSetBytes DataSet(int copy) const;
    // --- restart: silent to everything (discovery too) from BeginRestart until
    // FinishRestart, which comes back at `new_address` (0: the same one) on the same port
    // with the same identity and flash, its RAM cleared.
    void BeginRestart();
    bool FinishRestart(uint32_t new_address = 0);
    bool Restarting() const;
    // Datagrams handled from, and sent to, one host endpoint (address 0: any address).
    using PeerCounts = emu::PeerCounts;
    PeerCounts CountsFor(const io::Ipv4Endpoint& host) const;
    // Direct access to the memory model (no protocol); false outside RAM and flash.
    bool ReadMemory(uint32_t address, uint8_t* out, size_t length) const;
    bool WriteMemory(uint32_t address, const uint8_t* data, size_t length);
    // Bytes written to these addresses by the host are kept inverted (a faulty memory).
    void SetWrongBytes(const std::vector<uint32_t>& addresses);
    std::vector<zellforn::ControlRecord> ControlRecords() const;
    std::array<uint8_t, zellforn::kSetupBlockLength> SetupValues() const;
    void SetSetupValues(const std::array<uint8_t, zellforn::kSetupBlockLength>& values);
    // DMX input appended to every stream reply (empty: none).
    void SetDmxInput(const std::vector<uint8_t>& values);
    // The key built in the last info exchange.
    std::array<uint32_t, 4> DeviceKey() const;
    bool FlashLocked() const;
    uint8_t ReadProtection() const;

    // --- streaming: frames are shown when their last slice comes, or held until released
    void SetHoldFrames(bool hold);
    size_t ReleaseFrames(size_t count = SIZE_MAX);
    std::vector<DecodedFrame> FramesShown() const;
    std::vector<SliceRecord> Slices() const;
    std::vector<std::vector<uint8_t>> DmxFrames() const;
    std::vector<SamplePacket> SamplePackets() const;
    // The last sample packet's datagram as it came, scrambled.
    std::vector<uint8_t> LastSampleDatagram() const;
    // Called on the emulator's thread for every frame shown.
    void SetFrameListener(std::function<void(const DecodedFrame&)> listener);
    // Called on the emulator's thread for every control record taken (the link set up,
    // the host's closing record), under the emulator's lock: it must not call the emulator.
    void SetControlListener(std::function<void(const zellforn::ControlRecord&)> listener);

    // --- flash
    std::vector<FlashRecord> FlashRequests() const;
    // Flash status query 1 answers busy this many times.
    void SetBusyPolls(uint32_t polls);
    // An erase of the page or sector starting at `address` leaves its first `bytes` bytes 0.
    void SetUnerasedBytes(uint32_t address, uint32_t bytes);
    // A program request whose target is `address` programs nothing (0: none fails).
    void SetFailingProgram(uint32_t address);
    void SetReadProtection(uint8_t raw);
    void SetWriteProtection(uint32_t value);

    // --- SD card: changed and read under the emulator's lock
    void EditSdCard(const std::function<void(EmulatedSdCard&)>& edit);
    EmulatedSdCard SdCard() const;

    // --- faults
    // The next replies take these actions in order; afterwards the steady rules apply.
    void ScriptReplies(const std::vector<ReplyAction>& actions);
    void SetDropEvery(int n);      // every n-th reply is dropped (0: none)
    void SetTruncateEvery(int n);  // every n-th reply is cut
    void SetGarbleEvery(int n);    // every n-th reply is damaged
    void SetTruncateBytes(size_t n); // bytes a cut removes (default 1)
    void SetReplyDelayMs(uint32_t ms); // every reply goes out this much later (real time)
    void SetSilent(bool silent);   // no reply to anything but discovery
    // Sends the first `count` held replies in order; returns how many went out.
    size_t ReleaseHeld(size_t count = SIZE_MAX);
    // Copies of the held replies as they would go out (enciphered).
    std::vector<std::vector<uint8_t>> HeldReplies() const;
    // Sends raw bytes to the host of the last request; false when none is known yet.
    bool InjectDatagram(const std::vector<uint8_t>& bytes);

    // --- production programming hooks (ProductionEmulation.cpp)
    // Unplugged: it answers nothing, discovery included, until PowerUp.
    void Unplug();
    // Plugged in again: a power-on start, into the application when one is programmed (else
    // the boot loader), flash locked and RAM cleared; flash contents and protection kept.
    void PowerUp();
    void SetDipSwitches(uint16_t dip_switches);
    void SetSdCardPresent(bool present);
    // The firmware number the info reply gives now (a programmed image names its own).
    uint32_t FirmwareNumber() const;
    // --- sampler mode (SamplerEmulation.cpp)
    bool SamplerMode() const;
    uint32_t SamplerSwitchedOn() const; // control records that switched it on
    // Sends `datagrams` in-order pattern datagrams of `count` samples to the host's sample
    // port now; false when not in sampler mode or a send failed.
    bool StreamSamplePattern(size_t datagrams, uint16_t count = 200);
    // Sends the script's datagrams in order (in sampler mode only).
    bool SendSampleScript(const std::vector<SampleDatagramPlan>& script);
    // The next pattern sample index (scripts are built around it).
    uint32_t NextSampleIndex() const;

    // --- observation
    std::vector<RequestRecord> Requests() const;
    void ClearRequests();
    uint32_t Processed() const; // datagrams received and fully handled
    uint32_t Sent() const;      // datagrams sent (replies, released, injected)
    uint32_t Rejected() const;  // requests that could not be deciphered
    bool WaitProcessed(uint32_t count, int timeoutMs) const;

private:
    void Run();
    void Handle(uint8_t* packet, size_t length, const io::Ipv4Endpoint& from);
    void Answer_Discovery(const uint8_t* packet, size_t length, const io::Ipv4Endpoint& from);
    std::vector<uint8_t> Dispatch(const uint8_t* packet, size_t length, bool& reply);
    std::vector<uint8_t> Reply_Of(size_t payload_length) const;
    std::vector<uint8_t> Info_Reply(const uint8_t* packet, size_t length);
    std::vector<uint8_t> Flash_Reply(const uint8_t* packet, size_t length, bool& reply);
    std::vector<uint8_t> Stream_Reply(uint32_t slice_mask = 0);
    void Finish_Header(std::vector<uint8_t>& reply, const uint8_t* request) const;
    void Deliver(std::vector<uint8_t> reply, const io::Ipv4Endpoint& to);
    void Send_Now(const std::vector<uint8_t>& bytes, const io::Ipv4Endpoint& to);
    void Send_Due();
    bool Write_From_Host(uint32_t address, const uint8_t* data, size_t length, bool flash_program);
    uint8_t* Memory_At(uint32_t address, size_t length);
    const uint8_t* Memory_At(uint32_t address, size_t length) const;
    int Header_Length() const;
    // Production hooks (ProductionEmulation.cpp): the switch word of the info reply (DIP
    // switches, bit 10 the SD card), the firmware number, and the restart a mode switch makes.
    uint16_t Switch_Word() const;
    uint32_t Firmware_Number() const;
    void Restart_Into(bool application);
    int Frame_Channels() const;
    DeviceKeys Keys() const;

    EmulatorConfig config_;
    io::UdpSocket socket_;
    zellforn::Doorbell wake_;
    std::thread thread_;
    bool stop_ = false;

    mutable std::mutex mutex_;
    mutable std::condition_variable processed_cv_;

    // The data-set copies a new emulator's flash holds, built from config_ once.
    std::array<DataSetBytes, 2> initial_data_sets_{};
    // Puts the device state back as the constructor makes it from config_ (mutex_ held, or
    // before the thread starts); the memory keeps its allocation.
    void Reset_State();

    // --- sampler mode (SamplerEmulation.cpp)
    void Sampler_Stream_Loop();
    bool Send_Samples_Locked(const std::vector<uint8_t>& datagram);
    std::thread sampler_thread_;
    bool sampler_stop_ = false;
    std::condition_variable sampler_cv_;
};

} // namespace emu
