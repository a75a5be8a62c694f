/*
 * Packs a picture box's pixels behind a ten-byte header and writes such a string back into a box.
 * Numbers and pixels are copied as raw memory, so both directions must agree on the offsets 0, 4,
 * 8 and 10 and on the byte order. Each limits its copy to the bytes its source really holds.
 */
#include "editor/shows/Bitmap2String.h"

#include "platform/forms/Containers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
constexpr std::size_t kBildKopf = 10;
constexpr int16_t kBitsProPixel = 32;
} // namespace

namespace Bitmap2String {

std::string Bitmap2String(rt::PictureBox& Quelle) {
    const gfx::Image& bild = Quelle.Image();
    const int32_t hoehe = bild.Height();
    const int32_t breite = bild.Width();
    const int16_t bytesProPixel = kBitsProPixel / 8;
    const std::vector<std::uint8_t> bits = Quelle.ImageBits();
    // A picture 2 high and 3 wide counts 2 * 3 * 4 = 24 bytes, giving a string of 34; fewer are
    // copied if the box delivers fewer.
    const std::size_t n = std::min(bits.size(), static_cast<std::size_t>(hoehe) * static_cast<std::size_t>(breite) *
                                                    static_cast<std::size_t>(bytesProPixel));
    std::string out(kBildKopf + n, '\0');
    std::memcpy(out.data(), &hoehe, 4);
    std::memcpy(out.data() + 4, &breite, 4);
    std::memcpy(out.data() + 8, &bytesProPixel, 2);
    if (n) std::memcpy(out.data() + kBildKopf, bits.data(), n);
    return out;
}

void String2Bitmap(std::string& Bild, rt::PictureBox& Ziel) {
    Ziel.Refresh();
    Ziel.Cls();
    // A string too short for the header leaves the box cleared, and the subtraction below cannot
    // wrap.
    if (Bild.size() >= kBildKopf) {
        int32_t hoehe = 0, breite = 0;
        int16_t bytesProPixel = 0;
        std::memcpy(&hoehe, Bild.data(), 4);
        std::memcpy(&breite, Bild.data() + 4, 4);
        std::memcpy(&bytesProPixel, Bild.data() + 8, 2);
        // The header only counts the bytes; a negative part counts none.
        int64_t anzahl = 0;
        if (hoehe > 0 && breite > 0 && bytesProPixel > 0)
            anzahl = static_cast<int64_t>(hoehe) * breite * bytesProPixel;
        // A header counting 24 bytes with only 20 behind it yields 20.
        const std::size_t n = static_cast<std::size_t>(std::min<int64_t>(anzahl, static_cast<int64_t>(Bild.size() - kBildKopf)));
        if (n) Ziel.SetImageBits(reinterpret_cast<const std::uint8_t*>(Bild.data()) + kBildKopf, n);
    }
    Ziel.Refresh();
}

} // namespace Bitmap2String
