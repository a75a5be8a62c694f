/*
 * Keeps the laser animations in fixed slots and, apart from them, an ordered ID list that says
 * which slots are shown and in what order. Reordering or deleting IDs moves small integers only;
 * the slots, file names and load modes stay where they are, all indexed by slot number. Saving
 * walks the list by position, and loading fills slots afresh from the saved sections. All of this
 * is shared global state without a lock, so callers must not change it from two threads at once.
 */
#include "nettool/workshop/AnimationSlots.h"

#include "nettool/workshop/NetIldaReader.h"
#include "platform/vb/Paths.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/ProfileFile.h"

#include <algorithm>
#include <cstddef>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace zellforn {

std::array<AnimationSlot, kAnimationSlotCount> AnimationSlots;
std::array<std::string, kAnimationSlotCount> AnimationFileNames;
std::array<uint16_t, kAnimationSlotCount> AnimationLoadModes{};
// Filled with -1 explicitly because 0 is a valid slot: zero-initialised entries would all refer to
// slot 0.
std::array<int32_t, kAnimationSlotCount> AnimationIds = [] {
    std::array<int32_t, kAnimationSlotCount> ids;
    ids.fill(-1);
    return ids;
}();
uint32_t AnimationTotalPoints = 0;

// A field added to the slot must be cleared in Reset_Animations too.
static_assert(offsetof(AnimationSlot, frames) == 24 && sizeof(AnimationFrame) == 32);

void Reset_Animations() {
    // In place, as a fresh slot would be: the points are given back, empty frames skipped.
    for (AnimationSlot& s : AnimationSlots) {
        // Clearing frame_count alone would not do: the totals and timings are read without looking
        // at it, for example by Recount_Animation_Points.
        s.frame_count = s.scan_speed = s.total_points = s.time_per_frame = 0;
        s.flags = s.dmx_value = 0;
        for (AnimationFrame& f : s.frames) {
            f.point_count = 0;
            if (f.points.capacity() != 0) std::vector<NetPoint>().swap(f.points);
        }
    }
    for (std::string& n : AnimationFileNames) n.clear();
    AnimationLoadModes.fill(0);
    AnimationIds.fill(-1);
    AnimationTotalPoints = 0;
}

// Stops at the first -1, so an entry behind a gap would not count; inserting and deleting shift
// entries to keep the list closed. The bound is tested before the entry is read, so a full list
// gives 64.
int Animation_Id_Count() {
    int n = 0;
    while (n < kAnimationSlotCount && AnimationIds[n] != -1) ++n;
    return n;
}

// Only the ID list decides what is free: a slot that still holds frames but has no ID may be
// handed out again. With IDs 0, 1, 3 the result is 2.
int Free_Animation_Slot() {
    const int n = Animation_Id_Count();
    for (int s = 0; s < kAnimationSlotCount; ++s)
        if (std::find(AnimationIds.begin(), AnimationIds.begin() + n, s) == AnimationIds.begin() + n) return s;
    return -1;
}

// `slot` is stored unchecked, so the caller passes 0..63; a -1 here would end the list at that
// position. The same slot may be listed twice.
bool Insert_Animation_Id(int position, int32_t slot) {
    const int n = Animation_Id_Count();
    if (n >= kAnimationSlotCount) return false;
    position = std::clamp(position, 0, n);
    // Runs from the back so that each entry is copied before it is overwritten. Inserting 9 at
    // position 1 of {4, 7} moves 7 to index 2, then stores 9 at 1.
    for (int k = n; k > position; --k) AnimationIds[k] = AnimationIds[k - 1];
    AnimationIds[position] = slot;
    return true;
}

void Delete_Animation_Id(int position) {
    const int n = Animation_Id_Count();
    if (position < 0 || position >= n) return;
    // The unused -1 entries move down too, which closes the gap. The last entry has no successor
    // and is set by hand, which matters when the list was full.
    for (int k = position; k < kAnimationSlotCount - 1; ++k) AnimationIds[k] = AnimationIds[k + 1];
    AnimationIds[kAnimationSlotCount - 1] = -1;
}

void Move_Animation_Id(int from, int to) {
    const int n = Animation_Id_Count();
    if (from < 0 || from >= n) return;
    // `to` counts in the list as it is after the removal, hence the limit n - 1. Moving 0 to 2 in
    // {4, 7, 9} leaves {7, 9} and then gives {7, 9, 4}.
    to = std::clamp(to, 0, n - 1);
    const int32_t slot = AnimationIds[from];
    Delete_Animation_Id(from);
    Insert_Animation_Id(to, slot);
}

int32_t Animation_Slot_Of(int position) {
    if (position < 0 || position >= Animation_Id_Count()) return -1;
    return AnimationIds[position];
}

// Each step of the compression mode saves one byte: flags 9 hold playback mode 1 and compression
// mode 2, so a point takes 4 bytes.
uint32_t Point_Bytes_Of(uint16_t flags) { return 6 - ((flags >> 2) & 3); }

void Recount_Animation_Points() {
    AnimationTotalPoints = 0;
    for (const AnimationSlot& s : AnimationSlots) AnimationTotalPoints += s.total_points;
}

void Load_Animation_File(int slot, const std::string& path, int load_mode, const WorkshopMessage& say) {
    if (slot < 0 || slot >= kAnimationSlotCount) return;
    AnimationSlot& s = AnimationSlots[slot];
    // Must run before the lines below, which set the defaults over whatever the read left in the
    // slot and add up the frames it delivered.
    Read_Ilda_File(0, path, &s, load_mode, say);
    s.scan_speed = 10;
    s.time_per_frame = 20;
    s.flags = 0;
    s.total_points = 0;
    for (uint32_t f = 0; f < s.frame_count; ++f) s.total_points += s.frames[f].point_count;
    AnimationFileNames[slot] = path.substr(0, 1023);
    AnimationLoadModes[slot] = static_cast<uint16_t>(load_mode);
    // A full recount, not an addition, because the slot may have held another animation whose
    // points must drop out of the sum.
    Recount_Animation_Points();
}

namespace {

std::string Section(int k) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Animation_%02d", k);
    return buf;
}

// "%d": a leading decimal number; anything else leaves the value as it was.
template <class T>
bool ReadNumber(const std::string& section, const char* key, const std::string& file, T& value) {
    const std::string text = win::GetPrivateProfileString(section, key, "", 256, file);
    const char* s = text.c_str();
    char* end = nullptr;
    errno = 0;
    // strtoll saturates on overflow and the clamp then narrows to 32 bits, so "99999999999"
    // becomes 2147483647. Trailing text is ignored: "12abc" gives 12.
    const long long v = std::strtoll(s, &end, 10);
    if (end == s) return false;
    value = static_cast<T>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
    return true;
}

} // namespace

// Sections are numbered by list position, not by slot. Unused positions get a section too, with an
// empty ILDA_File that Read_Animation_List skips.
bool Write_Animation_List(const std::string& path) {
    std::string text = "[Global]\r\nInifile_Version=1\r\nTool_Version=139\r\n";
    for (int k = 0; k < kAnimationSlotCount; ++k) {
        text += "[" + Section(k) + "]\r\n";
        const int32_t slot = Animation_Slot_Of(k);
        // A name that would break the file's lines is not stored.
        const std::string& name = slot >= 0 ? AnimationFileNames[slot] : std::string();
        if (slot < 0 || name.find_first_of("\r\n") != std::string::npos) {
            text += "ILDA_File=\r\n";
            continue;
        }
        const AnimationSlot& s = AnimationSlots[slot];
        text += "ILDA_File=" + name + "\r\n";
        text += "Scan_Speed=" + std::to_string(static_cast<int32_t>(s.scan_speed)) + "\r\n";
        text += "Time_per_Frame=" + std::to_string(static_cast<int32_t>(s.time_per_frame)) + "\r\n";
        text += "Playback_Mode=" + std::to_string(s.flags & 3) + "\r\n";
        text += "ILDA_Load_Mode=" + std::to_string(AnimationLoadModes[slot]) + "\r\n";
        text += "Compression_Mode=" + std::to_string((s.flags >> 2) & 3) + "\r\n";
    }
    const bool ok = win::WriteFileAtomically(vb::NativePath(path), text);
    // Follows the write, whether it succeeded or not, so that a later read of the list does not
    // rest on cached content.
    win::ClearProfileCache();
    return ok;
}

// Section k is loaded into slot k, so slots are renumbered by a save and a load: IDs {5, 2} come
// back as {0, 1} with the same animations in the same order.
void Read_Animation_List(const std::string& path, const std::function<void(int slot, const std::string& file)>& load,
                         const WorkshopMessage& say) {
    int next = 0;
    for (int k = 0; k < kAnimationSlotCount; ++k) {
        const std::string section = Section(k);
        // `next` never exceeds k, so clearing entry k cannot wipe an ID already stored in this
        // pass.
        AnimationIds[k] = -1;
        const std::string file = win::GetPrivateProfileString(section, "ILDA_File", "", 1024, path);
        if (file.empty()) continue;
        // Called before the settings are read, because loading may reset them, as
        // Load_Animation_File does. A key that is absent then leaves the value the load gave.
        load(k, file);
        AnimationSlot& s = AnimationSlots[k];
        int32_t speed = static_cast<int32_t>(s.scan_speed);
        if (ReadNumber(section, "Scan_Speed", path, speed))
            s.scan_speed = static_cast<uint32_t>(std::clamp<int32_t>(speed, kMinScanSpeedKpps, kMaxScanSpeedKpps));
        int32_t time = static_cast<int32_t>(s.time_per_frame);
        if (ReadNumber(section, "Time_per_Frame", path, time)) {
            if (time >= 0 && time <= 65535) {
                s.time_per_frame = static_cast<uint32_t>(time);
            } else if (say) {
                say(section + ": a time per frame of " + std::to_string(time) +
                    " ms is out of range (0 to 65535), the animation keeps " + std::to_string(s.time_per_frame) + " ms.");
            }
        }
        int32_t mode = 0;
        if (ReadNumber(section, "ILDA_Load_Mode", path, mode) && (mode == 0 || mode == 1))
            AnimationLoadModes[k] = static_cast<uint16_t>(mode);
        // Replaces the whole flags word, so it has to precede the compression mode, which only ORs
        // its two bits in. Playback mode 1 and compression mode 2 give 1 | 8 = 9.
        if (ReadNumber(section, "Playback_Mode", path, mode)) s.flags = static_cast<uint16_t>(mode & 3);
        if (ReadNumber(section, "Compression_Mode", path, mode)) s.flags |= static_cast<uint16_t>((mode & 3) * 4);
        // Sections without a file leave no gap in the list: with files in sections 0 and 2 only,
        // the IDs become {0, 2}.
        AnimationIds[next++] = k;
    }
}

} // namespace zellforn
