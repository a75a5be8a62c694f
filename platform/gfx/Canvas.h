#pragma once
// A drawing surface with the language's drawing model: the base of forms, picture boxes and
// the printer's pages.
//
// Layers. A surface has a persistent image and a screen layer. With AutoRedraw on, drawing
// goes to the persistent image; the screen shows it from the next repaint on (Refresh, the
// owner's Repaint or a read of ScreenImage()), where that repaint covers only what changed.
// With AutoRedraw off, drawing goes to the screen layer only (on top of the persistent image).
// Cls with AutoRedraw on clears the persistent image to BackColor and draws Picture again;
// with it off the screen layer is restored from the persistent image. Both reset CurrentX/Y
// to 0. Point reads the persistent image with AutoRedraw on, the screen layer with it off.
//
// Scales. A coordinate maps to a pixel by
//     pixel = floor((x - ScaleLeft) * (PixelWidth / ScaleWidth) + 0.5)
// (the same for y with Top/Height/PixelHeight); a standard ScaleMode uses its fixed units per
// pixel instead of PixelWidth / ScaleWidth (twips: 1440 / dpi, 15 on the screen's 96 dpi).
// Every method rounds this way. Sizes (radii, text advances) convert with the same factor.
//
// Pixels drawn: a width-1 Line sets its first end point and not its last, in every
// DrawMode and form (Step, Line -(x,y)), so lines joined end to start set each shared corner
// once (an XOR polyline keeps its corners lit); a zero-length line sets its one pixel. Wider
// pens have round ends and cover both end points. A box (B, BF) includes both corners and
// PSet its pixel. Nothing is antialiased; every pixel of one primitive is touched once (a
// pie's radius lines excepted), so XOR drawn twice restores.
//
// Colours are the language's values (&H00BBGGRR, system colours allowed); see Color.h.
//
// Owners. Every public drawing method and property accessor below the owner group calls
// BeforeCanvasUse() first, so an owner can get ready (a form loads itself when its surface is
// used); the owner group never calls it. Changes of the properties in CanvasProp are reported
// through CanvasPropertyChanged().
#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gfx {

// ScaleMode values (and ScaleX/ScaleY units).
constexpr int vbUser = 0;
constexpr int vbTwips = 1;
constexpr int vbPoints = 2;
constexpr int vbPixels = 3;
constexpr int vbCharacters = 4; // 120 twips wide, 240 twips high
constexpr int vbInches = 5;
constexpr int vbMillimeters = 6;
constexpr int vbCentimeters = 7;
constexpr int vbHimetric = 8;

// DrawMode: the sixteen binary raster operations of pen P and destination D.
constexpr int vbBlackness = 1;    // 0
constexpr int vbNotMergePen = 2;  // ~(P | D)
constexpr int vbMaskNotPen = 3;   // ~P & D
constexpr int vbNotCopyPen = 4;   // ~P
constexpr int vbMaskPenNot = 5;   // P & ~D
constexpr int vbInvert = 6;       // ~D
constexpr int vbXorPen = 7;       // P ^ D
constexpr int vbNotMaskPen = 8;   // ~(P & D)
constexpr int vbMaskPen = 9;      // P & D
constexpr int vbNotXorPen = 10;   // ~(P ^ D)
constexpr int vbNop = 11;         // D
constexpr int vbMergeNotPen = 12; // ~P | D
constexpr int vbCopyPen = 13;     // P
constexpr int vbMergePenNot = 14; // P | ~D
constexpr int vbMergePen = 15;    // P | D
constexpr int vbWhiteness = 16;   // 1

// DrawStyle. Dashed styles apply only with DrawWidth 1 (wider pens draw solid).
constexpr int vbSolid = 0;
constexpr int vbDash = 1;
constexpr int vbDot = 2;
constexpr int vbDashDot = 3;
constexpr int vbDashDotDot = 4;
constexpr int vbInvisible = 5;
constexpr int vbInsideSolid = 6; // wide pens of boxes and circles lie inside the figure

// FillStyle (fills of circles and of boxes drawn with B, in FillColor).
constexpr int vbFSSolid = 0;
constexpr int vbFSTransparent = 1;
constexpr int vbHorizontalLine = 2;
constexpr int vbVerticalLine = 3;
constexpr int vbUpwardDiagonal = 4;
constexpr int vbDownwardDiagonal = 5;
constexpr int vbCross = 6;
constexpr int vbDiagonalCross = 7;

// PaintPicture raster operations (ternary: pattern = FillColor, source, destination).
// Every one of the 256 operations works; these are the named ones.
constexpr std::int32_t vbSrcCopy = 0xCC0020;
constexpr std::int32_t vbSrcAnd = 0x8800C6;
constexpr std::int32_t vbSrcPaint = 0xEE0086;
constexpr std::int32_t vbSrcInvert = 0x660046;
constexpr std::int32_t vbSrcErase = 0x440328;
constexpr std::int32_t vbNotSrcCopy = 0x330008;
constexpr std::int32_t vbNotSrcErase = 0x1100A6;
constexpr std::int32_t vbMergeCopy = 0xC000CA;
constexpr std::int32_t vbMergePaint = 0xBB0226;
constexpr std::int32_t vbPatCopy = 0xF00021;
constexpr std::int32_t vbPatPaint = 0xFB0A09;
constexpr std::int32_t vbPatInvert = 0x5A0049;
constexpr std::int32_t vbDstInvert = 0x550009;

// Line's B / BF.
enum class Box { None, B, BF };

// A coordinate pair given absolutely or with the language's Step (relative to CurrentX/Y).
enum class Coord { Abs, Step };
constexpr Coord Abs = Coord::Abs;
constexpr Coord Step = Coord::Step;

constexpr double TwoPi = 6.283185307179586;

// Properties whose changes a surface reports to its owner.
enum class CanvasProp { BackColor, ForeColor, Picture };

class Canvas {
public:
    Canvas();
    Canvas(int pixelWidth, int pixelHeight);
    virtual ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // ---- owner and front-end (never call BeforeCanvasUse) ----------------------------------
    // Resizing keeps both layers' content at the top left; new area gets BackColor (and the
    // Picture where it reaches). A user scale keeps its values; standard modes follow.
    void SetPixelSize(int width, int height);
    int PixelWidth() const noexcept { return persistent_.Width(); }
    int PixelHeight() const noexcept { return persistent_.Height(); }
    // Called (on the drawing thread) when the visible pixels may have changed; called once
    // until the next read of ScreenImage(), so a burst of drawing gives one call.
    void SetOnChanged(std::function<void()> onChanged);
    // What the screen shows: the owner's repaint (brings the screen up to date first).
    const gfx::Image& ScreenImage() const;
    // Changes with every change of the pixels (drawing, Cls, a new size, picture, back colour
    // or raw bits) to a value no surface had before: a caller that finds the value it noted
    // knows that nothing was drawn on this surface since.
    std::uint64_t Revision() const noexcept {
        if (revisionStale_) NewRevision();
        return revision_;
    }
    // The pixels [x0, x1) x [y0, y1).
    struct PixelArea {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const noexcept { return x0 >= x1 || y0 >= y1; }
        bool operator==(const PixelArea&) const = default;
    };
    // Where ScreenImage() may have changed since the last call (empty: nowhere; the whole
    // surface after any change but DrawPixels). The owner's repaint takes it to show only that
    // part anew.
    PixelArea TakeChanged() const;
    // The owner repaints (a window uncovered): the screen shows pending persistent changes.
    void Repaint();
    double DeviceDpi() const noexcept { return dpi_; }
    // Coordinate <-> pixel (the documented rounding; pixels may lie outside the surface).
    // Inline: a line takes four of them, and a redraw thousands of lines.
    int ToPixelX(double x) const noexcept { return RoundToPixel((x - scaleLeft_) * pxPerUnitX_); }
    int ToPixelY(double y) const noexcept { return RoundToPixel((y - scaleTop_) * pxPerUnitY_); }
    // floor(p + 0.5) of p clamped to ±2^29 (NaN: the lower end), so extreme or invalid
    // coordinates draw nothing instead of overflowing; through truncation, one less for a
    // negative fraction.
    static int RoundToPixel(double p) noexcept {
        constexpr double kLimit = 536870912.0;
        // Written so that it compiles to a min and a max without a branch; NaN fails the
        // first test and takes the lower end.
        p = p > -kLimit ? p : -kLimit;
        p = (p < kLimit ? p : kLimit) + 0.5;
        const int t = static_cast<int>(p);
        return t - (static_cast<double>(t) > p ? 1 : 0);
    }
    double FromPixelX(double px) const noexcept { return scaleLeft_ + px / pxPerUnitX_; }
    double FromPixelY(double py) const noexcept { return scaleTop_ + py / pxPerUnitY_; }

    // ---- scale ------------------------------------------------------------------------------
    int ScaleMode() const { BeforeCanvasUse(); return scaleMode_; }
    void SetScaleMode(int mode); // 0..7; anything else raises error 380
    double ScaleLeft() const { BeforeCanvasUse(); return scaleLeft_; }
    double ScaleTop() const { BeforeCanvasUse(); return scaleTop_; }
    double ScaleWidth() const { BeforeCanvasUse(); return scaleWidth_; }
    double ScaleHeight() const { BeforeCanvasUse(); return scaleHeight_; }
    // Each setter switches to the user scale; a zero width/height raises error 380.
    void SetScaleLeft(double v);
    void SetScaleTop(double v);
    void SetScaleWidth(double v);
    void SetScaleHeight(double v);
    // Scale (x1, y1)-(x2, y2): y1 > y2 makes y grow upwards. Scale() resets to twips.
    void Scale(double x1, double y1, double x2, double y2);
    void Scale();
    // A width/height converted between units (toScale -1: this surface's ScaleMode; vbUser
    // uses this surface's user scale).
    double ScaleX(double width, int fromScale = vbHimetric, int toScale = -1) const;
    double ScaleY(double height, int fromScale = vbHimetric, int toScale = -1) const;

    double CurrentX() const { BeforeCanvasUse(); return curX_; }
    double CurrentY() const { BeforeCanvasUse(); return curY_; }
    void SetCurrentX(double v) { BeforeCanvasUse(); curX_ = v; }
    void SetCurrentY(double v) { BeforeCanvasUse(); curY_ = v; }

    // ---- drawing properties -----------------------------------------------------------------
    std::int32_t ForeColor() const { BeforeCanvasUse(); return foreColor_; }
    virtual void SetForeColor(std::int32_t c);
    std::int32_t BackColor() const { BeforeCanvasUse(); return backColor_; }
    // Setting BackColor erases both layers to the new colour (and the Picture), as Cls does,
    // and resets CurrentX/Y.
    virtual void SetBackColor(std::int32_t c);
    std::int32_t FillColor() const { BeforeCanvasUse(); return fillColor_; }
    void SetFillColor(std::int32_t c);
    int FillStyle() const { BeforeCanvasUse(); return fillStyle_; }
    void SetFillStyle(int s); // 0..7, else error 380
    int DrawMode() const { BeforeCanvasUse(); return drawMode_; }
    void SetDrawMode(int m); // 1..16, else error 380
    int DrawWidth() const { BeforeCanvasUse(); return drawWidth_; }
    void SetDrawWidth(int w); // >= 1, else error 380
    int DrawStyle() const { BeforeCanvasUse(); return drawStyle_; }
    void SetDrawStyle(int s); // 0..6, else error 380
    bool AutoRedraw() const { BeforeCanvasUse(); return autoRedraw_; }
    void SetAutoRedraw(bool on);
    bool FontTransparent() const { BeforeCanvasUse(); return fontTransparent_; }
    void SetFontTransparent(bool on) { BeforeCanvasUse(); fontTransparent_ = on; }

    const std::string& FontName() const { BeforeCanvasUse(); return font_.name; }
    void SetFontName(std::string_view name);
    // The size the font really has: the pixel height rounded, back in points (10 -> 9.75).
    double FontSize() const;
    void SetFontSize(double points); // > 0 and < 2048, else error 380
    bool FontBold() const { BeforeCanvasUse(); return font_.bold; }
    void SetFontBold(bool on);
    bool FontItalic() const { BeforeCanvasUse(); return font_.italic; }
    void SetFontItalic(bool on);
    bool FontUnderline() const { BeforeCanvasUse(); return font_.underline; }
    void SetFontUnderline(bool on);
    bool FontStrikethru() const { BeforeCanvasUse(); return font_.strikethrough; }
    void SetFontStrikethru(bool on);
    const FontSpec& DrawFont() const { BeforeCanvasUse(); return font_; }
    void SetDrawFont(const FontSpec& fontSpec);

    // ---- methods ----------------------------------------------------------------------------
    // Line (x1,y1)-(x2,y2), color, B|BF. An omitted colour is ForeColor. BF fills with the
    // line colour; B outlines and, unless FillStyle is transparent, fills the inside with
    // FillColor. CurrentX/Y become (x2, y2).
    void Line(double x1, double y1, double x2, double y2, std::optional<std::int32_t> color = {},
              Box box = Box::None);
    // The same with a colour given as a number. A redraw makes thousands of these calls: an
    // optional built for each one in memory and read back whole costs more than the call.
    template <std::integral C>
    void Line(double x1, double y1, double x2, double y2, C color, Box box = Box::None) {
        LineInColour(x1, y1, x2, y2, static_cast<std::int32_t>(color), box);
    }
    // With Step forms: Line Step(x1,y1)-Step(x2,y2); a Step end is relative to the start.
    void Line(Coord c1, double x1, double y1, Coord c2, double x2, double y2,
              std::optional<std::int32_t> color = {}, Box box = Box::None);
    // Line -(x2,y2) / Line -Step(x2,y2): from CurrentX/Y.
    void LineTo(double x2, double y2, std::optional<std::int32_t> color = {}, Box box = Box::None);
    void LineTo(Coord c2, double x2, double y2, std::optional<std::int32_t> color = {},
                Box box = Box::None);

    // One pixel (a DrawWidth disc when wider); CurrentX/Y become (x, y).
    void PSet(double x, double y, std::optional<std::int32_t> color = {});
    void PSet(Coord c, double x, double y, std::optional<std::int32_t> color = {});

    // The colour value at (x, y), or -1 outside the surface.
    std::int32_t Point(double x, double y) const;

    // Circle (x,y), radius, color, start, end, aspect. The radius is in x units; aspect < 1
    // shortens the y radius (ry = aspect * r), aspect > 1 makes r the y radius and shortens
    // x (rx = r / aspect), as the language does. Angles in radians counter-clockwise from
    // 3 o'clock (on the screen); a negative angle also draws the radius line to that end.
    // Full circles and pies (both angles negative) are filled per FillStyle.
    // CurrentX/Y become the centre.
    void Circle(double x, double y, double radius, std::optional<std::int32_t> color = {},
                std::optional<double> start = {}, std::optional<double> end = {},
                std::optional<double> aspect = {});
    // A whole circle in a colour given as a number (see Line).
    template <std::integral C>
    void Circle(double x, double y, double radius, C color) {
        CircleInColour(x, y, radius, static_cast<std::int32_t>(color));
    }
    void Circle(Coord c, double x, double y, double radius, std::optional<std::int32_t> color = {},
                std::optional<double> start = {}, std::optional<double> end = {},
                std::optional<double> aspect = {});

    // A figure's points in a row, as a redraw draws thousands of them: for every point, in
    // DrawStyle `style`, the Line between it and the point before it in the array when `line`
    // (from the point to the one before with `backwards`, else from the one before to it), then
    // the whole Circle of `radius` around it when `circle`, both in `color`. The same pixels,
    // CurrentX/Y, DrawStyle and drawing log as those calls one by one; the hook, the layer and
    // the change report are taken once for the whole path instead of for every call.
    struct PathPoint {
        double x = 0, y = 0;
        std::int32_t color = 0;
        int style = vbSolid;
        bool line = false, circle = false;
    };
    void PointPath(const PathPoint* points, std::size_t count, double radius, bool backwards);

    void Cls();

    // Prints Windows-1252 text at CurrentX/Y (top of the text cell) in ForeColor; the
    // background stays unless FontTransparent is false (then a BackColor box). CR, LF or
    // CR LF start a new line. With newLine (the plain form) CurrentX returns to ScaleLeft and
    // CurrentY moves one line down; without it (the trailing ';' form) the position stays
    // after the text. Text ignores DrawMode, as the language's text output does.
    void Print(std::string_view text = {}, bool newLine = true);
    // Moves CurrentX to the next print zone (the language's ',' separator: 14 columns of the
    // width of "0").
    void PrintZone();
    // Extents in scale units (multi-line text: the widest line, the sum of the lines).
    double TextWidth(std::string_view text) const;
    double TextHeight(std::string_view text) const;

    // PaintPicture picture, x1, y1, [w1, h1, x2, y2, w2, h2, opcode].
    // Destination in scale units (w1/h1 omitted: the picture's pixel size, unflipped); the
    // source rectangle (x2, y2, w2, h2) is in the picture's pixels (omitted: all of it). A
    // negative pixel extent on either side mirrors along that axis (a negative h1 in a
    // pixel or twips scale draws upside down; in a scale whose y grows upwards it is the
    // upright form). Stretching is nearest neighbour: destination pixel i samples source
    // pixel floor((i + 0.5) * |w2| / |w1|). Ignores DrawMode; uses `opcode`.
    void PaintPicture(const gfx::Image& picture, double x1, double y1,
                      std::optional<double> w1 = {}, std::optional<double> h1 = {},
                      std::optional<double> x2 = {}, std::optional<double> y2 = {},
                      std::optional<double> w2 = {}, std::optional<double> h2 = {},
                      std::int32_t opcode = vbSrcCopy);
    // Pixels written in place: `draw` gets the layer drawing goes to (an image of the
    // surface's pixel size), writes pixels of it and returns the rectangle it wrote in, whose
    // pixels then count as drawn like those of any drawing call (and only they are shown
    // anew). For a renderer of its own that would otherwise paint a copy of its whole frame
    // each time.
    void DrawPixels(const std::function<PixelArea(gfx::Image&)>& draw);

    // The background picture (empty: none). Setting it clears the persistent image to
    // BackColor and draws the picture at the top left, unscaled.
    const gfx::Image& Picture() const { BeforeCanvasUse(); return picture_; }
    virtual void SetPicture(const gfx::Image& picture);
    // The persistent image (what the language's Image property returns). The member hides the
    // type's name inside derived classes: spell the type gfx::Image there.
    const gfx::Image& Image() const { BeforeCanvasUse(); return persistent_; }
    // The persistent image's raw bitmap bits (the layout of gfx::Image::Bits).
    std::vector<std::uint8_t> ImageBits() const { BeforeCanvasUse(); return persistent_.Bits(); }
    // Writes raw bits into the persistent image from its first byte on: as many as both the
    // data and the image hold; the rest of the image keeps its pixels. The screen shows the
    // image again. Returns the bytes written.
    std::size_t SetImageBits(const std::uint8_t* data, std::size_t size);

    // Brings the screen up to date and tells the owner.
    virtual void Refresh();

    // ---- drawing log (for tests) -------------------------------------------------------------
    // One drawing call as it was made, in the caller's scale units: Line (with its box), PSet,
    // Circle (x2 the radius), Cls and Print (the text as given, at CurrentX/Y before it).
    struct DrawCall {
        std::string call;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        std::int32_t color = 0;
        double fontSize = 0;
        std::string text;
    };
    // Off by default; switching it on starts an empty log, off drops it.
    void SetDrawLog(bool on);
    bool DrawLogOn() const noexcept { return drawLog_ != nullptr; }
    // The calls since the log was switched on (empty when it is off).
    const std::vector<DrawCall>& DrawLog() const;

protected:
    // Called first by every public drawing method and property accessor (see "Owners"). It
    // runs on every such call, so it must be cheap once the owner is ready, and safe to
    // call again from inside a call.
    virtual void BeforeCanvasUse() const {}
    // After SetBackColor, SetForeColor or SetPicture changed the property.
    virtual void CanvasPropertyChanged(CanvasProp /*p*/) {}
    // Back to a new surface's drawing state (twips, colours, pen, font, no picture, cleared,
    // CurrentX/Y 0), keeping size, dpi and the change callback. No hook, no notification.
    void ResetDrawingState();
    // Takes `from`'s drawing settings (scale, pen, fill, font, colours, picture), not what
    // was drawn: clears to the new BackColor and Picture. No hook, no notification.
    void CopyDrawingState(const Canvas& from);
    // Physical resolution (the printer); changes twips per pixel and font pixel sizes.
    void SetDeviceDpi(double dpi);
    // Whether anything was drawn since the last call (the printer's page tracking).
    bool TakeDrawn() noexcept {
        bool d = drawn_;
        drawn_ = false;
        return d;
    }
    // Clears both layers to BackColor (+ Picture) without touching CurrentX/Y.
    void ClearAll();

private:
    void LogCall(const char* call, double x1, double y1, double x2, double y2, std::int32_t color,
                 std::string_view text = {});
    std::unique_ptr<std::vector<DrawCall>> drawLog_;
    struct Rect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // [x0, x1) x [y0, y1)
        bool Empty() const noexcept { return x0 >= x1 || y0 >= y1; }
        void Add(int ax0, int ay0, int ax1, int ay1) noexcept {
            if (ax0 >= ax1 || ay0 >= ay1) return;
            if (Empty()) {
                *this = {ax0, ay0, ax1, ay1};
                return;
            }
            x0 = std::min(x0, ax0);
            y0 = std::min(y0, ay0);
            x1 = std::max(x1, ax1);
            y1 = std::max(y1, ay1);
        }
    };

    double UnitsPerPixel(int mode, bool vertical) const;
    void UpdateScaleFactors();
    void SetUserScale(double left, double top, double width, double height);
    void FontChanged() noexcept { fontCache_ = nullptr; }
    const Font& CurrentFont() const;

    // The layer drawing goes to (the screen layer is brought up to date first); `where`: the
    // caller tells where it changes the pixels.
    gfx::Image& Target(bool where = false);
    // A primitive changed the pixels [x0,x1) x [y0,y1) of the target layer (unclipped).
    void Touched(int x0, int y0, int x1, int y1);
    void SyncScreen() const;
    void Notify() const;
    void ClearPersistent();
    void DrawBackground(int x0, int y0, int x1, int y1);

    void LineImpl(int x0, int y0, int x1, int y1, Pixel color);
    void BoxImpl(int x0, int y0, int x1, int y1, Pixel color, bool filled);
    void DotImpl(int x, int y, Pixel color);
    void CircleImpl(double x, double y, double radius, Pixel color, const std::optional<double>& start,
                    const std::optional<double>& end, const std::optional<double>& aspect);
    void PrintLine(std::string_view line);
    // The public drawing calls after the hook.
    void DrawLine(double x1, double y1, double x2, double y2, std::int32_t color, Box box);
    void LineInColour(double x1, double y1, double x2, double y2, std::int32_t color, Box box);
    void CircleInColour(double x, double y, double radius, std::int32_t color);
    // A whole circle of radius R pixels around pixel (cx, cy) when the last whole ring drawn
    // had that size and the pen is still its pen, and it lies wholly on the layer: drawn from
    // that ring's offsets, its touched rectangle added to `touched` (none: the caller marked
    // and reports an area around it). False, drawing nothing, otherwise.
    bool RingAgain(gfx::Image& img, int cx, int cy, double R, Pixel color, Rect* touched);
    // A path's pixels (scratch, kept for the next path).
    std::vector<std::pair<int, int>> pathPixels_;
    void DrawDot(double x, double y, std::optional<std::int32_t> color);
    void DrawCircle(double x, double y, double radius, std::optional<std::int32_t> color,
                    std::optional<double> start, std::optional<double> end, std::optional<double> aspect);

    // A change of the pixels, anywhere unless `where` is told apart: the next read of
    // Revision() takes a new number (drawing changes the pixels thousands of times between two
    // reads; taking a number is an atomic step).
    void PixelsChanged(bool where = false) noexcept;
    void NewRevision() const noexcept;

    gfx::Image persistent_;
    mutable gfx::Image screen_;
    mutable std::uint64_t revision_ = 0;
    mutable bool revisionStale_ = true;
    gfx::Image picture_;
    mutable Rect pending_;         // persistent pixels the screen does not show yet
    mutable Rect changed_;         // pixels changed since TakeChanged (all of them: changedAll_)
    mutable bool changedAll_ = true;
    mutable bool notified_ = false;
    std::function<void()> onChanged_;
    bool drawn_ = false;

    double dpi_ = 96.0;
    int scaleMode_ = vbTwips;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 0, scaleHeight_ = 0;
    double pxPerUnitX_ = 1.0 / 15, pxPerUnitY_ = 1.0 / 15; // signed
    double curX_ = 0, curY_ = 0;

    std::int32_t foreColor_ = vbButtonText;
    std::int32_t backColor_ = vbButtonFace;
    std::int32_t fillColor_ = 0;
    int fillStyle_ = vbFSTransparent;
    int drawMode_ = vbCopyPen;
    int drawWidth_ = 1;
    int drawStyle_ = vbSolid;
    bool autoRedraw_ = false;
    bool fontTransparent_ = true;
    FontSpec font_;
    mutable const Font* fontCache_ = nullptr;

    std::vector<int> columnMap_; // PaintPicture scratch, reused
    // The rows of the last circle's ring (its half widths outside and inside per row offset).
    struct CircleRows {
        double oax = -1, oay = -1, iax = -1, iay = -1;
        int reach = -1;
        std::vector<std::pair<int, int>> halfWidths;
    };
    CircleRows circleRows_;
    // The pixels the last few rings kept (and the last partial fill), as runs of dx per row
    // offset and, for a ring, as offsets in an image of `width` pixels: a redraw draws
    // thousands of circles of a few sizes in one or two styles, and whether an arc or a dash
    // keeps a pixel takes an arctangent of it.
    struct CircleRuns {
        double oax = -1, oay = -1, iax = -1, iay = -1, rx = -1, ry = -1, s = 0, e = 0;
        int reach = -1, dash = -2, width = -1;
        bool full = false;
        std::vector<std::uint32_t> rowStart;  // row offset d: runs [rowStart[d + reach], rowStart[d + reach + 1])
        std::vector<std::pair<int, int>> runs;  // dx from, to (both included)
        std::vector<std::ptrdiff_t> offsets;    // d * width + dx of every pixel kept
    };
    std::array<CircleRuns, 4> ringRuns_;
    unsigned ringNext_ = 0, ringLast_ = 0;
    // The last whole round ring of a width-1 pen without a fill: its radius in pixels (-1:
    // none), DrawStyle, the image width of its offsets, its slot in ringRuns_ and its extents
    // (half width and height drawn on, and touched).
    struct QuickRing {
        double R = -1;
        int style = -1, width = -1;
        unsigned slot = 0;
        int across = 0, reach = 0, ex = 0, ey = 0;
    };
    QuickRing quickRing_;
    CircleRuns fillRuns_;
};

} // namespace gfx
