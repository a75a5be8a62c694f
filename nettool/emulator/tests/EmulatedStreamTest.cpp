// The emulated interface's stream side, fed with datagrams built by hand from the slice and
// sample layouts: reassembly in any order, holding, and malformed slices and sample packets
// that change nothing.
#include "nettool/emulator/EmulatedStream.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

void Put32(std::vector<uint8_t>& v, size_t at, uint32_t w) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(w >> (8 * i));
}

// Command 26: frame word at 20 (number, slice index << 11, slice count << 16), slice word at
// 24 (offset, length << 20), data from 36.
std::vector<uint8_t> Slice(uint32_t frame, uint32_t index, uint32_t count, uint32_t offset,
                           const std::vector<uint8_t>& data, size_t extra_length = 0) {
    std::vector<uint8_t> p(36 + data.size(), 0);
    p[12] = 9;
    p[14] = 26;
    Put32(p, 20, frame | (index << 11) | (count << 16));
    Put32(p, 24, offset | (static_cast<uint32_t>(data.size() + extra_length) << 20));
    std::copy(data.begin(), data.end(), p.begin() + 36);
    return p;
}

// A frame block: word (format x 16 + number x 256), point period, point count, raw points.
std::vector<uint8_t> Block(uint16_t number, uint16_t points) {
    std::vector<uint8_t> b(8 + points * 7u, 0);
    Put32(b, 0, number * 256u);
    b[4] = 0x20;
    b[6] = static_cast<uint8_t>(points);
    for (uint16_t i = 0; i < points; ++i) {
        b[8 + i * 7] = static_cast<uint8_t>(i); // X12 low byte
        b[8 + i * 7 + 3] = 100;                  // channel 1
    }
    while (b.size() % 4) b.push_back(0);
    return b;
}

TEST(EmulatedStream, ReassemblesSlicesInAnyOrderAndShowsOrHoldsTheFrame) {
    emu::EmulatedStream s;
    const auto block = Block(5, 250); // 1760 bytes: slices of 1436 and 324
    const std::vector<uint8_t> first(block.begin(), block.begin() + 1436), rest(block.begin() + 1436, block.end());
    const auto late = Slice(5, 1, 2, 1436, rest);
    EXPECT_EQ(s.On_Slice(late.data(), late.size(), 4), 0b10u);
    EXPECT_TRUE(s.shown.empty());
    const auto early = Slice(5, 0, 2, 0, first);
    EXPECT_EQ(s.On_Slice(early.data(), early.size(), 4), 0b11u);
    ASSERT_EQ(s.shown.size(), 1u);
    EXPECT_EQ(s.shown[0].frame_number, 5);
    EXPECT_EQ(s.shown[0].point_period, 0x20);
    ASSERT_EQ(s.shown[0].points.size(), 250u);
    EXPECT_EQ(s.shown[0].points[249].x12, 249);
    EXPECT_EQ(s.shown[0].points[249].colour[0], 100);
    EXPECT_EQ(s.Shown_Number(), 5);
    EXPECT_EQ(s.Shown_Points(), 250);
    // A status poll (slice word 0) and a repeat of a shown frame's slice get the full mask.
    std::vector<uint8_t> poll = Slice(5, 31, 2, 0, {});
    EXPECT_EQ(s.On_Slice(poll.data(), poll.size(), 4), 0b11u);
    EXPECT_EQ(s.On_Slice(late.data(), late.size(), 4), 0b11u);
    EXPECT_EQ(s.shown.size(), 1u);

    s.hold = true;
    const auto next = Block(6, 3);
    const auto one = Slice(6, 0, 1, 0, next);
    EXPECT_EQ(s.On_Slice(one.data(), one.size(), 4), 1u);
    EXPECT_EQ(s.shown.size(), 1u);
    EXPECT_EQ(s.Shown_Number(), 5) << "held, not shown";
    EXPECT_EQ(s.Release(5), 1u);
    EXPECT_EQ(s.Shown_Number(), 6);
}

// Command 30 names no sample size: 200 samples in 1,200 bytes are 6-byte samples, in 1,800
// bytes 9-byte ones, each byte XORed with the table entry of its place within the sample.
TEST(EmulatedStream, SamplePacketsOfSixAndNineByteSamplesAreDescrambledByTheirSize) {
    const std::array<uint8_t, 9> table = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99};
    for (const size_t size : {size_t{6}, size_t{9}}) {
        std::vector<uint8_t> p(44, 0), plain;
        p[14] = 30;
        Put32(p, 20, 7);
        Put32(p, 24, 123456);
        Put32(p, 28, 4000);
        Put32(p, 36, 200 | (25000u << 12));
        for (size_t i = 0; i < 200 * size; ++i) {
            plain.push_back(static_cast<uint8_t>(i * 5 + 1));
            p.push_back(static_cast<uint8_t>(plain.back() ^ table[i % size]));
        }
        emu::EmulatedStream s;
        s.On_Samples(p.data(), p.size(), table);
        ASSERT_EQ(s.samples.size(), 1u) << size;
        EXPECT_EQ(s.samples[0].sample_bytes, size);
        EXPECT_EQ(s.samples[0].packet_counter, 7u);
        EXPECT_EQ(s.samples[0].host_clock_ms, 123456u);
        EXPECT_EQ(s.samples[0].samples_sent_before, 4000u);
        EXPECT_EQ(s.samples[0].sample_count, 200);
        EXPECT_EQ(s.samples[0].samples, plain) << size;
        EXPECT_EQ(s.last_sample_datagram, p);
    }
}

TEST(EmulatedStream, MalformedSlicesAndSamplePacketsChangeNothing) {
    emu::EmulatedStream s;
    const std::vector<uint8_t> data(16, 0x11);
    const std::vector<std::vector<uint8_t>> bad = {
        Slice(1, 0, 0, 0, data),                 // slice count 0
        Slice(1, 2, 2, 0, data),                 // index beyond the count
        Slice(1, 0, 1, 0, data, 10),             // length past the datagram
        Slice(1, 0, 1, 32 * 1436 - 8, data),     // past the block
        std::vector<uint8_t>(35, 0),             // shorter than the slice header
    };
    for (const auto& p : bad) s.On_Slice(p.data(), p.size(), 4);
    EXPECT_TRUE(s.shown.empty());
    EXPECT_EQ(s.bad_frames, 0u);

    // A block whose points run past its end does not decode and is not shown.
    auto broken = Block(2, 10);
    broken[6] = 200; // claims 200 points
    const auto slice = Slice(2, 0, 1, 0, broken);
    s.On_Slice(slice.data(), slice.size(), 4);
    EXPECT_TRUE(s.shown.empty());
    EXPECT_EQ(s.bad_frames, 1u);

    // Command 30: the count at 36 claims more samples than the datagram holds.
    std::vector<uint8_t> samples(44 + 12, 0);
    samples[14] = 30;
    Put32(samples, 36, 3 | (25000u << 12));
    const std::array<uint8_t, 9> table{};
    s.On_Samples(samples.data(), samples.size(), table);
    EXPECT_TRUE(s.samples.empty());
    Put32(samples, 36, 2 | (25000u << 12));
    s.On_Samples(samples.data(), samples.size(), table);
    ASSERT_EQ(s.samples.size(), 1u);
    EXPECT_EQ(s.samples[0].samples.size(), 12u);
}

} // namespace
