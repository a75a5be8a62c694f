// The device data set: its layout and codes, the integrity rule, and the choice between the
// two stored copies read from the emulated interface.
#include "nettool/driver/DataSet.h"
#include "nettool/driver/DataSetStorage.h"
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/WireFormat.h"
#include "nettool/emulator/EmulatedLink.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

using namespace zellforn;

namespace {

using Bytes = std::array<uint8_t, 2048>;

// Stamps by the layout's own words: word 0 the sum of words 1 to 510, word 511 its complement.
Bytes Stamped(Bytes b) {
    // The sum wraps at 32 bits. Words 0 and 511 are not part of it, so writing them does not
    // change it. The parameter is a copy, so the caller's set keeps its old stamp.
    uint32_t sum = 0;
    for (int w = 1; w <= 510; ++w) sum += Get32(b.data() + 4 * w);
    Put32(b.data(), sum);
    Put32(b.data() + 2044, ~sum);
    return b;
}

// Writes through the named fields and reads the raw bytes back at fixed offsets, so a field that
// moves or changes its width fails here.
TEST(DataSetLayout, FieldsSitAtTheirOffsets) {
    Bytes bytes{};
    NvmyData f = Data_Set_Fields(bytes.data());
    f.store_counter = 0x01020304;
    f.dmx_word = 0xA1B2;
    f.bridge_destination = 0x11223344;
    f.expert_dmx_address = 0x0123;
    f.address_flags = 1;
    // The last byte of the address is used because it shows both ends of the field: the address
    // starts at byte 80, so index 5 is byte 85.
    f.station_address[5] = 0x66;
    f.configuration_byte = 0x5A;
    f.autoplay_file_index = 7;
    f.check_word = 0xCAFEBABE;
    Set_Data_Set_Text(f.user_string1, sizeof f.user_string1, "Stage");
    Store_Data_Set_Fields(f, bytes.data());
    EXPECT_EQ(Get32(bytes.data() + 8), 0x01020304u);
    EXPECT_EQ(Get16(bytes.data() + 34), 0xA1B2);
    EXPECT_EQ(Get32(bytes.data() + 42), 0x11223344u); // not on a 4-byte boundary
    EXPECT_EQ(Get16(bytes.data() + 54), 0x0123);
    EXPECT_EQ(bytes[64], 1);
    EXPECT_EQ(bytes[85], 0x66);
    EXPECT_EQ(bytes[354], 0x5A);
    EXPECT_EQ(bytes[939], 7);
    EXPECT_EQ(Get32(bytes.data() + 2044), 0xCAFEBABEu);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes.data() + 272)), "Stage");
}

// An erased set consists of 0xFF bytes, and the codes are stored so that these read as choice 0.
// The second half checks codes in both directions and text that fills its field completely.
TEST(DataSetLayout, ErasedSetReadsAsTheFirstChoiceAndFullNamesStayWhole) {
    const Bytes erased = Erased_Data_Set();
    const NvmyData f = Data_Set_Fields(erased.data());
    EXPECT_EQ(Expert_Mode_Index(f.expert_mode), 0);
    EXPECT_STREQ(kExpertModeCodes[0].text, "DHCP w/o AutoIP fallback");
    EXPECT_EQ(Bridge_Watchdog_Index(f.bridge_watchdog), 0);
    const DmxWord dmx = Decode_Dmx_Word(f.dmx_word);
    EXPECT_EQ(dmx.out_source, 0u);
    EXPECT_EQ(dmx.in_source, 0u);
    EXPECT_EQ(dmx.internal_source, 0u);
    EXPECT_EQ(Universe_Value(f.own_artnet_universe), 0);

    // Codes both ways: index 9 of the expert modes is code 140, stored as 115.
    EXPECT_EQ(Expert_Mode_Byte(9), 115);
    // 115 is 255 - 140, the complement of the code.
    EXPECT_EQ(Expert_Mode_Index(115), 9);
    EXPECT_EQ(Expert_Mode_Index(200), -1) << "a code no choice has";
    EXPECT_EQ(Bridge_Watchdog_Index(60), 8);
    // The expected word is 0x7ADA. The sources are stored as complements: 15 - 5 = 10 in bits 0-3,
    // 15 - 2 = 13 in bits 4-7 and 3 - 1 = 2 from bit 8 on. Bit 0x0800 stands for port_receives,
    // and 0x7000 is carried over from the second argument.
    DmxWord parts;
    parts.out_source = 5;
    parts.in_source = 2;
    parts.internal_source = 1;
    parts.port_receives = true;
    const uint16_t w = Encode_Dmx_Word(parts, 0x7000);
    EXPECT_EQ(w, 0x7000 | 0x0800 | (2 << 8) | (13 << 4) | 10);
    EXPECT_EQ(Decode_Dmx_Word(w).out_source, 5u);
    // The rate code sits from bit 6 upwards; 25 is in the table at index 4, while 30 is not in it
    // and gives -1.
    EXPECT_EQ(Sd_Card_Rate_Index(static_cast<uint16_t>(25 << 6)), 4);
    EXPECT_EQ(Sd_Card_Rate_Index(static_cast<uint16_t>(30 << 6)), -1);

    NvmyData named = f;
    const std::string full(32, 'N');
    // 40 characters go into a field of 32. The first byte of user_string2 must still be erased,
    // and reading back must give all 32 characters although no room is left for a terminator.
    Set_Data_Set_Text(named.user_string1, 32, full + "overflow");
    EXPECT_EQ(named.user_string2[0], char(0xFF)) << "the text stays inside its field";
    EXPECT_EQ(Data_Set_Text(named.user_string1, 32), full);
}

// The results are 0 for a valid set, 1 for a damaged one and 2 for an erased one.
TEST(DataSetIntegrity, ValidDamagedErased) {
    Bytes zeros{};
    EXPECT_EQ(Check_Data_Set(Erased_Data_Set().data()), 2);
    // The sum of zeros is 0, which matches word 0, but word 511 would have to be 0xFFFFFFFF.
    EXPECT_EQ(Check_Data_Set(zeros.data()), 1) << "zeros: word 511 is not the complement of the sum";
    Bytes b{};
    // Fills exactly the summed words 1 to 510, which are bytes 4 to 2043, and leaves the two stamp
    // words to the stamping.
    for (size_t i = 4; i < 2044; ++i) b[i] = static_cast<uint8_t>(i * 7);
    Bytes ours = b;
    const uint32_t sum = Stamp_Data_Set(ours.data());
    EXPECT_EQ(ours, Stamped(b)) << "stamped as the layout says";
    EXPECT_EQ(sum, Get32(ours.data()));
    EXPECT_EQ(Check_Data_Set(ours.data()), 0);
    // Byte 2043 is the last one the sum covers, so this also catches a sum that stops a word too
    // early.
    ours[2043] ^= 1;
    EXPECT_EQ(Check_Data_Set(ours.data()), 1);
    // The emulator's copies are built independently and pass the driver's check.
    EXPECT_EQ(Check_Data_Set(emu::Build_Emulated_Data_Set("x", 3, emu::DataSetState::Valid).data()), 0);
    EXPECT_EQ(Check_Data_Set(emu::Build_Emulated_Data_Set("x", 3, emu::DataSetState::Damaged).data()), 1);
}

// The lower bound is taken before the call, and the 2 seconds above it leave room for a slow run.
TEST(DataSetIntegrity, UnixTimeFollowsTheSystemClock) {
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const int64_t now = Unix_Time_Now();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 2);
}

// Runs the driver's read against an emulated interface in slot 3. The device info is read first,
// so the tests start from a filled record. GoogleTest builds a new fixture for each test, so
// stored copies and silence do not carry over.
class DataSetRead : public ::testing::Test {
protected:
    static constexpr int32_t kSlot = 3;
    void SetUp() override {
        Set_Protocol_Constants(Default_Protocol_Constants());
        ASSERT_TRUE(link_.Start());
        ASSERT_EQ(link_.Run([] { return Read_Device_Info(kSlot, 0); }), 0);
    }
    void TearDown() override { link_.Stop(); }
    int Read() {
        return link_.Run([this] { return Read_Data_Set(kSlot, link_.record().NVMY_Data.data()); });
    }
    emu::EmulatedLink link_{emu::EmulatorConfig{}, kSlot};
};

TEST_F(DataSetRead, ChoosesTheCopyByValidityAndStoreCounter) {
    using S = emu::DataSetState;
    struct Case {
        emu::DataSetCopy a, b;
        int result;
        uint16_t status;
        uint32_t address;
        int chosen; // 0 copy A's bytes, 1 copy B's
    };
    // Read as bits, the status column has 1 for copy A chosen, 2 for copy B chosen, 4 for A valid,
    // 8 for B valid and 16 for equal copies; the result is its low two bits. So a valid A and a
    // newer valid B give 2 + 4 + 8 = 0x0E and result 2. A counter of 0xFFFFFFFF loses to 7. With
    // no valid copy the address is 0, yet the output still holds copy A's bytes.
    const Case cases[] = {
        {{S::Valid, 7}, {S::Valid, 7}, 3, 0x1F, 0x08020000, 0},
        {{S::Valid, 7}, {S::Valid, 8}, 2, 0x0E, 0x0807F800, 1},
        {{S::Valid, 7}, {S::Valid, 0xFFFFFFFF}, 1, 0x0D, 0x08020000, 0},
        {{S::Valid, 9}, {S::Valid, 8}, 1, 0x0D, 0x08020000, 0},
        {{S::Erased, 0}, {S::Erased, 0}, 0, 0x10, 0, 0},
        {{S::Damaged, 5}, {S::Damaged, 5}, 0, 0x10, 0, 0},
        {{S::Damaged, 5}, {S::Valid, 2}, 2, 0x0A, 0x0807F800, 1},
        {{S::Erased, 0}, {S::Valid, 2}, 2, 0x0A, 0x0807F800, 1},
        {{S::Valid, 4}, {S::Damaged, 9}, 1, 0x05, 0x08020000, 0},
        {{S::Damaged, 4}, {S::Erased, 0}, 0, 0x00, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << " counters " << c.a.store_counter << "/"
                                        << c.b.store_counter);
        // All cases share one link, so both copies are set anew each time.
        link_.device().SetDataSetCopy(0, c.a);
        link_.device().SetDataSetCopy(1, c.b);
        NetDevice& d = link_.record();
        // A filler that no expected copy consists of, so bytes left from the previous case cannot
        // pass as a fresh read.
        d.NVMY_Data.fill(0x33);
        EXPECT_EQ(Read(), c.result);
        EXPECT_EQ(d.data_set_status, c.status);
        EXPECT_EQ(d.data_set_address, c.address);
        EXPECT_EQ(d.NVMY_Data, link_.device().DataSet(c.chosen));
    }
}

// The address lies in bytes 80 to 85 and counts only when byte 64 carries the flag 1 and the set
// is valid. The three rounds cover no flag, flag, and flag in a damaged set.
TEST_F(DataSetRead, StationAddressReplacesTheDerivedMacOnlyWhenFlagged) {
    NetDevice& d = link_.record();
    const auto derived = d.mac_address;
    ASSERT_EQ(derived[0], 0x02);
    Bytes set = emu::Build_Emulated_Data_Set("mac", 5, emu::DataSetState::Valid);
    const uint8_t station[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    std::copy(station, station + 6, set.begin() + 80);
    Bytes flagged = set;
    flagged[64] = 0x01;
    // Stamped here, after the edits, because changing the address or the flag makes the old sum
    // wrong.
    for (const auto& [bytes, replaced] : {std::pair{Stamped(set), false}, std::pair{Stamped(flagged), true}}) {
        link_.device().StoreDataSet(0, bytes);
        link_.device().StoreDataSet(1, bytes);
        // Put back before each read, so that the result shows what this read did and not an
        // earlier one.
        d.mac_address = derived;
        EXPECT_EQ(Read(), 3);
        if (replaced) EXPECT_TRUE(std::equal(station, station + 6, d.mac_address.begin()));
        else EXPECT_EQ(d.mac_address, derived);
    }
    // A flagged but damaged set changes nothing.
    flagged[500] ^= 1;
    // Both copies get the damaged set, so there is no valid one to fall back on and the result is
    // 0.
    link_.device().StoreDataSet(0, flagged);
    link_.device().StoreDataSet(1, flagged);
    d.mac_address = derived;
    EXPECT_EQ(Read(), 0);
    EXPECT_EQ(d.mac_address, derived);
}

// A failed read must be told apart from a valid pair of equal copies: the status has the bit for
// equality but none for validity, so the result is 0 and not 3.
TEST_F(DataSetRead, UnreadableFlashGivesNoCopyAndErasedBytes) {
    // Every reply dropped: both reads fail; the output holds what copy A's read delivered (nothing).
    link_.device().SetSilent(true);
    NetDevice& d = link_.record();
    d.NVMY_Data.fill(0x33);
    EXPECT_EQ(Read(), 0);
    EXPECT_EQ(d.data_set_address, 0u);
    EXPECT_EQ(d.data_set_status, 0x10) << "two unread buffers are equal";
    // The 0x33 filler must be gone: the output is overwritten with erased bytes even when no reply
    // arrives.
    EXPECT_EQ(d.NVMY_Data, Erased_Data_Set());
}

} // namespace
