/*
 * Plays the device's end of the datagram protocol over a socket, with its own RAM, flash and fault
 * settings. One thread receives each datagram, deciphers it, lets a command handler build the
 * payload, then fills the header, enciphers the reply and passes it through the fault script
 * before sending. The mutex guards the state shared with the caller's threads: public methods take
 * it, while the private handlers, Send_Now and Memory_At expect it to be held already. Start and
 * Stop bracket the threads, and a restart is a Stop followed by a Start with RAM cleared and flash
 * kept.
 */
#include "nettool/emulator/DeviceEmulator.h"

#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/TickSource.h"
#include "nettool/driver/WireFormat.h"

#include <poll.h>

#include <algorithm>
#include <bitset>
#include <cstring>

namespace emu {

using zellforn::Get16;
using zellforn::Get32;
using zellforn::Put16;
using zellforn::Put32;

namespace {

constexpr size_t kReceiveCapacity = 2048;
constexpr uint32_t kPageBytes = 2048;
constexpr uint32_t kSectorStartKb[12] = {0, 16, 32, 48, 64, 128, 256, 384, 512, 640, 768, 896};
// Each start plus its size gives the next start, and the last sector ends at 896 + 128 = 1024 KB,
// the whole flash of layout 2. The two tables must change together.
constexpr uint32_t kSectorSizeKb[12] = {16, 16, 16, 16, 64, 128, 128, 128, 128, 128, 128, 128};


// Port in the low 16 bits, address above it: 0x7F000001 with port 0x1234 gives 0x7F0000011234.
// CountsFor relies on this to pick out the port alone.
uint64_t Peer_Key(const io::Ipv4Endpoint& e) { return (uint64_t(e.address) << 16) | e.port; }

uint32_t Data_Set_Copy_Address(int copy) { return copy == 0 ? kDataSetAddressA : kDataSetAddressB; }

} // namespace

// Makes the image of one stored copy. An erased copy is all 0xFF and carries no sums; the others
// hold the counter, the name cut to 32 bytes, and a checksum at both ends.
DataSetBytes Build_Emulated_Data_Set(const std::string& name, uint32_t store_counter, DataSetState state) {
    DataSetBytes bytes;
    if (state == DataSetState::Erased) {
        bytes.fill(0xFF);
        return bytes;
    }
    bytes.fill(0);
    Put32(bytes.data() + 8, store_counter);
    std::memcpy(bytes.data() + 272, name.data(), std::min<size_t>(name.size(), 32));
    bytes[53] = 255 - 1; // expert mode: DHCP with AutoIP fallback
    bytes[52] = 0xFF;    // bridge watchdog disabled
    uint32_t sum = 0;
    // The sum covers the words from offset 4 up to 2040, leaving out the two words that hold the
    // sum and its complement. Every field must therefore be written before this loop.
    for (size_t offset = 4; offset < 2044; offset += 4) sum += Get32(bytes.data() + offset);
    Put32(bytes.data(), sum);
    Put32(bytes.data() + 2044, ~sum);
    // Flipped after the sums are stored, so the contents no longer match them.
    if (state == DataSetState::Damaged) bytes[1000] ^= 0x40;
    return bytes;
}

// Both images are built once, before Reset_State copies them into flash. A later reset therefore
// brings back these first images, not what was stored since.
DeviceEmulator::DeviceEmulator(EmulatorConfig config) : config_(std::move(config)) {
    const DataSetCopy copies[2] = {config_.data_set_a, config_.data_set_b};
    for (int copy = 0; copy < 2; ++copy)
        initial_data_sets_[copy] = Build_Emulated_Data_Set(config_.friendly_name, copies[copy].store_counter, copies[copy].state);
    Reset_State();
}

void DeviceEmulator::Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    Reset_State();
}

// Takes no lock itself: Reset holds the mutex around it, and in the constructor no other thread
// exists yet.
void DeviceEmulator::Reset_State() {
    // The memory's buffers are kept: a megabyte is allocated once, and only the flash blocks
    // handed out for writing since are erased again.
    std::vector<uint8_t> ram = std::move(ram_), flash = std::move(flash_);
    // Copied out now because the assignment below clears the record of written blocks along with
    // the rest of the state.
    const std::bitset<kFlashBlocks> written = flash_written_;
    const size_t first = flash_written_first_, last = flash_written_last_;
    // Assigning through the base reference puts only the DeviceEmulatorState part back to its
    // defaults, so a field added there is reset without further code here. What comes from the
    // configuration has to be set again below.
    static_cast<DeviceEmulatorState&>(*this) = DeviceEmulatorState{};
    ram.assign(config_.ram_size, 0);
    const size_t flash_size = config_.flash_layout == 2 ? 0x100000 : 0x80000;
    if (flash.size() != flash_size) {
        flash.assign(flash_size, 0xFF);
    } else {
        // The range bounds the scan and the bitset decides block by block, so flash that was not
        // handed out for writing is not filled again.
        for (size_t b = first; b <= last && b * kFlashBlockBytes < flash_size; ++b)
            if (written[b]) std::fill_n(flash.begin() + static_cast<std::ptrdiff_t>(b * kFlashBlockBytes), kFlashBlockBytes, 0xFF);
    }
    ram_ = std::move(ram);
    flash_ = std::move(flash);
    application_ = config_.application;
    operating_state_ = config_.operating_state;
    status_flags_ = config_.status_flags;
    sd_card_.generation = config_.storage_generation;
    sd_card_.present = config_.sd_card_present;
    sampler_.host_port = config_.sample_port; // sampler mode hook
    // Any setting other than 9 means 6 bytes per sample.
    sampler_.bytes_per_sample = config_.sample_bytes == 9 ? 9 : 6;
    // Written past Memory_At, so that a reset's own writes mark no block.
    for (int copy = 0; copy < 2; ++copy)
        std::memcpy(flash_.data() + (Data_Set_Copy_Address(copy) - kFlashBase), initial_data_sets_[copy].data(), kDataSetSize);
}

// The threads use this object, and destroying a std::thread that is still joinable ends the
// program, so both must be joined first.
DeviceEmulator::~DeviceEmulator() { Stop(); }

// Calling it while running changes nothing and returns true. False means that the socket could not
// be opened, and then no thread has been started.
bool DeviceEmulator::Start() {
    if (thread_.joinable()) return true;
    if (!socket_.Open(config_.bind_address, config_.port, true)) return false;
    socket_.SetBroadcast(true);
    // Cleared before the thread exists; left set by an earlier Stop, it would make Run return at
    // once.
    stop_ = false;
    thread_ = std::thread([this] { Run(); });
    if (config_.sampler_stream) { // sampler mode hook: the pattern by hand
        sampler_stop_ = false;
        sampler_thread_ = std::thread([this] { Sampler_Stream_Loop(); });
    }
    return true;
}

// Ends the sampler thread, then the receiving thread, and closes the socket only when neither can
// use it any more. It must not be called from a listener: that runs on the receiving thread with
// the mutex held, and the thread would wait for itself.
void DeviceEmulator::Stop() {
    if (sampler_thread_.joinable()) { // sampler mode hook
        {
            // The flag changes under the mutex, but the join happens after it is released, since a
            // thread that needs the mutex to finish could otherwise not end.
            std::lock_guard<std::mutex> lock(mutex_);
            sampler_stop_ = true;
        }
        sampler_cv_.notify_all();
        sampler_thread_.join();
    }
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        // Run may be in poll without a time limit, where setting the flag alone would not be
        // noticed.
        wake_.Ring();
        thread_.join();
    }
    socket_.Close();
}

// A socket bound to every interface reports the wildcard address, which is no destination, so
// loopback is given for hosts on this machine.
io::Ipv4Endpoint DeviceEmulator::Endpoint() const {
    io::Ipv4Endpoint e = socket_.LocalEndpoint();
    if (e.address == io::Ipv4Any()) e.address = io::Ipv4Loopback();
    return e;
}

// The receiving thread: works out how long it may sleep, waits for a datagram or the wake signal,
// handles everything that has arrived, then sends the delayed replies that are due.
void DeviceEmulator::Run() {
    std::vector<uint8_t> buffer(kReceiveCapacity);
    for (;;) {
        int timeout = -1;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_) return;
            if (!delayed_.empty()) {
                const auto now = std::chrono::steady_clock::now();
                auto next = delayed_.front().due;
                // The queue need not be in order of due time: a reply queued with a 500 ms delay
                // can stand before one queued after the delay was set to 10 ms.
                for (const Delayed& d : delayed_) next = std::min(next, d.due);
                // The cast cuts fractions off, so one millisecond is added: a reply due in 2.7 ms
                // waits 3. Without it poll would return early and the loop would spin with a
                // timeout of 0 until the time came.
                timeout = next <= now ? 0
                                      : static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count()) + 1;
            }
        }
        pollfd fds[2] = {{wake_.Fd(), POLLIN, 0}, {socket_.Handle(), POLLIN, 0}};
        ::poll(fds, 2, timeout);
        if (fds[0].revents & POLLIN) wake_.Drain();
        // Empties the socket without waiting. The mutex is taken anew for each datagram, so other
        // threads get a turn between two of them.
        for (;;) {
            const io::ReceiveResult r = socket_.Receive(buffer.data(), buffer.size(), 0);
            if (r.status != io::ReceiveStatus::Datagram) break;
            std::lock_guard<std::mutex> lock(mutex_);
            // During a restart a datagram is swallowed, yet still counted below, so a caller in
            // WaitProcessed does not hang on it.
            if (!restarting_) Handle(buffer.data(), r.length, r.from);
            ++peer_counts_[Peer_Key(r.from)].processed;
            // Counted after Handle, so when WaitProcessed sees the new total, the effects of that
            // datagram are already in the state.
            ++processed_;
            processed_cv_.notify_all();
        }
        std::lock_guard<std::mutex> lock(mutex_);
        Send_Due();
    }
}

// The test groups as (version 5 or layout 2), so either one alone gives 6 channels.
int DeviceEmulator::Frame_Channels() const {
    return config_.hardware_version == 5 || config_.flash_layout == 2 ? 6 : 4;
}

// Depends on which firmware is running, so the length can change when the device switches between
// application and bootloader. Handlers ask for it anew with each request.
int DeviceEmulator::Header_Length() const {
    const uint32_t version = application_ ? config_.firmware_number : config_.bootloader_number;
    return zellforn::Reply_Header_Form_For_Version(version) == 1 ? 32 : 24;
}

// Collected anew for each use because an info request replaces the device key. That request itself
// is still deciphered with the key that was there before it.
DeviceKeys DeviceEmulator::Keys() const {
    const zellforn::ProtocolConstants c = zellforn::Protocol_Constants();
    DeviceKeys k;
    k.packet_key = c.packet_key;
    k.seed = c.stream_seed;
    k.device_key = device_key_;
    return k;
}

// Takes one datagram from raw bytes to delivered reply, deciphering it in place. Called with the
// mutex held.
void DeviceEmulator::Handle(uint8_t* packet, size_t length, const io::Ipv4Endpoint& from) {
    // Discovery is recognised before any deciphering, since it comes in the clear. It is answered
    // even while the device is set silent, and it ends the wait for a discovery that blocks other
    // requests.
    if (length >= zellforn::kDiscoveryRequestLength && Get16(packet + 12) == zellforn::kDiscoveryFlags &&
        packet[14] == zellforn::Command_Discovery) {
        Answer_Discovery(packet, length, from);
        awaiting_discovery_ = false;
        return;
    }
    // Dropped here, a request leaves no record and raises neither the received nor the rejected
    // count.
    if (awaiting_discovery_ || silent_ || std::chrono::steady_clock::now() < silent_until_) return;
    uint32_t reply_channels = 0;
    if (!Decipher_Request(packet, length, Keys(), reply_channels)) {
        ++rejected_;
        return;
    }
    // Remembered only once a request has deciphered; InjectDatagram and the sampler use this
    // address.
    last_peer_ = from;
    have_peer_ = true;
    ++received_count_;

    RequestRecord record;
    record.command = packet[14];
    record.flags = Get16(packet + 12);
    record.packet_id = Get32(packet + 8);
    // Every field read must lie inside this datagram: the buffer still holds the last one's bytes.
    if (length >= zellforn::kRequestHeaderLength) record.argument = Get32(packet + 20);
    record.length = static_cast<uint16_t>(length);
    if (record.command == zellforn::Command_Memory_Read && length >= zellforn::kMemoryReadRequestLength)
        record.read_count = Get16(packet + 24);
    requests_.push_back(record);

    // Bit 0 of the flags asks for an answer. The command is carried out either way, and Dispatch
    // may still withdraw the reply.
    bool reply_wanted = (record.flags & 1) != 0;
    reply_has_dmx_ = false;
    std::vector<uint8_t> reply = Dispatch(packet, length, reply_wanted);
    if (!reply_wanted || reply.empty()) return;
    // The header must be complete before enciphering, which covers everything from byte 4 on. The
    // request is already in the clear here, so its packet id can be copied.
    Finish_Header(reply, packet);
    Encipher_Reply(reply.data(), reply.size(), reply_channels, Keys());
    Deliver(std::move(reply), from);
}

// Answers in the clear, with the identity words XORed with a mask. It sends directly, so scripted
// faults and the reply delay do not touch discovery. The optional parts are filled in only when
// the configured length has room for them.
void DeviceEmulator::Answer_Discovery(const uint8_t* packet, size_t, const io::Ipv4Endpoint& from) {
    const uint32_t mask = zellforn::Protocol_Constants().identity_mask;
    std::vector<uint8_t> reply(std::max<size_t>(config_.discovery_reply_length, 24), 0);
    // Flags take the low 12 bits and the operating state the top 4: state 4 with flags 0x001 gives
    // 0x4001.
    Put16(reply.data() + 22, static_cast<uint16_t>((status_flags_ & 0x0FFF) | (operating_state_ << 12)));
    if (reply.size() >= zellforn::kDiscoveryReplyMin) {
        Put32(reply.data() + 32, config_.info_word_a ^ mask);
        Put32(reply.data() + 36, config_.info_word_b ^ mask);
        for (int i = 0; i < 3; ++i) Put32(reply.data() + 40 + 4 * i, config_.identity[i] ^ mask);
    }
    if (reply.size() >= zellforn::kDiscoveryReplyFull) {
        Put32(reply.data() + 52, static_cast<uint32_t>(config_.hardware_version));
        const size_t n = std::min<size_t>(config_.friendly_name.size(), 31);
        std::memcpy(reply.data() + 72, config_.friendly_name.data(), n);
    }
    io::Ipv4Endpoint to = from;
    // The answer goes to the port named in the request, which may differ from the one it was sent
    // from.
    to.port = Get16(packet + 20);
    Send_Now(reply, to);
}

// A zeroed reply with room for the current header, which Finish_Header fills in later. Handlers
// write their payload from Header_Length() on.
std::vector<uint8_t> DeviceEmulator::Reply_Of(size_t payload_length) const {
    return std::vector<uint8_t>(static_cast<size_t>(Header_Length()) + payload_length, 0);
}

// Fills the fields common to all replies that went through Dispatch. The packet id goes into word
// 0, which the reply cipher leaves in the clear.
void DeviceEmulator::Finish_Header(std::vector<uint8_t>& reply, const uint8_t* request) const {
    const int hl = Header_Length();
    const uint32_t id = Get32(request + 8);
    Put32(reply.data(), id);
    if (config_.echo_packet_id) {
        Put32(reply.data() + 8, id);
        reply[14] = request[14];
    }
    uint16_t flags = status_flags_ & 0x0FFF;
    // The mark for DMX input in the payload depends on the header form: bit 1 of the status word
    // in the long one, bit 5 of byte 20 in the short one.
    if (reply_has_dmx_ && hl == 32) flags |= 0x2;
    if (reply_has_dmx_ && hl == 24) reply[20] |= 0x20;
    Put16(reply.data() + 22, static_cast<uint16_t>(flags | (operating_state_ << 12)));
    if (hl == 32 && reply.size() >= 32) { // the frame shown and its points, in every reply
        Put16(reply.data() + 24, stream_.Shown_Points());
        Put16(reply.data() + 28, stream_.Shown_Number());
    }
}

// Carries out one deciphered request and returns the reply with its header still blank. Several
// commands report by payload length alone: a memory write that worked gives the bare header, a
// refused one 4 extra bytes. Clearing `reply` means that nothing is sent, even if the host asked.
std::vector<uint8_t> DeviceEmulator::Dispatch(const uint8_t* p, size_t n, bool& reply) {
    const int hl = Header_Length();
    switch (p[14]) {
    case zellforn::Command_Info:
        return Info_Reply(p, n);
    case zellforn::Command_Memory_Read: {
        // A refused read is answered with the bare header, which no byte count can match.
        if (n < zellforn::kMemoryReadRequestLength) return Reply_Of(0);
        const uint32_t address = Get32(p + 20);
        const uint16_t count = Get16(p + 24);
        if (count == 0 || count > zellforn::kMemoryChunk || !Memory_At(address, count)) return Reply_Of(0);
        std::vector<uint8_t> r = Reply_Of(count);
        std::memcpy(r.data() + hl, Memory_At(address, count), count);
        return r;
    }
    case zellforn::Command_Memory_Write: {
        // The first test keeps the subtraction in the second from wrapping round for a short
        // packet.
        if (n < zellforn::kRequestHeaderLength || n - zellforn::kRequestHeaderLength > zellforn::kMemoryChunk)
            return Reply_Of(4);
        const size_t count = n - zellforn::kRequestHeaderLength;
        // Counts each write of acceptable size, including one that is refused below; the echo
        // reply reports this number.
        ++write_count_;
        // A write on a stream channel is the DMX output image, answered like every stream packet.
        const bool on_stream = ((Get16(p + 12) >> 2) & 0x3F) != 0;
        // Bits 2 to 7 of the flags hold the stream channel: flags 0x0005 give channel 1, flags
        // 0x0001 give none. The image is recorded before the memory write, so it is kept even if
        // the address is refused.
        if (on_stream) stream_.On_Dmx(p + 24, count);
        if (!Write_From_Host(Get32(p + 20), p + 24, count, false)) return Reply_Of(4);
        return on_stream ? Stream_Reply() : Reply_Of(0);
    }
    case zellforn::Command_Control: {
        zellforn::ControlRecord record;
        uint32_t guard = 0;
        // A request that cannot be parsed or has the wrong guard word reaches neither the record
        // list nor the listener nor the sampler.
        if (!zellforn::Parse_Control_Request(p, n, record, guard) || guard != zellforn::Protocol_Constants().control_guard)
            return Reply_Of(4);
        control_records_.push_back(record);
        // Runs with the mutex held, so the listener must not call a public method that locks it;
        // that would deadlock.
        if (control_listener_) control_listener_(record);
        sampler_.On_Control(record, last_peer_); // sampler mode hook
        return Reply_Of(0);
    }
    case zellforn::Command_Setup: {
        if (n < zellforn::kRequestHeaderLength) return Reply_Of(4);
        const uint32_t sub = Get32(p + 20);
        // Sub-command 2 reads the setup block, 3 replaces it and 1 answers with the configured
        // byte. Only 3 changes anything here, and a request too short for its sub-command falls
        // through to the 4-byte refusal.
        if (sub == 2) {
            std::vector<uint8_t> r = Reply_Of(zellforn::kSetupBlockLength);
            std::copy(setup_values_.begin(), setup_values_.end(), r.begin() + hl);
            return r;
        }
        if (sub == 3 && n >= zellforn::kRequestHeaderLength + zellforn::kSetupBlockLength) {
            std::copy(p + 24, p + 24 + zellforn::kSetupBlockLength, setup_values_.begin());
            return Reply_Of(2);
        }
        if (sub == 1 && n >= zellforn::kRequestHeaderLength + 2) {
            std::vector<uint8_t> r = Reply_Of(2);
            r[hl] = config_.setup_save_answer;
            return r;
        }
        return Reply_Of(4);
    }
    case zellforn::Command_Boot_Flash:
        return Flash_Reply(p, n, reply);
    case zellforn::Command_Poll:
        // The same command has two forms: the exact echo length together with the marker asks for
        // the counters, and anything else is an ordinary status poll.
        if (n == zellforn::kEchoLength && Get16(p + 18) == zellforn::kEchoMarker) {
            std::vector<uint8_t> r = Reply_Of(16);
            Put32(r.data() + hl, received_count_);
            Put32(r.data() + hl + 4, write_count_);
            Put32(r.data() + hl + 8, received_count_ & 1);
            return r;
        }
        return Stream_Reply();
    case zellforn::Command_Frame_Slice:
        if (Get16(p + 12) == 0) { // the sampler keep-alive asks for nothing
            reply = false;
            return {};
        }
        return Stream_Reply(stream_.On_Slice(p, n, Frame_Channels()));
    case zellforn::Command_Sample_Stream: {
        reply = false;
        const size_t before = stream_.samples.size();
        stream_.On_Samples(p, n, zellforn::Protocol_Constants().sample_scramble);
        // Stamped only if a packet was really added; otherwise the time would overwrite that of an
        // older one, or touch an empty list.
        if (stream_.samples.size() > before) stream_.samples.back().arrival_tick = zellforn::Driver_Now_Ms(); // sampler hook
        return {};
    }
    case zellforn::Command_Storage: {
        const std::vector<uint8_t> payload = sd_card_.Handle(p, n);
        if (sd_card_.died) {
            // Pulled out while it worked: no answer, and none to anything after.
            sd_card_.died = false;
            // From here on Run swallows what arrives, as in a restart begun from outside, until
            // the flag is cleared, for instance by FinishRestart.
            restarting_ = true;
            reply = false;
            return {};
        }
        // A short reply (the card still works) is the bare header.
        std::vector<uint8_t> r = Reply_Of(payload.size());
        std::copy(payload.begin(), payload.end(), r.begin() + hl);
        return r;
    }
    default:
        reply = false; // unknown commands: no answer
        return {};
    }
}

std::vector<uint8_t> DeviceEmulator::Info_Reply(const uint8_t* p, size_t n) {
    if (n < zellforn::kInfoRequestLength) return Reply_Of(4);
    const uint32_t nonce = Get32(p + 22);
    const zellforn::ProtocolConstants c = zellforn::Protocol_Constants();
    // The device key is made from the nonce in the request together with fixed words, so each info
    // request can change it. Later requests whose control word names the device key are deciphered
    // with it.
    device_key_ = {c.packet_key[0], config_.identity[2], nonce, config_.id_word_key};

    const int hl = Header_Length();
    // The long payload needs both the 32-byte header and the setting. The 100-byte form holds
    // every field below but the flash layout, which is written only into the long one.
    const size_t payload = (hl == 32 && config_.long_info_reply) ? 200 : 100;
    std::vector<uint8_t> r = Reply_Of(payload);
    uint8_t* q = r.data() + hl;
    Put32(q + 0, config_.bootloader_number);
    Put32(q + 4, Firmware_Number()); // production hook
    Put32(q + 8, application_ ? zellforn::kApplicationMarker : zellforn::kBootloaderMarker);
    for (int i = 0; i < 3; ++i) Put32(q + 24 + 4 * i, config_.identity[i]);
    Put32(q + 36, config_.ram_base);
    Put16(q + 44, config_.id_word_key);
    Put16(q + 46, Switch_Word()); // production hook: DIP switches and the SD-card bit
    if (payload == 200) Put32(q + 52, config_.flash_layout);
    Put32(q + 90, static_cast<uint32_t>(config_.hardware_version));
    q[94] = config_.colour_byte;
    q[98] = config_.variant_byte;
    return r;
}

// Carries out the flash sub-commands on the emulated memory. Erasing and programming need the
// flash unlocked by sub-command 1, and 6 locks it again.
std::vector<uint8_t> DeviceEmulator::Flash_Reply(const uint8_t* p, size_t n, bool& reply) {
    // The sub-command and parameters A to C reach to byte 31; a shorter request changes nothing.
    if (n < zellforn::kFlashRequestLength) return Reply_Of(4);
    const int hl = Header_Length();
    const uint16_t sub = Get16(p + 20);
    const uint32_t a = Get32(p + 22), b = Get32(p + 26);
    const uint16_t c = Get16(p + 30);
    FlashRecord record{sub, a, b, c, 0, 0};
    if (sub == 3 && n >= zellforn::kFlashProgramRequestLength) {
        record.d = Get32(p + 32);
        record.e = Get32(p + 36);
    }
    // Logged before it is carried out, so refused and unknown sub-commands appear too. The last
    // two fields stay 0 unless a program request is long enough to hold them.
    flash_log_.push_back(record);
    std::vector<uint8_t> r = Reply_Of(zellforn::kFlashReplyPayload);
    uint8_t* q = r.data() + hl;
    const zellforn::ProtocolConstants k = zellforn::Protocol_Constants();
    switch (sub) {
    case 1: flash_locked_ = false; break;
    case 6: flash_locked_ = true; break;
    case 2: {
        uint32_t start = 0, size = 0;
        if (config_.flash_layout == 2) {
            // Layout 2 names a sector as 8 times its number: 32 is sector 4, which starts at 64 KB
            // and is 64 KB long, while 33 names none. Other layouts give the address of a page,
            // which must lie on a 2048-byte boundary.
            const uint32_t sector = b / 8;
            if (b % 8 == 0 && sector < 12) {
                start = kFlashBase + kSectorStartKb[sector] * 1024;
                size = kSectorSizeKb[sector] * 1024;
            }
        } else if (b >= kFlashBase && (b - kFlashBase) % kPageBytes == 0) {
            start = b;
            size = kPageBytes;
        }
        // A size still at 0 means that no valid sector or page was named, and leads to the refusal
        // below.
        uint8_t* page = size ? Memory_At(start, size) : nullptr;
        if (flash_locked_ || !page || start < kFlashBase) {
            Put32(q + 4, 1); // refused
        } else {
            std::fill(page, page + size, 0xFF);
            // Imitates an incomplete erase: the first bytes of the chosen sector read 0x00, yet
            // the answer still reports success. The limit keeps the fill inside the sector.
            if (start == unerased_address_) std::fill(page, page + std::min(size, unerased_bytes_), 0x00);
        }
        break;
    }
    case 3: {
        if (n < zellforn::kFlashProgramRequestLength) return Reply_Of(4);
        // The length counts 32-bit words, so 256 means 1024 bytes.
        const uint32_t bytes = static_cast<uint32_t>(c) * 4;
        // Everything is checked before the first byte is written, so a refused request leaves the
        // target as it was. The source may lie in RAM or flash, the target only in flash.
        const bool ok = !flash_locked_ && Get32(p + 32) == k.program_guard_word && Get32(p + 36) == 4 &&
                        Memory_At(a, bytes) && Memory_At(b, bytes) && b >= kFlashBase &&
                        (failing_program_ == 0 || b != failing_program_);
        if (ok) {
            // Copied out first, so that a source overlapping the target is read as it was before
            // programming.
            std::vector<uint8_t> staged(Memory_At(a, bytes), Memory_At(a, bytes) + bytes);
            Write_From_Host(b, staged.data(), bytes, true);
        }
        // The answer is the address after the last byte written, or the unchanged target address
        // when refused: 1024 bytes programmed at b give b + 1024.
        Put32(q, ok ? b + bytes : b);
        break;
    }
    case 5:
        reply = false; // restarts into the other firmware without answering
        // A word that matches neither mode restarts nothing, but still gets no answer.
        if (a == k.application_mode_word) Restart_Into(true); // production hook
        else if (a == k.bootloader_mode_word) Restart_Into(false);
        return {};
    case 9:
        read_protection_ = static_cast<uint8_t>(a);
        Put32(q, config_.flash_layout == 2 ? 8 : 4);
        break;
    case 10: Put32(q, read_protection_); break;
    case 12: Put32(q, write_protection_); break;
    case 15:
        // Counts down one per poll: after SetBusyPolls(2) two polls read 1 and the third reads 0.
        // Polls with another parameter read 0 and use up none.
        if (a == 1 && busy_polls_ > 0) {
            --busy_polls_;
            Put32(q, 1);
        } else {
            Put32(q, 0);
        }
        break;
    default:
        reply = false;
        return {};
    }
    return r;
}

// The status payload shared by polls, frame slices and stream writes. Without DMX input it is 20
// bytes; with 10 input bytes it is 22 + 10 = 32, the length standing at offset 20 and the values
// from 22.
std::vector<uint8_t> DeviceEmulator::Stream_Reply(uint32_t slice_mask) {
    const int hl = Header_Length();
    const size_t dmx = std::min<size_t>(dmx_input_.size(), zellforn::kDmxInputMax);
    std::vector<uint8_t> r = Reply_Of(dmx ? 22 + dmx : 20);
    Put32(r.data() + hl, slice_mask);
    Put32(r.data() + hl + 12, received_count_);
    if (dmx) {
        // Tells Finish_Header to mark the reply; Handle clears it before each request so that the
        // mark does not carry over.
        reply_has_dmx_ = true;
        Put16(r.data() + hl + 20, static_cast<uint16_t>(dmx));
        std::copy(dmx_input_.begin(), dmx_input_.begin() + static_cast<std::ptrdiff_t>(dmx), r.begin() + hl + 22);
    }
    return r;
}

// Decides the fate of a finished, enciphered reply. A script entry is used up first, one per
// reply; only with the script empty do the periodic faults count and apply.
void DeviceEmulator::Deliver(std::vector<uint8_t> reply, const io::Ipv4Endpoint& to) {
    ReplyAction action = ReplyAction::Send;
    if (!script_.empty()) {
        action = script_.front();
        script_.pop_front();
    } else {
        ++reply_counter_;
        // Drop goes before truncate, and truncate before garble. With drop every 2 and truncate
        // every 3, reply 3 is cut, but reply 6 is dropped.
        if (drop_every_ > 0 && reply_counter_ % drop_every_ == 0) action = ReplyAction::Drop;
        else if (truncate_every_ > 0 && reply_counter_ % truncate_every_ == 0) action = ReplyAction::Truncate;
        else if (garble_every_ > 0 && reply_counter_ % garble_every_ == 0) action = ReplyAction::Garble;
    }
    switch (action) {
    case ReplyAction::Drop: return;
    // Waits for ReleaseHeld, and the reply delay does not apply to it.
    case ReplyAction::Hold: held_.emplace_back(std::move(reply), to); return;
    // A reply no longer than the cut becomes empty, but still goes on to be sent.
    case ReplyAction::Truncate: reply.resize(reply.size() > truncate_bytes_ ? reply.size() - truncate_bytes_ : 0); break;
    case ReplyAction::Garble:
        // Changes bytes 5, 12, 19 and so on. Word 0 with the packet id stays whole, so the damaged
        // reply can still be matched to its request.
        for (size_t i = 5; i < reply.size(); i += 7) reply[i] ^= 0x5A;
        break;
    case ReplyAction::Send: break;
    }
    if (delay_ms_ > 0) {
        delayed_.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(delay_ms_), std::move(reply), to});
        return;
    }
    Send_Now(reply, to);
}

// The one place where bytes leave through the socket in the code here, so both sent counts are
// kept here. The caller holds the mutex.
void DeviceEmulator::Send_Now(const std::vector<uint8_t>& bytes, const io::Ipv4Endpoint& to) {
    socket_.SendTo(bytes.data(), bytes.size(), to);
    ++peer_counts_[Peer_Key(to)].sent;
    ++sent_;
}

void DeviceEmulator::Send_Due() {
    const auto now = std::chrono::steady_clock::now();
    // Looks through the whole queue, since due times need not be in order. erase returns the next
    // entry, so the iterator moves on only in the other branch.
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (it->due <= now) {
            Send_Now(it->bytes, it->to);
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
}

// The overload for writing: the range check is left to the const one, and blocks of flash that the
// range touches are marked for the next reset. Code that changes flash around it must restore the
// contents itself, as Reset_State does.
uint8_t* DeviceEmulator::Memory_At(uint32_t address, size_t length) {
    uint8_t* p = const_cast<uint8_t*>(static_cast<const DeviceEmulator*>(this)->Memory_At(address, length));
    // Flash handed out for writing may change: a reset erases its blocks again.
    if (p != nullptr && length != 0 && p >= flash_.data() && p < flash_.data() + flash_.size()) {
        const size_t offset = static_cast<size_t>(p - flash_.data());
        const size_t first = offset / kFlashBlockBytes, last = (offset + length - 1) / kFlashBlockBytes;
        for (size_t b = first; b <= last; ++b) flash_written_.set(b);
        flash_written_first_ = std::min(flash_written_first_, first);
        flash_written_last_ = std::max(flash_written_last_, last);
    }
    return p;
}

// The whole range must lie in RAM or in flash, otherwise the result is null. The sums are made in
// 64 bits, because address 0xFFFFFFFF plus 2 would wrap to 1 in 32 bits and pass the end test.
const uint8_t* DeviceEmulator::Memory_At(uint32_t address, size_t length) const {
    const uint64_t a = address, end = a + length;
    if (a >= config_.ram_base && end <= uint64_t(config_.ram_base) + ram_.size()) return ram_.data() + (a - config_.ram_base);
    if (a >= kFlashBase && end <= uint64_t(kFlashBase) + flash_.size()) return flash_.data() + (a - kFlashBase);
    return nullptr;
}

// The path for writes that the host asks for, with the rules of real flash and the injected byte
// errors. It returns false and writes nothing if the range is invalid or the kind of memory does
// not suit the operation.
bool DeviceEmulator::Write_From_Host(uint32_t address, const uint8_t* data, size_t length, bool flash_program) {
    uint8_t* target = Memory_At(address, length);
    if (!target) return false;
    const bool in_flash = address >= kFlashBase && address < kFlashBase + flash_.size();
    if (in_flash != flash_program) return false; // flash changes only by programming
    for (size_t i = 0; i < length; ++i) {
        uint8_t v = data[i];
        // A listed address stores the inverse of what was sent, for example 0xED for 0x12, so that
        // reading it back shows a difference.
        if (wrong_bytes_.count(address + static_cast<uint32_t>(i))) v = static_cast<uint8_t>(~v);
        // Programming 0x0F over 0xF0 leaves 0x00; only an erase brings bits back to 1.
        target[i] = flash_program ? static_cast<uint8_t>(target[i] & v) : v; // programming clears bits only
    }
    return true;
}

bool DeviceEmulator::InApplication() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return application_;
}

// Switches the mode flag alone, with memory and keys left as they are. The header length of later
// replies follows it.
void DeviceEmulator::SetApplication(bool application) {
    std::lock_guard<std::mutex> lock(mutex_);
    application_ = application;
}

void DeviceEmulator::SetOperatingState(uint16_t state) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only 4 bits fit above the flags in the status word, so 0x14 is stored as 4.
    operating_state_ = state & 0xF;
}

void DeviceEmulator::SetStatusFlags(uint16_t flags) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_flags_ = flags & 0x0FFF;
}

void DeviceEmulator::SetHardwareVersion(int32_t version) {
    std::lock_guard<std::mutex> lock(mutex_);
    config_.hardware_version = version;
}

// Discovery replies are at least 24 bytes long, so a smaller value here acts as 24.
void DeviceEmulator::SetDiscoveryReplyLength(size_t length) {
    std::lock_guard<std::mutex> lock(mutex_);
    config_.discovery_reply_length = length;
}

// Takes no lock, because StoreDataSet does; locking here as well would deadlock.
void DeviceEmulator::SetDataSetCopy(int copy, const DataSetCopy& state) {
    StoreDataSet(copy, Build_Emulated_Data_Set(config_.friendly_name, state.store_counter, state.state));
}

// Overwrites the copy directly, without the rule that programming only clears bits. The blocks are
// marked as written, and a reset puts the first image back.
void DeviceEmulator::StoreDataSet(int copy, const DataSetBytes& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::memcpy(Memory_At(Data_Set_Copy_Address(copy), kDataSetSize), bytes.data(), kDataSetSize);
}

DataSetBytes DeviceEmulator::DataSet(int copy) const {
    std::lock_guard<std::mutex> lock(mutex_);
    DataSetBytes bytes;
    std::memcpy(bytes.data(), Memory_At(Data_Set_Copy_Address(copy), kDataSetSize), kDataSetSize);
    return bytes;
}

// The thread and socket stay up, but requests go unanswered until FinishRestart.
void DeviceEmulator::BeginRestart() {
    std::lock_guard<std::mutex> lock(mutex_);
    restarting_ = true;
}

// Ends the silence: stops the threads, clears what a restart loses and starts again, returning
// Start's result. Flash is kept, RAM and waiting replies are not. An address of 0 keeps the
// present one.
bool DeviceEmulator::FinishRestart(uint32_t new_address) {
    // Read before Stop closes the socket, so that the device comes back on the port it really had,
    // even if the system had chosen it.
    const uint16_t port = socket_.LocalEndpoint().port;
    // Must come before the lock below, since Stop takes the same mutex.
    Stop();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (new_address) config_.bind_address = new_address;
        if (port) config_.port = port;
        std::fill(ram_.begin(), ram_.end(), 0);
        held_.clear();
        delayed_.clear();
        // A restarted interface comes up in the mode its switches choose, not in sampler mode.
        sampler_.active = false;
        restarting_ = false;
    }
    return Start();
}

bool DeviceEmulator::Restarting() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return restarting_;
}

// Address 0 stands for any address: the counts of all peers with the given port are added up.
// Otherwise the exact pair is looked up, and an unknown peer has zero counts.
DeviceEmulator::PeerCounts DeviceEmulator::CountsFor(const io::Ipv4Endpoint& host) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (host.address != 0) {
        const auto it = peer_counts_.find(Peer_Key(host));
        return it == peer_counts_.end() ? PeerCounts{} : it->second;
    }
    PeerCounts sum;
    for (const auto& [key, counts] : peer_counts_) {
        if ((key & 0xFFFF) != host.port) continue;
        sum.processed += counts.processed;
        sum.sent += counts.sent;
    }
    return sum;
}

// False means that the range is not wholly in RAM or flash, and then `out` is untouched.
bool DeviceEmulator::ReadMemory(uint32_t address, uint8_t* out, size_t length) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const uint8_t* p = Memory_At(address, length);
    if (!p) return false;
    std::memcpy(out, p, length);
    return true;
}

// A direct write for the caller: unlike a host's write it may change flash freely, and the listed
// wrong bytes do not apply.
bool DeviceEmulator::WriteMemory(uint32_t address, const uint8_t* data, size_t length) {
    std::lock_guard<std::mutex> lock(mutex_);
    uint8_t* p = Memory_At(address, length);
    if (!p) return false;
    std::memcpy(p, data, length);
    return true;
}

// Replaces the whole list. Bytes already in memory stay as they are; only later host writes are
// affected.
void DeviceEmulator::SetWrongBytes(const std::vector<uint32_t>& addresses) {
    std::lock_guard<std::mutex> lock(mutex_);
    wrong_bytes_ = std::set<uint32_t>(addresses.begin(), addresses.end());
}

std::vector<zellforn::ControlRecord> DeviceEmulator::ControlRecords() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return control_records_;
}

std::array<uint8_t, zellforn::kSetupBlockLength> DeviceEmulator::SetupValues() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return setup_values_;
}

void DeviceEmulator::SetSetupValues(const std::array<uint8_t, zellforn::kSetupBlockLength>& values) {
    std::lock_guard<std::mutex> lock(mutex_);
    setup_values_ = values;
}

void DeviceEmulator::SetDmxInput(const std::vector<uint8_t>& values) {
    std::lock_guard<std::mutex> lock(mutex_);
    dmx_input_ = values;
}

std::array<uint32_t, 4> DeviceEmulator::DeviceKey() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return device_key_;
}

bool DeviceEmulator::FlashLocked() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return flash_locked_;
}

uint8_t DeviceEmulator::ReadProtection() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return read_protection_;
}

// Replaces whatever is left of an earlier script.
void DeviceEmulator::ScriptReplies(const std::vector<ReplyAction>& actions) {
    std::lock_guard<std::mutex> lock(mutex_);
    script_.assign(actions.begin(), actions.end());
}

// Zero or less turns it off. The count of replies is not restarted: after 5 counted replies, a
// setting of 3 drops the very next one.
void DeviceEmulator::SetDropEvery(int n) {
    std::lock_guard<std::mutex> lock(mutex_);
    drop_every_ = n;
}

void DeviceEmulator::SetTruncateEvery(int n) {
    std::lock_guard<std::mutex> lock(mutex_);
    truncate_every_ = n;
}

void DeviceEmulator::SetGarbleEvery(int n) {
    std::lock_guard<std::mutex> lock(mutex_);
    garble_every_ = n;
}

void DeviceEmulator::SetTruncateBytes(size_t n) {
    std::lock_guard<std::mutex> lock(mutex_);
    truncate_bytes_ = n;
}

// Applies to replies delivered from now on; those already queued keep their due time.
void DeviceEmulator::SetReplyDelayMs(uint32_t ms) {
    std::lock_guard<std::mutex> lock(mutex_);
    delay_ms_ = ms;
}

void DeviceEmulator::SetSilent(bool silent) {
    std::lock_guard<std::mutex> lock(mutex_);
    silent_ = silent;
}

// Sends the oldest held replies first, at once and without further faults, and returns how many
// went. Asking for more than are held sends them all.
size_t DeviceEmulator::ReleaseHeld(size_t count) {
    std::lock_guard<std::mutex> lock(mutex_);
    const size_t n = std::min(count, held_.size());
    for (size_t i = 0; i < n; ++i) Send_Now(held_[i].first, held_[i].second);
    held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(n));
    return n;
}

std::vector<std::vector<uint8_t>> DeviceEmulator::HeldReplies() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::vector<uint8_t>> copies;
    for (const auto& held : held_) copies.push_back(held.first);
    return copies;
}

// Sends the bytes as given, without header or cipher, to the sender of the last request that
// deciphered. Before there is one, it returns false.
bool DeviceEmulator::InjectDatagram(const std::vector<uint8_t>& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!have_peer_) return false;
    Send_Now(bytes, last_peer_);
    return true;
}

// The callback works on the card itself while the mutex is held, so it must not call back into
// methods here that lock it.
void DeviceEmulator::EditSdCard(const std::function<void(EmulatedSdCard&)>& edit) {
    std::lock_guard<std::mutex> lock(mutex_);
    edit(sd_card_);
}

EmulatedSdCard DeviceEmulator::SdCard() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sd_card_;
}

void DeviceEmulator::SetHoldFrames(bool hold) {
    std::lock_guard<std::mutex> lock(mutex_);
    stream_.hold = hold;
}

size_t DeviceEmulator::ReleaseFrames(size_t count) {
    std::lock_guard<std::mutex> lock(mutex_);
    return stream_.Release(count);
}

// Returns a copy made under the mutex, so the caller can go through it while the receiving thread
// adds frames. The other list getters work the same way.
std::vector<DecodedFrame> DeviceEmulator::FramesShown() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stream_.shown;
}

std::vector<SliceRecord> DeviceEmulator::Slices() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stream_.slices;
}

std::vector<std::vector<uint8_t>> DeviceEmulator::DmxFrames() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stream_.dmx_frames;
}

std::vector<SamplePacket> DeviceEmulator::SamplePackets() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stream_.samples;
}

std::vector<uint8_t> DeviceEmulator::LastSampleDatagram() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stream_.last_sample_datagram;
}

void DeviceEmulator::SetFrameListener(std::function<void(const DecodedFrame&)> listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    stream_.listener = std::move(listener);
}

void DeviceEmulator::SetControlListener(std::function<void(const zellforn::ControlRecord&)> listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    control_listener_ = std::move(listener);
}

std::vector<FlashRecord> DeviceEmulator::FlashRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return flash_log_;
}

void DeviceEmulator::SetBusyPolls(uint32_t polls) {
    std::lock_guard<std::mutex> lock(mutex_);
    busy_polls_ = polls;
}

// The address must be exactly the start of a page or sector, since the erase compares it for
// equality.
void DeviceEmulator::SetUnerasedBytes(uint32_t address, uint32_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    unerased_address_ = address;
    unerased_bytes_ = bytes;
}

// Refuses program requests whose target is exactly this address; 0 turns it off.
void DeviceEmulator::SetFailingProgram(uint32_t address) {
    std::lock_guard<std::mutex> lock(mutex_);
    failing_program_ = address;
}

void DeviceEmulator::SetReadProtection(uint8_t raw) {
    std::lock_guard<std::mutex> lock(mutex_);
    read_protection_ = raw;
}

void DeviceEmulator::SetWriteProtection(uint32_t value) {
    std::lock_guard<std::mutex> lock(mutex_);
    write_protection_ = value;
}

std::vector<RequestRecord> DeviceEmulator::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

// Empties the log only; the counters go on.
void DeviceEmulator::ClearRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
}

uint32_t DeviceEmulator::Processed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return processed_;
}

uint32_t DeviceEmulator::Sent() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sent_;
}

// Requests that could not be deciphered. They are included in Processed as well.
uint32_t DeviceEmulator::Rejected() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return rejected_;
}

// The count is a running total, not a number of further datagrams: with Processed() at 7, wait for
// 8 to see one more. It returns at once if the total is already reached, and false when time runs
// out. The mutex is released while waiting, so Run can go on.
bool DeviceEmulator::WaitProcessed(uint32_t count, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return processed_cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return processed_ >= count; });
}

} // namespace emu
