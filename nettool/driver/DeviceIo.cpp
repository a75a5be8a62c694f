/*
 * Runs one thread per device slot, which turns received datagrams, finished sends, clock ticks,
 * packed frames and caller requests into changes of the io_state bits. Exchange_Request leaves a
 * request in the device record and sets request_event; the loop marks it due, Send_Step sends it,
 * and a reply, a last time-out or the thread's end wakes the caller through reply_event. A send
 * needs two bits at once: the channel free, given back by the send-done event, and a grant, given
 * by a tick. The table of pending datagrams ties a reply's packet id to what was sent.
 * Start_Device_Io and Stop_Device_Io take turns per slot and own the thread and the socket.
 */
#include "nettool/driver/DeviceIo.h"

#include "nettool/driver/DeviceIoContext.h"
#include "nettool/driver/FrameStream.h"
#include "nettool/driver/PacketCipher.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/WireFormat.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>

namespace zellforn {

namespace {

constexpr int kReceiveBufferBytes = 65536; // the kernel keeps what a posted receive buffer would take
constexpr uint32_t kStreamIntervalMs = 20;
constexpr uint32_t kKeepaliveIntervalMs = 240;
// Stored in a pending entry as 10 x 16 = 160 (0xA0). On_Receive reads that as channel 2, where
// input is taken only if the header announces it, and since 0xA0 & 0x8F is not 0 the reply is
// never taken for a slice acknowledgement. Polls use the same value, so both kinds of reply are
// handled alike.
constexpr uint16_t kDmxChannelValue = 10;
constexpr uint16_t kPollChannelValue = 10;

enum Io_Event { Event_Stop = -1, Event_Receive = 0, Event_Send_Done = 1, Event_Tick = 2, Event_Frame = 3, Event_Request = 4 };

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < kDeviceSlots; }

// Held while a slot's thread is started or stopped; never while taking another lock.
std::array<std::mutex, kDeviceSlots> ioControl;
// Start_Device_Io tests this while holding the slot's ioControl. Once it is set, a start either
// sees it or has already got so far that a following Stop_Device_Io waits for the lock and then
// joins the new thread.
std::atomic<bool> ioRefused{false};
std::mutex startHookMutex;
std::function<void(int32_t, uint16_t)> startHook;

// One run of a slot's thread. Its members are touched by that thread alone; what other threads see
// goes through the device record behind d_.
class Io_Loop {
public:
    Io_Loop(int32_t slot, bool reply_check)
        : io_(slot), d_(io_.device), reply_check_(reply_check) {}

    void Run();

private:
    void Start();
    Io_Event Wait_Event();
    void On_Receive(uint32_t now);
    void On_Send_Done();
    void On_Tick(uint32_t now);
    void On_Request();
    void Send_Step(uint32_t now);
    void Release_Waiting_Caller();

    // Must stay declared before d_, which is initialised from io_.device.
    Device_Io_Context io_;
    NetDevice& d_;
    bool reply_check_;
    // Filled by Wait_Event and read by On_Receive. The bytes themselves lie in io_.receive_buffer
    // until the next receive.
    io::ReceiveResult received_;
};

// Runs before the tick source is attached and before io_started is set. It leaves request_event
// alone, because io_running is already true and a caller may have handed over a request by now.
void Io_Loop::Start() {
    io_.pending.fill(PendingEntry{});
    // Cleared slots have no drain time left (countdown 0, not "unknown"): the first frame
    // after the start counts as taken once all its slices are out, and the status poll keeps
    // its 20 ms pace until a frame is reported.
    FrameSlot cleared;
    cleared.drain_countdown = 0;
    d_.frame_slots.fill(cleared);
    for (auto& bucket : d_.latency_histogram) bucket.count = 0;
    d_.stat_send_cnt = 0;
    d_.stat_send_reply_requests = 0;
    d_.stat_recv_cnt = 0;
    d_.stat_recv_dropped = 0;
    d_.stat_recv_foreign = 0;
    d_.stat_stm32_recv_cnt = 0;
    d_.stat_stm32_send_cnt = 0;
    d_.stat_frame_repetitions = 0;
    d_.current_slot = 0;
    d_.acked_slot = 0;
    d_.frame_packed = 0;
    // The channel starts free but without a grant, so nothing is sent before a tick.
    d_.io_state = Io_Send_Free;
    d_.stat_start_time = Driver_Now_Ms();
}

// Returns one event per call by trying the sources in turn without blocking, and sleeps only when
// none has anything. While datagrams are queued, only a stop comes before them. A receive that
// yields no datagram, for whatever reason, falls through to the other sources.
Io_Event Io_Loop::Wait_Event() {
    for (;;) {
        if (d_.io_stop) return Event_Stop;
        // Event order as the thread waits on them: receive, send done, tick, frame, request.
        received_ = d_.socket.Receive(io_.receive_buffer.data(), io_.receive_buffer.size(), 0);
        if (received_.status == io::ReceiveStatus::Datagram) return Event_Receive;
        if (io_.send_completed) {
            io_.send_completed = false;
            return Event_Send_Done;
        }
        if (d_.io_ticks.TakePending()) return Event_Tick;
        if (d_.frame_event.TryTake()) return Event_Frame;
        if (d_.request_event.TryTake()) return Event_Request;

        // The wait has no time limit, so a source other than the socket must ring the doorbell to
        // be noticed.
        pollfd fds[2] = {{d_.io_doorbell.Fd(), POLLIN, 0}, {d_.socket.Handle(), POLLIN, 0}};
        d_.io_waiting = true;
        const int n = ::poll(fds, 2, -1);
        d_.io_waiting = false;
        if (n < 0 && errno != EINTR) return Event_Stop;
        // The bell is emptied before the sources are tried again. A ring that comes after this
        // makes the next poll return at once, so no event is slept through.
        if (fds[0].revents & POLLIN) d_.io_doorbell.Drain();
    }
}

// Finds the pending entry for the reply, deciphers it, updates the timing figures and then passes
// it on by the entry's type: to the waiting caller or to the frame stream.
void Io_Loop::On_Receive(uint32_t now) {
    if (!(received_.from == d_.socket.Peer())) {
        ++d_.stat_recv_foreign;
        return;
    }
    ++d_.stat_recv_cnt;
    uint8_t* buf = io_.receive_buffer.data();
    const size_t n = received_.length;
    const size_t hl = d_.reply_header_length;
    if (received_.truncated() || n < hl) {
        ++d_.stat_recv_dropped;
        return;
    }
    // The id is read before deciphering, since the entry it leads to says how to decipher. The top
    // bit is masked off because the ids sent run only from 0 to 0x7FFFFFFF.
    const uint32_t id = Get32(buf) & 0x7FFFFFFFu;
    int index = -1;
    for (int i = 0; i < kPendingEntries; ++i) {
        if (io_.pending[i].in_use && io_.pending[i].packet_id == id) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        ++d_.stat_recv_dropped;
        return;
    }
    PendingEntry& e = io_.pending[index];
    Cipher_Remove_Reply(d_, buf, n, e.reply_channels);
    // A reply is matched by its first word alone. With ReplyIdCheck set, the device must
    // also repeat the id at bytes 8..11 under the cipher, so a reply enciphered with other
    // keys or damaged there is dropped and its entry keeps waiting.
    if (reply_check_ && Get32(buf + 8) != e.packet_id) {
        ++d_.stat_recv_dropped;
        return;
    }

    // Freeing the entry makes a duplicate of this reply find no match and be dropped. Its tag and
    // type may still be read below, as no new datagram is sent from this function's own steps
    // before then.
    e.in_use = 0;
    // Unsigned subtraction stays right when the millisecond clock wraps: sent at 0xFFFFFFF6 and
    // answered at 5 gives 15 ms.
    const uint32_t rtt = now - e.send_time;
    // A moving average. With a smoothing of 0.1, an old value of 10 and a round trip of 20 ms, the
    // result is 0.1 x 20 + 0.9 x 10 = 11.
    d_.Ping_Time = rtt * d_.ping_smoothing + (1.0 - d_.ping_smoothing) * d_.Ping_Time;
    // Counts in the first bucket whose bound is not below the round trip; a time above every bound
    // is not counted.
    for (auto& bucket : d_.latency_histogram) {
        if (bucket.upper_bound_ms >= rtt) {
            ++bucket.count;
            break;
        }
    }
    d_.last_reply_time = now;
    d_.operating_state = Get16(buf + 22) >> 12;

    size_t length = n;
    ReplyHeader header;
    Parse_Reply_Header(buf, n, hl, header);
    // Type 16 gives channel 1 and type 160 gives channel 2. A request's type 1 gives 0, so a reply
    // to a request never has DMX input cut from it here.
    const uint16_t channel = (e.type >> 4) & 7;
    if (channel == 1 || (channel == 2 && header.dmx_appended)) {
        const uint8_t* dmx = nullptr;
        uint16_t dmx_length = 0;
        if (Parse_Appended_Dmx(buf, n, hl, dmx, dmx_length)) {
            // Callers read the input while the thread runs (the editor's DMX input).
            std::lock_guard<std::mutex> lock(d_.dmx_mutex);
            std::memcpy(d_.dmx_in.data(), dmx, dmx_length);
            d_.dmx_in_length = dmx_length;
            // Takes the DMX bytes and their two-byte count off the length passed on. With a
            // 32-byte header and 512 channels, 566 becomes 52, which is the header and the 20
            // bytes before the count.
            length -= dmx_length + 2u;
        }
    }
    // Only the 32-byte header has the repeated-frame byte; in the short form byte 26 is payload.
    if (hl == 32 && buf[26] != 0) ++d_.stat_frame_repetitions;
    if (d_.stream_mode == 1) Stream_Frame_Shown(io_, buf, length, rtt, now);

    if (e.type == 1) {
        // Only a reply to the request now waiting counts; one to an earlier request that was
        // answered or given up is dropped, even while a newer request waits.
        if ((d_.io_state & Io_Request_Waits) && e.tag == io_.request_sequence) {
            const size_t keep = std::min(length, kReplyBufferSize);
            std::memcpy(d_.reply_buffer.data(), buf, keep);
            d_.reply_length = static_cast<uint16_t>(keep);
            // All repeats of a request carry the same tag, so a late reply to the first attempt
            // also counts. Clearing the due bit then cancels a repeat that has not gone out yet.
            d_.io_state.fetch_and(static_cast<uint16_t>(~(Io_Request_Waits | Io_Request_Due)));
            io_.request_pending_index = -1;
            // Set last: the caller reads reply_buffer and reply_length as soon as it wakes.
            d_.reply_event.Set();
        } else {
            ++d_.stat_recv_dropped;
        }
    } else if ((e.type & 0x8F) == 0) {
        Stream_Slice_Acknowledged(io_, e.tag, buf, length);
    }
}

// Gives the channel back after a send. A request whose flags have bit 0 clear expects no reply, so
// its caller is released here with length 0.
void Io_Loop::On_Send_Done() {
    if (d_.io_state & Io_Request_Sent) {
        d_.io_state.fetch_and(static_cast<uint16_t>(~Io_Request_Sent));
        if (!(io_.request_flags & 1)) {
            d_.io_state.fetch_and(static_cast<uint16_t>(~Io_Request_Waits));
            d_.reply_length = 0;
            d_.reply_event.Set();
        }
    } else if (io_.slice_in_flight >= 0) {
        Stream_Slice_Sent(io_);
    }
    io_.slice_in_flight = -1;
    d_.io_state.fetch_or(Io_Send_Free);
}

// Handles request time-outs and grants the next send. A request that has not gone out has no
// pending index, so its time is not yet running. With 3 attempts, the first two time-outs each
// make it due again and the third gives up, so it is sent three times in all.
void Io_Loop::On_Tick(uint32_t now) {
    if ((d_.io_state & Io_Request_Waits) && io_.request_pending_index >= 0 &&
        now - io_.pending[io_.request_pending_index].send_time >= io_.request_timeout) {
        if (io_.request_attempts > 0) --io_.request_attempts;
        if (io_.request_attempts == 0) {
            d_.io_state.fetch_and(static_cast<uint16_t>(~(Io_Request_Waits | Io_Request_Due)));
            d_.reply_event.Set(); // reply_length stays 0
        } else {
            d_.io_state.fetch_or(Io_Request_Due);
        }
        io_.request_pending_index = -1;
    }
    if (d_.stream_mode == 2) {
        Stream_Sample_Tick(io_, now);
    } else {
        // The grant is a single bit, so ticks that pass while the channel is busy do not add up to
        // a burst.
        d_.io_state.fetch_or(Io_Send_Granted);
        if (d_.stream_mode == 1) Stream_Drain_Tick(io_, now);
    }
}

// Takes over the request in the caller's own buffer, which has to stay valid until reply_event is
// set because each repeat copies it again. Counting up request_sequence makes replies to earlier
// requests fail the tag comparison in On_Receive.
void Io_Loop::On_Request() {
    const CommandKind& kind = d_.kind_table[d_.request_kind];
    io_.request_timeout = kind.timeout_ms;
    io_.request_attempts = kind.attempts;
    io_.request_cipher_flags = kind.cipher_flags;
    io_.request_flags = Get16(d_.request + 12);
    std::memset(d_.request, 0, 8);
    d_.io_state.fetch_or(Io_Request_Waits | Io_Request_Due);
    ++io_.request_sequence;
    io_.request_pending_index = -1;
}

// Sends at most one datagram, in fixed order: a due request, changed DMX output, the poll, a frame
// slice, the sampler keep-alive. When nothing is sent the grant stays, so a later event can use it
// without waiting for another tick.
void Io_Loop::Send_Step(uint32_t now) {
    uint8_t* out = io_.send_buffer.data();
    const uint16_t state = d_.io_state;
    const uint8_t mode = d_.connection_mode;
    const uint8_t stream = d_.stream_mode;
    // Datagrams the thread makes by itself take their cipher flags from row 11 of the kind table.
    const uint32_t own_flags = d_.kind_table[11].cipher_flags;

    if (state & Io_Request_Due) {
        std::memcpy(out, d_.request, d_.request_length);
        d_.io_state.store(static_cast<uint16_t>((d_.io_state & ~Io_Request_Due) | Io_Request_Sent));
        io_.Send_Datagram(d_.request_length, io_.request_cipher_flags, (io_.request_flags & 1) != 0, true, 0, now);
        return;
    }
    if (mode == 1 && d_.dmx_changed == 1 && !(state & Io_Frame_Pending) && now - d_.dmx_sent_time >= kStreamIntervalMs) {
        size_t length = 0;
        {
            std::lock_guard<std::mutex> dmx(d_.dmx_mutex);
            length = Build_Memory_Write_Request(out, io_.send_buffer.size(), d_.dmx_out_address, d_.dmx_out.data(),
                                                std::min<size_t>(d_.dmx_out_size, kDmxOutBytes),
                                                static_cast<uint16_t>(d_.stream_channel * 4 + 1));
        }
        d_.dmx_changed = 0;
        d_.dmx_sent_time = now;
        // A DMX write also restarts the poll's 20 ms, since its reply can carry the same input as
        // a poll's.
        io_.last_stream_send_time = now;
        if (length) io_.Send_Datagram(length, own_flags, true, false, kDmxChannelValue, now);
        return;
    }
    if (((mode == 1 && (stream == 0 || stream == 2)) || mode == 2) && !(state & Io_Slices_Due)) {
        if (now - io_.last_stream_send_time >= kStreamIntervalMs) {
            const size_t length = Build_Poll_Request(out, io_.send_buffer.size(), d_.stream_channel);
            io_.last_stream_send_time = now;
            io_.Send_Datagram(length, own_flags, true, false, kPollChannelValue, now);
        }
        return;
    }
    if (mode == 1 || mode == 4) {
        Stream_Send_Slice(io_, now);
        return;
    }
    if (mode == 3 && d_.sampler_keepalive == 1 && now - io_.last_keepalive_time >= kKeepaliveIntervalMs) {
        const size_t length = Build_Sampler_Keepalive(out, io_.send_buffer.size());
        io_.last_keepalive_time = now;
        io_.Send_Datagram(length, own_flags, false, false, 0, now);
    }
}

void Io_Loop::Release_Waiting_Caller() {
    // A caller must not wait for ever on a thread that has ended.
    const bool handed_over = d_.request_event.TryTake();
    if (handed_over || (d_.io_state & (Io_Request_Waits | Io_Request_Due))) {
        d_.io_state.fetch_and(static_cast<uint16_t>(~(Io_Request_Waits | Io_Request_Due | Io_Request_Sent)));
        d_.reply_length = 0;
        d_.reply_event.Set();
    }
}

// After each event, packed frames are sliced and a send is tried, so a request that finds the
// channel free and granted goes out at once. The state is read again after the handler, which may
// have changed it.
void Io_Loop::Run() {
    TickSource& ticks = Current_Tick_Source();
    Start();
    ticks.Attach(d_.io_ticks);
    d_.io_started.Set();
    while (true) {
        const Io_Event event = Wait_Event();
        if (event == Event_Stop) break;
        const uint32_t now = ticks.Now_Ms();
        switch (event) {
        case Event_Receive: On_Receive(now); break;
        case Event_Send_Done: On_Send_Done(); break;
        case Event_Tick: On_Tick(now); break;
        case Event_Frame: Stream_Pack_Frame(io_); break;
        case Event_Request: On_Request(); break;
        default: break;
        }
        const uint16_t state = d_.io_state;
        // The next packed frame is cut only when the channel is free and no frame is pending, so
        // the slices of a frame on its way are not replaced.
        if (d_.frame_packed == 1 && (state & Io_Send_Free) && !(state & Io_Frame_Pending)) Stream_Slice_Frame(io_);
        if ((d_.io_state & (Io_Send_Free | Io_Send_Granted)) == (Io_Send_Free | Io_Send_Granted)) Send_Step(now);
        if (event == Event_Tick) d_.io_ticks.MarkHandled();
    }
    ticks.Detach(d_.io_ticks);
    // Cleared before the release: a caller that hands over a request too late to be released here
    // finds io_running false in its own wait.
    d_.io_running = false;
    Release_Waiting_Caller();
}

} // namespace

Device_Io_Context::Device_Io_Context(int32_t s) : slot(s), device(NetDevices[s]) {}

// Returns the first entry that is free or belongs to an earlier request, and frees expired ones as
// far as it has to look. At one datagram per 1 ms tick the 1000 entries can fill in a second, well
// before the 5000 ms expiry; then the oldest is overwritten and counted as lost.
int Device_Io_Context::Choose_Pending_Entry(uint32_t now) {
    for (int i = 0; i < kPendingEntries; ++i) {
        PendingEntry& e = pending[i];
        if (e.in_use && now - e.send_time >= kPendingExpiryMs) {
            e.in_use = 0;
            ++device.lost_replies;
        }
        if (!e.in_use || (e.type == 1 && e.tag != request_sequence)) return i;
    }
    int oldest = 0;
    // Compares ages instead of send times, so a wrapped clock does not make new entries look old.
    for (int i = 1; i < kPendingEntries; ++i)
        if (now - pending[i].send_time > now - pending[oldest].send_time) oldest = i;
    ++device.lost_replies;
    return oldest;
}

void Device_Io_Context::Send_Datagram(size_t length, uint32_t cipher_flags, bool reply_wanted, bool is_request,
                                      uint16_t channel_value, uint32_t now) {
    const uint32_t id = device.packet_id;
    // Ids stay within 31 bits, matching the mask in On_Receive; 0x7FFFFFFF is followed by 0.
    device.packet_id = id >= 0x7FFFFFFFu ? 0 : id + 1;
    Put32(send_buffer.data() + 8, id);
    const uint8_t* out = send_buffer.data();
    uint32_t reply_channels = 0;
    if (cipher_flags) {
        std::memcpy(cipher_copy.data(), send_buffer.data(), length);
        const int r = Cipher_Apply_Send(device, cipher_copy.data(), length, cipher_flags);
        if (r > 0) reply_channels = static_cast<uint32_t>(r);
        out = cipher_copy.data();
    }
    device.socket.Send(out, length); // a send error is not looked at: the request times out
    ++device.stat_send_cnt;

    // The entry may be written after the send because this same thread also does the receiving, so
    // no reply can be looked up in between.
    const int index = Choose_Pending_Entry(now);
    PendingEntry& e = pending[index];
    e.in_use = 1;
    e.send_time = now;
    e.packet_id = id;
    e.reply_channels = reply_channels;
    if (is_request) {
        e.tag = request_sequence;
        e.type = 1;
        request_pending_index = index;
    } else {
        e.tag = current_frame_number;
        e.type = static_cast<uint16_t>(channel_value * 16);
    }
    if (reply_wanted) ++device.stat_send_reply_requests;
    device.io_state.fetch_and(static_cast<uint16_t>(~(Io_Send_Free | Io_Send_Granted)));
    // Makes Wait_Event report a send-done event on a later turn, so the channel is freed there and
    // not here.
    send_completed = true;
}

// With no pending entry, nothing that comes back can be matched to this datagram.
void Device_Io_Context::Send_Plain(size_t length) {
    device.socket.Send(send_buffer.data(), length);
    ++device.stat_send_cnt;
    device.io_state.fetch_and(static_cast<uint16_t>(~(Io_Send_Free | Io_Send_Granted)));
    send_completed = true;
}

uint16_t Exchange_Request(int32_t slot, uint8_t* request, uint16_t length, uint8_t kind) {
    if (!ValidSlot(slot) || !request || kind >= kCommandKinds) return 0;
    NetDevice& d = NetDevices[slot];
    if (length < kPollLength || length > d.max_packet_size || length > kIoBufferSize) return 0;
    if (!d.io_running) return 0;
    d.request = request;
    d.request_length = length;
    d.request_kind = kind;
    d.reply_length = 0;
    d.reply_event.Reset();
    // Set only after the record is filled and reply_event is reset; a reset after this could wipe
    // out a quick reply.
    d.request_event.Set();
    // Without time-out, as long as the thread runs: it answers, gives up, or ends.
    while (!d.reply_event.Wait(100)) {
        // The thread may have set reply_event just after the wait ran out and then ended, so it is
        // tested once more before giving up.
        if (!d.io_running && !d.reply_event.Wait(0)) return 0;
    }
    const uint16_t n = d.reply_length;
    const uint16_t hl = d.reply_header_length;
    ReplyHeader header;
    if (n >= hl && Parse_Reply_Header(d.reply_buffer.data(), n, hl, header)) {
        d.status_flags = header.status_flags;
        d.operating_state = header.operating_state;
        d.device_status_value = header.device_status_value;
        if (hl == 32) d.reply_word_26 = header.repeated_frame;
    }
    return n;
}

void Device_Io_Thread(int32_t slot) {
    if (!ValidSlot(slot)) return;
    // Kept on the heap because the context holds the pending table and all packet buffers; the
    // frame block alone is 32 x 1436 = 45,952 bytes.
    auto loop = std::make_unique<Io_Loop>(slot, Protocol_Constants().reply_id_check);
    loop->Run();
    NetDevices[slot].io_stop = 0;
}

bool Open_Udp_Socket(io::UdpSocket& socket, const io::Ipv4Endpoint& device) {
    // A device on this machine (an emulator) is reached over loopback, and nothing else
    // needs to reach the socket.
    const uint32_t local = io::IsLoopback(device.address) ? io::Ipv4Loopback() : io::Ipv4Any();
    if (!socket.Open(local, 0, true) || !socket.SetReceiveBufferSize(kReceiveBufferBytes) ||
        !socket.Connect(device)) {
        socket.Close();
        return false;
    }
    return true;
}

int Start_Device_Io(int32_t slot, const io::Ipv4Endpoint& device) {
    if (!ValidSlot(slot)) return 1;
    std::lock_guard<std::mutex> control(ioControl[static_cast<size_t>(slot)]);
    if (ioRefused) return 1;
    NetDevice& d = NetDevices[slot];
    // A thread that ended by itself is still joinable, so the slot cannot start again until
    // Stop_Device_Io has joined it.
    if (d.io_thread.joinable()) return 1;
    if (!Open_Udp_Socket(d.socket, device)) return 1;
    d.io_stop = 0;
    d.io_state = 0;
    d.request_event.Reset();
    d.reply_event.Reset();
    d.io_started.Reset();
    d.socket_peer_address = device.address;
    d.socket_peer_port = device.port;
    d.socket_local_port = d.socket.LocalEndpoint().port;
    {
        // The hook runs with this lock and the slot's ioControl held, so it must not replace the
        // hook or start or stop the same slot.
        std::lock_guard<std::mutex> hook(startHookMutex);
        if (startHook) startHook(slot, d.socket_local_port);
    }
    // Set before the thread exists; set afterwards, it could overwrite the false that a thread
    // writes when it ends early.
    d.io_running = true;
    d.io_thread = std::thread([slot] { Device_Io_Thread(slot); });
    d.io_started.Wait(); // the thread now takes ticks
    return 0;
}

int Stop_Device_Io(int32_t slot) {
    if (!ValidSlot(slot)) return 1;
    std::lock_guard<std::mutex> control(ioControl[static_cast<size_t>(slot)]);
    NetDevice& d = NetDevices[slot];
    if (d.io_thread.joinable()) {
        // Set before the bell rings, because the woken thread tests io_stop first. Without a
        // thread this function just closes the socket and still returns 0.
        d.io_stop = 1;
        d.io_doorbell.Ring();
        d.io_thread.join(); // the thread blocks only in its event wait, which the bell ends
    }
    d.io_stop = 0;
    d.socket.Close();
    return 0;
}

void Refuse_Device_Io(bool refuse) { ioRefused = refuse; }

void Set_Device_Io_Start_Hook(std::function<void(int32_t slot, uint16_t local_port)> hook) {
    std::lock_guard<std::mutex> lock(startHookMutex);
    startHook = std::move(hook);
}

} // namespace zellforn
