/*
 * Turns a live show into its file bytes and back. Writing puts down an 18-byte head, the slot
 * table and two strings. Reading finds the version from the first eight bytes, checks the table's
 * head and length before it touches the target, converts old slots to the current layout and takes
 * the strings last. A single read position runs through all of it, so the fields must be read in
 * file order. Reading reports bad bytes as a returned text, while writing raises an error for a
 * string that is too long.
 */
#include "editor/live/LiveShowFile.h"

#include "platform/vb/VbError.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// On a little-endian machine a version-2 slot lies in memory as it lies in the file (57
// int16, no padding): the table of 370 KB is copied as a whole instead of value by value.
constexpr bool kSlotsAsInFile =
    std::endian::native == std::endian::little && sizeof(LiveKeySlot) == kLiveKeySlotWerte * sizeof(int16_t);

// Holds a view, not a copy, so the bytes must outlive the reader. Only Text checks its own bounds:
// before I16, I32 and Slots the caller has to ask Rest for the full length.
class LiveLeser {
public:
    explicit LiveLeser(std::string_view b, std::size_t pos = 0) : b_(b), pos_(pos) {}
    // The position is compared first because the subtraction is unsigned and would wrap to a huge
    // number if the position lay past the end.
    bool Rest(std::size_t n) const { return pos_ <= b_.size() && b_.size() - pos_ >= n; }
    int16_t I16() {
        // Read as unsigned bytes, since a signed char above 127 would spread its sign over the
        // high byte. FF FF gives 255 | 65280 = 65535, which the cast turns into -1.
        const auto* p = reinterpret_cast<const unsigned char*>(b_.data() + pos_);
        pos_ += 2;
        return static_cast<int16_t>(p[0] | (p[1] << 8));
    }
    int32_t I32() {
        const auto* p = reinterpret_cast<const unsigned char*>(b_.data() + pos_);
        pos_ += 4;
        return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                    (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
    }
    // A string with its int16 length; false when the length is negative or runs past the end.
    bool Text(std::string& s) {
        if (!Rest(2)) return false;
        const int16_t n = I16();
        if (n < 0 || !Rest(static_cast<std::size_t>(n))) return false;
        s.assign(b_.data() + pos_, static_cast<std::size_t>(n));
        pos_ += static_cast<std::size_t>(n);
        return true;
    }
    // `n` whole version-2 slots, in the file's order of values.
    void Slots(LiveKeySlot* to, std::size_t n) {
        if constexpr (kSlotsAsInFile) {
            std::memcpy(to, b_.data() + pos_, n * sizeof(LiveKeySlot));
            pos_ += n * sizeof(LiveKeySlot);
        } else {
            for (std::size_t s = 0; s < n; ++s)
                for (int16_t& v : to[s]) v = I16();
        }
    }

private:
    std::string_view b_;
    std::size_t pos_;
};

void PutI16(std::string& out, int16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((static_cast<uint16_t>(v) >> 8) & 0xFF));
}
void PutI32(std::string& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
}
void PutText(std::string& out, const std::string& s) {
    // The length field is an int16, so 32767 is the largest it can hold. When this raises, the
    // buffer already contains the head and the slots.
    if (s.size() > 32767) vb::Raise(vb::ErrInvalidCall);
    PutI16(out, static_cast<int16_t>(s.size()));
    out += s;
}

} // namespace

std::string LiveShowBytes(const LiveShow& Show) {
    std::string out;
    LiveShowBytes(Show, out);
    return out;
}

void LiveShowBytes(const LiveShow& Show, std::string& out) {
    out.clear();
    const long n = static_cast<long>(Show.Slots.Count());
    // 18 is 8 version bytes + 2 + 4 + 4; 114 is 57 values of 2 bytes; 4 is the two length fields.
    // A full table of 3251 slots takes 370614 bytes.
    out.reserve(18 + static_cast<std::size_t>(n) * 114 + 4 + Show.Name.size() + Show.Ordner.size());
    out.append(8, '\x02');
    PutI16(out, 1);
    PutI32(out, static_cast<int32_t>(n));
    // An empty table is not asked for its lower bound; 0 is written for it.
    PutI32(out, static_cast<int32_t>(n > 0 ? Show.Slots.LBound() : 0));
    if constexpr (kSlotsAsInFile) {
        if (n > 0) out.append(reinterpret_cast<const char*>(Show.Slots.data()), static_cast<std::size_t>(n) * sizeof(LiveKeySlot));
    } else {
        for (const LiveKeySlot& s : Show.Slots)
            for (int16_t v : s) PutI16(out, v);
    }
    PutText(out, Show.Name);
    PutText(out, Show.Ordner);
}

std::string LiveShowAusBytes(std::string_view Bytes, LiveShow& Neu) {
    if (Bytes.size() > kLiveShowMaxBytes) return "the file is larger than any live show";
    // All of the first eight bytes 1 or 2: a versioned file; anything else is version 0.
    int version = 0;
    if (Bytes.size() >= 8) {
        // The first byte gives the version and the loop only rejects other values. A version-0
        // file starts with the int16 1, bytes 01 00, so its second byte already sends it back to
        // 0.
        version = static_cast<unsigned char>(Bytes[0]);
        for (std::size_t i = 0; i < 8; ++i)
            if (Bytes[i] != 1 && Bytes[i] != 2) version = 0;
    }
    LiveLeser in(Bytes, version == 0 ? 0 : 8);
    if (!in.Rest(10)) return "the file ends inside its header";
    if (in.I16() != 1) return "the slot table is not one-dimensional";
    const int32_t n = in.I32();
    const int32_t untergrenze = in.I32();
    if (untergrenze != 0) return "the slot table does not start at 0";
    // Version 2 needs the exact count because its table is copied below with the fixed size,
    // whatever n says. The upper limit for older files keeps the slot index inside the table.
    if (version == 2 ? n != kLiveShowSlots : (n < 0 || n > kLiveShowSlots))
        return "the slot table has " + std::to_string(n) + " slots";
    const std::size_t werte = version == 2 ? kLiveKeySlotWerte : version == 1 ? 56 : kLiveKeySlotAltWerte;
    if (!in.Rest(static_cast<std::size_t>(n) * werte * 2)) return "the file ends inside its slots";

    Neu.Slots.ReDim(0, kLiveShowSlots - 1);
    if (version == 2) {
        in.Slots(Neu.Slots.data(), kLiveShowSlots);
    } else {
        for (long s = 0; s < n; ++s) {
            LiveKeySlot& z = Neu.Slots(s);
            z.fill(0);
            int16_t o[kLiveKeySlotWerte] = {};
            for (std::size_t k = 0; k < werte; ++k) o[k] = in.I16();
            // Version 1 lacks the value at index 55: 0 to 54 keep their place, 55 is set to 12 and
            // the old 55 moves to 56.
            if (version == 1) {
                for (std::size_t k = 0; k <= 54; ++k) z[k] = o[k];
                z[55] = 12;
                z[56] = o[55];
            } else {
                // Version 0 keeps 0 to 11 and moves its last seven values, 12 to 18, to 48 to 54.
                // Indexes 12 to 47 stay 0 from the fill.
                for (std::size_t k = 0; k <= 11; ++k) z[k] = o[k];
                z[48] = o[12];
                z[49] = o[13];
                for (std::size_t k = 0; k < 5; ++k) z[50 + k] = o[14 + k];
                z[55] = 12;
                z[56] = 0;
            }
        }
        // The slots an old file does not hold get a new slot's values: set in the first, then
        // copied in blocks that double (a dozen copies instead of one per slot).
        if (n < kLiveShowSlots) {
            LiveKeySlot* const neu = Neu.Slots.data() + n;
            neu->fill(0);
            NeueLiveTasteWerte(*neu);
            const std::size_t anzahl = static_cast<std::size_t>(kLiveShowSlots - n);
            // With 251 slots missing, the finished part grows 1, 2, 4 up to 128, and the last copy
            // takes the remaining 123. A block is never longer than the finished part, so source
            // and target do not overlap.
            for (std::size_t fertig = 1; fertig < anzahl;) {
                const std::size_t mehr = std::min(fertig, anzahl - fertig);
                std::memcpy(neu + fertig, neu, mehr * sizeof(LiveKeySlot));
                fertig += mehr;
            }
        }
    }
    if (!in.Text(Neu.Name)) return "the show name is cut off";
    if (!in.Text(Neu.Ordner)) return "the folder name is cut off";
    return {};
}
