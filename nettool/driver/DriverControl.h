#pragma once
// Bringing the driver up, opening and closing devices, and (ours) ending the driver.
#include "nettool/driver/Discovery.h"
#include "nettool/driver/NetDevice.h"

#include <cstdint>

namespace zellforn {

// Open flags.
enum Open_Flags : uint32_t {
    Open_Info_Byte26_Zero = 0x1,
    Open_Force = 0x2,
    Open_Mode_Quiet = 0x4,     // connection mode 0
    Open_Mode_Unwatched = 0x8, // connection mode 4
    Open_Mode_Sampler = 0x10,  // connection mode 3
    Open_Sample_Stream = 0x20, // the link's control record asks for sample stream operation
};
// Close flags.
enum Close_Flags : uint32_t {
    Close_No_Wait = 0x1,
    Close_No_Control = 0x2,
    Close_Keep_Handle = 0x4,
};

inline constexpr int kOpenCloseWaitMs = 5000;

// Holds OpenCloseMutex for a scope. A wait that times out lets the operation go on, as
// the driver always did, but the mutex is then released only when it was taken.
class Open_Close_Hold {
public:
    explicit Open_Close_Hold(int wait_ms = kOpenCloseWaitMs);
    ~Open_Close_Hold();
    Open_Close_Hold(const Open_Close_Hold&) = delete;
    Open_Close_Hold& operator=(const Open_Close_Hold&) = delete;
    bool held() const { return held_; }

private:
    bool held_;
};

// 0, or 1 when the driver was initialised already (nothing is done again).
int ZF_Init();
// Handle 1 to 16, or 0.
int32_t ZF_Open_Device(const DeviceInfo* info, uint32_t flags);
// 0, or 1 (also for an unusable handle).
int ZF_Close_Device(int32_t handle, uint32_t flags);
// Identifies the device in `slot` and sets up its network link: 0 linked; 1 refused or not
// linkable; 2 no usable info reply, not supported, or busy; other values: bytes of the
// host block that read back wrong.
int Start_Device_Link(int32_t slot, uint32_t flags);

// The host block written into the device's RAM when the link is set up.
std::array<uint8_t, kHostBlockBytes> Build_Host_Block(uint32_t device_ram_base);
// The control record of the network link and the one that ends it.
ControlRecord Network_Mode_Control_Record(const NetDevice& device, uint32_t open_flags);
ControlRecord Closing_Control_Record();

// Ours: stops the watchdog and every I/O thread without talking to the devices, marks every
// device closed and lets ZF_Init start the driver again.
void ZF_Driver_End();

} // namespace zellforn
