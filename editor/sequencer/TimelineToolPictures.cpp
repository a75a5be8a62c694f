// Pictures of the timeline's tool buttons that the main window's tool set does not have: each
// shows what the tool does to the lanes, in the lanes' own colours on black.
#include "editor/sequencer/TimelineToolPictures.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Color.h"

#include <algorithm>
#include <cmath>

namespace ZeitleisteBilder {

namespace {

constexpr int kSeite = 16;

void BildLinie(gfx::Canvas& c, double x1, double y1, double x2, double y2, int32_t f) {
    c.Line(x1, y1, x2, y2, f);
    c.PSet(x2, y2, f);
}

} // namespace

gfx::Image Werkzeugbild(Werkzeug w) {
    gfx::Canvas c(kSeite, kSeite);
    c.SetAutoRedraw(true);
    c.SetScaleMode(gfx::vbPixels);
    c.SetBackColor(gfx::RGB(0, 0, 0));
    c.Cls();
    const int32_t weiss = gfx::RGB(255, 255, 255), gruen = gfx::RGB(0, 255, 0), gelb = gfx::RGB(255, 255, 0);
    switch (w) {
    case Werkzeug::Info:
        // An "i": dot and stem.
        c.Line(7, 2, 8, 3, weiss, gfx::Box::BF);
        c.Line(7, 6, 8, 13, weiss, gfx::Box::BF);
        c.Line(6, 13, 9, 13, weiss, gfx::Box::BF);
        break;
    case Werkzeug::Loeschen:
        // A press bar crossed out.
        c.Line(2, 9, 13, 12, gfx::RGB(220, 50, 0), gfx::Box::BF);
        BildLinie(c, 2, 2, 13, 13, gfx::RGB(255, 60, 60));
        BildLinie(c, 13, 2, 2, 13, gfx::RGB(255, 60, 60));
        break;
    case Werkzeug::Verschieben:
        // A marked bar with arrows to both sides.
        c.Line(5, 10, 10, 13, gelb, gfx::Box::BF);
        BildLinie(c, 1, 5, 14, 5, weiss);
        for (int d = 1; d <= 3; ++d) {
            BildLinie(c, 1 + d, 5 - d, 1 + d, 5 + d, weiss);
            BildLinie(c, 14 - d, 5 - d, 14 - d, 5 + d, weiss);
        }
        break;
    case Werkzeug::FadeIn:
    case Werkzeug::FadeOut:
        // A ramp of value bars, rising or falling.
        for (int x = 1; x <= 14; x += 2) {
            const int stufe = w == Werkzeug::FadeIn ? x : 15 - x;
            c.Line(x, 14, x, 14 - stufe * 12 / 14, gruen, gfx::Box::BF);
        }
        break;
    case Werkzeug::Effekt: {
        // A curve through value points.
        double altY = 8;
        for (int x = 1; x <= 14; ++x) {
            const double y = 8 - 5 * std::sin((x - 1) * 6.283185307179586 / 13);
            BildLinie(c, x - 1, altY, x, y, gelb);
            altY = y;
        }
        for (int x : {1, 5, 10, 14}) c.Line(x - 1, 8 - 5 * std::sin((x - 1) * 6.283185307179586 / 13) - 1, x,
                                             8 - 5 * std::sin((x - 1) * 6.283185307179586 / 13), gruen, gfx::Box::BF);
        break;
    }
    }
    return c.Image();
}

} // namespace ZeitleisteBilder
