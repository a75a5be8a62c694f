#pragma once
// The canvas tests: the edit model's fixture with a small palette, an empty view menu, the
// full canvas view and the mouse frame back at rest; pixel helpers in canvas units.
#include "editor/editing/tests/EditingTestSupport.h"

#include "editor/canvas/CanvasMouse.h"
#include "editor/canvas/CanvasView.h"
#include "editor/editing/RasterColour.h"
#include "editor/import/frmFramedaten.h"
#include "editor/sequencer/TimelineFlags.h"

#include <cmath>
#include <cstdint>

namespace canvastest {

inline constexpr int32_t kRot = 0x0000FF;  // &HBBGGRR
inline constexpr int32_t kGruen = 0x00FF00;
inline constexpr int32_t kBlau = 0xFF0000;
inline constexpr int32_t kGrau = 0x646464;    // RGB(100, 100, 100)
inline constexpr int32_t kAchsen = 0xB4B4B4;  // RGB(180, 180, 180)

class CanvasTest : public editingtest::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // Colour 5 red, colour 7 a lit colour whose palette entry is black, 0 black.
        for (long farbe : {0L, 5L, 7L})
            for (long k = 0; k <= 2; ++k) Farbtabelle(farbe, k) = farbe == 5 && k == 0 ? 255 : 0;
        FrmHaupt& h = frmHaupt;
        for (rt::Menu* m : {&h.mnuBlankingSichtbar, &h.mnuRasterSichtbar, &h.RasterAbNullSichtbar}) m->SetChecked(false);
        h.KreiseAn = true;
        h.Init = false;
        h.Bild = false;
        h.PicFigur_MausZaehler = 0;
        h.AltPicFigurX = h.AltPicFigurY = -99999;
        h.PicFigur_Sperren = false;
        h.optHintergrundbildAendern(0).SetValue(true);
        h.imgFigur.SetPicture(gfx::Image());
        GanzeLeinwandZeigen();
        h.picFigur.Scale(-32768, 32767, 32767, -32768);
        h.picFigur.SetDrawWidth(1);
        EditierenAktiv = false;
    }
    void TearDown() override {
        frmHaupt.LeinwandZweigBeobachter = nullptr;
        EditingTest::TearDown();
    }

    // The fixture frame (figure 1, frame 0): element 0 (never drawn) far left, a red first and
    // second point, a blanked third, and a fourth whose colour is lit but black.
    static void FixturFrame() {
        auto& p = Figures(1).Frames(0).Punkte;
        p.ReDim(0, 4);
        p(0) = LaserPoint{-30000, 10000, 5, 0};
        p(1) = LaserPoint{-20000, 20000, 5, 0};
        p(2) = LaserPoint{0, 20000, 5, 0};
        p(3) = LaserPoint{20000, 20000, 0, 0};
        p(4) = LaserPoint{20000, -20000, 7, 0};
        Tracks(EditorSpur).Figur = 1;
        Tracks(EditorSpur).Frame = 0;
    }

    static rt::PictureBox& Leinwand() { return frmHaupt.picFigur; }
    static int32_t Pixel(double x, double y) { return Leinwand().Point(x, y); }
    // Pixels of colour c in the square of `halb` pixels around (x, y).
    static int Zaehle(double x, double y, int halb, int32_t c) {
        const gfx::Image& bild = Leinwand().ScreenImage();
        const int px = Leinwand().ToPixelX(x), py = Leinwand().ToPixelY(y);
        int n = 0;
        for (int j = py - halb; j <= py + halb; ++j)
            for (int i = px - halb; i <= px + halb; ++i)
                if (bild.Contains(i, j) && gfx::FromPixel(bild.At(i, j)) == c) ++n;
        return n;
    }
    // How far right of (x, y) the last pixel of colour c lies on its pixel row (-1: none).
    static int RechtsBis(double x, double y, int32_t c, int weit = 40) {
        const gfx::Image& bild = Leinwand().ScreenImage();
        const int px = Leinwand().ToPixelX(x), py = Leinwand().ToPixelY(y);
        int letzte = -1;
        for (int i = 0; i <= weit; ++i)
            if (bild.Contains(px + i, py) && gfx::FromPixel(bild.At(px + i, py)) == c) letzte = i;
        return letzte;
    }
};

} // namespace canvastest
