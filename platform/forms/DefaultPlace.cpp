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

} // namespace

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
