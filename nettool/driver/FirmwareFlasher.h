#pragma once
// Writing an interface's flash from the tool: a new firmware image (pages 2 to 7 from the
// image, the device's data set carried over into both copies) or only the data set (the two
// flash pages that hold its copies: sectors 5 and 7 of a sectored flash, the two 2048-byte
// pages at the copies' addresses of a uniform one). The device is switched into its boot loader, which the
// routine sees only through the watchdog closing and reopening the silent device, then
// erased, programmed and verified page by page, protected and switched back. Progress goes
// to the caller's memo; the window (or a test) supplies the few things a window does.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace zellforn {

inline constexpr uint32_t kFlashDataSetWrite = 0x1; // options bit 0: advance counters and time
inline constexpr uint32_t kSectorC = 0x08060000;
inline constexpr uint32_t kSectorBytes = 131072;
inline constexpr size_t kImageDataSetA = 0x18000; // data-set copies inside an image at the default address
inline constexpr size_t kImageDataSetB = 0x77800;

// Results: 0 done (or nothing needed doing), 1 no device record, 2 no valid stored data set,
// 3 (ours) the work stopped early (the memo says why); the device may then be left in its
// boot loader.
enum Flash_Result : int { Flash_Done = 0, Flash_No_Device = 1, Flash_Empty_Device = 2, Flash_Stopped = 3 };

struct Flash_Ui {
    std::function<void(const std::string&)> set_memo;    // replaces the memo's whole text, repainted at once
    std::function<void(const std::string& text, const std::string& title)> message_box;
    std::function<void()> terminate;                     // the program ends after the current handler
    std::function<void()> clear_dmx_active;              // the Manual Control page's "DMX active" box
    int protection_level = 1;                            // read-out protection set after a write
};

// What happened, for callers and tests.
struct Flash_Report {
    bool unchanged = false;     // the stored copies already held the data set
    bool pages_written = false; // every expected page was erased, written and verified
    bool terminate_asked = false;
    int pages_done = 0;
    int order[16] = {};         // page numbers in processing order (flagged pages only)
    int flagged = 0;
    std::string reason;         // why the work stopped (Flash_Stopped), one line for a box
};

// `image` (with `image_capacity` bytes available from it) or nullptr for the data-set path;
// `data_set` (2048 bytes, changed in place: counters, time, check words) or nullptr for the
// firmware path. A load address of 0 means 0x08008000.
int Flash_Firmware(int32_t handle, uint8_t* image, size_t image_capacity, uint32_t load_address, uint32_t length,
                   uint8_t* data_set, uint32_t options, const Flash_Ui& ui, Flash_Report* report = nullptr);

} // namespace zellforn
