#pragma once
// The pen-and-brush drawing model of image controls, over a picture box's surface:
//  - coordinates are pixels of the box (the box is switched to a pixel scale and keeps what is
//    drawn, AutoRedraw), so its MouseDown/MouseMove/MouseUp report pixel X and Y too;
//  - the pen (colour, width, solid or dotted; a dotted pen is solid when wider than 1) draws
//    lines and outlines, the brush (colour, or clear) fills rectangles, ellipses and the box
//    behind text;
//  - rectangles and ellipses cover [x1, x2) x [y1, y2); LineTo leaves out its end pixel.
// The surface's own drawing settings are left as they were after every call, so code that
// draws on the same box with its own methods is not disturbed.
#include "platform/forms/Containers.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace rt {

class ImageCanvas {
public:
    enum class PenStyle { Solid, Dot };
    struct PenProps {
        std::int32_t Color = 0x000000;
        int Width = 1;
        PenStyle Style = PenStyle::Solid;
    };
    struct BrushProps {
        std::int32_t Color = 0xFFFFFF;
        bool Clear = false; // no fill, text without a background
    };
    struct FontProps {
        std::int32_t Color = 0x000000;
    };
    struct Point {
        int X = 0, Y = 0;
    };

    // Nothing is touched until the first drawing call (the box's form may not be loaded yet).
    explicit ImageCanvas(PictureBox& box) : box_(box) {}

    PenProps Pen;
    BrushProps Brush;
    FontProps Font;

    int Width() const;
    int Height() const;
    void FillRect(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Lines through the points in order; the pen position is left as it was.
    void Polyline(const std::vector<Point>& points);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    // Text with its top left corner at (x, y), on a box of the brush colour unless it is clear.
    void TextOut(int x, int y, std::string_view text);
    int TextWidth(std::string_view text) const;
    int TextHeight(std::string_view text) const;
    // The colour at (x, y), or -1 outside.
    std::int32_t Pixels(int x, int y) const;

    PictureBox& Box() const noexcept { return box_; }

private:
    void Prepare() const;
    PictureBox& box_;
    int penX_ = 0, penY_ = 0;
};

} // namespace rt
