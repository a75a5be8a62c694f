// Family-specific answers the editor relies on: versions, name buffers and their padding,
// odd driver answers, DMX blocks and TTL values.
#include "Drivers.h"

#include "platform/dac/EzAudDac.h"
#include "platform/dac/JmLaser.h"
#include "platform/dac/MLDriver.h"
#include "platform/dac/Riya.h"
#include "platform/dac/Tivra.h"
#include "platform/dac/Zellforn.h"
#include "platform/diag/DebugLog.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using dac::Family;
using dactest::DacTest;
using Bytes = std::vector<uint8_t>;

// Takes the length from the vector, so zero bytes inside or behind a name stay part of the
// comparison.
std::string Text(const Bytes &b) { return std::string(b.begin(), b.end()); }

// ---- Tivra ----------------------------------------------------------------------------

TEST_F(DacTest, TivraStartUpSequenceAsTheScanMakesIt) {
    dac::sim::DeviceConfig device;
    device.serial = "AB1234567";
    device.name = "Stage";
    Devices(Family::Tivra, 1, device);
    using namespace dac::tivra;
    EXPECT_EQ(Tivra_GetApiVersion(), 210);
    ASSERT_EQ(Tivra_GetPhysicalDevices(), 1);
    const int32_t h = Tivra_OpenDevice(1, 0);
    ASSERT_GE(h, 1);
    // The serial buffer has exactly nine bytes: the serial fills it and no terminator is written.
    Bytes info(4, 0), serial(9, 0), name(32, 0);
    Tivra_GetDeviceInfo(1, 1, info, 4, serial, 9);
    EXPECT_EQ(Text(serial), "AB1234567");
    EXPECT_EQ(Tivra_Read_E2P(h, name, 0, 32), 0);
    // Five letters and 27 blanks make up the 32 bytes of the name.
    EXPECT_EQ(Text(name), "Stage" + std::string(27, ' ')) << "names are stored padded with blanks";
    Tivra_StopFrame(h);
    Tivra_CloseDevice(h);
    // The call texts hold the numeric arguments and leave out the buffers, so GetDeviceInfo shows
    // only its two numbers and the sizes 4 and 9. Order and completeness are compared as well: one
    // extra call would fail the test.
    const std::vector<std::string> expected{"Tivra_GetApiVersion()",
                                            "Tivra_GetPhysicalDevices()",
                                            "Tivra_OpenDevice(1, 0)",
                                            "Tivra_GetDeviceInfo(1, 1, 4, 9)",
                                            "Tivra_Read_E2P(" + std::to_string(h) + ", 0, 32)",
                                            "Tivra_StopFrame(" + std::to_string(h) + ")",
                                            "Tivra_CloseDevice(" + std::to_string(h) + ")"};
    EXPECT_EQ(dac::sim::CallTexts(), expected);
}

TEST_F(DacTest, TivraNameStoreAnswers) {
    struct Case {
        dac::sim::NameStore store;
        int32_t result;
        Bytes expected; // empty: the buffer stays as it was
    };
    const Bytes lab = {'L', 'a', 'b'};
    // Builds the 32 bytes expected for "Lab": three letters, then 29 times the padding byte.
    auto padded = [&](uint8_t pad) {
        Bytes b(32, pad);
        std::copy(lab.begin(), lab.end(), b.begin());
        return b;
    };
    // Auto gives the same answer as Blanks in this family. Empty and Erased succeed although no
    // name is there, so the result alone does not tell a caller whether there is one.
    const std::vector<Case> cases{
        {dac::sim::NameStore::Auto, 0, padded(' ')},
        {dac::sim::NameStore::Blanks, 0, padded(' ')},
        {dac::sim::NameStore::Nuls, 0, padded(0)},
        {dac::sim::NameStore::Empty, 0, Bytes(32, 0)},
        {dac::sim::NameStore::Erased, 0, Bytes(32, 255)},
        {dac::sim::NameStore::ReadError, dac::tivra::kErrStoreNotAck, {}},
    };
    for (const auto &c : cases) {
        dac::sim::DeviceConfig device;
        device.name = "Lab";
        device.nameStore = c.store;
        // Each round configures the family afresh, so no handle or name of the previous case is
        // carried over.
        Devices(Family::Tivra, 1, device);
        const int32_t h = dac::tivra::Tivra_OpenDevice(1, 0);
        // Filled with a value no case expects, so a buffer left alone can be told from one filled
        // with blanks, zeros or 255.
        Bytes buffer(32, 0x5A);
        EXPECT_EQ(dac::tivra::Tivra_Read_E2P(h, buffer, 0, 32), c.result);
        EXPECT_EQ(buffer, c.expected.empty() ? Bytes(32, 0x5A) : c.expected) << static_cast<int>(c.store);
    }
}

TEST_F(DacTest, TivraNameWrittenIsReadBackAndStoreBoundsHold) {
    Devices(Family::Tivra, 1);
    using namespace dac::tivra;
    const int32_t h = Tivra_OpenDevice(1, 0);
    Bytes name(32, ' ');
    name[0] = 'X';
    EXPECT_EQ(Tivra_Write_E2P(h, name, 0, 32), 0);
    Bytes back(32, 0);
    EXPECT_EQ(Tivra_Read_E2P(h, back, 0, 32), 0);
    EXPECT_EQ(back, name);
    // Address 240 plus 32 bytes would end at 272, beyond the 256 of the store. That is the
    // device's limit and comes back as an error word.
    EXPECT_EQ(Tivra_Read_E2P(h, back, kStoreSize - 16, 32), kErrPointer) << "past the end of the store";
    // Here the caller's own span is shorter than the length it states, which throws instead of
    // answering an error word.
    EXPECT_THROW(Tivra_Read_E2P(h, std::span(back).first(16), 0, 32), vb::VbError)
        << "length past the buffer";
}

TEST_F(DacTest, TivraFailedOpenAndBadHandles) {
    dac::sim::DeviceConfig broken;
    broken.openFails = true;
    dac::sim::FamilyConfig config;
    // Device numbers count from 1 and State indexes from 0, so the broken device is number 2 in
    // the open call and index 1 in the state.
    config.devices = {dac::sim::DeviceConfig{}, broken};
    dac::sim::Configure(Family::Tivra, config);
    using namespace dac::tivra;
    EXPECT_EQ(Tivra_OpenDevice(2, 0), -1);
    EXPECT_FALSE(dac::sim::State(Family::Tivra, 1).open);
    EXPECT_EQ(Tivra_OpenDevice(3, 0), -1) << "no third device";
    EXPECT_EQ(Tivra_StopFrame(-1), kErrDeviceHandle);
    EXPECT_EQ(Tivra_CloseDevice(-1), kErrDeviceHandle);
    const int32_t h = Tivra_OpenDevice(1, 0);
    EXPECT_EQ(Tivra_OpenDevice(1, 0), h) << "an open device keeps its handle";
    Tivra_CloseDevice(h);
    // The Tivra simulation differs here from the Zellforn one, which takes the lowest free handle
    // and may give the same number again.
    EXPECT_NE(Tivra_OpenDevice(1, 0), h) << "a reopened device gets a new handle";
}

TEST_F(DacTest, TivraWaitWithTimeoutLetsTheFramePlay) {
    Devices(Family::Tivra, 1);
    using namespace dac::tivra;
    const int32_t h = Tivra_OpenDevice(1, 0);
    // 300 points at 30000 per second play for 10 ms, which is where the expected wait comes from.
    Tivra_SendFrame(h, Points(Family::Tivra, 300, 0), 300, 30000, 0, 0);
    int32_t wait = 0, ready = 0;
    // With a timeout of 0 the call only reports: the frame is still playing and the full 10 ms
    // remain.
    Tivra_WaitForBuffer(h, 0, wait, ready);
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(wait, 10);
    const int64_t before = clock->Peek();
    // 50 ms are allowed, but the clock moves by only 10,000,000 ns, the 10 ms left of the frame.
    Tivra_WaitForBuffer(h, 50, wait, ready);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(wait, 0);
    EXPECT_EQ(clock->Peek() - before, 10'000'000) << "waits only as long as the frame plays";
}

TEST_F(DacTest, TtlValuesReachTheDevice) {
    Devices(Family::Tivra, 1);
    Devices(Family::JmLaser, 1);
    Devices(Family::Riya, 1);
    const int32_t t = dac::tivra::Tivra_OpenDevice(1, 0);
    dac::tivra::Tivra_SetTTL(t, 5);
    // The library has to be opened before its device. The two writes that follow show that the
    // last value stays and that each write is counted.
    dac::jmlaser::jmLaserOpenDll();
    const int32_t j = dac::jmlaser::jmLaserOpenDevice("JM_SIM_1");
    dac::jmlaser::EasyLaseWriteTTL(j, 3);
    dac::jmlaser::EasyLaseWriteTTL(j, 6);
    dac::riya::RiOpenDevices();
    // This family addresses its devices by index once all are opened, so 0 is the first device and
    // not a handle.
    dac::riya::RiSetTTL(0, 9);
    EXPECT_EQ(dac::sim::State(Family::Tivra, 0).ttl, 5);
    EXPECT_EQ(dac::sim::State(Family::JmLaser, 0).ttl, 6);
    EXPECT_EQ(dac::sim::State(Family::JmLaser, 0).ttlWrites, 2);
    EXPECT_EQ(dac::sim::State(Family::Riya, 0).ttl, 9);
}

// ---- JM laser --------------------------------------------------------------------------

TEST_F(DacTest, JmNameBuffersAreNeverOverrun) {
    dac::sim::DeviceConfig device;
    device.serial = "EL-7";
    device.name = "Stage Left";
    Devices(Family::JmLaser, 1, device);
    using namespace dac::jmlaser;
    EXPECT_EQ(jmLaserGetFriendlyNameLength("EL-7"), kErrNotOpen) << "the library is not open yet";
    jmLaserOpenDll();
    // Ten characters and the terminator: the length reported is the buffer size a caller needs.
    ASSERT_EQ(jmLaserGetFriendlyNameLength("EL-7"), 11);

    std::array<char, 16> buffer;
    buffer.fill('#');
    EXPECT_EQ(jmLaserGetFriendlyName("EL-7", buffer, 11), 0);
    EXPECT_EQ(std::string(buffer.data()), "Stage Left");
    // Eleven bytes were allowed, indexes 0 to 10, so index 11 must still hold the fill character.
    EXPECT_EQ(buffer[11], '#');

    buffer.fill('#');
    EXPECT_EQ(jmLaserGetFriendlyName("EL-7", buffer, 5), kErrBufferTooSmall);
    // Size 5 leaves room for four letters and the zero byte. The sixth byte is compared too, to
    // show that the write ended there.
    EXPECT_EQ(std::string(buffer.data(), 6), std::string("Stag\0#", 6)) << "cut, terminated, nothing beyond";

    buffer.fill('#');
    // The size claims 11 bytes where the span has 8. The check comes before the copy, so not even
    // the part that would fit is written.
    EXPECT_THROW(jmLaserGetFriendlyName("EL-7", std::span(buffer).first(8), 11), vb::VbError);
    EXPECT_EQ(std::string(buffer.data(), 16), std::string(16, '#'))
        << "a size past the buffer writes nothing";
    EXPECT_EQ(jmLaserGetFriendlyName("nobody", buffer, 16), kErrInvalid);
}

TEST_F(DacTest, JmTwoByteFriendlyName) {
    dac::sim::DeviceConfig device;
    device.name = "Beam";
    device.wideName = true;
    Devices(Family::JmLaser, 1, device);
    using namespace dac::jmlaser;
    jmLaserOpenDll();
    const int32_t L = jmLaserGetFriendlyNameLength("JM_SIM_1");
    // The length counts characters and the terminator, not bytes, so it is 5 although the name
    // takes eight bytes.
    ASSERT_EQ(L, 5);
    // As the scan reads it: L - 1 characters, buffer size L; then 2L - 2 without terminator.
    std::string first(static_cast<size_t>(L), '\0');
    // Five bytes hold only two and a half of the two-byte characters. Any result of 0 or more is
    // accepted here; what counts is the pattern of zeros.
    EXPECT_GE(jmLaserGetFriendlyName("JM_SIM_1", first, L), 0);
    EXPECT_EQ(first, std::string("B\0e\0a", 5)) << "every second character is zero";
    // 2 * 5 - 2 gives 8 bytes, exactly four characters of two bytes with no room for a terminator.
    std::string second(static_cast<size_t>(2 * L - 2), '\0');
    EXPECT_GE(jmLaserGetFriendlyName("JM_SIM_1", second, 2 * L - 2), 0);
    EXPECT_EQ(second, std::string("B\0e\0a\0m\0", 8));
}

TEST_F(DacTest, JmDeviceQueriesAndUniverses) {
    dac::sim::DeviceConfig device;
    device.familyName = "NLLP";
    device.outUniverses = {"DMX Out", "TTL Out"};
    device.inUniverses = {""};
    Devices(Family::JmLaser, 1, device);
    using namespace dac::jmlaser;
    // No version is configured, so this is the family's default answer.
    EXPECT_EQ(jmLaserOpenDll(), 280);
    ASSERT_EQ(jmLaserGetDeviceListLength(), 1);
    std::array<char, 16> text{};
    ASSERT_EQ(jmLaserGetDeviceFamilyNameLength("JM_SIM_1"), 5);
    jmLaserGetDeviceFamilyName("JM_SIM_1", text, 5);
    EXPECT_EQ(std::string(text.data()), "NLLP");
    const int32_t h = jmLaserOpenDevice("JM_SIM_1");
    EXPECT_EQ(jmLaserGetNumColorChannels(h), 4);
    // The device offers four colour channels: using all four is accepted, five is refused.
    EXPECT_EQ(jmLaserSetNumUsedColorChannels(h, 4), 0);
    EXPECT_EQ(jmLaserSetNumUsedColorChannels(h, 5), kErrInvalid);
    EXPECT_EQ(jmLaserGetMaxFrameSize(h), 4095);
    // The second argument picks the direction: 0 asks for the outputs, 1 for the inputs.
    ASSERT_EQ(jmLaserGetNumUniverses(h, 0), 2);
    // Seven characters and the terminator. An empty name still counts its terminator, which is why
    // the unnamed input below answers 1 and not 0.
    ASSERT_EQ(jmLaserGetUniverseNameLength(h, 0, 1), 8);
    jmLaserGetUniverseName(h, 0, 1, text, 8);
    EXPECT_EQ(std::string(text.data()), "TTL Out");
    EXPECT_EQ(jmLaserGetUniverseNameLength(h, 1, 0), 1) << "an unnamed input universe";
    // Universes count from 0, so index 2 is the first one beyond the two outputs.
    EXPECT_EQ(jmLaserGetUniverseNameLength(h, 0, 2), kErrInvalid);

    // The device is still open at this point, so the state checked next shows what closing the
    // library itself does.
    EXPECT_EQ(jmLaserCloseDll(), 0);
    EXPECT_FALSE(dac::sim::State(Family::JmLaser, 0).open) << "closing the library closes its devices";
    EXPECT_EQ(jmLaserEnumerateDevices(), kErrNotOpen);
}

TEST_F(DacTest, JmForcedEnumerationAnswers) {
    dac::sim::FamilyConfig config;
    config.devices.resize(2);
    // The configured answers override what the two devices would give: the enumeration reports -3
    // and the list length is 1. Opening the library still succeeds and answers the configured
    // version.
    config.enumerateResult = -3;
    config.listLength = 1;
    config.version = 271;
    dac::sim::Configure(Family::JmLaser, config);
    using namespace dac::jmlaser;
    EXPECT_EQ(jmLaserOpenDll(), 271);
    EXPECT_EQ(jmLaserEnumerateDevices(), -3);
    EXPECT_EQ(jmLaserGetDeviceListLength(), 1);
}

// ---- DMX -------------------------------------------------------------------------------

TEST_F(DacTest, DmxBlocksAsEachFamilyPassesThem) {
    const Bytes channels{10, 20, 30, 40};
    const Bytes block{0, 10, 20, 30, 40}; // start code, then the channels
    const Bytes input{7, 8, 9};

    // USB: start code and channels in one block; input with the start code first.
    Devices(Family::Tivra, 1);
    const int32_t t = dac::tivra::Tivra_OpenDevice(1, 0);
    // Four output and four input channels; the second entry of the stored mode is the input count.
    dac::tivra::Tivra_SetDmxMode(t, 4, 4);
    dac::tivra::Tivra_SendDmx(t, block, 5);
    EXPECT_EQ(dac::sim::State(Family::Tivra, 0).dmxOut.at(0), block);
    EXPECT_EQ(dac::sim::State(Family::Tivra, 0).dmxMode[1], 4);
    dac::sim::InjectDmxInput(Family::Tivra, 0, input);
    Bytes in(6, 0xEE);
    dac::tivra::Tivra_ReceiveDmx(t, in, 5);
    // Five of six bytes are asked for: the start code, the three injected values and a zero for
    // the channel without input. The sixth byte keeps its fill value.
    EXPECT_EQ(in, (Bytes{0, 7, 8, 9, 0, 0xEE}));

    // Network: the same block; the answer tells whether a value changed.
    Devices(Family::Zellforn, 1);
    dac::zf::ZF_Init();
    Bytes record(256, 0);
    // The open below needs a filled record, and enumeration answers nothing before ZF_Init, so the
    // order of these calls matters.
    dac::zf::ZF_Enumerate_Devices_Ext(record, 1, {}, 0);
    const int32_t z = dac::zf::ZF_Open_Device(record);
    EXPECT_EQ(dac::zf::ZF_Send_Dmx(z, block, 5), 0);
    // The answer 1 does not mean the block was lost: the simulation records it again and only
    // reports that no value differs.
    EXPECT_EQ(dac::zf::ZF_Send_Dmx(z, block, 5), 1) << "nothing changed";
    EXPECT_EQ(dac::sim::State(Family::Zellforn, 0).dmxOut.at(0), block);
    dac::sim::InjectDmxInput(Family::Zellforn, 0, input);
    // Four bytes are the start code and exactly the three injected channels, so no padding appears
    // here.
    Bytes zin(4, 0xEE);
    dac::zf::ZF_Receive_Dmx(z, zin, 4);
    EXPECT_EQ(zin, (Bytes{0, 7, 8, 9}));

    // JM: channels without start code, sent by the update; input latched by its update.
    Devices(Family::JmLaser, 1);
    dac::jmlaser::jmLaserOpenDll();
    const int32_t j = dac::jmlaser::jmLaserOpenDevice("JM_SIM_1");
    // The arguments after the handle are direction 0 for output, universe 0, first channel 0 and
    // the count 4.
    EXPECT_EQ(dac::jmlaser::jmLaserUniverseWrite(j, 0, 0, 0, 4, channels), 0);
    EXPECT_TRUE(dac::sim::State(Family::JmLaser, 0).dmxOut.empty()) << "staged until the update";
    dac::jmlaser::jmLaserUniverseUpdate(j, 0, 0);
    EXPECT_EQ(dac::sim::State(Family::JmLaser, 0).dmxOut.at(0), channels);
    dac::sim::InjectDmxInput(Family::JmLaser, 0, input);
    // Filled with 0xEE, so the zeros expected next prove that the read writes even when no input
    // is latched.
    Bytes jin(3, 0xEE);
    dac::jmlaser::jmLaserUniverseRead(j, 1, 0, 0, 3, jin);
    EXPECT_EQ(jin, Bytes(3, 0)) << "nothing latched yet";
    dac::jmlaser::jmLaserUniverseUpdate(j, 1, 0);
    // Reading from offset 1 skips the 7. Only 8 and 9 remain of the input, so the third byte is
    // zero.
    dac::jmlaser::jmLaserUniverseRead(j, 1, 0, 1, 3, jin);
    EXPECT_EQ(jin, (Bytes{8, 9, 0})) << "from channel offset + 1";
    // Channels 510 to 513 would go past the 512 of a DMX universe, so the write is refused.
    EXPECT_EQ(dac::jmlaser::jmLaserUniverseWrite(j, 0, 0, 510, 4, channels), dac::jmlaser::kErrInvalid);

    // The safety stop blacks out every universe that was sent.
    dac::StopAllOutput();
    // The blackout is as long as the block last sent: five bytes with the start code for Tivra and
    // Zellforn, four channels for JM.
    EXPECT_EQ(dac::sim::State(Family::Tivra, 0).dmxOut.at(0), Bytes(5, 0));
    EXPECT_EQ(dac::sim::State(Family::Zellforn, 0).dmxOut.at(0), Bytes(5, 0));
    EXPECT_EQ(dac::sim::State(Family::JmLaser, 0).dmxOut.at(0), Bytes(4, 0));
}

// ---- Zellforn --------------------------------------------------------------------------

TEST_F(DacTest, ZellfornInitVersionEnumerationAndFrameLimits) {
    dac::sim::FamilyConfig config;
    // Three devices: the first keeps its defaults, the second gets only a name and the third only
    // a number. Unset numbers follow the position, which gives 1001 and 1002 below.
    config.devices.resize(3);
    config.devices[1].name = "Bar B";
    config.devices[2].number = 77;
    config.version = 133;
    dac::sim::Configure(Family::Zellforn, config);
    using namespace dac::zf;
    EXPECT_EQ(ZF_Init(), 0);
    EXPECT_EQ(ZF_Init(), 1) << "initialised before";
    EXPECT_EQ(ZF_Get_API_Version(), 133);

    Bytes records(16 * kRecordSize, 0xEE);
    // One all-zero filter finds the same devices as no filter at all.
    Bytes filter(kRecordSize, 0);
    ASSERT_EQ(ZF_Enumerate_Devices_Ext(records, 16, filter, 1), 3);
    // The two low bytes are enough for the numbers used here, 1001 being 0x03E9.
    auto number = [&](size_t i) { return records[i * 256] | (records[i * 256 + 1] << 8); };
    EXPECT_EQ(number(0), 1001);
    EXPECT_EQ(number(2), 77);
    // The first byte of a fourth record: three devices were found, so it must keep its fill value.
    EXPECT_EQ(records[3 * 256], 0xEE) << "only the records found are written";

    const std::string pattern = "*B";
    // Offset 36 is the name field. The zeros left behind the two characters end the pattern.
    std::copy(pattern.begin(), pattern.end(), filter.begin() + 36);
    ASSERT_EQ(ZF_Enumerate_Devices_Ext(records, 16, filter, 1), 1);
    EXPECT_EQ(number(0), 1002);
    // Besides checking the limit, this call writes the first two devices back over the filtered
    // result, so the open below gets device 1001 and not "Bar B".
    EXPECT_EQ(ZF_Enumerate_Devices_Ext(records, 2, {}, 0), 2) << "no more than asked for";
    // Two records need 512 bytes and the span has 256, which throws instead of returning fewer
    // records.
    EXPECT_THROW(ZF_Enumerate_Devices_Ext(std::span(records).first(256), 2, {}, 0), vb::VbError);

    const int32_t h = ZF_Open_Device(std::span(records).first(256));
    EXPECT_EQ(h, 1);
    EXPECT_TRUE(dac::sim::State(Family::Zellforn, 0).open);
    std::vector<std::string> log;
    // The sink captures a local vector, so the previous sink must be put back before the test
    // ends. Checks in between must not leave the test early.
    const auto sink = diag::SetLogSink([&](const std::string& line) { log.push_back(line); });
    const auto big = Points(Family::Zellforn, 12'000, 0);
    // Both limits apply at once: 12000 points become 10000 and the rate of 1000000 becomes 655350.
    EXPECT_EQ(ZF_Send_Frame(h, big, 12'000, 1'000'000), 10'000);
    const auto frame = dac::sim::State(Family::Zellforn, 0).frames.back();
    EXPECT_EQ(frame.points, 10'000);
    EXPECT_EQ(frame.rate, kMaxScanRate);
    // A second oversized frame, needed to show that the log line is not repeated.
    EXPECT_EQ(ZF_Send_Frame(h, big, 12'000, 30'000), 10'000);
    const Bytes dmx(1100, 7);
    ZF_Send_Dmx(h, dmx, 1100);
    ZF_Send_Dmx(h, dmx, 1100);
    diag::SetLogSink(sink);
    auto zeilen = [&](const std::string& text) {
        return std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    // The flags behind these lines last as long as the process. The count is 1 only if no earlier
    // test in the same run sent a frame or DMX block beyond the limits.
    EXPECT_EQ(zeilen("ZF_Send_Frame: a frame of 12000 points is cut to 10000"), 1) << "a cut is logged, once";
    EXPECT_EQ(zeilen("ZF_Send_Dmx: 1100 DMX bytes are cut to 1026"), 1);
    // A frame without points is no error, but nothing is queued and the frames before it keep
    // playing.
    EXPECT_EQ(ZF_Send_Frame(h, big, 0, 30000), 0);
    int32_t ready = -1;
    // The null status pointer is allowed. ready starts at -1, so the 0 checked next was really
    // written; the long frames sent above still keep the device busy.
    EXPECT_EQ(ZF_Get_Buffer_Status(h, 0, nullptr, &ready), 0);
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(ZF_Get_Buffer_Status(99, 0, nullptr, &ready), 1);
    EXPECT_EQ(ZF_Close_Device(h), 0);
    EXPECT_EQ(ZF_Close_Device(h), 1);
}

TEST_F(DacTest, ZellfornOpenFailsAndBeforeInit) {
    dac::sim::DeviceConfig broken;
    broken.openFails = true;
    Devices(Family::Zellforn, 1, broken);
    using namespace dac::zf;
    Bytes records(256, 0);
    EXPECT_EQ(ZF_Enumerate_Devices_Ext(records, 1, {}, 0), 0) << "not initialised";
    ZF_Init();
    // A device that cannot be opened is still listed; the failure shows only in the answer of the
    // open.
    ASSERT_EQ(ZF_Enumerate_Devices_Ext(records, 1, {}, 0), 1);
    EXPECT_EQ(ZF_Open_Device(records), 0);
    EXPECT_THROW(ZF_Open_Device(std::span(records).first(100)), vb::VbError) << "a record is 256 bytes";
}

// A backend standing in for the network driver: what reaches it, and the safety stop.
class RecordingBackend final : public dac::zf::Backend {
public:
    // One text for each call in the order of arrival, so a test can compare the whole sequence at
    // once.
    std::vector<std::string> calls;
    int16_t Init() override { return Note("Init", 0); }
    int16_t ApiVersion() override { return Note("ApiVersion", 150); }
    int32_t Enumerate(std::span<uint8_t> r, std::span<const uint8_t> f) override {
        // The sizes are noted in bytes, which shows that the spans arrive cut to the counts
        // passed.
        return Note("Enumerate " + std::to_string(r.size()) + " " + std::to_string(f.size()), 0);
    }
    // Answers 7 whatever the record holds, so a test can recognise this handle in later calls.
    int32_t Open(std::span<const uint8_t, 256>) override { return Note("Open", 7); }
    int32_t Close(int32_t h) override { return Note("Close " + std::to_string(h), 0); }
    int32_t SendFrame(int32_t h, std::span<const uint8_t> p, int32_t pps) override {
        return Note("SendFrame " + std::to_string(h) + " " + std::to_string(p.size()) + " " +
                        std::to_string(pps),
                    static_cast<int32_t>(p.size() / 20));
    }
    int32_t StopFrame(int32_t h) override { return Note("StopFrame " + std::to_string(h), 0); }
    int32_t GetBufferStatus(int32_t h, int32_t, int32_t *, int32_t *ready) override {
        if (ready) *ready = 1;
        return Note("GetBufferStatus " + std::to_string(h), 0);
    }
    int32_t SendDmx(int32_t h, std::span<const uint8_t> d) override {
        // Marks a block whose bytes are all zero, which tells a blackout from ordinary values of
        // the same length.
        const bool dark = std::all_of(d.begin(), d.end(), [](uint8_t b) { return b == 0; });
        return Note("SendDmx " + std::to_string(h) + " " + std::to_string(d.size()) + (dark ? " dark" : ""),
                    0);
    }
    int32_t ReceiveDmx(int32_t h, std::span<uint8_t>) override {
        return Note("ReceiveDmx " + std::to_string(h), 0);
    }

private:
    // A template because the backend's methods answer int16_t or int32_t; each call returns the
    // type of the value passed in.
    template <typename T>
    T Note(std::string call, T result) {
        calls.push_back(std::move(call));
        return result;
    }
};

TEST_F(DacTest, ZellfornCallsReachAnInstalledBackend) {
    RecordingBackend backend;
    dac::zf::SetBackend(&backend);
    using namespace dac::zf;
    EXPECT_EQ(ZF_Get_API_Version(), 150);
    Bytes records(16 * 256, 0), filter(256, 0);
    ZF_Enumerate_Devices_Ext(records, 16, filter, 1);
    const int32_t h = ZF_Open_Device(std::span(records).first(256));
    ASSERT_EQ(h, 7);
    const auto points = Points(Family::Zellforn, 300, 0);
    // The buffer holds 300 points but only 5 are sent, so the backend must see 100 bytes and not
    // 6000.
    EXPECT_EQ(ZF_Send_Frame(h, points, 5, 30000), 5);
    // A start code position and 512 channels. The value 200 keeps this block from being noted as
    // dark.
    const Bytes dmx(513, 200);
    ZF_Send_Dmx(h, dmx, 513);
    dac::StopAllOutput();
    // The last two entries come from the safety stop: the frame output is stopped first, then a
    // dark block of the same 513 bytes follows.
    const std::vector<std::string> expected{
        "ApiVersion",  "Enumerate 4096 256", "Open", "SendFrame 7 100 30000", "SendDmx 7 513",
        "StopFrame 7", "SendDmx 7 513 dark"};
    EXPECT_EQ(backend.calls, expected);
    // The stop writes its log line after the backend calls for a handle, so it is the last
    // Zellforn entry.
    EXPECT_EQ(dac::sim::CallNames(Family::Zellforn).back(), "StopAllOutput");

    backend.calls.clear();
    // Closing removes the handle from the list the safety stop works through, so the next stop
    // finds nothing to do.
    ZF_Close_Device(h);
    dac::StopAllOutput();
    EXPECT_EQ(backend.calls, std::vector<std::string>{"Close 7"}) << "a closed handle is left alone";
    // The backend is a local object and must be taken out before it is destroyed at the end of the
    // test.
    dac::zf::SetBackend(nullptr);
    EXPECT_EQ(ZF_Get_API_Version(), 140) << "the simulation again";
}

// ---- ML driver and IDN -----------------------------------------------------------------

TEST_F(DacTest, IdnStartUpAnswersAndChannelNames) {
    dac::sim::FamilyConfig config;
    config.devices.resize(2);
    // The length is given because the name has zero bytes inside; without it the string would end
    // after "Room".
    config.devices[0].name = std::string("Room\0\0A", 7);
    config.driverNumber = 4;
    dac::sim::Configure(Family::Idn, config);
    using namespace dac::idn;
    EXPECT_NE(MLDevicePresent(), 0);
    std::string name(21, '\0');
    MLGetName(name);
    // Three letters and 18 zeros fill the 21 bytes passed in.
    EXPECT_EQ(name, "IDN" + std::string(18, '\0'));
    std::string interfaceName(8, '\0');
    const int32_t driver = MLRegisterDriver(interfaceName);
    EXPECT_EQ(driver, 4);
    // "MLDevice" takes all eight bytes, so there is no terminator and the string's length must be
    // used.
    EXPECT_EQ(interfaceName, "MLDevice");
    EXPECT_EQ(MLInitDevice(driver + 1), 0) << "a wrong driver number";
    EXPECT_NE(MLInitDevice(driver), 0);
    EXPECT_EQ(MLNumDevices(driver), 2);

    Bytes buffer(201, 0);
    MLGetChannelFriendlyName(4, 0, buffer, 201);
    // The seven bytes of the name arrive with their inner zeros and are followed by a zero, so a
    // reader that stops at the first zero sees only "Room".
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(buffer.data()), 8), std::string("Room\0\0A\0", 8));
    Bytes small(4, 0xEE);
    // The buffer has four bytes but only three are allowed: the name is cut without a terminator
    // and the fourth byte stays.
    MLGetChannelFriendlyName(4, 0, small, 3);
    EXPECT_EQ(small, (Bytes{'R', 'o', 'o', 0xEE}));
    EXPECT_THROW(MLGetChannelFriendlyName(4, 0, small, 201), vb::VbError);

    // The parameter block carries the point rate; a block too short is refused.
    const Bytes block{7, 0, 0x30, 0x75, 0x00, 0, 0};
    MLInitShow(driver, 1);
    // Even a started show refuses points until the parameter block has set a rate.
    EXPECT_EQ(MLDraw(driver, 1, Points(Family::Idn, 1, 0), 1), -1) << "no rate yet";
    EXPECT_EQ(MLParams(driver, 1, block), 0);
    // The rate starts at byte 2, lowest byte first: 30 75 00 reads as 0x7530, which is 30000.
    EXPECT_EQ(dac::sim::State(Family::Idn, 1).pointRate, 30000);
    EXPECT_THROW(MLParams(driver, 1, std::span(block).first(3)), vb::VbError);
    EXPECT_EQ(MLParams(driver + 1, 1, block), -1);
    EXPECT_EQ(MLHalt(), 0);
    EXPECT_FALSE(dac::sim::State(Family::Idn, 0).open);
}

TEST_F(DacTest, MlOddAnswers) {
    dac::sim::FamilyConfig config;
    // Without the driver, presence and initialisation answer 0, yet the names are still given out
    // and can be checked.
    config.driverPresent = false;
    config.driverName = "XYZ";
    config.registerName = "Other";
    dac::sim::Configure(Family::MLDriver, config);
    using namespace dac::mldriver;
    EXPECT_EQ(MLDevicePresent(), 0);
    std::string name(21, '\0');
    MLGetName(name);
    // The fourth character is compared as well, so the name must end after "XYZ".
    EXPECT_EQ(name.substr(0, 4), std::string("XYZ\0", 4));
    std::string reg(8, '\0');
    MLRegisterDriver(reg);
    // A name shorter than the eight bytes is filled up with zeros, unlike "MLDevice" above.
    EXPECT_EQ(reg, std::string("Other\0\0\0", 8));
    EXPECT_EQ(MLInitDevice(1), 0) << "no driver service";
}

// ---- Helios and audio DACs -------------------------------------------------------------

TEST_F(DacTest, HeliosNamesAndTheirPadding) {
    dac::sim::FamilyConfig config;
    config.devices.resize(2);
    // Only the second device has a failing name store, so the first one serves as the working
    // counterpart in the same test.
    config.devices[1].nameStore = dac::sim::NameStore::ReadError;
    dac::sim::Configure(Family::Helios, config);
    using namespace dac::helios;
    ASSERT_EQ(EzAudDacGetCardNum(), 2);

    // The driver writes the name and one zero byte; the caller's blanks stay behind it.
    Bytes name(32, ' ');
    EXPECT_EQ(GetName(0, name), 1);
    const std::string expected = "Helios virtual 1";
    // 16 characters, one zero byte and 15 of the caller's blanks make 32. The zero is appended as
    // a character, since an empty C string would add nothing.
    EXPECT_EQ(Text(name), expected + '\0' + std::string(31 - expected.size(), ' '));

    // No zero byte among these 32: the whole block is stored and returned as it was set, with
    // nothing cut or terminated.
    Bytes set(32, ' ');
    set[0] = 'A';
    set[1] = 'B';
    EXPECT_EQ(SetName(0, set), 1);
    Bytes back(32, 0);
    GetName(0, back);
    EXPECT_EQ(back, set) << "the 32 stored bytes come back";

    Bytes untouched(32, 0x5A);
    EXPECT_EQ(GetName(1, untouched), 0);
    EXPECT_EQ(untouched, Bytes(32, 0x5A));
    // The failing store refuses writing as well as reading, each with the answer 0 and not an
    // exception.
    EXPECT_EQ(SetName(1, set), 0);
    // The call passes no length, so the span itself must have the 32 bytes; one fewer throws.
    EXPECT_THROW(GetName(0, std::span(untouched).first(31)), vb::VbError) << "the buffer is 32 bytes";
    EXPECT_THROW(SetName(0, std::span(set).first(31)), vb::VbError);
}

TEST_F(DacTest, AudioDacTakesWholeRecordsAndOnlyOpenCards) {
    Devices(Family::EzAudDac, 1);
    using namespace dac::ezauddac;
    const auto points = Points(Family::EzAudDac, 4, 0);
    EXPECT_EQ(EzAudDacGetStatus(0), -1) << "not opened by EzAudDacGetCardNum";
    EzAudDacGetCardNum();
    // Four points are 64 bytes, so a record has 16. With 60 bytes the last record would be
    // incomplete and the whole frame is refused.
    EXPECT_EQ(EzAudDacWriteFrame(0, points, 60, 1000), -1) << "not a whole record";
    EXPECT_EQ(EzAudDacWriteFrame(1, points, 64, 1000), -1) << "no such card";
    EXPECT_EQ(EzAudDacWriteFrame(0, points, 64, 1000), 1);
    EXPECT_EQ(dac::sim::State(Family::EzAudDac, 0).frames.back().points, 4);
    // Closing takes the card back to where it was before the count was asked for: its status is -1
    // again.
    EzAudDacClose();
    EXPECT_EQ(EzAudDacGetStatus(0), -1);
}

// ---- Riya ------------------------------------------------------------------------------

TEST_F(DacTest, RiyaPacesByItsPointPeriod) {
    Devices(Family::Riya, 1);
    using namespace dac::riya;
    const auto points = Points(Family::Riya, 300, 0);
    // The device exists in the simulation, but a frame is refused until the devices are opened.
    EXPECT_EQ(RiSetShowCadr(0, points, 300, 1111, 0), -1) << "devices not opened";
    RiOpenDevices();
    const int64_t start = clock->Peek();
    EXPECT_EQ(RiSetShowCadr(0, points, 300, 1111, 0), 0);
    const auto state = dac::sim::State(Family::Riya, 0);
    // The period counts in steps of 30 ns, so 1111 means 33330 ns for a point and 300 points take
    // 9,999,000 ns.
    EXPECT_EQ(state.busyUntilNs - start, 300 * 1111 * 30);
    // One second divided by 33330 ns gives 30003 points, not the round 30000, because the period
    // is a whole number of steps.
    EXPECT_EQ(state.frames.back().rate, 30003);
    // A period of 0 would mean no time per point and no usable rate, so the frame is refused.
    EXPECT_EQ(RiSetShowCadr(0, points, 300, 0, 0), -1) << "no period";
    EXPECT_EQ(RiStopShow(1), -1);
}

} // namespace
