#pragma once
// The software rasteriser behind the software beam view: what a fixed-function pipeline does
// with a Scene (Scene.h names the two ways). Vertices are transformed to clip space, clipped
// to the depth range (flat: -1 <= z <= 1; perspective: between the near and far planes),
// divided and mapped to the image (x -1..1 left to right, y -1..1 bottom to top, pixel centres
// at half-integers), and every fragment is blended additively, each channel saturating at 255.
// Triangles follow the top-left fill rule (no seams, no doubled pixels along shared edges);
// lines are aliased, a width w line covers w pixels across its minor axis, and a line whose
// ends meet is a w x w dot. Colour, alpha and
// depth are planes over the screen (the simulation's primitives have one colour each).
#include "platform/beam/Scene.h"
#include "platform/gfx/Image.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace beam {

// The pixels [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const noexcept { return x0 >= x1 || y0 >= y1; }
    bool operator==(const PixelRect&) const = default;
};

class Raster {
public:
    // Clears `target` to black and draws the scene into it (a perspective scene fills the
    // whole target: stretching it to a view is the caller's part).
    void Render(const Scene& scene, gfx::Image& target);
    // The same into the rectangle of `target` at (x, y), `width` x `height` pixels (inside the
    // target), as if it were an image of its own: only that rectangle is cleared and drawn.
    void Render(const Scene& scene, gfx::Image& target, int x, int y, int width, int height);
    // The same where every pixel of the rectangle outside `lit` (relative to the rectangle) is
    // black already, as this raster's last frame there left it (its Lit()): only `lit` is
    // cleared. A moving figure lights a part of a large window; the rest is not written again.
    void Render(const Scene& scene, gfx::Image& target, int x, int y, int width, int height, const PixelRect& lit);
    // Where the last frame may have lit pixels, relative to its rectangle: every pixel of the
    // rectangle outside this one is black.
    const PixelRect& Lit() const noexcept { return lit_; }
    // The line width in force (set by the last flat frame's picture lines; 1 at first).
    float LineWidth() const noexcept { return lineWidth_; }
    // The picture is drawn band by band, each band of rows cleared and given every primitive
    // that reaches it, so that the pixels being blended stay in the processor's cache (a
    // frame's beams all start at their projector and run across the whole picture). Each
    // pixel meets its fragments in the same order whatever the bands, so the picture is the
    // same for any band height. 0: bands as tall as fit the cache (tests set others).
    void SetBandRows(int rows) noexcept { bandRows_ = rows; }

private:
    struct H {
        float x, y, z, w, r, g, b, a; // clip space
    };
    struct P {
        float x, y, z, r, g, b, a; // window x, y in pixels (y down), z the depth
    };
    // A primitive ready to be drawn: its corners in window space and the rows [y0, y1) it
    // may touch.
    struct Tri {
        P a, b, c;
        int y0, y1;
    };
    struct Seg {
        P a, b;
        int width;
        int y0, y1;
    };
    H Transform(const Vertex& v) const;
    P ToWindow(const H& h) const;
    static H Lerp(const H& s, const H& e, float t);
    // Signed distances to the near and far planes (inside: both >= 0).
    float NearDist(const H& h) const noexcept { return h.z + nearW_ * h.w; }
    static float FarDist(const H& h) noexcept { return h.w - h.z; }
    void ClippedTriangle(const H& a, const H& b, const H& c);
    void ClippedLine(const H& a, const H& b, int width);
    void RenderInto(const Scene& scene, gfx::Image& target, int x, int y, int width, int height, const PixelRect* lit);
    void AddTriangle(const P& a, const P& b, const P& c);
    // Adds the columns a primitive from window x `lo` to `hi` (`pad` pixels wider on each
    // side) and the rows [y0, y1) it is drawn in to the frame's lit rectangle.
    void Lights(float lo, float hi, float pad, int y0, int y1);
    // Rows from the window y `lo` to `hi` whose centres may be reached, clamped to the image.
    void RowRange(float lo, float hi, int& y0, int& y1) const;
    // Which primitives reach each band: the indices of band b's are
    // eintraege[anfang[b] .. anfang[b + 1]), in the order the primitives came.
    struct Fach {
        std::vector<std::size_t> anfang;
        std::vector<std::uint32_t> eintraege;
    };
    template <class Prim>
    void Einsortieren(const std::vector<Prim>& prims, int rows, int bands, Fach& fach);
    template <bool Depth>
    void Band(int b);
    template <bool Depth>
    void Triangle(const P& a, const P& b, const P& c);
    template <bool Depth>
    void Line(const P& a, const P& b, int width);
    void Blend(int x, int y, float r, float g, float b, float a);
    gfx::Pixel* Row(int y) const noexcept { return pixels_ + static_cast<std::ptrdiff_t>(y) * stride_; }

    gfx::Pixel* pixels_ = nullptr; // the top left pixel of the picture
    std::ptrdiff_t stride_ = 0;   // pixels from one row to the next
    int w_ = 0, h_ = 0;
    int band0_ = 0, band1_ = 0; // rows [band0_, band1_) being drawn
    int bandRows_ = 0;
    PixelRect clear_; // what a band clears of its rows
    PixelRect lit_;   // what the frame may light
    Matrix m_ = Identity();
    // Flat: the near plane is z = -w; perspective: z = 0.
    float nearW_ = 1;
    bool depth_ = false;
    bool alphaBlend_ = true;
    std::vector<float> depthBuffer_;
    // The frame's primitives (their storage kept from frame to frame).
    std::vector<Tri> tris_;
    std::vector<Seg> segs_;
    Fach triFach_, segFach_;
    std::vector<std::size_t> platz_;
    float lineWidth_ = 1;
};

} // namespace beam
