// The printed key sheets: the figures assigned to a five-octave MIDI keyboard drawn on its
// keys (Ausdrucken), and every assigned key slot as a grid of cells, page after page
// (ListeDrucken). Both draw on any surface, in millimetres of an A4 page; whether they act
// as a preview or a print job follows the visibility of the preview window frmZuordnung.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/frmZuordnung.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/Form.h"
#include "platform/forms/PrinterObject.h"
#include "platform/gfx/Printer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double kBlattK = 1.1 * 32767 + 1.1 * 32768;  // the canvas range fills 1 / 1.1 of a cell
constexpr int kLetzteVorschauZeile = 10;
constexpr int kLetzteVorschauSpalte = 6;

bool VorschauSichtbar() { return frmZuordnung.IsLoaded() && frmZuordnung.Visible(); }

// A whole sheet unit, rounded as the language rounds (half to even).
double Ganz(double v) { return std::nearbyint(v); }

void LayoutSetzen(FrmHaupt& h) {
    h.ZellBreite = 170.0 / 7;
    h.ZeilenHoehe = 50;
    h.ZellHoehe = 25;
    h.Abstand = 7;
}

std::string SlotBeschriftung(long s) {
    auto name = [](long code) {
        return TastenNamen.IsDimensioned() && code >= TastenNamen.LBound() && code <= TastenNamen.UBound() ? TastenNamen(code)
                                                                                                           : std::string();
    };
    if (s < 251) return name(s);
    const long bank = s / 250;
    return name(s - 250 * bank) + Modul_Global::FTastenAnhang(static_cast<int16_t>(bank));
}

// Selects the slot's library entry on the edited track. False for an entry that names no
// library figure (a test picture, or beyond the list): its cell then stays empty rather than
// showing the previous selection.
bool SlotWaehlen(long s) {
    int16_t eintrag = KeyFigur(s);
    if (eintrag < 1 || eintrag >= frmHaupt.lstFiguren.ListCount() || eintrag > Figures.UBound()) return false;
    frmIcons.picIcon_Pseudo_Click(eintrag);
    return true;
}

// The edited track's figure drawn into the cell (x1, y1)-(x2, y2), frames 0 … m on top of
// each other, in black.
void FigurInZelle(gfx::Canvas& ziel, double x1, double y1, double x2, double y2, long hoechstensFrames) {
    int16_t f = Tracks(EditorSpur).Figur;
    if (f < Figures.LBound() || f > Figures.UBound() || !Figures(f).Frames.IsDimensioned()) return;
    long m = static_cast<long>(std::floor(Figures(f).Frames.UBound() * 0.15));
    if (hoechstensFrames >= 0) m = std::min(m, hoechstensFrames);
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2, w = x2 - x1, hgt = y2 - y1;
    auto sx = [&](double X) { return mx + w * X / kBlattK; };
    auto sy = [&](double Y) { return my - hgt * Y / kBlattK; };
    for (int32_t k = 0; k <= m; ++k) {
        int32_t frame = k;
        const int16_t n = frmHaupt.Funktion_Punktzahl(f, frame);
        const auto& punkte = Figures(f).Frames(frame).Punkte;
        for (long p = 2; p <= n; ++p) {
            const LaserPoint& a = punkte(p - 1);
            const LaserPoint& b = punkte(p);
            frmHaupt.XPrint1 = sx(a.X);
            frmHaupt.YPrint1 = sy(a.Y);
            frmHaupt.XPrint2 = sx(b.X);
            frmHaupt.YPrint2 = sy(b.Y);
            const double r = b.Farbe != 0 ? 0.3 : 0.1;
            if (b.Farbe != 0) ziel.Line(frmHaupt.XPrint1, frmHaupt.YPrint1, frmHaupt.XPrint2, frmHaupt.YPrint2, 0);
            ziel.Circle(frmHaupt.XPrint1, frmHaupt.YPrint1, r, 0);
            ziel.Circle(frmHaupt.XPrint2, frmHaupt.YPrint2, r, 0);
        }
    }
}

void DokumentEnde(gfx::Canvas& ziel) {
    if (auto* drucker = dynamic_cast<gfx::Printer*>(&ziel)) drucker->EndDoc();
}

std::string ZielName(gfx::Canvas& ziel) {
    if (auto* form = dynamic_cast<rt::Form*>(&ziel)) return form->Name();
    return "Printer";
}

} // namespace

void FrmHaupt::Ausdrucken(gfx::Canvas& Ausgabe) {
    rt::ErrorTrap trap("Ausdrucken", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound})
        .CancelRetries()
        .OnAnswer([this](int a) { Antwortdbl = a; })
        .Suffix([&Ausgabe] { return " Ausgabeziel ist =" + ZielName(Ausgabe); });
    if (!trap.Step([&] {
            Ausgabe.Scale(0, 0, 210, 297);
            LayoutSetzen(*this);
            Ausgabe.SetDrawWidth(VorschauSichtbar() ? 1 : 4);
        }))
        return;
    auto taste = [&](long slot, double x1, double y1, double x2, double y2) {
        x1 = Ganz(x1), y1 = Ganz(y1), x2 = Ganz(x2), y2 = Ganz(y2);
        if (!trap.Step([&] { Ausgabe.Line(x1, y1, x2, y2, {}, gfx::Box::B); })) return false;
        return trap.Step([&] {
            if (KeyFigur(slot) == 0) return;
            const bool figur = SlotWaehlen(slot);
            Ausgabe.SetCurrentX((x1 + x2) / 2);
            Ausgabe.SetCurrentY((y1 + y2) / 2);
            Ausgabe.Print(SlotBeschriftung(slot));
            if (figur) FigurInZelle(Ausgabe, x1, y1, x2, y2, -1);
        });
    };
    for (long i = 0; i <= 4; ++i) {
        const double oben = i * ZeilenHoehe + (i + 1) * Abstand;
        for (long j = 0; j <= 6; ++j) {
            const long slot = (j < 3 ? 36 : 35) + 12 * i + 2 * j;
            if (!taste(slot, j * ZellBreite, ZellHoehe + oben, (j + 1) * ZellBreite, 2 * ZellHoehe + oben)) return;
        }
        for (long j = 1; j <= 6; ++j) {
            if (j == 3) continue;
            const long slot = (j < 4 ? 35 : 34) + 12 * i + 2 * j;
            if (!taste(slot, j * ZellBreite - ZellBreite / 2, oben, (j + 1) * ZellBreite - ZellBreite / 2, ZellHoehe + oben))
                return;
        }
    }
    if (!VorschauSichtbar()) trap.Step([&] { DokumentEnde(Ausgabe); });
}

void FrmHaupt::ListeDrucken(gfx::Canvas& Ausgabe) {
    rt::ErrorTrap trap("ListeDrucken", "frmHaupt");
    trap.Short();
    trap.Step([&] {
        Ausgabe.Scale(0, 0, 210, 297);
        LayoutSetzen(*this);
    });
    long r = -1, c = 0;
    for (long s = KeyFigur.LBound(); s <= KeyFigur.UBound(); ++s) {
        if (KeyFigur(s) == 0) continue;
        bool figur = false;
        trap.Step([&] { figur = SlotWaehlen(s); });
        if (++r > kLetzteVorschauZeile) {
            r = 0;
            c += 2;
            if (c > kLetzteVorschauSpalte) {
                if (!VorschauSichtbar()) {
                    trap.Step([&] { DokumentEnde(Ausgabe); });
                } else {
                    if (!frmZuordnung.NaechsteSeiteAbwarten()) return;
                    trap.Step([] { frmZuordnung.Cls(); });
                }
                c = 0;
            }
        }
        const double x1 = Ganz(c * ZellBreite), y1 = Ganz(r * ZellHoehe);
        const double x2 = Ganz((c + 1) * ZellBreite), y2 = Ganz((r + 1) * ZellHoehe);
        trap.Step([&] {
            Ausgabe.SetFontBold(true);
            Ausgabe.SetFontSize(10);
            Ausgabe.SetCurrentX(1.1 * ZellBreite + c * ZellBreite);
            Ausgabe.SetCurrentY((r + 1) * ZellHoehe - ZellHoehe / 2);
            Ausgabe.Print(SlotBeschriftung(s));
        });
        trap.Step([&] {
            Ausgabe.Line(x1, y1, x2, y2, {}, gfx::Box::B);
            if (figur) FigurInZelle(Ausgabe, x1, y1, x2, y2, 20);
        });
    }
    if (!VorschauSichtbar()) trap.Step([&] { DokumentEnde(Ausgabe); });
}

// With no printer the sheets are not drawn: the user is told instead of losing the job.
void FrmHaupt::cmdPrint_Click() {
    if (!rt::PrinterAvailable()) {
        rt::MsgBox(MessageTable(Sprache, 1898));
        return;
    }
    Ausdrucken(rt::Printer());
}

void FrmHaupt::mnuListeDrucken_Click() {
    if (!rt::PrinterAvailable()) {
        rt::MsgBox(MessageTable(Sprache, 1898));
        return;
    }
    ListeDrucken(rt::Printer());
}
