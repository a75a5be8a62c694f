// What a programming station sees of an interface: it restarts on a mode switch (and when
// unplugged and plugged in again) keeping its flash, its programmed firmware number and its
// read-out protection; its info reply carries the DIP switches and whether an SD card is in.
#include "nettool/emulator/DeviceEmulator.h"

#include "nettool/driver/WireFormat.h"

#include <algorithm>

namespace emu {

namespace {
constexpr uint32_t kImageFirmwareNumber = 0x08008000 + 392; // the image names its own number here
constexpr uint16_t kDipBits = 0x3FF;
constexpr uint16_t kSdCardBit = 0x400;
} // namespace

uint16_t DeviceEmulator::Switch_Word() const {
    return static_cast<uint16_t>((config_.dip_switches & kDipBits) | (sd_card_.present ? kSdCardBit : 0));
}

uint32_t DeviceEmulator::Firmware_Number() const {
    if (const uint8_t* number = Memory_At(kImageFirmwareNumber, 4)) {
        const uint32_t programmed = zellforn::Get32(number);
        if (programmed != 0xFFFFFFFFu) return programmed;
    }
    return config_.firmware_number;
}

void DeviceEmulator::Restart_Into(bool application) {
    application_ = application;
    // A reset locks the flash controller again.
    flash_locked_ = true;
    silent_until_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(config_.restart_silence_ms);
    if (config_.restart_until_discovery) awaiting_discovery_ = true;
}

void DeviceEmulator::Unplug() {
    std::lock_guard<std::mutex> lock(mutex_);
    restarting_ = true;
}

void DeviceEmulator::PowerUp() {
    std::lock_guard<std::mutex> lock(mutex_);
    const uint8_t* number = Memory_At(kImageFirmwareNumber, 4);
    const bool programmed = number && zellforn::Get32(number) != 0xFFFFFFFFu;
    application_ = config_.application || programmed;
    flash_locked_ = true;
    std::fill(ram_.begin(), ram_.end(), 0);
    held_.clear();
    delayed_.clear();
    awaiting_discovery_ = false;
    silent_until_ = {};
    restarting_ = false;
}

void DeviceEmulator::SetDipSwitches(uint16_t dip_switches) {
    std::lock_guard<std::mutex> lock(mutex_);
    config_.dip_switches = dip_switches;
}

void DeviceEmulator::SetSdCardPresent(bool present) {
    std::lock_guard<std::mutex> lock(mutex_);
    sd_card_.present = present;
}

uint32_t DeviceEmulator::FirmwareNumber() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return Firmware_Number();
}

} // namespace emu
