#pragma once
// The ILDA page's 64 animation slots, the ordered list of animation IDs that refer to them,
// and the animation list file (.acf) that keeps the whole list.
#include "nettool/driver/NetDevice.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zellforn {

inline constexpr int kAnimationSlotCount = 64;
inline constexpr int kAnimationFrames = 32;
inline constexpr uint32_t kMinScanSpeedKpps = 1;
inline constexpr uint32_t kMaxScanSpeedKpps = 60;

struct AnimationFrame {
    uint32_t point_count = 0;
    std::vector<NetPoint> points;
};

struct AnimationSlot {
    uint32_t frame_count = 0;    // 0: empty
    uint32_t scan_speed = 0;     // kpps
    uint32_t total_points = 0;
    uint32_t time_per_frame = 0; // ms
    uint16_t flags = 0;          // bits 0-1 playback mode, bits 2-3 compression mode
    uint16_t dmx_value = 0;
    std::array<AnimationFrame, kAnimationFrames> frames;
};

extern std::array<AnimationSlot, kAnimationSlotCount> AnimationSlots;
extern std::array<std::string, kAnimationSlotCount> AnimationFileNames;
extern std::array<uint16_t, kAnimationSlotCount> AnimationLoadModes;
// Entry k: the slot shown as animation ID k + 1, or -1; used entries come first.
extern std::array<int32_t, kAnimationSlotCount> AnimationIds;
// The points of all slots together.
extern uint32_t AnimationTotalPoints;

// A text for the user (a message box in the window).
using WorkshopMessage = std::function<void(const std::string&)>;

// Every slot empty, every ID -1, names and load modes cleared.
void Reset_Animations();
// The IDs in use (entries before the first -1).
int Animation_Id_Count();
// The lowest slot no ID refers to; -1 when every slot is referred to.
int Free_Animation_Slot();
// Inserts `slot` at list position `position` (taken into 0..count); false when the list is full.
bool Insert_Animation_Id(int position, int32_t slot);
// Removes the ID at `position` (nothing for a position outside the list).
void Delete_Animation_Id(int position);
// Takes the ID at `from` out and puts it back at `to` (limited to the last position).
void Move_Animation_Id(int from, int to);
// The slot of list position `position`, or -1.
int32_t Animation_Slot_Of(int position);

// Bytes of one point in compression mode (flags bits 2-3): 6, 5, 4, 3.
uint32_t Point_Bytes_Of(uint16_t flags);
// Sums the slots' total points into AnimationTotalPoints.
void Recount_Animation_Points();

// Reads an ILDA file into `slot` with `load_mode` and gives the slot the defaults of a new
// animation (10 kpps, 20 ms per frame, flags 0); notes the file and the load mode.
void Load_Animation_File(int slot, const std::string& path, int load_mode, const WorkshopMessage& say);

// The animation list file. Writing: true when the file was written.
bool Write_Animation_List(const std::string& path);
// Reading: `load` reads a section's file into a slot (the window's load mode applies). IDs
// are set anew; a scan speed outside 1..60 kpps is taken into that range. A time per frame
// outside 0..65535 ms (the animation image holds 16 bits) is refused through `say` and the
// animation keeps the time it had.
void Read_Animation_List(const std::string& path, const std::function<void(int slot, const std::string& file)>& load,
                         const WorkshopMessage& say = {});

} // namespace zellforn
