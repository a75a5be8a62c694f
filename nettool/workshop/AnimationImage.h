#pragma once
// The animation image an interface plays by itself: built from the ID list's animations
// (all of them, or one for an SD-card file), read back from a setup file, written into the
// interface's flash sectors 5 to 7 between two copies of its data set, and one frame as C
// source. The layout is read by the interface's firmware, so every byte is fixed.
#include "nettool/workshop/AnimationSlots.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zellforn {

inline constexpr uint32_t kAnimationImageMagic = 0x12340001;
inline constexpr size_t kAnimationHeaderBytes = 18;
inline constexpr size_t kAnimationPaletteBytes = 768;
inline constexpr size_t kAnimationSettingsBytes = 110;
inline constexpr size_t kAnimationEntryBytes = 14;
inline constexpr size_t kAnimationFrameEntryBytes = 6;
// Work areas.
inline constexpr size_t kSetupFileArea = 262144;
inline constexpr size_t kSdPreviewArea = 20480;
inline constexpr size_t kAnimationFlashArea = 393216;
inline constexpr uint32_t kAnimationFlashAddress = 0x08020000;
inline constexpr size_t kAnimationFlashImageOffset = 2048;
inline constexpr size_t kAnimationFlashDataSetB = 0x5F800;
inline constexpr size_t kAnimationFlashImageRoom = kAnimationFlashDataSetB - kAnimationFlashImageOffset;
inline constexpr uint32_t kCSourcePoints = 5333;

// The 100 fixed bytes at the end of the settings block.
extern const std::array<uint8_t, 100> kAnimationSettingsTail;

// 28,000,000 / (kpps × 1000), truncated; a speed of 0 counts as 1 kpps.
uint16_t Point_Period(uint32_t kpps);
// 28,000,000 / period / 1000; a period of 0 gives 1 kpps.
uint32_t Scan_Speed_Of_Period(uint16_t period);

// Position -1: the full image of every ID in use; else the single-animation image of ID
// position + 1 (nothing for a position outside the list). Stores each animation's DMX
// value in its slot. Returns the image length.
size_t Build_Animation_Image(std::vector<uint8_t>& image, int position);

// Fills slots 0 .. n-1 from a full image. 0 read; 1 the image is damaged (an entry, count
// or offset outside it, or more animations or frames than slots hold) and nothing changed.
int Read_Animation_Image(const uint8_t* image, size_t length);

// The first frame of an image's first animation, decoded as 6-byte points: false when an
// offset or count lies outside the image.
bool First_Image_Frame(const uint8_t* image, size_t length, std::vector<NetPoint>& points);

// The frame's first 5,333 points as 6-byte points in a C array, 32 bytes a line.
std::string Frame_C_Source(const AnimationFrame& frame);

// "000", "001", ...: the SD-card file of list position `position`.
std::string Sd_Card_File_Name(int position);

// Why a device cannot take an image of `length` bytes (empty: it can): a device without
// the sectored flash, one without a valid data set, or an image too large for the area.
std::string Animation_Write_Refusal(int32_t slot, size_t length);
// Writes the image into the flash of the device in `slot` (see the refusals above, which
// write nothing and give 1). 0 done, else the first failing step's result.
int Write_Animations_To_Device(int32_t slot, const uint8_t* image, size_t length);

} // namespace zellforn
