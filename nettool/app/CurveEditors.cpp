// The two graphical editors of the Color Mapping page: the characteristic curve and the hue
// (HSV transformation) curve of the colour block chosen there, for the selected device. Nodes
// are picked and dragged with any mouse button; the hue graph also shows the hue bar, the
// curves of all six blocks and a test colour with the levels the transformation gives it.
#include "nettool/app/Form1.h"

#include "nettool/driver/NetDevice.h"
#include "nettool/workshop/CurveNodes.h"
#include "platform/gfx/Color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace zellforn;

namespace {

// The pen colour draws curves, outlines, channel texts and level bars; the darker fill is used
// inside the node circles.
struct BlockColours {
    int32_t pen, fill;
};

// Red, Green, Blue, Yellow, Cyan, Intensity.
const BlockColours kColours[kColorBlocks] = {
    {gfx::RGB(255, 0, 0), gfx::RGB(128, 0, 0)},     {gfx::RGB(0, 255, 0), gfx::RGB(0, 128, 0)},
    {gfx::RGB(0, 0, 255), gfx::RGB(0, 0, 160)},     {gfx::RGB(255, 255, 0), gfx::RGB(128, 128, 0)},
    {gfx::RGB(0, 255, 255), gfx::RGB(0, 128, 160)}, {gfx::RGB(255, 0, 255), gfx::RGB(128, 0, 160)}};

constexpr int32_t kWhite = gfx::RGB(255, 255, 255);
constexpr int32_t kBlack = gfx::RGB(0, 0, 0);
constexpr int32_t kGrey = gfx::RGB(128, 128, 128);
// Sets the size of the drawn circle and square and also the reach of Pick, so changing it alters
// what can be hit as well as what is seen.
constexpr int kNodeRadius = 5;

// Uses the same fallback to block 0 as the code that fills the page's controls, so the graphs and
// the bars agree on the block when nothing is chosen.
size_t Chosen(const rt::ComboBox& chooser) {
    const int i = chooser.ListIndex();
    return static_cast<size_t>(i >= 0 && i < kColorBlocks ? i : 0);
}

// The mouse position in whole pixels, kept inside the image.
rt::ImageCanvas::Point Inside(const rt::ImageCanvas& canvas, float x, float y) {
    // NaN becomes 0. The upper bound is kept at 0 or more because std::clamp requires its bounds
    // in order, even for an image without pixels. A width of 200 allows 0 to 199.
    const auto clamp = [](float v, int size) {
        if (!(v == v)) return 0;
        return static_cast<int>(std::trunc(std::clamp(v, 0.0f, static_cast<float>(std::max(0, size - 1)))));
    };
    return {clamp(x, canvas.Width()), clamp(y, canvas.Height())};
}

std::string Format(const char* format, double a) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, a);
    return buf;
}

std::string Format(const char* format, double a, double b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
}

// The characteristic curve's pixel geometry: a 5-pixel margin around the full 16-bit range.
struct CurveGeometry {
    // The scales are pixels per unit once the two margins are taken off. The member order matters,
    // since sx and sy are computed from w and h.
    int w, h;
    double sx, sy;
    explicit CurveGeometry(const rt::ImageCanvas& c)
        : w(c.Width()), h(c.Height()), sx((w - 10) / 65535.0), sy((h - 10) / 65535.0) {}
    // Pixel rows count downwards, so the level is subtracted from the bottom edge. In an image 210
    // wide, x = 0 lands on column 5 and x = 32768 on column 105.
    rt::ImageCanvas::Point Node(int32_t x, int32_t y) const {
        return {static_cast<int>(std::trunc(x * sx + 5)), static_cast<int>(std::trunc((h - 5) - y * sy))};
    }
};

// The hue graph's: hue 3600 at the left edge, hue 0 at the right, levels above the hue bar.
struct HsvGeometry {
    // The graph width gw is a divisor in the hue bar and in the mouse conversion, so it is kept at
    // 1 or more.
    int w, h, gw;
    explicit HsvGeometry(const rt::ImageCanvas& c) : w(c.Width()), h(c.Height()), gw(std::max(1, w - 9)) {}
    // Hue is in tenths of a degree and level runs from 0 to 255. With gw = 360, hue 1800 lands on
    // column 360 * 1800 / 3600 + 5 = 185; with h = 265, level 0 is row 205 and level 255 is row 5.
    // The products are 64-bit so that they cannot overflow.
    rt::ImageCanvas::Point Node(int32_t hue, int32_t level) const {
        return {static_cast<int>(static_cast<int64_t>(gw) * (3600 - hue) / 3600 + 5),
                static_cast<int>((h - 60) - static_cast<int64_t>(level) * (h - 65) / 255)};
    }
};

// The lowest-numbered node within 4 pixels of the mouse on both axes, or -1.
template <class Geometry, size_t N>
int Pick(const Geometry& g, const std::array<int32_t, N>& xs, const std::array<int32_t, N>& ys, int count,
         rt::ImageCanvas::Point mouse) {
    // Counting upwards makes the lowest number win where nodes overlap. The count must not exceed
    // the arrays' size.
    for (int i = 0; i < count; ++i) {
        const auto p = g.Node(xs[static_cast<size_t>(i)], ys[static_cast<size_t>(i)]);
        if (std::abs(mouse.X - p.X) < kNodeRadius && std::abs(mouse.Y - p.Y) < kNodeRadius) return i;
    }
    return -1;
}

// Leaves the brush opaque in the block's fill colour, so a caller that writes text afterwards has
// to set its own background.
void Node_Circle(rt::ImageCanvas& c, rt::ImageCanvas::Point p, const BlockColours& colours) {
    c.Pen.Color = colours.pen;
    c.Brush.Clear = false;
    c.Brush.Color = colours.fill;
    c.Ellipse(p.X - kNodeRadius, p.Y - kNodeRadius, p.X + kNodeRadius, p.Y + kNodeRadius);
}

// Puts the pen back as it was, because the caller goes on drawing with it. The brush is clear
// while the square is drawn, so the circle inside stays visible.
void Selection_Square(rt::ImageCanvas& c, rt::ImageCanvas::Point p) {
    const auto pen = c.Pen;
    c.Pen.Color = kWhite;
    c.Brush.Clear = true;
    c.Rectangle(p.X - kNodeRadius, p.Y - kNodeRadius, p.X + kNodeRadius, p.Y + kNodeRadius);
    c.Brush.Clear = false;
    c.Pen = pen;
}

// The hue bar's colour of column x out of gw, from hue 360 degrees (left) down to 0.
int32_t Hue_Bar_Colour(int x, int gw) {
    // The bar has six equal sections: s is the section and f the position within it. With gw =
    // 360, column 90 gives s = 1 and f = 0.5, hence red 0.5, green 0 and blue 1, which is hue 270.
    const int s = 6 * x / gw;
    const double f = static_cast<double>((6 * x) % gw) / gw;
    double r = 0, g = 0, b = 0;
    switch (s) {
    case 0: r = 1, g = 0, b = f; break;
    case 1: r = 1 - f, g = 0, b = 1; break;
    case 2: r = 0, g = f, b = 1; break;
    case 3: r = 0, g = 1, b = 1 - f; break;
    case 4: r = f, g = 1, b = 0; break;
    // Takes the last section, from yellow back to red; x has to stay below gw for s to end at 5.
    default: r = 1, g = 1 - f, b = 0; break;
    }
    return gfx::RGB(static_cast<int>(r * 255), static_cast<int>(g * 255), static_cast<int>(b * 255));
}

// A bar of `width` x 10 outlined in `colour` on black, filled in it over `filled` pixels.
void Level_Bar(rt::ImageCanvas& c, int x, int y, int width, int filled, int32_t colour) {
    c.Pen = {colour, 1, rt::ImageCanvas::PenStyle::Solid};
    c.Brush.Clear = false;
    c.Brush.Color = kBlack;
    c.Rectangle(x, y, x + width, y + 10);
    c.Brush.Color = colour;
    // A fill outside the range is drawn as an empty or a full bar. The brush is left in the bar's
    // colour.
    c.FillRect(x, y, x + std::clamp(filled, 0, width), y + 10);
}

} // namespace

// Repaints the whole graph from the fields, so it must be called after each change of the curve,
// the chosen block or the selection.
void TForm1::DrawColorCurve() {
    rt::ImageCanvas& c = Image_ColorCurve_Canvas;
    const CurveGeometry g(c);
    // The background is cleared before the device test, so no old curve remains when no device is
    // selected.
    c.Brush.Clear = false;
    c.Brush.Color = kBlack;
    c.FillRect(0, 0, g.w, g.h);
    NetDevice* d = SelectedDevice;
    if (!d) return;
    const size_t chosen = Chosen(ComboBox_ColorCurveSelectColor);
    const ColorBlock& b = d->ProjectorParameters.colors[chosen];
    const BlockColours& colours = kColours[chosen];
    // The mouse handlers pass the same count to Pick, so the nodes that are drawn are the ones
    // that can be hit.
    const int n = Curve_Node_Count(b);

    // The positions are computed once, so the circles sit exactly on the corners of the line.
    std::vector<rt::ImageCanvas::Point> nodes;
    for (int i = 0; i < n; ++i) nodes.push_back(g.Node(b.curve_point_x[static_cast<size_t>(i)], b.curve_point_y[static_cast<size_t>(i)]));
    c.Pen = {colours.pen, 2, rt::ImageCanvas::PenStyle::Solid};
    c.Polyline(nodes);
    for (int i = 0; i < n; ++i) {
        Node_Circle(c, nodes[static_cast<size_t>(i)], colours);
        // The rest of the body is for the selected node; a selection of -1 matches none.
        if (i != SelectedCurveNode) continue;
        Selection_Square(c, nodes[static_cast<size_t>(i)]);
        const auto k = static_cast<size_t>(i);
        // Both values are percentages of 65535, so 32768 reads 50.0. The percent sign after the
        // first number comes from the start of the second format.
        const std::string text = Format("In:%3.1f", b.curve_point_x[k] * 100.0 / 65535) +
                                 Format("%%   Out:%3.1f%%", b.curve_point_y[k] * 100.0 / 65535);
        // The brush colour is the text background here; the next Node_Circle sets its own.
        c.Brush.Color = kWhite;
        c.Font.Color = kBlack;
        c.TextOut(g.w - 112, g.h - 13, text);
    }
}

// Paints from back to front: background, hue bar, the curves, the chosen block's nodes, then texts
// and the test colour. Later steps rely on the brush and font state left by earlier ones, so
// moving one can change its colours.
void TForm1::DrawHSVCurve() {
    rt::ImageCanvas& c = Image_HSV_Graph_Canvas;
    const HsvGeometry g(c);
    NetDevice* d = SelectedDevice;
    const size_t chosen = Chosen(ComboBox_ColorCurveSelectColor);
    c.Brush.Clear = false;
    c.Brush.Color = kBlack;
    c.FillRect(0, 0, g.w, g.h);
    // Without a device the graph stays black and the captions keep their text; the test colour is
    // not shown either.
    if (!d) return;
    ProjectorParameters& p = d->ProjectorParameters;
    const ColorBlock& b = p.colors[chosen];
    Label_HSV_NumOfPoints.SetCaption("number of nodes: " + std::to_string(b.HSV_points));
    Label_HSV_SatDamp.SetCaption(Format("saturation damping: %3.2f", b.HSV_saturation_damping));

    // Hue bar.
    c.Pen = {kBlack, 1, rt::ImageCanvas::PenStyle::Solid};
    // One vertical line for each column, shifted by the same 5 pixels as the nodes, so the colour
    // below a node is the node's own hue.
    for (int x = 0; x < g.gw; ++x) {
        c.Pen.Color = Hue_Bar_Colour(x, g.gw);
        c.MoveTo(x + 5, g.h - 55);
        c.LineTo(x + 5, g.h - 40);
    }

    // All six curves, the chosen one last so that it lies on top.
    for (size_t k = 1; k <= kColorBlocks; ++k) {
        // Starts with the block after the chosen one and wraps around: for block 2 the order is 3,
        // 4, 5, 0, 1, 2.
        const size_t blk = (chosen + k) % kColorBlocks;
        const ColorBlock& other = p.colors[blk];
        std::vector<rt::ImageCanvas::Point> nodes;
        for (int i = 0; i < Hsv_Node_Count(other); ++i)
            nodes.push_back(g.Node(other.HSV_point_x[static_cast<size_t>(i)], other.HSV_point_y[static_cast<size_t>(i)]));
        c.Pen = {kColours[blk].pen, 1, rt::ImageCanvas::PenStyle::Solid};
        c.Polyline(nodes);
    }
    // Circles are drawn for the chosen block alone, since only its nodes can be picked.
    for (int i = 0; i < Hsv_Node_Count(b); ++i) {
        const auto k = static_cast<size_t>(i);
        const auto node = g.Node(b.HSV_point_x[k], b.HSV_point_y[k]);
        Node_Circle(c, node, kColours[chosen]);
        if (i == SelectedHsvNode) Selection_Square(c, node);
    }

    // Texts from here on white on black.
    c.Brush.Color = kBlack;
    c.Font.Color = kWhite;
    // The number is checked against the count because it indexes the node arrays directly.
    if (SelectedHsvNode >= 0 && SelectedHsvNode < Hsv_Node_Count(b)) {
        const auto k = static_cast<size_t>(SelectedHsvNode);
        // Stored units become degrees and a fraction: hue 1234 reads 123.4, and level 255 reads
        // 1.00.
        c.TextOut(15, g.h - 73, Format("H:%4.1f\xb0  V:%3.2f", b.HSV_point_x[k] / 10.0, b.HSV_point_y[k] / 255.0));
    }

    // The test colour.
    const int red = TrackBar_HSV_R.Position(), green = TrackBar_HSV_G.Position(), blue = TrackBar_HSV_B.Position();
    Label_HSV_R.SetCaption(Format("R: %3.2f", red / 255.0));
    Label_HSV_G.SetCaption(Format("G: %3.2f", green / 255.0));
    Label_HSV_B.SetCaption(Format("B: %3.2f", blue / 255.0));
    // A negative hue means that the colour has none, as with grey; it is shown as dashes and gets
    // no marker line. The hue here is in whole degrees, not in tenths as in the nodes.
    const TestColourHsv t = Test_Colour_Hsv(red, green, blue);
    c.Brush.Color = gfx::RGB(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
    c.FillRect(35, g.h - 35, 65, g.h - 25);
    // Without a background, so that a wide font covers neither the swatch nor its own end.
    c.Brush.Clear = true;
    c.TextOut(5, g.h - 36, "Color:");
    c.Brush.Clear = false;
    c.Brush.Color = kBlack;
    c.TextOut(95, g.h - 35, t.hue >= 0 ? Format("H: %4.1f\xb0", t.hue) : std::string("H:  ---"));
    // The V group starts halfway along the space to the right of the S group's start: gw = 541
    // gives 360 / 2 + 186 = 366.
    const int sx = 186, vx = (g.gw - 181) / 2 + 186;
    c.TextOut(sx, g.h - 36, Format("S: %3.2f", t.saturation));
    c.TextOut(vx, g.h - 36, Format("V: %3.2f", t.value));
    // Saturation is a fraction of the bar's 120 pixels, so 0.5 fills 60.
    Level_Bar(c, sx + 45, g.h - 34, 120, static_cast<int>(120 * t.saturation), kWhite);
    Level_Bar(c, vx + 45, g.h - 34, 120, static_cast<int>(120 * t.value), kWhite);

    if (t.hue >= 0) {
        // The same mapping as HsvGeometry::Node, but in degrees: with gw = 360, hue 90 gives 360 *
        // 270 / 360 + 5 = 275, the column of a node at 900.
        const int x = static_cast<int>(std::trunc(g.gw * (360 - t.hue) / 360 + 5));
        c.Pen = {kGrey, 1, rt::ImageCanvas::PenStyle::Dot};
        c.MoveTo(x, 5);
        c.LineTo(x, g.h - 40);
    }

    // What the transformation gives each channel for the test colour.
    for (size_t k = 0; k < kColorBlocks; ++k) {
        // The level is on the 16-bit scale: 32768 prints 50% and fills 38 of the 77 pixels. The
        // text shows the level as it is, while the bar is limited to its width.
        const int64_t level = Hsv_Preview_Level(p.colors[k], t);
        const int x = 90 * static_cast<int>(k) + 5;
        c.Brush.Color = kBlack;
        c.Font.Color = kColours[k].pen;
        char text[48];
        std::snprintf(text, sizeof text, "Ch%i: %lli%%", static_cast<int>(k) + 1, static_cast<long long>(level * 100 / 65535));
        c.TextOut(x, g.h - 23, text);
        Level_Bar(c, x, g.h - 11, 77, static_cast<int>(std::clamp<int64_t>(level, 0, 65535) * 77 / 65535), kColours[k].pen);
    }
}

// Picks the node under the mouse. A press beside the nodes clears the selection, and the redraw
// removes the square.
void TForm1::Image_ColorCurveMouseDown(int, int, float X, float Y) {
    NetDevice* d = SelectedDevice;
    if (!d) return;
    const ColorBlock& b = d->ProjectorParameters.colors[Chosen(ComboBox_ColorCurveSelectColor)];
    const CurveGeometry g(Image_ColorCurve_Canvas);
    SelectedCurveNode = Pick(g, b.curve_point_x, b.curve_point_y, Curve_Node_Count(b), Inside(Image_ColorCurve_Canvas, X, Y));
    // Set only on a hit, so moving the mouse after a miss changes nothing.
    if (SelectedCurveNode >= 0) CurveNodeDragging = 1;
    DrawColorCurve();
}

void TForm1::Image_ColorCurveMouseMove(int, int, float X, float Y) {
    NetDevice* d = SelectedDevice;
    if (!CurveNodeDragging || !d) return;
    ColorBlock& b = d->ProjectorParameters.colors[Chosen(ComboBox_ColorCurveSelectColor)];
    // Checked again on each move, because the chosen block or its node count need not be the same
    // as when the button was pressed.
    if (SelectedCurveNode < 0 || SelectedCurveNode >= Curve_Node_Count(b)) return;
    const CurveGeometry g(Image_ColorCurve_Canvas);
    const auto mouse = Inside(Image_ColorCurve_Canvas, X, Y);
    // The inverse of CurveGeometry::Node. The margin yields values outside the range: in an image
    // 210 wide, column 0 gives -5 / sx, about -1638, and this is passed on to Drag_Curve_Node as
    // it is.
    const auto x = static_cast<int64_t>(std::trunc((mouse.X - 5) / g.sx));
    const auto y = static_cast<int64_t>(std::trunc(((g.h - 5) - mouse.Y) / g.sy));
    Drag_Curve_Node(b, SelectedCurveNode, x, y);
    DrawColorCurve();
    // The tables are derived from the nodes, so they are rebuilt on each step of the drag, after
    // the node has moved.
    Build_Color_Tables(d->ProjectorParameters);
}

// Ends the drag and rebuilds the tables, also when no node was being dragged.
void TForm1::Image_ColorCurveMouseUp(int, int, float, float) {
    CurveNodeDragging = 0;
    if (NetDevice* d = SelectedDevice) Build_Color_Tables(d->ProjectorParameters);
}

void TForm1::Image_HSV_GraphMouseDown(int, int, float X, float Y) {
    NetDevice* d = SelectedDevice;
    if (!d) return;
    const ColorBlock& b = d->ProjectorParameters.colors[Chosen(ComboBox_ColorCurveSelectColor)];
    const HsvGeometry g(Image_HSV_Graph_Canvas);
    // The result is -1 on a miss, which also clears an earlier selection.
    SelectedHsvNode = Pick(g, b.HSV_point_x, b.HSV_point_y, Hsv_Node_Count(b), Inside(Image_HSV_Graph_Canvas, X, Y));
    if (SelectedHsvNode >= 0) HsvNodeDragging = 1;
    DrawHSVCurve();
}

void TForm1::Image_HSV_GraphMouseMove(int, int, float X, float Y) {
    NetDevice* d = SelectedDevice;
    if (!HsvNodeDragging || !d) return;
    ColorBlock& b = d->ProjectorParameters.colors[Chosen(ComboBox_ColorCurveSelectColor)];
    if (SelectedHsvNode < 0 || SelectedHsvNode >= Hsv_Node_Count(b)) return;
    const HsvGeometry g(Image_HSV_Graph_Canvas);
    const auto mouse = Inside(Image_HSV_Graph_Canvas, X, Y);
    // The division works in whole degrees and the factor 10 turns them into tenths: with gw = 360,
    // column 95 gives 3600 - 10 * 90 = 2700. Columns in the left margin give more than 3600.
    const int64_t hue = 3600 - 10 * (static_cast<int64_t>(mouse.X - 5) * 360 / g.gw);
    // The inverse of the level mapping: with h = 265, row 105 gives 100 * 255 / 200 = 127. The
    // lower bound of 1 prevents a division by zero in a very low image.
    const int64_t level = static_cast<int64_t>((g.h - 60) - mouse.Y) * 255 / std::max(1, g.h - 65);
    // The returned number replaces the selection, so the rest of the drag follows the node that
    // Drag_Hsv_Node names.
    SelectedHsvNode = Drag_Hsv_Node(b, SelectedHsvNode, hue, level);
    DrawHSVCurve();
    Build_Color_Tables(d->ProjectorParameters);
}

void TForm1::Image_HSV_GraphMouseUp(int, int, float, float) {
    HsvNodeDragging = 0;
    if (NetDevice* d = SelectedDevice) Build_Color_Tables(d->ProjectorParameters);
}

void TForm1::TrackBar_ColorCurveNumPointsChange() {
    // The limited count is used for both the caption and the block, so the two cannot differ.
    const int n = std::clamp(TrackBar_ColorCurveNumPoints.Position(), kMinCurvePoints, kMaxCurvePoints);
    Label_ColorCurveNumPoints.SetCaption("number of nodes: " + std::to_string(n));
    // While the controls are being filled only the caption may change; going on would alter the
    // curve that is being shown.
    if (CorrectionControlsUpdating) return;
    NetDevice* d = SelectedDevice;
    if (!d) return;
    Set_Curve_Node_Count(d->ProjectorParameters.colors[Chosen(ComboBox_ColorCurveSelectColor)], n);
    // After a change of count the old number may name another node or none at all.
    SelectedCurveNode = -1;
    DrawColorCurve();
    Build_Color_Tables(d->ProjectorParameters);
}

void TForm1::TrackBar_HSV_NumOfPointsChange() {
    const int n = std::clamp(TrackBar_HSV_NumOfPoints.Position(), kMinHsvPoints, kMaxHsvPoints);
    Label_HSV_NumOfPoints.SetCaption("number of nodes: " + std::to_string(n));
    // As with the characteristic curve, a filling must not alter the stored nodes.
    if (CorrectionControlsUpdating) return;
    NetDevice* d = SelectedDevice;
    if (!d) return;
    // The tables follow at the next drag or release on the graph.
    Set_Hsv_Node_Count(d->ProjectorParameters.colors[Chosen(ComboBox_ColorCurveSelectColor)], n);
    // Cleared before the redraw, so that no square or H and V text appears for an outdated number.
    SelectedHsvNode = -1;
    DrawHSVCurve();
}

void TForm1::TrackBar_HSV_SatDampChange() {
    // Stored when the user moves it; filling the controls leaves the exact value alone.
    NetDevice* d = SelectedDevice;
    // The bar counts in hundredths, so storing during a filling would round the field: 0.255 would
    // become a whole hundredth.
    if (!CorrectionControlsUpdating && d)
        d->ProjectorParameters.colors[Chosen(ComboBox_ColorCurveSelectColor)].HSV_saturation_damping =
            TrackBar_HSV_SatDamp.Position() * 0.01;
    // Runs in either case, because the damping caption and the preview levels are written by the
    // drawing itself.
    DrawHSVCurve();
}

// DrawHSVCurve reads the three bars directly, so a redraw is all that a new test colour needs.
void TForm1::TrackBar_HSV_RChange() { DrawHSVCurve(); }
