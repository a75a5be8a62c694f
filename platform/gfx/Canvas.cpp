/*
 * Draws lines, boxes, dots, circles, text and pictures in software and converts between the units
 * of the current scale and pixels. A surface holds two images: persistent_, which takes drawing
 * while autoRedraw_ is on, and screen_, which takes it otherwise and is what ScreenImage() hands
 * out. A drawing call works out its pixels, asks Target() for the image to write, writes, and then
 * reports the area to Touched(), which notes it in pending_ and notifies the owner. SyncScreen()
 * later copies the pending area from persistent_ to screen_, so it has to run before screen_ is
 * read or drawn on. Ring shapes, the font and the scale factors are kept between calls and have to
 * follow changes of size, resolution and style.
 */
#include "platform/gfx/Canvas.h"

#include "platform/vb/VbError.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace gfx {

namespace {

// Pixel coordinates are clamped to this range before integer work, so extreme or invalid
// (NaN) coordinates draw nothing instead of overflowing.
constexpr double kCoordLimit = 536870912.0; // 2^29
// Both sides are clamped to this, so a surface has at most 2^28 pixels and a pixel index fits in
// 32 bits.
constexpr int kMaxSide = 16384;
// Complementing a pixel also sets the bits above the 24 colour bits; the mask removes them, so
// that pixels of equal colour stay equal as numbers.
constexpr Pixel kMask = 0xFFFFFF;

// ceil of a value within ±2^29 (radii clamped to kCoordLimit plus a pen's width), through
// truncation as RoundPx.
inline int CeilPx(double p) noexcept {
    // The cast drops the fraction towards zero, which is already the ceiling for negative values:
    // 2.3 becomes 2 and then 3, while -2.3 becomes -2 and stays.
    const int t = static_cast<int>(p);
    return t + (static_cast<double>(t) < p ? 1 : 0);
}

// floor(p + 0.5) of the clamped value, without a call of the library's floor.
inline int RoundPx(double p) noexcept {
    // The clamping itself happens in RoundToPixel, so a change of the limit here alone has to stop
    // the build.
    static_assert(kCoordLimit == 536870912.0, "the canvas header clamps to the same limit");
    return Canvas::RoundToPixel(p);
}

struct Pen {
    Pixel color;
    int rop; // DrawMode 1..16
};

// The binary raster operations of DrawMode.
inline Pixel Rop2(int rop, Pixel p, Pixel d) noexcept {
    // Operations that read d are the reason no pixel may be visited twice within one shape: with
    // vbXorPen a second visit gives (p ^ d) ^ p = d and the pixel vanishes again.
    switch (rop) {
    case vbBlackness: return 0;
    case vbNotMergePen: return ~(p | d) & kMask;
    case vbMaskNotPen: return ~p & d & kMask;
    case vbNotCopyPen: return ~p & kMask;
    case vbMaskPenNot: return p & ~d & kMask;
    case vbInvert: return ~d & kMask;
    case vbXorPen: return (p ^ d) & kMask;
    case vbNotMaskPen: return ~(p & d) & kMask;
    case vbMaskPen: return p & d & kMask;
    case vbNotXorPen: return ~(p ^ d) & kMask;
    case vbNop: return d;
    case vbMergeNotPen: return (~p | d) & kMask;
    case vbMergePenNot: return (p | ~d) & kMask;
    case vbMergePen: return (p | d) & kMask;
    case vbWhiteness: return kMask;
    default: return p; // vbCopyPen
    }
}

// The ternary raster operations of PaintPicture: bit (P*4 + S*2 + D) of the code's third
// byte is the result for that combination of pattern, source and destination bits.
inline Pixel Rop3(unsigned table, Pixel p, Pixel s, Pixel d) noexcept {
    Pixel r = 0;
    // Each set bit k of the table adds the bits where pattern, source and destination match k.
    // With 0xCC the bits 2, 3, 6 and 7 are set, the four combinations with a source bit of 1, so
    // the result is s.
    for (unsigned k = 0; k < 8; ++k)
        if (table & (1u << k)) r |= ((k & 4) ? p : ~p) & ((k & 2) ? s : ~s) & ((k & 1) ? d : ~d);
    return r & kMask;
}

// Dashed pens: on/off bits over one period, in pixels along the line.
struct Dash {
    // Bit 0 is the first pixel of the pattern. The period has to stay within the 32 bits of the
    // mask, since the position is used as a shift count.
    std::uint32_t mask;
    int period;
};
// Indexed by the DrawStyle value, so the order follows the style constants. Callers use entry 0
// for styles outside vbDash to vbDashDotDot.
constexpr Dash kDashes[5] = {
    {0x1, 1},      // solid
    {0x3FFFF, 24}, // dash: 18 on, 6 off
    {0x7, 6},      // dot: 3 on, 3 off
    {0x381FF, 24}, // dash-dot: 9 on, 6 off, 3 on, 6 off
    {0x1C71FF, 24} // dash-dot-dot: 9 on, 3 off, 3 on, 3 off, 3 on, 3 off
};
inline bool DashOn(const Dash& d, long long pos) noexcept {
    // The position must not be negative, as a negative remainder would be an invalid shift;
    // callers count up from 0. Position 28 in a period of 24 is bit 4. A solid line is answered
    // without the division.
    return d.period == 1 || ((d.mask >> (pos % d.period)) & 1u);
}

// Pixels [x0, x1) of row y, clipped.
void Span(Image& img, int y, int x0, int x1, Pen pen) {
    if (y < 0 || y >= img.Height()) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, img.Width());
    // Also ends reversed and empty spans, which callers may pass without a check of their own.
    if (x0 >= x1) return;
    if (pen.rop == vbCopyPen) return img.FillRect(x0, y, x1, y + 1, pen.color);
    // DrawRow is told the columns about to be written but returns the start of the row, hence the
    // added x0.
    Pixel* p = img.DrawRow(y, x0, x1) + x0;
    for (Pixel* const e = p + (x1 - x0); p != e; ++p) *p = Rop2(pen.rop, pen.color, *p);
}

// Pixels [x0, x1) of rows [y0, y1), clipped: with the copy pen the image's own fill, other
// pens combine pixel by pixel, each pixel once.
void PixelRect(Image& img, int x0, int y0, int x1, int y1, Pen pen) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, img.Width());
    y1 = std::min(y1, img.Height());
    if (x0 >= x1 || y0 >= y1) return;
    if (pen.rop != vbCopyPen) {
        // One span per row keeps the rule that a combining pen meets each pixel once.
        for (int y = y0; y < y1; ++y) Span(img, y, x0, x1, pen);
        return;
    }
    img.FillRect(x0, y0, x1, y1, pen.color);
}

// Whether pixel (x, y) carries a hatch line (8-pixel patterns aligned to the surface).
inline bool HatchOn(int style, int x, int y) noexcept {
    // Masking with 7 gives the remainder modulo 8 for negative numbers too, which x - y needs: at
    // (1, 9) it is -8, masked 0, on the line. Because the pattern depends on surface coordinates
    // and not on the shape, hatches of neighbouring shapes join.
    const bool h = (y & 7) == 0, v = (x & 7) == 0;
    const bool up = ((x + y) & 7) == 7, down = ((x - y) & 7) == 0;
    switch (style) {
    case vbHorizontalLine: return h;
    case vbVerticalLine: return v;
    case vbUpwardDiagonal: return up;
    case vbDownwardDiagonal: return down;
    case vbCross: return h || v;
    case vbDiagonalCross: return up || down;
    default: return true;
    }
}

// A span of a fill in FillStyle `style` (solid or a hatch).
void FillSpan(Image& img, int y, int x0, int x1, Pen pen, int style) {
    if (style == vbFSSolid) {
        Span(img, y, x0, x1, pen);
        return;
    }
    if (y < 0 || y >= img.Height()) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, img.Width());
    if (x0 >= x1) return;
    // Pixels between the hatch lines are left as they are, so the old drawing shows through a
    // hatched fill.
    Pixel* row = img.DrawRow(y, x0, x1);
    for (int x = x0; x < x1; ++x)
        if (HatchOn(style, x, y)) row[x] = Rop2(pen.rop, pen.color, row[x]);
}

// A one-pixel line, clipped without changing which pixels it sets: the minor coordinate at
// step i of the major axis is the exact round((2*i*minor + major) / (2*major)). The first
// end point is always set; the last only with `withLast` (the Line method leaves it out, so
// connected lines meet in one pixel; box outlines and radii include it). A line of length
// zero sets its one pixel. Returns the dash position after the line.
long long RawLine(Image& img, int x0, int y0, int x1, int y1, Pen pen, const Dash& dash,
                  long long phase, bool withLast = true, bool marked = false) {
    // Held in 64 bits because the end points may lie 2^30 pixels apart and the products below
    // double and multiply such distances.
    const long long W = img.Width(), H = img.Height();
    const long long dx = static_cast<long long>(x1) - x0, dy = static_cast<long long>(y1) - y0;
    const long long adx = std::llabs(dx), ady = std::llabs(dy);
    const long long steps = std::max(adx, ady);
    // With 5 steps and the end point left out, last is 4 and the pixels 0 to 4 are drawn. Every
    // return gives phase + last + 1 even when clipping removed pixels, so a dash pattern carried
    // on to the next side does not depend on what was visible.
    const long long last = (withLast || steps == 0) ? steps : steps - 1; // last step drawn
    if (W <= 0 || H <= 0) return phase + last + 1;
    if (last == 0) {
        // Its first pixel alone (a segment between neighbouring pixels, as on a small icon).
        if (x0 >= 0 && y0 >= 0 && x0 < W && y0 < H && DashOn(dash, phase)) {
            // A marked line skips DrawRow because its caller has already announced the whole area
            // through DrawArea.
            Pixel* const p = (marked ? img.MarkedPixels() + static_cast<std::size_t>(y0) * W : img.DrawRow(y0, x0, x0 + 1)) + x0;
            *p = pen.rop == vbCopyPen ? pen.color : Rop2(pen.rop, pen.color, *p);
        }
        return phase + 1;
    }
    // Every pixel set lies between the two end points (`marked`: the caller marked that box).
    Pixel* const base = marked ? img.MarkedPixels()
                               : img.DrawArea(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1);
    // Without a pattern and with the copy pen the old pixel need not be read or combined.
    const bool copySolid = pen.rop == vbCopyPen && dash.period == 1;
    // Takes the step number as well as the place, as the dash position follows steps along the
    // line and not the surface. The place has to be on the surface; the loop that calls this
    // checks that.
    auto plot = [&](long long x, long long y, long long i) {
        if (!DashOn(dash, phase + i)) return;
        Pixel* p = base + y * W + x;
        *p = copySolid ? pen.color : Rop2(pen.rop, pen.color, *p);
    };
    if (steps == 0) {
        if (x0 >= 0 && y0 >= 0 && x0 < W && y0 < H) plot(x0, y0, 0);
        return phase + 1;
    }
    // Major axis a (limit La, step sa), minor axis b (limit Lb, step sb).
    const bool xMajor = adx >= ady;
    // From here on the code speaks of a major and a minor coordinate, so steep and flat lines
    // share one path. A line from (2, 3) to (4, 9) has a0 = 3, b0 = 2, amaj = 6 and bmin = 2.
    const long long a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
    const long long La = xMajor ? W : H, Lb = xMajor ? H : W;
    const long long amaj = xMajor ? adx : ady, bmin = xMajor ? ady : adx;
    const int sa = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int sb = (xMajor ? dy : dx) < 0 ? -1 : 1;
    // Both ends on the surface (most lines): every pixel is, and nothing is clipped.
    const bool inside = x0 >= 0 && y0 >= 0 && x1 >= 0 && y1 >= 0 && x0 < W && x1 < W && y0 < H && y1 < H;
    long long ilo = 0, ihi = last;
    if (!inside) {
        // Finds the steps whose major coordinate is on the surface. With a limit of 100, a line
        // going up from -5 starts at step 5; one going down from 120 starts at step 21, on
        // coordinate 99.
        if (sa > 0) {
            ilo = std::max(0LL, -a0);
            ihi = std::min(amaj, La - 1 - a0);
        } else {
            ilo = std::max(0LL, a0 - (La - 1));
            ihi = std::min(amaj, a0);
        }
        // The limits above come from the full length, so the end point left out has to be taken
        // off here.
        ihi = std::min(ihi, last);
        if (ilo > ihi) return phase + last + 1;
    }
    // Short ones are set pixel by pixel below.
    if (bmin == 0 && copySolid && (!inside || ihi - ilo >= 8)) {
        // Along a row or a column in one colour: the same pixels as a span (a canvas's axes and
        // grid lines are such lines across the whole surface).
        if (b0 < 0 || b0 >= Lb) return phase + last + 1;
        // A line running left or up has its larger coordinate at the first step, so the ends are
        // put in order; `to` is exclusive, as FillRect expects.
        const long long from = std::min(a0 + sa * ilo, a0 + sa * ihi), to = std::max(a0 + sa * ilo, a0 + sa * ihi) + 1;
        if (xMajor)
            img.FillRect(static_cast<int>(from), static_cast<int>(b0), static_cast<int>(to), static_cast<int>(b0) + 1, pen.color);
        else
            img.FillRect(static_cast<int>(b0), static_cast<int>(from), static_cast<int>(b0) + 1, static_cast<int>(to), pen.color);
        return phase + last + 1;
    }
    // The minor coordinate is tracked by a remainder in units of twice the major length, starting
    // at half a pixel. For major 4 and minor 2 the remainder starts at 4 and grows by 4 against a
    // limit of 8, giving minor offsets 0, 1, 1, 2, 2.
    const long long twoA = 2 * amaj, twoB = 2 * bmin;
    // A line that starts on the surface (most do) starts there with no division.
    long long b = b0, rem = amaj;
    if (ilo > 0) {
        // Jumps to the state the skipped steps would have left, so clipping does not shift the
        // line. With major 4, minor 2 and ilo = 3, num is 16, which gives offset 2 and remainder
        // 0, as stepping does. The product stays below about 2^61.
        const long long num = ilo * twoB + amaj;
        b = b0 + sb * (num / twoA);
        rem = num % twoA;
    }
    long long a = a0 + sa * ilo;
    // Mostly the line lies on the surface from its first pixel drawn to its last: the minor
    // coordinate moves one way, so both ends in range keep every step in range, and the
    // pixels follow one another at two fixed offsets in the image.
    if (inside || (b >= 0 && b < Lb && [&] {
            // The minor coordinate at the last visible step, by the same formula as for the first.
            const long long bLast = b0 + sb * ((ihi * twoB + amaj) / twoA);
            return bLast >= 0 && bLast < Lb;
        }())) {
        // A step along x moves the index by 1 and a step along y by a whole row of W pixels; which
        // of them is the major step depends on the line.
        const std::ptrdiff_t stepA = xMajor ? sa : sa * W, stepB = xMajor ? sb * W : sb;
        std::ptrdiff_t o = xMajor ? b * W + a : a * W + b;
        const long long n = ihi - ilo + 1;
        // Runs the stepping once for three kinds of pen, so the choice of pen is made before the
        // loop and not at every pixel. The offset is advanced after the last pixel too, but not
        // used again.
        auto walk = [&](auto&& put) {
            for (long long k = 0; k < n; ++k) {
                put(base[o]);
                o += stepA;
                rem += twoB;
                if (rem >= twoA) {
                    rem -= twoA;
                    o += stepB;
                }
            }
        };
        if (copySolid) {
            walk([c = pen.color](Pixel& q) { q = c; });
        } else if (dash.period == 1) {
            walk([pen](Pixel& q) { q = Rop2(pen.rop, pen.color, q); });
        } else {
            // The pattern position counted along instead of divided out at every pixel.
            long long pos = (phase + ilo) % dash.period;
            walk([&](Pixel& q) {
                if ((dash.mask >> pos) & 1u) q = pen.rop == vbCopyPen ? pen.color : Rop2(pen.rop, pen.color, q);
                if (++pos == dash.period) pos = 0;
            });
        }
        return phase + last + 1;
    }
    // Reached when part of the line is above, below or beside the surface along the minor axis. A
    // line that has not yet entered keeps stepping without drawing, because later steps may still
    // come in.
    for (long long i = ilo; i <= ihi; ++i) {
        if (b >= 0 && b < Lb) {
            if (xMajor)
                plot(a, b, i);
            else
                plot(b, a, i);
        } else if (sb > 0 ? b >= Lb : b < 0) {
            break; // left the surface for good
        }
        a += sa;
        rem += twoB;
        if (rem >= twoA) {
            rem -= twoA;
            b += sb;
        }
    }
    return phase + last + 1;
}

// A line `width` pixels wide with round ends: the pixels whose centre lies closer than
// width/2 to the segment (even widths shifted half a pixel up-left, so a width-2 line covers
// the pixel and its upper/left neighbour). Each pixel is set once.
void ThickLine(Image& img, int x0, int y0, int x1, int y1, int width, Pen pen) {
    const int W = img.Width(), H = img.Height();
    if (W <= 0 || H <= 0) return;
    // An even width has no middle pixel, so its centre moves by half a pixel: width 2 at x = 10 is
    // centred on 9.5 and covers 9 and 10, while width 3 is centred on 10 and covers 9 to 11.
    const double off = (width % 2 == 0) ? -0.5 : 0.0;
    const double ax = x0 + off, ay = y0 + off, bx = x1 + off, by = y1 + off;
    // The small reduction keeps pixels at exactly half the width out in spite of rounding;
    // otherwise a line could gain a pixel on either side.
    const double r = width / 2.0 - 1e-7, r2 = r * r;
    const double vx = bx - ax, vy = by - ay, len = std::hypot(vx, vy);
    // A line without length has no direction. It is drawn by the end discs alone, which is how
    // DotImpl gets a round dot.
    const double ux = len > 0 ? vx / len : 0, uy = len > 0 ? vy / len : 0;
    // Rows are cut to the surface before the loop, so a line reaching far outside costs no more
    // than the surface's height.
    const int jlo = std::max(0, static_cast<int>(std::ceil(std::min(ay, by) - r)));
    const int jhi = std::min(H - 1, static_cast<int>(std::floor(std::max(ay, by) + r)));
    constexpr double inf = 1e300;
    for (int j = jlo; j <= jhi; ++j) {
        // The row starts out empty, as lo > hi. The shape is convex, so the discs and the band
        // between them together cover one unbroken stretch per row, and widening lo and hi is
        // enough for their union.
        double lo = inf, hi = -inf;
        auto disk = [&](double cx, double cy) {
            const double d = j - cy;
            if (d * d < r2) {
                const double h = std::sqrt(r2 - d * d);
                lo = std::min(lo, cx - h);
                hi = std::max(hi, cx + h);
            }
        };
        disk(ax, ay);
        disk(bx, by);
        if (len > 0) {
            // Along the segment: 0 <= (x-ax)*ux + (j-ay)*uy <= len.
            double l1 = -inf, h1 = inf, l2 = -inf, h2 = inf;
            const double c1 = (j - ay) * uy;
            bool empty = false;
            // Solving for x divides by the direction's x part. For a vertical line that part is 0
            // and the condition depends on the row alone, so the row is either wholly allowed or
            // dropped.
            if (std::fabs(ux) > 1e-12) {
                l1 = ax + (0 - c1) / ux;
                h1 = ax + (len - c1) / ux;
                // Dividing by a negative part of the direction turns the inequality round, so the
                // bounds are exchanged.
                if (l1 > h1) std::swap(l1, h1);
            } else if (c1 < 0 || c1 > len) {
                empty = true;
            }
            // Across it: |(x-ax)*uy - (j-ay)*ux| < r.
            const double c2 = (j - ay) * ux;
            if (std::fabs(uy) > 1e-12) {
                l2 = ax + (c2 - r) / uy;
                h2 = ax + (c2 + r) / uy;
                if (l2 > h2) std::swap(l2, h2);
            } else if (std::fabs(c2) >= r) {
                empty = true;
            }
            // The band is where both conditions hold: between the two ends and within half the
            // width of the axis.
            const double bl = std::max(l1, l2), bh = std::min(h1, h2);
            if (!empty && bl <= bh) {
                lo = std::min(lo, bl);
                hi = std::max(hi, bh);
            }
        }
        if (lo > hi) continue;
        // Bounds are cut to just outside the surface before the casts. Span does the exact
        // clipping.
        lo = std::max(lo, -1.0);
        hi = std::min(hi, static_cast<double>(W));
        // For width 3 at x = 10 the row runs from about 8.5 to 11.5, which becomes the pixels 9 to
        // 11, passed as [9, 12).
        Span(img, j, static_cast<int>(std::ceil(lo)), static_cast<int>(std::floor(hi)) + 1, pen);
    }
}

// Angle of (dx, dy) on an ellipse with radii rx, ry, counter-clockwise on the screen from
// 3 o'clock, in [0, 2pi).
inline double EllipseAngle(double dx, double dy, double rx, double ry) {
    // Scaling each offset by the other radius gives the ellipse's parameter angle, not the plain
    // direction: with radii 20 and 10 both (20, 0) and (0, -10) land on the axes. dy is negated
    // because rows grow downwards. The lower limit keeps a flat ellipse from losing the sign of an
    // offset.
    double t = std::atan2(-dy * std::max(rx, 1e-9), dx * std::max(ry, 1e-9));
    // atan2 gives negative angles for the lower half; -pi/2 becomes 3pi/2.
    return t < 0 ? t + TwoPi : t;
}

inline bool AngleIn(double t, double s, double e) {
    return s <= e ? (t >= s && t <= e) : (t >= s || t <= e);
}

} // namespace

// ---- construction, layers ---------------------------------------------------------------------


Canvas::Canvas() : Canvas(0, 0) {}

namespace {
// Revisions are taken from one count for all surfaces, so no two states share one.
std::atomic<std::uint64_t> g_revisions{0};
} // namespace

// Relaxed order is enough because the number has only to be unique; no other data is published
// through it. The first number given out is 1.
void Canvas::NewRevision() const noexcept {
    revision_ = g_revisions.fetch_add(1, std::memory_order_relaxed) + 1;
    revisionStale_ = false;
}

// `where` is true when the caller will report the changed rectangle itself. Otherwise the whole
// surface counts as changed, whatever was noted before. The new number is not taken here; the
// revision is just marked stale.
void Canvas::PixelsChanged(bool where) noexcept {
    revisionStale_ = true;
    if (!where) changedAll_ = true;
}

// Reads and resets in one go, so the next call reports what changed after this one. An empty
// result means that nothing was noted since.
Canvas::PixelArea Canvas::TakeChanged() const {
    const Rect r = changedAll_ ? Rect{0, 0, PixelWidth(), PixelHeight()} : changed_;
    changed_ = {};
    changedAll_ = false;
    if (r.Empty()) return {};
    return {r.x0, r.y0, r.x1, r.y1};
}

Canvas::Canvas(int pixelWidth, int pixelHeight) {
    PixelsChanged();
    pixelWidth = std::clamp(pixelWidth, 0, kMaxSide);
    pixelHeight = std::clamp(pixelHeight, 0, kMaxSide);
    // Negative sizes become 0 and give an empty surface. screen_ starts as a copy, so nothing is
    // pending.
    persistent_ = gfx::Image(pixelWidth, pixelHeight, ToPixel(backColor_));
    screen_ = persistent_;
    UpdateScaleFactors();
}

Canvas::~Canvas() = default;

// Keeps the old drawing and prepares the strips gained on the right and at the bottom. An
// unchanged size returns early, without a new revision or a notification.
void Canvas::SetPixelSize(int width, int height) {
    width = std::clamp(width, 0, kMaxSide);
    height = std::clamp(height, 0, kMaxSide);
    const int oldW = PixelWidth(), oldH = PixelHeight();
    if (width == oldW && height == oldH) return;
    PixelsChanged();
    const Pixel back = ToPixel(backColor_);
    persistent_.Resize(width, height, back);
    // Going from 100x50 to 120x70 paints the picture into columns 100 to 119 over the full height,
    // and then into rows 50 to 69 of the first 100 columns. The old area is left out, since the
    // background would cover what was drawn there.
    DrawBackground(oldW, 0, width, height);
    DrawBackground(0, oldH, std::min(oldW, width), height);
    SyncScreen();
    screen_.Resize(width, height, back);
    // screen_ may hold drawing that persistent_ lacks, so just the new strips are taken over from
    // persistent_.
    screen_.CopyRect(persistent_, oldW, 0, width, height);
    screen_.CopyRect(persistent_, 0, oldH, width, height);
    // Runs after both images have their new size: in a user scale the extents stay and the pixels
    // per unit change, in the other modes it is the reverse.
    UpdateScaleFactors();
    Notify();
}

void Canvas::SetOnChanged(std::function<void()> onChanged) {
    onChanged_ = std::move(onChanged);
    // A new receiver has not been told of anything yet, so the next change must reach it even if
    // the previous one was already told.
    notified_ = false;
}

// Fetching the image arms the notification again. Between two fetches the owner hears of the first
// change, however many follow.
const gfx::Image& Canvas::ScreenImage() const {
    SyncScreen();
    notified_ = false;
    return screen_;
}

void Canvas::Repaint() { SyncScreen(); }

void Canvas::Refresh() {
    // Unlike Repaint, this also tells the owner, so that the synchronised image is fetched and
    // shown.
    BeforeCanvasUse();
    SyncScreen();
    Notify();
}

gfx::Image& Canvas::Target(bool where) {
    // Marked before any pixel is written. Every drawing call has to obtain its image here, or the
    // change goes unnoticed by the revision.
    PixelsChanged(where);
    if (autoRedraw_) return persistent_;
    // Pending areas are copied before drawing directly on screen_; copied later, they would
    // overwrite the new pixels with older ones from persistent_.
    SyncScreen();
    return screen_;
}

// Takes a half-open rectangle that may reach beyond the surface or be larger than what was drawn.
// If nothing is left after clipping, the owner is not notified.
void Canvas::Touched(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, PixelWidth());
    y1 = std::min(y1, PixelHeight());
    if (x0 >= x1 || y0 >= y1) return;
    // Drawing made straight on screen_ needs no copy, and noting it would let persistent_ erase
    // it.
    if (autoRedraw_) pending_.Add(x0, y0, x1, y1);
    drawn_ = true;
    Notify();
}

void Canvas::SyncScreen() const {
    // Works from const readers as well, since it brings a copy up to date without changing what
    // was drawn.
    if (pending_.Empty()) return;
    screen_.CopyRect(persistent_, pending_.x0, pending_.y0, pending_.x1, pending_.y1);
    pending_ = {};
}

void Canvas::Notify() const {
    if (notified_ || !onChanged_) return;
    // Set before the call, so drawing from within the callback does not call it again, while a
    // ScreenImage() call inside it can still arm the next notification.
    notified_ = true;
    onChanged_();
}

// The picture is laid at the upper-left corner at its own size, without stretching; what lies
// beyond it keeps the colour filled in before.
void Canvas::DrawBackground(int x0, int y0, int x1, int y1) {
    if (picture_.Empty()) return;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min({x1, PixelWidth(), picture_.Width()});
    y1 = std::min({y1, PixelHeight(), picture_.Height()});
    // Growing past a narrower picture leaves nothing of it to draw (x0 beyond x1).
    if (x0 >= x1 || y0 >= y1) return;
    const gfx::Image& picture = picture_;
    Pixel* const to = persistent_.DrawArea(x0, y0, x1, y1);
    const std::size_t stride = static_cast<std::size_t>(persistent_.Width());
    for (int y = y0; y < y1; ++y)
        std::memcpy(to + y * stride + x0, picture.Row(y) + x0, static_cast<std::size_t>(x1 - x0) * sizeof(Pixel));
}

void Canvas::ClearPersistent() {
    PixelsChanged();
    persistent_.Fill(ToPixel(backColor_));
    DrawBackground(0, 0, PixelWidth(), PixelHeight());
    // Leaves copying to screen_ and notifying to the caller, because some callers delay the copy
    // until the image is needed.
    pending_ = {0, 0, PixelWidth(), PixelHeight()};
}

void Canvas::ClearAll() {
    ClearPersistent();
    SyncScreen();
    Notify();
}

std::size_t Canvas::SetImageBits(const std::uint8_t* data, std::size_t size) {
    BeforeCanvasUse();
    PixelsChanged();
    // Starts from the present bits, so data that is too short replaces the beginning and leaves
    // the rest. Excess data is ignored, and the return value is the number of bytes used.
    std::vector<std::uint8_t> bits = persistent_.Bits();
    const std::size_t n = std::min(size, bits.size());
    // With size 0 the data pointer is not touched, so it may be null then.
    if (n) std::memcpy(bits.data(), data, n);
    persistent_.SetBits(bits.data(), bits.size());
    pending_ = {0, 0, PixelWidth(), PixelHeight()};
    SyncScreen();
    Notify();
    return n;
}

void Canvas::Cls() {
    BeforeCanvasUse();
    if (drawLog_) LogCall("Cls", 0, 0, 0, 0, backColor_);
    // With autoRedraw_ the stored drawing is erased. Without it, just what was drawn on screen_
    // goes and the stored drawing comes back.
    if (autoRedraw_) {
        ClearPersistent();
    } else {
        PixelsChanged();
        // The whole image is copied next, so a smaller pending area has nothing left to add.
        pending_ = {};
        screen_.Assign(persistent_);
    }
    curX_ = 0;
    curY_ = 0;
    Notify();
}

void Canvas::SetBackColor(std::int32_t c) {
    BeforeCanvasUse();
    // The colour has to be in place before ClearAll(), which fills both images with it. Setting it
    // therefore erases the drawing, with either state of autoRedraw_.
    backColor_ = c;
    ClearAll();
    curX_ = 0;
    curY_ = 0;
    // Announced last, when the images and the drawing position already match the new colour.
    CanvasPropertyChanged(CanvasProp::BackColor);
}

void Canvas::SetForeColor(std::int32_t c) {
    BeforeCanvasUse();
    // Applies to later drawing; pixels already set keep their colour.
    foreColor_ = c;
    CanvasPropertyChanged(CanvasProp::ForeColor);
}

void Canvas::SetPicture(const gfx::Image& picture) {
    BeforeCanvasUse();
    // Stored first, because ClearPersistent() draws the background from picture_. The copy to
    // screen_ stays pending.
    picture_ = picture;
    ClearPersistent();
    Notify();
    CanvasPropertyChanged(CanvasProp::Picture);
}

// Puts the drawing properties back to fixed defaults and erases both images. The pixel size and
// dpi_ stay, and no property change is announced.
void Canvas::ResetDrawingState() {
    scaleMode_ = vbTwips;
    UpdateScaleFactors();
    autoRedraw_ = false;
    fontTransparent_ = true;
    font_ = FontSpec{};
    FontChanged();
    drawMode_ = vbCopyPen;
    drawWidth_ = 1;
    drawStyle_ = vbSolid;
    fillStyle_ = vbFSTransparent;
    fillColor_ = vbBlack;
    foreColor_ = vbButtonText;
    backColor_ = vbButtonFace;
    // The picture and the back colour have to be replaced before ClearAll(), or the old background
    // would be painted once more.
    picture_ = gfx::Image{};
    ClearAll();
    curX_ = 0;
    curY_ = 0;
}

// Copies the settings, not the drawing: this surface is erased and shows its new background. The
// guard keeps a surface copied onto itself from being erased.
void Canvas::CopyDrawingState(const Canvas& from) {
    if (this == &from) return;
    scaleMode_ = from.scaleMode_;
    // The extents are independent values in a user scale alone. In the other modes
    // UpdateScaleFactors() derives them from this surface's own size and resolution.
    if (scaleMode_ == vbUser) {
        scaleLeft_ = from.scaleLeft_;
        scaleTop_ = from.scaleTop_;
        scaleWidth_ = from.scaleWidth_;
        scaleHeight_ = from.scaleHeight_;
    }
    UpdateScaleFactors();
    autoRedraw_ = from.autoRedraw_;
    fontTransparent_ = from.fontTransparent_;
    font_ = from.font_;
    FontChanged();
    drawMode_ = from.drawMode_;
    drawWidth_ = from.drawWidth_;
    drawStyle_ = from.drawStyle_;
    fillStyle_ = from.fillStyle_;
    fillColor_ = from.fillColor_;
    foreColor_ = from.foreColor_;
    backColor_ = from.backColor_;
    picture_ = from.picture_;
    ClearAll();
    curX_ = 0;
    curY_ = 0;
}

void Canvas::SetDeviceDpi(double dpi) {
    // Written as a negated comparison so that NaN is rejected too; a resolution of 0 would make
    // the unit factors infinite.
    if (!(dpi > 0) || !std::isfinite(dpi)) vb::Raise(vb::ErrInvalidPropertyValue, "Canvas");
    dpi_ = dpi;
    UpdateScaleFactors();
    // The font is looked up by size and resolution, so the one found for the old resolution no
    // longer fits.
    FontChanged();
}

// ---- scale ------------------------------------------------------------------------------------

double Canvas::UnitsPerPixel(int mode, bool vertical) const {
    // Units of the given mode per pixel. At 96 dpi a pixel is 15 twips, 0.75 points, or as
    // characters 0.125 across and 0.0625 down, since a character counts as 120 by 240 twips.
    const double twips = 1440.0 / dpi_;
    switch (mode) {
    // The user scale has no fixed size, so the current factors are used; they may be negative when
    // an axis is turned round.
    case vbUser: return 1.0 / (vertical ? pxPerUnitY_ : pxPerUnitX_);
    case vbTwips: return twips;
    case vbPoints: return 72.0 / dpi_;
    case vbPixels: return 1.0;
    case vbCharacters: return twips / (vertical ? 240.0 : 120.0);
    case vbInches: return 1.0 / dpi_;
    case vbMillimeters: return 25.4 / dpi_;
    case vbCentimeters: return 2.54 / dpi_;
    case vbHimetric: return 2540.0 / dpi_;
    default: vb::Raise(vb::ErrInvalidCall, "ScaleX", "Invalid scale mode");
    }
}

// Has to run after every change of pixel size, resolution, mode or extents, since coordinates are
// converted with the factors set here.
void Canvas::UpdateScaleFactors() {
    const int W = PixelWidth(), H = PixelHeight();
    if (scaleMode_ != vbUser) {
        const double ux = UnitsPerPixel(scaleMode_, false), uy = UnitsPerPixel(scaleMode_, true);
        scaleLeft_ = 0;
        scaleTop_ = 0;
        scaleWidth_ = W * ux;
        scaleHeight_ = H * uy;
        pxPerUnitX_ = 1.0 / ux;
        pxPerUnitY_ = 1.0 / uy;
        return;
    }
    const double fallback = dpi_ / 1440.0;
    // In a user scale the extents are given and the factors follow: 200 pixels over a width of
    // 1000 give 0.2 pixels per unit. An empty surface counts as one pixel, so the factor is not 0
    // and can be divided by. An extent of 0 falls back to twips.
    pxPerUnitX_ = scaleWidth_ != 0 ? std::max(W, 1) / scaleWidth_ : fallback;
    pxPerUnitY_ = scaleHeight_ != 0 ? std::max(H, 1) / scaleHeight_ : fallback;
}

void Canvas::SetScaleMode(int mode) {
    BeforeCanvasUse();
    if (mode < vbUser || mode > vbCentimeters)
        vb::Raise(vb::ErrInvalidPropertyValue, "ScaleMode");
    // Choosing vbUser keeps the extents of the mode before, which then no longer follow the pixel
    // size.
    scaleMode_ = mode;
    UpdateScaleFactors();
}

void Canvas::SetUserScale(double left, double top, double width, double height) {
    // Checked before the first assignment, so a rejected call leaves the old scale whole.
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(width) ||
        !std::isfinite(height))
        vb::Raise(vb::ErrInvalidPropertyValue, "Scale");
    scaleMode_ = vbUser;
    scaleLeft_ = left;
    scaleTop_ = top;
    scaleWidth_ = width;
    scaleHeight_ = height;
    UpdateScaleFactors();
}

void Canvas::SetScaleLeft(double v) {
    BeforeCanvasUse();
    // Setting a single edge turns any mode into a user scale; the other three values are taken
    // over in the units they had.
    SetUserScale(v, scaleTop_, scaleWidth_, scaleHeight_);
}

void Canvas::SetScaleTop(double v) {
    BeforeCanvasUse();
    SetUserScale(scaleLeft_, v, scaleWidth_, scaleHeight_);
}

void Canvas::SetScaleWidth(double v) {
    BeforeCanvasUse();
    // A width of 0 would leave no units to map. A negative one is allowed and makes x grow to the
    // left.
    if (v == 0) vb::Raise(vb::ErrInvalidPropertyValue, "ScaleWidth");
    SetUserScale(scaleLeft_, scaleTop_, v, scaleHeight_);
}

void Canvas::SetScaleHeight(double v) {
    BeforeCanvasUse();
    // A negative height is allowed and makes y grow upwards.
    if (v == 0) vb::Raise(vb::ErrInvalidPropertyValue, "ScaleHeight");
    SetUserScale(scaleLeft_, scaleTop_, scaleWidth_, v);
}

void Canvas::Scale(double x1, double y1, double x2, double y2) {
    BeforeCanvasUse();
    if (x2 == x1 || y2 == y1) vb::Raise(vb::ErrInvalidPropertyValue, "Scale");
    // The corners fix direction as well as size: from (0, 100) to (50, 0) the height is -100, so y
    // = 100 is the top row.
    SetUserScale(x1, y1, x2 - x1, y2 - y1);
}

void Canvas::Scale() { SetScaleMode(vbTwips); }

double Canvas::ScaleX(double width, int fromScale, int toScale) const {
    BeforeCanvasUse();
    if (toScale == -1) toScale = scaleMode_;
    // Converts through pixels and treats the value as a length, without the scale's origin. At 96
    // dpi 1440 twips are 96 pixels, which are 1 inch.
    return width / UnitsPerPixel(fromScale, false) * UnitsPerPixel(toScale, false);
}

double Canvas::ScaleY(double height, int fromScale, int toScale) const {
    BeforeCanvasUse();
    if (toScale == -1) toScale = scaleMode_;
    // Separate from ScaleX because characters and user units differ between the two axes.
    return height / UnitsPerPixel(fromScale, true) * UnitsPerPixel(toScale, true);
}

// ---- properties -------------------------------------------------------------------------------

void Canvas::SetFillColor(std::int32_t c) {
    BeforeCanvasUse();
    fillColor_ = c;
}

void Canvas::SetFillStyle(int s) {
    BeforeCanvasUse();
    // As in the setters below, the check comes before the assignment, so a rejected value leaves
    // the property as it was.
    if (s < vbFSSolid || s > vbDiagonalCross) vb::Raise(vb::ErrInvalidPropertyValue, "FillStyle");
    fillStyle_ = s;
}

void Canvas::SetDrawMode(int m) {
    BeforeCanvasUse();
    // Keeps the mode within the cases of Rop2, whose default would otherwise quietly copy the
    // colour.
    if (m < vbBlackness || m > vbWhiteness) vb::Raise(vb::ErrInvalidPropertyValue, "DrawMode");
    drawMode_ = m;
}

void Canvas::SetDrawWidth(int w) {
    BeforeCanvasUse();
    if (w < 1 || w > 32767) vb::Raise(vb::ErrInvalidPropertyValue, "DrawWidth");
    drawWidth_ = w;
}

void Canvas::SetDrawStyle(int s) {
    BeforeCanvasUse();
    if (s < vbSolid || s > vbInsideSolid) vb::Raise(vb::ErrInvalidPropertyValue, "DrawStyle");
    drawStyle_ = s;
}

void Canvas::SetAutoRedraw(bool on) {
    BeforeCanvasUse();
    // Nothing is copied at this point. What is still pending reaches screen_ later, at the latest
    // when Target() is asked for it.
    autoRedraw_ = on;
}

void Canvas::SetFontName(std::string_view name) {
    BeforeCanvasUse();
    font_.name = std::string(name);
    FontChanged();
}

double Canvas::FontSize() const {
    BeforeCanvasUse();
    // Computed from the pixel size of the font found, so it can differ from the size that was set:
    // 11 pixels at 96 dpi are 8.25 points.
    return CurrentFont().PixelSize() * 72.0 / dpi_;
}

void Canvas::SetFontSize(double points) {
    BeforeCanvasUse();
    // The negated comparison also refuses NaN.
    if (!(points > 0) || points > 2048) vb::Raise(vb::ErrInvalidPropertyValue, "FontSize");
    font_.size = points;
    FontChanged();
}

void Canvas::SetFontBold(bool on) {
    BeforeCanvasUse();
    font_.bold = on;
    FontChanged();
}
void Canvas::SetFontItalic(bool on) {
    BeforeCanvasUse();
    font_.italic = on;
    FontChanged();
}
void Canvas::SetFontUnderline(bool on) {
    BeforeCanvasUse();
    font_.underline = on;
    FontChanged();
}
void Canvas::SetFontStrikethru(bool on) {
    BeforeCanvasUse();
    font_.strikethrough = on;
    FontChanged();
}
void Canvas::SetDrawFont(const FontSpec& fontSpec) {
    BeforeCanvasUse();
    if (!(fontSpec.size > 0) || fontSpec.size > 2048) vb::Raise(vb::ErrInvalidPropertyValue, "FontSize");
    font_ = fontSpec;
    FontChanged();
}

const Font& Canvas::CurrentFont() const {
    // Looked up at first use and kept by address. Whoever changes font_ or dpi_ has to call
    // FontChanged() afterwards, as the setters do.
    if (!fontCache_) fontCache_ = &Font::Get(font_, dpi_);
    return *fontCache_;
}

// ---- Line, PSet, Point ------------------------------------------------------------------------

void Canvas::Line(double x1, double y1, double x2, double y2, std::optional<std::int32_t> color,
                  Box box) {
    BeforeCanvasUse();
    DrawLine(x1, y1, x2, y2, color.value_or(foreColor_), box);
}

void Canvas::LineInColour(double x1, double y1, double x2, double y2, std::int32_t color, Box box) {
    BeforeCanvasUse();
    DrawLine(x1, y1, x2, y2, color, box);
}

void Canvas::DrawLine(double x1, double y1, double x2, double y2, std::int32_t color, Box box) {
    // Logged with the coordinates as given, after Step has been resolved, and before anything can
    // be dropped as invisible or clipped.
    if (drawLog_) LogCall(box == Box::None ? "Line" : box == Box::B ? "Line B" : "Line BF", x1, y1, x2, y2, color);
    const Pixel c = ToPixel(color);
    const int px0 = ToPixelX(x1), py0 = ToPixelY(y1), px1 = ToPixelX(x2), py1 = ToPixelY(y2);
    // The drawing position moves to the exact end point in scale units, not to the rounded pixel,
    // and does so even when nothing becomes visible.
    curX_ = x2;
    curY_ = y2;
    if (box == Box::None)
        LineImpl(px0, py0, px1, py1, c);
    else
        BoxImpl(px0, py0, px1, py1, c, box == Box::BF);
}

void Canvas::Line(Coord c1, double x1, double y1, Coord c2, double x2, double y2,
                  std::optional<std::int32_t> color, Box box) {
    BeforeCanvasUse();
    if (c1 == Coord::Step) {
        x1 += curX_;
        y1 += curY_;
    }
    // The second point is relative to the first, after that one has been resolved: from position
    // (10, 10), Step (5, 5) and Step (20, 0) give a line from (15, 15) to (35, 15).
    if (c2 == Coord::Step) {
        x2 += x1;
        y2 += y1;
    }
    DrawLine(x1, y1, x2, y2, color.value_or(foreColor_), box);
}

void Canvas::LineTo(double x2, double y2, std::optional<std::int32_t> color, Box box) {
    BeforeCanvasUse();
    DrawLine(curX_, curY_, x2, y2, color.value_or(foreColor_), box);
}

void Canvas::LineTo(Coord c2, double x2, double y2, std::optional<std::int32_t> color, Box box) {
    BeforeCanvasUse();
    // Here the line starts at the drawing position, so Step for the end point refers to that.
    if (c2 == Coord::Step) {
        x2 += curX_;
        y2 += curY_;
    }
    DrawLine(curX_, curY_, x2, y2, color.value_or(foreColor_), box);
}

void Canvas::LineImpl(int x0, int y0, int x1, int y1, Pixel color) {
    // Returns before Target(), so an invisible line leaves the revision alone.
    if (drawStyle_ == vbInvisible) return;
    gfx::Image& img = Target();
    const Pen pen{color, drawMode_};
    const int w = drawWidth_;
    if (w == 1) {
        // vbInsideSolid has no pattern of its own and is drawn solid, as it differs from a solid
        // pen for closed shapes only.
        const Dash& dash = kDashes[drawStyle_ >= vbDash && drawStyle_ <= vbDashDotDot ? drawStyle_ : 0];
        RawLine(img, x0, y0, x1, y1, pen, dash, 0, /*withLast=*/false);
    } else {
        // Wider pens ignore the dash styles and, unlike the one-pixel line, include the end point
        // with its round cap.
        ThickLine(img, x0, y0, x1, y1, w, pen);
    }
    // The margin of one pen width covers a wide pen's reach on either side; the extra 1 makes the
    // end exclusive.
    Touched(std::min(x0, x1) - w, std::min(y0, y1) - w, std::max(x0, x1) + w + 1,
            std::max(y0, y1) + w + 1);
}

void Canvas::BoxImpl(int x0, int y0, int x1, int y1, Pixel color, bool filled) {
    const int l = std::min(x0, x1), r = std::max(x0, x1), t = std::min(y0, y1), b = std::max(y0, y1);
    gfx::Image& img = Target();
    const Pen pen{color, drawMode_};
    const int w = drawWidth_;
    const int H = img.Height();
    // Outer and inner rectangles of the outline (inclusive); a centred pen lies like a line's.
    int oL, oR, oT, oB, iL, iR, iT, iB;
    if (drawStyle_ == vbInsideSolid) {
        // The inside style keeps the whole outline within the given corners: for corners 10 and 20
        // and width 3 the columns are 10 to 12 and 18 to 20.
        oL = l, oR = r, oT = t, oB = b;
        iL = l + w, iR = r - w, iT = t + w, iB = b - w;
    } else {
        // A centred pen reaches out on both sides: for corners 10 and 20 and width 3 the outline
        // takes 9 to 11 and 19 to 21, for width 2 it takes 9 and 10, and 19 and 20. The inner
        // rectangle starts right next to it.
        oL = l - w / 2, oR = r + (w - 1) / 2, oT = t - w / 2, oB = b + (w - 1) / 2;
        iL = l + (w - 1) / 2 + 1, iR = r - w / 2 - 1, iT = t + (w - 1) / 2 + 1, iB = b - w / 2 - 1;
    }
    const int ya = std::max(oT, 0), yb = std::min(oB, H - 1);
    if (filled) {
        // A filled box is one solid rectangle in the line's colour, up to the outer edge of the
        // pen. FillStyle and FillColor play no part, and an invisible pen does not suppress it.
        PixelRect(img, oL, ya, oR + 1, yb + 1, pen);
        Touched(oL, oT, oR + 1, oB + 1);
        return;
    }
    const bool invisible = drawStyle_ == vbInvisible;
    if (fillStyle_ != vbFSTransparent) {
        const Pen fill{ToPixel(fillColor_), drawMode_};
        // Without a visible outline the fill extends to the corners themselves; otherwise it stops
        // at the inner rectangle, so outline and fill do not combine with each other.
        const int fL = invisible ? l : iL, fR = invisible ? r : iR;
        const int fT = invisible ? t : iT, fB = invisible ? b : iB;
        for (int y = std::max(fT, 0); y <= std::min(fB, H - 1); ++y) FillSpan(img, y, fL, fR + 1, fill, fillStyle_);
    }
    if (!invisible) {
        if (w == 1 && drawStyle_ >= vbDash && drawStyle_ <= vbDashDotDot) {
            // Dashed: one pattern around the perimeter, each pixel once.
            const Dash& dash = kDashes[drawStyle_];
            // A box without height or width is a single line. Going round it would visit its
            // pixels twice, which an inverting pen would undo.
            if (l == r || t == b) {
                RawLine(img, l, t, r, b, pen, dash, 0);
            } else {
                // The horizontal sides own the corners, and the vertical ones run between them
                // from t + 1 to b - 1. The phase is handed from side to side, so the dashes run on
                // round the corners. A box of two rows has no vertical sides.
                long long ph = RawLine(img, l, t, r, t, pen, dash, 0);
                if (b - t >= 2) ph = RawLine(img, r, t + 1, r, b - 1, pen, dash, ph);
                ph = RawLine(img, r, b, l, b, pen, dash, ph);
                if (b - t >= 2) RawLine(img, l, b - 1, l, t + 1, pen, dash, ph);
            }
        } else {
            // The rows above and below the hole whole, the rows beside it on either side.
            const bool hole = iL <= iR && iT <= iB;
            // A pen wider than the box leaves no hole: corners 10 and 13 with width 5 give an
            // inner rectangle from 13 to 10. The outline is then one block, so that no pixel is
            // combined twice.
            if (!hole) {
                PixelRect(img, oL, ya, oR + 1, yb + 1, pen);
            } else {
                PixelRect(img, oL, ya, oR + 1, std::min(yb, iT - 1) + 1, pen);
                // The side bands take just the rows of the hole, since the bands above and below
                // already cover the full width there.
                const int ma = std::max(ya, iT), mb = std::min(yb, iB);
                PixelRect(img, oL, ma, iL, mb + 1, pen);
                PixelRect(img, iR + 1, ma, oR + 1, mb + 1, pen);
                PixelRect(img, oL, std::max(ya, iB + 1), oR + 1, yb + 1, pen);
            }
        }
    }
    Touched(oL, oT, oR + 1, oB + 1);
}

void Canvas::PSet(double x, double y, std::optional<std::int32_t> color) {
    BeforeCanvasUse();
    DrawDot(x, y, color);
}

void Canvas::PSet(Coord c, double x, double y, std::optional<std::int32_t> color) {
    BeforeCanvasUse();
    if (c == Coord::Step) {
        x += curX_;
        y += curY_;
    }
    DrawDot(x, y, color);
}

void Canvas::DrawDot(double x, double y, std::optional<std::int32_t> color) {
    if (drawLog_) LogCall("PSet", x, y, 0, 0, color.value_or(foreColor_));
    // As with lines, the position is moved even if the dot itself lies outside the surface.
    curX_ = x;
    curY_ = y;
    DotImpl(ToPixelX(x), ToPixelY(y), ToPixel(color.value_or(foreColor_)));
}

void Canvas::DotImpl(int x, int y, Pixel color) {
    gfx::Image& img = Target();
    const int w = drawWidth_;
    if (w == 1) {
        if (!img.Contains(x, y)) return;
        Pixel* p = img.DrawRow(y, x, x + 1) + x;
        *p = drawMode_ == vbCopyPen ? color : Rop2(drawMode_, color, *p);
        Touched(x, y, x + 1, y + 1);
        return;
    }
    // A line from a point to itself gives a disc with the pen's width as its diameter.
    ThickLine(img, x, y, x, y, w, Pen{color, drawMode_});
    Touched(x - w, y - w, x + w + 1, y + w + 1);
}

std::int32_t Canvas::Point(double x, double y) const {
    BeforeCanvasUse();
    const int px = ToPixelX(x), py = ToPixelY(y);
    // Drawing still pending from persistent_ would be missed when reading screen_, so it is copied
    // first. Outside the surface the answer is -1.
    if (!autoRedraw_) SyncScreen();
    const gfx::Image& img = autoRedraw_ ? persistent_ : screen_;
    if (!img.Contains(px, py)) return -1;
    return FromPixel(img.At(px, py));
}

// ---- Circle -----------------------------------------------------------------------------------

void Canvas::Circle(double x, double y, double radius, std::optional<std::int32_t> color,
                    std::optional<double> start, std::optional<double> end,
                    std::optional<double> aspect) {
    BeforeCanvasUse();
    DrawCircle(x, y, radius, color, start, end, aspect);
}

void Canvas::CircleInColour(double x, double y, double radius, std::int32_t color) {
    BeforeCanvasUse();
    if (drawLog_) LogCall("Circle", x, y, radius, 0, color);
    curX_ = x;
    curY_ = y;
    // Another circle of the size and pen the last whole ring had, wholly on the surface: its
    // pixels are that ring's, moved (a redraw draws one such circle for every point).
    const double R = std::fabs(radius * pxPerUnitX_);
    // A cheap first test on the exact radius in pixels; RingAgain compares the rest and draws
    // nothing if anything differs.
    if (R == quickRing_.R) {
        Rect touched;
        if (RingAgain(Target(), ToPixelX(x), ToPixelY(y), R, ToPixel(color), &touched)) {
            Touched(touched.x0, touched.y0, touched.x1, touched.y1);
            return;
        }
    }
    static constexpr std::optional<double> kWhole;
    CircleImpl(x, y, radius, ToPixel(color), kWhole, kWhole, kWhole);
}

bool Canvas::RingAgain(gfx::Image& img, int cx, int cy, double R, Pixel color, Rect* touched) {
    const QuickRing& q = quickRing_;
    // Compares all that shaped the stored ring apart from position, colour and draw mode, which
    // may change freely. After its slot was given to another shape, q.R is -1, which no radius
    // equals.
    if (R != q.R || drawStyle_ != q.style || drawWidth_ != 1 || fillStyle_ != vbFSTransparent) return false;
    const int W = img.Width();
    // The stored offsets contain the row length, so they hold for one image width. The ring must
    // also lie wholly on the surface, because nothing below clips.
    if (W != q.width || cx - q.across < 0 || cx + q.across >= W || cy - q.reach < 0 || cy + q.reach >= img.Height())
        return false;
    Pixel* const c = (touched ? img.DrawArea(cx - q.across, cy - q.reach, cx + q.across + 1, cy + q.reach + 1)
                              : img.MarkedPixels()) +
                     static_cast<std::ptrdiff_t>(cy) * W + cx;
    const int rop = drawMode_;
    // Offsets count from the centre pixel, so those above it are negative: the pixel directly
    // above is at -W. `touched` is null when the caller has already marked the area and will
    // report it.
    if (rop == vbCopyPen)
        for (const std::ptrdiff_t o : ringRuns_[q.slot].offsets) c[o] = color;
    else
        for (const std::ptrdiff_t o : ringRuns_[q.slot].offsets) c[o] = Rop2(rop, color, c[o]);
    if (touched) touched->Add(cx - q.ex, cy - q.ey, cx + q.ex + 1, cy + q.ey + 1);
    return true;
}

void Canvas::PointPath(const PathPoint* points, std::size_t count, double radius, bool backwards) {
    BeforeCanvasUse();
    // All styles are checked before the first pixel is drawn, so a bad one raises an error with
    // the surface and drawStyle_ unchanged.
    for (std::size_t i = 0; i < count; ++i)
        if (points[i].style < vbSolid || points[i].style > vbInsideSolid)
            vb::Raise(vb::ErrInvalidPropertyValue, "DrawStyle");
    static constexpr std::optional<double> kWhole;
    // A logged path, or a wider pen, goes call by call.
    if (drawLog_ || drawWidth_ != 1) {
        for (std::size_t i = 0; i < count; ++i) {
            const PathPoint& p = points[i];
            drawStyle_ = p.style;
            // The first point has no predecessor, so its line flag has no effect. `backwards`
            // matters although both directions join the same points: the end pixel is left out and
            // the dashes start at the other end.
            if (p.line && i > 0) {
                const PathPoint& v = points[i - 1];
                if (backwards)
                    DrawLine(p.x, p.y, v.x, v.y, p.color, Box::None);
                else
                    DrawLine(v.x, v.y, p.x, p.y, p.color, Box::None);
            }
            if (p.circle) CircleInColour(p.x, p.y, radius, p.color);
        }
        return;
    }
    if (count == 0) return;
    // Every point's pixel is worked out once, for its circle and both lines it ends; the box
    // around every pixel the path may set is marked and reported once.
    std::vector<std::pair<int, int>>& pixels = pathPixels_;
    // The vector is a member so that its memory serves the next path too.
    pixels.resize(count);
    Rect box;
    for (std::size_t i = 0; i < count; ++i) {
        const PathPoint& p = points[i];
        pixels[i] = {ToPixelX(p.x), ToPixelY(p.y)};
        if (p.circle || (p.line && i > 0)) box.Add(pixels[i].first, pixels[i].second, pixels[i].first + 1, pixels[i].second + 1);
        if (p.line && i > 0) box.Add(pixels[i - 1].first, pixels[i - 1].second, pixels[i - 1].first + 1, pixels[i - 1].second + 1);
    }
    if (box.Empty()) {
        // With nothing to draw, the style still ends as that of the last point, just as going
        // through the points would leave it.
        for (std::size_t i = 0; i < count; ++i) drawStyle_ = points[i].style;
        return;
    }
    const double R = std::fabs(radius * pxPerUnitX_);
    // What a ring's pixels and its reported area reach beyond its centre (a line's: one pixel).
    const double reach = std::isfinite(R) ? std::min(R, kCoordLimit) : kCoordLimit;
    // Matches the area CircleImpl reports for a one-pixel pen: for R = 10 that is CeilPx(10.5) + 2
    // = 13, here 10 + 3.
    const int ext = static_cast<int>(std::ceil(reach)) + 3;
    const auto widen = [](int v, int by) {
        // Added in 64 bits and cut to half the int range, so coordinates at the limit can be
        // widened without overflow.
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(v) + by, INT_MIN / 2, INT_MAX / 2));
    };
    box = {widen(box.x0, -ext), widen(box.y0, -ext), widen(box.x1, ext), widen(box.y1, ext)};
    gfx::Image& img = Target();
    // Marks the whole area once. The lines and repeated rings below then write through
    // MarkedPixels() without announcing each piece.
    img.DrawArea(box.x0, box.y0, box.x1, box.y1);
    std::int32_t lastColor = 0;
    Pixel pixel = 0;
    bool colorKnown = false;
    for (std::size_t i = 0; i < count; ++i) {
        const PathPoint& p = points[i];
        const auto [px, py] = pixels[i];
        drawStyle_ = p.style;
        if (!p.line && !p.circle) continue;
        // Neighbouring points often share a colour, so it is converted again just when it changes.
        if (!colorKnown || p.color != lastColor) {
            lastColor = p.color;
            pixel = ToPixel(lastColor);
            colorKnown = true;
        }
        if (p.line && i > 0) {
            const PathPoint& v = points[i - 1];
            const auto [vx, vy] = pixels[i - 1];
            // The position goes to the end of the line as drawn, which is the earlier point when
            // going backwards.
            curX_ = backwards ? v.x : p.x;
            curY_ = backwards ? v.y : p.y;
            if (drawStyle_ != vbInvisible) {
                const Dash& dash = kDashes[drawStyle_ >= vbDash && drawStyle_ <= vbDashDotDot ? drawStyle_ : 0];
                if (backwards)
                    RawLine(img, px, py, vx, vy, Pen{pixel, drawMode_}, dash, 0, /*withLast=*/false, /*marked=*/true);
                else
                    RawLine(img, vx, vy, px, py, Pen{pixel, drawMode_}, dash, 0, /*withLast=*/false, /*marked=*/true);
            }
        }
        if (p.circle) {
            curX_ = p.x;
            curY_ = p.y;
            // The first ring usually goes through CircleImpl, which stores its shape; later points
            // of the same size and style then take the short way.
            if (!RingAgain(img, px, py, R, pixel, nullptr)) CircleImpl(p.x, p.y, radius, pixel, kWhole, kWhole, kWhole);
        }
    }
    Touched(box.x0, box.y0, box.x1, box.y1);
}

void Canvas::DrawCircle(double x, double y, double radius, std::optional<std::int32_t> color,
                        std::optional<double> start, std::optional<double> end,
                        std::optional<double> aspect) {
    if (drawLog_) LogCall("Circle", x, y, radius, 0, color.value_or(foreColor_));
    curX_ = x;
    curY_ = y;
    CircleImpl(x, y, radius, ToPixel(color.value_or(foreColor_)), start, end, aspect);
}

void Canvas::Circle(Coord c, double x, double y, double radius, std::optional<std::int32_t> color,
                    std::optional<double> start, std::optional<double> end,
                    std::optional<double> aspect) {
    BeforeCanvasUse();
    if (c == Coord::Step) {
        x += curX_;
        y += curY_;
    }
    DrawCircle(x, y, radius, color, start, end, aspect);
}

void Canvas::CircleImpl(double x, double y, double radius, Pixel color, const std::optional<double>& start,
                        const std::optional<double>& end, const std::optional<double>& aspect) {
    const int cx = ToPixelX(x), cy = ToPixelY(y);
    // The radius counts in horizontal units, so a circle stays round on a surface whose two scales
    // differ.
    double R = std::fabs(radius * pxPerUnitX_);
    if (!std::isfinite(R)) return;
    R = std::min(R, kCoordLimit);
    double a = aspect ? std::fabs(*aspect) : 1.0;
    if (!std::isfinite(a)) a = 1.0;
    // The aspect is height to width, and the longer half axis keeps the radius: with R = 20, an
    // aspect of 0.5 gives 20 by 10 and an aspect of 2 gives 10 by 20.
    const double rx = a <= 1 ? R : R / a, ry = a <= 1 ? R * a : R;

    // Arc range; negative ends also draw their radius line. Without either end: the whole
    // ellipse.
    double s = 0, e = 0;
    bool radS = false, radE = false, full = true;
    if (start || end) {
        s = start.value_or(0.0), e = end.value_or(TwoPi);
        if (!std::isfinite(s) || !std::isfinite(e)) return;
        // The sign is just a flag for the radius line, so it is read before the absolute value is
        // taken.
        radS = s < 0, radE = e < 0;
        s = std::fmod(std::fabs(s), TwoPi);
        e = std::fmod(std::fabs(e), TwoPi);
        // Ends that meet after reduction mean the whole ellipse: 0 and TwoPi both become 0.
        full = s == e;
    }
    // An open arc has no inside. It takes a fill when both radius lines close it into a slice.
    const bool closed = full || (radS && radE);

    gfx::Image& img = Target();
    const int W = img.Width(), H = img.Height();
    const Pen pen{color, drawMode_};
    const int w = drawWidth_;
    const bool invisible = drawStyle_ == vbInvisible;
    const Dash& dash = kDashes[w == 1 && drawStyle_ >= vbDash && drawStyle_ <= vbDashDotDot ? drawStyle_ : 0];
    // Ring between the inner and outer ellipse (pixel centres strictly inside the outer one
    // and not strictly inside the inner one); the fill is the inside of the inner ellipse.
    double outer, inner;
    if (invisible) {
        // Equal limits leave no ring, and the fill reaches the edge the outline would have had.
        outer = inner = 0.5;
    } else if (drawStyle_ == vbInsideSolid) {
        // For R = 10 and width 3 the ring lies between 7.5 and 10.5, which is the pixels 8 to 10
        // along an axis.
        outer = 0.5;
        inner = 0.5 - w;
    } else {
        // A centred pen of width 1 on R = 10 lies between 9.5 and 10.5, so on an axis it is
        // exactly pixel 10.
        outer = w / 2.0;
        inner = -w / 2.0;
    }
    const double oax = rx + outer, oay = ry + outer, iax = rx + inner, iay = ry + inner;
    const bool doFill = fillStyle_ != vbFSTransparent && closed;
    const Pen fill{ToPixel(fillColor_), drawMode_};
    // Turns an angle into an approximate length along the curve for the dash pattern, by the mean
    // of the radii: a quarter of a circle with radius 10 is at position 15.
    const double arcScale = (rx + ry) / 2.0;

    const int reach = CeilPx(oay);
    // Ring and fill lie within oax of the centre across and reach along.
    const int across = CeilPx(std::max(oax, 0.0)) + 1;
    Pixel* const pixels = img.DrawArea(cx - across, cy - reach, cx + across + 1, cy + reach + 1);
    auto at = [&](int px, int py) { return pixels + static_cast<std::size_t>(py) * W + px; };

    auto inRange = [&](int dx, int dy) { return full || AngleIn(EllipseAngle(dx, dy, rx, ry), s, e); };

    // The ring's half widths per row offset depend on the ellipses alone: a redraw of many
    // points draws many circles of one size, so the rows are kept for the next call.
    CircleRows& rows = circleRows_;
    // Compared exactly, not within a tolerance, so a kept table is used for just the ellipses it
    // was made for.
    if (rows.oax != oax || rows.oay != oay || rows.iax != iax || rows.iay != iay || rows.reach != reach) {
        rows.oax = oax, rows.oay = oay, rows.iax = iax, rows.iay = iay, rows.reach = reach;
        // -1 stands for no pixel in the row, which differs from 0, the centre column alone.
        rows.halfWidths.assign(static_cast<std::size_t>(2 * std::max(reach, 0) + 1), {-1, -1});
        for (int d = -reach; d <= reach; ++d) {
            const double dy = d;
            if (dy * dy >= oay * oay) continue;
            const double ho = oax * std::sqrt(1.0 - dy * dy / (oay * oay));
            // Strictly inside means that an exact hit is left out: a half width of 10.5 gives 10,
            // and one of 10.0 gives 9.
            const int mo = static_cast<int>(std::ceil(ho)) - 1; // |dx| <= mo: strictly inside
            int mi = -1;
            // A pen wider than the radius makes the inner half axis negative; the ring then has no
            // hole and covers the centre.
            if (iax > 0 && iay > 0 && dy * dy < iay * iay) {
                const double hi = iax * std::sqrt(1.0 - dy * dy / (iay * iay));
                mi = static_cast<int>(std::ceil(hi)) - 1;
            }
            rows.halfWidths[static_cast<std::size_t>(d + reach)] = {mo, mi};
        }
    }

    // The pixels a ring keeps (all of it, or what its arc and dash pattern keep) and those a
    // partial fill keeps are worked out once for a shape: `keep(dx, dy)` says whether the
    // pixel at that offset from the centre is drawn. They are kept as runs per row and, for
    // the ring, as offsets in the image, which draw a circle lying wholly on it pixel by
    // pixel without a test.
    const int dashIndex = static_cast<int>(&dash - kDashes);
    // A whole ellipse has no meaningful ends, so they are set to 0 and do not keep equal shapes
    // apart.
    const double ks = full ? 0.0 : s, ke = full ? 0.0 : e;
    auto same = [&](const CircleRuns& r, int dashKey) {
        return r.oax == oax && r.oay == oay && r.iax == iax && r.iay == iay && r.reach == reach && r.rx == rx &&
               r.ry == ry && r.full == full && r.s == ks && r.e == ke && r.dash == dashKey && r.width == W;
    };
    // Writes the key before the contents, replacing whatever the entry held. Fills use -1 as dash
    // key, which no ring has.
    auto build = [&](CircleRuns& r, int dashKey, bool ring, auto&& keep) -> const CircleRuns& {
        r.oax = oax, r.oay = oay, r.iax = iax, r.iay = iay, r.reach = reach, r.rx = rx, r.ry = ry;
        r.full = full, r.s = ks, r.e = ke, r.dash = dashKey, r.width = W;
        r.runs.clear();
        r.offsets.clear();
        r.rowStart.assign(static_cast<std::size_t>(2 * std::max(reach, 0) + 2), 0);
        // Walks from `from` to `to` and joins neighbouring kept pixels into runs. A run still open
        // at the end is closed after the loop, so a segment kept whole gives one run.
        auto segment = [&](int d, int from, int to) {
            int start = 0;
            bool open = false;
            for (int dx = from; dx <= to; ++dx) {
                const bool on = keep(dx, d);
                if (on && !open) start = dx;
                if (!on && open) r.runs.emplace_back(start, dx - 1);
                if (on && ring) r.offsets.push_back(static_cast<std::ptrdiff_t>(d) * W + dx);
                open = on;
            }
            if (open) r.runs.emplace_back(start, to);
        };
        for (int d = -reach; d <= reach; ++d) {
            const auto [mo, mi] = rows.halfWidths[static_cast<std::size_t>(d + reach)];
            if (mo >= 0 && ring) {
                // A row crossing the hole has ring pixels on both sides of it. With half widths 10
                // and 9 these are just -10 and 10.
                if (mi >= 0) {
                    segment(d, -mo, -mi - 1);
                    segment(d, mi + 1, mo);
                } else {
                    segment(d, -mo, mo);
                }
            } else if (mo >= 0 && mi >= 0) {
                segment(d, -mi, mi);
            }
            // The runs of a row lie between its own entry and the next, so an empty row has two
            // equal entries.
            r.rowStart[static_cast<std::size_t>(d + reach + 1)] = static_cast<std::uint32_t>(r.runs.size());
        }
        return r;
    };
    const CircleRuns* ringRuns = nullptr;
    if (!invisible) {
        // The one used last first: a redraw mostly draws one circle after another of a size.
        if (same(ringRuns_[ringLast_], dashIndex)) ringRuns = &ringRuns_[ringLast_];
        for (std::size_t k = 0; k < ringRuns_.size() && !ringRuns; ++k)
            if (same(ringRuns_[k], dashIndex)) ringRuns = &ringRuns_[ringLast_ = static_cast<unsigned>(k)];
        if (!ringRuns) {
            // The slots are replaced in turn, whichever was used last.
            ringLast_ = ringNext_++ % ringRuns_.size();
            // The quick ring refers to a slot by number; once that slot is rebuilt for another
            // shape it has to stop matching.
            if (quickRing_.slot == ringLast_) quickRing_.R = -1;
            CircleRuns& slot = ringRuns_[ringLast_];
            ringRuns = &build(slot, dashIndex, true, [&](int dx, int dy) {
                if (!inRange(dx, dy)) return false;
                return dash.period == 1 ||
                       DashOn(dash, static_cast<long long>(EllipseAngle(dx, dy, rx, ry) * arcScale));
            });
        }
    }
    const CircleRuns* fillRuns = nullptr;
    // A whole fill needs no runs, since the inner half widths already give one span per row.
    if (doFill && !full) fillRuns = same(fillRuns_, -1) ? &fillRuns_ : &build(fillRuns_, -1, false, inRange);
    auto drawRuns = [&](const CircleRuns& r, int j, auto&& put) {
        const std::size_t d = static_cast<std::size_t>(j - cy + reach);
        for (std::uint32_t k = r.rowStart[d]; k < r.rowStart[d + 1]; ++k) put(r.runs[k].first, r.runs[k].second);
    };

    // The fill first, then the ring (their pixels never meet).
    const int jlo = std::max(0, cy - reach), jhi = std::min(H - 1, cy + reach);
    if (doFill) {
        for (int j = jlo; j <= jhi; ++j) {
            const int mi = rows.halfWidths[static_cast<std::size_t>(j - cy + reach)].second;
            if (mi < 0) continue;
            // Goes through FillSpan for clipping and hatching. The partial fill does both itself,
            // because its rows may consist of several pieces.
            if (full) {
                FillSpan(img, j, cx - mi, cx + mi + 1, fill, fillStyle_);
            } else {
                drawRuns(*fillRuns, j, [&](int from, int to) {
                    for (int px = std::max(0, cx + from); px <= std::min(W - 1, cx + to); ++px)
                        if (fillStyle_ == vbFSSolid || HatchOn(fillStyle_, px, j))
                            *at(px, j) = Rop2(fill.rop, fill.color, *at(px, j));
                });
            }
        }
    }
    if (ringRuns) {
        // Wholly on the surface, the offsets can be used without a test per pixel. `across`
        // contains one spare column, so a ring touching the edge takes the clipped way.
        if (cx - across >= 0 && cx + across < W && cy - reach >= 0 && cy + reach < H) {
            Pixel* const c = at(cx, cy);
            if (pen.rop == vbCopyPen)
                for (const std::ptrdiff_t o : ringRuns->offsets) c[o] = pen.color;
            else
                for (const std::ptrdiff_t o : ringRuns->offsets) c[o] = Rop2(pen.rop, pen.color, c[o]);
        } else {
            for (int j = jlo; j <= jhi; ++j)
                drawRuns(*ringRuns, j, [&](int from, int to) {
                    for (int px = std::max(0, cx + from); px <= std::min(W - 1, cx + to); ++px)
                        *at(px, j) = Rop2(pen.rop, pen.color, *at(px, j));
                });
        }
    }
    if (!invisible && !full && (radS || radE)) {
        auto radiusLine = [&](double angle) {
            // The sine is subtracted because angles run counter-clockwise while rows grow
            // downwards.
            const int ex = cx + RoundPx(rx * std::cos(angle)), ey = cy - RoundPx(ry * std::sin(angle));
            if (w == 1)
                RawLine(img, cx, cy, ex, ey, pen, dash, 0);
            else
                ThickLine(img, cx, cy, ex, ey, w, pen);
        };
        // A radius line is drawn for an end given as negative, and for an arc that is not the
        // whole ellipse; these lines include their end point on the curve.
        if (radS) radiusLine(s);
        if (radE) radiusLine(e);
    }
    const int ex = CeilPx(oax) + w + 1, ey = reach + w + 1;
    // Kept for whole, unfilled, round rings of a one-pixel pen, the conditions RingAgain relies on
    // or tests.
    if (ringRuns && full && a == 1.0 && !doFill && w == 1)
        quickRing_ = {R, drawStyle_, W, ringLast_, across, reach, ex, ey};
    Touched(cx - ex, cy - ey, cx + ex + 1, cy + ey + 1);
}

// ---- text -------------------------------------------------------------------------------------

void Canvas::PrintLine(std::string_view line) {
    const Font& font = CurrentFont();
    gfx::Image& img = Target();
    const int px = ToPixelX(curX_), py = ToPixelY(curY_);
    const int width = font.TextWidth(line), height = font.LineHeight();
    if (!fontTransparent_) {
        const Pen back{ToPixel(backColor_), vbCopyPen};
        // Opaque text gets its background with the copy pen, whatever DrawMode says, and before
        // the glyphs are drawn over it.
        for (int y = std::max(py, 0); y < std::min(py + height, img.Height()); ++y)
            Span(img, y, px, px + width, back);
    }
    font.Draw(img, px, py, line, ToPixel(foreColor_), 0, 0, img.Width(), img.Height());
    // Glyphs may reach beyond their advance width, so the reported area is one pixel size larger
    // on all sides.
    const int slack = font.PixelSize();
    Touched(px - slack, py - slack, px + width + slack, py + height + slack);
}

void Canvas::Print(std::string_view text, bool newLine) {
    BeforeCanvasUse();
    if (drawLog_) LogCall("Print", curX_, curY_, 0, 0, foreColor_, text);
    const Font& font = CurrentFont();
    std::size_t pos = 0;
    // Goes through the text line by line, moving the drawing position itself, because PrintLine()
    // starts from there.
    while (true) {
        const std::size_t brk = text.find_first_of("\r\n", pos);
        const std::string_view line = text.substr(pos, brk == std::string_view::npos ? text.npos : brk - pos);
        if (!line.empty()) PrintLine(line);
        const bool last = brk == std::string_view::npos;
        if (last && !newLine) {
            // The position stays behind the last line's text, so the next Print goes on there.
            curX_ += font.TextWidth(line) / pxPerUnitX_;
            break;
        }
        // A new line starts at the left edge of the scale, not at the column where the text began.
        curX_ = scaleLeft_;
        curY_ += font.LineHeight() / pxPerUnitY_;
        if (last) break;
        pos = brk + 1;
        // A carriage return followed by a line feed is one break.
        if (text[brk] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
        // Without newLine, a break at the end has already moved to the next line and the work is
        // done. With newLine, one more round moves down again, so a text ending in a break goes
        // down twice.
        if (pos >= text.size() && !newLine) break; // text ended with a line break
    }
}

void Canvas::PrintZone() {
    BeforeCanvasUse();
    // A zone is 14 digits wide, and at least one pixel so that the division below is valid.
    const int zone = std::max(1, 14 * CurrentFont().TextWidth("0"));
    const double off = (curX_ - scaleLeft_) * pxPerUnitX_;
    // Moves on even from the start of a zone: with 98 pixels per zone, offset 0 goes to 98 and 98
    // goes to 196. The small addition keeps an offset that rounding left just below 98 from
    // stopping at 98 again.
    const double next = (std::floor(off / zone + 1e-9) + 1) * zone;
    curX_ = scaleLeft_ + next / pxPerUnitX_;
}

double Canvas::TextWidth(std::string_view text) const {
    BeforeCanvasUse();
    const Font& font = CurrentFont();
    int widest = 0;
    std::size_t pos = 0;
    while (true) {
        const std::size_t brk = text.find_first_of("\r\n", pos);
        // Splits lines as Print does, and takes the widest.
        widest = std::max(widest, font.TextWidth(text.substr(pos, brk == text.npos ? text.npos : brk - pos)));
        if (brk == text.npos) break;
        pos = brk + 1;
        if (text[brk] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    // A scale running to the left has a negative factor, but a width is not negative.
    return std::fabs(widest / pxPerUnitX_);
}

double Canvas::TextHeight(std::string_view text) const {
    BeforeCanvasUse();
    // Starts at 1, so an empty text is one line high.
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // In a carriage return and line feed pair just the line feed counts.
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++lines;
    }
    return std::fabs(lines * CurrentFont().LineHeight() / pxPerUnitY_);
}

// ---- PaintPicture -----------------------------------------------------------------------------

void Canvas::PaintPicture(const gfx::Image& picture, double x1, double y1, std::optional<double> w1,
                          std::optional<double> h1, std::optional<double> x2,
                          std::optional<double> y2, std::optional<double> w2,
                          std::optional<double> h2, std::int32_t opcode) {
    BeforeCanvasUse();
    if (picture.Empty()) vb::Raise(vb::ErrInvalidPicture, "PaintPicture");
    gfx::Image& img = Target();
    // Painting a surface's own image onto itself reads from a copy.
    gfx::Image copy;
    // Needed because rows already written would otherwise be read again as source where the areas
    // overlap.
    const gfx::Image& src = (&picture == &img) ? (copy = picture) : picture;

    const long long dx0 = ToPixelX(x1), dy0 = ToPixelY(y1);
    // Rounds the right edge itself and not the width, so a picture placed exactly where another
    // ends meets it without a gap or an overlap.
    const long long dx1 = w1 ? ToPixelX(x1 + *w1) : dx0 + src.Width();
    const long long dy1 = h1 ? ToPixelY(y1 + *h1) : dy0 + src.Height();
    // The source rectangle is taken in pixels of the picture, not in scale units. A size left out
    // means the rest of the picture from that start.
    const long long sx0 = x2 ? RoundPx(*x2) : 0, sy0 = y2 ? RoundPx(*y2) : 0;
    const long long sw = w2 ? RoundPx(*w2) : src.Width() - sx0;
    const long long sh = h2 ? RoundPx(*h2) : src.Height() - sy0;
    const long long dw = dx1 - dx0, dh = dy1 - dy0;
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;

    // A negative size mirrors. When source and destination are both negative in one direction, the
    // two mirrorings cancel.
    const bool flipX = (dw < 0) != (sw < 0), flipY = (dh < 0) != (sh < 0);
    const long long adw = std::llabs(dw), adh = std::llabs(dh), asw = std::llabs(sw), ash = std::llabs(sh);
    const long long dl = std::min(dx0, dx1), dt = std::min(dy0, dy1);
    const long long sl = std::min(sx0, sx0 + sw), st = std::min(sy0, sy0 + sh);

    const int W = img.Width(), H = img.Height();
    // Clipping comes before the column table is built, so a hugely stretched picture costs just
    // its visible part.
    const long long xa = std::max(0LL, dl), xb = std::min<long long>(W, dl + adw);
    const long long ya = std::max(0LL, dt), yb = std::min<long long>(H, dt + adh);
    if (xa >= xb || ya >= yb) return;

    // Source column of every visible destination column (-1: outside the picture).
    columnMap_.resize(static_cast<std::size_t>(xb - xa));
    for (long long x = xa; x < xb; ++x) {
        const long long i = x - dl;
        // Samples at the middle of the destination pixel: 2 columns stretched to 4 give 0, 0, 1,
        // 1.
        long long s = (2 * i + 1) * asw / (2 * adw);
        // Mirrored within the source's width, before the source offset is added.
        if (flipX) s = asw - 1 - s;
        s += sl;
        columnMap_[static_cast<std::size_t>(x - xa)] = (s >= 0 && s < src.Width()) ? static_cast<int>(s) : -1;
    }
    const unsigned table = (static_cast<std::uint32_t>(opcode) >> 16) & 0xFF;
    // Unstretched and unmirrored, every column inside the picture: the columns follow one
    // another, so a copied row is one block (a whole-window picture each frame).
    const bool block = asw == adw && !flipX && !columnMap_.empty() && columnMap_.front() >= 0 && columnMap_.back() >= 0;
    const Pixel pattern = ToPixel(fillColor_);
    Pixel* const pixels = img.DrawArea(static_cast<int>(xa), static_cast<int>(ya), static_cast<int>(xb), static_cast<int>(yb));
    for (long long y = ya; y < yb; ++y) {
        const long long i = y - dt;
        long long s = (2 * i + 1) * ash / (2 * adh);
        if (flipY) s = ash - 1 - s;
        s += st;
        // Destination rows with no source row keep their pixels, as columns marked -1 do.
        if (s < 0 || s >= src.Height()) continue;
        const Pixel* srow = src.Row(static_cast<int>(s));
        Pixel* drow = pixels + static_cast<std::size_t>(y) * W + xa;
        const int* map = columnMap_.data();
        const std::size_t n = columnMap_.size();
        switch (table) {
        case 0xCC: // source copy
            if (block) {
                // The columns follow one another here, so map[0] is enough to find the source
                // block. Source and destination do not overlap, thanks to the copy made above.
                std::memcpy(drow, srow + map[0], n * sizeof(Pixel));
                break;
            }
            for (std::size_t k = 0; k < n; ++k)
                if (map[k] >= 0) drow[k] = srow[map[k]];
            break;
        case 0x88: // source and
            for (std::size_t k = 0; k < n; ++k)
                if (map[k] >= 0) drow[k] &= srow[map[k]];
            break;
        case 0xEE: // source paint (or)
            for (std::size_t k = 0; k < n; ++k)
                if (map[k] >= 0) drow[k] |= srow[map[k]];
            break;
        case 0x66: // source invert (xor)
            for (std::size_t k = 0; k < n; ++k)
                if (map[k] >= 0) drow[k] ^= srow[map[k]];
            break;
        default:
            // Codes without a loop of their own go through the general table, with the fill colour
            // as a solid pattern.
            for (std::size_t k = 0; k < n; ++k)
                if (map[k] >= 0) drow[k] = Rop3(table, pattern, srow[map[k]], drow[k]);
            break;
        }
    }
    Touched(static_cast<int>(xa), static_cast<int>(ya), static_cast<int>(xb), static_cast<int>(yb));
}

void Canvas::DrawPixels(const std::function<PixelArea(gfx::Image&)>& draw) {
    BeforeCanvasUse();
    // The one change whose place is told: only that rectangle is shown anew.
    const PixelArea a = draw(Target(true));
    changed_.Add(std::max(a.x0, 0), std::max(a.y0, 0), std::min(a.x1, PixelWidth()), std::min(a.y1, PixelHeight()));
    Touched(a.x0, a.y0, a.x1, a.y1);
}

// ---- drawing log ------------------------------------------------------------------------------

void Canvas::SetDrawLog(bool on) {
    if (on)
        drawLog_ = std::make_unique<std::vector<DrawCall>>();
    else
        drawLog_.reset();
}

const std::vector<Canvas::DrawCall>& Canvas::DrawLog() const {
    // Lets a reference be returned while no log is kept.
    static const std::vector<DrawCall> leer;
    return drawLog_ ? *drawLog_ : leer;
}

void Canvas::LogCall(const char* call, double x1, double y1, double x2, double y2, std::int32_t color,
                     std::string_view text) {
    // Callers test drawLog_ first, as it is dereferenced here without a check. The text is copied
    // because the caller's view may end with the call.
    drawLog_->push_back(DrawCall{call, x1, y1, x2, y2, color, font_.size, std::string(text)});
}

} // namespace gfx
