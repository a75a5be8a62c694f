// The live window's layout: the options panel at the top left, the F buttons and the keyboard
// below it, all scaled to the window; the keys either as on a German PC keyboard (staggered
// rows, a wide space bar and the logo) or as a grid of four rows of twelve.
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/live/LiveValues.h"
#include "editor/live/frmLive.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <array>
#include <cmath>
#include <string>

namespace {

constexpr double kLayoutRand = 100;
// The panel's height splits the rest of the window: 800 parts F buttons, 4100 keyboard.
constexpr double kLayoutTeile = 5545, kFTastenTeile = 800, kTastaturTeile = 4100;
constexpr double kLogoHoeheZuBreite = 0.25161;
constexpr int32_t kLayoutReglerMitte = gfx::RGB(255, 255, 0);

struct LayoutReihe {
    std::array<int, 12> tasten;
    int anzahl;
    int ersteSpalteTastatur;
};

// The rows of a German PC keyboard, left to right; the grid starts every row at column 1.
constexpr std::array<LayoutReihe, 4> kLayoutReihen = {{
    {{49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 219, 221}, 12, 0},
    {{81, 87, 69, 82, 84, 90, 85, 73, 79, 80, 186, 187}, 12, 1},
    {{65, 83, 68, 70, 71, 72, 74, 75, 76, 192, 222, 191}, 12, 2},
    {{226, 89, 88, 67, 86, 66, 78, 77, 188, 190, 189}, 11, 0},
}};
constexpr int kLayoutGitterSpalte = 1;
// The grid puts the space key as the twelfth key of the last row.
constexpr int kLayoutGitterLeertasteSpalte = 23;

} // namespace

void LiveReglerVorbereiten(rt::PictureBox& p, const rt::ImageControl& knopf, bool farbverschiebung) {
    const double unten = farbverschiebung ? -63 : -45, oben = farbverschiebung ? 423 : 300;
    const double mitte = farbverschiebung ? 180 : 128, hoehe = farbverschiebung ? 127 : 90;
    p.SetAutoRedraw(true);
    p.Scale(0, oben, 30, unten);
    p.Cls();
    p.Line(0, mitte, 50, mitte, kLayoutReglerMitte);
    p.SetAutoRedraw(false);
    const gfx::Image& bild = knopf.Picture();
    if (!bild.Empty()) p.PaintPicture(bild, 3, unten, 24, hoehe);
}

// A grey knob with a bright grip line across its middle (where the value lies).
gfx::Image LiveReglerKnopfBild() {
    constexpr int kBreite = 24, kHoehe = 45;
    gfx::Canvas bild(kBreite, kHoehe);
    bild.SetAutoRedraw(true);
    bild.SetScaleMode(gfx::vbPixels);
    bild.SetBackColor(gfx::RGB(150, 150, 160));
    bild.Cls();
    bild.Line(0, 0, kBreite - 1, kHoehe - 1, gfx::RGB(90, 90, 100), gfx::Box::B);
    bild.Line(2, kHoehe / 2 - 1, kBreite - 3, kHoehe / 2 + 1, gfx::RGB(240, 240, 240), gfx::Box::BF);
    return bild.Image();
}

// The name over a fan of beams, wide as the space bar's neighbourhood wants it.
gfx::Image LiveLogoBild() {
    constexpr int kHoehe = 120;
    const int breite = static_cast<int>(std::lround(kHoehe / kLogoHoeheZuBreite));
    gfx::Canvas bild(breite, kHoehe);
    bild.SetAutoRedraw(true);
    bild.SetScaleMode(gfx::vbPixels);
    bild.SetBackColor(gfx::RGB(0, 0, 0));
    bild.Cls();
    const std::int32_t farben[] = {gfx::RGB(255, 0, 60), gfx::RGB(0, 255, 90), gfx::RGB(0, 120, 255)};
    for (int i = 0; i < 9; ++i) bild.Line(20, kHoehe - 10, 20 + i * 50, 8, farben[i % 3]);
    bild.SetFontName("DejaVu Sans");
    bild.SetFontSize(30);
    bild.SetFontBold(true);
    bild.SetFontTransparent(true);
    bild.SetForeColor(gfx::RGB(255, 212, 9));
    const std::string name = "Korvandale";
    bild.SetCurrentX(breite - bild.TextWidth(name) - 12);
    bild.SetCurrentY((kHoehe - bild.TextHeight(name)) / 2);
    bild.Print(name);
    return bild.Image();
}

void FrmLive::Form_Resize() {
    rt::ErrorTrap trap("Form_Resice", "frmLive");
    if (!trap.Step([&] { cmdPlay.SetCaption(frmHaupt.cmdPlay.Caption()); })) return;
    if (WindowState() == rt::vbMinimized) return;
    // Each key gets its frame from the hidden template at the first layout.
    for (int k : LiveTastenCodes())
        if (picRahmen.UBound() < k)
            if (!trap.Step([&] {
                    picRahmen.Load(k);
                    picRahmen(k).SetVisible(true);
                    picRahmen(k).ZOrder(1);
                }))
                return;
    if (!trap.Step([&] { frmLive_Hwnd = static_cast<double>(hWnd()); })) return;
    // Each of these raises a nested layout at the corrected size before this one goes on.
    if (!trap.Step([&] {
            if (frmOptionen.Width() + 4 * kLayoutRand > Width()) SetWidth(frmOptionen.Width() + 4 * kLayoutRand);
        }))
        return;
    if (!trap.Step([&] {
            if (2 * frmOptionen.Height() > Height()) SetHeight(2 * frmOptionen.Height());
        }))
        return;
    if (!trap.Step([&] {
            frmOptionen.Move(kLayoutRand, kLayoutRand);
            rt::DoEvents();
        }))
        return;
    const double rest = Height() - frmOptionen.Height();
    if (!trap.Step([&] {
            frmFTasten.Move(kLayoutRand, frmOptionen.Top() + frmOptionen.Height(), Width() - 4 * kLayoutRand,
                            rest / kLayoutTeile * kFTastenTeile);
        }))
        return;
    if (!trap.Step([&] {
            frmTastatur.Move(kLayoutRand, frmFTasten.Top() + frmFTasten.Height(), Width() - 4 * kLayoutRand,
                             rest / kLayoutTeile * kTastaturTeile);
        }))
        return;
    const double u = frmTastatur.Width() / 26, v = frmTastatur.Height() / 5;
    const bool tastatur = LiveLayoutLikeTastatur;
    for (int r = 0; r < 4; ++r) {
        const LayoutReihe& reihe = kLayoutReihen[static_cast<std::size_t>(r)];
        const int erste = tastatur ? reihe.ersteSpalteTastatur : kLayoutGitterSpalte;
        for (int n = 0; n < reihe.anzahl; ++n)
            if (!trap.Step([&] { TastenPosition(reihe.tasten[static_cast<std::size_t>(n)], 2 * n + erste, r); })) return;
    }
    if (tastatur) {
        if (!trap.Step([&] { PicTaste(32).Move(6.2 * u, 4.2 * v, 8 * u, 0.5 * v); })) return;
        if (!trap.Step([&] {
                rt::PictureBox& leer = PicTaste(32);
                const double h = 1.4 * leer.Height();
                imgBelmora.SetVisible(true);
                imgBelmora.Move(leer.Left() + leer.Width() + 0.3 * u, leer.Top() - 0.2 * leer.Height(),
                                h / kLogoHoeheZuBreite, h);
            }))
            return;
    } else if (!trap.Step([&] { TastenPosition(32, kLayoutGitterLeertasteSpalte, 3); })) {
        return;
    }
    // The space bar is black in both layouts; its frame has row-unit margins all round.
    if (!trap.Step([&] {
            rt::PictureBox& leer = PicTaste(32);
            leer.SetBackColor(gfx::RGB(0, 0, 0));
            leer.SetBorderStyle(0);
            picRahmen(32).Move(leer.Left() - 0.1 * v, leer.Top() - 0.1 * v, leer.Width() + 0.2 * v, leer.Height() + 0.2 * v);
        }))
        return;
    // Three groups of four touching buttons, one button's gap between the groups.
    const double w = frmFTasten.Width() / 14.5, h = frmFTasten.Height();
    for (int i = checkStrAltContr.LBound(); i <= checkStrAltContr.UBound(); ++i)
        if (!trap.Step([&] {
                const int d = i - 112, c = d + d / 4;
                checkStrAltContr(i).Move(c * w + 0.2 * w, h / 5, w, h / 1.5);
            }))
            return;
    for (int i = lstEffekt.LBound(); i <= lstEffekt.UBound(); ++i)
        if (!trap.Step([&] { LiveReglerVorbereiten(PicEffekt(i), imgSchieberegler, false); })) return;
    if (!trap.Step([&] { LiveReglerVorbereiten(PicMaster, imgSchieberegler, false); })) return;
    trap.Step([&] {
        RefreshPicMaster_Schieberegler(Masterhelligkeit);
        RefreshPicAnimationSpeed(vb::CByte(AnimationSpeed * 255));
        RefreshPicHSV(static_cast<int16_t>(LiveShowHSVWinkel & 0xFFFF));
    });
}

void FrmLive::TastenPosition(int KeyCode, double Spalte, double Zeile) {
    rt::ErrorTrap trap("TastenPosition", "frmLive");
    if (!PicTaste.Exists(KeyCode)) return;
    const double u = frmTastatur.Width() / 26, v = frmTastatur.Height() / 5;
    rt::PictureBox& taste = PicTaste(KeyCode);
    if (!trap.Step([&] {
            taste.SetBorderStyle(0);
            taste.Move(Spalte * u + 0.3 * u, Zeile * v + 0.1 * v + 150, 1.4 * u, 0.7 * v);
        }))
        return;
    if (!trap.Step([&] {
            if (picRahmen.Exists(KeyCode))
                picRahmen(KeyCode).Move(taste.Left() - 0.1 * u, taste.Top() - 0.1 * v, taste.Width() + 0.2 * u,
                                        taste.Height() + 0.2 * v);
        }))
        return;
    if (!trap.Step([&] { Refresh_picTaste(KeyCode, 0, 0); })) return;
    // No border shows until the key is marked.
    trap.Step([&] { Refresh_picRahmen(KeyCode, taste.BackColor()); });
}

void FrmLive::Refresh_picRahmen(int KeyCode, double Farbe) {
    if (KeyCode > 0 && picRahmen.Exists(KeyCode))
        rt::ResumeNext([&] { picRahmen(KeyCode).SetBackColor(static_cast<int32_t>(static_cast<float>(Farbe))); });
}
