/*
 * Turns the positions and buttons of a manual control page into a frame point and control records,
 * and formats DMX input and device statistics as text. The functions keep no state and send
 * nothing: callers get a value back and pass it on themselves.
 */
#include "nettool/driver/ManualControl.h"

#include <cstdio>

namespace zellforn {

// Scales the bars to the 16-bit words of a NetPoint: position 2048 becomes 0x8000, the centre, and
// 4095 becomes 0xFFF0; a colour of 255 becomes 0xFF00. Values past the bar ranges wrap in the
// cast, so x = 4096 would give 0.
NetPoint Manual_Point(const ManualPositions& p, int32_t hardware_version) {
    NetPoint n;
    n.x = static_cast<uint16_t>(p.x * 16);
    n.y = static_cast<uint16_t>(p.y * 16);
    n.red = static_cast<uint16_t>(p.red * 256);
    n.green = static_cast<uint16_t>(p.green * 256);
    n.blue = static_cast<uint16_t>(p.blue * 256);
    const auto i = static_cast<uint16_t>(p.intensity * 256);
    const auto u1 = static_cast<uint16_t>(p.user1 * 256);
    const auto u2 = static_cast<uint16_t>(p.user2 * 256);
    if (hardware_version == 5) {
        // The last three bars move one word along: the intensity bar lands in user1, user1 in
        // user2 and user2 in spare0.
        n.intensity = 0;
        n.user1 = i;
        n.user2 = u1;
        n.spare0 = u2;
    } else {
        n.intensity = i;
        n.user1 = u1;
        n.user2 = u2;
    }
    return n;
}

namespace {
struct Mode {
    const char* name;
    uint16_t value;
};
// The order is that of the mode box, so an index into this table is an item position and not the
// value sent. Item 4, for example, sends 14.
constexpr Mode kModes[kManualModeCount] = {{"DIP-Switch", 0xFFFF}, {"DMX", 2},     {"ILDA Bridge Transmitter", 8},
                                           {"ILDA Bridge Receiver", 9}, {"Expert", 14}, {"Sound-to-Light", 3},
                                           {"Demo", 6},                 {"ILDA THRU", 11}};
} // namespace

const char* Manual_Mode_Name(int index) { return index >= 0 && index < kManualModeCount ? kModes[index].name : nullptr; }

std::optional<ControlRecord> Mode_Switch_Record(int index) {
    if (index < 0 || index >= kManualModeCount) return std::nullopt;
    ControlRecord r;
    r.set_values[3] = kModes[index].value;
    // Item 0 carries 0xFFFF and is the one entry that also sets the flag.
    if (r.set_values[3] == 0xFFFF) r.flags = 1; // back to the mode the DIP switches choose
    return r;
}

ControlRecord Network_Mode_Record() {
    ControlRecord r;
    r.flags = 1;
    r.set_values[3] = 1;
    return r;
}

ControlRecord Shutter_Record(bool on) {
    ControlRecord r;
    r.set_values[5] = on ? 2 : 1;
    return r;
}

ControlRecord Identify_Record() {
    ControlRecord r;
    r.actions[6] = 40;
    return r;
}

// Reads 512 bytes without a length check. Each line is 59 characters with its line end, so the
// reserved 2560 cover all 32 lines without growing the string.
std::string Dmx_Monitor_Text(const uint8_t* channels) {
    std::string out;
    out.reserve(32 * 80);
    char buf[16];
    for (int i = 0; i < 512; ++i) {
        if (i % 16 == 0) {
            // Labels count from 1, so the second line starts with 017.
            std::snprintf(buf, sizeof buf, " %03i:  ", i + 1);
            out += buf;
        }
        std::snprintf(buf, sizeof buf, "%02X ", channels[i]);
        out += buf;
        if (i % 16 == 7) out += "  ";
        if (i % 16 == 15) out += "\r\n";
    }
    return out;
}

std::string Network_Stats_Text(const NetDeviceData& d, uint32_t now_ms) {
    std::string out;
    char buf[96];
    // The format must hold exactly one %lld, and the text must fit buf or it is cut.
    auto line = [&](const char* format, long long v) {
        std::snprintf(buf, sizeof buf, format, v);
        out += buf;
        out += "\r\n";
    };
    // Read once, so the received, missing and send-recv lines all use the same number even while
    // the I/O thread goes on counting.
    const uint32_t recv = d.stat_recv_cnt;
    // The unsigned difference stays right when the clock wraps: a start of 0xFFFFFFF0 and a time
    // of 0x10 give 32.
    line("Duration: %lld", static_cast<int32_t>(now_ms - d.stat_start_time));
    line("stat_send_cnt: %lld", static_cast<int32_t>(d.stat_send_cnt.load()));
    line("stat_send_reply_requests: %lld", static_cast<int32_t>(d.stat_send_reply_requests.load()));
    line("stat_stm32_recv_cnt: %lld", static_cast<int32_t>(d.stat_stm32_recv_cnt.load()));
    line("stat_stm32_send_cnt: %lld", static_cast<int32_t>(d.stat_stm32_send_cnt.load()));
    line("stat_frame_repetitions: %lld", static_cast<int32_t>(d.stat_frame_repetitions.load()));
    line("stat_recv_cnt: %lld", static_cast<int32_t>(recv));
    uint32_t classified = 0;
    for (const LatencyBucket& b : d.latency_histogram) {
        const uint32_t count = b.count;
        classified += count;
        std::snprintf(buf, sizeof buf, "%ims:%i, ", static_cast<int>(b.upper_bound_ms), static_cast<int>(count));
        out += buf;
    }
    out += "\r\n";
    // Replies that no latency bucket counted: 100 received with 97 in the buckets shows 3. The
    // signed cast lets the figure go below zero if buckets grow after recv was read.
    line("missing: %lld", static_cast<int32_t>(recv - classified));
    line("send-recv: %lld", static_cast<int32_t>(d.stat_send_reply_requests - recv));
    line("stat_debug: %lld", static_cast<int32_t>(d.stat_debug.load()));
    std::snprintf(buf, sizeof buf, "Ping_Time: %.2f", static_cast<double>(d.Ping_Time));
    out += buf;
    out += "\r\n";
    return out;
}

} // namespace zellforn
