#include "nettool/driver/FirmwareFlasher.h"

#include "nettool/driver/DataSet.h"
#include "nettool/driver/DataSetStorage.h"
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/FirmwareFile.h"
#include "nettool/driver/FlashRequests.h"
#include "nettool/driver/FrameOperations.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/TickSource.h"
#include "nettool/driver/WireFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace zellforn {

namespace {

constexpr uint32_t kSectorSizesKb[12] = {16, 16, 16, 16, 64, 128, 128, 128, 128, 128, 128, 128};
constexpr int kPages = 16;
constexpr int kMarkerPolls = 400;
constexpr uint32_t kMarkerPollMs = 100;
constexpr uint16_t kFlashRetries = 3;
constexpr uint8_t kResetStation[6] = {0x02, 0x02, 0x03, 0x04, 0xFD, 0xFE};

struct Page {
    uint32_t size = 0;
    uint32_t address = 0;
    const uint8_t* source = nullptr;
    uint16_t erase_number = 0;
    bool flagged = false;
};

class Memo {
public:
    explicit Memo(const Flash_Ui& ui) : ui_(ui) {}
    void Set(const std::string& text) {
        text_ = text;
        Show();
    }
    void Add(const std::string& text) {
        text_ += text;
        Show();
    }
    void Show() const {
        if (ui_.set_memo) ui_.set_memo(text_);
    }

private:
    const Flash_Ui& ui_;
    std::string text_;
};

std::string Page_Text(const char* format, int number, int page) {
    char buf[128];
    std::snprintf(buf, sizeof buf, format, number, page);
    return buf;
}

// Polls the record's marker every 100 ms of driver time until it shows `marker` on an open
// record. The marker changes through the watchdog's reopen, which reads it before it has set
// the connection mode and opened the record: going on at the marker alone raced that reopen,
// which then put back a mode the flashing had just cleared.
bool Wait_For_Marker(const NetDevice& d, uint32_t marker) {
    for (int i = 0; i < kMarkerPolls; ++i) {
        Driver_Sleep_Ms(kMarkerPollMs);
        if (d.mode_marker == marker && d.is_open) return true;
    }
    return false;
}

// The carried-over data set's changes on the firmware path.
void Carry_Over(uint8_t* ds, bool copies_valid_and_equal) {
    NvmyData f = Data_Set_Fields(ds);
    if (!copies_valid_and_equal && f.damaged_copy_counter < 65535) ++f.damaged_copy_counter;
    if ((f.address_flags & 1) && std::memcmp(f.station_address, kResetStation, 6) == 0) {
        f.address_flags &= ~1u;
        std::memset(f.station_address, 0xFF, 6);
    }
    if (f.own_artnet_universe == 0xFFFF) f.own_artnet_universe = 0;
    if (f.converter_universe == 0xFFFF) f.converter_universe = 0;
    if (f.store_counter != 0xFFFFFFFFu) ++f.store_counter;
    Store_Data_Set_Fields(f, ds);
    for (size_t i = 0; i < kDataSetBytes; ++i)
        ds[i] = static_cast<uint8_t>((ds[i] & FirmwareAndMask[i]) | FirmwareOrMask[i]);
    f = Data_Set_Fields(ds);
    f.store_time = static_cast<uint32_t>(Unix_Time_Now());
    Store_Data_Set_Fields(f, ds);
    Stamp_Data_Set(ds);
}

// The flash pages that hold the two data-set copies, copy A at the start of the first and
// copy B at the end of the second: sectors 5 and 7 of a sectored flash; on a flash of
// 2048-byte pages, the page of each copy itself (numbered as the erase request counts them).
struct Data_Set_Pages {
    Page a, b;
};
Data_Set_Pages Data_Set_Pages_Of(bool sectored) {
    Data_Set_Pages p;
    if (sectored) {
        p.a = {kSectorBytes, kDataSetCopyA, nullptr, 5, true};
        p.b = {kSectorBytes, kSectorC, nullptr, 7, true};
    } else {
        p.a = {kFlashPageBytes, kDataSetCopyA, nullptr, static_cast<uint16_t>((kDataSetCopyA - kFlashBase) / kFlashPageBytes), true};
        p.b = {kFlashPageBytes, kDataSetCopyB, nullptr, static_cast<uint16_t>((kDataSetCopyB - kFlashBase) / kFlashPageBytes), true};
    }
    return p;
}

} // namespace

int Flash_Firmware(int32_t handle, uint8_t* image, size_t image_capacity, uint32_t load_address, uint32_t length,
                   uint8_t* data_set, uint32_t options, const Flash_Ui& ui, Flash_Report* report) {
    Flash_Report local;
    Flash_Report& out = report ? *report : local;
    out = Flash_Report{};
    if (load_address == 0) load_address = kDefaultLoadAddress;
    if (ui.clear_dmx_active) ui.clear_dmx_active();

    const int32_t slot = Get_Device_Index(handle);
    if (slot == kNoDevice) return Flash_No_Device;
    NetDevice& d = NetDevices[slot];
    if ((d.data_set_status & 3) == 0) {
        if (ui.message_box) ui.message_box("Cannot program empty device.", "Error");
        return Flash_Empty_Device;
    }
    const bool data_set_path = data_set != nullptr;
    const bool sectored = d.flash_layout == 2;
    Memo memo(ui);
    const uint8_t connection_mode = d.connection_mode;
    auto finish = [&](int result) {
        d.connection_mode = connection_mode;
        memo.Show();
        Driver_Sleep_Ms(500);
        return result;
    };
    // A stop after the work began: `line` (without its line end) is also the caller's reason.
    auto stop = [&](const std::string& line, bool to_memo) {
        out.reason = line;
        if (to_memo) memo.Add(line + "\r\n");
        return finish(Flash_Stopped);
    };
    auto refuse = [&](const std::string& line) {
        out.reason = line;
        memo.Set(line + "\r\n");
        return Flash_Stopped;
    };

    // Refusals before anything is sent: the image's page table holds sectors only, and an
    // image must reach over every page it fills.
    if (!data_set_path && !sectored)
        return refuse("Firmware updates need an interface with sectored flash; this one has 2048-byte pages: nothing was changed.");
    uint32_t span = 0;
    for (int p = 2; p < 8; ++p) span += kSectorSizesKb[p] * 1024;
    if (!data_set_path && (!image || image_capacity < std::max<size_t>(span, kImageDataSetB + kDataSetBytes)))
        return refuse("The firmware image is incomplete: nothing was changed.");

    memo.Set("Please wait.... do not disconnect power supply!\r\n");
    ZF_Stop_Frame(handle);
    ZF_Get_Buffer_Status(handle, 2000, nullptr, nullptr);

    // Both pages that hold a data-set copy, read back whole.
    Data_Set_Pages ds_pages = Data_Set_Pages_Of(sectored);
    std::vector<uint8_t> page_a(ds_pages.a.size, 0xFF), page_b(ds_pages.b.size, 0xFF);
    const bool read_a = Read_Memory_Checked(slot, ds_pages.a.address, page_a.data(), ds_pages.a.size, 3) == 0;
    const bool read_b = Read_Memory_Checked(slot, ds_pages.b.address, page_b.data(), ds_pages.b.size, 3) == 0;
    uint8_t* copy_a = page_a.data();
    uint8_t* copy_b = page_b.data() + ds_pages.b.size - kDataSetBytes;
    const bool valid_a = read_a && Check_Data_Set(copy_a) == 0;
    const bool valid_b = read_b && Check_Data_Set(copy_b) == 0;
    const bool copies_equal = read_a && read_b && std::memcmp(copy_a, copy_b, kDataSetBytes) == 0;

    bool current_a;
    if (valid_a != valid_b) {
        current_a = valid_a;
    } else {
        const uint32_t counter_a = Get32(copy_a + 8), counter_b = Get32(copy_b + 8);
        current_a = !(counter_a < counter_b || counter_a == 0xFFFFFFFFu);
    }

    if (data_set_path) {
        // A page that was not read back must not be rewritten from a buffer without its data.
        if (!read_a || !read_b) return stop("The stored data set could not be read back: nothing was changed.", true);
        const bool equal_a = std::memcmp(copy_a, data_set, kDataSetBytes) == 0;
        const bool equal_b = std::memcmp(copy_b, data_set, kDataSetBytes) == 0;
        if (equal_a && equal_b) {
            // Nothing to store: the copy stays as it is, equal to what the device holds.
            out.unchanged = true;
            memo.Add("Dataset unchanged, no need to flash!\r\n");
            return finish(Flash_Done);
        }
        if (options & kFlashDataSetWrite) {
            NvmyData f = Data_Set_Fields(data_set);
            if ((!valid_a || !valid_b) && f.damaged_copy_counter < 65535) ++f.damaged_copy_counter;
            if (f.store_counter != 0xFFFFFFFFu) ++f.store_counter;
            f.store_time = static_cast<uint32_t>(Unix_Time_Now());
            Store_Data_Set_Fields(f, data_set);
        }
        Stamp_Data_Set(data_set);
        std::memcpy(copy_a, data_set, kDataSetBytes);
        std::memcpy(copy_b, data_set, kDataSetBytes);
    }

    // The pages to write, in processing order.
    std::vector<Page> work;
    int expected = 0;
    if (data_set_path) {
        ds_pages.a.source = page_a.data();
        ds_pages.b.source = page_b.data();
        // The page with the older copy is rewritten first.
        work = current_a ? std::vector<Page>{ds_pages.b, ds_pages.a} : std::vector<Page>{ds_pages.a, ds_pages.b};
        expected = 2;
    } else {
        Page pages[kPages];
        uint32_t offset = 0;
        for (int p = 0; p < kPages; ++p) {
            pages[p].size = p < 12 ? kSectorSizesKb[p] * 1024 : 0;
            pages[p].erase_number = static_cast<uint16_t>(p);
            if (p >= 2) {
                pages[p].address = load_address + offset;
                pages[p].source = image + offset;
                offset += pages[p].size;
            }
        }
        uint32_t covered = 0;
        for (int p = 2; p < kPages && covered < length && pages[p].size; ++p) {
            pages[p].flagged = true;
            covered += pages[p].size;
            ++expected;
        }
        int order[kPages];
        for (int p = 0; p < kPages; ++p) order[p] = p;
        // The sector with the older copy is rewritten first.
        if (current_a && pages[5].flagged && pages[7].flagged) std::swap(order[5], order[7]);
        for (int i = 0; i < kPages; ++i)
            if (pages[order[i]].flagged) work.push_back(pages[order[i]]);
    }
    for (const Page& page : work) out.order[out.flagged++] = page.erase_number;

    // The boot loader, seen through the watchdog's reopen.
    const ProtocolConstants words = Protocol_Constants();
    if (d.mode_marker != kBootloaderMarker) {
        memo.Add("Switching to reprogramming mode.\r\n");
        if (Boot_Switch_Mode(slot, words.bootloader_mode_word) != 0)
            return stop("The interface answered the switch to its boot loader instead of restarting.", false);
        if (!Wait_For_Marker(d, kBootloaderMarker))
            return stop("The interface did not come back in its boot loader within 40 seconds.", false);
    }
    if (d.mode_marker != kBootloaderMarker) return stop("Reprogramming mode could not be activated.", true);
    d.connection_mode = 0;
    Driver_Sleep_Ms(500);
    memo.Add("Reprogramming mode active.\r\n");
    if (Flash_Unlock(slot, kFlashRetries) != 0) return stop("The interface's flash could not be unlocked.", false);

    if (!data_set_path) {
        uint8_t carried[kDataSetBytes];
        std::memcpy(carried, d.NVMY_Data.data(), kDataSetBytes);
        Carry_Over(carried, valid_a && valid_b && copies_equal);
        std::memcpy(image + kImageDataSetA, carried, kDataSetBytes);
        std::memcpy(image + kImageDataSetB, image + kImageDataSetA, kDataSetBytes);
    }

    for (const Page& page : work) {
        const int p = page.erase_number;
        if (Flash_Erase_Page(slot, page.erase_number, kFlashRetries, 1) != 0)
            return stop(Page_Text("Failed to erase page %i(%i). Firmware update cancelled.", out.pages_done + 1, p), true);
        const int w = Flash_Write_Verify(slot, page.source, page.size, page.address);
        if (w != 0)
            return stop(Page_Text(w == -1 ? "Failed to write page %i(%i). Firmware update cancelled."
                                          : "Failed to verify page %i(%i). Firmware update cancelled.",
                                  out.pages_done + 1, p),
                        true);
        ++out.pages_done;
    }
    if (out.pages_done != expected) return stop("Not every page was written.", false);

    out.pages_written = true;
    memo.Add("Flash update successfully completed. Please wait...\r\n");
    if (Flash_Set_Read_Protection(slot, static_cast<uint32_t>(ui.protection_level)) != 0) {
        Boot_Switch_Mode(slot, words.application_mode_word);
    } else {
        d.connection_mode = connection_mode;
        if (Boot_Switch_Mode(slot, words.application_mode_word) == 0 && Wait_For_Marker(d, kApplicationMarker))
            memo.Add("Successfully switched to operating mode.\r\n");
        memo.Add("\r\nPlease restart ILDA interface and this test program.\r\n");
    }
    memo.Show();
    if (ui.message_box)
        ui.message_box("IMPORTANT! Please disconnect ILDA interface from power supply and restart.", "Firmware update finished.");
    out.terminate_asked = true;
    if (ui.terminate) ui.terminate();
    return finish(Flash_Done);
}

} // namespace zellforn
