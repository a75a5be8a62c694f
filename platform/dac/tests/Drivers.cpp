/*
 * Adapts the differing call sequences of eight libraries to the one Driver interface, so a
 * parameterised test can run the same steps on each. MakeDriver picks the adapter; a test then
 * calls Find, gets a handle or number from Open, and passes it to Write, Ready, Stop and Close.
 * MlDriver and ZellfornDriver keep what Find obtained in a member, so their Open depends on Find
 * having run on the same object. Return codes are checked in place with EXPECT macros, which
 * record a failure and carry on, while an exception thrown by a call passes through to the test.
 */
#include "Drivers.h"

#include "platform/dac/EzAudDac.h"
#include "platform/dac/JmLaser.h"
#include "platform/dac/MLDriver.h"
#include "platform/dac/Riya.h"
#include "platform/dac/Tivra.h"
#include "platform/dac/Zellforn.h"

#include <array>
#include <cmath>

namespace dactest {

using dac::Family;

namespace {

class TivraDriver final : public Driver {
public:
    Family family() const override { return Family::Tivra; }
    int Find() override {
        EXPECT_GE(dac::tivra::Tivra_GetApiVersion(), 207);
        return dac::tivra::Tivra_GetPhysicalDevices();
    }
    // The library call gets the 0-based index plus one, so Open(1) asks for device 2.
    int32_t Open(int index) override { return dac::tivra::Tivra_OpenDevice(index + 1, 0); }
    void Write(int32_t h, std::span<const uint8_t> bytes, int32_t points, int32_t pps) override {
        EXPECT_EQ(dac::tivra::Tivra_SendFrame(h, bytes, points, pps, 0, 0), 0);
    }
    std::optional<bool> Ready(int32_t h) override {
        // -1 matches neither comparison below, so an output the call leaves unwritten reads as not
        // ready.
        int32_t wait = -1, ready = -1;
        EXPECT_EQ(dac::tivra::Tivra_WaitForBuffer(h, 0, wait, ready), 0);
        EXPECT_EQ(wait == 0, ready == 1) << "the wait answer agrees with readiness";
        return ready == 1;
    }
    void Stop(int32_t h) override { EXPECT_EQ(dac::tivra::Tivra_StopFrame(h), 0); }
    void Close(int32_t h) override { EXPECT_EQ(dac::tivra::Tivra_CloseDevice(h), 0); }
    std::string WriteEntry() const override { return "Tivra_SendFrame"; }
    // The test compares this list with the log name by name, so it has to change together with the
    // bodies above.
    std::vector<std::string> CycleCalls() const override {
        return {"Tivra_GetApiVersion", "Tivra_GetPhysicalDevices", "Tivra_OpenDevice", "Tivra_SendFrame",
                "Tivra_WaitForBuffer", "Tivra_StopFrame",          "Tivra_CloseDevice"};
    }
};

class JmDriver final : public Driver {
public:
    Family family() const override { return Family::JmLaser; }
    int Find() override {
        EXPECT_GE(dac::jmlaser::jmLaserOpenDll(), 272);
        return dac::jmlaser::jmLaserEnumerateDevices();
    }
    // A device is opened by its list entry, not by its index: the length is asked first, then the
    // text is fetched and passed on.
    int32_t Open(int index) override {
        // Zero filled, so the text handed to the open call ends in a null as long as the entry is
        // shorter than 64 characters.
        std::array<char, 64> entry{};
        const int32_t length = dac::jmlaser::jmLaserGetDeviceListEntryLength(index);
        EXPECT_EQ(dac::jmlaser::jmLaserGetDeviceListEntry(index, entry, length), 0);
        return dac::jmlaser::jmLaserOpenDevice(entry.data());
    }
    void Write(int32_t h, std::span<const uint8_t> bytes, int32_t points, int32_t pps) override {
        EXPECT_EQ(dac::jmlaser::jmLaserWriteFrame(h, bytes, points, pps, 0), 0);
    }
    // Only an answer of 1 counts as ready; 0 and error codes alike read as busy.
    std::optional<bool> Ready(int32_t h) override { return dac::jmlaser::jmLaserIsDeviceReady(h) == 1; }
    void Stop(int32_t h) override { EXPECT_EQ(dac::jmlaser::jmLaserStopOutput(h), 0); }
    void Close(int32_t h) override { EXPECT_EQ(dac::jmlaser::jmLaserCloseDevice(h), 0); }
    std::string WriteEntry() const override { return "jmLaserWriteFrame"; }
    std::vector<std::string> CycleCalls() const override {
        return {"jmLaserOpenDll",
                "jmLaserEnumerateDevices",
                "jmLaserGetDeviceListEntryLength",
                "jmLaserGetDeviceListEntry",
                "jmLaserOpenDevice",
                "jmLaserWriteFrame",
                "jmLaserIsDeviceReady",
                "jmLaserStopOutput",
                "jmLaserCloseDevice"};
    }
};

// ML_Driver.mld and IDN.dll: one interface, two libraries.
template <Family F>
class MlDriver final : public Driver {
public:
    Family family() const override { return F; }
    int Find() override {
        EXPECT_NE(Call(dac::mldriver::MLDevicePresent, dac::idn::MLDevicePresent), 0);
        // The name fills all 8 characters and leaves no room for a null, hence the string built
        // from pointer and size below.
        std::array<char, 8> name{};
        // Chosen here and not through Call, which takes its arguments by value: the library would
        // write the name into a copy and this array would stay empty.
        driver_ = F == Family::Idn ? dac::idn::MLRegisterDriver(name) : dac::mldriver::MLRegisterDriver(name);
        EXPECT_EQ(std::string(name.data(), name.size()), "MLDevice");
        EXPECT_NE(Call(dac::mldriver::MLInitDevice, dac::idn::MLInitDevice, driver_), 0);
        return Call(dac::mldriver::MLNumDevices, dac::idn::MLNumDevices, driver_);
    }
    int32_t Open(int index) override {
        EXPECT_EQ(Call(dac::mldriver::MLInitShow, dac::idn::MLInitShow, driver_, index), 0);
        // The device number itself serves as the handle; the later calls pair it with driver_.
        return index;
    }
    void Write(int32_t h, std::span<const uint8_t> bytes, int32_t points, int32_t pps) override {
        // The rate goes into bytes 2 to 4, low byte first: 30000 becomes 48, 117, 0, since 117 *
        // 256 + 48 = 30000.
        const std::array<uint8_t, 7> block{
            7, 0, static_cast<uint8_t>(pps), static_cast<uint8_t>(pps >> 8), static_cast<uint8_t>(pps >> 16),
            0, 0};
        // MLDraw takes no rate, so the parameters have to be set before each draw.
        EXPECT_EQ(
            Call(dac::mldriver::MLParams, dac::idn::MLParams, driver_, h, std::span<const uint8_t>(block)),
            0);
        EXPECT_EQ(Call(dac::mldriver::MLDraw, dac::idn::MLDraw, driver_, h, bytes, points), 0);
    }
    std::optional<bool> Ready(int32_t) override { return std::nullopt; }
    void Stop(int32_t h) override {
        EXPECT_EQ(Call(dac::mldriver::MLHaltShow, dac::idn::MLHaltShow, driver_, h), 0);
    }
    // Takes neither driver nor device number, and the result is left unchecked.
    void Close(int32_t) override { Call(dac::mldriver::MLHalt, dac::idn::MLHalt); }
    std::string WriteEntry() const override { return "MLDraw"; }
    std::vector<std::string> CycleCalls() const override {
        return {"MLDevicePresent", "MLRegisterDriver", "MLInitDevice", "MLNumDevices", "MLInitShow",
                "MLParams",        "MLDraw",           "MLHaltShow",   "MLHalt"};
    }

private:
    // Runs the function of the library that F names. Both branches are compiled for either family,
    // so the two functions must accept the same arguments and have compatible results; only the
    // chosen one is called.
    template <typename Fm, typename Fi, typename... A>
    static auto Call(Fm ml, Fi idn, A... args) {
        return F == Family::Idn ? idn(args...) : ml(args...);
    }
    // Set by Find and passed to the device calls that follow it.
    int32_t driver_ = 0;
};

// EzAudDac.dll and HeliosLaserDAC.dll: one interface, two libraries.
template <Family F>
class EzAudDriver final : public Driver {
public:
    Family family() const override { return F; }
    int Find() override { return Call(dac::ezauddac::EzAudDacGetCardNum, dac::helios::EzAudDacGetCardNum); }
    // Makes no library call, which is why CycleCalls goes straight from the count to the write.
    int32_t Open(int index) override { return index; }
    void Write(int32_t h, std::span<const uint8_t> bytes, int32_t points, int32_t pps) override {
        // The length is given in bytes at 16 per point, so 300 points pass 4800. Success is 1 in
        // this interface, where the other adapters' writes expect 0 or the point count.
        EXPECT_EQ(Call(dac::ezauddac::EzAudDacWriteFrame, dac::helios::EzAudDacWriteFrame, h, bytes,
                       points * 16, pps),
                  1);
    }
    std::optional<bool> Ready(int32_t h) override {
        return Call(dac::ezauddac::EzAudDacGetStatus, dac::helios::EzAudDacGetStatus, h) == 1;
    }
    void Stop(int32_t h) override {
        EXPECT_EQ(Call(dac::ezauddac::EzAudDacStop, dac::helios::EzAudDacStop, h), 1);
    }
    void Close(int32_t) override { Call(dac::ezauddac::EzAudDacClose, dac::helios::EzAudDacClose); }
    std::string WriteEntry() const override { return "EzAudDacWriteFrame"; }
    std::vector<std::string> CycleCalls() const override {
        return {"EzAudDacGetCardNum", "EzAudDacWriteFrame", "EzAudDacGetStatus", "EzAudDacStop",
                "EzAudDacClose"};
    }

private:
    // Same selection as in MlDriver, with Helios as the special case.
    template <typename Fe, typename Fh, typename... A>
    static auto Call(Fe ez, Fh helios, A... args) {
        return F == Family::Helios ? helios(args...) : ez(args...);
    }
};

class RiyaDriver final : public Driver {
public:
    Family family() const override { return Family::Riya; }
    int Find() override { return dac::riya::RiOpenDevices(); }
    int32_t Open(int index) override { return index; }
    // The library takes a period instead of a rate, so the rate it really plays is a rounded one;
    // PlayNs and RecordedRate work that out for the tests.
    void Write(int32_t h, std::span<const uint8_t> bytes, int32_t points, int32_t pps) override {
        EXPECT_EQ(dac::riya::RiSetShowCadr(static_cast<uint8_t>(h), bytes, points, Period(pps), 0), 0);
    }
    std::optional<bool> Ready(int32_t) override { return std::nullopt; }
    void Stop(int32_t h) override { EXPECT_EQ(dac::riya::RiStopShow(static_cast<uint8_t>(h)), 0); }
    // Closes without naming a device, so the handle goes unused.
    void Close(int32_t) override { EXPECT_EQ(dac::riya::RiCloseDevices(), 0); }
    std::string WriteEntry() const override { return "RiSetShowCadr"; }
    std::vector<std::string> CycleCalls() const override {
        return {"RiOpenDevices", "RiSetShowCadr", "RiStopShow", "RiCloseDevices"};
    }
    // The caller's period in 30 ns units.
    static int32_t Period(int32_t pps) { return static_cast<int32_t>(std::floor(1.0 / (pps * 3e-8) + 0.5)); }
    // Uses the rounded period, not the requested rate: at 30000 points per second the period is
    // 1111 units, so 300 points last 300 * 1111 * 30 = 9,999,000 ns, not 10,000,000. Widening
    // points first keeps the product in 64 bits.
    int64_t PlayNs(int32_t points, int32_t pps) const override { return int64_t{points} * Period(pps) * 30; }
    // Converts the rounded period back: 1111 units are 33,330 ns, which gives 30003 for a
    // requested 30000.
    int32_t RecordedRate(int32_t pps) const override {
        return static_cast<int32_t>(std::lround(1e9 / (Period(pps) * 30.0)));
    }
};

class ZellfornDriver final : public Driver {
public:
    Family family() const override { return Family::Zellforn; }
    int Find() override {
        EXPECT_EQ(dac::zf::ZF_Init(), 0);
        EXPECT_GE(dac::zf::ZF_Get_API_Version(), 134);
        const std::vector<uint8_t> filter(dac::zf::kRecordSize, 0);
        // The 16 is the number of records the buffer has room for and must match the size of
        // records_.
        return dac::zf::ZF_Enumerate_Devices_Ext(records_, 16, filter, 1);
    }
    int32_t Open(int index) override {
        // Cuts the device's 256-byte record out of what Find stored: index 1 takes bytes 256 to
        // 511. The index must lie within the buffer, as subspan does not check it.
        return dac::zf::ZF_Open_Device(std::span(records_).subspan(static_cast<size_t>(index) * 256, 256));
    }
    void Write(int32_t h, std::span<const uint8_t> bytes, int32_t points, int32_t pps) override {
        // Success is the number of points taken, not 0.
        EXPECT_EQ(dac::zf::ZF_Send_Frame(h, bytes, points, pps), points);
    }
    std::optional<bool> Ready(int32_t h) override {
        int32_t busy = -1, ready = -1;
        EXPECT_EQ(dac::zf::ZF_Get_Buffer_Status(h, 0, &busy, &ready), 0);
        // The two outputs must be each other's opposite; a disagreement fails the test but the
        // ready value is still returned.
        EXPECT_EQ(busy == 0, ready == 1);
        return ready == 1;
    }
    void Stop(int32_t h) override { EXPECT_EQ(dac::zf::ZF_Stop_Frame(h), 0); }
    void Close(int32_t h) override { EXPECT_EQ(dac::zf::ZF_Close_Device(h), 0); }
    std::string WriteEntry() const override { return "ZF_Send_Frame"; }
    std::vector<std::string> CycleCalls() const override {
        return {"ZF_Init",        "ZF_Get_API_Version", "ZF_Enumerate_Devices_Ext",
                "ZF_Open_Device", "ZF_Send_Frame",      "ZF_Get_Buffer_Status",
                "ZF_Stop_Frame",  "ZF_Close_Device"};
    }

private:
    // Holds the enumeration result between Find and Open.
    std::vector<uint8_t> records_ = std::vector<uint8_t>(16 * dac::zf::kRecordSize);
};

} // namespace

// Each call makes a fresh adapter, so no driver number or device record carries over between
// tests. A new family needs a case here, otherwise the caller gets null and the tests would
// dereference it.
std::unique_ptr<Driver> MakeDriver(Family family) {
    switch (family) {
    case Family::Tivra:
        return std::make_unique<TivraDriver>();
    case Family::JmLaser:
        return std::make_unique<JmDriver>();
    case Family::MLDriver:
        return std::make_unique<MlDriver<Family::MLDriver>>();
    case Family::EzAudDac:
        return std::make_unique<EzAudDriver<Family::EzAudDac>>();
    case Family::Riya:
        return std::make_unique<RiyaDriver>();
    case Family::Zellforn:
        return std::make_unique<ZellfornDriver>();
    case Family::Helios:
        return std::make_unique<EzAudDriver<Family::Helios>>();
    case Family::Idn:
        return std::make_unique<MlDriver<Family::Idn>>();
    }
    return nullptr;
}

} // namespace dactest
