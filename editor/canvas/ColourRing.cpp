// The colour-choice picture: a ring of 64 sectors in the foreign colour table's first rows; a
// pick takes the pixel's colour scaled by the brightness slider and selects the nearest cube
// colour; the right button paints the ring again.
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/core/Winkelfunktionen.h"
#include "editor/library/ColourTables.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <cmath>

void FrmHaupt::PicFarbwahl_Ausmalen(double Raster) {
    Modul_Global::FremdFarbtabelleLaden();
    picFarbwahl.SetAutoRedraw(true);
    const double rand = 2055 + Raster;
    picFarbwahl.Scale(-rand, -rand, rand, rand);
    const int32_t hintergrund =
        INI_Schreiben_Lesen::IniGetLong("Skinn", "Skinn.FensterHintergrund.RGBWert", gfx::RGB(80, 80, 80));
    picFarbwahl.SetBackColor(hintergrund);
    picFarbwahl.Cls();
    picFarbwahl.Line(-rand, -rand, rand, rand, hintergrund, gfx::Box::BF);
    picFarbwahl.SetDrawWidth(2);
    for (long k = 0; k <= 63; ++k) {
        const int32_t farbe =
            gfx::RGB(vb::CInt(Farbtabelle(k, 0)), vb::CInt(Farbtabelle(k, 1)), vb::CInt(Farbtabelle(k, 2)));
        // Each sector starts a degree early, so no gap shows between neighbours. The angle
        // steps are counted, not summed, so every sector gets the same strokes.
        const double von = 5.625 * k - 1;
        const int schritte = static_cast<int>(std::floor((5.625 + 1) / 0.2 + 1e-9));
        for (int j = 0; j <= schritte; ++j) {
            const double a = Winkelfunktionen::GradInRad(von + 0.2 * j);
            picFarbwahl.Line(std::sin(a) * 2000, std::cos(a) * 2000, std::sin(a) * 1500, std::cos(a) * 1500, farbe);
        }
    }
}

void FrmHaupt::Farbwahl(int Button, int, double X, double Y) {
    if (Button == rt::vbRightButton) {
        PicFarbwahl_Ausmalen(5);
        FarbpaletteLaden();
        return;
    }
    if (Button != rt::vbLeftButton) return;
    PicFarbwahl_X = X;
    PicFarbwahl_y = Y;
    // A pixel outside the picture reads as -1: white.
    const int32_t pixel = picFarbwahl.Point(X, Y);
    const double faktor = scrHelligkeit.Value() / 1000.0;
    const double r = vb::Int(faktor * (pixel & 0xFF)), g = vb::Int(faktor * ((pixel >> 8) & 0xFF)),
                 b = vb::Int(faktor * ((pixel >> 16) & 0xFF));
    FarbNummerMarkieren(Modul_Global::FarbNummerAusRGB(r, g, b));
}

void FrmHaupt::picFarbwahl_MouseDown(int Button, int Shift, float X, float Y) {
    picSelect2.Move(X, Y);
    picSelect2.Drag(rt::vbBeginDrag);
    Farbwahl(Button, Shift, X, Y);
}

void FrmHaupt::picFarbwahl_MouseMove(int Button, int Shift, float X, float Y) {
    if (Button != 0) picFarbwahl_MouseDown(Button, Shift, X, Y);
}

void FrmHaupt::picFarbwahl_MouseUp(int, int, float, float) { picSelect2.Drag(rt::vbEndDrag); }
