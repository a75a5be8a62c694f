// The DMX and MIDI input routing records: their defaults, and their files against bytes built
// by hand from the layouts, with damaged files refused and the record kept.
#include "editor/live/tests/LiveTestSupport.h"

#include "editor/live/InputRouting.h"

#include <gtest/gtest.h>

namespace {

// Little-endian bytes built by hand from the layout tables.
struct RoutingBytes {
    std::string b;
    RoutingBytes& u8(int v) {
        // The cast keeps the low eight bits, so -1 goes out as 0xFF and i16(-1) as the two bytes
        // FF FF, the form a set track flag has in the files.
        b.push_back(static_cast<char>(v));
        return *this;
    }
    RoutingBytes& i16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    // The low half goes out first and i16 splits each half again, so 512 becomes 00 02 00 00.
    RoutingBytes& i32(long v) { return i16(static_cast<int>(v & 0xFFFF)).i16(static_cast<int>((v >> 16) & 0xFFFF)); }
};

// A DMX routing file whose channel c drives track c % 48 at position c % 20 + 1 and whose
// live function k listens on channel 100 + k.
std::string DmxDatei(int dims = 1, long anzahl = 512, long unterster = 1) {
    RoutingBytes d;
    // Ten header bytes: two for the number of dimensions, four for the record count and four for
    // the lowest channel. The arguments exist so that a test can damage one of these fields alone.
    d.i16(dims).i32(anzahl).i32(unterster);
    for (long c = 1; c <= anzahl; ++c) {
        // Each record holds 48 flags with exactly one set. Channel 47 sets track 47, and channel
        // 48 wraps round to track 0.
        for (long t = 0; t < 48; ++t) d.i16(t == c % 48 ? -1 : 0);
        d.i16(static_cast<int>(c % 20 + 1));
    }
    for (int k = 1; k <= 24; ++k) d.i16(100 + k);
    return d.b;
}

class InputRoutingTest : public livetest::LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        // The reset has to come before the standard routing, which leaves the flags of tracks 12
        // to 47 as it finds them; flags set by an earlier test could otherwise survive into the
        // next.
        ResetInputRouting();
        DmxInZuordnungStandard();
    }
    void TearDown() override {
        ResetInputRouting();
        LiveTest::TearDown();
    }
    // Returns the lowest track whose flag is set, or -1 when the channel drives none. The search
    // stops at the first hit, so a second flag on a higher track goes unnoticed.
    static int GesetzteSpur(long kanal) {
        const auto& s = DmxInZuordnung.Timeline(kanal).Spur;
        for (int t = 0; t < kRoutingSpuren; ++t)
            if (s[static_cast<std::size_t>(t)] == -1) return t;
        return -1;
    }
};

TEST_F(InputRoutingTest, DmxDefaultAndResetTouchOnlyTracksZeroToEleven) {
    struct Fall {
        long kanal;
        int position;
        int spur;  // -1: no track
    };
    // The default gives each track 19 consecutive channels: track (c - 1) / 19, position (c - 1) %
    // 19 + 1. Channel 228 gives 227 / 19 = 11 remainder 18, so track 11, position 19. Channel 229
    // would be track 12, which gets no flag, yet its position still starts again at 1.
    for (const Fall f : {Fall{1, 1, 0}, Fall{19, 19, 0}, Fall{20, 1, 1}, Fall{228, 19, 11}, Fall{229, 1, -1}, Fall{512, 18, -1}}) {
        SCOPED_TRACE(f.kanal);
        EXPECT_EQ(DmxInZuordnung.Timeline(f.kanal).Effektspur, f.position);
        EXPECT_EQ(GesetzteSpur(f.kanal), f.spur);
    }
    for (long k = 1; k <= kLiveFunktionen; ++k) EXPECT_EQ(DmxInZuordnung.Live(k), k);

    // A user's routing of channel 5: track 20 added, track 0 dropped, another position.
    auto& k5 = DmxInZuordnung.Timeline(5);
    k5.Spur[20] = -1;
    k5.Spur[0] = 0;
    k5.Spur[3] = -1;
    k5.Effektspur = 12;
    DmxInZuordnung.Live(7) = 300;
    // Channel 5 belongs to track 0 at position 5. The call therefore has to set flag 0 again,
    // clear flag 3 and restore the position, while flag 20 lies outside the range it writes.
    DmxInZuordnungStandard();
    EXPECT_EQ(k5.Spur[20], -1) << "the reset keeps the flags of tracks 12 to 47";
    EXPECT_EQ(k5.Spur[0], -1);
    EXPECT_EQ(k5.Spur[3], 0);
    EXPECT_EQ(k5.Effektspur, 5);
    EXPECT_EQ(DmxInZuordnung.Live(7), 7);
}

TEST_F(InputRoutingTest, DmxFileMatchesTheLayoutBothWays) {
    // The default written: header bytes, size, the live channels at the end.
    const std::string standard = DmxInRoutingBytes(DmxInZuordnung);
    // 10 header bytes + 512 records of 98 bytes (48 flags and a position, two bytes each) + 24
    // live channels of two bytes = 50234.
    ASSERT_EQ(standard.size(), 50234u);
    // The explicit length is needed because the literal contains zero bytes and would otherwise
    // end at the first of them.
    EXPECT_EQ(standard.substr(0, 10), std::string("\x01\x00\x00\x02\x00\x00\x01\x00\x00\x00", 10));
    for (int k = 1; k <= 24; ++k) {
        // The live channels start at 10 + 512 * 98 = 50186. They are 1 to 24 by default, so the
        // low byte carries the value and the high byte is 0.
        EXPECT_EQ(static_cast<unsigned char>(standard[50186 + 2 * (k - 1)]), k);
        EXPECT_EQ(standard[50186 + 2 * (k - 1) + 1], 0);
    }
    // Channel 20: track 1 flag at +2, position 1 at +96.
    const std::size_t c20 = 10 + 19 * 98;
    EXPECT_EQ(standard.substr(c20, 4), std::string("\x00\x00\xFF\xFF", 4));
    EXPECT_EQ(standard.substr(c20 + 96, 2), std::string("\x01\x00", 2));

    // A file built by hand reads into the record, and the record writes those bytes again;
    // bytes after the record are ignored.
    const std::string hand = DmxDatei();
    ASSERT_EQ(hand.size(), 50234u);
    // The reader returns an empty string on success and a non-empty one when it refuses the bytes.
    EXPECT_EQ(DmxInRoutingAusBytes(hand + "tail", DmxInZuordnung), "");
    EXPECT_EQ(DmxInZuordnung.Timeline.LBound(), 1);
    EXPECT_EQ(DmxInZuordnung.Timeline.UBound(), 512);
    EXPECT_EQ(GesetzteSpur(47), 47);
    // 47 % 20 + 1 = 8, a value the default would not give: there channel 47 has position 9.
    EXPECT_EQ(DmxInZuordnung.Timeline(47).Effektspur, 8);
    EXPECT_EQ(DmxInZuordnung.Live(24), 124);
    EXPECT_EQ(DmxInRoutingBytes(DmxInZuordnung), hand);

    // An edited record round-trips.
    DmxInZuordnung.Timeline(300).Spur[40] = -1;
    DmxInZuordnung.Timeline(300).Effektspur = 20;
    const std::string bearbeitet = DmxInRoutingBytes(DmxInZuordnung);
    // A second record takes the bytes, so the values checked below can only have come from the
    // file and not from the record that was edited.
    DmxInRouting zurueck;
    ASSERT_EQ(DmxInRoutingAusBytes(bearbeitet, zurueck), "");
    EXPECT_EQ(zurueck.Timeline(300).Spur[40], -1);
    EXPECT_EQ(zurueck.Timeline(300).Effektspur, 20);
    EXPECT_EQ(DmxInRoutingBytes(zurueck), bearbeitet);
}

TEST_F(InputRoutingTest, DamagedDmxFilesAreRefusedAndTheRecordStays) {
    const std::string gut = DmxDatei();
    struct Fall {
        const char* was;
        std::string bytes;
    };
    // Each entry damages one thing in an otherwise good file. The cut inside the records falls at
    // byte 29417, seven bytes into the record of channel 301, after 300 records that could already
    // have been read.
    const Fall faelle[] = {
        {"511 records", DmxDatei(1, 511)},
        {"lowest channel 0", DmxDatei(1, 512, 0)},
        {"two dimensions", DmxDatei(2)},
        {"a count of 4 billion", [] {
             // The count follows the two bytes of the dimension field, hence offset 2. All bits
             // set is 4294967295 unsigned or -1 signed, and it has to be refused either way.
             std::string b = DmxDatei();
             b.replace(2, 4, std::string("\xFF\xFF\xFF\xFF", 4));
             return b;
         }()},
        {"cut inside the records", gut.substr(0, 10 + 300 * 98 + 7)},
        {"cut inside the live channels", gut.substr(0, gut.size() - 1)},
        {"cut inside the header", gut.substr(0, 9)},
        {"empty", std::string()},
    };
    // This flag makes the record differ from the default, so a reader that fell back to the
    // default on an error would be caught too.
    DmxInZuordnung.Timeline(5).Spur[30] = -1;
    const std::string vorher = DmxInRoutingBytes(DmxInZuordnung);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_NE(DmxInRoutingAusBytes(f.bytes, DmxInZuordnung), "");
        // Comparing the whole serialised record also finds a partial write, such as the leading
        // channels of a file that breaks off later.
        EXPECT_EQ(DmxInRoutingBytes(DmxInZuordnung), vorher);
    }
}

// The MIDI routing file as the layout gives it: version, descriptor, n assignments, the rest.
std::string MidiDatei(int version, long n, bool mitRest = true, int dims = 1, long unterster = 0) {
    RoutingBytes d;
    // The version byte makes this header 11 bytes long, one more than in the DMX file, and moves
    // each later field by one.
    d.u8(version).i16(dims).i32(n).i32(unterster);
    for (long e = 0; e < n; ++e) {
        // Four message bytes open an assignment. With the 48 flags and the position it takes 4 +
        // 96 + 2 = 102 bytes.
        d.u8(e == 0 ? 0x90 : e == 1 ? 0x80 : 0).u8(0).u8(0).u8(0);
        for (int t = 0; t < 48; ++t) d.i16(t == 0 && e < 2 ? -1 : 0);
        d.i16(0);
    }
    // The rest is 3 + 24 * 4 + 2 = 101 bytes; without it the file ends right behind the last
    // assignment.
    if (mitRest) {
        d.i16(-1).u8(3);
        for (int k = 0; k < 24; ++k) d.u8(0).u8(1).u8(0).u8(0);
        d.u8(1).u8(2);
    }
    return d.b;
}

TEST_F(InputRoutingTest, MidiFileMatchesTheLayoutBothWays) {
    frmHaupt.MidiZuordnungDimensionieren();
    // The version is set by hand so that the first byte is known: 207 is 0xCF.
    MidiInZuordnung.Version = 207;
    const std::string standard = MidiRoutingBytes(MidiInZuordnung);
    // 11 + 2 * 102 + 101 = 316.
    ASSERT_EQ(standard.size(), 316u);
    EXPECT_EQ(standard, MidiDatei(207, 2));
    EXPECT_EQ(standard.substr(0, 17), std::string("\xCF\x01\x00\x02\x00\x00\x00\x00\x00\x00\x00\x90\x00\x00\x00\xFF\xFF", 17));

    // Three more assignments: 622 bytes that read back as five.
    MidiInZuordnung.Timeline.ReDimPreserve(0, 4);
    MidiInZuordnung.Timeline(4).SelectValue = 77;
    MidiInZuordnung.Timeline(4).Spur[47] = -1;
    MidiInZuordnung.Timeline(4).Effektspur = 19;
    const std::string fuenf = MidiRoutingBytes(MidiInZuordnung);
    ASSERT_EQ(fuenf.size(), 622u);
    MidiRoutingRecord gelesen;
    ASSERT_EQ(MidiRoutingAusBytes(fuenf, gelesen), "");
    EXPECT_EQ(gelesen.Timeline.LBound(), 0);
    EXPECT_EQ(gelesen.Timeline.UBound(), 4);
    EXPECT_EQ(gelesen.Timeline(4).SelectValue, 77);
    EXPECT_EQ(gelesen.Timeline(4).Spur[47], -1);
    EXPECT_EQ(gelesen.Timeline(4).Effektspur, 19);
    EXPECT_EQ(MidiRoutingBytes(gelesen), fuenf);

    // An older layout ends after the assignments: the rest reads 0.
    MidiRoutingRecord alt;
    // A file that stops exactly here is accepted, whereas one that stops inside an assignment is
    // refused in the next test.
    ASSERT_EQ(MidiRoutingAusBytes(MidiDatei(207, 2, false), alt), "");
    EXPECT_EQ(alt.Version, 207);
    EXPECT_EQ(alt.Timeline(0).MessageNr, 0x90);
    EXPECT_EQ(alt.WieRecordspur, 0);
    EXPECT_EQ(alt.TimelineKanal, 0);
    EXPECT_EQ(alt.LiveKanal, 0);
    EXPECT_EQ(alt.Live[5].Data4Select, 0);
}

TEST_F(InputRoutingTest, DamagedMidiFilesAreRefusedAndTheRecordStays) {
    struct Fall {
        const char* was;
        std::string bytes;
    };
    const std::string gut = MidiDatei(207, 3);
    // The cut inside the last assignment leaves 11 + 3 * 102 - 1 = 316 bytes, exactly the size of
    // a complete file with two assignments. The reader therefore has to measure against the count
    // in the header and cannot go by a plausible total size.
    const Fall faelle[] = {
        {"two dimensions", MidiDatei(207, 2, true, 2)},
        {"lowest index 1", MidiDatei(207, 2, true, 1, 1)},
        {"no assignment", MidiDatei(207, 0)},
        {"a count of 4 billion", [] {
             std::string b = MidiDatei(207, 2);
             b.replace(3, 4, std::string("\xFF\xFF\xFF\xFF", 4));
             return b;
         }()},
        {"cut inside the last assignment", gut.substr(0, 11 + 3 * 102 - 1)},
        {"cut inside the header", gut.substr(0, 10)},
        {"empty", std::string()},
    };
    frmHaupt.MidiZuordnungDimensionieren();
    // A value unlike the one in the files above, where each position is 0, so an overwritten
    // record shows in the comparison.
    MidiInZuordnung.Timeline(1).Effektspur = 9;
    const std::string vorher = MidiRoutingBytes(MidiInZuordnung);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_NE(MidiRoutingAusBytes(f.bytes, MidiInZuordnung), "");
        EXPECT_EQ(MidiRoutingBytes(MidiInZuordnung), vorher);
    }
}

} // namespace
