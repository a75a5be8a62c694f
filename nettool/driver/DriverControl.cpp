#include "nettool/driver/DriverControl.h"

#include "nettool/driver/DataSetStorage.h"
#include "nettool/driver/DebugTrace.h"
#include "nettool/driver/DeviceIo.h"
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/FrameOperations.h"
#include "nettool/driver/PacketCipher.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/TickSource.h"
#include "nettool/driver/Watchdog.h"
#include "nettool/driver/WireFormat.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace zellforn {

namespace {

constexpr uint32_t kMaxScanRate = 655350;
constexpr uint32_t kFrameBufferBytes = 0x8000;
constexpr uint32_t kFirstPacketId = 1000;

bool Linked_State(uint32_t state) {
    switch (state) {
    case 0: case 1: case 2: case 3: case 6: case 8: case 9: case 11: return true;
    default: return false;
    }
}

uint8_t Connection_Mode_For(const NetDevice& d, uint32_t flags) {
    if (flags & Open_Mode_Quiet) return 0;
    if (flags & Open_Mode_Unwatched) return 4;
    if (flags & Open_Mode_Sampler) return 3;
    return d.mode_marker == kApplicationMarker ? 1 : 2;
}

} // namespace

Open_Close_Hold::Open_Close_Hold(int wait_ms) : held_(Wait_For_Object(OpenCloseMutex, wait_ms)) {}

Open_Close_Hold::~Open_Close_Hold() {
    if (held_) Release_Mutex(OpenCloseMutex);
}

std::array<uint8_t, kHostBlockBytes> Build_Host_Block(uint32_t base) {
    std::array<uint8_t, kHostBlockBytes> b{};
    Put32(b.data() + 0, base + 64);
    Put32(b.data() + 4, 0x10000000u);
    Put32(b.data() + 8, 0x10008000u);
    // The frame descriptor at 64: 32-bit 0, 16-bit 10000, 16-bit 1, two zero bytes, 0x88.
    Put16(b.data() + 68, 10000);
    Put16(b.data() + 70, 1);
    b[74] = 0x88;
    return b;
}

ControlRecord Network_Mode_Control_Record(const NetDevice& d, uint32_t open_flags) {
    ControlRecord r;
    if (open_flags & Open_Sample_Stream) r.actions[1] = 2;
    else r.flags = 1;
    r.address_a = d.dmx_in_address;
    r.address_b = d.dmx_out_address;
    r.set_values[0] = 516;
    r.set_values[1] = 513;
    r.set_values[2] = d.flash_layout == 2 ? 254 : 0;
    r.set_values[5] = static_cast<uint16_t>(0x100 | (Protocol_Constants().network_mode_switch ? 2 : 0));
    r.set_values[6] = 468;
    return r;
}

ControlRecord Closing_Control_Record() {
    ControlRecord r;
    r.flags = 0xFFFF;
    r.set_values[0] = 0xFFFF;
    r.set_values[1] = 0xFFFF;
    r.set_values[5] = 0x200;
    return r;
}

int ZF_Init() {
    Driver_Seed_Random(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    if (DriverInitialised) return 1;
    Build_Global_Packet_Key();
    DriverInitialised = 1;
    // The I/O threads tick every millisecond.
    TimerResolution = 1;
    GlobalMasterLevel = 1.0;
    // The records are ready before the watchdog looks at them.
    Init_Driver_Records();
    DriverRunning = 1;
    Start_Watchdog();
    // A program that ends without ending the driver still stops its threads before the
    // records they use are destroyed.
    static const bool end_at_exit = [] {
        std::atexit([] {
            if (DriverRunning == 1) ZF_Driver_End();
        });
        return true;
    }();
    (void)end_at_exit;
    Trace_Setup();
    Trace_Event(Trace_Init, 0, 0, 0, 0, 0, nullptr, 0);
    return 0;
}

int Start_Device_Link(int32_t slot, uint32_t flags) {
    if (slot < 0 || slot >= kDeviceSlots) return 1;
    NetDevice& d = NetDevices[slot];
    Cipher_Seed_Stream(slot);
    const int r = Read_Device_Info(slot, flags);
    const bool busy = (d.status_flags & 0x31) == 0x11 && !(flags & Open_Force);
    if (r != 0 || busy) return 2;

    d.device_frame_buffer = kFrameBufferBytes;
    d.dmx_out_address = d.device_ram_base + 64 + 2 * kFrameBufferBytes;
    d.dmx_in_address = d.dmx_out_address + 520;
    d.dmx_in_size = 516;
    d.dmx_out_size = 513;
    d.stream_channel = 2;
    d.cipher_channel = 0;
    d.host_block = Build_Host_Block(d.device_ram_base);
    d.raw_bytes_per_point = d.flash_layout == 2 ? 9 : 7;
    d.raw_point_limit = (kFrameBufferBytes - 8) / d.raw_bytes_per_point;

    const uint32_t state = d.operating_state;
    if (state == 1 || state == 2 || state == 8 || state == 9) {
        const int written = Write_Memory_Verify(slot, d.device_ram_base, d.host_block.data(), kHostBlockBytes);
        if (written != 0) return written;
    }
    Read_Data_Set(slot, d.NVMY_Data.data());

    if (d.mode_marker == kApplicationMarker && Linked_State(state)) {
        if (state == 1 || state == 2) {
            if (Send_Device_Control(slot, Network_Mode_Control_Record(d, flags)) != 0) return 1;
            d.link_ok = 1;
        } else if (state == 8 || state == 9) {
            d.link_ok = 1;
        }
        return 0;
    }
    return d.mode_marker == kBootloaderMarker ? 0 : 1;
}

int32_t ZF_Open_Device(const DeviceInfo* info, uint32_t flags) {
    int32_t result = 0;
    int32_t slot = -1;
    {
        Open_Close_Hold hold;
        // A new open takes the first free slot; a reopen only the slot kept for its lost
        // handle, never the slot of a device that is open under that handle.
        const int32_t wanted = static_cast<int32_t>((flags >> 8) & 0xFF);
        for (int32_t s = 0; s < kDeviceSlots && slot < 0; ++s)
            if (SlotHandles[s] == -wanted) slot = s;
        if (slot < 0) return 0;
        NetDevice& d = NetDevices[slot];
        d.packet_id = kFirstPacketId;
        d.no_frame_yet = 1;
        d.max_scan_rate = kMaxScanRate;
        // The link starts quiet and without the streaming state of the slot's last device.
        d.link_ok = 0;
        d.connection_mode = 0;
        d.stream_mode = 0;
        const io::Ipv4Endpoint device{info ? info->ip : 0, Discovery_Setup().device_port};
        // Without an address a connected socket would talk to this machine.
        if (info && info->ip != 0 && Start_Device_Io(slot, device) == 0) {
            if (Start_Device_Link(slot, flags) == 0) {
                d.ip = info->ip;
                d.connection_mode = Connection_Mode_For(d, flags);
                HandleTable[slot] = slot + 1;
                result = slot + 1;
            } else {
                Stop_Device_Io(slot);
            }
        }
        Rebuild_Slot_Handles();
    }
    if (result == 0) return 0;

    NetDevice& d = NetDevices[slot];
    const uint32_t state = d.operating_state;
    if (d.connection_mode != 3 && state != 8 && state != 9) ZF_Stop_Frame(result);
    const uint32_t mask = Protocol_Constants().identity_mask;
    std::snprintf(d.id_text, sizeof d.id_text, "%08X:%08X:%08X", d.identity[0] ^ mask, d.identity[1] ^ mask,
                  d.identity[2] ^ mask);
    std::snprintf(d.ip_text, sizeof d.ip_text, "%s", io::FormatIpv4(d.ip).c_str());
    const uint8_t first = d.NVMY_Data[kDataSetNameOffset];
    std::memset(d.friendly_name, 0, sizeof d.friendly_name);
    if (first != 0 && first != 0xFF) {
        const std::string name =
            Data_Set_Text(reinterpret_cast<const char*>(d.NVMY_Data.data() + kDataSetNameOffset), kDataSetTextBytes);
        Set_Data_Set_Text(d.friendly_name, sizeof d.friendly_name, name);
    }
    d.is_open = 1;
    return result;
}

int ZF_Close_Device(int32_t handle, uint32_t flags) {
    if (handle >= 1 && handle <= kDeviceSlots && HandleTable[handle - 1] < 0 && !(flags & Close_Keep_Handle)) {
        Open_Close_Hold hold;
        // Looked at again under the hold: the watchdog may have reopened the handle while this
        // waited, and then it is closed below like any open one instead of being forgotten.
        if (HandleTable[handle - 1] < 0) {
            HandleTable[handle - 1] = kNoDevice; // the lost handle is forgotten
            Rebuild_Slot_Handles();
        }
    }
    const int32_t slot = Get_Device_Index(handle);
    if (slot == kNoDevice) {
        Trace_Event(Trace_Close, static_cast<uint32_t>(handle), flags, 0, 0, 1, nullptr, 0);
        return 1;
    }
    NetDevice& d = NetDevices[slot];
    std::unique_lock<std::recursive_timed_mutex> command(d.command_mutex);
    // Another thread (the watchdog, the window) may have closed the handle meanwhile; a
    // second close must not bring it back as lost.
    if (HandleTable[handle - 1] != slot + 1) {
        command.unlock();
        Trace_Event(Trace_Close, static_cast<uint32_t>(handle), flags, 0, 0, 1, nullptr, 0);
        return 1;
    }
    if (d.mode_marker == kApplicationMarker) {
        if (!(flags & Close_No_Wait)) {
            ZF_Stop_Frame(handle);
            // Up to a second for the blank frame to go out: the frame before it finishing
            // ends one wait too, and the closing record must not overtake the blank frame
            // (the interface would go on showing the lit one).
            const uint32_t start = Driver_Now_Ms();
            uint32_t ready = 0, waited = 0;
            do {
                if (ZF_Get_Buffer_Status(handle, 1000 - waited, nullptr, &ready) != 0) break;
                waited = Driver_Now_Ms() - start;
            } while (!ready && waited < 1000);
        }
        d.connection_mode = 0;
        if (!(flags & Close_No_Control)) Send_Device_Control(slot, Closing_Control_Record());
    }
    Stop_Device_Io(slot); // ends the thread, then closes the socket
    int result = 0;
    {
        Open_Close_Hold hold;
        HandleTable[handle - 1] = (flags & Close_Keep_Handle) ? -(slot + 1) : kNoDevice;
        Rebuild_Slot_Handles();
        d.is_open = 0;
        command.unlock();
    }
    Trace_Event(Trace_Close, static_cast<uint32_t>(handle), flags, 0, 0, static_cast<uint32_t>(result), nullptr, 0);
    return result;
}

void ZF_Driver_End() {
    DriverRunning = 0;
    // No I/O thread starts from here on: a reopen the watchdog has begun fails at once
    // rather than wait for replies that nothing paces any more.
    Refuse_Device_Io(true);
    // Stopping the I/O threads first releases a watchdog that waits for a reply.
    for (int32_t s = 0; s < kDeviceSlots; ++s) Stop_Device_Io(s);
    Stop_Watchdog();
    {
        Open_Close_Hold hold;
        for (int32_t s = 0; s < kDeviceSlots; ++s) {
            Stop_Device_Io(s);
            NetDevices[s].is_open = 0;
            HandleTable[s] = kNoDevice;
        }
        Rebuild_Slot_Handles();
        DriverInitialised = 0;
    }
    Refuse_Device_Io(false);
}

} // namespace zellforn
