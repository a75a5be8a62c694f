// Conversions of the edited track's figure for figures taken over from other programs:
// dropping every second frame, standard colours, thinning runs of like points, and three
// brightness corrections. Each rewrites the figure in place.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Looked up afresh after every event pass: an event may have replaced the figure table.
Figure& BearbeiteteFigur() { return Figures(Tracks(EditorSpur).Figur); }

struct Rgb {
    double r = 0, g = 0, b = 0;
    double Max() const { return std::max({r, g, b}); }
    bool Leuchtet() const { return r > 0 || g > 0 || b > 0; }
};

Rgb Farben(int32_t Farbe) { return {Farbtabelle(Farbe, 0), Farbtabelle(Farbe, 1), Farbtabelle(Farbe, 2)}; }

int32_t FarbNummer(const Rgb& c) { return static_cast<int32_t>(Modul_Global::FarbNummerAusRGB(c.r, c.g, c.b)); }

// A channel times a factor, rounded half to even and kept within 0 … 255 (a negative target
// would otherwise give colour numbers outside the colour table).
double Skaliert(double Kanal, double Faktor) { return std::clamp(std::nearbyint(Kanal * Faktor), 0.0, 255.0); }

Rgb Skaliert(const Rgb& c, double Faktor) { return {Skaliert(c.r, Faktor), Skaliert(c.g, Faktor), Skaliert(c.b, Faktor)}; }

long Helligkeit(const LaserPoint& p) {
    const Rgb c = Farben(p.Farbe);
    return std::lround(std::nearbyint(c.r)) + std::lround(std::nearbyint(c.g)) + std::lround(std::nearbyint(c.b));
}

bool GleicheLage(const LaserPoint& a, const LaserPoint& b) { return a.X == b.X && a.Y == b.Y; }

vb::VBArray<LaserPoint> AlsListe(const std::vector<LaserPoint>& punkte) {
    vb::VBArray<LaserPoint> liste(0, static_cast<long>(punkte.size()) - 1);
    std::copy(punkte.begin(), punkte.end(), liste.begin());
    return liste;
}

// The frame clipboard's first entry, created when the clipboard has none.
FigureFrame& ErsterZwischenablageFrame() {
    if (!FrameZwischenablage.IsDimensioned() || FrameZwischenablage.LBound() > 0 || FrameZwischenablage.UBound() < 0)
        FrameZwischenablage.ReDim(0, 0);
    return FrameZwischenablage(0);
}

// What the three brightness corrections share: an undo step, `korrigieren` on every frame of
// the edited figure that has points, then message 1011. Nothing happens without a figure.
template <class F>
void HelligkeitKorrigieren(FrmHaupt& haupt, F&& korrigieren) {
    if (Tracks(EditorSpur).Figur < 0) return;
    haupt.WriteUndo();
    for (FigureFrame& frame : BearbeiteteFigur().Frames)
        if (frame.Punkte.UBound() >= 1) korrigieren(frame);
    rt::MsgBox(MessageTable(Sprache, 1011));
}

} // namespace

void FrmHaupt::JedenZweitenFrameVerwerfen() {
    rt::ErrorTrap trap("JedenZweitenFrameVerwerfen", "frmHaupt");
    trap.Run([&] {
        const long letzter = BearbeiteteFigur().Frames.UBound();
        // A figure of one frame has no second frame to drop, and keeps at least one frame.
        if (letzter >= 1) {
            vb::VBArray<FigureFrame> behalten(0, (letzter + 1) / 2 - 1);
            long k = 0;
            for (long f = 0; f <= letzter; ++f) {
                Modul_Global::FortschrittAnzeigen(f, letzter);
                if (f % 2 != 0) behalten(k++) = BearbeiteteFigur().Frames(f);
                rt::DoEvents();
            }
            FrameZwischenablage = std::move(behalten);
            BearbeiteteFigur().Frames.ReDim(0, FrameZwischenablage.UBound());
            for (long f = 0; f <= FrameZwischenablage.UBound(); ++f) {
                Modul_Global::FortschrittAnzeigen(f, FrameZwischenablage.UBound());
                BearbeiteteFigur().Frames(f) = FrameZwischenablage(f);
            }
        }
        Modul_Global::FortschrittAnzeigen(1, 1);
    });
}

void FrmHaupt::FarbenAuf_QD_FarbenAendern() {
    rt::ErrorTrap trap("FarbenAuf_QD_FarbenAendern", "frmHaupt");
    trap.Run([&] {
        const long letzter = BearbeiteteFigur().Frames.UBound();
        for (long f = 0; f <= letzter; ++f) {
            for (LaserPoint& p : BearbeiteteFigur().Frames(f).Punkte) p.Farbe = FarbNummer(Farben(p.Farbe));
            Modul_Global::FortschrittAnzeigen(f, letzter);
            rt::DoEvents();
        }
        // The figure keeps its look: the standard table holds the new numbers' colours.
        cmdNewFarbpalette_Click();
        Modul_Global::FortschrittAnzeigen(1, 1);
    });
}

void FrmHaupt::BlankingAbständeVergrössern() {
    rt::ErrorTrap trap("BlankingAbst\xE4ndeVergr\xF6ssern", "frmHaupt");
    trap.Run([&] {
        const long letzter = BearbeiteteFigur().Frames.UBound();
        std::vector<LaserPoint> s;
        for (long f = 0; f <= letzter; ++f) {
            Modul_Global::FortschrittAnzeigen(f, letzter);
            FigureFrame& frame = BearbeiteteFigur().Frames(f);
            const vb::VBArray<LaserPoint>& p = frame.Punkte;
            const long n = p.UBound();
            s.clear();
            s.push_back(p(0));
            for (long i = 1; i <= n - 1; ++i) {
                // Of three neighbours of one brightness at three places, the middle one goes
                // when its index is odd: every second point of such a run.
                const bool gleichHell = Helligkeit(p(i - 1)) == Helligkeit(p(i)) && Helligkeit(p(i)) == Helligkeit(p(i + 1));
                const bool getrennt = !GleicheLage(p(i - 1), p(i)) && !GleicheLage(p(i), p(i + 1)) &&
                                      !GleicheLage(p(i - 1), p(i + 1));
                if (i % 2 == 0 || !(gleichHell && getrennt)) s.push_back(p(i));
            }
            s.push_back(p(n));
            frame.Punkte = AlsListe(s);
        }
        // The clipboard's first entry served as the scratch list.
        if (!s.empty()) ErsterZwischenablageFrame().Punkte = AlsListe(s);
        Modul_Global::FortschrittAnzeigen(1, 1);
    });
}

void FrmHaupt::NormalisiereRGB_Punkt(int16_t max_helligkeit) {
    rt::ErrorTrap trap("NormalisiereRGB_Punkt", "frmHaupt");
    trap.Run([&] {
        HelligkeitKorrigieren(*this, [&](FigureFrame& frame) {
            for (LaserPoint& p : frame.Punkte) {
                const Rgb c = Farben(p.Farbe);
                if (!c.Leuchtet()) continue;
                const double m = std::nearbyint(c.Max());
                if (m <= 0) continue;  // too dark to tell a factor
                p.Farbe = FarbNummer(Skaliert(c, max_helligkeit / m));
            }
        });
    });
}

void FrmHaupt::SetzeMinimumRGBWert_Punkt(int16_t min_helligkeit) {
    rt::ErrorTrap trap("SetzeMinimumRGBWert_Punkt", "frmHaupt");
    trap.Run([&] {
        HelligkeitKorrigieren(*this, [&](FigureFrame& frame) {
            for (LaserPoint& p : frame.Punkte) {
                Rgb c = Farben(p.Farbe);
                if (!c.Leuchtet()) continue;
                double m = 256;
                for (double kanal : {c.r, c.g, c.b})
                    if (kanal > 0) m = std::min(m, kanal);
                if (m < min_helligkeit) c = Skaliert(c, min_helligkeit / m);
                p.Farbe = FarbNummer(c);
            }
        });
    });
}

void FrmHaupt::NormalisiereRGB_Frame(int16_t max_helligkeit) {
    rt::ErrorTrap trap("NormalisiereRGB_Frame", "frmHaupt");
    trap.Run([&] {
        HelligkeitKorrigieren(*this, [&](FigureFrame& frame) {
            double hellster = 0;
            for (const LaserPoint& p : frame.Punkte) hellster = std::max(hellster, Farben(p.Farbe).Max());
            if (hellster <= 0) return;  // no lit point
            const double faktor = max_helligkeit / hellster;
            for (LaserPoint& p : frame.Punkte) p.Farbe = FarbNummer(Skaliert(Farben(p.Farbe), faktor));
        });
    });
}
