// Boot and flash requests and the boot tools against the emulated interface: layouts, level
// bytes, tries, erase with busy polling and read-back, programming through RAM, the flash
// status read and the tools' texts.
#include "nettool/driver/BootTools.h"
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/FlashRequests.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/emulator/EmulatedLink.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zellforn;
using emu::ReplyAction;

namespace {

// Sends flash and boot requests through the driver to an emulated interface in slot 0, then checks
// both the driver's result and the requests the emulator recorded. In the fixture tests, Start
// creates the link, reads the device information and makes the slot usable; Run then carries each
// driver call over the link, and Flash picks the recorded flash requests of one sub-command. Start
// has to come first, because the record and the emulator are reached through link_. The request
// log grows through a test, so repeated steps compare against a count taken beforehand. Faults
// such as cut replies, busy polls or wrong bytes are set on the emulator just before the call that
// meets them.
constexpr int32_t kSlot = 0;
// The flash requests take the slot, the boot tools take this handle; Start ties the two together
// in HandleTable.
constexpr int32_t kHandle = 1;

// Tests that use this depend on the information exchange in Start carrying layout 2 into the
// driver's record, since page addresses and protection bytes are chosen from that field.
emu::EmulatorConfig Sectored() {
    emu::EmulatorConfig c;
    c.flash_layout = 2;
    c.long_info_reply = true;
    return c;
}

class FlashRequests : public ::testing::Test {
protected:
    // HandleTable outlives the fixture, so the slot is emptied and the slot handles rebuilt;
    // otherwise the next test would begin with a handle for a link that is gone. link_ is still
    // null if a test never got as far as creating it.
    void TearDown() override {
        HandleTable[kSlot] = kNoDevice;
        Rebuild_Slot_Handles();
        if (link_) link_->Stop();
    }
    // Returns void because the ASSERT macros leave a function with a plain return. It can be
    // called twice in one test, once the earlier link has been stopped.
    void Start(emu::EmulatorConfig config = {}) {
        Set_Protocol_Constants(Default_Protocol_Constants());
        link_ = std::make_unique<emu::EmulatedLink>(config, kSlot);
        ASSERT_TRUE(link_->Start());
        // The information is read before the handle is entered, so that the handle leads to a
        // record that already has its layout and mode.
        ASSERT_EQ(Run([] { return Read_Device_Info(kSlot, 0); }), 0);
        d().link_ok = 1;
        HandleTable[kSlot] = kHandle;
        Rebuild_Slot_Handles();
        // Drops the information exchange from the log, so that tests can expect exact request
        // counts starting from zero.
        emulator().ClearRequests();
    }
    // The return type follows the operation, so the same helper serves calls that give a number
    // and calls that give a text.
    template <class F>
    auto Run(F op) -> decltype(op()) {
        return link_->Run(op);
    }
    NetDevice& d() { return link_->record(); }
    emu::DeviceEmulator& emulator() { return link_->device(); }
    // Returns copies in the order recorded, so a result stays as it was while later calls add
    // requests, and back() is the latest one.
    std::vector<emu::FlashRecord> Flash(uint16_t sub) {
        std::vector<emu::FlashRecord> out;
        for (const auto& r : emulator().FlashRequests())
            if (r.sub_command == sub) out.push_back(r);
        return out;
    }

    std::unique_ptr<emu::EmulatedLink> link_;
};

// These functions work from the layout in the slot's record alone, so no link is started. Uniform
// pages are 2048 bytes: page 5 is 0x08000000 + 5 x 0x800 = 0x08002800. Sectors are four of 16 KB,
// one of 64 KB, then 128 KB each, so sector 11 is 0x08020000 + 6 x 0x20000 = 0x080E0000. Sector 12
// does not exist and gives address and size 0.
TEST(FlashLayouts, PageAddressesSizesAndProtectionBytes) {
    Init_Driver_Records();
    struct Case {
        uint8_t layout;
        uint16_t page;
        uint32_t address, size;
    };
    const Case cases[] = {
        {1, 0, 0x08000000, 2048},  {1, 5, 0x08002800, 2048},  {1, 255, 0x0807F800, 2048},
        {2, 0, 0x08000000, 16384}, {2, 4, 0x08010000, 65536}, {2, 5, 0x08020000, 131072},
        {2, 11, 0x080E0000, 131072}, {2, 12, 0, 0},
    };
    for (const Case& c : cases) {
        NetDevices[kSlot].flash_layout = c.layout;
        EXPECT_EQ(Flash_Page_Address(kSlot, c.page), c.address) << int(c.layout) << "/" << c.page;
        EXPECT_EQ(Flash_Page_Size(kSlot, c.page), c.size) << int(c.layout) << "/" << c.page;
    }
    struct Level {
        uint8_t layout;
        uint32_t level, byte;
    };
    // On a sectored flash an unknown level such as 7 gets the same byte as level 0; on a uniform
    // flash the level number goes out unchanged.
    const Level levels[] = {{2, 2, 0xCC}, {2, 1, 0x55}, {2, 0, 0xAA}, {2, 7, 0xAA}, {1, 2, 2}, {1, 0, 0}};
    for (const Level& l : levels) {
        NetDevices[kSlot].flash_layout = l.layout;
        EXPECT_EQ(Flash_Protection_Byte(kSlot, l.level), l.byte) << int(l.layout) << "/" << l.level;
    }
}

TEST_F(FlashRequests, ReadProtectionLevelByteByLayout) {
    Start();
    EXPECT_EQ(Run([] { return Flash_Set_Read_Protection(kSlot, 2); }), 0);
    ASSERT_EQ(Flash(9).size(), 1u);
    EXPECT_EQ(Flash(9)[0].a, 2u);
    EXPECT_EQ(Flash(1).size(), 1u) << "unlocked first";
    // The second Start puts a new link on the same slot, so the first one is stopped before it is
    // replaced.
    link_->Stop();

    Start(Sectored());
    ASSERT_EQ(d().flash_layout, 2);
    EXPECT_EQ(Run([] { return Flash_Set_Read_Protection(kSlot, 2); }), 0);
    EXPECT_EQ(Run([] { return Flash_Set_Read_Protection(kSlot, 7); }), 0);
    const auto set = Flash(9);
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0].a, 0xCCu);
    EXPECT_EQ(set[1].a, 0xAAu);

    // One cut reply is enough to make the call fail, which shows that the unlock inside it has a
    // single try.
    emulator().ScriptReplies({ReplyAction::Truncate});
    EXPECT_EQ(Run([] { return Flash_Set_Read_Protection(kSlot, 1); }), 1) << "the unlock failed";
    EXPECT_EQ(Flash(9).size(), 2u) << "no level sent without the unlock";
}

TEST_F(FlashRequests, UnlockTriesRepeatsPlusOneEraseRepeatsAtLeastOnce) {
    Start();
    struct Case {
        uint16_t repeats;
        size_t tries;
    };
    for (const Case c : {Case{3, 4}, Case{0, 1}}) {
        // Exactly as many replies are cut as tries are expected. One try more would meet a good
        // reply and return 0, so the result and the count both fix the limit.
        emulator().ScriptReplies(std::vector<ReplyAction>(c.tries, ReplyAction::Truncate));
        const size_t before = Flash(1).size();
        EXPECT_EQ(Run([&] { return Flash_Unlock(kSlot, c.repeats); }), 1);
        EXPECT_EQ(Flash(1).size() - before, c.tries) << "repeats " << c.repeats;
    }
    EXPECT_EQ(Run([] { return Flash_Unlock(kSlot, 3); }), 0);
    EXPECT_EQ(Flash(6).size(), 0u);
    EXPECT_EQ(Run([] { return Flash_Lock(kSlot, 0); }), 0);
    EXPECT_TRUE(emulator().FlashLocked());
    EXPECT_EQ(Run([] { return Flash_Unlock(kSlot, 0); }), 0);

    // The erase leaves 12 bytes unerased: every try reads back 12, the last one is the result.
    const uint32_t page5 = 0x08002800;
    emulator().SetUnerasedBytes(page5, 12);
    // Unlock makes repeats + 1 tries, while erase makes repeats tries but at least one, so 0 and 1
    // both give a single erase.
    for (const Case c : {Case{3, 3}, Case{0, 1}, Case{1, 1}}) {
        const size_t before = Flash(2).size();
        EXPECT_EQ(Run([&] { return Flash_Erase_Page(kSlot, 5, c.repeats, 1); }), 12);
        const auto erases = Flash(2);
        EXPECT_EQ(erases.size() - before, c.tries) << "repeats " << c.repeats;
        EXPECT_EQ(erases.back().a, 1u);
        EXPECT_EQ(erases.back().b, page5);
        EXPECT_EQ(erases.back().c, 1);
    }
    emulator().SetUnerasedBytes(0, 0);
    EXPECT_EQ(Run([] { return Flash_Erase_Page(kSlot, 5, 3, 1); }), 0);
    // The loop above made 3 + 1 + 1 = 5 erases, so a total of 6 means one try although three were
    // allowed.
    EXPECT_EQ(Flash(2).size(), 6u) << "the first clean try ends it";
}

TEST_F(FlashRequests, EraseWaitsForTheControllerOnTheDriverClock) {
    Start();
    ASSERT_EQ(Run([] { return Flash_Unlock(kSlot, 0); }), 0);
    // Three busy answers and then a ready one make four busy queries, each followed by a pause;
    // the query for the result is the fifth status request.
    emulator().SetBusyPolls(3);
    const uint32_t start = link_->ticks().Now_Ms();
    EXPECT_EQ(Run([] { return Flash_Erase_Page(kSlot, 7, 1, 1 | Erase_Wait_Ready); }), 0);
    const auto status = Flash(15);
    ASSERT_EQ(status.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(status[i].a, Flash_Query_Busy) << i;
    EXPECT_EQ(status[4].a, Flash_Query_Result);
    EXPECT_GE(link_->ticks().Now_Ms() - start, 400u) << "four pauses of 100 ms";

    // A silent controller is polled 50 times and the read-back still decides.
    emulator().SetBusyPolls(1000);
    // 1000 busy answers outlast the limit of 50 polls. The call still returns 0, because the page
    // reads back as erased.
    EXPECT_EQ(Run([] { return Flash_Erase_Page(kSlot, 7, 1, Erase_Wait_Ready); }), 0);
    EXPECT_EQ(Flash(15).size(), 5u + 50u);
}

TEST_F(FlashRequests, SectorAbove11IsRefusedWithoutARequest) {
    Start(Sectored());
    // The unlock comes only after these two calls, so the empty log shows that the sector number
    // is checked before anything is sent.
    EXPECT_EQ(Run([] { return Flash_Erase_Page(kSlot, 12, 1, 1); }), 1);
    EXPECT_EQ(Run([] { return Flash_Erase_Page(kSlot, 65535, 1, 1); }), 1);
    EXPECT_TRUE(emulator().FlashRequests().empty());
    ASSERT_EQ(Run([] { return Flash_Unlock(kSlot, 0); }), 0);
    EXPECT_EQ(Run([] { return Flash_Erase_Page(kSlot, 3, 1, 1); }), 0);
    EXPECT_EQ(Flash(2).back().b, 3u * 8) << "sectors go by number x 8";
}

TEST_F(FlashRequests, WriteVerifyProgramsChunksStagedAtOneRamAddress) {
    Start();
    ASSERT_EQ(Run([] { return Flash_Unlock(kSlot, 0); }), 0);
    std::vector<uint8_t> data(2500);
    // i * 3 alone repeats every 256 bytes and would make all chunks alike. The shifted term sets
    // them apart: byte 0 is 0 and byte 1024 is 8, so a chunk programmed twice or out of order
    // shows in the comparison.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 3 + (i >> 7));
    const uint32_t target = 0x08005000;
    EXPECT_EQ(Run([&] { return Flash_Write_Verify(kSlot, data.data(), 2500, target); }), 0);
    const auto programs = Flash(3);
    ASSERT_EQ(programs.size(), 3u);
    const uint32_t staging = d().device_ram_base + 2000;
    // 2500 bytes split into 1024 + 1024 + 452. Lengths are sent in words, rounded up: 256, 256 and
    // 113.
    const uint32_t lengths[3] = {1024, 1024, 452};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(programs[i].a, staging) << i;
        EXPECT_EQ(programs[i].b, target + 1024u * i) << i;
        EXPECT_EQ(programs[i].c, (lengths[i] + 3) / 4) << i;
        EXPECT_EQ(programs[i].d, Protocol_Constants().program_guard_word) << i;
        EXPECT_EQ(programs[i].e, 4u) << i;
    }
    std::vector<uint8_t> flash(2500);
    ASSERT_TRUE(emulator().ReadMemory(target, flash.data(), flash.size()));
    EXPECT_EQ(flash, data);

    // Programming over unerased flash clears bits only: the first chunk's differing bytes.
    std::vector<uint8_t> other(1024, 0xFF);
    other[5] = 0x00;
    size_t differ = 0;
    // Programming leaves the old byte ANDed with the new one; each byte where that differs from
    // the new one counts, and the call returns this count.
    for (size_t i = 0; i < other.size(); ++i) differ += (data[i] & other[i]) != other[i];
    EXPECT_EQ(Run([&] { return Flash_Write_Verify(kSlot, other.data(), 1024, target); }), static_cast<int>(differ));

    // Negative results tell the failing step apart from a count of differing bytes: -3 for a
    // failed program command, -2 for a wrong byte in the staging RAM, -1 for an exchange whose
    // reply is cut.
    emulator().SetFailingProgram(0x08006000);
    EXPECT_EQ(Run([&] { return Flash_Write_Verify(kSlot, data.data(), 1024, 0x08006000); }), -3);
    emulator().SetWrongBytes({staging + 1});
    EXPECT_EQ(Run([&] { return Flash_Write_Verify(kSlot, data.data(), 1024, 0x08006800); }), -2);
    emulator().SetWrongBytes({});
    emulator().ScriptReplies({ReplyAction::Send, ReplyAction::Send, ReplyAction::Truncate});
    EXPECT_EQ(Run([&] { return Flash_Write_Verify(kSlot, data.data(), 1024, 0x08006800); }), -1);
    const size_t before = emulator().FlashRequests().size();
    EXPECT_EQ(Run([&] { return Flash_Write_Verify(kSlot, data.data(), 0, target); }), 0);
    EXPECT_EQ(emulator().FlashRequests().size(), before);
}

TEST_F(FlashRequests, ReadFlashStatusMapsTheRawProtectionByte) {
    Start();
    emulator().SetWriteProtection(0x0FF0);
    struct Case {
        uint8_t raw;
        int32_t level;
    };
    // 0xAA is level 0 and 0xCC is level 2; other values, here 0x55 and 0x00, count as level 1.
    for (const Case c : {Case{0x55, 1}, Case{0xAA, 0}, Case{0xCC, 2}, Case{0x00, 1}}) {
        emulator().SetReadProtection(c.raw);
        // Starting at 9, which is no valid level, shows that the call really writes its outputs.
        int32_t level = 9, write = 9;
        EXPECT_EQ(Run([&] { return Read_Flash_Status(kSlot, &level, &write); }), 0);
        EXPECT_EQ(level, c.level) << int(c.raw);
        EXPECT_EQ(write, 0x0FF0);
    }
    emulator().SetReadProtection(0xAA);
    EXPECT_EQ(Run([] { return Flash_Status_Text(kHandle); }), "ROP Status: 0x0 / Write Protect: 0xFF0");
    int32_t level = 9;
    const size_t asked = Flash(12).size();
    EXPECT_EQ(Run([&] { return Read_Flash_Status(kSlot, &level, nullptr); }), 0);
    EXPECT_EQ(Flash(12).size(), asked) << "write protection only when asked for";

    emulator().SetSilent(true);
    int32_t write = 9;
    // On failure both outputs become -1, so a caller cannot mistake an old value for a fresh
    // reading.
    EXPECT_EQ(Run([&] { return Read_Flash_Status(kSlot, &level, &write); }), 1);
    EXPECT_EQ(level, -1);
    EXPECT_EQ(write, -1);
    EXPECT_EQ(Run([] { return Flash_Status_Text(kHandle); }), "Error");
}

TEST_F(FlashRequests, BootloaderNumber2013011200ReportsLevel2) {
    emu::EmulatorConfig c;
    c.application = false;
    c.bootloader_number = 2013011200;
    Start(c);
    ASSERT_EQ(d().mode_marker, kBootloaderMarker);
    emulator().SetReadProtection(0xAA);
    int32_t level = 9;
    // The same raw 0xAA that means level 0 elsewhere is reported as level 2 for this boot loader
    // number.
    EXPECT_EQ(Run([&] { return Read_Flash_Status(kSlot, &level, nullptr); }), 0);
    EXPECT_EQ(level, 2);
    // With the application marker, 2013011300 as the fourth argument raises 0xAA to level 2, while
    // 2013011200 as the third leaves it at 0.
    EXPECT_EQ(Protection_Level_Of(0xAA, kApplicationMarker, 0, 2013011300), 2);
    EXPECT_EQ(Protection_Level_Of(0xAA, kApplicationMarker, 2013011200, 0), 0);
}

TEST_F(FlashRequests, ToolsEchoSwitchModesAndWarn) {
    Start();
    const std::string echo = Run([] { return Echo_Test(kHandle); });
    // The log holds only the echo, but the device also counted the information exchange: Cnt is 2
    // and alter, its lowest bit, is 0.
    const size_t received = emulator().Requests().size() + 1; // the info exchange before the clear
    EXPECT_EQ(echo, "Cnt:" + std::to_string(received) + "   received_write_cnt:0   alter:" + std::to_string(received & 1) +
                        "   Buffer_Nr_Samples:0");
    const auto requests = emulator().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].length, kEchoLength);

    EXPECT_EQ(Run([] { return Enter_Bootloader(kHandle); }), 0) << "the device restarts without answering";
    EXPECT_FALSE(emulator().InApplication());
    EXPECT_EQ(Flash(5).size(), 5u) << "kind 12: five attempts";
    EXPECT_EQ(Flash(5)[0].a, Protocol_Constants().bootloader_mode_word);
    EXPECT_EQ(Run([] { return Enter_Application(kHandle); }), 0);
    EXPECT_TRUE(emulator().InApplication());

    EXPECT_EQ(Run([] { return Set_Read_Protection(kHandle); }), 0);
    // The emulator is on the uniform layout here, so it holds the plain level number and not a
    // coded byte.
    EXPECT_EQ(emulator().ReadProtection(), 1);
    EXPECT_EQ(Run([] { return Clear_Read_Protection(kHandle); }), 0);
    EXPECT_EQ(emulator().ReadProtection(), 0);

    // No usable device: nothing is sent.
    const size_t before = emulator().Requests().size();
    // Handles 5 and 0 belong to no slot. The text tools answer with an empty string, the others
    // with -1, and since no exchange takes place they are called without Run.
    EXPECT_EQ(Echo_Test(5), "");
    EXPECT_EQ(Flash_Status_Text(5), "");
    EXPECT_EQ(Enter_Application(5), -1);
    EXPECT_EQ(Set_Read_Protection(0), -1);
    EXPECT_EQ(emulator().Requests().size(), before);

    const Tool_Message warn = Protection_Level_Chosen(2);
    EXPECT_TRUE(warn.show);
    EXPECT_EQ(warn.text, "WARNING! ROP Level 2 selected!");
    EXPECT_EQ(warn.title, "ATTENTION!");
    EXPECT_FALSE(Protection_Level_Chosen(1).show);
    EXPECT_FALSE(Protection_Level_Chosen(0).show);
}

} // namespace
