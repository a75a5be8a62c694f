#pragma once
// The two stored copies of the device data set: the integrity rule, the stamping that makes
// a changed data set valid, and the read that chooses the copy a device works with.
#include "nettool/driver/DataSet.h"

#include <cstdint>

namespace zellforn {

// data_set_status bits.
enum Data_Set_Status_Bits : uint16_t {
    Data_Set_Use_A = 0x1,
    Data_Set_Use_B = 0x2,
    Data_Set_A_Valid = 0x4,
    Data_Set_B_Valid = 0x8,
    Data_Set_Copies_Equal = 0x10,
};

// 0 valid, 1 damaged, 2 erased.
int Check_Data_Set(const uint8_t* data2048);
// Writes the check sum (word 0) and check word (word 511); returns the check sum.
uint32_t Stamp_Data_Set(uint8_t* data2048);
// Reads both copies from the slot's device (its command_mutex is taken per read) and
// leaves the chosen copy in `out` (copy A's buffer when none is valid); sets the record's
// data_set_status, data_set_address and, when the chosen copy says so, mac_address.
// Returns bits 0 and 1 of the status.
int Read_Data_Set(int32_t slot, uint8_t* out2048);
// Whole seconds since 1 January 1970 UTC.
int64_t Unix_Time_Now();

} // namespace zellforn
