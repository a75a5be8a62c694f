/*
 * Draws pen-and-brush shapes and text through a picture box's own canvas methods. A drawing call
 * runs Prepare to fix the box's scale, holds the box's settings in a Saved object, applies the pen
 * or brush, draws, and lets the Saved destructor put the settings back. Rectangles that leave out
 * their right and bottom edge become the inclusive corners passed to Line by taking 1 off each.
 * The pen position is kept in the object, apart from the box's CurrentX and CurrentY.
 */
#include "platform/forms/ImageCanvas.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

// Keeps the surface's drawing settings across one call.
class Saved {
public:
    explicit Saved(gfx::Canvas& c)
        : c_(c), width_(c.DrawWidth()), style_(c.DrawStyle()), fill_(c.FillStyle()), fillColor_(c.FillColor()),
          fore_(c.ForeColor()), transparent_(c.FontTransparent()), x_(c.CurrentX()), y_(c.CurrentY()) {}
    ~Saved() {
        c_.SetDrawWidth(width_);
        c_.SetDrawStyle(style_);
        c_.SetFillStyle(fill_);
        c_.SetFillColor(fillColor_);
        // Written back only when it changed, so calls that never touch the text colour cause no
        // write.
        if (c_.ForeColor() != fore_) c_.SetForeColor(fore_);
        c_.SetFontTransparent(transparent_);
        c_.SetCurrentX(x_);
        c_.SetCurrentY(y_);
    }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;

private:
    gfx::Canvas& c_;
    int width_, style_, fill_;
    std::int32_t fillColor_, fore_;
    bool transparent_;
    double x_, y_;
};

// A width of 0 or less is drawn as 1. The dot test reads the unclamped width, so such a pen can
// still be dotted, while a dotted pen of width 3 comes out solid.
void UsePen(gfx::Canvas& c, const ImageCanvas::PenProps& pen) {
    c.SetDrawWidth(std::max(1, pen.Width));
    c.SetDrawStyle(pen.Style == ImageCanvas::PenStyle::Dot && pen.Width <= 1 ? gfx::vbDot : gfx::vbSolid);
}

void UseBrush(gfx::Canvas& c, const ImageCanvas::BrushProps& brush) {
    c.SetFillStyle(brush.Clear ? gfx::vbFSTransparent : gfx::vbFSSolid);
    c.SetFillColor(brush.Color);
}

} // namespace

// Must run before any coordinate or measurement, which would otherwise be in the box's old scale.
// The tests avoid setting a property that already holds its value.
void ImageCanvas::Prepare() const {
    if (box_.ScaleMode() != gfx::vbPixels) box_.SetScaleMode(gfx::vbPixels);
    if (!box_.AutoRedraw()) box_.SetAutoRedraw(true);
}

int ImageCanvas::Width() const {
    Prepare();
    return box_.PixelWidth();
}

int ImageCanvas::Height() const {
    Prepare();
    return box_.PixelHeight();
}

// For example, (2, 3, 5, 4) becomes the corners (2, 3) and (4, 3), three pixels by one. An empty
// or reversed rectangle draws nothing.
void ImageCanvas::FillRect(int x1, int y1, int x2, int y2) {
    Prepare();
    if (x2 <= x1 || y2 <= y1) return;
    Saved saved(box_);
    box_.SetDrawWidth(1);
    box_.SetDrawStyle(gfx::vbSolid);
    box_.Line(x1, y1, x2 - 1, y2 - 1, Brush.Color, gfx::Box::BF);
}

void ImageCanvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void ImageCanvas::LineTo(int x, int y) {
    Prepare();
    {
        Saved saved(box_);
        UsePen(box_, Pen);
        box_.Line(penX_, penY_, x, y, Pen.Color);
    }
    MoveTo(x, y);
}

// Goes through LineTo, which moves the pen, so the old position is saved first. Each joint's pixel
// is drawn by the segment starting there. A single point draws nothing.
void ImageCanvas::Polyline(const std::vector<Point>& points) {
    if (points.empty()) return;
    const int x = penX_, y = penY_;
    MoveTo(points.front().X, points.front().Y);
    for (size_t i = 1; i < points.size(); ++i) LineTo(points[i].X, points[i].Y);
    MoveTo(x, y);
}

void ImageCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Prepare();
    if (x2 <= x1 || y2 <= y1) return;
    Saved saved(box_);
    UsePen(box_, Pen);
    UseBrush(box_, Brush);
    box_.Line(x1, y1, x2 - 1, y2 - 1, Pen.Color, gfx::Box::B);
}

void ImageCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Prepare();
    if (x2 <= x1 || y2 <= y1) return;
    Saved saved(box_);
    UsePen(box_, Pen);
    UseBrush(box_, Brush);
    // The centre and radii are measured between pixel centres: x from 10 to 21 gives rx = 5 and cx
    // = 15, so the outline spans pixels 10 to 20.
    const double rx = (x2 - x1 - 1) / 2.0, ry = (y2 - y1 - 1) / 2.0;
    const double cx = x1 + rx, cy = y1 + ry;
    if (rx <= 0 || ry <= 0) { // a line one pixel wide or high
        box_.Line(x1, y1, x2 - 1, y2 - 1, Pen.Color, gfx::Box::BF);
        return;
    }
    // Circle takes the longer radius and the height-to-width ratio. The branch above has already
    // removed rx = 0, which would divide by zero here.
    box_.Circle(cx, cy, std::max(rx, ry), Pen.Color, std::nullopt, std::nullopt, ry / rx);
}

void ImageCanvas::TextOut(int x, int y, std::string_view text) {
    Prepare();
    Saved saved(box_);
    if (!Brush.Clear && !text.empty()) {
        const int w = TextWidth(text), h = TextHeight(text);
        if (w > 0 && h > 0) {
            box_.SetDrawWidth(1);
            box_.SetDrawStyle(gfx::vbSolid);
            box_.Line(x, y, x + w - 1, y + h - 1, Brush.Color, gfx::Box::BF);
        }
    }
    // The background, if wanted, is already painted, so Print must not paint its own.
    box_.SetFontTransparent(true);
    if (box_.ForeColor() != Font.Color) box_.SetForeColor(Font.Color);
    box_.SetCurrentX(x);
    box_.SetCurrentY(y);
    box_.Print(text, false);
}

int ImageCanvas::TextWidth(std::string_view text) const {
    Prepare();
    return static_cast<int>(std::lround(box_.TextWidth(text)));
}

int ImageCanvas::TextHeight(std::string_view text) const {
    Prepare();
    return static_cast<int>(std::lround(box_.TextHeight(text)));
}

std::int32_t ImageCanvas::Pixels(int x, int y) const {
    Prepare();
    return box_.Point(x, y);
}

} // namespace rt
