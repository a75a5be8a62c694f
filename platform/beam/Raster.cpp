#include "platform/beam/Raster.h"

#include <algorithm>
#include <cmath>

namespace beam {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

void Multiply(float out[3][3], const float l[3][3], const float r[3][3]) {
    float t[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t[i][j] = l[i][0] * r[0][j] + l[i][1] * r[1][j] + l[i][2] * r[2][j];
    std::copy(&t[0][0], &t[0][0] + 9, &out[0][0]);
}

// The rotation by `deg` about axis 0 (X), 1 (Y) or 2 (Z), right-handed (counter-clockwise
// seen from the axis' tip), as the fixed-function pipeline builds it.
void Rotation(float out[3][3], float deg, int axis) {
    const float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    const int i = (axis + 1) % 3, j = (axis + 2) % 3;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) out[r][k] = r == k ? 1.0f : 0.0f;
    out[i][i] = c;
    out[i][j] = -s;
    out[j][i] = s;
    out[j][j] = c;
}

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
    float rx[3][3], ry[3][3], rz[3][3];
    Rotation(rx, scene.rotX, 0);
    Rotation(ry, scene.rotY, 1);
    Rotation(rz, scene.rotZ, 2);
    Multiply(m_, rx, ry);
    Multiply(m_, m_, rz);

    for (std::size_t i = 0; i + 2 < scene.sheets.size(); i += 3)
        ClippedTriangle(Transform(scene.sheets[i]), Transform(scene.sheets[i + 1]), Transform(scene.sheets[i + 2]));
    const auto lines = [this](const std::vector<Vertex>& list) {
        const int width = std::max(1, static_cast<int>(std::lround(lineWidth_)));
        for (std::size_t i = 0; i + 1 < list.size(); i += 2) Line(Transform(list[i]), Transform(list[i + 1]), width);
    };
    lines(scene.beams);
    lineWidth_ = scene.pictureLineWidth;
    lines(scene.picture);
}

Raster::P Raster::Transform(const Vertex& v) const {
    const float x = m_[0][0] * v.x + m_[0][1] * v.y + m_[0][2] * v.z;
    const float y = m_[1][0] * v.x + m_[1][1] * v.y + m_[1][2] * v.z;
    const float z = m_[2][0] * v.x + m_[2][1] * v.y + m_[2][2] * v.z;
    return P{(x + 1.0f) * 0.5f * static_cast<float>(w_), (1.0f - y) * 0.5f * static_cast<float>(h_), z,
             v.r, v.g, v.b, v.a};
}

void Raster::Blend(int x, int y, float r, float g, float b, float a) {
    std::uint32_t& p = target_->Row(y)[x];
    const std::uint32_t nr = AddChannel((p >> 16) & 0xFF, r * a);
    const std::uint32_t ng = AddChannel((p >> 8) & 0xFF, g * a);
    const std::uint32_t nb = AddChannel(p & 0xFF, b * a);
    p = (nr << 16) | (ng << 8) | nb;
}

// Clips against the near and far planes (z = -1 and z = 1); what remains is a convex
// polygon of at most five corners, drawn as a fan.
void Raster::ClippedTriangle(const P& a, const P& b, const P& c) {
    const bool inside = a.z >= -1 && a.z <= 1 && b.z >= -1 && b.z <= 1 && c.z >= -1 && c.z <= 1;
    if (inside) {
        Triangle(a, b, c);
        return;
    }
    P poly[8] = {a, b, c};
    P next[8];
    int n = 3;
    for (int plane = 0; plane < 2 && n > 0; ++plane) {
        const float sign = plane == 0 ? 1.0f : -1.0f; // keep sign * z <= 1
        int m = 0;
        for (int k = 0; k < n; ++k) {
            const P& s = poly[k];
            const P& e = poly[(k + 1) % n];
            const float ds = 1.0f - sign * s.z, de = 1.0f - sign * e.z; // >= 0 inside
            if (ds >= 0) next[m++] = s;
            if ((ds >= 0) != (de >= 0)) {
                const float t = ds / (ds - de);
                next[m++] = P{s.x + (e.x - s.x) * t, s.y + (e.y - s.y) * t, s.z + (e.z - s.z) * t,
                              s.r + (e.r - s.r) * t, s.g + (e.g - s.g) * t, s.b + (e.b - s.b) * t,
                              s.a + (e.a - s.a) * t};
            }
        }
        n = m;
        std::copy(next, next + n, poly);
    }
    for (int k = 1; k + 1 < n; ++k) Triangle(poly[0], poly[k], poly[k + 1]);
}

// Edge functions over pixel centres; a centre exactly on an edge belongs to the triangle
// only when that edge is a top or a left edge.
void Raster::Triangle(const P& a0, const P& b0, const P& c0) {
    const P* v[3] = {&a0, &b0, &c0};
    float area = (b0.x - a0.x) * (c0.y - a0.y) - (b0.y - a0.y) * (c0.x - a0.x);
    if (area == 0 || !std::isfinite(area)) return;
    if (area < 0) {
        std::swap(v[1], v[2]);
        area = -area;
    }
    // Edge k runs from v[k] to v[k+1]; E_k(p) = (x1-x0)(py-y0) - (y1-y0)(px-x0) >= 0 inside
    // (clockwise on screen with y down, after the swap above).
    float ex[3], ey[3], e0[3];
    bool topLeft[3];
    for (int k = 0; k < 3; ++k) {
        const P& p0 = *v[k];
        const P& p1 = *v[(k + 1) % 3];
        const float dx = p1.x - p0.x, dy = p1.y - p0.y;
        ex[k] = -dy; // dE/dpx
        ey[k] = dx;  // dE/dpy
        e0[k] = dy * p0.x - dx * p0.y;
        // With y down and this orientation, a top edge runs right to left... as seen by the
        // signs of its derivatives: a left edge has E growing with x, a top edge (horizontal)
        // has E growing with y.
        topLeft[k] = ex[k] > 0 || (ex[k] == 0 && ey[k] > 0);
    }
    const float minY = std::min({v[0]->y, v[1]->y, v[2]->y}), maxY = std::max({v[0]->y, v[1]->y, v[2]->y});
    const float minX = std::min({v[0]->x, v[1]->x, v[2]->x}), maxX = std::max({v[0]->x, v[1]->x, v[2]->x});
    const int y0 = std::max(0, static_cast<int>(std::ceil(minY - 0.5f)));
    const int y1 = std::min(h_ - 1, static_cast<int>(std::floor(maxY - 0.5f)));
    const int bx0 = std::max(0, static_cast<int>(std::ceil(minX - 0.5f)));
    const int bx1 = std::min(w_ - 1, static_cast<int>(std::floor(maxX - 0.5f)));
    if (y0 > y1 || bx0 > bx1) return;
    const float inv = 1.0f / area;
    // Barycentric weight of vertex k is E of the edge opposite it: edge (k+1) -> (k+2).
    const auto inside = [&](int k, float e) { return e > 0 || (e == 0 && topLeft[k]); };
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        float lo = static_cast<float>(bx0), hi = static_cast<float>(bx1);
        bool empty = false;
        float er[3];
        for (int k = 0; k < 3; ++k) {
            er[k] = e0[k] + ey[k] * py; // E at px = 0
            // E(px) = er + ex * px with px = x + 0.5
            if (ex[k] > 0) {
                lo = std::max(lo, std::ceil(-er[k] / ex[k] - 0.5f) - 1.0f);
            } else if (ex[k] < 0) {
                hi = std::min(hi, std::floor(-er[k] / ex[k] - 0.5f) + 1.0f);
            } else if (!inside(k, er[k])) {
                empty = true;
            }
        }
        if (empty) continue;
        if (!(lo <= hi)) continue;
        int xs = lo <= static_cast<float>(bx0) ? bx0 : static_cast<int>(std::min(lo, static_cast<float>(bx1 + 1)));
        int xe = hi >= static_cast<float>(bx1) ? bx1 : static_cast<int>(std::max(hi, static_cast<float>(bx0 - 1)));
        // The bounds above are one pixel generous; the exact test decides at the ends.
        const auto covers = [&](int x, float w[3]) {
            const float px = static_cast<float>(x) + 0.5f;
            for (int k = 0; k < 3; ++k) {
                w[k] = er[k] + ex[k] * px;
                if (!inside(k, w[k])) return false;
            }
            return true;
        };
        float w[3];
        while (xs <= xe && !covers(xs, w)) ++xs;
        while (xe >= xs && !covers(xe, w)) --xe;
        for (int x = xs; x <= xe; ++x) {
            covers(x, w);
            // w[k] belongs to edge k (v[k] -> v[k+1]); it weighs the vertex opposite, v[k+2].
            const float l0 = w[1] * inv, l1 = w[2] * inv, l2 = w[0] * inv;
            const P& A = *v[0];
            const P& B = *v[1];
            const P& C = *v[2];
            Blend(x, y, A.r * l0 + B.r * l1 + C.r * l2, A.g * l0 + B.g * l1 + C.g * l2, A.b * l0 + B.b * l1 + C.b * l2,
                  A.a * l0 + B.a * l1 + C.a * l2);
        }
    }
}

// Aliased line: one fragment per column (x-major) or row (y-major) whose centre lies in the
// half-open span from the first end to the last, widened to `width` pixels across.
void Raster::Line(P a, P b, int width) {
    // Clip to -1 <= z <= 1.
    float t0 = 0, t1 = 1;
    const float dz = b.z - a.z;
    for (float sign : {1.0f, -1.0f}) {
        const float da = 1.0f - sign * a.z, d = -sign * dz; // inside: da + d t >= 0
        if (d == 0) {
            if (da < 0) return;
        } else {
            const float t = -da / d;
            if (d > 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
    }
    if (t0 > t1) return;
    const auto at = [&](float t) {
        return P{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + dz * t, a.r + (b.r - a.r) * t,
                 a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    };
    if (t0 > 0 || t1 < 1) {
        const P na = at(t0), nb = at(t1);
        a = na;
        b = nb;
    }
    const float dx = b.x - a.x, dy = b.y - a.y;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    const bool xMajor = std::fabs(dx) >= std::fabs(dy);
    const float major0 = xMajor ? a.x : a.y, major1 = xMajor ? b.x : b.y;
    const float span = major1 - major0;
    if (span == 0) return;
    const int limit = xMajor ? w_ : h_, across = xMajor ? h_ : w_;
    const float lo = std::min(major0, major1), hi = std::max(major0, major1);
    // Centres c + 0.5 in [lo, hi).
    const int i0 = std::max(0, static_cast<int>(std::ceil(lo - 0.5f)));
    const int i1 = std::min(limit - 1, static_cast<int>(std::ceil(hi - 0.5f)) - 1);
    const float half = static_cast<float>(width) * 0.5f;
    for (int i = i0; i <= i1; ++i) {
        const float t = (static_cast<float>(i) + 0.5f - major0) / span;
        const float m = xMajor ? a.y + dy * t : a.x + dx * t;
        const int j0 = std::max(0, static_cast<int>(std::ceil(m - half - 0.5f)));
        const int j1 = std::min(across - 1, static_cast<int>(std::ceil(m + half - 0.5f)) - 1);
        const float r = a.r + (b.r - a.r) * t, g = a.g + (b.g - a.g) * t, bl = a.b + (b.b - a.b) * t,
                    al = a.a + (b.a - a.a) * t;
        for (int j = j0; j <= j1; ++j) {
            if (xMajor)
                Blend(i, j, r, g, bl, al);
            else
                Blend(j, i, r, g, bl, al);
        }
    }
}

} // namespace beam
