// SD card storage requests against the emulated interface's card: sequence numbers and
// repeats, the result codes of an unfinished or oversize answer, both record generations,
// and the request and reply bytes checked against the layout tables (offsets written out here).
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/SdTransfer.h"
#include "nettool/driver/StorageRequests.h"
#include "nettool/driver/WireFormat.h"
#include "nettool/emulator/EmulatedLink.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zellforn;

namespace {

constexpr int32_t kSlot = 0;

class Storage : public ::testing::Test {
protected:
    void TearDown() override {
        if (link_) link_->Stop();
    }
    void Start(uint8_t generation = 2, bool card = true) {
        Set_Protocol_Constants(Default_Protocol_Constants());
        emu::EmulatorConfig c;
        c.storage_generation = generation;
        c.sd_card_present = card;
        link_ = std::make_unique<emu::EmulatedLink>(c, kSlot);
        ASSERT_TRUE(link_->Start());
        ASSERT_EQ(Run([] { return Read_Device_Info(kSlot, 0); }), 0);
    }
    template <class F>
    auto Run(F op) -> decltype(op()) {
        return link_->Run(op);
    }
    NetDevice& d() { return link_->record(); }
    emu::DeviceEmulator& card() { return link_->device(); }
    std::vector<emu::StorageLogEntry> Log() { return card().SdCard().log; }
    void Edit(const std::function<void(emu::EmulatedSdCard&)>& f) { card().EditSdCard(f); }

    std::unique_ptr<emu::EmulatedLink> link_;
};

// A storage request as the layout table has it, from byte 12 on: flags 1 at 12, command 20
// at 14, the sequence at 20, the sub-command at 22, parameters at 24, 28, 32 and 34, zeros to
// 52, then the data.
std::vector<uint8_t> Table_Request(uint16_t sequence, uint16_t sub, uint32_t p1, uint32_t p2, uint16_t p3, uint16_t p4,
                                   const std::vector<uint8_t>& data) {
    std::vector<uint8_t> r(52 + data.size(), 0);
    r[12] = 1;
    r[14] = 20;
    r[20] = sequence & 0xFF;
    r[21] = sequence >> 8;
    r[22] = sub & 0xFF;
    for (int i = 0; i < 4; ++i) r[24 + i] = (p1 >> (8 * i)) & 0xFF;
    for (int i = 0; i < 4; ++i) r[28 + i] = (p2 >> (8 * i)) & 0xFF;
    r[32] = p3 & 0xFF;
    r[33] = p3 >> 8;
    r[34] = p4 & 0xFF;
    r[35] = p4 >> 8;
    std::copy(data.begin(), data.end(), r.begin() + 52);
    return std::vector<uint8_t>(r.begin() + 12, r.end());
}

TEST_F(Storage, EveryOperationTakesTheNextSequenceNumberAndItsRepeatsKeepIt) {
    Start();
    d().storage_sequence = 0xFFFE; // the number wraps like a 16-bit counter
    Sd_Card_Figures figures;
    ASSERT_EQ(Run([&] { return Sd_Card_Info(kSlot, figures); }), 0);
    // The format is answered short three times: the host repeats the bare 52-byte request.
    Edit([](emu::EmulatedSdCard& c) {
        c.files["old.ild"] = {1, 2, 3};
        c.short_replies = 3;
    });
    ASSERT_EQ(Run([] { return Sd_Format(kSlot); }), 0);
    std::vector<uint8_t> state;
    Edit([](emu::EmulatedSdCard& c) { c.short_replies = 2; });
    ASSERT_EQ(Run([&] { return Sd_Open_File(kSlot, 2, state, "new.ild", Sd_Mode_Create); }), 0);

    const auto log = Log();
    ASSERT_EQ(log.size(), 1u + 4u + 3u);
    EXPECT_EQ(log[0].sequence, 0xFFFF);
    EXPECT_EQ(log[0].sub_command, Sd_Sub_Card_Info);
    EXPECT_EQ(log[0].raw, Table_Request(0xFFFF, 8, 0, 0, 0, 0, {0, 0, 0, 0}));
    for (size_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(log[i].sequence, 0) << i;
        EXPECT_EQ(log[i].sub_command, Sd_Sub_Format);
        EXPECT_EQ(log[i].length, 52u);
        EXPECT_EQ(log[i].short_reply, i < 4);
    }
    EXPECT_TRUE(card().SdCard().files.count("new.ild")) << "the format cleared the card before the open";
    EXPECT_FALSE(card().SdCard().files.count("old.ild"));
    // The open: the first request carries the path, its repeats only the 52-byte header.
    const std::vector<uint8_t> path = {'n', 'e', 'w', '.', 'i', 'l', 'd', 0};
    EXPECT_EQ(log[5].raw, Table_Request(1, 2, 0, Sd_Mode_Create, 0, 0, path));
    EXPECT_EQ(log[6].raw, Table_Request(1, 2, 0, Sd_Mode_Create, 0, 0, {}));
    EXPECT_EQ(log[7].raw, Table_Request(1, 2, 0, Sd_Mode_Create, 0, 0, {}));
    EXPECT_EQ(state.size(), 552u);
}

TEST_F(Storage, UnfinishedNoCardOversizeReadAndRefusedDelete) {
    Start();
    // Two repeats allowed, the device answers short five times: 21 after three requests.
    Edit([](emu::EmulatedSdCard& c) { c.short_replies = 5; });
    Storage_Answer a;
    EXPECT_EQ(Run([&] { return Storage_Request(kSlot, {0, Sd_Sub_Format}, nullptr, 0, a, 2); }), Storage_Unfinished);
    EXPECT_EQ(Log().size(), 3u);
    // Within the budget it succeeds.
    Edit([](emu::EmulatedSdCard& c) {
        c.log.clear();
        c.short_replies = 2;
    });
    EXPECT_EQ(Run([&] { return Storage_Request(kSlot, {0, Sd_Sub_Format}, nullptr, 0, a, 2); }), Storage_Ok);

    // A read answered with more bytes than the buffer holds copies nothing.
    Edit([](emu::EmulatedSdCard& c) {
        c.files["a.ild"] = std::vector<uint8_t>(100, 0x41);
        c.read_extra = 1;
    });
    std::vector<uint8_t> state;
    ASSERT_EQ(Run([&] { return Sd_Open_File(kSlot, 2, state, "a.ild", Sd_Mode_Read); }), 0);
    std::vector<uint8_t> buffer(100, 0);
    uint32_t count = 7;
    EXPECT_EQ(Run([&] { return Sd_Read_File(kSlot, 2, state, buffer.data(), 100, count); }), Storage_No_Reply);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(buffer, std::vector<uint8_t>(100, 0));

    // Delete: 31 characters go out in the 32-byte field; 32 are refused, nothing is sent.
    Edit([](emu::EmulatedSdCard& c) { c.log.clear(); });
    const std::string p31(31, 'x'), p32(32, 'x');
    EXPECT_EQ(Run([&] { return Sd_Delete(kSlot, p31); }), emu::Sd_No_File);
    EXPECT_EQ(Run([&] { return Sd_Delete(kSlot, p32); }), Storage_Refused);
    const auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    std::vector<uint8_t> field(32, 'x');
    field[31] = 0;
    EXPECT_EQ(log[0].raw, Table_Request(log[0].sequence, 13, 0, 0, 0, 0, field));
    link_->Stop();

    Start(2, false);
    Sd_Card_Figures figures;
    EXPECT_EQ(Run([&] { return Sd_Card_Info(kSlot, figures); }), kStorageNoCard);
}

TEST_F(Storage, CardFiguresTakeTwoReservedClustersOffTheTotal) {
    Start();
    struct Case {
        uint32_t stored_total; // what the card reports in word 24, less 2
        uint32_t expected;
    };
    for (const Case c : {Case{3, 3}, Case{60000, 60000}}) {
        Edit([&](emu::EmulatedSdCard& k) {
            k.total_clusters = c.stored_total;
            k.sectors_per_cluster = 64;
        });
        Sd_Card_Figures f;
        ASSERT_EQ(Run([&] { return Sd_Card_Info(kSlot, f); }), 0);
        EXPECT_EQ(f.total_clusters, c.expected);
        EXPECT_EQ(f.sectors_per_cluster, 64u);
    }
    EXPECT_EQ(Sd_Megabytes(60000, 64), 1875u); // 60000 clusters of 32 KB
}

TEST_F(Storage, BothGenerationsSizeTheirRecordsAndTheFileRoundTrips) {
    for (uint8_t generation : {uint8_t{1}, uint8_t{2}}) {
        Start(generation);
        const Storage_Sizes s = Storage_Record_Sizes(generation);
        Edit([](emu::EmulatedSdCard& c) { c.folders.insert("shows"); });
        std::vector<uint8_t> file;
        ASSERT_EQ(Run([&] { return Sd_Open_File(kSlot, generation, file, "/shows/007.ild", Sd_Mode_Create); }), 0);
        ASSERT_EQ(file.size(), s.file_state);
        const std::vector<uint8_t> bytes = {9, 8, 7, 6, 5};
        uint32_t count = 0;
        ASSERT_EQ(Run([&] { return Sd_Write_File(kSlot, generation, file, bytes.data(), 5, count); }), 0);
        EXPECT_EQ(count, 5u);
        ASSERT_EQ(Run([&] { return Sd_Seek(kSlot, generation, file, 2); }), 0);
        uint8_t back[8] = {};
        ASSERT_EQ(Run([&] { return Sd_Read_File(kSlot, generation, file, back, 8, count); }), 0);
        EXPECT_EQ(count, 3u);
        EXPECT_EQ(std::vector<uint8_t>(back, back + 3), (std::vector<uint8_t>{7, 6, 5}));
        ASSERT_EQ(Run([&] { return Sd_Close_File(kSlot, generation, file); }), 0);

        std::vector<uint8_t> dir, entry;
        ASSERT_EQ(Run([&] { return Sd_Open_Dir(kSlot, generation, dir, 0, "/shows"); }), 0);
        ASSERT_EQ(dir.size(), s.directory_state);
        std::vector<std::string> names;
        for (int i = 0; i < 5; ++i) {
            ASSERT_EQ(Run([&] { return Sd_Read_Dir(kSlot, generation, dir, 0, entry, 0); }), 0);
            ASSERT_EQ(entry.size(), s.entry);
            const Sd_Entry e = Decode_Sd_Entry(entry.data(), entry.size());
            if (e.name.empty()) break;
            names.push_back(e.name + (e.Is_Folder() ? "/" : "") + ":" + std::to_string(e.size));
        }
        EXPECT_EQ(names, (std::vector<std::string>{"./:0", "../:0", "007.ild:5"}));

        // The write went out as the table lays it: file state, then the data.
        const auto log = Log();
        const auto write = std::find_if(log.begin(), log.end(), [](const auto& e) { return e.sub_command == 5; });
        ASSERT_NE(write, log.end());
        EXPECT_EQ(write->length, 52 + s.file_state + 5);
        std::vector<uint8_t> data(write->raw.begin() + 40, write->raw.end()); // byte 52 on
        std::vector<uint8_t> expected_data(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(s.file_state));
        expected_data.insert(expected_data.end(), bytes.begin(), bytes.end());
        EXPECT_EQ(write->raw, Table_Request(write->sequence, 5, 0, 0, 1, 5, expected_data));
        link_->Stop();
    }
}

TEST_F(Storage, TheListingFollowsFoldersToABoundedDepthAndStopsAt500Files) {
    Start();
    Edit([](emu::EmulatedSdCard& c) {
        std::string path;
        for (int level = 0; level < 12; ++level) {
            path += (path.empty() ? "" : "/") + std::string("d") + std::to_string(level);
            c.folders.insert(path);
            c.files[path + "/f.ild"] = {1};
        }
        c.files[".hidden"] = {1};
        c.files["001.ild"] = {1, 2};
    });
    std::vector<Remote_File> list;
    ASSERT_EQ(Run([&] { return List_Remote_Directory(kSlot, 2, list, ""); }), 0);
    std::vector<std::string> paths;
    for (const auto& f : list) paths.push_back(f.path);
    // Root level 0; folders are followed down to level 7, names starting with "." are left out.
    ASSERT_EQ(paths.size(), 1u + 7u);
    EXPECT_EQ(paths.front(), "/001.ild");
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/d0/d1/d2/d3/d4/d5/d6/f.ild"), paths.end());
    EXPECT_EQ(std::find(paths.begin(), paths.end(), "/d0/d1/d2/d3/d4/d5/d6/d7/f.ild"), paths.end());
    EXPECT_EQ(list.front().name, "001.ild");
    EXPECT_EQ(list.front().size, 2u);

    Edit([](emu::EmulatedSdCard& c) {
        c.files.clear();
        c.folders.clear();
        for (int i = 0; i < 501; ++i) c.files["f" + std::to_string(1000 + i)] = {};
    });
    list.clear();
    ASSERT_EQ(Run([&] { return List_Remote_Directory(kSlot, 2, list, ""); }), 0);
    EXPECT_EQ(list.size(), 500u);
    // A missing folder ends the listing with the card's answer.
    list.clear();
    EXPECT_EQ(Run([&] { return List_Remote_Directory(kSlot, 2, list, "/nowhere"); }), emu::Sd_No_Path);
}

TEST(StorageCard, RepliesCarryTheirFieldsAtTheTableOffsets) {
    emu::EmulatedSdCard c;
    c.total_clusters = 1000;
    c.sectors_per_cluster = 8;
    c.files["a.ild"] = std::vector<uint8_t>(5000, 1); // two 4 KB clusters
    std::vector<uint8_t> request(56, 0);
    request[14] = 20;
    request[22] = 8;
    const std::vector<uint8_t> payload = c.Handle(request.data(), request.size());
    ASSERT_EQ(payload.size(), 32u);
    EXPECT_EQ(payload[2], 0);
    EXPECT_EQ(Get32(payload.data() + 4), 998u);   // free clusters
    EXPECT_EQ(Get16(payload.data() + 8), 0u);     // data length
    EXPECT_EQ(Get32(payload.data() + 20), 8u);    // sectors per cluster
    EXPECT_EQ(Get32(payload.data() + 24), 1002u); // total clusters and the two reserved entries
    // An entry record: size at 0, attributes at 4, the name from 8.
    Sd_Entry e{"DMXConf", 77, 0};
    std::vector<uint8_t> record(32, 0xAA);
    ASSERT_TRUE(Encode_Sd_Entry(e, record.data(), record.size()));
    std::vector<uint8_t> expected(32, 0);
    expected[0] = 77;
    std::memcpy(expected.data() + 8, "DMXConf", 7);
    EXPECT_EQ(record, expected);
    // A name that fills the field has no terminator and is read back whole, never beyond.
    e.name = std::string(24, 'n');
    ASSERT_TRUE(Encode_Sd_Entry(e, record.data(), record.size()));
    EXPECT_EQ(Decode_Sd_Entry(record.data(), record.size()).name, e.name);
    e.name += "n";
    EXPECT_FALSE(Encode_Sd_Entry(e, record.data(), record.size()));
}

} // namespace
