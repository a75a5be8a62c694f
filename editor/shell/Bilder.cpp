/*
 * Draws the program's pictures in memory from lines, boxes, circles and text: the tool symbols,
 * two logos and a miniature of the main window. Each public function makes its own Flaeche, paints
 * it from back to front and returns the canvas's image, so no state is carried from one picture to
 * the next. Later shapes cover earlier ones, which makes the order of the drawing calls part of
 * the result. Y grows downwards, so the angle -kPi / 2 points up in the helpers that work out
 * points with sine and cosine. The window miniature takes its tool icons from the same function
 * that supplies the symbols.
 */
#include "editor/shell/Bilder.h"

#include "platform/gfx/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace Bilder {
namespace {

constexpr double kPi = std::numbers::pi;

const std::int32_t kSchwarz = gfx::RGB(0, 0, 0);
const std::int32_t kWeiss = gfx::RGB(255, 255, 255);
const std::int32_t kGruen = gfx::RGB(0, 255, 64);
const std::int32_t kRot = gfx::RGB(255, 48, 48);
const std::int32_t kBlau = gfx::RGB(64, 128, 255);
const std::int32_t kGelb = gfx::RGB(255, 212, 9);
const std::int32_t kCyan = gfx::RGB(0, 220, 255);
const std::int32_t kGrau = gfx::RGB(150, 150, 150);

// A surface in pixels, cleared to `grund`, that keeps what is drawn.
struct Flaeche {
    gfx::Canvas c;
    // A width or height of zero or less becomes one pixel, so the canvas always has an area. The
    // back colour has to be set before Cls, which fills with it.
    Flaeche(int w, int h, std::int32_t grund) : c(std::max(1, w), std::max(1, h)) {
        c.SetAutoRedraw(true);
        c.SetScaleMode(gfx::vbPixels);
        c.SetBackColor(grund);
        c.Cls();
    }
    void Linie(double x1, double y1, double x2, double y2, std::int32_t f) { c.Line(x1, y1, x2, y2, f); }
    void Rahmen(double x1, double y1, double x2, double y2, std::int32_t f) { c.Line(x1, y1, x2, y2, f, gfx::Box::B); }
    void Feld(double x1, double y1, double x2, double y2, std::int32_t f) { c.Line(x1, y1, x2, y2, f, gfx::Box::BF); }
    // The square reaches one pixel from its centre to each side, so a mark needs that much room to
    // the picture's edge.
    void Punkt(double x, double y, std::int32_t f) { Feld(x - 1, y - 1, x + 1, y + 1, f); }
    // A line train through (x[i], y[i]).
    template <std::size_t N>
    void Zug(const double (&x)[N], const double (&y)[N], std::int32_t f) {
        // N points give N - 1 lines and nothing joins the last to the first: a closed shape must
        // repeat its first point. Both arrays must have the same length, as N is deduced from
        // each.
        for (std::size_t i = 1; i < N; ++i) Linie(x[i - 1], y[i - 1], x[i], y[i], f);
    }
};

// The arrow head of a line ending at (x, y) coming from direction `winkel` (radians).
void Spitze(Flaeche& b, double x, double y, double winkel, double laenge, std::int32_t f) {
    // Two strokes run back from the tip, half a radian to either side of the line. For the tip (8,
    // 2) with -kPi / 2 and length 3 they end near (6.6, 4.6) and (9.4, 4.6), below the tip, so the
    // arrow points up.
    for (double seite : {-0.5, 0.5})
        b.Linie(x, y, x - laenge * std::cos(winkel + seite), y - laenge * std::sin(winkel + seite), f);
}

// Coordinates are fixed pixels between 0 and 15 and don't scale with kSymbolSeite. There is no
// default branch, so a value without a case leaves the surface black.
void SymbolZeichnen(Flaeche& b, Werkzeug w) {
    switch (w) {
    case Werkzeug::Hand: // select and move: arrows in four directions
        b.Linie(8, 2, 8, 13, kWeiss);
        b.Linie(2, 8, 13, 8, kWeiss);
        Spitze(b, 8, 2, -kPi / 2, 3, kWeiss);
        Spitze(b, 8, 13, kPi / 2, 3, kWeiss);
        Spitze(b, 2, 8, kPi, 3, kWeiss);
        Spitze(b, 13, 8, 0, 3, kWeiss);
        break;
    case Werkzeug::Punkt:
        b.Feld(6, 6, 9, 9, kRot);
        b.c.PSet(7, 7, kWeiss);
        break;
    case Werkzeug::Linie:
        b.Linie(3, 12, 12, 3, kGruen);
        b.Punkt(3, 12, kRot);
        b.Punkt(12, 3, kRot);
        break;
    case Werkzeug::Linienzug: {
        const double x[] = {2, 5, 9, 13}, y[] = {12, 4, 11, 3};
        b.Zug(x, y, kGruen);
        // The corner marks come after the train so that the lines don't run across them.
        for (int i = 0; i < 4; ++i) b.Punkt(x[i], y[i], kRot);
        break;
    }
    case Werkzeug::Rechteck: b.Rahmen(2, 4, 13, 11, kGruen); break;
    // The two empty options leave out the arc's start and end, giving a full outline; the last
    // argument, 0.6, flattens it.
    case Werkzeug::Ellipse: b.c.Circle(7.5, 7.5, 6, kGruen, std::nullopt, std::nullopt, 0.6); break;
    case Werkzeug::Vieleck: {
        // Five corners need six entries: i = 5 is a full turn on from i = 0 and closes the
        // outline. Starting at -kPi / 2 puts the first corner on top, at (7.5, 2).
        double x[6], y[6];
        for (int i = 0; i < 6; ++i) {
            x[i] = 7.5 + 6 * std::cos(2 * kPi * i / 5 - kPi / 2);
            y[i] = 8 + 6 * std::sin(2 * kPi * i / 5 - kPi / 2);
        }
        b.Zug(x, y, kGruen);
        break;
    }
    case Werkzeug::Bezier: {
        // The curve from (2,12) to (13,12) pulled by two handles.
        double px = 2, py = 12;
        // Cubic Bezier in 16 straight pieces, with control points (3, 1) and (12, 1). At t = 0.5
        // the weights 1, 3, 3, 1 over 8 give (7.5, 3.75), the top of the arch.
        for (int k = 1; k <= 16; ++k) {
            const double t = k / 16.0, u = 1 - t;
            const double x = u * u * u * 2 + 3 * u * u * t * 3 + 3 * u * t * t * 12 + t * t * t * 13;
            const double y = u * u * u * 12 + 3 * u * u * t * 1 + 3 * u * t * t * 1 + t * t * t * 12;
            b.Linie(px, py, x, y, kGruen);
            px = x, py = y;
        }
        b.Linie(2, 12, 3, 2, kGrau);
        b.Linie(13, 12, 12, 2, kGrau);
        b.Feld(2, 1, 4, 3, kWeiss);
        b.Feld(11, 1, 13, 3, kWeiss);
        break;
    }
    case Werkzeug::Freihand: {
        double px = 1, py = 9;
        for (int x = 2; x <= 14; ++x) {
            // Two waves of different speed multiplied look irregular like a hand-drawn stroke, yet
            // stay between y = 4 and y = 12.
            const double y = 8 + 4 * std::sin(x * 0.9) * std::cos(x * 0.35);
            b.Linie(px, py, x, y, kGruen);
            px = x, py = y;
        }
        break;
    }
    case Werkzeug::Text: // the letter A in beams
        b.Linie(3, 13, 7.5, 2, kCyan);
        b.Linie(7.5, 2, 12, 13, kCyan);
        b.Linie(5, 9, 10, 9, kCyan);
        break;
    case Werkzeug::Drehen:
        b.c.Circle(7.5, 8, 5, kGruen, 0.4, 5.6);
        // The arc leaves a gap on the right, and this tip sits by its end at 0.4 radians, about
        // (12.1, 6.1).
        Spitze(b, 12.2, 6.2, -kPi / 2 + 0.3, 3, kWeiss);
        break;
    case Werkzeug::Teilen: // a line cut in two
        b.Linie(1, 12, 6, 7, kGruen);
        b.Linie(9, 6, 14, 1, kGruen);
        b.Linie(5, 3, 11, 11, kRot);
        break;
    case Werkzeug::PunkteZoom: // points moving apart
        b.Punkt(7.5, 7.5, kRot);
        for (double winkel : {kPi / 4, 3 * kPi / 4, 5 * kPi / 4, 7 * kPi / 4}) {
            const double x = 7.5 + 6 * std::cos(winkel), y = 7.5 + 6 * std::sin(winkel);
            // The grey line starts 2.5 pixels from the centre, which keeps it clear of the red
            // point, and ends under the green one.
            b.Linie(7.5 + 2.5 * std::cos(winkel), 7.5 + 2.5 * std::sin(winkel), x, y, kGrau);
            b.Punkt(x, y, kGruen);
        }
        break;
    case Werkzeug::Pipette:
        b.Linie(4, 11, 11, 4, kWeiss);
        b.Linie(5, 12, 12, 5, kWeiss);
        b.Feld(10, 1, 14, 5, kGrau);
        b.Linie(2, 14, 4, 12, kRot);
        b.c.PSet(1, 14, kRot);
        break;
    case Werkzeug::Farbe: // red, green and blue patches
        b.Feld(1, 2, 7, 8, kRot);
        b.Feld(8, 2, 14, 8, kGruen);
        b.Feld(4, 9, 11, 14, kBlau);
        break;
    case Werkzeug::Radierer: {
        // A tilted block over a broken line.
        b.Linie(1, 13, 14, 13, kGruen);
        const double x[] = {3, 8, 13, 8, 3}, y[] = {9, 2, 6, 13, 9};
        b.Zug(x, y, kWeiss);
        b.Linie(5.5, 5.5, 10.5, 9.5, kWeiss);
        // Painting in the background colour makes the gap in the green line. It has to come last,
        // as it also wipes whatever of the block it covers.
        b.Feld(4, 12, 8, 14, kSchwarz);
        break;
    }
    case Werkzeug::Punkttyp: { // a corner with its point marked
        const double x[] = {2, 8, 14}, y[] = {13, 3, 13};
        b.Zug(x, y, kGruen);
        b.Rahmen(6, 1, 10, 5, kGelb);
        break;
    }
    case Werkzeug::Lupe:
        b.c.Circle(6.5, 6.5, 4.5, kWeiss);
        b.Linie(10, 10, 14, 14, kWeiss);
        b.Linie(10, 11, 13, 14, kWeiss);
        break;
    }
}

// A Lissajous figure a : b around (cx, cy).
void Figur(Flaeche& b, double cx, double cy, double rx, double ry, int a, int c, std::int32_t farbe) {
    double px = 0, py = 0;
    // k = 0 only sets the starting point; k = 360 comes back to it, so whole-number ratios give a
    // closed curve.
    for (int k = 0; k <= 360; ++k) {
        const double t = 2 * kPi * k / 360.0;
        // The quarter-turn shift on x makes the ratio 1 : 1 an ellipse; without it x and y would
        // rise together and draw a slanted line.
        const double x = cx + rx * std::sin(a * t + kPi / 2), y = cy + ry * std::sin(c * t);
        if (k > 0) b.Linie(px, py, x, y, farbe);
        px = x, py = y;
    }
}

// A fan of beams from (x, y) upwards, `n` beams over `breite` radians.
void Faecher(Flaeche& b, double x, double y, double laenge, int n, double breite) {
    const std::int32_t farben[] = {gfx::RGB(0, 90, 255), gfx::RGB(0, 200, 255), gfx::RGB(0, 255, 120)};
    for (int i = 0; i < n; ++i) {
        // Spreads the beams evenly and symmetrically about straight up: 17 beams over 2.2 radians
        // are 0.1375 apart, with i = 8 vertical. The max avoids dividing by zero for a single
        // beam, which then lies on the left edge of the fan.
        const double w = -kPi / 2 - breite / 2 + breite * i / std::max(1, n - 1);
        b.Linie(x, y, x + laenge * std::cos(w), y + laenge * std::sin(w), farben[i % 3]);
    }
}

} // namespace

gfx::Image WerkzeugSymbol(Werkzeug werkzeug) {
    Flaeche b(kSymbolSeite, kSymbolSeite, kSchwarz);
    SymbolZeichnen(b, werkzeug);
    return b.c.Image();
}

// Number 1 gives the lettering; any other number gives the picture with the figures.
gfx::Image Logo(int nummer, int breite, int hoehe) {
    Flaeche b(breite, hoehe, kSchwarz);
    const double w = breite, h = hoehe;
    if (nummer == 1) {
        // The name over a fan of beams.
        Faecher(b, w / 2, h + 4, h * 1.3, 17, 2.2);
        b.c.SetFontName("DejaVu Sans");
        b.c.SetFontBold(true);
        // With an opaque background, each print would paint a box over the beams and over the
        // copies printed before it.
        b.c.SetFontTransparent(true);
        const std::string name = "Korvandale V7";
        // Tries 40, 38 and so on down to 8 points and stops at the first size that fits 90% of the
        // width and 70% of the height. If none fits, 8 stays set. The centring below measures the
        // text, so it must follow this loop.
        for (double punkte = 40; punkte > 6; punkte -= 2) {
            b.c.SetFontSize(punkte);
            if (b.c.TextWidth(name) <= w * 0.9 && b.c.TextHeight(name) <= h * 0.7) break;
        }
        const double x = (w - b.c.TextWidth(name)) / 2, y = (h - b.c.TextHeight(name)) / 2;
        b.c.SetForeColor(kSchwarz);
        // Prints 25 black copies shifted by up to two pixels each way; they form a dark outline
        // that sets the yellow text, printed last, off from the beams.
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                b.c.SetCurrentX(x + dx);
                b.c.SetCurrentY(y + dy);
                b.c.Print(name, false);
            }
        b.c.SetForeColor(kGelb);
        b.c.SetCurrentX(x);
        b.c.SetCurrentY(y);
        b.c.Print(name, false);
    } else {
        // What a scanner draws: figures between two fans of beams.
        Faecher(b, w * 0.12, h + 2, h * 1.2, 9, 1.2);
        Faecher(b, w * 0.88, h + 2, h * 1.2, 9, 1.2);
        b.c.SetDrawWidth(2);
        // Both radii come from the height, so the figure keeps its shape in a wider picture. At a
        // height of 100 it spans 160 by 72 pixels.
        Figur(b, w * 0.5, h * 0.5, h * 0.8, h * 0.36, 3, 2, kGruen);
        Figur(b, w * 0.5, h * 0.5, h * 0.38, h * 0.36, 1, 1, kRot);
        b.c.SetDrawWidth(1);
    }
    b.Rahmen(0, 0, w - 1, h - 1, gfx::RGB(120, 120, 120));
    return b.c.Image();
}

gfx::Image Hauptfensteransicht(int breite, int hoehe) {
    const std::int32_t fenster = gfx::RGB(80, 80, 80), knopf = gfx::RGB(50, 50, 50), hell = gfx::RGB(235, 235, 235);
    Flaeche b(breite, hoehe, gfx::RGB(32, 32, 32));
    // The window keeps the main window's proportions (1304 x 672 pixels) and fills the width.
    const double s = std::min((breite - 20) / 1304.0, (hoehe - 20) / 700.0);
    // Centres a layout of 1304 by 700 units. The 20 pixels taken off above leave a margin of at
    // least 10 on each side: a picture of 1324 x 720 gives s = 1 and both offsets 10. Both sides
    // must exceed 20 pixels for s to be positive.
    const double ox = (breite - 1304 * s) / 2, oy = (hoehe - 700 * s) / 2;
    // X and Y turn layout positions into pixels. Lengths and radii must be multiplied by s alone,
    // or the offset would be added to them.
    const auto X = [&](double x) { return ox + x * s; };
    const auto Y = [&](double y) { return oy + y * s; };
    // Title bar, menu bar and the window's face.
    b.Feld(X(0), Y(0), X(1304), Y(22), gfx::RGB(70, 110, 170));
    b.Feld(X(0), Y(22), X(1304), Y(42), gfx::RGB(235, 235, 235));
    for (int i = 0; i < 11; ++i) b.Feld(X(10 + i * 70), Y(29), X(60 + i * 70), Y(35), gfx::RGB(90, 90, 90));
    b.Feld(X(0), Y(42), X(1304), Y(700), fenster);
    // A frame of buttons at (x, y), `spalten` across and `reihen` down.
    const auto knoepfe = [&](double x, double y, int spalten, int reihen, std::int32_t farbe) {
        // A group is 210 units wide whatever its column count, with gaps of 4: two columns give
        // buttons of 103, one column gives 210.
        const double w = (210 - (spalten - 1) * 4) / spalten;
        for (int r = 0; r < reihen; ++r)
            for (int c = 0; c < spalten; ++c) {
                const double kx = x + c * (w + 4), ky = y + r * 24;
                b.Feld(X(kx), Y(ky), X(kx + w), Y(ky + 19), farbe);
                // The bar stands for the caption and fills the middle half of the button, light on
                // dark buttons and dark on the others.
                b.Feld(X(kx + w * 0.25), Y(ky + 8), X(kx + w * 0.75), Y(ky + 11), farbe == knopf ? gfx::RGB(200, 200, 200) : knopf);
            }
    };
    knoepfe(12, 60, 2, 6, knopf);
    knoepfe(12, 220, 2, 3, knopf);
    knoepfe(12, 360, 2, 3, hell);
    knoepfe(12, 500, 1, 3, hell);
    // The drawing tools with their icons, scaled down.
    for (int i = 0; i < kWerkzeuge; ++i) {
        // Three tools per row: i = 4 lands at (312, 84). The cast below relies on the Werkzeug
        // values running from 0 without gaps.
        const double kx = 240 + (i % 3) * 72, ky = 60 + (i / 3) * 24;
        b.Feld(X(kx), Y(ky), X(kx + 66), Y(ky + 19), hell);
        const gfx::Image symbol = WerkzeugSymbol(static_cast<Werkzeug>(i));
        const int seite = std::max(2, static_cast<int>(16 * s));
        for (int py = 0; py < seite; ++py)
            for (int px = 0; px < seite; ++px) {
                // Picks the nearest source pixel by integer division: with seite = 8, px = 4 reads
                // column kSymbolSeite / 2. As px stays below seite, the index stays inside the
                // symbol.
                const gfx::Pixel p = symbol.At(px * kSymbolSeite / seite, py * kSymbolSeite / seite);
                // The corner is cut to a whole pixel before px and py are added, so the copied
                // pixels adjoin without holes. The image pixel holds red in bits 16 to 23 and is
                // repacked into a canvas colour.
                b.c.PSet(static_cast<int>(X(kx + 25)) + px, static_cast<int>(Y(ky + 2)) + py,
                         gfx::RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
            }
    }
    knoepfe(240, 210, 2, 3, knopf);
    // The canvas with a figure, and the right-hand frame.
    b.Feld(X(464), Y(50), X(1024), Y(610), kSchwarz);
    b.Rahmen(X(464), Y(50), X(1024), Y(610), gfx::RGB(200, 200, 200));
    b.c.SetDrawWidth(2);
    // (744, 330) is the middle of the canvas rectangle, which spans 464 to 1024 and 50 to 610.
    Figur(b, X(744), Y(330), 200 * s, 170 * s, 3, 2, kGruen);
    Figur(b, X(744), Y(330), 110 * s, 110 * s, 1, 1, kRot);
    b.c.SetDrawWidth(1);
    b.Feld(X(1040), Y(60), X(1290), Y(80), kWeiss);
    b.Feld(X(1040), Y(86), X(1290), Y(180), gfx::RGB(225, 225, 225));
    b.Feld(X(1040), Y(186), X(1290), Y(300), kWeiss);
    for (int i = 0; i < 5; ++i) b.Feld(X(1046), Y(192 + i * 18), X(1150), Y(198 + i * 18), gfx::RGB(40, 40, 40));
    knoepfe(1060, 320, 2, 1, knopf);
    knoepfe(1060, 360, 2, 3, knopf);
    // A play symbol over the canvas: the page shows videos.
    const double mx = X(744), my = Y(330), r = 70 * s + 18;
    // Style 0 is the solid fill; it must be set before the circle is drawn for the disc to be
    // filled.
    b.c.SetFillStyle(0);
    b.c.SetFillColor(gfx::RGB(200, 30, 30));
    b.c.Circle(mx, my, r, kWeiss);
    b.c.SetFillColor(kWeiss);
    // Fills the play triangle row by row: the width is 0.75 r in the middle and shrinks to nothing
    // at 0.45 r above and below. Half-pixel steps keep rows from being skipped.
    for (double dy = -r * 0.45; dy <= r * 0.45; dy += 0.5)
        b.Linie(mx - r * 0.3, my + dy, mx - r * 0.3 + (r * 0.75) * (1 - std::abs(dy) / (r * 0.45)), my + dy, kWeiss);
    // The mouse pointer on it: a white arrow with a black edge.
    const double cx = mx + r * 0.55, cy = my + r * 0.45;
    // The pointer is sized in plain pixels, not by s, so it stays readable in a small picture.
    // Each row is 0.7 pixels wider than the one above and reaches 8.4 in row 12, where the slanted
    // black edge ends.
    for (int y = 0; y <= 12; ++y) b.Linie(cx, cy + y, cx + y * 0.7, cy + y, kWeiss);
    // The pointer's tail: seven rows 3 pixels wide, each shifted half a pixel to the right.
    for (int t = 0; t <= 6; ++t) b.Linie(cx + 3 + t * 0.5, cy + 10 + t, cx + 6 + t * 0.5, cy + 10 + t, kWeiss);
    b.Linie(cx, cy, cx, cy + 12, kSchwarz);
    b.Linie(cx, cy, cx + 8.4, cy + 12, kSchwarz);
    return b.c.Image();
}

} // namespace Bilder
