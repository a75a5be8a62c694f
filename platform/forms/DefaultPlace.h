#pragma once
// Where the system first puts a window that gives no place of its own (StartUpPosition
// "Windows default" and no position set since it was loaded): on the screen, clear of the
// windows already shown wherever there is room, else covering as little of them as it can.
// All rectangles in twips.
#include <vector>

namespace rt {

struct PlaceRect {
    double left = 0, top = 0, width = 0, height = 0;
};

// The top left corner for `window` (its size counts; its corner is where it would go
// otherwise). Candidates: that corner, the places beside, above and below each shown window,
// and the screen's corners, each pulled inside the screen. The one covering the least area of
// `shown` wins; among equals the one nearest the window's own corner, then the earlier one.
PlaceRect ClearPlace(const PlaceRect& window, const std::vector<PlaceRect>& shown, const PlaceRect& screen);

// A window that matters more than others when it opens: what it must leave in view, in order.
struct PlaceWish {
    PlaceRect window;                  // its size, and the corner it would take otherwise
    double minWidth = 0;               // it may open smaller, down to this width, its shape kept
    std::vector<PlaceRect> keepClear;  // never covered where any place avoids them
    std::vector<PlaceRect> first;      // then the least of these (the windows worked in)
    std::vector<PlaceRect> others;     // then the least of what shows of these
};

// Where (and how large) the window opens, on the screen: the place that covers the least of
// keepClear, then of first, then of what shows of the others outside first (a window under
// another counts once, a part hidden under first not at all). At its own size when that can
// keep clear of first; otherwise smaller, as large as keeps clear of first, or minWidth when
// no size can. Among equals the place nearest the window's own corner, then the earlier one.
PlaceRect LeastCoveringPlace(const PlaceWish& wish, const PlaceRect& screen);

} // namespace rt
