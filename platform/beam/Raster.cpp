#include "platform/beam/Raster.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace beam {
namespace {

// Blended rows a band holds: about what a core's cache keeps at hand.
constexpr std::size_t kBandBytes = 128 * 1024;

// Saturating add of one channel.
inline std::uint32_t AddChannel(std::uint32_t dst, float add) {
    const int v = static_cast<int>(dst) + static_cast<int>(add * 255.0f + 0.5f);
    return static_cast<std::uint32_t>(std::clamp(v, 0, 255));
}

// Adds `add` (0x00RRGGBB) to the pixel, each channel saturating at 255.
inline void AddSaturated(std::uint32_t& p, std::uint32_t add) {
#if defined(__SSE2__)
    const __m128i sum = _mm_adds_epu8(_mm_cvtsi32_si128(static_cast<int>(p)), _mm_cvtsi32_si128(static_cast<int>(add)));
    p = static_cast<std::uint32_t>(_mm_cvtsi128_si32(sum));
#else
    const std::uint32_t r = std::min<std::uint32_t>(255, ((p >> 16) & 0xFF) + ((add >> 16) & 0xFF));
    const std::uint32_t g = std::min<std::uint32_t>(255, ((p >> 8) & 0xFF) + ((add >> 8) & 0xFF));
    const std::uint32_t b = std::min<std::uint32_t>(255, (p & 0xFF) + (add & 0xFF));
    p = (r << 16) | (g << 8) | b;
#endif
}

// The same for the n pixels from `p` on: four at a time where the processor adds bytes in
// lanes (a sheet's rows are most of what a frame draws).
inline void AddSaturated(std::uint32_t* p, int n, std::uint32_t add) {
#if defined(__SSE2__)
    const __m128i lanes = _mm_set1_epi32(static_cast<int>(add));
    for (; n >= 4; n -= 4, p += 4) {
        __m128i* const q = reinterpret_cast<__m128i*>(p);
        _mm_storeu_si128(q, _mm_adds_epu8(_mm_loadu_si128(q), lanes));
    }
#endif
    for (; n > 0; --n, ++p) AddSaturated(*p, add);
}

// A window coordinate kept within `margin` pixels of 0 .. extent before it becomes a whole
// number of pixels: what lies further out reaches no more pixels than what lies at the margin.
inline float Near(float v, float extent, float margin = 2) { return std::clamp(v, -margin, extent + margin); }

inline int CeilPx(float v) { return static_cast<int>(std::ceil(v)); }

// ceil(v - 0.5) for a window coordinate, with what lies beyond 0 .. extent (and what is no
// number) taken as just beyond it: the first pixel whose centre lies at or after v. By
// truncating a positive number, which is quicker than rounding up.
inline int CeilHalf(double v, double extent) {
    constexpr double kVersatz = 1 << 24;
    if (!(v >= -2)) v = -2;
    if (!(v <= extent + 2)) v = extent + 2;
    return static_cast<int>(kVersatz) - static_cast<int>(kVersatz + 0.5 - v);
}

// To the nearest whole number, halves away from zero (as llround, without the library call).
inline std::int64_t Gerundet(double v) { return static_cast<std::int64_t>(v < 0 ? v - 0.5 : v + 0.5); }

// A triangle's edge from its upper end (x0, y0) to its lower end: where it crosses the centre
// of row y, in 16.16 fixed point, for the rows from `ersteZeile` on. Worked out once from the
// two ends alone, so an edge two triangles share crosses every row at the same place in both
// and they meet without a seam or a doubled pixel; whole-number steps from row to row, so a
// row comes out the same whichever row the drawing starts at.
class Kante {
public:
    Kante(float x0, float y0, float x1, float y1, int ersteZeile) : zeile_(ersteZeile) {
        constexpr double kEins = 65536, kGrenze = 1e12;
        const double steigung = (static_cast<double>(x1) - x0) / (static_cast<double>(y1) - y0);
        const double x = x0 + (ersteZeile + 0.5 - static_cast<double>(y0)) * steigung;
        // Beyond the limits the edge lies far outside the picture: it is cut off there.
        schritt_ = std::isfinite(steigung) ? Gerundet(std::clamp(steigung * kEins, -kGrenze, kGrenze)) : 0;
        x_ = std::isfinite(x) ? Gerundet(std::clamp(x * kEins, -kGrenze, kGrenze)) : 0;
    }
    std::int64_t At(int y) const noexcept { return x_ + schritt_ * (y - zeile_); }
    // From one row to the next (At(y + 1) - At(y)).
    std::int64_t Schritt() const noexcept { return schritt_; }
    // The first column whose centre lies at or right of x (16.16): ceil(x - 0.5), kept
    // within a few pixels of the picture.
    static int ErsteSpalte(std::int64_t x) noexcept {
        constexpr std::int64_t kWeit = std::int64_t{1} << 40;
        return static_cast<int>((std::clamp(x, -kWeit, kWeit) + 32767) >> 16);
    }

private:
    std::int64_t x_ = 0, schritt_ = 0;
    int zeile_ = 0;
};

} // namespace

void Raster::Render(const Scene& scene, gfx::Image& target) { Render(scene, target, 0, 0, target.Width(), target.Height()); }

void Raster::Render(const Scene& scene, gfx::Image& target, int x, int y, int width, int height) {
    RenderInto(scene, target, x, y, width, height, nullptr);
}

void Raster::Render(const Scene& scene, gfx::Image& target, int x, int y, int width, int height, const PixelRect& lit) {
    RenderInto(scene, target, x, y, width, height, &lit);
}

void Raster::RenderInto(const Scene& scene, gfx::Image& target, int x, int y, int width, int height, const PixelRect* lit) {
    const int x0 = std::clamp(x, 0, target.Width()), y0 = std::clamp(y, 0, target.Height());
    w_ = std::clamp(width, 0, target.Width() - x0);
    h_ = std::clamp(height, 0, target.Height() - y0);
    tris_.clear();
    segs_.clear();
    // Taken before the frame's own rectangle starts anew (`lit` may be that one).
    clear_ = {0, 0, w_, h_};
    if (lit) {
        clear_ = {std::clamp(lit->x0, 0, w_), std::clamp(lit->y0, 0, h_), std::clamp(lit->x1, 0, w_), std::clamp(lit->y1, 0, h_)};
        if (clear_.Empty()) clear_ = {};
    }
    lit_ = {};
    if (w_ <= 0 || h_ <= 0) return;
    stride_ = target.Width();
    pixels_ = target.DrawArea(x0, y0, x0 + w_, y0 + h_) + static_cast<std::ptrdiff_t>(y0) * stride_ + x0;
    if (scene.camera) {
        const Camera& c = *scene.camera;
        m_ = Rotation(1, scene.rotY) * Rotation(0, scene.rotX) * Rotation(2, scene.rotZ) * LookAt(c) * Perspective(c);
        nearW_ = 0;
        depth_ = true;
        alphaBlend_ = false;
        depthBuffer_.resize(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_));
    } else {
        m_ = Rotation(2, scene.rotZ) * Rotation(1, scene.rotY) * Rotation(0, scene.rotX);
        nearW_ = 1;
        depth_ = false;
        alphaBlend_ = true;
    }

    // Every primitive transformed and clipped once, then drawn band by band.
    for (std::size_t i = 0; i + 2 < scene.sheets.size(); i += 3)
        ClippedTriangle(Transform(scene.sheets[i]), Transform(scene.sheets[i + 1]), Transform(scene.sheets[i + 2]));
    const auto lines = [this](const std::vector<Vertex>& list) {
        const int width = depth_ ? 1 : std::max(1, static_cast<int>(std::lround(lineWidth_)));
        for (std::size_t i = 0; i + 1 < list.size(); i += 2)
            ClippedLine(Transform(list[i]), Transform(list[i + 1]), width);
    };
    lines(scene.beams);
    if (!scene.camera) lineWidth_ = scene.pictureLineWidth;
    lines(scene.picture);

    const std::size_t rowBytes = static_cast<std::size_t>(w_) * (sizeof(gfx::Pixel) + (depth_ ? sizeof(float) : 0));
    const int rows = bandRows_ > 0 ? bandRows_ : static_cast<int>(std::max<std::size_t>(8, kBandBytes / rowBytes));
    const int bands = (h_ + rows - 1) / rows;
    Einsortieren(tris_, rows, bands, triFach_);
    Einsortieren(segs_, rows, bands, segFach_);
    for (int b = 0; b < bands; ++b) {
        band0_ = b * rows;
        band1_ = std::min(h_, band0_ + rows);
        if (depth_)
            Band<true>(b);
        else
            Band<false>(b);
    }
}

template <class Prim>
void Raster::Einsortieren(const std::vector<Prim>& prims, int rows, int bands, Fach& fach) {
    // Each band's primitives in the order they came (the order each pixel meets them in).
    fach.anfang.assign(static_cast<std::size_t>(bands) + 1, 0);
    for (const Prim& p : prims)
        for (int b = p.y0 / rows; b <= (p.y1 - 1) / rows; ++b) ++fach.anfang[static_cast<std::size_t>(b) + 1];
    for (int b = 0; b < bands; ++b) fach.anfang[static_cast<std::size_t>(b) + 1] += fach.anfang[static_cast<std::size_t>(b)];
    fach.eintraege.resize(fach.anfang.back());
    platz_.assign(fach.anfang.begin(), fach.anfang.end() - 1);
    for (std::size_t i = 0; i < prims.size(); ++i)
        for (int b = prims[i].y0 / rows; b <= (prims[i].y1 - 1) / rows; ++b)
            fach.eintraege[platz_[static_cast<std::size_t>(b)]++] = static_cast<std::uint32_t>(i);
}

template <bool Depth>
void Raster::Band(int b) {
    for (int y = std::max(band0_, clear_.y0); y < std::min(band1_, clear_.y1); ++y)
        std::fill(Row(y) + clear_.x0, Row(y) + clear_.x1, gfx::Pixel{0});
    if constexpr (Depth)
        std::fill(depthBuffer_.begin() + static_cast<std::ptrdiff_t>(band0_) * w_,
                  depthBuffer_.begin() + static_cast<std::ptrdiff_t>(band1_) * w_, 1.0f);
    const auto eintraege = [b](const Fach& f) {
        return std::pair{f.eintraege.data() + f.anfang[static_cast<std::size_t>(b)],
                         f.eintraege.data() + f.anfang[static_cast<std::size_t>(b) + 1]};
    };
    for (auto [i, ende] = eintraege(triFach_); i != ende; ++i) {
        const Tri& t = tris_[*i];
        Triangle<Depth>(t.a, t.b, t.c);
    }
    for (auto [i, ende] = eintraege(segFach_); i != ende; ++i) {
        const Seg& s = segs_[*i];
        Line<Depth>(s.a, s.b, s.width);
    }
}

void Raster::RowRange(float lo, float hi, int& y0, int& y1) const {
    // Rows whose centres lie in [lo, hi): centre >= top, < bottom.
    y0 = std::max(0, CeilPx(Near(lo, static_cast<float>(h_)) - 0.5f));
    y1 = std::min(h_, CeilPx(Near(hi, static_cast<float>(h_)) - 0.5f));
}

void Raster::AddTriangle(const P& a, const P& b, const P& c) {
    const float lo = std::min({a.y, b.y, c.y}), hi = std::max({a.y, b.y, c.y});
    // Corners that are no numbers make no triangle (its area is none either).
    if (!std::isfinite(lo) || !std::isfinite(hi)) return;
    Tri t{a, b, c, 0, 0};
    RowRange(lo, hi, t.y0, t.y1);
    if (t.y0 >= t.y1) return;
    tris_.push_back(t);
    // Its pixels' centres lie within it, so within half a pixel of its corners.
    Lights(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}), 1, t.y0, t.y1);
}

void Raster::Lights(float lo, float hi, float pad, int y0, int y1) {
    // Whole columns from what lies a pixel further out on either side; what is no number (or
    // lies beyond the picture) reaches as far as the picture.
    const float l = lo - pad - 1, h = hi + pad + 2, breite = static_cast<float>(w_);
    const int x0 = l > 0 ? (l < breite ? static_cast<int>(l) : w_) : 0;
    const int x1 = h < breite ? (h > 0 ? static_cast<int>(h) : 0) : w_;
    // A row more on either side: the rows a primitive is drawn in are worked out from its own
    // corners in double precision.
    y0 = std::max(0, y0 - 1);
    y1 = std::min(h_, y1 + 1);
    if (x0 >= x1 || y0 >= y1) return;
    if (lit_.Empty()) {
        lit_ = {x0, y0, x1, y1};
        return;
    }
    lit_ = {std::min(lit_.x0, x0), std::min(lit_.y0, y0), std::max(lit_.x1, x1), std::max(lit_.y1, y1)};
}

Raster::H Raster::Transform(const Vertex& v) const {
    const Clip c = Apply(v.x, v.y, v.z, m_);
    return H{c.x, c.y, c.z, c.w, v.r, v.g, v.b, alphaBlend_ ? v.a : 1.0f};
}

Raster::P Raster::ToWindow(const H& h) const {
    const float inv = 1.0f / h.w;
    return P{(h.x * inv + 1.0f) * 0.5f * static_cast<float>(w_), (1.0f - h.y * inv) * 0.5f * static_cast<float>(h_),
             h.z * inv, h.r, h.g, h.b, h.a};
}

void Raster::Blend(int x, int y, float r, float g, float b, float a) {
    std::uint32_t& p = Row(y)[x];
    const std::uint32_t nr = AddChannel((p >> 16) & 0xFF, r * a);
    const std::uint32_t ng = AddChannel((p >> 8) & 0xFF, g * a);
    const std::uint32_t nb = AddChannel(p & 0xFF, b * a);
    p = (nr << 16) | (ng << 8) | nb;
}

Raster::H Raster::Lerp(const H& s, const H& e, float t) {
    return H{s.x + (e.x - s.x) * t, s.y + (e.y - s.y) * t, s.z + (e.z - s.z) * t, s.w + (e.w - s.w) * t,
             s.r + (e.r - s.r) * t, s.g + (e.g - s.g) * t, s.b + (e.b - s.b) * t, s.a + (e.a - s.a) * t};
}

// Clips against the near and far planes in clip space (before the division, so a
// perspective edge is cut where it really meets the plane); what remains is a convex polygon
// of at most five corners, drawn as a fan.
void Raster::ClippedTriangle(const H& a, const H& b, const H& c) {
    const auto inside = [this](const H& h) { return NearDist(h) >= 0 && FarDist(h) >= 0; };
    if (inside(a) && inside(b) && inside(c)) {
        AddTriangle(ToWindow(a), ToWindow(b), ToWindow(c));
        return;
    }
    H poly[8] = {a, b, c};
    H next[8];
    int n = 3;
    for (int plane = 0; plane < 2 && n > 0; ++plane) {
        const auto dist = [this, plane](const H& h) { return plane == 0 ? FarDist(h) : NearDist(h); };
        int m = 0;
        for (int k = 0; k < n; ++k) {
            const H& s = poly[k];
            const H& e = poly[(k + 1) % n];
            const float ds = dist(s), de = dist(e); // >= 0 inside
            if (ds >= 0) next[m++] = s;
            if ((ds >= 0) != (de >= 0)) next[m++] = Lerp(s, e, ds / (ds - de));
        }
        n = m;
        std::copy(next, next + n, poly);
    }
    for (int k = 1; k + 1 < n; ++k) AddTriangle(ToWindow(poly[0]), ToWindow(poly[k]), ToWindow(poly[k + 1]));
}

void Raster::ClippedLine(const H& a, const H& b, int width) {
    float t0 = 0, t1 = 1;
    for (int plane = 0; plane < 2; ++plane) {
        const float da = plane == 0 ? FarDist(a) : NearDist(a);
        const float db = plane == 0 ? FarDist(b) : NearDist(b);
        if (da < 0 && db < 0) return;
        if (da < 0)
            t0 = std::max(t0, da / (da - db));
        else if (db < 0)
            t1 = std::min(t1, da / (da - db));
    }
    if (t0 > t1) return;
    const P pa = ToWindow(t0 > 0 ? Lerp(a, b, t0) : a);
    const P pb = ToWindow(t1 < 1 ? Lerp(a, b, t1) : b);
    // The rows it may reach: its ends' rows and half its width beyond.
    const float half = static_cast<float>(width) * 0.5f + 1;
    const float lo = std::min(pa.y, pb.y) - half, hi = std::max(pa.y, pb.y) + half;
    if (!std::isfinite(lo) || !std::isfinite(hi)) return;
    Seg seg{pa, pb, width, 0, 0};
    RowRange(lo, hi + 1, seg.y0, seg.y1);
    if (seg.y0 >= seg.y1) return;
    segs_.push_back(seg);
    Lights(std::min(pa.x, pb.x), std::max(pa.x, pb.x), half, seg.y0, seg.y1);
}

// Scanlines from the top vertex down: a pixel belongs to the triangle when its centre lies
// inside, or on a left edge or a top edge (rows: centre >= top, < bottom; columns: centre
// >= left, < right). Both triangles of a shared edge compute it from the same two ends in
// the same order, so they meet without a seam or a doubled pixel. Colour, alpha and depth
// are planes over the screen, stepped along each row.
template <bool Depth>
void Raster::Triangle(const P& a0, const P& b0, const P& c0) {
    const P* v[3] = {&a0, &b0, &c0};
    if (v[1]->y < v[0]->y) std::swap(v[0], v[1]);
    if (v[2]->y < v[1]->y) std::swap(v[1], v[2]);
    if (v[1]->y < v[0]->y) std::swap(v[0], v[1]);
    const P& t = *v[0];
    const P& m = *v[1];
    const P& u = *v[2];
    const float area = (m.x - t.x) * (u.y - t.y) - (m.y - t.y) * (u.x - t.x);
    if (area == 0 || !std::isfinite(area)) return;
    // Gradients of an attribute f over the screen from its values at the three vertices.
    const float inv = 1.0f / area;
    const auto plane = [&](float ft, float fm, float fu, float& ddx, float& ddy) {
        ddx = ((fm - ft) * (u.y - t.y) - (fu - ft) * (m.y - t.y)) * inv;
        ddy = ((fu - ft) * (m.x - t.x) - (fm - ft) * (u.x - t.x)) * inv;
    };
    float drx, dry, dgx, dgy, dbx, dby, dax, day, dzx = 0, dzy = 0;
    plane(t.r, m.r, u.r, drx, dry);
    plane(t.g, m.g, u.g, dgx, dgy);
    plane(t.b, m.b, u.b, dbx, dby);
    plane(t.a, m.a, u.a, dax, day);
    if constexpr (Depth) plane(t.z, m.z, u.z, dzx, dzy);
    // One colour over the whole triangle (the beam sheets): only the alpha varies, and in
    // the built-in view not even that.
    const bool eineFarbe = t.r == m.r && t.r == u.r && t.g == m.g && t.g == u.g && t.b == m.b && t.b == u.b;
    const bool einAlpha = t.a == m.a && t.a == u.a;
    const double hoehe = static_cast<double>(h_);
    // The band's rows of it; a row's centre above m's lies beside the upper short edge.
    const int yOben = CeilHalf(t.y, hoehe), yMitte = CeilHalf(m.y, hoehe), yUnten = CeilHalf(u.y, hoehe);
    const int y0 = std::max(band0_, yOben);
    const int y1 = std::min(band1_, yUnten); // exclusive
    if (y0 >= y1) return;
    const Kante lang(t.x, t.y, u.x, u.y, yOben), oben(t.x, t.y, m.x, m.y, yOben), unten(m.x, m.y, u.x, u.y, yMitte);
    const int r8 = static_cast<int>(t.r * 255.0f + 0.5f), g8 = static_cast<int>(t.g * 255.0f + 0.5f),
              b8 = static_cast<int>(t.b * 255.0f + 0.5f);
    // The whole triangle adds the same: colour times alpha in whole steps.
    const auto anteil = [](int c, int al) { return static_cast<std::uint32_t>((c * al + 0x8000) >> 16); };
    const int alFest = static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(t.a * 65536.0f), 0, 65536));
    const std::uint32_t fest = (anteil(r8, alFest) << 16) | (anteil(g8, alFest) << 8) | anteil(b8, alFest);
    if (eineFarbe && einAlpha && !Depth) {
        // One colour and one alpha without depth (every sheet of the built-in view): each
        // row's span between the two edges, the edges stepped from row to row (the same
        // places as At gives). Most sheets are long and narrow: the rows are what counts.
        const int breite = w_;
        const std::ptrdiff_t stride = stride_;
        const auto haelfte = [this, breite, stride, fest](const Kante& lang, const Kante& kurz, int von, int bis) {
            if (von >= bis) return;
            std::int64_t l = lang.At(von), k = kurz.At(von);
            const std::int64_t dl = lang.Schritt(), dk = kurz.Schritt();
            gfx::Pixel* row = Row(von);
            for (int y = von; y < bis; ++y, l += dl, k += dk, row += stride) {
                const int x0 = std::max(0, Kante::ErsteSpalte(std::min(l, k)));
                const int x1 = std::min(breite, Kante::ErsteSpalte(std::max(l, k)));
                if (x0 < x1) AddSaturated(row + x0, x1 - x0, fest);
            }
        };
        haelfte(lang, oben, y0, std::min(y1, yMitte));
        haelfte(lang, unten, std::max(y0, yMitte), y1);
        return;
    }
    for (int y = y0; y < y1; ++y) {
        const std::int64_t xl = lang.At(y), xs = y < yMitte ? oben.At(y) : unten.At(y);
        const int x0 = std::max(0, Kante::ErsteSpalte(std::min(xl, xs)));
        const int x1 = std::min(w_, Kante::ErsteSpalte(std::max(xl, xs)));
        if (x0 >= x1) continue;
        std::uint32_t* row = Row(y);
        const float py = static_cast<float>(y) + 0.5f;
        const float px = static_cast<float>(x0) + 0.5f;
        const float ox = px - t.x, oy = py - t.y;
        float a = t.a + dax * ox + day * oy;
        float z = 0;
        float* zrow = nullptr;
        if constexpr (Depth) {
            z = t.z + dzx * ox + dzy * oy;
            zrow = depthBuffer_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w_);
        }
        if (eineFarbe) {
            // Alpha in 16.16 fixed point, the colour in whole steps: three multiplications
            // and one saturating addition a pixel.
            std::int64_t af = static_cast<std::int64_t>(a * 65536.0f);
            const std::int64_t dafx = static_cast<std::int64_t>(dax * 65536.0f);
            for (int x = x0; x < x1; ++x, af += dafx) {
                if constexpr (Depth) {
                    const float zx = z;
                    z += dzx;
                    if (!(zx <= zrow[x])) continue;
                    zrow[x] = zx;
                }
                const int al = einAlpha ? alFest : static_cast<int>(std::clamp<std::int64_t>(af, 0, 65536));
                // Each part at most 255: a byte each, added with saturation.
                AddSaturated(row[x], (anteil(r8, al) << 16) | (anteil(g8, al) << 8) | anteil(b8, al));
            }
        } else {
            float r = t.r + drx * ox + dry * oy, g = t.g + dgx * ox + dgy * oy, b = t.b + dbx * ox + dby * oy;
            for (int x = x0; x < x1; ++x, r += drx, g += dgx, b += dbx, a += dax) {
                if constexpr (Depth) {
                    const float zx = z;
                    z += dzx;
                    if (!(zx <= zrow[x])) continue;
                    zrow[x] = zx;
                }
                Blend(x, y, std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f),
                      std::clamp(a, 0.0f, 1.0f));
            }
        }
    }
}

// Aliased line: one fragment per column (x-major) or row (y-major) whose centre lies in the
// half-open span from the first end to the last, widened to `width` pixels across. The ends
// are already clipped to the depth range. Only the pixels of the band being drawn are set;
// each is worked out from its own column or row, so the bands cut nothing apart.
template <bool Depth>
void Raster::Line(const P& a, const P& b, int width) {
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    const bool xMajor = std::fabs(dx) >= std::fabs(dy);
    const float major0 = xMajor ? a.x : a.y, major1 = xMajor ? b.x : b.y;
    const float minor0 = xMajor ? a.y : a.x;
    const float span = major1 - major0;
    const float half = static_cast<float>(width) * 0.5f;
    const float breite = static_cast<float>(w_), hoehe = static_cast<float>(h_);
    // Whether the fragment at (x, y) of depth z passes, writing its depth when it does.
    const auto sichtbar = [this](int x, int y, float z) {
        if constexpr (Depth) {
            float& d = depthBuffer_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)];
            if (!(z <= d)) return false;
            d = z;
        }
        (void)this, (void)x, (void)y, (void)z;
        return true;
    };
    if (span == 0) {
        // Both ends on one spot (a laser's dot: a lit point held in place): a width x width
        // square of pixels whose centres lie within half the width of it.
        const float px = Near(a.x, breite, half + 2), py = Near(a.y, hoehe, half + 2);
        const int x0 = std::max(0, CeilPx(px - half - 0.5f));
        const int x1 = std::min(w_ - 1, CeilPx(px + half - 0.5f) - 1);
        const int y0 = std::max(band0_, CeilPx(py - half - 0.5f));
        const int y1 = std::min(band1_ - 1, CeilPx(py + half - 0.5f) - 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (sichtbar(x, y, a.z)) Blend(x, y, a.r, a.g, a.b, a.a);
        return;
    }
    const int limit = xMajor ? w_ : h_;
    const int acrossPx = xMajor ? h_ : w_;
    const float lo = std::min(major0, major1), hi = std::max(major0, major1);
    // Centres c + 0.5 in [lo, hi).
    int i0 = std::max(0, CeilPx(Near(lo, static_cast<float>(limit)) - 0.5f));
    int i1 = std::min(limit - 1, CeilPx(Near(hi, static_cast<float>(limit)) - 0.5f) - 1);
    if (i0 > i1) return;
    // Across the line at step i it lies at m = minor0 + (i + 0.5 - major0) × slope and sets the
    // pixels whose centres lie within half its width of m: from ceil(m - half - 0.5) to
    // ceil(m + half - 0.5) - 1. m in 16.16 fixed point, worked out for each i on its own (the
    // same pixels whatever the bands), and its slope at most 1 a step.
    constexpr double kEins = 65536;
    const double slope = static_cast<double>(xMajor ? dy : dx) / span;
    const double m0 = static_cast<double>(minor0) + (0.5 - static_cast<double>(major0)) * slope;
    // Beyond this the line passes the picture by: m changes by at most one pixel a step.
    if (!(std::fabs(m0) < 1e7)) return;
    const std::int64_t mBasis = Gerundet(m0 * kEins), mSchritt = Gerundet(slope * kEins);
    const std::int64_t vorn = Gerundet((half + 0.5) * kEins) - 65535, hinten = Gerundet((0.5 - half) * kEins) - 65535;
    int jlo = 0, jhi = acrossPx - 1;
    if (xMajor) {
        // Rows are the band's; only the columns where the line comes near them.
        jlo = band0_;
        jhi = band1_ - 1;
        const double unten = band0_ - half - 2.0, oben = band1_ + half + 2.0;
        if (mSchritt != 0) {
            const double ca = (unten - m0) / slope, cb = (oben - m0) / slope;
            const double grenze = static_cast<double>(limit) + 2;
            i0 = std::max(i0, static_cast<int>(std::floor(std::clamp(std::min(ca, cb), -2.0, grenze))) - 1);
            i1 = std::min(i1, static_cast<int>(std::ceil(std::clamp(std::max(ca, cb), -2.0, grenze))) + 1);
        } else if (m0 < unten || m0 > oben) {
            return;
        }
    } else {
        i0 = std::max(i0, band0_);
        i1 = std::min(i1, band1_ - 1);
    }
    const float zSlope = dz / span;
    if (a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) {
        // One colour along the line (every line the simulation draws): one saturating
        // addition a pixel.
        const float al = std::clamp(a.a, 0.0f, 1.0f);
        const auto stufe = [al](float c) { return static_cast<std::uint32_t>(std::clamp(c, 0.0f, 1.0f) * al * 255.0f + 0.5f); };
        const std::uint32_t add = (stufe(a.r) << 16) | (stufe(a.g) << 8) | stufe(a.b);
        if (width == 1 && !Depth) {
            // One pixel across (the first and the last are one): ceil(m - 1).
            for (int i = i0; i <= i1; ++i) {
                const int j = static_cast<int>((mBasis + mSchritt * i - 1) >> 16);
                if (j < jlo || j > jhi) continue;
                AddSaturated(xMajor ? Row(j)[i] : Row(i)[j], add);
            }
            return;
        }
        for (int i = i0; i <= i1; ++i) {
            const std::int64_t m = mBasis + mSchritt * i;
            const int j0 = std::max(jlo, static_cast<int>((m - vorn) >> 16));
            const int j1 = std::min(jhi, static_cast<int>((m - hinten) >> 16) - 1);
            if (j0 > j1) continue;
            if constexpr (!Depth) {
                if (xMajor) {
                    for (int j = j0; j <= j1; ++j) AddSaturated(Row(j)[i], add);
                } else {
                    AddSaturated(Row(i) + j0, j1 - j0 + 1, add);
                }
            } else {
                const float z = a.z + (static_cast<float>(i) + 0.5f - major0) * zSlope;
                for (int j = j0; j <= j1; ++j) {
                    const int x = xMajor ? i : j, y = xMajor ? j : i;
                    if (sichtbar(x, y, z)) AddSaturated(Row(y)[x], add);
                }
            }
        }
        return;
    }
    for (int i = i0; i <= i1; ++i) {
        const std::int64_t m = mBasis + mSchritt * i;
        const int j0 = std::max(jlo, static_cast<int>((m - vorn) >> 16));
        const int j1 = std::min(jhi, static_cast<int>((m - hinten) >> 16) - 1);
        if (j0 > j1) continue;
        const float c = static_cast<float>(i) + 0.5f - major0;
        const float t = c / span;
        const float z = a.z + c * zSlope;
        const float r = a.r + (b.r - a.r) * t, g = a.g + (b.g - a.g) * t, bl = a.b + (b.b - a.b) * t,
                    al = a.a + (b.a - a.a) * t;
        for (int j = j0; j <= j1; ++j) {
            const int x = xMajor ? i : j, y = xMajor ? j : i;
            if (sichtbar(x, y, z)) Blend(x, y, r, g, bl, al);
        }
    }
}

} // namespace beam
