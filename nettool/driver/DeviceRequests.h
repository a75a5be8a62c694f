#pragma once
// The request operations: each builds one kind of request, passes it to the device's I/O
// thread with Exchange_Request under the device's command_mutex (which the same thread may
// take again, so the operations call one another) and reads the reply. They take the slot
// (0 to 15) of an open device and return 0 for success.
#include "nettool/driver/DevicePackets.h"

#include <cstddef>
#include <cstdint>

namespace zellforn {

inline constexpr uint32_t kReadCheckedMax = 131072;
inline constexpr uint32_t kWriteVerifyMax = 65536;

// The info exchange: 0 accepted, 1 no usable reply, 2 not supported. Flags bit 0: the
// request's byte 26 is 0.
int Read_Device_Info(int32_t slot, uint32_t flags);
// Takes an info reply into the slot's record (the part of Read_Device_Info after the
// exchange): the same results; a reply of another length changes nothing.
int Apply_Info_Reply(int32_t slot, const uint8_t* reply, size_t length, uint32_t nonce);

int Read_Setup_Values(int32_t slot, uint8_t* block64);
int Write_Setup_Values(int32_t slot, const uint8_t* block64);
// The device keeps its setup values; its answer byte replaces `value`.
int Save_Setup_Values(int32_t slot, uint8_t& value);
int Send_Device_Control(int32_t slot, const ControlRecord& record);

// Reads `length` bytes in chunks of at most 1024; `retry_budget` failed attempts are
// allowed over the whole read. Bytes read before a failure stay in the buffer.
int Read_Memory(int32_t slot, uint32_t address, uint8_t* buffer, uint32_t length, uint32_t retry_budget);
// Reads twice per pass until two reads agree (passes 0: one plain read). At most 131,072
// bytes; a longer request fails.
int Read_Memory_Checked(int32_t slot, uint32_t address, uint8_t* buffer, uint32_t length, uint16_t passes);
int Write_Memory(int32_t slot, uint32_t address, const uint8_t* data, uint32_t length);
// 0 written and read back equal; 1 a transfer failed (or a length above 65,536); otherwise
// the number of bytes that differ.
int Write_Memory_Verify(int32_t slot, uint32_t address, const uint8_t* data, uint32_t length);

} // namespace zellforn
