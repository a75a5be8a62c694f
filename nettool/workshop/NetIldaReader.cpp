/*
 * Walks an ILDA file section by section and turns its frames into points with 16-bit colours. A
 * frame goes either into the animation slot or, coded as a record, to the end of a projector's
 * store. Colour sections produce no frame themselves: a palette stays in force until its entries
 * are replaced, while a true colour table serves the next frame only. Reading ends at the first
 * short read or the first section that fails a check, and what was delivered before remains.
 */
#include "nettool/workshop/NetIldaReader.h"

#include "nettool/workshop/FrameStore.h"
#include "nettool/workshop/IldaPalettes.h"
#include "platform/vb/Paths.h"

#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace zellforn {
namespace {

struct Rgb16 {
    uint16_t r = 0, g = 0, b = 0;
};
using PaletteTable = std::array<Rgb16, 256>;

// Entries not set here stay black. Colour bytes are scaled by 256, so 255 becomes 65280, the same
// scaling that is used for colours read from the file.
PaletteTable Palette_For(int load_mode) {
    PaletteTable t{};
    auto level = [](uint8_t v) { return static_cast<uint16_t>(v * 256); };
    if (load_mode == 0) {
        const auto& p = Standard_Ilda_Palette();
        for (int i = 0; i < 256; ++i) t[i] = {level(p[i].r), level(p[i].g), level(p[i].b)};
    } else if (load_mode == 1) {
        const auto& p = Short_Ilda_Palette();
        for (int i = 0; i < 64; ++i) t[i] = {level(p[i].r), level(p[i].g), level(p[i].b)};
    }
    return t;
}

// The file through a cursor; a read that would pass its end reads nothing.
class IldaFile {
public:
    explicit IldaFile(const std::string& path) : in_(vb::NativePath(path), std::ios::binary) {}
    bool Open() const { return static_cast<bool>(in_); }
    bool Read(uint8_t* out, size_t n) {
        if (n == 0) return true;
        in_.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
        // A short read may leave part of the bytes in `out`, so the buffer counts only when this
        // is true. The stream then stays failed, and later reads of one byte or more fail too.
        return static_cast<size_t>(in_.gcount()) == n;
    }

private:
    std::ifstream in_;
};

const char* const kTooManyFrames = "Too many frames in file!";
const char* const kDifferentCount = "Different number of points in RGB- and data-frame!";
const char* const kIllegalColours = "ILDA color palette: illegal number of colors!";
const char* const kUnknownFormat = "ILDA file: unknown format code!";
const char* const kFrameTooLarge = "ILDA file: frame too large, reading stopped!";
const char* const kTableTooLarge = "ILDA file: damaged color table, reading stopped!";

NetPoint Point_At(uint16_t x, uint16_t y) {
    NetPoint p;
    // Moves the signed file coordinates into the unsigned range: x -32768 becomes 0 and 0 becomes
    // 32768. The y axis is turned over as well, so 32767 becomes 0 and -32768 becomes 65535.
    p.x = static_cast<uint16_t>(static_cast<int16_t>(x) + 32768);
    p.y = static_cast<uint16_t>(32767 - static_cast<int16_t>(y));
    return p;
}

} // namespace

// The caller must make sure that `width` bytes remain, as there is no end to check against here.
// The bytes 0x01 0x2C give 300.
int Read_Big_Endian(const uint8_t*& cursor, uint32_t& value, int width) {
    value = 0;
    for (int i = 0; i < width; ++i) value = (value << 8) | *cursor++;
    return 0;
}

int Read_Ilda_File(int projector, const std::string& path, AnimationSlot* slot, int load_mode, const WorkshopMessage& say) {
    PaletteTable palette = Palette_For(load_mode);
    std::vector<uint8_t> work(kIldaWorkBuffer);
    std::optional<std::vector<Rgb16>> trueColours;
    uint32_t framesMet = 0;
    // Done before the path is looked at, so an empty path or a file that can't be opened leaves an
    // empty slot.
    if (slot) slot->frame_count = 0;
    if (path.empty()) return 0;
    IldaFile file(path);
    if (!file.Open()) return 0;

    auto tell = [&](const char* text) {
        if (say) say(text);
    };
    std::vector<NetPoint> points;
    for (;;) {
        uint8_t header[32];
        // Only the 12 bytes shared by the section kinds are read first. A true colour table has
        // its data directly behind them, while frames and palettes have 20 more header bytes.
        if (!file.Read(header, 12)) break;
        if (std::memcmp(header, "ILDA", 4) != 0) continue;
        const uint8_t format = header[7];
        const uint8_t* cursor = header + 8;
        uint32_t length = 0;
        Read_Big_Endian(cursor, length, 4);

        if (format == 0 || format == 1 || format == 5) {
            if (!file.Read(header + 12, 20)) break;
            cursor = header + 24;
            uint32_t count = 0;
            Read_Big_Endian(cursor, count, 2);
            if (count == 0) continue; // the closing header; a file may hold more after it
            // The table is indexed by point number further down, so its size must equal the point
            // count.
            if (trueColours && trueColours->size() != count) {
                tell(kDifferentCount);
                break;
            }
            // Format 1 has x, y, status and colour index; format 0 has a z value before the
            // status, which is ignored; format 5 has blue, green and red in place of the index.
            const size_t record = format == 1 ? 6 : 8;
            // The buffer holds 6250 points of 8 bytes or 8333 of 6 bytes.
            if (count * record > work.size()) {
                tell(kFrameTooLarge);
                break;
            }
            if (!file.Read(work.data(), count * record)) break;
            points.assign(count, NetPoint{});
            const uint8_t* p = work.data();
            for (uint32_t n = 0; n < count; ++n, p += record) {
                const uint8_t* q = p;
                uint32_t x = 0, y = 0;
                Read_Big_Endian(q, x, 2);
                Read_Big_Endian(q, y, 2);
                NetPoint& pt = points[n];
                pt = Point_At(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
                const uint8_t status = format == 0 ? p[6] : p[4];
                if (status & 0x40) continue; // blanked: black
                if (format == 5) {
                    pt.blue = static_cast<uint16_t>(p[5] * 256);
                    pt.green = static_cast<uint16_t>(p[6] * 256);
                    pt.red = static_cast<uint16_t>(p[7] * 256);
                } else {
                    // A true colour table takes precedence over the palette. The palette index is
                    // a single byte and so can't leave the 256 entries.
                    const Rgb16 c = trueColours ? (*trueColours)[n] : palette[format == 0 ? p[7] : p[5]];
                    pt.red = c.r;
                    pt.green = c.g;
                    pt.blue = c.b;
                }
            }
            // Counts frames the slot has no room for as well, which is what the message after the
            // loop depends on.
            ++framesMet;
            if (slot) {
                if (slot->frame_count < kAnimationFrames) {
                    AnimationFrame& f = slot->frames[slot->frame_count++];
                    f.point_count = count;
                    f.points = points;
                }
            } else {
                size_t recordLength = 0;
                // The work buffer can be reused for the record because the points have already
                // been moved out of it. A frame that needs more room is stored with the points
                // that fitted.
                Encode_Frame_Record(points.data(), count, work.data(), work.size(), recordLength);
                Append_Memory_Frame(projector, work.data(), recordLength);
            }
            trueColours.reset();
        } else if (format == 2) {
            if (!file.Read(header + 12, 20)) break;
            cursor = header + 24;
            uint32_t count = 0;
            Read_Big_Endian(cursor, count, 2);
            if (count < 2 || count > 255) {
                tell(kIllegalColours);
                break;
            }
            if (!file.Read(work.data(), count * 3)) break;
            // Replaces the first `count` entries only; those above keep their earlier colours. At
            // most 255 entries, 765 bytes, fit both the buffer and the table.
            for (uint32_t i = 0; i < count; ++i)
                palette[i] = {static_cast<uint16_t>(work[i * 3] * 256), static_cast<uint16_t>(work[i * 3 + 1] * 256),
                              static_cast<uint16_t>(work[i * 3 + 2] * 256)};
            trueColours.reset();
        } else if (format == 3) {
            // Dropped before the new table is checked, so an old one can't reach a later frame.
            trueColours.reset();
            if (length > work.size()) {
                tell(kTableTooLarge);
                break;
            }
            if (!file.Read(work.data(), length)) break;
            uint32_t colours = 0;
            if (length >= 4) {
                const uint8_t* q = work.data();
                Read_Big_Endian(q, colours, 4);
            }
            // The length covers a 4-byte count and 3 bytes per colour: 304 bytes hold up to 100
            // colours. Dividing the length avoids the overflow that multiplying a large count from
            // the file could cause.
            if (length < 4 || colours > (length - 4) / 3) {
                tell(kTableTooLarge);
                break;
            }
            std::vector<Rgb16> table(colours);
            for (uint32_t i = 0; i < colours; ++i) {
                const uint8_t* c = work.data() + 4 + i * 3;
                table[i] = {static_cast<uint16_t>(c[0] * 256), static_cast<uint16_t>(c[1] * 256),
                            static_cast<uint16_t>(c[2] * 256)};
            }
            trueColours = std::move(table);
        } else {
            // The size of such a section isn't known, so the next one can't be located and reading
            // stops.
            tell(kUnknownFormat);
            break;
        }
    }
    if (slot && framesMet > kAnimationFrames) tell(kTooManyFrames);
    return 0;
}

} // namespace zellforn
