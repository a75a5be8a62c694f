// Production programming: every interface that shows up on the network goes through the boot
// loader, read-out protection and programming steps and a short test, one step per worker
// thread, with the interface restarting in between. The AutoProgram page reports progress.
#include "nettool/app/Form1.h"

#include "nettool/driver/BootTools.h"
#include "nettool/driver/DataSetStorage.h"
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/Discovery.h"
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/FirmwareFile.h"
#include "nettool/driver/FirmwareFlasher.h"
#include "nettool/driver/FlashRequests.h"
#include "nettool/driver/FrameOperations.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProductionTable.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/StorageRequests.h"
#include "nettool/driver/TickSource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

using namespace zellforn;

namespace {

constexpr int32_t kCountdownTicks = 20;
constexpr uint16_t kFlashRetries = 3;
constexpr size_t kWorkBuffer = 1 << 20;
constexpr uint32_t kNoFirmware = 0xFFFFFFFFu;
constexpr uint32_t kOpenFlags = Open_Force | Open_Mode_Unwatched;                          // 10
constexpr uint32_t kOpenFlagsProgrammed = Open_Force | Open_Mode_Unwatched | Open_Info_Byte26_Zero; // 11
constexpr uint32_t kCloseFlags = Close_No_Wait | Close_No_Control;                          // 3

// The image the workers program, set by the tick from the window's file.
struct Production_Image {
    const uint8_t* data = nullptr;
    size_t size = 0; // bytes available from `data`
    uint32_t length = 0;
    uint32_t load_address = 0;
    uint32_t firmware_number = 0;
};
Production_Image ProgramImage; // under AutoProgramLock

// Status changes of a worker: applied only while the entry still belongs to its interface
// (a dropped and reused entry is not the worker's any more).
class Entry_Status {
public:
    Entry_Status(int index, const std::array<uint32_t, 3>& identity) : index_(index), identity_(identity) {}
    void Change(uint32_t set, uint32_t clear = 0) {
        std::lock_guard<std::mutex> lock(AutoProgramLock);
        AutoProgramEntry& e = AutoProgramTable[static_cast<size_t>(index_)];
        if (e.identity != identity_) return;
        e.status = (e.status.load() & ~clear) | set;
    }
    void Set_Target(uint32_t firmware_number) {
        std::lock_guard<std::mutex> lock(AutoProgramLock);
        AutoProgramEntry& e = AutoProgramTable[static_cast<size_t>(index_)];
        if (e.identity == identity_) e.target_firmware_number = firmware_number;
    }

private:
    int index_;
    std::array<uint32_t, 3> identity_;
};

// Step 3: the image, its data set stamped and copied, page by page from page 2 on. True when
// every page was erased, written and verified.
bool Program_Image(int32_t slot, const Production_Image& image) {
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[kWorkBuffer]);
    if (!buffer || !image.data) return false;
    if (Flash_Unlock(slot, kFlashRetries) != 0) return false;
    // The pages from page 2 on that the image covers.
    std::vector<uint16_t> pages;
    uint32_t covered = 0;
    for (uint16_t p = 2; covered < image.length; ++p) {
        const uint32_t size = Flash_Page_Size(slot, p);
        if (size == 0) return false; // the layout ends before the image does
        pages.push_back(p);
        covered += size;
    }
    if (covered > kWorkBuffer || image.length < kImageDataSetB + kDataSetBytes) return false;
    std::memset(buffer.get(), 0xFF, kWorkBuffer);
    std::memcpy(buffer.get(), image.data, std::min<size_t>(image.size, covered));
    Stamp_Data_Set(buffer.get() + kImageDataSetA);
    std::memcpy(buffer.get() + kImageDataSetB, buffer.get() + kImageDataSetA, kDataSetBytes);
    const uint32_t load = image.load_address ? image.load_address : kDefaultLoadAddress;
    uint32_t offset = 0;
    for (uint16_t p : pages) {
        const uint32_t size = Flash_Page_Size(slot, p);
        if (Flash_Erase_Page(slot, p, kFlashRetries, 1) != 0) return false;
        // Every result but 0 is a failed page: a page that reads back wrong is no success.
        if (Flash_Write_Verify(slot, buffer.get() + offset, size, load + offset) != 0) return false;
        offset += size;
    }
    return true;
}

// The test of a programmed interface: its SD card, then the test output for its hardware.
void Test_Interface(int32_t handle, int32_t slot, const AutoProgramEntry& entry, Entry_Status& status) {
    if (entry.dip_switches & kSdCardPresentBit) {
        std::vector<uint8_t> state;
        const bool ok = Sd_Open_Dir(slot, entry.storage_generation, state, 0, "") == Storage_Ok;
        status.Change(ok ? kApSdCardPassed : kApSdCardFailed);
    }
    const uint32_t hw = entry.hardware_version;
    if (hw == 3 || hw == 4 || hw == 5) {
        // Interfaces with sampling inputs: their own test mode.
        ControlRecord mode;
        mode.set_values[3] = 13;
        Send_Device_Control(slot, mode);
        Driver_Sleep_Ms(250);
        ControlRecord test;
        test.set_values[0] = 0x201;
        test.set_values[1] = 0x201;
        test.actions[2] = 14;
        Send_Device_Control(slot, test);
    } else {
        const std::vector<NetPoint> figure = Production_Test_Figure();
        ZF_Send_Frame(handle, figure.data(), static_cast<uint32_t>(figure.size()), kTestFigureRate, 0);
        // Up to 2000 ms for the device to take the figure: a wait that wakes for an earlier
        // frame waits on for the rest of the time.
        const uint32_t start = Driver_Now_Ms();
        uint32_t ready = 0, waited = 0;
        while (waited < 2000 && ZF_Get_Buffer_Status(handle, 2000 - waited, nullptr, &ready) == 0 && !ready)
            waited = Driver_Now_Ms() - start;
    }
}

} // namespace

// One step for one interface (a thread of its own; the tick joins it before the next step).
void AutoProgram_Worker(int index) {
    AutoProgramEntry entry;
    Production_Image image;
    {
        std::lock_guard<std::mutex> lock(AutoProgramLock);
        const AutoProgramEntry& e = AutoProgramTable[static_cast<size_t>(index)];
        entry.identity = e.identity;
        entry.firmware_number = e.firmware_number;
        entry.target_firmware_number = e.target_firmware_number;
        entry.protection_level = e.protection_level;
        entry.target_protection_level = e.target_protection_level;
        entry.hardware_version = e.hardware_version;
        entry.handle = e.handle;
        entry.dip_switches = e.dip_switches;
        entry.storage_generation = e.storage_generation;
        entry.status = e.status.load();
        image = ProgramImage;
    }
    Entry_Status status(index, entry.identity);
    const int32_t handle = entry.handle;
    const int32_t slot = Get_Device_Index(handle);
    bool finished = false;
    if (slot != kNoDevice) {
        const NetDevice& d = NetDevices[static_cast<size_t>(slot)];
        const ProtocolConstants words = Protocol_Constants();
        const bool differs = entry.firmware_number != entry.target_firmware_number;
        const bool in_bootloader = d.mode_marker == kBootloaderMarker;
        if (differs && !in_bootloader) {
            status.Change(kApStep1Done);
            Boot_Switch_Mode(slot, words.bootloader_mode_word);
        } else if (differs && entry.protection_level < entry.target_protection_level) {
            status.Change(kApStep2Done, kApStep1Done);
            if (Flash_Unlock(slot, kFlashRetries) == 0)
                Flash_Set_Read_Protection(slot, static_cast<uint32_t>(entry.target_protection_level));
        } else if (differs) {
            status.Change(kApProgramming | kApStep3Running, kApStep2Done | kApStep1Done);
            if (Program_Image(slot, image)) {
                Boot_Switch_Mode(slot, words.application_mode_word);
                status.Set_Target(image.firmware_number);
                status.Change(kApProgrammed);
            }
            status.Change(0, kApProgramming);
        } else if (d.mode_marker == kApplicationMarker) {
            if (entry.status & kApProgrammed) {
                Test_Interface(handle, slot, entry, status);
                status.Change(kApFinished);
                finished = true;
            } else {
                status.Change(kApProgrammed); // the test follows at the next sighting
            }
            status.Change(0, kApStep3Running);
        } else {
            status.Change(kApNothingToDo);
            finished = true;
        }
    }
    ZF_Close_Device(handle, kCloseFlags);
    {
        std::lock_guard<std::mutex> lock(AutoProgramLock);
        AutoProgramEntry& e = AutoProgramTable[static_cast<size_t>(index)];
        if (e.identity == entry.identity && e.handle == handle) e.handle = 0;
    }
    if (!finished) status.Change(kApReopen);
}

void TForm1::Wire_Production_Page() {
    Timer_AutoProgram.OnTimer = [this] { Timer_AutoProgramTimer(); };
    ComboBox_AP_ROP.OnChange = [this] { ComboBox_AP_ROPChange(); };
}

void TForm1::ComboBox_AP_ROPChange() {
    const std::string item = ComboBox_AP_ROP.Text();
    if (item == "ROP2") ComboBox_AP_ROP.SetBackColor(0x0000FF);      // red
    else if (item == "ROP1") ComboBox_AP_ROP.SetBackColor(0x00FFFF); // yellow
    else if (item == "ROP0") ComboBox_AP_ROP.SetBackColor(0xFFFFFF); // white
}

void TForm1::Join_AutoProgram_Workers() {
    for (Owned_Thread& t : AutoProgramWorkers) t.Join();
}

void TForm1::Timer_AutoProgramTimer() {
    {
        std::lock_guard<std::mutex> lock(AutoProgramLock);
        ProgramImage.data = ProductionImageOffset < ProductionFirmware.size() ? ProductionFirmware.data() + ProductionImageOffset : nullptr;
        ProgramImage.size = ProgramImage.data ? ProductionFirmware.size() - ProductionImageOffset : 0;
        ProgramImage.length = ProductionImageSize;
        ProgramImage.load_address = ProductionLoadAddress;
        ProgramImage.firmware_number = ProductionFirmwareNumber;
    }
    // 1. Every interface on the network, boot loaders included.
    auto found = std::make_unique<DiscoveryList>();
    const int connected = Discover_Devices(*found);
    {
        std::lock_guard<std::mutex> lock(AutoProgramLock);
        for (AutoProgramEntry& e : AutoProgramTable) e.seen = 0;
    }
    const ProtocolConstants constants = Protocol_Constants();
    for (int i = 0; i < connected; ++i) {
        const DiscoveryEntry& found_entry = (*found)[static_cast<size_t>(i)];
        // 2. Its entry, or the first free one for a new interface.
        int index = -1;
        uint32_t status = 0;
        {
            std::lock_guard<std::mutex> lock(AutoProgramLock);
            for (int k = 0; k < kProductionEntries && index < 0; ++k) {
                AutoProgramEntry& e = AutoProgramTable[static_cast<size_t>(k)];
                if (!e.Free() && e.identity == found_entry.identity) {
                    e.seen = 1;
                    e.countdown = kCountdownTicks;
                    index = k;
                    status = e.status;
                }
            }
            if (index >= 0 && !(status & kApReopen)) continue;
            for (int k = 0; k < kProductionEntries && index < 0; ++k)
                if (AutoProgramTable[static_cast<size_t>(k)].Free()) index = k;
        }
        if (index < 0) continue;
        // The entry's last worker has ended its step (it set the reopen bit last).
        AutoProgramWorkers[static_cast<size_t>(index)].Join();

        // 3. Open it as the watchdog reopens a device, and look at it.
        DeviceInfo info;
        info.device_id = found_entry.identity[0] ^ found_entry.identity[2] ^ constants.device_id_mask;
        info.available = found_entry.available;
        info.ip = found_entry.ip;
        const int32_t handle = ZF_Open_Device(&info, (status & kApProgrammed) ? kOpenFlagsProgrammed : kOpenFlags);
        if (handle == 0) continue;
        const int32_t slot = Get_Device_Index(handle);
        int32_t level = -1;
        // An unknown boot loader, and a flash of 2048-byte pages whose numbering for the
        // image is not known, are left alone.
        if (slot == kNoDevice || !Production_Bootloader_Known(NetDevices[static_cast<size_t>(slot)].bootloader_number) ||
            NetDevices[static_cast<size_t>(slot)].flash_layout != 2 || Read_Flash_Status(slot, &level, nullptr) != 0) {
            ZF_Close_Device(handle, kCloseFlags);
            continue;
        }
        NetDevice& d = NetDevices[static_cast<size_t>(slot)];

        // 4. The entry, then its worker.
        {
            std::lock_guard<std::mutex> lock(AutoProgramLock);
            AutoProgramEntry& e = AutoProgramTable[static_cast<size_t>(index)];
            // A new interface's entry may have been taken meanwhile by nobody else (the tick
            // alone fills entries), so it is still free or still this interface's.
            const bool is_new = e.Free();
            e.status = e.status.load() & ~kApReopen;
            e.identity = found_entry.identity;
            e.operating_state = found_entry.operating_state;
            e.available = found_entry.available;
            e.bootloader_number = d.bootloader_number;
            e.firmware_number = d.firmware_number;
            e.hardware_version = static_cast<uint32_t>(found_entry.hardware_version >= 0 ? found_entry.hardware_version
                                                                                          : d.hardware_version);
            e.handle = handle;
            e.protection_level = level;
            e.countdown = kCountdownTicks;
            e.seen = 1;
            e.device = &d;
            e.dip_switches = d.dip_switches;
            e.storage_generation = d.storage_generation;
            // Every new interface is programmed once, even one that has the file's firmware.
            if (is_new || e.status == 0) e.target_firmware_number = d.firmware_number + 1;
            e.target_protection_level = 1;
            e.spare = {0, 0};
        }
        AutoProgramWorkers[static_cast<size_t>(index)].Start([index] { AutoProgram_Worker(index); });
    }

    // 5. Entries of interfaces gone for 20 ticks are dropped.
    {
        std::lock_guard<std::mutex> lock(AutoProgramLock);
        for (AutoProgramEntry& e : AutoProgramTable) {
            if (e.countdown > 0 && !e.seen && !(e.status & kApProgramming)) {
                if (--e.countdown == 0) {
                    e.identity = {0, 0, 0};
                    e.handle = 0;
                    e.seen = 0;
                    e.status = 0;
                }
            }
        }
    }
    // 6. The report.
    Update_AutoProgram_Memo(connected);
}

void TForm1::Update_AutoProgram_Memo(int connected) {
    std::string lines;
    int unprogrammed = 0, opened = 0;
    {
        std::lock_guard<std::mutex> lock(AutoProgramLock);
        for (const AutoProgramEntry& e : AutoProgramTable) {
            if (!e.Free() && e.seen && e.firmware_number == kNoFirmware) ++unprogrammed;
            if (e.countdown <= 0) continue;
            ++opened;
            const uint32_t s = e.status;
            char head[64];
            std::snprintf(head, sizeof head, "Device %08X-%08X-%08X: ", e.identity[0], e.identity[1], e.identity[2]);
            std::string line = head;
            if (s & kApStep1Done) line += "Step 1. ";
            if (s & kApStep2Done) line += "Step 2. ";
            if (s & kApStep3Running) line += "Step 3. ";
            bool error = false;
            if (!(e.dip_switches & kSdCardPresentBit)) {
                line += "ERROR:No SD-Card! ";
                error = true;
            }
            if (e.dip_switches & kDipSwitchBits) {
                line += "ERROR:DIP switches not OFF! ";
                error = true;
            }
            if (s & kApSdCardFailed) {
                line += "ERROR:SD-Card ERR, ";
                error = true;
            }
            if (s & kApFinished) line += std::string("FINISHED WITH ") + (error ? "ERROR!" : "SUCCESS!");
            if (s & kApNothingToDo) line += " NOTHING TO DO!";
            lines += line + "\r\n";
        }
    }
    char text[160];
    std::snprintf(text, sizeof text, "Firmware to be flashed: %i\r\n", static_cast<int>(ProductionFirmwareNumber));
    std::string memo = text;
    std::snprintf(text, sizeof text, "Connected devices:%i, Unprogrammed devices:%i, Opened devices:%i\r\n", connected,
                  unprogrammed, opened);
    memo += text;
    memo += "\r\n" + lines;
    Memo_AutoProgram.SetText(memo);
}
