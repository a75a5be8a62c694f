/*
 * Converts animation slots to and from one little-endian byte image and writes such an image into
 * a device's flash. An image is a header, in full images also a palette and a settings block, then
 * the animation entries, the frame table and the packed points, linked by offsets from the image
 * start. Building and reading share the point coder and decoder, so the two must change together.
 * Reading checks the whole image before it touches the shared slots. The flash writer takes a
 * finished image, quiets the device, rewrites three sectors with a data-set copy at each end, then
 * restores the connection mode.
 */
#include "nettool/workshop/AnimationImage.h"

#include "nettool/driver/DataSetStorage.h"
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/FlashRequests.h"
#include "nettool/driver/FrameOperations.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/TickSource.h"
#include "nettool/workshop/IldaPalettes.h"

#include <algorithm>
#include <cstdio>

namespace zellforn {

const std::array<uint8_t, 100> kAnimationSettingsTail = {
    0xf4, 0x00, 0xc8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xc1, 0x00, 0xe1, 0x00, 0x00, 0x00, 0x03,
    0x00, 0x28, 0x6e, 0xaa, 0xff, 0xc8, 0x50, 0xdc, 0x00, 0x00, 0xc6, 0xc3, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0xe2, 0x60, 0xf0, 0x00, 0x04, 0x00, 0x78, 0x30, 0xa8, 0x60, 0x18, 0x90, 0x48, 0x00,
    0xd2, 0xcc, 0x00, 0xcd, 0x00, 0x00, 0x00, 0xc1, 0xc1, 0xc1, 0xc1, 0xe1, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x78, 0x30, 0xa8, 0x60, 0x18, 0x90, 0x48, 0xf4, 0xc8, 0x00, 0x00, 0xc8, 0x00, 0x00, 0x00, 0xc1, 0xc1,
    0xc1, 0xc1, 0xe1, 0x00, 0x00, 0x00, 0x07, 0xc8, 0x40, 0xff, 0x50, 0xd2, 0x60, 0xa8, 0x20};

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void Set32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
// Assembled byte by byte because the 14-byte and 6-byte table entries leave many 32-bit fields
// unaligned.
uint32_t Get16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t Get32(const uint8_t* p) { return Get16(p) | (Get16(p + 2) << 16); }

// One point in compression mode 0 to 3.
void Code_Point(std::vector<uint8_t>& out, const NetPoint& p, int mode) {
    // Coordinates lose their low 4 bits and colours their low 8. In the fine form x = 0xABCD and y
    // = 0x1230 become 0xABC and 0x123, stored as BC, 23, 1A; the coarse form keeps only AB and 12.
    const uint32_t x12 = p.x / 16, y12 = p.y / 16;
    const uint8_t r = p.red >> 8, g = p.green >> 8, b = p.blue >> 8;
    auto fine = [&] {
        out.push_back(static_cast<uint8_t>(x12 & 255));
        out.push_back(static_cast<uint8_t>(y12 & 255));
        out.push_back(static_cast<uint8_t>((x12 / 256) + (y12 / 256) * 16));
    };
    auto coarse = [&] {
        out.push_back(static_cast<uint8_t>(x12 / 16));
        out.push_back(static_cast<uint8_t>(y12 / 16));
    };
    // The modes take 6, 5, 4 and 3 bytes a point. The reader steps by Point_Bytes_Of for the same
    // flags, so a changed size here must be matched there.
    switch (mode) {
    case 0: fine(); out.insert(out.end(), {r, g, b}); break;
    case 1: coarse(); out.insert(out.end(), {r, g, b}); break;
    case 2: fine(); out.push_back(Nearest_Palette_Colour(r, g, b)); break;
    default: coarse(); out.push_back(Nearest_Palette_Colour(r, g, b)); break;
    }
}

// The reverse of Code_Point (the coarse modes come back at the nearest 12-bit step).
NetPoint Decode_Point(const uint8_t* q, int mode) {
    NetPoint p;
    p.x = p.y = 0;
    uint8_t r, g, b;
    if (mode == 0 || mode == 2) {
        p.x = static_cast<uint16_t>((q[0] + (q[2] & 15) * 256) * 16);
        p.y = static_cast<uint16_t>((q[1] + (q[2] / 16) * 256) * 16);
        q += 3;
    } else {
        p.x = static_cast<uint16_t>(q[0] * 256);
        p.y = static_cast<uint16_t>(q[1] * 256);
        q += 2;
    }
    if (mode < 2) {
        r = q[0], g = q[1], b = q[2];
    } else {
        // The colour comes from the standard palette, not from the copy stored in the image; an
        // index byte can reach 255, so the palette needs 256 entries.
        const PaletteColour c = Standard_Ilda_Palette()[q[0]];
        r = c.r, g = c.g, b = c.b;
    }
    // Full 8-bit colour comes back as 65280, not 65535, since the low byte is gone. Coding the
    // result again gives the same 8-bit value.
    p.red = static_cast<uint16_t>(r * 256);
    p.green = static_cast<uint16_t>(g * 256);
    p.blue = static_cast<uint16_t>(b * 256);
    return p;
}

// The mode is held in bits 2 and 3: flags 0x08 give 2 and 0x0C give 3.
int Mode_Of(uint16_t flags) { return (flags >> 2) & 3; }

} // namespace

// 30 kpps gives 933. Raising a speed of 0 to 1 avoids a division by zero.
uint16_t Point_Period(uint32_t kpps) { return static_cast<uint16_t>(28000000u / (std::max<uint32_t>(kpps, 1) * 1000u)); }

// Both divisions truncate. Period 933 gives 30 again, but 300 kpps is stored as 93 and comes back
// as 301, so high speeds may not survive a round trip unchanged.
uint32_t Scan_Speed_Of_Period(uint16_t period) { return period == 0 ? 1 : 28000000u / period / 1000u; }

size_t Build_Animation_Image(std::vector<uint8_t>& image, int position) {
    image.clear();
    const int ids = Animation_Id_Count();
    const bool full = position < 0;
    // The image is already cleared here, so a position past the list leaves it empty. A full build
    // with no IDs goes on and yields header, palette and settings with a count of 0.
    if (!full && position >= ids) return 0;
    std::vector<uint8_t> entries, frameTable, points;
    std::vector<size_t> entryOffsets, frameOffsets;
    const int first = full ? 0 : position, last = full ? ids - 1 : position;
    for (int k = first; k <= last; ++k) {
        AnimationSlot& s = AnimationSlots[AnimationIds[k]];
        // Spreads the animations evenly over the DMX range: four IDs get 0, 63, 127 and 191. A
        // single-animation build also updates its slot, with the value of its place in the whole
        // list.
        s.dmx_value = static_cast<uint16_t>(k * 255 / ids);
        Put16(entries, s.dmx_value);
        Put16(entries, s.frame_count);
        Put16(entries, Point_Period(s.scan_speed));
        Put16(entries, s.time_per_frame);
        // A single-animation image carries flags 0 and therefore 6-byte points, whatever the
        // slot's own mode; First_Image_Frame relies on this.
        Put16(entries, full ? s.flags : 0);
        entryOffsets.push_back(entries.size());
        // For now the offset counts from the start of the frame table, because that table's place
        // depends on how many entries precede it. The remembered position lets it be corrected
        // once all sizes are known.
        Put32(entries, static_cast<uint32_t>(frameTable.size()));
        const int mode = full ? Mode_Of(s.flags) : 0;
        for (uint32_t f = 0; f < s.frame_count && f < kAnimationFrames; ++f) {
            const AnimationFrame& frame = s.frames[f];
            Put16(frameTable, frame.point_count);
            frameOffsets.push_back(frameTable.size());
            Put32(frameTable, static_cast<uint32_t>(points.size()));
            for (uint32_t i = 0; i < frame.point_count && i < frame.points.size(); ++i) Code_Point(points, frame.points[i], mode);
        }
    }
    const uint32_t n = full ? static_cast<uint32_t>(ids) : 1;
    const uint32_t palette = full ? kAnimationPaletteBytes : 0, settings = full ? kAnimationSettingsBytes : 0;
    const uint32_t tableStart = kAnimationHeaderBytes + palette + settings;
    const uint32_t frameStart = tableStart + static_cast<uint32_t>(entries.size());
    const uint32_t pointStart = frameStart + static_cast<uint32_t>(frameTable.size());
    // Turns the section offsets into image offsets. With one animation of one 10-point frame, the
    // entry table starts at 18, the frame table at 32 and the points at 38, and the image is 98
    // bytes long.
    for (size_t at : entryOffsets) Set32(entries, at, Get32(&entries[at]) + frameStart);
    for (size_t at : frameOffsets) Set32(frameTable, at, Get32(&frameTable[at]) + pointStart);

    Put32(image, kAnimationImageMagic);
    Put32(image, kAnimationHeaderBytes);
    Put32(image, kAnimationHeaderBytes + palette);
    Put32(image, tableStart);
    Put16(image, n);
    if (full) {
        // These blocks must fill exactly the sizes used for tableStart: 256 colours of 3 bytes are
        // 768, and five 16-bit values plus the 100-byte tail are 110. One value more would shift
        // everything behind it away from its offset.
        for (const PaletteColour& c : Standard_Ilda_Palette()) image.insert(image.end(), {c.r, c.g, c.b});
        for (uint32_t w : {4u, 8u, 50u, 250u}) Put16(image, w);
        Put16(image, 0);
        image.insert(image.end(), kAnimationSettingsTail.begin(), kAnimationSettingsTail.end());
    }
    image.insert(image.end(), entries.begin(), entries.end());
    image.insert(image.end(), frameTable.begin(), frameTable.end());
    image.insert(image.end(), points.begin(), points.end());
    return image.size();
}

int Read_Animation_Image(const uint8_t* image, size_t length) {
    if (length < kAnimationHeaderBytes || Get32(image) != kAnimationImageMagic) return 1;
    // Offsets and counts are widened to 64 bits so that an offset near 2^32 plus a table size
    // cannot wrap round and pass the range checks.
    const uint64_t n = Get16(image + 16);
    const uint64_t table = Get32(image + 12);
    if (n > kAnimationSlotCount || table + kAnimationEntryBytes * n > length) return 1;
    // Everything is checked before any slot changes.
    for (uint64_t i = 0; i < n; ++i) {
        const uint8_t* e = image + table + kAnimationEntryBytes * i;
        const uint64_t frames = Get16(e + 2), frameTable = Get32(e + 10);
        if (frames > kAnimationFrames || frameTable + kAnimationFrameEntryBytes * frames > length) return 1;
        const uint64_t bytes = Point_Bytes_Of(static_cast<uint16_t>(Get16(e + 8)));
        for (uint64_t f = 0; f < frames; ++f) {
            const uint8_t* fe = image + frameTable + kAnimationFrameEntryBytes * f;
            if (Get32(fe + 2) + bytes * Get16(fe) > length) return 1;
        }
    }
    // Animation i goes into slot i, and slots from n on keep their contents. This pass follows the
    // offsets without checking them again, so any new field read here needs its check in the loop
    // above.
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* e = image + table + kAnimationEntryBytes * i;
        AnimationSlot& s = AnimationSlots[i];
        s.dmx_value = static_cast<uint16_t>(Get16(e));
        s.frame_count = Get16(e + 2);
        s.scan_speed = Scan_Speed_Of_Period(static_cast<uint16_t>(Get16(e + 4)));
        s.time_per_frame = Get16(e + 6);
        s.flags = static_cast<uint16_t>(Get16(e + 8));
        const int mode = Mode_Of(s.flags);
        const uint32_t bytes = Point_Bytes_Of(s.flags);
        s.total_points = 0;
        for (uint32_t f = 0; f < s.frame_count; ++f) {
            const uint8_t* fe = image + Get32(e + 10) + kAnimationFrameEntryBytes * f;
            AnimationFrame& frame = s.frames[f];
            frame.point_count = Get16(fe);
            frame.points.resize(frame.point_count);
            const uint8_t* q = image + Get32(fe + 2);
            for (uint32_t p = 0; p < frame.point_count; ++p, q += bytes) frame.points[p] = Decode_Point(q, mode);
            s.total_points += frame.point_count;
        }
    }
    Recount_Animation_Points();
    return 0;
}

bool First_Image_Frame(const uint8_t* image, size_t length, std::vector<NetPoint>& points) {
    points.clear();
    if (length < kAnimationHeaderBytes) return false;
    const uint64_t entry = Get32(image + 12);
    // An image without animations, or whose first one has no frames, is readable: the result is
    // true with no points. On false the list is empty too, as decoding starts only after the last
    // check.
    if (Get16(image + 16) == 0) return true;
    if (entry + kAnimationEntryBytes > length) return false;
    if (Get16(image + entry + 2) == 0) return true;
    const uint64_t frame = Get32(image + entry + 10);
    if (frame + kAnimationFrameEntryBytes > length) return false;
    const uint64_t count = Get16(image + frame), at = Get32(image + frame + 2);
    if (at + 6 * count > length) return false;
    for (uint64_t p = 0; p < count; ++p) points.push_back(Decode_Point(image + at + 6 * p, 0));
    return true;
}

std::string Frame_C_Source(const AnimationFrame& frame) {
    std::vector<uint8_t> bytes;
    // The smallest of the three limits applies, so a point_count larger than the stored points
    // cannot read past them. At the cap the array has 5333 × 6 = 31,998 bytes.
    const uint32_t count = std::min<uint32_t>({frame.point_count, static_cast<uint32_t>(frame.points.size()), kCSourcePoints});
    for (uint32_t i = 0; i < count; ++i) Code_Point(bytes, frame.points[i], 0);
    char buf[64];
    std::snprintf(buf, sizeof buf, "const unsigned char Laser_Frame[%i] = {\r\n", static_cast<int>(bytes.size()));
    std::string text = buf;
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buf, sizeof buf, "0x%02X", bytes[i]);
        text += buf;
        if (i + 1 < bytes.size()) text += ",";
        // Lines break after 32 bytes regardless of point limits, so a 6-byte point may continue on
        // the next line.
        if ((i + 1) % 32 == 0) text += "\r\n";
    }
    return text + "};\r\n";
}

std::string Sd_Card_File_Name(int position) {
    char buf[16];
    // Three digits are a minimum: 7 gives "007" and 1000 gives "1000".
    std::snprintf(buf, sizeof buf, "%03d", position);
    return buf;
}

std::string Animation_Write_Refusal(int32_t slot, size_t length) {
    // This must come first, since the slot indexes NetDevices right after it.
    if (slot < 0 || slot >= kDeviceSlots) return "No interface selected!";
    const NetDevice& d = NetDevices[slot];
    // Only the sectored flash has the animation area from 0x08020000; on the paged layout
    // pages 5 to 7 lie inside the first 32 KB, which must never be erased.
    if (d.flash_layout != 2) return "This interface cannot store animations!";
    // The write erases both flash copies and refills them from NVMY_Data, so at least one copy
    // must have been marked usable.
    if ((d.data_set_status & (Data_Set_Use_A | Data_Set_Use_B)) == 0)
        return "The interface holds no valid data set, animations not written!";
    // The room is 0x5F800 - 2048 = 389,120 bytes; a longer image would run into the second
    // data-set copy.
    if (length > kAnimationFlashImageRoom) return "Animations too large for the interface!";
    return {};
}

int Write_Animations_To_Device(int32_t slot, const uint8_t* image, size_t length) {
    if (!Animation_Write_Refusal(slot, length).empty()) return 1;
    NetDevice& d = NetDevices[slot];
    const int32_t handle = Get_Slot_Handle(slot);
    std::vector<uint8_t> area;
    try {
        // Allocated before anything is sent, so running out of memory leaves the device untouched.
        // Bytes not filled later stay 0xFF, the value of erased flash.
        area.assign(kAnimationFlashArea, 0xFF);
    } catch (const std::bad_alloc&) {
        return 1;
    }
    // Decided once, before the first control record, so that a change of operating_state during
    // the write cannot drop the matching record at the end.
    const bool standAlone = d.operating_state != 1;
    if (standAlone) {
        ControlRecord r;
        r.set_values[3] = 1;
        Send_Device_Control(slot, r);
    }
    ZF_Stop_Frame(handle);
    ZF_Get_Buffer_Status(handle, 2000, nullptr, nullptr);
    // The mode is 0 for the whole flash sequence. No path returns between here and the restore
    // below, and an added early return would leave it at 0.
    const uint8_t mode = d.connection_mode;
    d.connection_mode = 0;
    Driver_Sleep_Ms(100);

    // The data set goes to both ends of the area with the image between them, because the sectors
    // erased below contain both copies.
    std::copy(d.NVMY_Data.begin(), d.NVMY_Data.end(), area.begin());
    std::copy(d.NVMY_Data.begin(), d.NVMY_Data.end(), area.begin() + kAnimationFlashDataSetB);
    std::copy(image, image + length, area.begin() + kAnimationFlashImageOffset);

    int result = Flash_Unlock(slot, 3);
    // Three sectors of 131,072 bytes make up the 393,216-byte area. Each is erased, written and
    // verified before the next, and a failure ends the loop, so the first copy in sector 5 is back
    // in place before sector 7 with the second is erased.
    for (uint32_t i = 0; i < 3 && result == 0; ++i) {
        result = Flash_Erase_Page(slot, static_cast<uint16_t>(5 + i), 3, 1);
        if (result == 0)
            result = Flash_Write_Verify(slot, area.data() + i * 131072, 131072, kAnimationFlashAddress + i * 131072);
    }
    const int locked = Flash_Lock(slot, 3); // locked again whatever went before
    // The lock's result counts only when all went well before; otherwise the earlier failure is
    // returned.
    if (result == 0) result = locked;

    d.connection_mode = mode;
    if (standAlone) {
        ControlRecord r;
        r.set_values[3] = 0xFFFF;
        Send_Device_Control(slot, r);
    }
    return result;
}

} // namespace zellforn
