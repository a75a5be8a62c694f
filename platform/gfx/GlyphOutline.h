#pragma once
// The outline of one glyph of a system font, in the native layout the text tools walk: a
// sequence of polygons, each a header of four 32-bit words (its size in bytes, headers and
// records included; the type kPolygonType; the start point x, y) followed by curve records of
// one word (type in the low 16 bits, point count in the high 16 bits) and two words a point.
// Line records (kLine) list the end points of straight segments; quadratic-spline records
// (kQSpline) list off-curve points B1 … Bn-1 and the on-curve end Bn, with an on-curve point
// implied midway between two neighbouring off-curve points. A polygon closes with a straight
// line back to its start point when its last record does not end there. Coordinates are 16.16
// fixed point (value / 65536) in pixels, y up, the glyph origin at (0, 0), unhinted.
//
//   gfx::GlyphMetrics gm;
//   int32_t size = gfx::Glyphs().GlyphOutline(face, 'A', gfx::kOutlineNative, gm, 0, nullptr, {});
//   std::vector<int32_t> words(size / 4);
//   gfx::Glyphs().GlyphOutline(face, 'A', gfx::kOutlineNative, gm, size, words.data(), {});
//
// Backends: FreeType through fontconfig (the name resolution of gfx::Font), a null source
// that has no outlines (GFX_GLYPH_SOURCE=null at start), and a scripted source tests fill.
// Cubic curves of a face are split into quadratic pieces.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gfx {

inline constexpr uint32_t kOutlineNative = 2;  // the only format served
inline constexpr int32_t kPolygonType = 24;
inline constexpr uint16_t kLine = 1, kQSpline = 2;
inline constexpr int32_t kOutlineError = -1;   // a failed call

// A 2 × 2 transform in 16.16 fixed point: x' = m11·x + m21·y, y' = m12·x + m22·y.
struct Mat2 {
    int32_t m11 = 0x10000, m12 = 0, m21 = 0, m22 = 0x10000;
};

// The glyph's box and advance in whole pixels (y up); filled by every successful call.
struct GlyphMetrics {
    uint32_t blackBoxX = 0, blackBoxY = 0;
    int32_t originX = 0, originY = 0;  // top-left corner of the box
    int16_t cellIncX = 0, cellIncY = 0;
};

// The face asked for: a family by name (Windows-1252), always in its regular style, at a size
// in points on a surface of `dpi` dots per inch (300 points at 96 dpi: 400 pixels an em).
struct OutlineFace {
    std::string name;
    double points = 0;
    double dpi = 96;
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    // With no buffer (bufferBytes 0 or buffer null): the size the outline of the Windows-1252
    // character `code` needs, 0 when it has none (a blank, a face without outlines). With a
    // buffer: the outline written into it and its size, or kOutlineError when it does not fit.
    // kOutlineError for any format but kOutlineNative.
    virtual int32_t GlyphOutline(const OutlineFace& face, unsigned char code, uint32_t format,
                                 GlyphMetrics& metrics, uint32_t bufferBytes, int32_t* buffer,
                                 const Mat2& transform);

protected:
    // The outline's words; false when there is none.
    virtual bool Build(const OutlineFace& face, unsigned char code, const Mat2& transform,
                       std::vector<int32_t>& words, GlyphMetrics& metrics) = 0;
};

class NullGlyphSource final : public GlyphSource {
protected:
    bool Build(const OutlineFace&, unsigned char, const Mat2&, std::vector<int32_t>&, GlyphMetrics&) override;
};

class FreeTypeGlyphSource final : public GlyphSource {
public:
    FreeTypeGlyphSource();
    ~FreeTypeGlyphSource() override;
    FreeTypeGlyphSource(const FreeTypeGlyphSource&) = delete;
    FreeTypeGlyphSource& operator=(const FreeTypeGlyphSource&) = delete;

protected:
    bool Build(const OutlineFace& face, unsigned char code, const Mat2& transform, std::vector<int32_t>& words,
               GlyphMetrics& metrics) override;

private:
    struct Faces;
    std::unique_ptr<Faces> faces_;
};

// Outlines by character code, as a test sets them; every call is recorded.
class ScriptedGlyphSource final : public GlyphSource {
public:
    std::map<unsigned char, std::vector<int32_t>> outlines;
    // When set, the answer of the size query (no buffer) or of the data call instead.
    std::optional<int32_t> sizeAnswer, dataAnswer;
    struct Call {
        OutlineFace face;
        unsigned char code;
        uint32_t bufferBytes;
    };
    std::vector<Call> calls;

    int32_t GlyphOutline(const OutlineFace& face, unsigned char code, uint32_t format, GlyphMetrics& metrics,
                         uint32_t bufferBytes, int32_t* buffer, const Mat2& transform) override;

protected:
    bool Build(const OutlineFace& face, unsigned char code, const Mat2& transform, std::vector<int32_t>& words,
               GlyphMetrics& metrics) override;
};

// The source in use: FreeType unless GFX_GLYPH_SOURCE=null at the first call, or the one a
// test chose. Used on the window thread.
GlyphSource& Glyphs();
// nullptr goes back to the start's choice.
void UseGlyphSource(std::shared_ptr<GlyphSource> source);

} // namespace gfx
