#include "platform/beam/Raster.h"

#include <algorithm>
#include <cmath>

namespace beam {
namespace {

// Saturating add of one channel.
inline std::uint32_t AddChannel(std::uint32_t dst, float add) {
    const int v = static_cast<int>(dst) + static_cast<int>(add * 255.0f + 0.5f);
    return static_cast<std::uint32_t>(std::clamp(v, 0, 255));
}

} // namespace

void Raster::Render(const Scene& scene, gfx::Image& target) {
    target_ = &target;
    w_ = target.Width();
    h_ = target.Height();
    target.Fill(0);
    if (w_ <= 0 || h_ <= 0) return;
    if (scene.camera) {
        const Camera& c = *scene.camera;
        m_ = Rotation(1, scene.rotY) * Rotation(0, scene.rotX) * Rotation(2, scene.rotZ) * LookAt(c) * Perspective(c);
        nearW_ = 0;
        depth_ = true;
        alphaBlend_ = false;
        depthBuffer_.assign(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), 1.0f);
    } else {
        m_ = Rotation(2, scene.rotZ) * Rotation(1, scene.rotY) * Rotation(0, scene.rotX);
        nearW_ = 1;
        depth_ = false;
        alphaBlend_ = true;
    }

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
    std::uint32_t& p = target_->Row(y)[x];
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
        if (depth_)
            Triangle<true>(ToWindow(a), ToWindow(b), ToWindow(c));
        else
            Triangle<false>(ToWindow(a), ToWindow(b), ToWindow(c));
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
    for (int k = 1; k + 1 < n; ++k) {
        if (depth_)
            Triangle<true>(ToWindow(poly[0]), ToWindow(poly[k]), ToWindow(poly[k + 1]));
        else
            Triangle<false>(ToWindow(poly[0]), ToWindow(poly[k]), ToWindow(poly[k + 1]));
    }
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
    if (depth_)
        Line<true>(pa, pb, width);
    else
        Line<false>(pa, pb, width);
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
    // One colour over the whole triangle (the beam sheets): only the alpha varies.
    const bool eineFarbe = t.r == m.r && t.r == u.r && t.g == m.g && t.g == u.g && t.b == m.b && t.b == u.b;
    const float longDx = (u.x - t.x) / (u.y - t.y);
    const int y0 = std::max(0, static_cast<int>(std::ceil(t.y - 0.5f)));
    const int y1 = std::min(h_, static_cast<int>(std::ceil(u.y - 0.5f))); // exclusive
    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        const float xl = t.x + (py - t.y) * longDx;
        float xs;
        if (py < m.y)
            xs = t.x + (py - t.y) * ((m.x - t.x) / (m.y - t.y));
        else
            xs = m.x + (py - m.y) * ((u.x - m.x) / (u.y - m.y));
        const float links = std::min(xl, xs), rechts = std::max(xl, xs);
        const int x0 = std::max(0, static_cast<int>(std::ceil(std::max(links, -1.0f) - 0.5f)));
        const int x1 = std::min(w_, static_cast<int>(std::ceil(std::min(rechts, static_cast<float>(w_) + 1) - 0.5f)));
        if (x0 >= x1) continue;
        const float px = static_cast<float>(x0) + 0.5f;
        const float ox = px - t.x, oy = py - t.y;
        float a = t.a + dax * ox + day * oy;
        float z = 0;
        float* zrow = nullptr;
        if constexpr (Depth) {
            z = t.z + dzx * ox + dzy * oy;
            zrow = depthBuffer_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w_);
        }
        std::uint32_t* row = target_->Row(y);
        if (eineFarbe) {
            // Alpha in 16.16 fixed point, the colour in whole steps: three multiplications
            // and three saturating additions a pixel.
            const int r = static_cast<int>(t.r * 255.0f + 0.5f), g = static_cast<int>(t.g * 255.0f + 0.5f),
                      b = static_cast<int>(t.b * 255.0f + 0.5f);
            std::int64_t af = static_cast<std::int64_t>(a * 65536.0f);
            const std::int64_t dafx = static_cast<std::int64_t>(dax * 65536.0f);
            for (int x = x0; x < x1; ++x, af += dafx) {
                if constexpr (Depth) {
                    const float zx = z;
                    z += dzx;
                    if (!(zx <= zrow[x])) continue;
                    zrow[x] = zx;
                }
                const int al = static_cast<int>(std::clamp<std::int64_t>(af, 0, 65536));
                std::uint32_t& p = row[x];
                const int nr = std::min(255, static_cast<int>((p >> 16) & 0xFF) + ((r * al + 0x8000) >> 16));
                const int ng = std::min(255, static_cast<int>((p >> 8) & 0xFF) + ((g * al + 0x8000) >> 16));
                const int nb = std::min(255, static_cast<int>(p & 0xFF) + ((b * al + 0x8000) >> 16));
                p = (static_cast<std::uint32_t>(nr) << 16) | (static_cast<std::uint32_t>(ng) << 8) | static_cast<std::uint32_t>(nb);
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
// are already clipped to the depth range.
template <bool Depth>
void Raster::Line(const P& a, const P& b, int width) {
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    const bool xMajor = std::fabs(dx) >= std::fabs(dy);
    const float major0 = xMajor ? a.x : a.y, major1 = xMajor ? b.x : b.y;
    const float span = major1 - major0;
    const float half = static_cast<float>(width) * 0.5f;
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
        const int x0 = std::max(0, static_cast<int>(std::ceil(a.x - half - 0.5f)));
        const int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(a.x + half - 0.5f)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::ceil(a.y - half - 0.5f)));
        const int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(a.y + half - 0.5f)) - 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (sichtbar(x, y, a.z)) Blend(x, y, a.r, a.g, a.b, a.a);
        return;
    }
    const int limit = xMajor ? w_ : h_, across = xMajor ? h_ : w_;
    const float lo = std::min(major0, major1), hi = std::max(major0, major1);
    // Centres c + 0.5 in [lo, hi).
    const int i0 = std::max(0, static_cast<int>(std::ceil(lo - 0.5f)));
    const int i1 = std::min(limit - 1, static_cast<int>(std::ceil(hi - 0.5f)) - 1);
    if (a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) {
        // One colour along the line (every line the simulation draws): whole-step additions.
        const float al = std::clamp(a.a, 0.0f, 1.0f);
        const auto stufe = [al](float c) { return static_cast<std::uint32_t>(std::clamp(c, 0.0f, 1.0f) * al * 255.0f + 0.5f); };
        const std::uint32_t ar = stufe(a.r), ag = stufe(a.g), ab = stufe(a.b);
        for (int i = i0; i <= i1; ++i) {
            const float t = (static_cast<float>(i) + 0.5f - major0) / span;
            const float m = xMajor ? a.y + dy * t : a.x + dx * t;
            const float z = a.z + dz * t;
            const int j0 = std::max(0, static_cast<int>(std::ceil(m - half - 0.5f)));
            const int j1 = std::min(across - 1, static_cast<int>(std::ceil(m + half - 0.5f)) - 1);
            for (int j = j0; j <= j1; ++j) {
                const int x = xMajor ? i : j, y = xMajor ? j : i;
                if (!sichtbar(x, y, z)) continue;
                std::uint32_t& p = target_->Row(y)[x];
                const std::uint32_t nr = std::min<std::uint32_t>(255, ((p >> 16) & 0xFF) + ar);
                const std::uint32_t ng = std::min<std::uint32_t>(255, ((p >> 8) & 0xFF) + ag);
                const std::uint32_t nb = std::min<std::uint32_t>(255, (p & 0xFF) + ab);
                p = (nr << 16) | (ng << 8) | nb;
            }
        }
        return;
    }
    for (int i = i0; i <= i1; ++i) {
        const float t = (static_cast<float>(i) + 0.5f - major0) / span;
        const float m = xMajor ? a.y + dy * t : a.x + dx * t;
        const float z = a.z + dz * t;
        const int j0 = std::max(0, static_cast<int>(std::ceil(m - half - 0.5f)));
        const int j1 = std::min(across - 1, static_cast<int>(std::ceil(m + half - 0.5f)) - 1);
        const float r = a.r + (b.r - a.r) * t, g = a.g + (b.g - a.g) * t, bl = a.b + (b.b - a.b) * t,
                    al = a.a + (b.a - a.a) * t;
        for (int j = j0; j <= j1; ++j) {
            const int x = xMajor ? i : j, y = xMajor ? j : i;
            if (sichtbar(x, y, z)) Blend(x, y, r, g, bl, al);
        }
    }
}

} // namespace beam
