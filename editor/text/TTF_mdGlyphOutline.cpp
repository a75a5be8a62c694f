/*
 * Fetches one character's native outline as a buffer of 32-bit words and turns such a buffer into
 * rows of the shared table UmrissPunkte. GlyphDatenHolen asks the glyph source twice, first for
 * the size and then for the data. PolygoneAuslesen hands a buffer to OutlineWalk, which goes
 * polygon by polygon and record by record and sends spline pieces through QSplinePunkteBerechnen.
 * The walk only appends, so a caller that wants one glyph alone has to reset the table first. An
 * error trapped by rt::Guard ends in a message box and does not reach the caller.
 */
#include "editor/text/TTF_mdGlyphOutline.h"

#include "editor/text/frmZeichensatz.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/gfx/Canvas.h"

#include <cmath>

// Starts with the placeholder row, so the point count is size() - 1, which is how the text
// builders compute it.
std::vector<UmrissPunkt> UmrissPunkte(1);

namespace TTF_mdGlyphOutline {

namespace {

// Under the default rounding mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double RoundHalfEven(double v) { return std::nearbyint(v); }

void ModuleError() { rt::MsgBox("Fehler # in Modul mdGlyphOutline"); }

// The walk over the words of one buffer; every index is checked against its length.
class OutlineWalk {
public:
    OutlineWalk(const vb::VBArray<int32_t>& buffer, int32_t originX, int32_t originY)
        : buffer_(buffer), originX_(originX), originY_(originY) {
        // An undimensioned buffer has no bounds to ask for; count_ then stays 0 and Run appends
        // nothing.
        if (buffer.IsDimensioned()) {
            base_ = buffer.LBound();
            count_ = static_cast<int64_t>(buffer.UBound()) - base_ + 1;
        }
    }

    void Run() {
        if (UmrissPunkte.empty()) UmrissPunkte.resize(1);
        int64_t w = 0;
        // A polygon header takes four words: byte count, type, start x and start y. Fewer words
        // left over end the walk.
        while (w + 4 <= count_) {
            if (Word(w + 1) != gfx::kPolygonType) {
                rt::MsgBox("Fehler # Fehler Polygon zeichnen: Kurve ist kein Polygonzug");
                return;
            }
            // The polygon ends where its byte count says; one running past the buffer is damaged.
            const int64_t end4 = 4 * w + Word(w);
            // Compared in bytes: a header at word 0 with a count of 48 covers words 0 to 11. A
            // count below 16 leaves no room for records, but w still moves on by 4, so the walk
            // cannot stall.
            if (end4 > 4 * count_) return;
            const double startX = X(Word(w + 2)), startY = Y(Word(w + 3));
            Append(static_cast<float>(startX), static_cast<float>(startY), kUmrissStart);
            // The current point is kept rounded because a spline that follows starts from whole
            // numbers.
            currentX_ = RoundHalfEven(startX);
            currentY_ = RoundHalfEven(startY);
            w += 4;
            while (4 * w < end4) {
                const auto head = static_cast<uint32_t>(Word(w));
                const uint32_t type = head & 0xFFFF, n = head >> 16;
                // A record is one head word plus two words per point. Checking that here, before a
                // point is read, keeps the reads below inside the polygon and so inside the
                // buffer.
                if (4 * (w + 1 + 2 * static_cast<int64_t>(n)) > end4) return;  // a record past its polygon
                ++w;
                if (type == gfx::kLine) {
                    for (uint32_t k = 0; k < n; ++k, w += 2) {
                        const double px = X(Word(w)), py = Y(Word(w + 1));
                        Append(static_cast<float>(px), static_cast<float>(py), kUmrissLinie);
                        currentX_ = RoundHalfEven(px);
                        currentY_ = RoundHalfEven(py);
                    }
                } else if (type == gfx::kQSpline) {
                    // Spline gets w by value, so the step over its points is made here.
                    Spline(w, n);
                    w += 2 * static_cast<int64_t>(n);
                } else {
                    w += 2 * static_cast<int64_t>(n);
                }
            }
            // Stored without the detour through float, so this row need not compare equal to the
            // start row.
            Append(startX, startY, kUmrissEnde);
            currentX_ = RoundHalfEven(startX);
            currentY_ = RoundHalfEven(startY);
        }
    }

private:
    int32_t Word(int64_t i) const { return buffer_(static_cast<long>(base_ + i)); }
    double X(int32_t v) const { return originX_ + v / 65536.0; }
    double Y(int32_t v) const { return originY_ - v / 65536.0; }
    void Append(double x, double y, int16_t kind) { UmrissPunkte.push_back({x, y, kind}); }

    // n points B1 … Bn from word w: n - 1 pieces from the current point over Bi to the midpoint
    // of Bi and Bi+1 (the last piece to Bn), each flattened into SchriftartQualitaet steps.
    void Spline(int64_t w, uint32_t n) {
        if (n < 2) return;
        bx_.resize(n);
        by_.resize(n);
        for (uint32_t k = 0; k < n; ++k) {
            bx_[k] = RoundHalfEven(X(Word(w + 2 * k)));
            by_[k] = RoundHalfEven(Y(Word(w + 2 * k + 1)));
        }
        for (uint32_t i = 0; i + 1 < n; ++i) {
            double ex = bx_[n - 1], ey = by_[n - 1];
            // With n = 3 the first piece runs over B1 to the midpoint of B1 and B2, the second
            // over B2 to B3. Midpoints come from rounded points: 10 and 13 give 11.5, stored as
            // 12.
            if (i + 2 < n) {
                ex = RoundHalfEven(bx_[i] + (bx_[i + 1] - bx_[i]) / 2);
                ey = RoundHalfEven(by_[i] + (by_[i + 1] - by_[i]) / 2);
            }
            const auto points = QSplinePunkteBerechnen(SchriftartQualitaet, currentX_, bx_[i], ex, currentY_, by_[i], ey);
            // Starts at 1 because point 0 is the current point, which the previous row already
            // stands for.
            for (std::size_t k = 1; k < points.size(); ++k) Append(points[k].first, points[k].second, kUmrissKurve);
            currentX_ = points.back().first;
            currentY_ = points.back().second;
        }
    }

    const vb::VBArray<int32_t>& buffer_;
    int32_t originX_, originY_;
    int64_t base_ = 0, count_ = 0;
    double currentX_ = 0, currentY_ = 0;
    std::vector<double> bx_, by_;
};

} // namespace

gfx::Mat2 EinheitsMatrix() {
    gfx::Mat2 m;
    m.m11 = 0x10000;
    m.m12 = 0;
    m.m21 = 0;
    m.m22 = 0x10000;
    return m;
}

int32_t GlyphDatenHolen(vb::VBArray<int32_t>& Puffer, const gfx::Canvas& hDC, int32_t Zeichen, int32_t Format,
                        gfx::GlyphMetrics& Metrik, const gfx::Mat2& Matrix) {
    int32_t size = 0;
    if (auto error = rt::Guard([&] {
            const gfx::OutlineFace face{hDC.DrawFont().name, hDC.DrawFont().size, hDC.DeviceDpi()};
            const auto code = static_cast<unsigned char>(Zeichen);
            gfx::GlyphSource& source = gfx::Glyphs();
            // A null buffer of length 0 asks for the size only.
            size = source.GlyphOutline(face, code, static_cast<uint32_t>(Format), Metrik, 0, nullptr, Matrix);
            if (size <= 0) return;
            // The size is in bytes and the buffer in 4-byte words: 48 bytes give elements 0 to 11.
            Puffer.ReDim(0, size / 4 - 1);
            size = source.GlyphOutline(face, code, static_cast<uint32_t>(Format), Metrik,
                                       static_cast<uint32_t>(size / 4) * 4, &Puffer(0), Matrix);
            if (size <= 0) rt::MsgBox("Fehler # GetGlyphOutline: Error!");
        })) {
        (void)error;
        ModuleError();
    }
    return size;
}

void PolygoneAuslesen(const vb::VBArray<int32_t>& Puffer, int32_t UrsprungX, int32_t UrsprungY) {
    if (rt::Guard([&] { OutlineWalk(Puffer, UrsprungX, UrsprungY).Run(); })) ModuleError();
}

std::vector<std::pair<double, double>> QSplinePunkteBerechnen(int32_t N, double x0, double x1, double x2, double y0,
                                                              double y1, double y2) {
    // A quality below one step would divide by zero: one step then.
    if (N < 1) N = 1;
    const double step = 1.0 / N;
    std::vector<std::pair<double, double>> points;
    points.reserve(static_cast<std::size_t>(N) + 1);
    for (int32_t k = 0; k <= N; ++k) {
        const double t = k * step;
        // The Bézier formula sorted by powers of t. For 0, 10, 0 and N = 2 the middle point is 0 +
        // 0.5 * 20 + 0.25 * -20 = 5.
        points.emplace_back(RoundHalfEven(x0 + t * (2 * x1 - 2 * x0) + t * t * (x0 - 2 * x1 + x2)),
                            RoundHalfEven(y0 + t * (2 * y1 - 2 * y0) + t * t * (y0 - 2 * y1 + y2)));
    }
    return points;
}

} // namespace TTF_mdGlyphOutline
