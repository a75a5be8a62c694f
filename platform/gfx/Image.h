#pragma once
// A pixel buffer (0x00RRGGBB, rows top-down, no padding) with file load/save and the raw
// bitmap bits of a 32-bpp device bitmap.
#include "platform/gfx/Color.h"

#include <cstddef>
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

    Pixel* Data() noexcept { return pixels_.data(); }
    const Pixel* Data() const noexcept { return pixels_.data(); }
    Pixel* Row(int y) noexcept { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Pixel* Row(int y) const noexcept { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

    bool Contains(int x, int y) const noexcept { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Unchecked access; use Contains first.
    Pixel At(int x, int y) const noexcept { return Row(y)[x]; }
    void Set(int x, int y, Pixel p) noexcept { Row(y)[x] = p; }

    void Fill(Pixel p);
    // New size; the content stays at the top left, new area gets `fill`.
    void Resize(int width, int height, Pixel fill);
    // Copies `src` to (dx, dy), clipped to this image.
    void CopyFrom(const Image& src, int dx, int dy);
    // Copies the rectangle [x0, x1) x [y0, y1) of `src` (same size as this) into this.
    void CopyRect(const Image& src, int x0, int y0, int x1, int y1);

    bool operator==(const Image& o) const {
        return width_ == o.width_ && height_ == o.height_ && pixels_ == o.pixels_;
    }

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
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

} // namespace gfx
