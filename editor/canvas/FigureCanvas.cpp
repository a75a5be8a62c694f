// The canvas redraw: background picture, grid, axes, the frame's segments and points, the
// point numbers, the marked points and the frame-data marker, in that order, on every call.
// Nothing is cached; the redraw allocates nothing per point and reads no settings.
#include "editor/canvas/CanvasHold.h"
#include "editor/canvas/CanvasView.h"
#include "editor/canvas/PointSelection.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/import/frmFramedaten.h"
#include "editor/live/KeyBanks.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int32_t kLeinwandGrau = gfx::RGB(100, 100, 100);
constexpr int32_t kLeinwandAchsen = gfx::RGB(180, 180, 180);

// The screen colour of colour number nr from Farbtabelle (channels rounded halves to even).
// False, leaving c as it was, when nr lies outside the table or a channel is no 16-bit
// number: the point is then drawn in the colour of the point before it.
// Neighbouring points mostly share a colour number: the last one read is kept.
struct LeinwandFarben {
    long unten = 0, oben = -1;
    bool Lesen(long nr, int32_t& c) {
        if (nr != letzteNr_) {
            letzteNr_ = nr;
            letzteOk_ = Nachschlagen(nr, letzteFarbe_);
        }
        if (letzteOk_) c = letzteFarbe_;
        return letzteOk_;
    }

private:
    bool Nachschlagen(long nr, int32_t& c) const {
        if (nr < unten || nr > oben) return false;
        int k[3];
        for (int i = 0; i < 3; ++i) {
            const double w = std::nearbyint(Farbtabelle(nr, i));
            if (!(w >= -32768.0 && w <= 32767.0)) return false;
            k[i] = static_cast<int>(w);
        }
        c = gfx::RGB(k[0], k[1], k[2]);
        return true;
    }
    long letzteNr_ = LONG_MIN;
    int32_t letzteFarbe_ = 0;
    bool letzteOk_ = false;
};

LeinwandFarben LeinwandFarbtabelle() {
    LeinwandFarben f;
    if (Farbtabelle.IsDimensioned() && Farbtabelle.LBound(2) <= 0 && Farbtabelle.UBound(2) >= 2) {
        f.unten = Farbtabelle.LBound(1);
        f.oben = Farbtabelle.UBound(1);
    }
    return f;
}

// The grid lines of one direction at 0, g, 2g, … up to 32767 and at 0, -g, -2g, … down to
// -32768, each across the whole canvas. Lines that lie off the canvas's pixels are left out,
// and lines closer together than a pixel fall on the same pixel row (or column), which is
// then drawn once: the same pixels as one line per step, without 131,000 lines at g = 1.
void LeinwandRasterLinien(rt::PictureBox& p, double g, bool waagrecht, int32_t farbe) {
    const int rand = p.DrawWidth() + 1;
    const int pixel = waagrecht ? p.PixelHeight() : p.PixelWidth();
    auto zuPixel = [&](double v) { return waagrecht ? p.ToPixelY(v) : p.ToPixelX(v); };
    auto vonPixel = [&](double px) { return waagrecht ? p.FromPixelY(px) : p.FromPixelX(px); };
    auto linie = [&](double v) {
        if (waagrecht)
            p.Line(-32768, v, 32767, v, farbe);
        else
            p.Line(v, -32768, v, 32767, farbe);
    };
    const double a = vonPixel(-rand), b = vonPixel(pixel + rand);
    const double sichtUnten = std::min(a, b), sichtOben = std::max(a, b);
    const double pixelProEinheit = std::abs(1.0 / (vonPixel(1) - vonPixel(0)));
    // The two halves: k = 0, 1, … with v = k·g (up to 32767) and v = -k·g (down to -32768).
    for (int richtung : {1, -1}) {
        const double grenze = richtung > 0 ? 32767.0 : 32768.0;
        double kVon = 0, kBis = std::floor(grenze / g);
        if (richtung > 0) {
            kVon = std::max(kVon, std::ceil(sichtUnten / g));
            kBis = std::min(kBis, std::floor(sichtOben / g));
        } else {
            kVon = std::max(kVon, std::ceil(-sichtOben / g));
            kBis = std::min(kBis, std::floor(-sichtUnten / g));
        }
        if (kVon > kBis) continue;
        if (g * pixelProEinheit >= 1.0) {
            for (double k = kVon; k <= kBis; ++k) linie(richtung * k * g);
        } else {
            // Neighbouring lines are at most one pixel apart: every pixel between the first and
            // the last line is one.
            int r0 = zuPixel(richtung * kVon * g), r1 = zuPixel(richtung * kBis * g);
            if (r0 > r1) std::swap(r0, r1);
            r0 = std::max(r0, -rand);
            r1 = std::min(r1, pixel + rand);
            for (int r = r0; r <= r1; ++r) linie(vonPixel(r));
        }
    }
}

} // namespace

void FrmHaupt::BildMalen(uint8_t SpurNr, bool PunkteHinSchreiben) {
    // 1. Nothing while the settings load, the track selector switches, or the timeline
    // searches its events; nor while a command that redraws at its end holds the canvas.
    if (Init || EventSucheAktiv || LeinwandHalten::Aktiv()) return;
    // 2. The frame information of the edited track.
    rt::ResumeNext([] { Modul_Global::FigurInfoAnzeigen(Tracks(EditorSpur).Figur, Tracks(EditorSpur).Frame); });
    // 3. Clear.
    rt::ResumeNext([&] { picFigur.Cls(); });
    if (VorschauAktiv) rt::ResumeNext([] { frmSequenzer.PicPreview.Cls(); });
    // 4. The background picture goes into the persistent image alone; everything after it to
    // the screen only.
    if (Bild) {
        rt::ResumeNext([&] { picFigur.SetAutoRedraw(true); });
        rt::ResumeNext([] { rt::DoEvents(); });
        rt::ResumeNext([&] {
            const gfx::Image& bild = imgFigur.Picture();
            if (!bild.Empty()) picFigur.PaintPicture(bild, -32768, 32767, 65534, -65534);
        });
        rt::ResumeNext([&] { picFigur.Refresh(); });
        rt::ResumeNext([&] { picFigur.SetAutoRedraw(false); });
    }
    // 5. The grid. A grid value of 0 (none set yet) has no step: no lines.
    rt::ResumeNext([&] {
        if (!(RasterAbNullSichtbar.Checked() || (mnuRasterSichtbar.Checked() && RasterWert > 4))) return;
        const double g = static_cast<float>(RasterWert * 100.0f);
        if (!(g > 0) || !std::isfinite(g)) return;
        LeinwandRasterLinien(picFigur, g, true, kLeinwandGrau);
        LeinwandRasterLinien(picFigur, g, false, kLeinwandGrau);
    });
    // 6. The axes, over the grid.
    rt::ResumeNext([&] { picFigur.Line(0, -32768, 0, 32767, kLeinwandAchsen); });
    rt::ResumeNext([&] { picFigur.Line(-32768, 0, 32767, 0, kLeinwandAchsen); });
    // 7. The timeline's figure name and key.
    if (VorschauAktiv) {
        rt::ResumeNext([&] {
            if (Tracks(SpurNr).Figur == -1) {
                frmSequenzer.PicPreview.Cls();
                frmSequenzer.txtInfo.SetText("XXXXXXXX");
                return;
            }
            std::string info = lstFiguren.Text();
            const int eintrag = lstFiguren.ListIndex();
            for (long k = KeyFigur.LBound(); k <= KeyFigur.UBound(); ++k) {
                if (KeyFigur(k) != eintrag) continue;
                if (k != 0) {
                    std::string name;
                    if (k <= 250) {
                        name = TastenNamen(k);
                    } else {
                        const long bank = k / 250;
                        name = TastenNamen(k - 250 * bank) + Modul_Global::FTastenAnhang(static_cast<int16_t>(bank));
                    }
                    info += "\r\nKey = " + name;
                }
                break;
            }
            frmSequenzer.txtInfo.SetText(info);
        });
    }
    // 8. The points, 9. the marked points, 10. the frame-data marker.
    rt::ResumeNext([&] {
        const double xBreite = static_cast<double>(FigurScaleXmax) - FigurScaleXmin;
        const double yHoehe = static_cast<double>(FigurScaleYmax) - FigurScaleYmin;
        auto u = [&](double d) { return (xBreite + yHoehe) / d; };
        const int16_t n = Funktion_Punktzahl(Tracks(SpurNr).Figur, Tracks(SpurNr).Frame);
        const int16_t figur = Tracks(SpurNr).Figur;
        const int32_t frame = Tracks(SpurNr).Frame;
        // The frame's points, if the figure and frame exist (else nothing but the grid).
        const vb::VBArray<LaserPoint>* punkte = nullptr;
        if (Figures.IsDimensioned() && figur >= Figures.LBound() && figur <= Figures.UBound()) {
            const auto& frames = Figures(figur).Frames;
            if (frames.IsDimensioned() && frame >= frames.LBound() && frame <= frames.UBound() &&
                frames(frame).Punkte.IsDimensioned())
                punkte = &frames(frame).Punkte;
        }
        if (!punkte) return;
        const LaserPoint* P = punkte->data();
        const long lb = punkte->LBound(), ub = punkte->UBound();
        auto da = [&](long i) { return i >= lb && i <= ub; };
        auto pt = [&](long i) -> const LaserPoint& { return P[i - lb]; };

        LeinwandFarben farben = LeinwandFarbtabelle();
        const bool blanking = mnuBlankingSichtbar.Checked();
        const bool vorschau = VorschauAktiv && figur != -1;
        const double radius = u(300);
        rt::PictureBox& bildschirm = picFigur;
        // The segments and circles go to the canvas as one path, unless point numbers are
        // printed between them. Kept between redraws (the window thread's alone).
        static std::vector<gfx::Canvas::PathPoint> pfad;
        pfad.clear();
        int32_t c = 0;
        for (long i = 1; i <= n && da(i); ++i) {
            const LaserPoint& p = pt(i);
            farben.Lesen(p.Farbe, c);
            if (vorschau && c > 0 && i >= 2) frmSequenzer.PicPreview.Line(p.X, p.Y, pt(i - 1).X, pt(i - 1).Y, c);
            int stil = gfx::vbSolid;
            if (c == 0) {
                c = kLeinwandGrau;
                stil = gfx::vbDot;
            }
            bool zeichnen = true;
            if (p.Farbe == 0) {
                stil = gfx::vbSolid;
                zeichnen = blanking;
            }
            if (!PunkteHinSchreiben) {
                pfad.push_back({static_cast<double>(p.X), static_cast<double>(p.Y), c, stil, zeichnen && i > 1 && n > 1,
                                zeichnen && KreiseAn});
                continue;
            }
            if (zeichnen) {
                if (bildschirm.DrawStyle() != stil) bildschirm.SetDrawStyle(stil);
                if (i > 1 && n > 1) bildschirm.Line(p.X, p.Y, pt(i - 1).X, pt(i - 1).Y, c);
                if (KreiseAn) bildschirm.Circle(p.X, p.Y, radius, c);
            } else if (bildschirm.DrawStyle() != stil) {
                bildschirm.SetDrawStyle(stil);
            }
            bildschirm.SetCurrentX(p.X);
            bildschirm.SetCurrentY(p.Y);
            bildschirm.SetFontSize(5);
            bildschirm.SetForeColor(c);
            bildschirm.Print(std::to_string(i));
        }
        if (!pfad.empty()) bildschirm.PointPath(pfad.data(), pfad.size(), radius, /*backwards=*/true);

        if (MarkiertePunkte.IsDimensioned() && MarkiertePunkte.LBound() <= 0 && MarkiertePunkte.UBound() >= 0 &&
            MarkiertePunkte(0) > 0) {
            const long markiert = std::min<long>(MarkiertePunkte(0), MarkiertePunkte.UBound());
            for (long j = 1; j <= markiert; ++j) {
                const long k = MarkiertePunkte(j);
                if (!da(k)) continue;
                const LaserPoint& p = pt(k);
                bildschirm.Circle(p.X, p.Y, u(300), gfx::RGB(255, 0, 0));
                bildschirm.Circle(p.X, p.Y, u(250), gfx::RGB(0, 255, 0));
                bildschirm.Circle(p.X, p.Y, u(200), gfx::RGB(0, 0, 255));
                const int breite = bildschirm.DrawWidth();
                bildschirm.SetDrawWidth(4);
                farben.Lesen(p.Farbe, c);
                if (blanking && c == 0) c = kLeinwandGrau;
                if (c > 0 && k >= 2 && da(k - 1)) bildschirm.Line(p.X, p.Y, pt(k - 1).X, pt(k - 1).Y, c);
                bildschirm.SetDrawWidth(breite);
            }
        }

        if (!frmFramedaten.IsLoaded() || !frmFramedaten.Visible()) return;
        if (FramedatenPunkt >= 0 && da(FramedatenPunkt)) {
            const LaserPoint& p = pt(FramedatenPunkt);
            bildschirm.Line(p.X - u(300), p.Y - u(300), p.X + u(300), p.Y + u(300), gfx::RGB(255, 0, 0), gfx::Box::BF);
        }
        if (!frmFramedaten.GridBesetzt) frmFramedaten.Refresh_Daten();
    });
}
