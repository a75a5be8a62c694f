/*
 * Turns a sample ring into a picture and a statistics text without changing the ring.
 * Sampler_Preview_Mode supplies the sample count and step that Draw_Sampler_Preview uses to walk
 * from the oldest chosen sample to the newest, sending moves and lines to the caller's pen. Both
 * the drawing and Sampler_Statistics_Text unpack samples through Decode, and both check for 6 or 9
 * bytes per sample first, which Decode relies on.
 */
#include "nettool/workshop/SamplerPreview.h"

#include <cstdio>

namespace zellforn {

namespace {
// Each pair is the sample count and the step, in the order of the mode list, so the list index
// picks the row directly.
constexpr SamplerPreviewMode kModes[] = {{0, 1},    {2000, 6}, {2000, 1}, {4000, 6},  {4000, 1},
                                         {8000, 6}, {8000, 1}, {16000, 6}, {32000, 6}};
constexpr int kLitLevel = 20;

struct Sample {
    int x = 0, y = 0;
    int colour[6] = {};
};
// X and Y are 12 bits each, with their high nibbles sharing byte 2: 00 00 88 gives 0x800 = 2048
// for both. `bytes` must be at least 3, or the unsigned subtraction wraps; 6-byte samples leave
// the last three colours at 0.
Sample Decode(const std::uint8_t* s, std::uint32_t bytes) {
    Sample v;
    v.x = s[0] | (s[2] & 0x0F) << 8;
    v.y = s[1] | (s[2] >> 4) << 8;
    for (std::uint32_t c = 0; c < bytes - 3 && c < 6; ++c) v.colour[c] = s[3 + c];
    return v;
}
} // namespace

SamplerPreviewMode Sampler_Preview_Mode(int index) {
    // An index outside the list, such as -1 for no selection, gives the default mode with 0
    // samples, which draws nothing.
    if (index < 0 || index >= static_cast<int>(std::size(kModes))) return {};
    return kModes[index];
}

std::uint32_t Draw_Sampler_Preview(const SampleRing& ring, SamplerPreviewMode mode, double width, double height,
                                   SamplerPreviewPen& pen) {
    const std::uint32_t bytes = ring.bytes_per_sample;
    const std::uint32_t start = ring.ring_start, end = ring.ring_end;
    if (!ring.data || mode.samples == 0 || (bytes != 6 && bytes != 9) || end <= start) return 0;
    const std::uint32_t span = end - start;
    const std::uint32_t capacity = span / bytes;
    const std::uint32_t n = mode.samples < capacity ? mode.samples : capacity;
    // The fade below divides by n - 1, so a single sample cannot be drawn.
    if (n < 2) return 0;
    // The oldest sample drawn lies n samples before the write position, wrapping below the start.
    const std::uint32_t write = ring.write_position;
    const std::uint32_t back = n * bytes;
    // For a ring from 0 to 60 with 6-byte samples, n = 4 and a write position of 12, back is 24
    // and the offset 12 + 60 - 24 = 48; the samples are then read at 48, 54, 0 and 6.
    std::uint32_t offset = (write >= start + back) ? write - back : write + span - back;
    if (offset >= end) offset -= span; // a write position outside the ring's bytes
    std::uint32_t drawn = 0;
    bool previous_lit = false;
    // The step must not be 0, or the loop would not advance.
    for (std::uint32_t i = 0; i < n; i += mode.step) {
        std::uint32_t at = offset + i * bytes;
        if (at >= end) at -= span;
        if (at + bytes > end) break; // never read past the ring's bytes
        const Sample s = Decode(ring.data + at, bytes);
        // Runs from 0 for the oldest sample to 1 at index n - 1.
        const double age = static_cast<double>(i) / (n - 1);
        int faded[6];
        bool lit = false;
        for (int c = 0; c < 6; ++c) {
            faded[c] = static_cast<int>(s.colour[c] * age);
            // The test uses the faded value: a channel of 40 counts as lit only from an age of
            // 0.525, where it reaches 21.
            lit = lit || faded[c] > kLitLevel;
        }
        // X 0 lands on the right edge and 4095 on the left.
        const double x = width * (4095 - s.x) / 4095.0;
        const double y = height * s.y / 4095.0;
        // Any of the six channels can make a sample lit, but the line's colour is built from the
        // first three alone.
        if (lit && previous_lit)
            pen.LineTo(x, y, faded[0] + 256 * faded[1] + 65536 * faded[2]);
        else
            pen.MoveTo(x, y);
        previous_lit = lit;
        ++drawn;
    }
    return drawn;
}

std::string Sampler_Statistics_Text(const SampleRing& ring, std::uint32_t now_ms, std::uint32_t record_start_ms) {
    // Before the first recording there is no start time: the clock's own count is no duration.
    const std::uint32_t elapsed = record_start_ms == 0 ? 0 : (now_ms - record_start_ms) / 1000;
    // Unsigned subtraction keeps the span right across one wrap of the counter.
    const std::uint32_t systick = (ring.last_time_mark - ring.first_time_mark) / 1000;
    char text[512];
    // Every number takes at most 11 characters, so n stays well under 512 and the remaining sizes
    // computed below cannot wrap.
    int n = std::snprintf(text, sizeof text,
                          "Time: %i:%02i   Systick: %i:%02i\r\nSaNoDif: %i\r\nkSamples: %i\r\nPackCnt: %i   Drop: %i, Restore:%i\r\n",
                          static_cast<int>(elapsed / 60), static_cast<int>(elapsed % 60), static_cast<int>(systick / 60),
                          static_cast<int>(systick % 60),
                          static_cast<int>((ring.last_index - ring.first_index) / 1000),
                          static_cast<int>(ring.samples_received / 1000), static_cast<int>(ring.packets_received.load()),
                          static_cast<int>(ring.lost_packets.load()), static_cast<int>(ring.restored_packets.load()));
    const std::uint32_t bytes = ring.bytes_per_sample;
    if (ring.data && (bytes == 6 || bytes == 9) && ring.ring_start + bytes <= ring.ring_end) {
        const std::uint8_t* s = ring.data + static_cast<std::uint32_t>(ring.ring_start);
        const Sample v = Decode(s, bytes);
        n += std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "X:%i Y:%i R%03d G%03d B%03d", v.x, v.y, v.colour[0],
                           v.colour[1], v.colour[2]);
        if (bytes == 9)
            n += std::snprintf(text + n, sizeof text - static_cast<size_t>(n), " C%03d M%03d Y%03d", v.colour[3], v.colour[4],
                               v.colour[5]);
    }
    std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "\r\n");
    return text;
}

} // namespace zellforn
