#include "editor/text/FieldClipping.h"

#include "editor/core/ShowData.h"
#include "editor/core/Winkelfunktionen.h"
#include "editor/text/RunningTextLines.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

float SchnittpunktX = 0;
float SchnittpunktY = 0;

namespace Modul_Global {

namespace {

// Round(v * 1000) / 1000 of a single-precision value, halves to the even neighbour.
bool ThreeDecimals(double v, float& out) {
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return false;
    const float thousandfold = static_cast<float>(v) * 1000.0f;
    if (!std::isfinite(thousandfold)) return false;
    out = static_cast<float>(std::nearbyint(static_cast<double>(thousandfold)) / 1000);
    return true;
}

struct ClipField {
    int32_t X1, Y1, X2, Y2;
    bool Inside(int64_t x, int64_t y) const { return X1 < x && x < X2 && Y1 < y && y < Y2; }
};

// A point of the polyline being clipped.
struct ClipPoint {
    int32_t X, Y;
    int32_t Farbe;
    uint8_t Status;
};

// Where the border point goes: the running text limits it to the canvas, the frame check
// takes it as it is (a border point beyond the 16-bit range is an overflow there).
enum class BorderStore { Limited, Exact };

int16_t StoredCoordinate(float v, BorderStore store) {
    double d = v;
    if (store == BorderStore::Limited) d = std::clamp(d, -32767.0, 32767.0);
    return vb::CInt(d);
}

// Clips one point after another; the result goes to `out`.
class FieldClipper {
public:
    FieldClipper(const ClipField& field, BorderStore store, std::vector<LaserPoint>& out)
        : field_(field), store_(store), out_(out) {}

    // `kept` is the point as stored when it is kept.
    void Add(const ClipPoint& q, LaserPoint kept) {
        const bool qInside = field_.Inside(q.X, q.Y);
        if (!started_) {
            p_ = q;
            pInside_ = qInside;
            started_ = true;
        }
        if (qInside && pInside_) {
            out_.push_back(kept);
        } else if (qInside) {
            // Entering: a dark point on the border, then the point itself.
            if (Border(q, p_, q)) out_.push_back(BorderPoint(0, q.Status));
            out_.push_back(kept);
        } else if (pInside_) {
            // Leaving: the point on the border in the colour of the point outside.
            if (Border(p_, q, q)) out_.push_back(BorderPoint(q.Farbe, q.Status));
        }
        p_ = q;
        pInside_ = qInside;
    }

private:
    // The intersection of the segment from the previous point to q with the edge it crosses
    // on the way from its inside end `in` to its outside end `out`.
    bool Border(const ClipPoint& in, const ClipPoint& out, const ClipPoint& q) const {
        const ClipField& f = field_;
        const double w = Winkelfunktionen::LinienWinkel(in.X, in.Y, out.X, out.Y);
        const double topLeft = Winkelfunktionen::LinienWinkel(in.X, in.Y, f.X1, f.Y2);
        const double topRight = Winkelfunktionen::LinienWinkel(in.X, in.Y, f.X2, f.Y2);
        const double bottomRight = Winkelfunktionen::LinienWinkel(in.X, in.Y, f.X2, f.Y1);
        const double bottomLeft = Winkelfunktionen::LinienWinkel(in.X, in.Y, f.X1, f.Y1);
        double ex1, ey1, ex2, ey2;
        if ((topLeft <= w && w <= 360) || (0 <= w && w <= topRight)) {
            ex1 = f.X1, ey1 = f.Y2, ex2 = f.X2, ey2 = f.Y2;
        } else if (topRight <= w && w <= bottomRight) {
            ex1 = f.X2, ey1 = f.Y2, ex2 = f.X2, ey2 = f.Y1;
        } else if (bottomRight <= w && w <= bottomLeft) {
            ex1 = f.X1, ey1 = f.Y1, ex2 = f.X2, ey2 = f.Y1;
        } else {
            ex1 = f.X1, ey1 = f.Y1, ex2 = f.X1, ey2 = f.Y2;
        }
        // With the inside end strictly inside, the chosen edge is never parallel to the segment.
        return SchnittpunktBerechnen(p_.X, p_.Y, q.X, q.Y, ex1, ey1, ex2, ey2);
    }

    LaserPoint BorderPoint(int32_t farbe, uint8_t status) const {
        LaserPoint s;
        s.X = StoredCoordinate(SchnittpunktX, store_);
        s.Y = StoredCoordinate(SchnittpunktY, store_);
        s.Farbe = farbe;
        s.Status = status;
        return s;
    }

    ClipField field_;
    BorderStore store_;
    std::vector<LaserPoint>& out_;
    ClipPoint p_{};
    bool pInside_ = false;
    bool started_ = false;
};

// Appends the clipped points to a frame at once (any list that appends at the end serves).
void AppendToFrame(vb::VBArray<LaserPoint>& punkte, const std::vector<LaserPoint>& neu) {
    if (neu.empty()) return;
    const long ub = punkte.UBound();
    punkte.ReDimPreserve(punkte.LBound(), ub + static_cast<long>(neu.size()));
    std::copy(neu.begin(), neu.end(), &punkte(ub + 1));
}

int16_t LimitedCoordinate(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, -32767, 32767)); }

int32_t MovedCoordinate(int32_t v, int32_t by) {
    const int64_t moved = static_cast<int64_t>(v) + by;
    if (moved < INT32_MIN || moved > INT32_MAX) vb::Raise(vb::ErrOverflow, "LaufschriftInFieldCheck");
    return static_cast<int32_t>(moved);
}

} // namespace

bool SchnittpunktBerechnen(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
    double X = 0, Y = 0;
    if (x1 == x2) {
        if (x3 == x4) return false;
        const double m2 = (y3 - y4) / (x3 - x4);
        const double b2 = y3 - x3 * m2;
        X = x2;
        Y = X * m2 + b2;
    } else if (x3 == x4) {
        const double m1 = (y1 - y2) / (x1 - x2);
        const double b1 = y1 - x1 * m1;
        X = x3;
        Y = X * m1 + b1;
    } else {
        const double m1 = (y1 - y2) / (x1 - x2), b1 = y1 - x1 * m1;
        const double m2 = (y3 - y4) / (x3 - x4), b2 = y3 - x3 * m2;
        if (m2 - m1 == 0) return false;
        X = (b1 - b2) / (m2 - m1);
        Y = X * m1 + b1;
    }
    float sx = 0, sy = 0;
    if (!ThreeDecimals(X, sx) || !ThreeDecimals(Y, sy)) return false;
    SchnittpunktX = sx;
    SchnittpunktY = sy;
    return true;
}

bool LaufschriftInFieldCheck(int32_t n, int32_t f, int32_t l, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                             int32_t& dx, int32_t& dy) {
    // One list for every call: a running text clips thousands of frames.
    static std::vector<LaserPoint> clipped;
    clipped.clear();
    const auto retry = [] {
        return rt::MsgBox("Fehler in der Routiene LaufschriftInFieldCheck.", rt::vbRetryCancel) != rt::vbCancel;
    };
    FieldClipper clipper({X1, Y1, X2, Y2}, BorderStore::Limited, clipped);
    long last = 0;
    if (rt::Guard([&] {
            (void)Figures(n).Frames(f).Punkte.UBound();
            last = LaufschriftZeilen.Frames(l).Punkte.UBound();
        }))
        return retry();
    const vb::VBArray<LaufschriftPunkt>* zeile = &LaufschriftZeilen.Frames(l).Punkte;
    for (long i = 1; i <= last; ++i) {
        if (rt::Guard([&] {
                const LaufschriftPunkt& s = (*zeile)(i);
                const ClipPoint q{MovedCoordinate(s.X, dx), MovedCoordinate(s.Y, dy), s.Farbe, s.Status};
                LaserPoint kept{LimitedCoordinate(q.X), LimitedCoordinate(q.Y), q.Farbe, q.Status};
                clipper.Add(q, kept);
            })) {
            if (!retry()) {
                rt::Guard([&] { AppendToFrame(Figures(n).Frames(f).Punkte, clipped); });
                return false;
            }
            // The box let other code run: the line is looked up again (a missing one ends).
            if (rt::Guard([&] { zeile = &LaufschriftZeilen.Frames(l).Punkte; })) break;
        }
    }
    // Retry goes on after the failing statement: the end.
    if (rt::Guard([&] { AppendToFrame(Figures(n).Frames(f).Punkte, clipped); })) return retry();
    return true;
}

bool FrameInFieldCheck(int32_t n, int32_t f, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    std::vector<LaserPoint> clipped;
    return !rt::Guard([&] {
        vb::VBArray<LaserPoint>& punkte = Figures(n).Frames(f).Punkte;
        FieldClipper clipper({X1, Y1, X2, Y2}, BorderStore::Exact, clipped);
        for (long i = 1; i <= punkte.UBound(); ++i) {
            const LaserPoint& p = punkte(i);
            clipper.Add({p.X, p.Y, p.Farbe, p.Status}, p);
        }
        // Only a complete result replaces the frame: an error leaves it as it was.
        const long lb = punkte.LBound();
        vb::VBArray<LaserPoint> neu(lb, lb + static_cast<long>(clipped.size()));
        neu(lb) = punkte(lb);
        std::copy(clipped.begin(), clipped.end(), neu.begin() + 1);
        punkte.Swap(neu);
    });
}

} // namespace Modul_Global
