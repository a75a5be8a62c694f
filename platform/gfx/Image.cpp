/*
 * Holds a picture either as a bare colour or as a pixel buffer with a short list of rectangles
 * that may differ from that colour. MaterialiseBuffer moves an image from the first state to the
 * second; Fill moves it back or repaints the listed rectangles. The clipped writers go through
 * DrawArea, which creates the buffer and records the rectangle before a pixel changes. Loading
 * reads the file into memory, checks header and dimensions, then decodes; saving encodes to a byte
 * vector before the file is opened. Failures are raised as vb errors.
 */
#include "platform/gfx/Image.h"

#include "platform/vb/Paths.h"
#include "platform/vb/VbError.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace gfx {

namespace {
// Pictures beyond this are refused as damaged rather than allocated.
constexpr long long kMaxPixels = 1LL << 26;
// Both limits apply: 65536 x 1024 is exactly 2^26 pixels and passes, 65536 x 1025 does not.
constexpr int kMaxSide = 1 << 16;

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
// Low half first gives little-endian order: 0x12345678 is stored as 78 56 34 12.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void WriteFile(std::string_view vbPath, const std::vector<std::uint8_t>& bytes) {
    std::string path = vb::NativePath(vbPath);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) vb::Raise(vb::ErrPathFileAccess, "SavePicture", "Path/File access error: " + path);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) vb::Raise(vb::ErrPathFileAccess, "SavePicture", "Path/File access error: " + path);
}

// The top byte is widened to unsigned before the shift, since 0x80 or more shifted by 24 would not
// fit a signed int. The caller must have checked that four bytes are there.
std::uint32_t Le32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The decoder pads a short uncompressed BMP with black; such a file is damaged.
bool BmpTruncated(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || data[0] != 'B' || data[1] != 'M') return false;
    // The depth field ends at byte 29, so 30 bytes cover the reads up to it; the compression field
    // ends at byte 33, hence the check for 34 below.
    if (size < 30) return true;
    const std::uint32_t offset = Le32(data + 10), header = Le32(data + 14);
    if (header < 40 || size < 34) return false; // old core headers: left to the decoder
    const std::int64_t width = static_cast<std::int32_t>(Le32(data + 18));
    // Height may be negative in a BMP whose rows run top-down, so it is read as signed and its
    // magnitude used for the size.
    const std::int64_t height = static_cast<std::int32_t>(Le32(data + 22));
    const unsigned bpp = data[28] | (data[29] << 8);
    const std::uint32_t compression = Le32(data + 30);
    // Just the plain and bit-field layouts have rows of a fixed length; for the others the size
    // can't be computed from the dimensions.
    if (compression != 0 && compression != 3) return false;
    // Rows are padded to four bytes: 3 pixels of 24 bits are 72 bits, rounded up to 3 words or 12
    // bytes. With 2 rows and the bits at offset 54, the file needs 78 bytes.
    const std::int64_t stride = ((std::llabs(width) * bpp + 31) / 32) * 4;
    return static_cast<std::int64_t>(offset) + stride * std::llabs(height) > static_cast<std::int64_t>(size);
}

// The PNG writer hands back the context pointer it was given, here the output vector. Appending
// works whether the data comes in one piece or several.
void PngSink(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* p = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}
} // namespace

Image::Image(int width, int height, Pixel fill)
    : width_(std::max(0, width)), height_(std::max(0, height)), fill_(fill) {}

void Image::MaterialiseBuffer() const {
    // Appended from a block of the colour a few thousand pixels at a time: copies of a block
    // instead of a store a pixel (a surface has millions, and a build with instrumented loops
    // pays for every pass).
    constexpr std::size_t kBlock = 2048;
    Pixel block[kBlock];
    const std::size_t n = Count();
    const std::size_t filled = std::min(n, kBlock);
    if (filled > 0) block[0] = fill_;
    // The filled part doubles with each copy, 1, 2, 4 and so on, so a full block takes 11 copies,
    // and source and target never overlap.
    for (std::size_t done = 1; done < filled;) {
        const std::size_t more = std::min(done, filled - done);
        std::memcpy(block + done, block, more * sizeof(Pixel));
        done += more;
    }
    pixels_.clear();
    pixels_.reserve(n);
    // 5000 pixels are added as 2048, 2048 and 904. With no pixels the step is 0, but the loop is
    // not entered.
    for (std::size_t done = 0; done < n; done += filled) pixels_.insert(pixels_.end(), block, block + std::min(filled, n - done));
    uniform_ = false;
    drawnAll_ = false;
    drawnCount_ = 0;
}

void Image::MarkDrawn(int x0, int y0, int x1, int y1) noexcept {
    if (drawnAll_) return;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    if (x0 >= x1 || y0 >= y1) return;
    if (drawnCount_ > 0) {
        // The same area again (a box's fill then its outline) or one inside the last.
        Area& last = drawn_[static_cast<std::size_t>(drawnCount_ - 1)];
        // Comparing with the last entry alone is enough: an overlap with an older one merely makes
        // Fill write some pixels twice.
        if (x0 >= last.x0 && y0 >= last.y0 && x1 <= last.x1 && y1 <= last.y1) return;
    }
    if (drawnCount_ < kDrawnAreas) {
        drawn_[static_cast<std::size_t>(drawnCount_++)] = {x0, y0, x1, y1};
        return;
    }
    // Too many to keep apart: one area around them all.
    Area all{x0, y0, x1, y1};
    // The ninth distinct area ends up here. The surrounding box may take in pixels that were not
    // drawn on, which is harmless because they already hold fill_.
    for (const Area& a : drawn_) {
        all.x0 = std::min(all.x0, a.x0);
        all.y0 = std::min(all.y0, a.y0);
        all.x1 = std::max(all.x1, a.x1);
        all.y1 = std::max(all.y1, a.y1);
    }
    drawn_[0] = all;
    drawnCount_ = 1;
}

void Image::Fill(Pixel p) {
    // The area list is relative to fill_, so it helps only when the new colour is that same colour
    // and no write without an area has happened.
    if (!uniform_ && !drawnAll_ && p == fill_) {
        // Only what was drawn since the buffer was all this colour goes back; the buffer stays,
        // so the next drawing needs no new one.
        for (int i = 0; i < drawnCount_; ++i) {
            const Area& a = drawn_[static_cast<std::size_t>(i)];
            FillRows(a.x0, a.y0, a.x1, a.y1, p);
        }
        drawnCount_ = 0;
        return;
    }
    // No pixel is written here: the next access builds the buffer in the new colour.
    pixels_.clear();  // the capacity stays for the next drawing
    uniform_ = true;
    drawnAll_ = false;
    drawnCount_ = 0;
    fill_ = p;
}

void Image::FillRect(int x0, int y0, int x1, int y1, Pixel p) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    if (x0 >= x1 || y0 >= y1) return;
    // Leaves before DrawArea, so painting an image in the colour it has neither allocates a buffer
    // nor marks an area.
    if (OneColour() && fill_ == p) return;
    if (x0 == 0 && y0 == 0 && x1 == width_ && y1 == height_) return Fill(p);
    // Must precede FillRows, which writes through pixels_ without creating the buffer or recording
    // the area.
    DrawArea(x0, y0, x1, y1);
    FillRows(x0, y0, x1, y1, p);
}

// The first row is filled from copies of its own start and copied to the rows below: copies of
// whole blocks instead of a store and a loop test a pixel (a palette view draws thousands of
// boxes a redraw).
void Image::FillRows(int x0, int y0, int x1, int y1, Pixel p) {
    // The caller passes a clipped, non-empty rectangle and has made the buffer exist.
    const std::size_t n = static_cast<std::size_t>(x1 - x0);
    const std::size_t stride = static_cast<std::size_t>(width_);
    Pixel* const first = pixels_.data() + static_cast<std::size_t>(y0) * stride + static_cast<std::size_t>(x0);
    if (n <= 2) {
        // A side of an outline: one or two pixels a row, stored directly.
        for (Pixel* q = first; y0 < y1; ++y0, q += stride) {
            q[0] = p;
            if (n == 2) q[1] = p;
        }
        return;
    }
    constexpr std::size_t kStart = 8;
    const std::size_t start = std::min(n, kStart);
    for (std::size_t i = 0; i < start; ++i) first[i] = p;
    // A row of 100 pixels grows 8, 16, 32, 64, 100; no copy is longer than what is already filled,
    // as memcpy needs separate ranges.
    for (std::size_t done = start; done < n;) {
        const std::size_t more = std::min(done, n - done);
        std::memcpy(first + done, first, more * sizeof(Pixel));
        done += more;
    }
    Pixel* q = first + stride;
    for (int y = y0 + 1; y < y1; ++y, q += stride) std::memcpy(q, first, n * sizeof(Pixel));
}

void Image::Assign(const Image& src) {
    if (this == &src) return;
    // Fill can keep this image's own buffer and repaint just the drawn areas, where plain
    // assignment would take over all of src's state.
    if (src.OneColour() && width_ == src.width_ && height_ == src.height_) return Fill(src.fill_);
    *this = src;
}

void Image::Resize(int width, int height, Pixel fill) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_) return;
    // One colour before and after: only the size changes.
    if (uniform_ && (fill == fill_ || Count() == 0)) {
        width_ = width;
        height_ = height;
        fill_ = fill;
        return;
    }
    Image next(width, height, fill);
    // Growing a white 4x3 image to 6x3 with red starts from red and marks columns 0 to 3 as drawn;
    // when shrinking, CopyFrom clips the surplus.
    next.CopyFrom(*this, 0, 0);
    *this = std::move(next);
}

void Image::CopyFrom(const Image& src, int dx, int dy) {
    int x0 = std::max(0, dx), y0 = std::max(0, dy);
    // With dx = -2 and a source 5 wide, columns 0 to 2 are written, read from source column x0 -
    // dx = 2 onwards.
    int x1 = std::min(width_, dx + src.width_), y1 = std::min(height_, dy + src.height_);
    if (x0 >= x1 || y0 >= y1) return;
    if (src.OneColour()) return FillRect(x0, y0, x1, y1, src.fill_);
    Pixel* to = DrawArea(x0, y0, x1, y1);
    for (int y = y0; y < y1; ++y)
        std::memcpy(to + static_cast<std::size_t>(y) * width_ + x0, src.Row(y - dy) + (x0 - dx), sizeof(Pixel) * (x1 - x0));
}

void Image::CopyRect(const Image& src, int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    // Source and target share coordinates, so the rectangle is clipped to both images.
    x1 = std::min({x1, width_, src.width_});
    y1 = std::min({y1, height_, src.height_});
    if (x0 >= x1 || y0 >= y1) return;
    if (src.OneColour()) return FillRect(x0, y0, x1, y1, src.fill_);
    Pixel* to = DrawArea(x0, y0, x1, y1);
    for (int y = y0; y < y1; ++y)
        std::memcpy(to + static_cast<std::size_t>(y) * width_ + x0, src.Row(y) + x0, sizeof(Pixel) * (x1 - x0));
}

bool Image::operator==(const Image& o) const {
    if (width_ != o.width_ || height_ != o.height_) return false;
    if (Count() == 0) return true;
    if (OneColour() && o.OneColour()) return fill_ == o.fill_;
    // A one-colour image may have no buffer, so the other's pixels are tested against its colour
    // rather than allocating one for the comparison.
    auto alle = [](const std::vector<Pixel>& v, Pixel p) {
        return std::all_of(v.begin(), v.end(), [p](Pixel q) { return q == p; });
    };
    if (OneColour()) return alle(o.pixels_, fill_);
    if (o.OneColour()) return alle(pixels_, o.fill_);
    return pixels_ == o.pixels_;
}

Image Image::Load(std::string_view vbPath) {
    std::string path = vb::NativePath(vbPath);
    std::ifstream f(path, std::ios::binary);
    if (!f) vb::Raise(vb::ErrFileNotFound, "LoadPicture", "File not found: " + path);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return Decode(bytes.data(), bytes.size());
}

Image Image::Decode(const std::uint8_t* data, std::size_t size) {
    // The checks below depend on Raise not returning, as the code after them uses the values they
    // reject.
    auto invalid = [](const char* why) {
        vb::Raise(vb::ErrInvalidPicture, "LoadPicture", std::string("Invalid picture: ") + why);
    };
    if (!data || size == 0) invalid("empty data");
    if (size > static_cast<std::size_t>(INT_MAX)) invalid("file too large");
    int w = 0, h = 0, n = 0;
    int len = static_cast<int>(size);
    // This reads just the header, so oversized dimensions are refused before the decoder allocates
    // pixels.
    if (!stbi_info_from_memory(data, len, &w, &h, &n)) invalid(stbi_failure_reason());
    if (BmpTruncated(data, size)) invalid("truncated bitmap");
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || static_cast<long long>(w) * h > kMaxPixels)
        invalid("picture dimensions out of range");
    // Asking for 4 channels gives four bytes a pixel whatever the file stores, which the loop's
    // step relies on; the fourth is dropped.
    unsigned char* rgba = stbi_load_from_memory(data, len, &w, &h, &n, 4);
    if (!rgba) invalid(stbi_failure_reason());
    Image img(w, h);
    // The loop writes pixels_ directly, so the buffer must exist first; without this call it would
    // be empty and the picture would stay black.
    img.Data();
    const unsigned char* s = rgba;
    for (Pixel& p : img.pixels_) {
        p = (Pixel(s[0]) << 16) | (Pixel(s[1]) << 8) | Pixel(s[2]);
        s += 4;
    }
    stbi_image_free(rgba);
    return img;
}

std::vector<std::uint8_t> Image::EncodeBmp() const {
    // Width 5 gives 15 bytes, rounded up to 16. An image without pixels yields the 54 header bytes
    // alone.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width_) * 3 + 3) & ~3u;
    const std::uint32_t dataSize = stride * static_cast<std::uint32_t>(height_);
    std::vector<std::uint8_t> out;
    out.reserve(54 + dataSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + dataSize); // file size
    Put32(out, 0);             // reserved
    Put32(out, 54);            // offset of the bits
    Put32(out, 40);            // info header size
    Put32(out, static_cast<std::uint32_t>(width_));
    Put32(out, static_cast<std::uint32_t>(height_)); // positive: bottom-up
    Put16(out, 1);                                   // planes
    Put16(out, 24);                                  // bits per pixel
    Put32(out, 0);                                   // no compression
    Put32(out, dataSize);
    Put32(out, 0); // resolution: unspecified
    Put32(out, 0);
    Put32(out, 0); // colours used
    Put32(out, 0); // important colours
    for (int y = height_ - 1; y >= 0; --y) {
        const Pixel* row = Row(y);
        for (int x = 0; x < width_; ++x) {
            out.push_back(row[x] & 0xFF);
            out.push_back((row[x] >> 8) & 0xFF);
            out.push_back((row[x] >> 16) & 0xFF);
        }
        for (std::uint32_t pad = width_ * 3u; pad < stride; ++pad) out.push_back(0);
    }
    return out;
}

std::vector<std::uint8_t> Image::EncodePng() const {
    std::vector<std::uint8_t> out;
    if (Empty()) vb::Raise(vb::ErrInvalidPicture, "SavePicture", "Invalid picture: empty image");
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width_) * height_ * 3);
    std::uint8_t* d = rgb.data();
    // pixels_ is empty while the image is a bare colour, so it is filled before being walked.
    Materialise();
    for (Pixel p : pixels_) {
        *d++ = (p >> 16) & 0xFF;
        *d++ = (p >> 8) & 0xFF;
        *d++ = p & 0xFF;
    }
    if (!stbi_write_png_to_func(PngSink, &out, width_, height_, 3, rgb.data(), width_ * 3))
        vb::Raise(vb::ErrInvalidPicture, "SavePicture", "Invalid picture: PNG encoding failed");
    return out;
}

// The encoder finishes before WriteFile truncates the target, so an encoding error leaves an
// existing file as it was.
void Image::SaveBmp(std::string_view vbPath) const { WriteFile(vbPath, EncodeBmp()); }
void Image::SavePng(std::string_view vbPath) const { WriteFile(vbPath, EncodePng()); }

std::vector<std::uint8_t> Image::Bits() const {
    Materialise();
    std::vector<std::uint8_t> out(pixels_.size() * 4);
    std::uint8_t* d = out.data();
    for (Pixel p : pixels_) {
        d[0] = p & 0xFF;
        d[1] = (p >> 8) & 0xFF;
        d[2] = (p >> 16) & 0xFF;
        d[3] = 0;
        d += 4;
    }
    return out;
}

void Image::SetBits(const std::uint8_t* data, std::size_t size) {
    // A 4x3 picture needs 48 bytes and ignores any beyond them. The test precedes Data(), so a
    // refused call changes nothing.
    if (size < Count() * 4 || (!data && Count() != 0))
        vb::Raise(vb::ErrInvalidCall, "SetBitmapBits", "Bitmap bits shorter than the picture");
    Data();
    const std::uint8_t* s = data;
    for (Pixel& p : pixels_) {
        p = Pixel(s[0]) | (Pixel(s[1]) << 8) | (Pixel(s[2]) << 16);
        s += 4;
    }
}

} // namespace gfx
