// The Firmware page's "Flash .lff" and the flasher as the window runs it: progress in the
// page's memo, boxes through the dialogs service, the program's end after a successful write.
#include "nettool/app/Form1.h"

#include "nettool/driver/FirmwareFile.h"
#include "nettool/driver/FirmwareFlasher.h"
#include "nettool/driver/NetDevice.h"
#include "platform/forms/App.h"

#include <cstdio>

using namespace zellforn;

namespace {
// The program-wide container buffer.
std::vector<uint8_t>& Firmware_Buffer() {
    // Created on first use and kept until the program ends. Callers get a reference, so an image
    // pointer into it holds only until the buffer is next refilled or resized.
    static std::vector<uint8_t> buffer;
    return buffer;
}
} // namespace

// Binds the flasher to this window through callbacks, so Flash_Firmware itself needs no knowledge
// of the controls. Its result is passed on unchanged.
int TForm1::Tivra_Flash_Firmware(int32_t handle, uint8_t* image, size_t image_capacity, uint32_t load_address,
                                 uint32_t length, uint8_t* data_set, uint32_t options, Flash_Report* report) {
    Flash_Ui ui;
    ui.set_memo = [this](const std::string& text) {
        Memo_Firmware.SetText(text);
        Memo_Firmware.Refresh();
    };
    ui.message_box = [](const std::string& text, const std::string& title) { rt::MsgBox(text, rt::vbOKOnly, title); };
    ui.terminate = [] { rt::App.Terminate(); };
    ui.clear_dmx_active = [this] { CheckBox2.SetValue(rt::vbUnchecked); };
    const int level = ComboBox_ROP_Level.ListIndex();
    // With nothing selected the list index is -1 and level 1 is used; indexes 0 to 2 are taken as
    // the level itself.
    ui.protection_level = level >= 0 && level <= 2 ? level : 1;
    return Flash_Firmware(handle, image, image_capacity, load_address, length, data_set, options, ui, report);
}

void TForm1::Button_FlashLFFClick() {
    const int32_t handle = Get_Device_Handle(ComboBox_SelectDevice.ListIndex());
    NetDevice* d = Get_Device_Record(handle);
    if (!d) return;
    OpenDialog_Firmware.SetDialogTitle("Choose firmware file");
    OpenDialog_Firmware.SetFilter("Laser Firmware File|*.lff");
    OpenDialog_Firmware.SetFileName("");
    OpenDialog_Firmware.ShowOpen();
    const std::string path = OpenDialog_Firmware.FileName();
    // An empty name ends the action before the buffer or the memo is touched.
    if (path.empty()) return;

    std::vector<uint8_t>& buffer = Firmware_Buffer();
    // Refilling the full size wipes an image chosen earlier, and bytes the new file does not cover
    // stay 0xFF, the value of erased flash.
    buffer.assign(kFirmwareFileMax, 0xFF);
    size_t offset = 0;
    uint32_t load = 0;
    if (Read_Firmware_File(path, buffer, &offset, &load) == 0) {
        Memo_Firmware.SetText("Wrong Firmware file!");
        Memo_Firmware.Refresh();
        return;
    }
    // The image is used in place, not copied, so the capacity passed on shrinks by the offset:
    // with an offset of 64, the last 64 bytes of the size would lie past the buffer's end.
    uint8_t* image = buffer.data() + offset;
    const uint32_t firmware = Image_Firmware_Number(image, buffer.size() - offset);
    // Checked before the flasher is called, so a mismatch ends here with the device's program
    // untouched.
    if (!Firmware_Suits_Bootloader(firmware, d->bootloader_number)) {
        char text[160];
        std::snprintf(text, sizeof text, "Firmware %d is not suitable for device with bootloader %d !",
                      static_cast<int>(firmware), static_cast<int>(d->bootloader_number));
        Memo_Firmware.SetText(text);
        Memo_Firmware.Refresh();
        rt::MsgBox(text, rt::vbOKOnly, "Error");
        return;
    }
    // The length is the fixed program length, not the size of the file read. No data set and no
    // report are passed, and the result is dropped because the flasher shows its progress and
    // messages through the window.
    Tivra_Flash_Firmware(handle, image, buffer.size() - offset, load, kFirmwareProgramLength, nullptr, 0);
}
