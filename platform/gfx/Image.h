#pragma once
// A pixel buffer (0x00RRGGBB, rows top-down, no padding) with file load/save and the raw
// bitmap bits of a 32-bpp device bitmap.
//
// An image of one colour holds no pixel buffer: a new image, one filled or resized in the
// colour it has, and copies of such an image only keep the colour. The buffer is allocated at
// the first access to the pixels (Data, Row, Set), so the surfaces of windows that are never
// drawn on or shown cost neither memory nor time. That first access may come through a const
// reader, so an image must not be read from two threads at once.
//
// Once it has a buffer, an image remembers which areas were written since every pixel had its
// colour: writers that say where they write (DrawArea) add their rectangle, any other write
// access (Data, Row) counts as the whole image. Filled again in that colour (a surface cleared
// after a few lines were drawn on it), only those areas are put back and the buffer stays.
#include "platform/gfx/Color.h"

#include <cstddef>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace gfx {

class Image {
public:
    Image() = default;
    Image(int width, int height, Pixel fill = 0);

    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    bool Empty() const noexcept { return width_ <= 0 || height_ <= 0; }

    // Write access without an area: the whole image counts as written.
    Pixel* Data() {
        Materialise();
        drawnAll_ = true;
        return pixels_.data();
    }
    const Pixel* Data() const {
        Materialise();
        return pixels_.data();
    }
    Pixel* Row(int y) { return Data() + static_cast<std::size_t>(y) * width_; }
    const Pixel* Row(int y) const { return Data() + static_cast<std::size_t>(y) * width_; }

    bool Contains(int x, int y) const noexcept { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Unchecked access; use Contains first.
    Pixel At(int x, int y) const noexcept {
        return uniform_ ? fill_ : pixels_[static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)];
    }
    void Set(int x, int y, Pixel p) { DrawRow(y, x, x + 1)[x] = p; }
    // The pixels, for writing only inside [x0, x1) x [y0, y1) (clipped to the image): that
    // area counts as written, the rest keeps what it was known to hold.
    Pixel* DrawArea(int x0, int y0, int x1, int y1) {
        Materialise();
        MarkDrawn(x0, y0, x1, y1);
        return pixels_.data();
    }
    // The pixels, for writing only inside an area a DrawArea call marked already (a path of
    // many lines marks the box around them all once).
    Pixel* MarkedPixels() {
        Materialise();
        return pixels_.data();
    }
    // Row y, for writing only its pixels [x0, x1) (DrawArea of that span).
    Pixel* DrawRow(int y, int x0, int x1) { return DrawArea(x0, y, x1, y + 1) + static_cast<std::size_t>(y) * width_; }
    // Whether every pixel has one colour.
    bool OneColour() const noexcept { return uniform_ || (!drawnAll_ && drawnCount_ == 0); }

    void Fill(Pixel p);
    // Sets [x0, x1) x [y0, y1) (clipped to the image) to p.
    void FillRect(int x0, int y0, int x1, int y1, Pixel p);
    // Takes src's pixels (an image of the same size in one colour: a fill).
    void Assign(const Image& src);
    // New size; the content stays at the top left, new area gets `fill`.
    void Resize(int width, int height, Pixel fill);
    // Copies `src` to (dx, dy), clipped to this image.
    void CopyFrom(const Image& src, int dx, int dy);
    // Copies the rectangle [x0, x1) x [y0, y1) of `src` (same size as this) into this.
    void CopyRect(const Image& src, int x0, int y0, int x1, int y1);

    bool operator==(const Image& o) const;

    // Files. Paths are the system's (Windows-1252, backslashes allowed).
    // Load reads BMP, JPG, GIF (first frame) and PNG; a missing file raises error 53, a file
    // that is no readable picture raises 481.
    static Image Load(std::string_view vbPath);
    static Image Decode(const std::uint8_t* data, std::size_t size);
    // BMP: 24 bits per pixel, bottom-up rows, as the language's SavePicture writes it.
    std::vector<std::uint8_t> EncodeBmp() const;
    std::vector<std::uint8_t> EncodePng() const;
    // Raise error 75 when the file cannot be written.
    void SaveBmp(std::string_view vbPath) const;
    void SavePng(std::string_view vbPath) const;

    // Raw bitmap bits: 32 bpp, rows top-down, bytes B,G,R,0 (Width*Height*4 bytes).
    std::vector<std::uint8_t> Bits() const;
    // Takes Width*Height*4 bytes in the same layout; a shorter buffer raises error 5.
    void SetBits(const std::uint8_t* data, std::size_t size);

private:
    std::size_t Count() const noexcept { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_); }
    // Allocates the buffer (every pixel the image's colour) when it has none yet.
    void Materialise() const {
        if (uniform_) MaterialiseBuffer();
    }
    void MaterialiseBuffer() const;
    void MarkDrawn(int x0, int y0, int x1, int y1) noexcept;
    // Sets [x0, x1) x [y0, y1) (inside the image) to p without marking it.
    void FillRows(int x0, int y0, int x1, int y1, Pixel p);

    struct Area {
        int x0, y0, x1, y1;
    };
    static constexpr int kDrawnAreas = 8;

    int width_ = 0;
    int height_ = 0;
    // While uniform_, every pixel is fill_ and pixels_ holds none (it may keep its capacity).
    // Otherwise every pixel outside the drawn areas is fill_ (nothing known with drawnAll_).
    mutable std::vector<Pixel> pixels_;
    mutable bool uniform_ = true;
    mutable bool drawnAll_ = false;
    mutable int drawnCount_ = 0;
    mutable std::array<Area, kDrawnAreas> drawn_{};
    Pixel fill_ = 0;
};

} // namespace gfx
