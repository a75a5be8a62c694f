// Frame compression: byte vectors built from the point layouts, the byte limit and raw
// fall-back, the channel maps, and the emulator's decoder as the other side.
#include "nettool/driver/FrameCompression.h"
#include "nettool/emulator/FrameDecoder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace zellforn;

namespace {

// Encodes point lists with Compress_Frame and compares the bytes, first with vectors worked out by
// hand, then with what the emulator's decoder makes of them. Device supplies the record that
// steers the encoder: layout and hardware version select the colour channels, and the 0x8000-byte
// buffer less 8 bytes allows 32760 / 7 = 4680 raw points on layout 1 and 3640 on layout 2. Encode
// runs the compression, checks that it stays within its bounds and hands header and bytes to the
// test.
NetDeviceData Device(uint8_t flash_layout = 1, int32_t hardware = 3) {
    NetDeviceData d;
    d.flash_layout = flash_layout;
    d.hardware_version = hardware;
    d.device_frame_buffer = 0x8000;
    d.raw_bytes_per_point = flash_layout == 2 ? 9 : 7;
    d.raw_point_limit = (0x8000 - 8) / d.raw_bytes_per_point;
    return d;
}

// The channels not listed here keep NetPoint's defaults, which the six-channel vector expects to
// come out as 0.
NetPoint Point(uint16_t x, uint16_t y, uint16_t r = 0, uint16_t g = 0, uint16_t b = 0, uint16_t i = 0) {
    NetPoint p;
    p.x = x;
    p.y = y;
    p.red = r;
    p.green = g;
    p.blue = b;
    p.intensity = i;
    return p;
}

struct Encoded {
    EncodedFrameHeader header;
    std::vector<uint8_t> bytes;
};

// The output is filled with 0xEE so that a write past the byte limit plus one longest point shows
// up at the guard byte.
Encoded Encode(const NetDeviceData& d, const std::vector<NetPoint>& points, uint32_t request) {
    Encoded e;
    std::vector<uint8_t> out(kEncodedFrameBytes, 0xEE);
    const uint32_t n = Compress_Frame(d, points.data(), e.header, out.data(), out.size(), static_cast<uint32_t>(points.size()),
                                      30000, request);
    EXPECT_EQ(n, e.header.length);
    // A raw fall-back may leave the longer delta attempt's bytes behind it, never more.
    EXPECT_EQ(out[std::max<size_t>(n, 32760 + kMaxEncodedPointBytes)], 0xEE);
    // Cut to the reported length, since bytes of an abandoned delta attempt may lie behind a raw
    // frame.
    e.bytes.assign(out.begin(), out.begin() + n);
    return e;
}

using Bytes = std::vector<uint8_t>;

TEST(FrameCompression, ByteVectors) {
    // (65535 - 0x8000) / 16 is 2047, or 0x7FF. A full position is the low byte of X, the low byte
    // of Y, then the high four bits of Y and X together: FF FF 77.
    const NetPoint centre = Point(0x8000, 0x8000);
    // X12 = (65535 - X) / 16: 0x7800 lies exactly 128 right of the centre's 2047, 0x7810 127.
    struct Case {
        const char* what;
        NetDeviceData device;
        std::vector<NetPoint> points;
        // The request is what the caller asks for, the format what the header then reports; they
        // differ when the encoder is left to choose.
        uint32_t request;
        uint32_t format;
        Bytes bytes;
    };
    // In the delta vectors each point opens with a flag byte. Its low two bits give the position
    // form: 0 for an X step, 1 for a Y step, 2 for both, 3 for a full position. The bits above
    // mark the colours that follow, from red upwards, so 0x3F is a full position with four colours
    // and 0x06 is both steps with red. Y going from 0x8000 to 0x8100 takes Y12 from 2047 to 2031,
    // a step of -16, stored as 0xF0.
    const Case cases[] = {
        {"centre, automatic: raw is shorter", Device(), {centre}, Format_Delta_Or_Raw, 0, {0xFF, 0xFF, 0x77, 0, 0, 0, 0}},
        {"centre as delta", Device(), {centre}, Format_Delta, 1, {0x3F, 0xFF, 0xFF, 0x77, 0, 0, 0, 0}},
        {"a repeated point", Device(), {centre, centre}, Format_Delta, 1, {0x3F, 0xFF, 0xFF, 0x77, 0, 0, 0, 0, 0x00, 0x00}},
        {"X12 moves by 128: full form", Device(), {centre, Point(0x7800, 0x8000)}, Format_Delta, 1,
         {0x3F, 0xFF, 0xFF, 0x77, 0, 0, 0, 0, 0x03, 0x7F, 0xFF, 0x78}},
        {"X12 moves by 127: one byte", Device(), {centre, Point(0x7810, 0x8000)}, Format_Delta, 1,
         {0x3F, 0xFF, 0xFF, 0x77, 0, 0, 0, 0, 0x00, 0x7F}},
        {"only Y, then both, colour changes", Device(),
         {centre, Point(0x8000, 0x8100), Point(0x8100, 0x8000, 0xFF00)}, Format_Delta, 1,
         {0x3F, 0xFF, 0xFF, 0x77, 0, 0, 0, 0, 0x01, 0xF0, 0x06, 0xF0, 0x10, 127}},
        {"colour 0xFF00, 7-bit", Device(1), {Point(0, 0xFFFF, 0xFF00, 0xFF00, 0xFF00, 0xFF00)}, Format_Raw, 0,
         {0xFF, 0x00, 0x0F, 127, 127, 127, 127}},
        {"colour 0xFF00, 8-bit, six channels", Device(2), {Point(0, 0xFFFF, 0xFF00, 0, 0, 0)}, Format_Raw, 0,
         {0xFF, 0x00, 0x0F, 255, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Encoded e = Encode(c.device, c.points, c.request);
        EXPECT_EQ(e.bytes, c.bytes) << c.what;
        EXPECT_EQ(e.header.mode, c.format) << c.what;
        EXPECT_EQ(e.header.points, c.points.size()) << c.what;
        EXPECT_EQ(e.header.rate, 30000u) << c.what;
    }
}

TEST(FrameCompression, ChannelMapsByDevice) {
    // Each channel gets its own number shifted by 9, so a 7-bit code (divided by 512) shows the
    // number itself and an 8-bit code (divided by 256) its double. A swapped or skipped channel is
    // then visible in the bytes: hardware 5 leaves out intensity, the 4.
    NetPoint p = Point(0x8000, 0x8000, 1 << 9, 2 << 9, 3 << 9, 4 << 9);
    p.user1 = 5 << 9;
    p.user2 = 6 << 9;
    p.spare0 = 7 << 9;
    struct Case {
        NetDeviceData device;
        Bytes colours;
    };
    const Case cases[] = {
        {Device(1, 5), {1, 2, 3, 5, 6, 7}},   // hardware 5: words 4, 6, 8, 12, 14, 16
        {Device(2, 5), {2, 4, 6, 10, 12, 14}}, // the same map with 8-bit colours
        {Device(2, 3), {2, 4, 6, 8, 10, 12}},  // sectored: red, green, blue, intensity, user 1, user 2
        {Device(1, 3), {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        const Encoded e = Encode(c.device, {p}, Format_Raw);
        // Three position bytes come before the colours in a raw point.
        ASSERT_EQ(e.bytes.size(), 3 + c.colours.size());
        EXPECT_EQ(Bytes(e.bytes.begin() + 3, e.bytes.end()), c.colours) << "hardware " << c.device.hardware_version;
    }
}

TEST(FrameCompression, ByteLimitStopsDeltaAndRawFallsBackOnlyWhenShorter) {
    // Far jumps with all four colours changing take 8 delta bytes per point.
    std::vector<NetPoint> far(10000);
    for (size_t i = 0; i < far.size(); ++i)
        far[i] = i % 2 ? Point(0xFFFF, 0xFFFF) : Point(0, 0, 0xFF00, 0xFF00, 0xFF00, 0xFF00);
    // Each point costs a flag byte, three position bytes and four colours, so the 32760-byte limit
    // ends the frame after 4095 points. Raw would need 10000 x 7 bytes, so the shortened delta
    // frame is kept.
    const Encoded e = Encode(Device(), far, Format_Delta_Or_Raw);
    EXPECT_EQ(e.header.mode, 1u) << "70,000 raw bytes are longer";
    EXPECT_EQ(e.header.points, 4095u);
    EXPECT_EQ(e.bytes.size(), 32760u);

    // Raw on request: cut to the raw point limit.
    const Encoded raw = Encode(Device(), far, Format_Raw);
    EXPECT_EQ(raw.header.mode, 0u);
    EXPECT_EQ(raw.header.points, (0x8000u - 8) / 7);
    EXPECT_EQ(raw.bytes.size(), raw.header.points * 7);

    // The limit is tested before each point: the last one may end beyond it.
    NetDeviceData small = Device();
    small.device_frame_buffer = 20 + 7 + 1; // byte limit 20
    const Encoded cut = Encode(small, far, Format_Delta);
    // Points start at bytes 0, 8 and 16, all below 20, so the third is still written and ends at
    // 24; the fourth is not begun.
    EXPECT_EQ(cut.header.points, 3u);
    EXPECT_EQ(cut.bytes.size(), 24u);
}

TEST(FrameCompression, DecoderReturnsEachPositionAndColourCode) {
    // The fixed seed gives the same points on each run, so a failing point number can be
    // reproduced. 3000 points take at most 27000 raw bytes, which stays below the frame limit.
    std::mt19937 random(7);
    std::vector<NetPoint> points(3000);
    for (size_t i = 0; i < points.size(); ++i) {
        // Mostly small moves, some far ones, colours that often stay.
        const NetPoint& prev = i ? points[i - 1] : Point(0x8000, 0x8000);
        NetPoint p = prev;
        // A step of up to 1500 is at most about 94 in 12-bit units and fits a one-byte move, while
        // 30000 reaches 1875 and calls for the full form.
        const int step = random() % 4 == 0 ? 30000 : 1500;
        // The remainder is converted to int before the step is subtracted, as the unsigned value
        // would wrap instead of going negative; the clamp keeps the sum within 16 bits.
        p.x = static_cast<uint16_t>(std::clamp<int>(prev.x + static_cast<int>(random() % (2 * step)) - step, 0, 65535));
        if (random() % 3) p.y = static_cast<uint16_t>(std::clamp<int>(prev.y + static_cast<int>(random() % 3000) - 1500, 0, 65535));
        if (random() % 5 == 0) p.red = static_cast<uint16_t>(random());
        if (random() % 7 == 0) p.intensity = static_cast<uint16_t>(random());
        if (random() % 9 == 0) p.user2 = static_cast<uint16_t>(random());
        points[i] = p;
    }
    for (int layout : {1, 2}) {
        const NetDeviceData d = Device(static_cast<uint8_t>(layout));
        int words[6];
        // words receives, for each channel, the index of its 16-bit word counted from x, in the
        // order the encoder sends them.
        const int channels = Frame_Colour_Channels(d, words);
        const unsigned divisor = layout == 2 ? 256 : 512;
        for (uint32_t request : {Format_Raw, Format_Delta}) {
            const Encoded e = Encode(d, points, request);
            std::vector<emu::DecodedPoint> decoded;
            ASSERT_TRUE(emu::Decode_Frame(e.bytes.data(), e.bytes.size(), e.header.mode, e.header.points, channels, decoded));
            ASSERT_EQ(decoded.size(), e.header.points);
            for (size_t i = 0; i < decoded.size(); ++i) {
                // Reads the point as a row of 16-bit words, so this comparison depends on NetPoint
                // keeping its fields adjacent and in order.
                const uint16_t* w = &points[i].x;
                emu::DecodedPoint want;
                want.x12 = static_cast<uint16_t>((65535 - points[i].x) / 16);
                want.y12 = static_cast<uint16_t>((65535 - points[i].y) / 16);
                for (int k = 0; k < channels; ++k) want.colour[k] = static_cast<uint8_t>(w[words[k]] / divisor);
                // The whole decoded point is compared, so colours beyond the channel count must
                // still have their default value.
                ASSERT_EQ(decoded[i], want) << "layout " << layout << " request " << request << " point " << i;
            }
            // A block cut inside its last point does not decode.
            EXPECT_FALSE(emu::Decode_Frame(e.bytes.data(), e.bytes.size() - 1, e.header.mode, e.header.points, channels, decoded));
        }
    }
}

} // namespace
