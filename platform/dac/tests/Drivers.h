#pragma once
// One way through each family's calls (find, open, write, ask for readiness, stop, close)
// as the editor makes them, so that the cases that are alike run as one table.
#include "platform/dac/Dac.h"
#include "platform/dac/Simulation.h"
#include "platform/win/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace dac {
// Family names in test messages.
inline void PrintTo(Family family, std::ostream *os) { *os << FamilyKey(family); }
} // namespace dac

namespace dactest {

class Driver {
public:
    virtual ~Driver() = default;
    virtual dac::Family family() const = 0;
    // Starts the library and answers the number of devices it reports.
    virtual int Find() = 0;
    // Opens device `index` (0-based); answers the handle or number the calls then take.
    virtual int32_t Open(int index) = 0;
    virtual void Write(int32_t handle, std::span<const uint8_t> bytes, int32_t points, int32_t pps) = 0;
    // nullopt: the family has no readiness call.
    virtual std::optional<bool> Ready(int32_t handle) = 0;
    virtual void Stop(int32_t handle) = 0;
    virtual void Close(int32_t handle) = 0;
    // The entry point a write goes through.
    virtual std::string WriteEntry() const = 0;
    // The calls one Find, Open(0), Write, Ready, Stop, Close cycle makes, in order.
    virtual std::vector<std::string> CycleCalls() const = 0;
    // Play time and recorded rate of a frame.
    virtual int64_t PlayNs(int32_t points, int32_t pps) const {
        return int64_t{points} * 1'000'000'000 / pps;
    }
    virtual int32_t RecordedRate(int32_t pps) const { return pps; }
};

std::unique_ptr<Driver> MakeDriver(dac::Family family);

// Resets the simulation and runs on a virtual clock that moves only when told to.
class DacTest : public ::testing::Test {
protected:
    void SetUp() override { dac::sim::Reset(); }
    void TearDown() override { dac::sim::Reset(); }

    // Configures `count` default devices of the family.
    static void Devices(dac::Family family, int count, dac::sim::DeviceConfig device = {}) {
        dac::sim::FamilyConfig config;
        config.devices.assign(static_cast<size_t>(count), device);
        dac::sim::Configure(family, std::move(config));
    }
    // Bytes of `points` records of the family, numbered so each frame is recognisable.
    static std::vector<uint8_t> Points(dac::Family family, int points, uint8_t seed) {
        std::vector<uint8_t> bytes(static_cast<size_t>(points) * dac::PointSize(family));
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
        return bytes;
    }

    win::ScopedVirtualClock clock{1'000'000'000, 0};
};

} // namespace dactest
