// Frame equalisation for the colour chase: a frame with too few listed points gets new points
// in the middle of its longest segment until it has as many as the fullest frame. A new point
// lies on the segment it splits and takes the colour and status of the segment's end, so the
// drawn shape stays as it was.
#include "editor/import/ColourChase.h"

#include "editor/core/Globals.h"
#include "editor/core/ProgressWindow.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>

namespace Farbdurchlauf {

bool Sichtbar(const LaserPoint& p) {
    return Farbtabelle(p.Farbe, 0) + Farbtabelle(p.Farbe, 1) + Farbtabelle(p.Farbe, 2) > 0;
}

int16_t HalbeStreckenLaenge(const LaserPoint& von, const LaserPoint& bis) {
    const double dx = bis.X * 0.5 - von.X * 0.5;
    const double dy = bis.Y * 0.5 - von.Y * 0.5;
    return vb::CInt(std::sqrt(dx * dx + dy * dy));
}

void PunktEinfuegen(vb::VBArray<LaserPoint>& punkte, long a) {
    const long letzter = punkte.UBound();
    if (a < punkte.LBound() + 1 || a > letzter + 1) vb::Raise(vb::ErrSubscriptOutOfRange);
    punkte.ReDimPreserve(punkte.LBound(), letzter + 1);
    for (long i = letzter; i >= a; --i) punkte(i + 1) = punkte(i);
    LaserPoint& neu = punkte(a);
    const LaserPoint& vorher = punkte(a - 1);
    neu.X = vb::CInt(neu.X * 0.5 + vorher.X * 0.5);
    neu.Y = vb::CInt(neu.Y * 0.5 + vorher.Y * 0.5);
}

std::vector<int32_t> SichtbarePunkte(const vb::VBArray<LaserPoint>& punkte) {
    std::vector<int32_t> liste;
    for (long i = punkte.LBound(); i <= punkte.UBound(); ++i)
        if (Sichtbar(punkte(i))) liste.push_back(static_cast<int32_t>(i));
    return liste;
}

namespace {

// Progress f of the figure's last frame, always without a caption.
void AngleichFortschritt(long f, long letzterFrame) {
    Modul_Global::FortschrittAnzeigen(static_cast<double>(f), static_cast<double>(letzterFrame), "");
}

} // namespace

bool SichtbareAngleichen(Figure& quelle, IndexTabelle& tabelle, Schritte& schritt) {
    rt::DoEvents();
    const long letzterFrame = quelle.Frames.UBound();
    tabelle.assign(static_cast<std::size_t>(letzterFrame + 1), {});
    std::size_t maximum = 0;
    for (long f = 0; f <= letzterFrame; ++f) {
        schritt([&] { tabelle[static_cast<std::size_t>(f)] = SichtbarePunkte(quelle.Frames(f).Punkte); });
        maximum = std::max(maximum, tabelle[static_cast<std::size_t>(f)].size());
    }
    // Counting every frame again after each new point, as a plain restart would, finds the
    // same frame again: the frames before it are full, the largest count does not change and
    // the new point (a copy of a visible end point) is visible. So each frame is filled in
    // turn and only its own row is counted again.
    int16_t laenge = 0;  // keeps its value when a failed measurement is skipped
    for (long f = 0; f <= letzterFrame; ++f) {
        auto& zeile = tabelle[static_cast<std::size_t>(f)];
        AngleichFortschritt(f, letzterFrame);
        while (zeile.size() < maximum) {
            vb::VBArray<LaserPoint>& punkte = quelle.Frames(f).Punkte;
            long besterPunkt = 0;
            int16_t besteLaenge = 0;
            for (int32_t a : zeile) {
                if (a == punkte.LBound()) continue;
                bool vorgaengerSichtbar = false;
                schritt([&] { vorgaengerSichtbar = Sichtbar(punkte(a - 1)); });
                if (!vorgaengerSichtbar) continue;
                schritt([&] { laenge = HalbeStreckenLaenge(punkte(a - 1), punkte(a)); });
                if (laenge > besteLaenge) {
                    besterPunkt = a;
                    besteLaenge = laenge;
                }
            }
            if (besterPunkt == 0) {
                rt::MsgBox(MessageTable(Sprache, 1037), rt::vbOKOnly);
                Modul_Global::FortschrittAnzeigen(1, 1, "");
                Modul_Global::EnableForms();
                return false;
            }
            schritt([&] { PunktEinfuegen(punkte, besterPunkt); });
            schritt([&] { zeile = SichtbarePunkte(punkte); });
            rt::DoEvents();
            AngleichFortschritt(f, letzterFrame);
        }
    }
    return true;
}

void AllePunkteAngleichen(Figure& quelle, Schritte& schritt) {
    const long letzterFrame = quelle.Frames.UBound();
    long ziel = 0;
    for (long f = 0; f <= letzterFrame; ++f) ziel = std::max(ziel, quelle.Frames(f).Punkte.UBound());
    int16_t laenge = 0;  // keeps its value when a failed measurement is skipped
    for (long f = 0; f <= letzterFrame; ++f) {
        AngleichFortschritt(f, letzterFrame);
        vb::VBArray<LaserPoint>& punkte = quelle.Frames(f).Punkte;
        while (punkte.UBound() < ziel) {
            long besterPunkt = 1;
            int16_t besteLaenge = 0;
            for (long i = 2; i <= punkte.UBound(); ++i) {
                schritt([&] { laenge = HalbeStreckenLaenge(punkte(i - 1), punkte(i)); });
                if (laenge > besteLaenge) {
                    besterPunkt = i;
                    besteLaenge = laenge;
                }
            }
            schritt([&] { PunktEinfuegen(punkte, besterPunkt); });
        }
    }
}

} // namespace Farbdurchlauf
