// Drawing one library icon: a frame of a figure in its colours, or a show part's picture.
#include "editor/core/FlagHalten.h"
#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/shows/Bitmap2String.h"
#include "editor/shows/ShowParts.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <vector>

namespace {

constexpr int kIconFrame = 304;
// Radius of the dot around each drawn point: a hundredth of the half range.
constexpr double kPunktRadius = 32767.0 / 100;
constexpr int32_t kLeeresIcon = gfx::RGB(180, 0, 0);
constexpr int32_t kKreuz = gfx::RGB(0, 0, 255);
constexpr int32_t kGelb = gfx::RGB(255, 255, 0);
constexpr int32_t kRot = gfx::RGB(255, 0, 0);
// Side of the yellow square of a show part without a picture, in twips.
constexpr double kShowpartSeite = 651;

} // namespace

// The colour a colour number is drawn in: its R, G and B from the colour table.
static int32_t PunktFarbe(int32_t farbnummer) {
    return gfx::RGB(vb::CInt(Farbtabelle(farbnummer, 0)), vb::CInt(Farbtabelle(farbnummer, 1)),
                    vb::CInt(Farbtabelle(farbnummer, 2)));
}

// The dark-red square with both diagonals in blue: a figure with nothing to show.
static void LeeresIconZeichnen(rt::PictureBox& icon) {
    using K = FrmIcons;
    icon.Line(K::kLinks, K::kUnten, K::kRechts, K::kOben, kLeeresIcon, gfx::Box::BF);
    icon.Line(K::kLinks, K::kUnten, K::kRechts, K::kOben, kKreuz);
    icon.Line(K::kLinks, K::kOben, K::kRechts, K::kUnten, kKreuz);
}

static void FigurIconZeichnen(rt::PictureBox& icon, int32_t figur, int32_t frame) {
    const Figure& f = Figures(figur);
    const int32_t letzter = static_cast<int32_t>(f.Frames.UBound());
    if (frame > letzter) frame = letzter;
    if (frame < 0) frame = 0;
    icon.SetAutoRedraw(true);
    icon.Cls();
    icon.Scale(FrmIcons::kLinks, FrmIcons::kOben, FrmIcons::kRechts, FrmIcons::kUnten);
    if (frame == 0) frame = vb::CInt(f.Params(kIconFrame));
    rt::DoEvents();
    int16_t nummer = static_cast<int16_t>(figur);
    const int16_t n = frmHaupt.Funktion_Punktzahl(nummer, frame);
    if (n > 1) {
        // Point 0 is no drawn point and point 1 only starts the path: drawing begins at 2.
        const auto& punkte = f.Frames(frame).Punkte;
        // Neighbouring points mostly share a colour number: the last one is looked up once.
        // The segments and dots go to the icon as one path (kept for the next icon: the
        // window thread's alone); a point without a colour draws nothing but still starts the
        // next segment.
        static std::vector<gfx::Canvas::PathPoint> pfad;
        pfad.clear();
        const int stil = icon.DrawStyle();
        pfad.push_back({static_cast<double>(punkte(1).X), static_cast<double>(punkte(1).Y), 0, stil, false, false});
        int32_t farbnummer = 0, farbe = 0;
        bool bekannt = false;
        for (int32_t i = 2; i <= n; ++i) {
            const LaserPoint& p = punkte(i);
            if (!bekannt || p.Farbe != farbnummer) {
                farbe = PunktFarbe(p.Farbe);
                farbnummer = p.Farbe;
                bekannt = true;
            }
            const bool sichtbar = farbe > 0;
            pfad.push_back({static_cast<double>(p.X), static_cast<double>(p.Y), farbe, stil, sichtbar, sichtbar});
        }
        icon.PointPath(pfad.data(), pfad.size(), kPunktRadius, /*backwards=*/false);
    } else {
        LeeresIconZeichnen(icon);
    }
    icon.SetAutoRedraw(false);
}

static void ShowpartIconZeichnen(rt::PictureBox& icon, int32_t eintrag) {
    std::string bild = Showparts(eintrag).Icon;
    const bool ohneRahmen = icon.BorderStyle() == 0;
    if (ohneRahmen) icon.SetBorderStyle(1);
    icon.SetAutoRedraw(true);
    icon.Cls();
    icon.Scale(0, 0, icon.Width(), icon.Height());
    if (!bild.empty())
        Bitmap2String::String2Bitmap(bild, icon);
    else
        icon.Line(0, 0, kShowpartSeite, kShowpartSeite, kGelb, gfx::Box::BF);
    rt::DoEvents();
    icon.SetAutoRedraw(false);
    if (ohneRahmen) icon.SetBorderStyle(0);
}

void FrmIcons::Refresch_Icon(int32_t Figur, int32_t Frame) {
    if (Figur < 0 || IconZeichnenBesetzt) return;
    if (!picIcon.Exists(Figur)) return;
    FlagHalten besetzt(IconZeichnenBesetzt);

    rt::ErrorTrap trap("Refresch_Icon", "frmIcons");
    trap.QuietOn({vb::ErrFileNotFound, vb::ErrSubscriptOutOfRange})
        .Middle(" wurde ausgeloest in Sub Refresch-Icon frmicons von ")
        .Suffix([Figur] { return " figur war=" + vb::CStr(Figur); })
        .Before([] { frmStartFenster.HideForMessage(); });
    trap.Run([&] {
        rt::PictureBox& icon = picIcon(Figur);
        const int16_t art = EintragsArt(Figur);
        if (art == 1)
            ShowpartIconZeichnen(icon, Figur);
        else if (art == 0)
            FigurIconZeichnen(icon, Figur, Frame);
        // The selected icon (the one without a border) gets its inner box on the overlay.
        if (icon.BorderStyle() == 0) {
            icon.Line(27767, -27768, -27768, 27767, kRot, gfx::Box::B);
            rt::DoEvents();
        }
    });
}
