/*
 * Adjusts a block of output samples in place for one projector. Position comes first, then at most
 * one of the two colour corrections, and then for each channel the shift of its edges, the level
 * and the curve. The hook gathers the device's parameters, the global level and the sampler's
 * state anew on each call, so a change takes effect with the next block. In a sample, bytes 0 to 2
 * hold the position and bytes 3 to 5 red, green and blue; further bytes are left alone.
 */
#include "nettool/workshop/ProjectorCorrection.h"

#include "nettool/driver/FrameStream.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/workshop/SamplePlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace zellforn {

namespace {

constexpr uint32_t kCorrectedBytes = 6;
constexpr uint32_t kStackBlock = 4096;

// Truncates toward zero into lo..hi; NaN gives lo (values from the settings file can be
// anything, and converting NaN or an overflowing double to int is undefined).
int TruncClamp(double v, int lo, int hi) {
    // Written as a negation because comparisons with NaN are false, which sends NaN down this
    // path.
    if (!(v > lo)) return lo;
    if (v >= hi) return hi;
    return static_cast<int>(v);
}

void Correct_Geometry(uint8_t* samples, uint32_t count, uint32_t size, const ProjectorParameters& p,
                      bool show_playing) {
    const double sfx = show_playing ? p.show_size_x : 1.0;
    const double sfy = show_playing ? p.show_size_y : 1.0;
    const int32_t sswap = show_playing ? p.show_swap_xy : 0;
    if (!(p.geo_correction_enabled == 1 || sfx != 1.0 || sfy != 1.0 || sswap == 1)) return;

    const double sx = p.geo_size_x * sfx;
    const double sy = p.geo_size_y * sfy;
    // A shift of 1 is half the 12-bit field, and the added 2048 restores the centre that is taken
    // off before scaling. With size 0.5 and no shift, x = 3072 becomes 1024 * 0.5 + 2048 = 2560.
    const double ox = p.geo_shift_x * 2048.0 + 2048.0;
    const double oy = p.geo_shift_y * 2048.0 + 2048.0;
    // Two swaps cancel: the projector's and the show's.
    const bool swap = ((static_cast<int64_t>(p.geo_swap_xy) + sswap) & 1) != 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* s = samples + static_cast<size_t>(i) * size;
        // Byte 0 has the low eight bits of x and byte 1 those of y. Byte 2 has the top four bits
        // of x in its low half and those of y in its high half.
        const int x = s[0] | ((s[2] & 0x0F) << 8);
        const int y = s[1] | ((s[2] >> 4) << 8);
        int nx = TruncClamp((x - 2048) * sx + ox, 0, 4095);
        int ny = TruncClamp((y - 2048) * sy + oy, 0, 4095);
        // Swapped after scaling and shifting, so the x size and shift act on the incoming x,
        // whichever axis it ends up on.
        if (swap) std::swap(nx, ny);
        s[0] = static_cast<uint8_t>(nx & 0xFF);
        s[1] = static_cast<uint8_t>(ny & 0xFF);
        s[2] = static_cast<uint8_t>((nx >> 8) | ((ny >> 8) << 4));
    }
}

void Correct_Mapping(uint8_t* samples, uint32_t count, uint32_t size, const ProjectorParameters& p) {
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* s = samples + static_cast<size_t>(i) * size;
        // All three inputs are taken before the loop, as it overwrites the channels one by one
        // while later outputs still need the original values.
        const double r = s[3], g = s[4], b = s[5];
        for (int c = 0; c < 3; ++c) {
            const ColorBlock& block = p.colors[static_cast<size_t>(c)];
            const double w1 = block.mapping_source[0], w2 = block.mapping_source[1], w3 = block.mapping_source[2];
            double out;
            if (block.mixing_mode == 0) {
                out = std::max({0.0, r * w1, g * w2, b * w3});
            } else if (block.mixing_mode == 1) {
                const double sum = r * w1 + g * w2 + b * w3;
                const double weights = w1 + w2 + w3;
                const double largest = std::max({0.0, w1, w2, w3});
                // The weighted mean times the largest weight, so several inputs don't add up
                // beyond the strongest one. Red 200 and green 100 with weights 1, 1, 0 give 300 *
                // 1 / 2 = 150. Without a positive weight total the plain sum is used, which avoids
                // dividing by zero.
                out = weights > 0 ? sum * largest / weights : sum;
            } else {
                continue; // an unknown mixing mode leaves the channel as it is
            }
            s[3 + c] = static_cast<uint8_t>(TruncClamp(out, 0, 255));
        }
    }
}

void Correct_Hsv(uint8_t* samples, uint32_t count, uint32_t size, const ProjectorParameters& p) {
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* s = samples + static_cast<size_t>(i) * size;
        const int r = s[3], g = s[4], b = s[5];
        const int hi = std::max({r, g, b});
        const int lo = std::min({r, g, b});
        int h = 0; // achromatic samples take hue 0
        if (hi != lo) {
            const double span = hi - lo;
            // A later test replaces an earlier one where two channels share the maximum.
            if (hi == r) h = static_cast<int>((g - b) / span * 600.0);
            if (hi == g) h = static_cast<int>(((b - r) / span + 2.0) * 600.0);
            if (hi == b) h = static_cast<int>(((r - g) / span + 4.0) * 600.0);
            // Each sixth of the colour circle spans 600 steps. Red as the maximum with more blue
            // than green gives a negative hue, so (255, 0, 128) gives -301 and is wrapped to the
            // end of the table.
            if (h < 0) h += kHsvTableSize;
            h = std::clamp(h, 0, kHsvTableSize - 1);
        }
        const double saturation = hi == 0 ? 0.0 : static_cast<double>(hi - lo) / hi;
        const double value = hi / 255.0;
        for (int c = 0; c < 3; ++c) {
            const ColorBlock& block = p.colors[static_cast<size_t>(c)];
            const double t = block.hsv_table[static_cast<size_t>(h)] / 255.0;
            // A fully saturated colour gets just the table value times its brightness. As
            // saturation falls, the damping fills in part of what the table takes away: white with
            // table value 0 and damping 0.5 gives 127.
            const double out = 255.0 * (t + (1.0 - t) * (1.0 - saturation) * block.HSV_saturation_damping) * value;
            s[3 + c] = static_cast<uint8_t>(TruncClamp(out, 0, 255));
        }
    }
}

// Moves the channel's rising and falling edges by the block's blank shift. `v` holds the
// channel's values before the shift (read), the samples are written.
void Blank_Shift(uint8_t* samples, uint32_t count, uint32_t size, int channel, const ColorBlock& block, uint8_t* v) {
    // Microseconds to samples at 10 microseconds per sample.
    const double shift_on = block.blankshift_on / 10.0;
    const double shift_off = block.blankshift_off / 10.0;
    if (shift_on == 0 && shift_off == 0) return; // no edge moves
    // The weight of the newest sample in the running brightness below. A rise value of 1 gives
    // 0.2, and at 5 the filter follows the input directly.
    const double k = block.t_rise * 20000.0 / 100000.0;
    const double f = block.shift_filter_fac;
    const int64_t n = count;
    uint8_t* base = samples + 3 + channel;
    // Edges must be found in the unshifted values, because the writes below also hit samples that
    // the loop has yet to visit.
    for (uint32_t i = 0; i < count; ++i) v[i] = base[static_cast<size_t>(i) * size];

    double a = 0; // brightness filter
    // The block is treated as a closed loop, so the first sample is compared with the last. This
    // needs a count of at least 1, which the caller ensures.
    int prev = v[count - 1];
    for (int64_t i = 0; i < n; ++i) {
        const int cur = v[i];
        a = cur * k + (1.0 - k) * a;
        const int d = cur - prev;
        double sh = d > 0 ? shift_on : d < 0 ? shift_off : 0.0;
        // The brighter the channel has recently been, the smaller the shift, down to none at a
        // factor of 1. A shift of 3 samples with damping 0.5 becomes 1.5 and rounds to 2.
        const double damp = std::min(a * f / 255.0, 1.0);
        sh *= 1.0 - damp;
        double rounded = std::round(sh); // halves away from zero
        // A shift of a whole block or more reaches every position already.
        if (!(rounded == rounded)) rounded = 0;
        // Limiting before the conversion keeps huge settings within int64_t and bounds the work
        // done per edge.
        const int64_t s = static_cast<int64_t>(std::clamp(rounded, -static_cast<double>(n), static_cast<double>(n)));
        if (s < 0) {
            // Moves the edge earlier by writing the new value over the samples before it. The
            // double remainder wraps negative positions: with n = 100, position -2 becomes 98.
            for (int64_t j = i + s; j < i; ++j) base[static_cast<size_t>(((j % n) + n) % n) * size] = static_cast<uint8_t>(cur);
        } else if (s > 0) {
            // Moves the edge later by holding the previous value on from here, wrapping past the
            // block's end. Where the ranges of two edges overlap, the later edge's write stands.
            for (int64_t j = i; j <= i + s; ++j) base[static_cast<size_t>(j % n) * size] = static_cast<uint8_t>(prev);
        }
        prev = cur;
    }
}

void Level_And_Curve(uint8_t* samples, uint32_t count, uint32_t size, int channel, const ColorBlock& block, double level) {
    uint8_t* base = samples + 3 + channel;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t& x = base[static_cast<size_t>(i) * size];
        // The level is applied first, and its result picks the curve entry: 200 at level 0.5 reads
        // entry 100. The clamp keeps the index inside 0 to 255 for any level.
        x = block.curve_table[static_cast<size_t>(TruncClamp(x * level, 0, 255))];
    }
}

} // namespace

void Apply_Projector_Correction(uint8_t* samples, uint32_t count, uint32_t bytes_per_sample,
                                const ProjectorParameters& parameters, double master_level, bool show_playing) {
    // Blocks with samples too short to hold position and colours are left unchanged.
    if (samples == nullptr || count == 0 || bytes_per_sample < kCorrectedBytes) return;
    const double level = master_level * parameters.Master_Level;

    Correct_Geometry(samples, count, bytes_per_sample, parameters, show_playing);
    if (parameters.color_correction_mode == 1) Correct_Mapping(samples, count, bytes_per_sample, parameters);
    else if (parameters.color_correction_mode == 2) Correct_Hsv(samples, count, bytes_per_sample, parameters);

    std::array<uint8_t, kStackBlock> local;
    uint8_t* copy = local.data();
    if (count > kStackBlock) {
        // Each thread has its own buffer, which grows to the largest block met and is reused, so
        // calls on different threads don't overwrite each other's copy.
        thread_local std::vector<uint8_t> large;
        if (large.size() < count) large.resize(count);
        copy = large.data();
    }
    for (int c = 0; c < 3; ++c) {
        const ColorBlock& block = parameters.colors[static_cast<size_t>(c)];
        // Must run before the level and curve, since its damping works on the channel's brightness
        // before they change it. Each channel touches only its own byte, so one copy buffer serves
        // all three in turn.
        Blank_Shift(samples, count, bytes_per_sample, c, block, copy);
        Level_And_Curve(samples, count, bytes_per_sample, c, block, level);
    }
}

bool Sample_Show_Geometry_Applies() {
    const int state = SamplerState.load();
    // A paused show keeps its geometry, so the picture doesn't jump when playing pauses or
    // resumes.
    return state == Sampler_Playing || state == Sampler_Play_Paused;
}

void Projector_Correction_Hook(NetDevice& device, uint8_t* samples, uint32_t count, uint32_t bytes_per_sample) {
    Apply_Projector_Correction(samples, count, bytes_per_sample, device.ProjectorParameters, GlobalMasterLevel.load(),
                               Sample_Show_Geometry_Applies());
}

// The hook is a plain function without state of its own, so it can serve any device passed to it.
void Install_Projector_Correction() { Set_Sample_Correction_Hook(&Projector_Correction_Hook); }

} // namespace zellforn
