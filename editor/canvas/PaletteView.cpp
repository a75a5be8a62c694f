// The palette view of the figure editor: the colour cube drawn as a stack of 16 × 16 slices
// along one axis, the marked cell, the selected colour's display, and the drag of a clicked
// colour to a favourite swatch.
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/editing/RasterColour.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Constants.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace {

constexpr int32_t kZellRahmen = 0x464646;  // RGB(70, 70, 70)

int32_t PaletteTabellenFarbe(long nr) {
    return gfx::RGB(vb::CInt(Farbtabelle(nr, 0)), vb::CInt(Farbtabelle(nr, 1)), vb::CInt(Farbtabelle(nr, 2)));
}

// The colour number of cell (u, v) on slice s of an axis (1 green, 0 red, anything else blue).
long ZellFarbe(int achse, long u, long v, long s) {
    if (achse == 0) return 256 * s + 16 * u + v;
    if (achse == 1) return 256 * v + 16 * s + u;
    return 256 * u + 16 * v + s;
}

std::string LieblingsSchluessel(int i) { return "frmhaupt.Pic_Lieblingsfarbe(" + std::to_string(i) + ").tag"; }

// The colours of the cells of slices 0 … hell, read without raising: false when a cell's
// number lies outside the table or a channel is no Integer (drawn cell by cell, that cell's
// step then raises and reports it).
bool ZellFarbenLesen(int achse, long hell, std::array<int32_t, 16 * 16 * 16>& farben) {
    if (!Farbtabelle.IsDimensioned() || Farbtabelle.LBound(2) > 0 || Farbtabelle.UBound(2) < 2) return false;
    const long unten = Farbtabelle.LBound(1), oben = Farbtabelle.UBound(1);
    for (long c = 0; c <= hell; ++c)
        for (long a = 0; a <= 15; ++a)
            for (long b = 0; b <= 15; ++b) {
                const long nr = ZellFarbe(achse, a, b, c);
                if (nr < unten || nr > oben) return false;
                int16_t k[3];
                for (int i = 0; i < 3; ++i)
                    if (vb::CIntOrError(Farbtabelle(nr, i), k[i]) != 0) return false;
                farben[static_cast<std::size_t>(256 * c + 16 * a + b)] = gfx::RGB(k[0], k[1], k[2]);
            }
    return true;
}

// What decided the pixels of the view's last redraw, and the picture's revision after it: a
// redraw that finds all of it again would draw the same pixels again.
struct PaletteAnsicht {
    std::uint64_t revision = 0;
    int achse = -1, hell = -1;
    int32_t hintergrund = 0, fuellfarbe = 0;
    int modus = 0, breite = 0, stil = 0, fuellstil = 0;
    bool autoRedraw = false;
    int pixelBreite = 0, pixelHoehe = 0;
    std::array<int32_t, 16 * 16 * 16> farben{};

    static PaletteAnsicht Von(const rt::PictureBox& p, int achse, int hell, int32_t hintergrund,
                              const std::array<int32_t, 16 * 16 * 16>& farben) {
        PaletteAnsicht a;
        a.achse = achse;
        a.hell = hell;
        a.hintergrund = hintergrund;
        a.fuellfarbe = p.FillColor();
        a.modus = p.DrawMode();
        a.breite = p.DrawWidth();
        a.stil = p.DrawStyle();
        a.fuellstil = p.FillStyle();
        a.autoRedraw = p.AutoRedraw();
        a.pixelBreite = p.PixelWidth();
        a.pixelHoehe = p.PixelHeight();
        // Only the slices drawn: the cells beyond hold nothing read.
        std::copy_n(farben.begin(), static_cast<std::size_t>(256 * (hell + 1)), a.farben.begin());
        return a;
    }
    // Everything but the revision.
    bool operator==(const PaletteAnsicht& o) const {
        return achse == o.achse && hell == o.hell && hintergrund == o.hintergrund && fuellfarbe == o.fuellfarbe &&
               modus == o.modus && breite == o.breite && stil == o.stil && fuellstil == o.fuellstil &&
               autoRedraw == o.autoRedraw && pixelBreite == o.pixelBreite && pixelHoehe == o.pixelHoehe &&
               farben == o.farben;
    }
};
PaletteAnsicht letztePaletteAnsicht;

} // namespace

int FrmHaupt::FarbAchse() {
    for (int i = 0; i <= 2; ++i)
        if (OptFarbAchse.Exists(i) && OptFarbAchse(i).Value()) return i;
    return 0;
}

void FrmHaupt::Palette_Darstellen(uint8_t RGBAchse, uint8_t Helligkeit) {
    // Each slice lies a third of a cell further on than the one behind it, so most of a slice
    // is drawn over by the next. The next slice's boxes join edge to edge and cover its square
    // whole; with the copy pen a cell whose box lies wholly inside that square never shows
    // (every pixel's last drawing is a later box's), so it is left out. Its colour is still
    // taken, so a bad table value gives the same box as before; and before such a box the
    // cells left out so far are drawn after all, so the picture behind it is the full one.
    const int achse = RGBAchse == 0 ? 0 : RGBAchse == 1 ? 1 : 2;
    std::array<int32_t, 16 * 16 * 16> farben;
    std::array<uint8_t, 16 * 16 * 16> gezeichnet{}; // 1: drawn, 2: left out
    long ersteAusgelassen = -1, aktuell = 0;
    // A table whose every cell converts draws without a step a cell: no cell can fail.
    const bool ohneFehler = ZellFarbenLesen(achse, Helligkeit, farben);
    auto zellZeichnen = [this](long a, long b, long c, int32_t farbe) {
        const double d = c / 3.0;
        picPalette.Line(a + d, b + d, a + 1 + d, b + 1 + d, farbe, gfx::Box::BF);
        picPalette.Line(a + d, b + d, a + 1 + d, b + 1 + d, kZellRahmen, gfx::Box::B);
    };
    auto nachholen = [&] {
        if (ersteAusgelassen < 0) return;
        for (long k = ersteAusgelassen; k < aktuell; ++k)
            if (gezeichnet[k]) zellZeichnen(k / 16 % 16, k % 16, k / 256, farben[k]);
        ersteAusgelassen = -1;
    };
    rt::ErrorTrap trap("Palette Darstellen", "frmHaupt");
    trap.Short(" in frmHaupt, Palette Darstellen").Before([&] {
        frmStartFenster.HideForMessage();
        nachholen();
    });
    int32_t hintergrund = 0;
    if (!trap.Step([&] {
            picPalette.Scale(22, -1, -1, 22);
            hintergrund = INI_Schreiben_Lesen::IniGetLong("Skinn", "Skinn.FensterHintergrund.RGBWert", gfx::RGB(80, 80, 80));
        }))
        return;
    // The same cells on a picture nothing was drawn on since they were drawn: already shown.
    PaletteAnsicht jetzt;
    if (ohneFehler) jetzt = PaletteAnsicht::Von(picPalette, achse, Helligkeit, hintergrund, farben);
    const bool schonGezeigt = ohneFehler && jetzt == letztePaletteAnsicht && picPalette.Revision() == letztePaletteAnsicht.revision;
    bool deckend = false;
    if (!schonGezeigt) {
        // Until this redraw has drawn every cell, the picture shows no redraw's cells.
        letztePaletteAnsicht.revision = 0;
        if (!trap.Step([&] {
                picPalette.Cls();
                picPalette.SetBackColor(hintergrund);
                deckend = picPalette.DrawMode() == gfx::vbCopyPen;
            }))
            return;
        // One slice: the pixel edges of its cells and of the next slice's square.
        std::array<int, 17> kanteX{}, kanteY{};
        int vorneL = 1, vorneR = 0, vorneO = 1, vorneU = 0; // the next slice's square; empty for the front one
        auto schicht = [&](long c) {
            const double d = c / 3.0;
            for (int k = 0; k <= 16; ++k) {
                kanteX[static_cast<std::size_t>(k)] = picPalette.ToPixelX(k + d);
                kanteY[static_cast<std::size_t>(k)] = picPalette.ToPixelY(k + d);
            }
            vorneL = 1, vorneR = 0, vorneO = 1, vorneU = 0;
            if (deckend && c < Helligkeit) {
                const double n = (c + 1) / 3.0;
                const int x0 = picPalette.ToPixelX(0 + n), x1 = picPalette.ToPixelX(15 + 1 + n);
                const int y0 = picPalette.ToPixelY(0 + n), y1 = picPalette.ToPixelY(15 + 1 + n);
                vorneL = std::min(x0, x1), vorneR = std::max(x0, x1);
                vorneO = std::min(y0, y1), vorneU = std::max(y0, y1);
            }
        };
        auto verdeckt = [&](long a, long b) {
            const int x0 = kanteX[static_cast<std::size_t>(a)], x1 = kanteX[static_cast<std::size_t>(a + 1)];
            const int y0 = kanteY[static_cast<std::size_t>(b)], y1 = kanteY[static_cast<std::size_t>(b + 1)];
            return std::min(x0, x1) >= vorneL && std::max(x0, x1) <= vorneR && std::min(y0, y1) >= vorneO &&
                   std::max(y0, y1) <= vorneU;
        };
        auto zelle = [&](long a, long b, long c) {
            aktuell = 256 * c + 16 * a + b;
            if (!ohneFehler) farben[aktuell] = PaletteTabellenFarbe(ZellFarbe(achse, a, b, c));
            const int32_t farbe = farben[aktuell];
            if (verdeckt(a, b)) {
                gezeichnet[aktuell] = 2;
                if (ersteAusgelassen < 0) ersteAusgelassen = aktuell;
                return;
            }
            gezeichnet[aktuell] = 1;
            zellZeichnen(a, b, c, farbe);
        };
        if (ohneFehler) {
            if (!trap.Step([&] {
                    for (long c = 0; c <= Helligkeit; ++c) {
                        schicht(c);
                        for (long a = 0; a <= 15; ++a)
                            for (long b = 0; b <= 15; ++b) zelle(a, b, c);
                    }
                }))
                return;
            letztePaletteAnsicht = jetzt;
            letztePaletteAnsicht.revision = picPalette.Revision();
        } else {
            for (long c = 0; c <= Helligkeit; ++c) {
                schicht(c);
                for (long a = 0; a <= 15; ++a)
                    for (long b = 0; b <= 15; ++b)
                        if (!trap.Step([&] { zelle(a, b, c); })) return;
            }
        }
    }
    // Every cell left out is drawn over by now.
    ersteAusgelassen = -1;
    // The favourites come back from the settings file on every redraw.
    for (int i = Pic_Lieblingsfarbe.LBound(); i <= Pic_Lieblingsfarbe.UBound(); ++i) {
        if (!Pic_Lieblingsfarbe.Exists(i)) continue;
        double nr = 0;
        if (!trap.Step([&] {
                nr = INI_Schreiben_Lesen::IniGetSingle("Allgemein", LieblingsSchluessel(i),
                                                       vb::CSng(Pic_Lieblingsfarbe(i).Tag()));
                Pic_Lieblingsfarbe(i).SetTag(vb::CStr(nr));
            }))
            return;
        // A number outside the table keeps the swatch's old colour (the trap reports it).
        if (!trap.Step([&] { Pic_Lieblingsfarbe(i).SetBackColor(PaletteTabellenFarbe(vb::CLng(nr))); })) return;
    }
}

// Redraws the view on the first checked axis; writes that axis into Index.
void FrmHaupt::OptFarbAchse_Click(int& Index) {
    for (int i = OptFarbAchse.LBound(); i <= OptFarbAchse.UBound(); ++i) {
        if (OptFarbAchse.Exists(i) && OptFarbAchse(i).Value()) {
            Index = i;
            Palette_Darstellen(static_cast<uint8_t>(i), static_cast<uint8_t>(scrFarbe3.Value()));
            return;
        }
    }
}

void FrmHaupt::PaletteZelleMarkieren(long u, long v, long s, long nr) {
    const double d = s / 3.0;
    const int r = vb::CInt(Farbtabelle(nr, 0)), g = vb::CInt(Farbtabelle(nr, 1)), b = vb::CInt(Farbtabelle(nr, 2));
    picPalette.Line(u + d, v + d, u + 1 + d, v + 1 + d, gfx::RGB(r, g, b), gfx::Box::BF);
    picPalette.Line(u + d, v + d, u + 1 + d, v + 1 + d, kZellRahmen, gfx::Box::B);
    const int32_t kreuz = gfx::RGB(255 - r, 255 - g, 255 - b);
    picPalette.Line(u + 1 + d, v + d, u + d, v + 1 + d, kreuz);
    picPalette.Line(u + d, v + d, u + 1 + d, v + 1 + d, kreuz);
}

void FrmHaupt::FarbAnzeigeSetzen() {
    rt::TextBox& box = txtFarbNr(1);
    box.SetBackColor(PaletteTabellenFarbe(vb::CLng(Farbe)));
    box.SetForeColor(gfx::RGB(255, 255, 255) - box.BackColor());
    box.SetText(MessageTable(Sprache, 639) + " = " + vb::CStr(Farbe));
}

namespace {

// The marking of a colour number under the caller's trap.
void PaletteNummerMarkieren(FrmHaupt& h, rt::ErrorTrap& trap, double c) {
    const int achse = h.FarbAchse();
    double r = vb::Int(c / 256);
    if (r < 0) r = 0;
    double g = vb::Int((c - 256 * r) / 16);
    if (g < 0) g = 0;
    double b = (c - 256 * r) - 16 * g;
    if (b < 0) b = 0;
    const double n = 256 * r + 16 * g + b;
    // Colours beyond the cube (4096 … 4368) have no cell: they are selected and shown, but the
    // slider and the view stay as they are.
    const bool imWuerfel = n >= 0 && n <= 4095 && r <= 15 && g <= 15 && b <= 15;
    const double schicht = achse == 0 ? r : achse == 1 ? g : b;
    if (imWuerfel) {
        if (!trap.Step([&] { h.scrFarbe3.SetValue(static_cast<int>(schicht)); })) return;
        if (!trap.Step([&] {
                const long s = h.scrFarbe3.Value();
                const long ri = static_cast<long>(r), gi = static_cast<long>(g), bi = static_cast<long>(b);
                if (achse == 0) h.PaletteZelleMarkieren(gi, bi, s, static_cast<long>(n));
                else if (achse == 1) h.PaletteZelleMarkieren(bi, ri, s, static_cast<long>(n));
                else h.PaletteZelleMarkieren(ri, gi, s, static_cast<long>(n));
            }))
            return;
    }
    if (!trap.Step([&] { h.Farbe = n; })) return;
    trap.Step([&] { h.FarbAnzeigeSetzen(); });
}

} // namespace

void FrmHaupt::FarbNummerMarkieren(const std::string& SelectedColor) {
    if (SelectedColor.empty()) return;
    rt::ErrorTrap trap("FarbNummerMarkieren", "frmHaupt");
    trap.Short().Before([] { frmStartFenster.HideForMessage(); });
    double c = 0;
    // A tag that is no number stops here like any failing conversion.
    if (!trap.Step([&] { c = vb::CDbl(SelectedColor); })) return;
    PaletteNummerMarkieren(*this, trap, c);
}

void FrmHaupt::FarbNummerMarkieren(double FarbNummer) {
    rt::ErrorTrap trap("FarbNummerMarkieren", "frmHaupt");
    trap.Short().Before([] { frmStartFenster.HideForMessage(); });
    PaletteNummerMarkieren(*this, trap, FarbNummer);
}
void FrmHaupt::FarbeSelektieren(int32_t FarbNummer, std::optional<double> x, std::optional<double> y) {
    rt::ErrorTrap trap("FarbeSelektieren", "frmHaupt");
    trap.Short();
    if (FarbNummer >= 0) {
        if (!trap.Step([&] { Farbe = FarbNummer; })) return;
    } else {
        if (!trap.Step([&] {
                Palette_Darstellen(static_cast<uint8_t>(FarbAchse()), static_cast<uint8_t>(scrFarbe3.Value()));
            }))
            return;
        const int achse = FarbAchse();
        const long s = scrFarbe3.Value();
        // Without a position the click counts as at the view's origin.
        long u = static_cast<long>(vb::Int(x.value_or(0) - s / 3.0));
        long v = static_cast<long>(vb::Int(y.value_or(0) - s / 3.0));
        if (u > 15) u = 15;
        if (v > 15) v = 15;
        if (u < 0) u = 0;
        if (v < 0) v = 0;
        const long n = ZellFarbe(achse, u, v, s);
        if (!trap.Step([&] { PaletteZelleMarkieren(u, v, s, n); })) return;
        if (!trap.Step([&] { Farbe = n; })) return;
    }
    if (RasterFarbeLaeuft) return;
    trap.Step([&] { FarbAnzeigeSetzen(); });
}

void FrmHaupt::scrFarbe3_Change() {
    rt::ErrorTrap trap("scrFarbe3_Change", "frmHaupt");
    trap.Short().Before([] { frmStartFenster.HideForMessage(); });
    trap.Step([&] { Palette_Darstellen(static_cast<uint8_t>(FarbAchse()), static_cast<uint8_t>(scrFarbe3.Value())); });
}

void FrmHaupt::picPalette_MouseDown(int, int, float X, float Y) {
    PaletteDruckLaeuft = true;
    rt::DoEvents();
    picSelect.Move(X, Y);
    picSelect.Drag(rt::vbBeginDrag);
    Modul_Global::Warte(10);
    rt::DoEvents();
    FarbeSelektieren(-1, X, Y);
    rt::DoEvents();
    PaletteKlickFertig = true;
    rt::DoEvents();
    PaletteDruckLaeuft = false;
    // A release that came while the press was still selecting ends the click now.
    if (PaletteLoslassenWartet) {
        PaletteLoslassenWartet = false;
        PaletteLoslassenBeenden(PaletteLoslassenX, PaletteLoslassenY);
    }
}

void FrmHaupt::picPalette_MouseUp(int, int, float X, float Y) {
    // A release inside the press's event loop cannot wait there for the press (that would
    // never return): it is kept, and the press drops the token once the colour is selected.
    if (PaletteDruckLaeuft && !PaletteKlickFertig) {
        PaletteLoslassenWartet = true;
        PaletteLoslassenX = X;
        PaletteLoslassenY = Y;
        return;
    }
    PaletteLoslassenBeenden(X, Y);
}

void FrmHaupt::PaletteLoslassenBeenden(float X, float Y) {
    picSelect.Move(X, Y);
    picSelect.Drag(rt::vbEndDrag);
    PaletteKlickFertig = false;
}
