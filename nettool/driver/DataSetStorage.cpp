/*
 * Checks and stamps data sets, and reads a device's two copies to pick the one to use.
 * Read_Data_Set fetches both, validates each with Check_Data_Set, compares their store counters
 * and then records the choice in the slot's NetDevice.
 */
#include "nettool/driver/DataSetStorage.h"

#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/WireFormat.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace zellforn {

namespace {

// Words 0 and 511 are left out because they hold the results; the sum wraps at 32 bits.
uint32_t Data_Set_Sum(const uint8_t* data) {
    uint32_t sum = 0;
    for (size_t i = 1; i < kDataSetWords - 1; ++i) sum += Get32(data + 4 * i);
    return sum;
}

constexpr uint16_t kReadPasses = 3;

} // namespace

int Check_Data_Set(const uint8_t* data) {
    const uint32_t sum = Data_Set_Sum(data);
    // The complement keeps an all-zero block from passing: its sum 0 matches word 0, but word 511
    // would have to be 0xFFFFFFFF.
    if (Get32(data) == sum && Get32(data + 2044) == ~sum) return 0;
    for (size_t i = 0; i < kDataSetWords; ++i)
        if (Get32(data + 4 * i) != 0xFFFFFFFFu) return 1;
    return 2;
}

uint32_t Stamp_Data_Set(uint8_t* data) {
    const uint32_t sum = Data_Set_Sum(data);
    Put32(data, sum);
    Put32(data + 2044, ~sum);
    return sum;
}

int Read_Data_Set(int32_t slot, uint8_t* out) {
    if (slot < 0 || slot >= kDeviceSlots || !out) return 0;
    NetDevice& d = NetDevices[slot];
    d.data_set_status = 0;
    // Bytes a failed read does not deliver read as erased flash.
    std::array<uint8_t, kDataSetBytes> a = Erased_Data_Set();
    std::array<uint8_t, kDataSetBytes> b = Erased_Data_Set();
    uint16_t status = 0;
    const bool a_valid = Read_Memory_Checked(slot, kDataSetCopyA, a.data(), kDataSetBytes, kReadPasses) == 0 &&
                         Check_Data_Set(a.data()) == 0;
    if (a_valid) status |= Data_Set_A_Valid;
    const bool b_valid = Read_Memory_Checked(slot, kDataSetCopyB, b.data(), kDataSetBytes, kReadPasses) == 0 &&
                         Check_Data_Set(b.data()) == 0;
    if (b_valid) status |= Data_Set_B_Valid;

    uint32_t address = kDataSetCopyA;
    const uint8_t* chosen = a.data();
    // Two erased or unread copies are equal as well, so the use bits also need a valid copy.
    if (a == b) {
        status |= Data_Set_Copies_Equal;
        if (a_valid) status |= Data_Set_Use_A | Data_Set_Use_B;
    } else if (a_valid) {
        const uint32_t counter_a = Get32(a.data() + 8), counter_b = Get32(b.data() + 8);
        // The higher store counter wins and a tie stays with A. With A at 5, B at 6 is chosen, but
        // B at 0xFFFFFFFF, the erased value, is not.
        if (b_valid && counter_b > counter_a && counter_b != 0xFFFFFFFFu) {
            status |= Data_Set_Use_B;
            address = kDataSetCopyB;
            chosen = b.data();
        } else {
            status |= Data_Set_Use_A;
        }
    } else if (b_valid) {
        status |= Data_Set_Use_B;
        address = kDataSetCopyB;
        chosen = b.data();
    }
    std::memcpy(out, chosen, kDataSetBytes);

    // Without a usable copy the flag at offset 64 must not be looked at: in erased bytes its bit 0
    // is set, and mac_address would become all 0xFF.
    if ((status & (Data_Set_Use_A | Data_Set_Use_B)) == 0) {
        address = 0;
    } else if (out[64] & 1) {
        std::copy(out + 80, out + 86, d.mac_address.begin());
    }
    d.data_set_address = address;
    d.data_set_status = status;
    return status & 3;
}

int64_t Unix_Time_Now() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace zellforn
