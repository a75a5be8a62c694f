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

} // namespace rt
