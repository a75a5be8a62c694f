#include "platform/forms/DefaultPlace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {
namespace {

double PlaceOverlap(const PlaceRect& a, const PlaceRect& b) {
    const double w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const double h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Inside the screen where it fits; a window larger than the screen keeps its top left corner
// on it, so its title bar can be reached.
double PlaceInside(double pos, double size, double lo, double extent) {
    const double hi = lo + extent - size;
    return hi < lo ? lo : std::clamp(pos, lo, hi);
}

PlaceRect Intersection(const PlaceRect& a, const PlaceRect& b) {
    const double l = std::max(a.left, b.left), t = std::max(a.top, b.top);
    const double r = std::min(a.left + a.width, b.left + b.width), u = std::min(a.top + a.height, b.top + b.height);
    return r > l && u > t ? PlaceRect{l, t, r - l, u - t} : PlaceRect{l, t, 0, 0};
}

bool Contains(const PlaceRect& r, double x, double y) {
    return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
}

// The area of `c` inside some rectangle of `in` and inside none of `out`: the rectangles cut
// to `c` split it into cells along their edges, each cell wholly inside or outside each one.
double CoveredArea(const PlaceRect& c, const std::vector<PlaceRect>& in, const std::vector<PlaceRect>& out = {}) {
    std::vector<PlaceRect> ins, outs;
    std::vector<double> xs{c.left, c.left + c.width}, ys{c.top, c.top + c.height};
    const auto cut = [&](const std::vector<PlaceRect>& from, std::vector<PlaceRect>& to) {
        for (const PlaceRect& r : from) {
            const PlaceRect i = Intersection(c, r);
            if (i.width <= 0 || i.height <= 0) continue;
            to.push_back(i);
            xs.insert(xs.end(), {i.left, i.left + i.width});
            ys.insert(ys.end(), {i.top, i.top + i.height});
        }
    };
    cut(in, ins);
    if (ins.empty()) return 0;
    cut(out, outs);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    double area = 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            const double x = (xs[i] + xs[i + 1]) / 2, y = (ys[j] + ys[j + 1]) / 2;
            const auto has = [&](const std::vector<PlaceRect>& v) {
                return std::any_of(v.begin(), v.end(), [&](const PlaceRect& r) { return Contains(r, x, y); });
            };
            if (has(ins) && !has(outs)) area += (xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]);
        }
    return area;
}

// How much a place covers, compared in this order.
struct Cover {
    double clear = 0, first = 0, others = 0, distance = 0;
    bool operator<(const Cover& o) const {
        if (clear != o.clear) return clear < o.clear;
        if (first != o.first) return first < o.first;
        if (others != o.others) return others < o.others;
        return distance < o.distance;
    }
};

struct Placed {
    PlaceRect rect;
    Cover cover;
};

// The best place for a window of w by h. Each cost grows or falls linearly between the
// places where one of the window's edges meets an edge of a rectangle, so the least lies at a
// corner of that grid: every left edge where the window's left or right edge meets a
// rectangle's (or the screen's) edge, against every such top edge.
Placed BestPlace(const PlaceWish& wish, double w, double h, const PlaceRect& screen) {
    const PlaceRect& own = wish.window;
    std::vector<double> lefts{own.left, screen.left, screen.left + screen.width - w};
    std::vector<double> tops{own.top, screen.top, screen.top + screen.height - h};
    for (const auto* group : {&wish.keepClear, &wish.first, &wish.others})
        for (const PlaceRect& o : *group) {
            for (double x : {o.left, o.left + o.width}) lefts.insert(lefts.end(), {x, x - w});
            for (double y : {o.top, o.top + o.height}) tops.insert(tops.end(), {y, y - h});
        }
    for (double& x : lefts) x = PlaceInside(x, w, screen.left, screen.width);
    for (double& y : tops) y = PlaceInside(y, h, screen.top, screen.height);
    // The window's own corner first, so that it wins among equals at the same distance.
    const auto dedupe = [](std::vector<double>& v) {
        std::vector<double> out;
        for (double x : v)
            if (std::find(out.begin(), out.end(), x) == out.end()) out.push_back(x);
        v = std::move(out);
    };
    dedupe(lefts);
    dedupe(tops);

    Placed best{{lefts.front(), tops.front(), w, h}, {}};
    bool any = false;
    for (double l : lefts)
        for (double t : tops) {
            const PlaceRect c{l, t, w, h};
            Cover cover;
            // A cost already worse than the best place's decides; the later ones are not needed.
            cover.clear = CoveredArea(c, wish.keepClear);
            if (any && cover.clear > best.cover.clear) continue;
            cover.first = CoveredArea(c, wish.first);
            if (any && cover.clear == best.cover.clear && cover.first > best.cover.first) continue;
            cover.others = CoveredArea(c, wish.others, wish.first);
            cover.distance = std::hypot(c.left - own.left, c.top - own.top);
            if (!any || cover < best.cover) {
                best = {c, cover};
                any = true;
            }
        }
    return best;
}

bool Clear(const Placed& p) { return p.cover.clear == 0 && p.cover.first == 0; }

// Whether a window of w by h fits somewhere covering none of keepClear and first: where it
// does, a corner of the grid their edges make does too.
bool FitsClear(const PlaceWish& wish, double w, double h, const PlaceRect& screen) {
    std::vector<double> lefts{screen.left, screen.left + screen.width - w};
    std::vector<double> tops{screen.top, screen.top + screen.height - h};
    for (const auto* group : {&wish.keepClear, &wish.first})
        for (const PlaceRect& o : *group) {
            for (double x : {o.left, o.left + o.width}) lefts.insert(lefts.end(), {x, x - w});
            for (double y : {o.top, o.top + o.height}) tops.insert(tops.end(), {y, y - h});
        }
    for (double l : lefts)
        for (double t : tops) {
            const PlaceRect c{PlaceInside(l, w, screen.left, screen.width), PlaceInside(t, h, screen.top, screen.height), w, h};
            const auto free = [&](const std::vector<PlaceRect>& v) {
                return std::all_of(v.begin(), v.end(), [&](const PlaceRect& r) { return PlaceOverlap(c, r) == 0; });
            };
            if (free(wish.keepClear) && free(wish.first)) return true;
        }
    return false;
}

} // namespace

PlaceRect LeastCoveringPlace(const PlaceWish& wish, const PlaceRect& screen) {
    const double w = wish.window.width, h = wish.window.height;
    const Placed full = BestPlace(wish, w, h, screen);
    if (Clear(full) || !(wish.minWidth > 0) || !(wish.minWidth < w) || !(h > 0)) return full.rect;
    const double shape = h / w;
    const auto fits = [&](double width) { return FitsClear(wish, width, width * shape, screen); };
    if (!fits(wish.minWidth)) {
        // No size keeps clear: the smallest covers the least, unless the window's own size
        // covers no more.
        const Placed smallest = BestPlace(wish, wish.minWidth, wish.minWidth * shape, screen);
        return full.cover < smallest.cover ? full.rect : smallest.rect;
    }
    // A window that keeps clear at some width keeps clear at every smaller one (shrunk towards
    // its corner it stays where it was): the largest such width, first among the widths that
    // just fit beside a window of `first`, else found by halving.
    double best = wish.minWidth;
    const auto tryWidth = [&](double width) {
        if (!(width > best) || !(width < w) || !fits(width)) return false;
        best = width;
        return true;
    };
    for (const PlaceRect& f : wish.first) {
        for (double extent : {f.left - screen.left, screen.left + screen.width - (f.left + f.width)})
            tryWidth(std::min(extent, screen.height / shape));
        for (double extent : {f.top - screen.top, screen.top + screen.height - (f.top + f.height)})
            tryWidth(std::min(extent / shape, screen.width));
    }
    double lo = best, hi = w;
    for (int i = 0; i < 60 && hi - lo > 1e-9 * w; ++i) {
        const double mid = (lo + hi) / 2;
        if (tryWidth(mid))
            lo = mid;
        else
            hi = mid;
    }
    return BestPlace(wish, best, best * shape, screen).rect;
}

PlaceRect ClearPlace(const PlaceRect& window, const std::vector<PlaceRect>& shown, const PlaceRect& screen) {
    const double w = window.width, h = window.height;
    std::vector<PlaceRect> candidates;
    const auto add = [&](double l, double t) {
        candidates.push_back({PlaceInside(l, w, screen.left, screen.width), PlaceInside(t, h, screen.top, screen.height), w, h});
    };
    add(window.left, window.top);
    for (const PlaceRect& o : shown) {
        const double right = o.left + o.width, bottom = o.top + o.height;
        add(right, o.top);
        add(o.left, bottom);
        add(o.left - w, o.top);
        add(o.left, o.top - h);
        add(right, window.top);
        add(window.left, bottom);
    }
    add(screen.left, screen.top);
    add(screen.left + screen.width - w, screen.top);
    add(screen.left, screen.top + screen.height - h);
    add(screen.left + screen.width - w, screen.top + screen.height - h);

    PlaceRect best = candidates.front();
    double bestCover = std::numeric_limits<double>::infinity(), bestDistance = bestCover;
    for (const PlaceRect& c : candidates) {
        double cover = 0;
        for (const PlaceRect& o : shown) cover += PlaceOverlap(c, o);
        const double distance = std::hypot(c.left - window.left, c.top - window.top);
        if (cover < bestCover || (cover == bestCover && distance < bestDistance)) {
            best = c;
            bestCover = cover;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace rt
