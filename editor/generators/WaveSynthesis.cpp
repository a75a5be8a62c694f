// The wave model shared by the preview and the apply step, and the live preview
// (frmSinus.SinusBerechnung).
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/editing/FigureReplacement.h"
#include "editor/generators/KleisterGemeinsamerVielfacher.h"
#include "editor/generators/frmSinus.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Color.h"
#include "platform/win/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kWellePi = 3.14159265358979;

double WelleSgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Nearest whole number, halves to even (the default rounding mode).
double WelleRunden(double v) { return std::nearbyint(v); }

// A whole number in plain decimal form, however large.
std::string WelleGanz(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", std::floor(v));
    return text;
}

bool WelleAn(const rt::CheckBox& box) { return box.Value() == rt::vbChecked; }

int WelleKanal(double v) { return static_cast<int>(std::clamp(WelleRunden(v), 0.0, 255.0)); }

} // namespace

double FrmSinus::WellenWert(int art, double zeit, double periodeMs, double wellenberge, double amplitude,
                            double phase, double richtung, double x) {
    const double T = periodeMs / 1000;
    const double zeitAnteil = T > 0 ? zeit / T : 0;
    const double skala = amplitude / 32767;
    if (art == 1) {
        double phi = phase + 360 * ((32767 + richtung * x) * wellenberge * 0.5) / 32767 + 360 * zeitAnteil;
        phi = std::fmod(WelleRunden(phi), 360.0);
        if (phi < 0) phi += 360;
        phi -= 180;
        if (phi > 90) phi = 180 - phi;
        else if (phi < -90) phi = -180 - phi;
        return skala * phi / 90;
    }
    const double theta = phase * (kWellePi / 180) + 2 * kWellePi * (zeitAnteil + richtung * (x * wellenberge * 0.5 / 32767));
    return art == 2 ? skala * WelleSgn(std::sin(theta)) : skala * std::sin(theta);
}

void FrmSinus::WellenEinstellungenLesen() {
    for (int i = 0; i <= 7; ++i) {
        Neuberechnung = 0;
        Schwingungszeit[i] = scrSchwingungszeit(i).Value();
        SchwingungszeitKopie(i) = Schwingungszeit[i];
        Wellenberge[i] = scrWellenLaenge(i).Value() / 100.0;
        Amplitude[i] = scrAmplitude(i).Value();
        Phase[i] = scrPhase(i).Value();
        Richtung[i] = WelleAn(rueckwaerts(i)) ? 1 : -1;
        if (optArtSin(i).Value()) WellenArt[i] = 0;
        else if (optArtDreieck(i).Value()) WellenArt[i] = 1;
        else if (optArtRechteck(i).Value()) WellenArt[i] = 2;
    }
    BilderProSekunde = std::max(1, scrfps.Value());
    PunktDichte = std::max(1, scrPunktDichte.Value());
    for (int i = 0; i <= 7; ++i) {
        WelleAktiv[i] = 0;
        if (WelleAn(optY(i)) || WelleAn(optX(i)) || WelleAn(optR(i)) || WelleAn(optGruen(i)) || WelleAn(optB(i)))
            WelleAktiv[i] = -1;
    }
    // The loop length: the least common multiple, at least the longest period (prime factors
    // above 997 drop out of the multiple).
    KGV = KleisterGemeinsamerVielfacher::KGVBerechnen(SchwingungszeitKopie);
    for (int j = 0; j <= 7; ++j)
        if (KGV < Schwingungszeit[j]) KGV = Schwingungszeit[j];
}

double FrmSinus::WellenFrameZahl() const { return std::floor(BilderProSekunde * (KGV / 1000)); }

void FrmSinus::WellenRasterLesen() {
    Von = scrVon.Value() / 10000.0 * -32768;
    Bis = scrBis.Value() / 10000.0 * 32767;
    Schrittweite = std::floor((Bis * 0.1 - Von * 0.1) / (PunktDichte * 0.1));
    // A range shorter than the point count would give 0 and a grid that never advances.
    if (Schrittweite < 1) Schrittweite = 1;
    Positionen.clear();
    for (double x = Von; x <= Bis; x += Schrittweite) Positionen.push_back(x);
    // Every table has one entry per position; they are only ever resized together here.
    const std::size_t n = Positionen.size();
    for (auto& werte : WellenWerte) werte.resize(n, 0.0);
    for (auto* werte : {&WerteX, &WerteY, &WerteR, &WerteG, &WerteB}) werte->resize(n, 0.0);
}

FrmSinus::WellenLauf FrmSinus::WellenWerteBerechnen(bool neustartPruefen) {
    for (int i = 0; i <= 7; ++i) {
        if (neustartPruefen && Neuberechnung == -1) return WellenLauf::Neustart;
        if (WelleAktiv[i] != -1) continue;
        for (std::size_t k = 0; k < Positionen.size(); ++k) {
            WellenWerte[i][k] = WellenWert(WellenArt[i], Zeit, Schwingungszeit[i], Wellenberge[i], Amplitude[i],
                                           Phase[i], Richtung[i], Positionen[k]);
            if (WellenArt[i] == 0) rt::DoEvents();
            if (Abbruch == -1) return WellenLauf::Stopp;
        }
    }
    return WellenLauf::Weiter;
}

std::array<double, 3> FrmSinus::WellenGrundfarbe() {
    const double c = WelleRunden(frmHaupt.Farbe);
    if (!(c >= Farbtabelle.LBound(1) && c <= Farbtabelle.UBound(1))) return {0, 0, 0};
    const long zeile = static_cast<long>(c);
    return {Farbtabelle(zeile, 0), Farbtabelle(zeile, 1), Farbtabelle(zeile, 2)};
}

void FrmSinus::WellenZusammensetzen() {
    // Positionen and the tables change size together only when a frame starts, never inside
    // an event pass of this loop; the bound is read again every sample anyway.
    for (std::size_t k = 0; k < Positionen.size(); ++k) {
        const double x = Positionen[k];
        double X = WelleAn(optX_Ort) ? x : 0;
        double Y = WelleAn(optY_Ort) ? x : 0;
        const std::array<double, 3> grund = WellenGrundfarbe();
        double R = grund[0], G = grund[1], B = grund[2];
        for (int j = 0; j <= 7; ++j) {
            if (WelleAktiv[j] != -1) continue;
            const double w = WellenWerte[j][k];
            if (WelleAn(optR(j))) R += w * 255;
            if (WelleAn(optGruen(j))) G += w * 255;
            if (WelleAn(optB(j))) B += w * 255;
            // A square wave's jump is drawn dark; the first sample has nothing to jump from.
            const bool kante = k > 0 && WellenArt[j] == 2 && WelleSgn(w) != WelleSgn(WellenWerte[j][k - 1]);
            if (WelleAn(optY(j))) {
                if (kante) R = G = B = 0;
                Y += w * 32767;
            }
            if (WelleAn(optX(j))) {
                if (kante) R = G = B = 0;
                X += w * 32767;
            }
        }
        X += scrOffset(0).Value();
        Y += scrOffset(1).Value();
        WerteY[k] = std::clamp(Y, -32768.0, 32767.0);
        WerteX[k] = std::clamp(X, -32768.0, 32767.0);
        WerteR[k] = std::clamp(R, 0.0, 255.0);
        WerteG[k] = std::clamp(G, 0.0, 255.0);
        WerteB[k] = std::clamp(B, 0.0, 255.0);
        MaxR = std::max(MaxR, WerteR[k]);
        MaxG = std::max(MaxG, WerteG[k]);
        MaxB = std::max(MaxB, WerteB[k]);
        rt::DoEvents();
    }
}

int32_t FrmSinus::WellenFarbe(std::size_t k) const {
    return gfx::RGB(WelleKanal(WerteR[k] * 255 / MaxR), WelleKanal(WerteG[k] * 255 / MaxG),
                    WelleKanal(WerteB[k] * 255 / MaxB));
}

namespace {

double WelleUhr() {
    Stoppuhr.Halt();
    return Stoppuhr.RunTime();
}

} // namespace

void FrmSinus::SinusBerechnung() {
    Positionen.clear();
    for (auto& werte : WellenWerte) werte.clear();
    for (auto* werte : {&WerteX, &WerteY, &WerteR, &WerteG, &WerteB}) werte->clear();
    bool gewartet = false;
    Modul_Global::Warte(100);
    {
        // The preview runs on an emptied working figure (as the apply button's run): one Undo
        // brings it back, or, where no undo step can be kept, its unsaved changes are asked
        // about first. Cancelled, no preview runs.
        FigurErsetzen ersetzen(0, FigurErsetzen::Art::Bearbeiten);
        if (!ersetzen.Weiter()) {
            cmdBerechne.SetCaption(MessageTable(Sprache, 279));
            return;
        }
        frmHaupt.cmdNeu_Click();
    }

    for (;;) {  // (re)start: fresh settings, loop length and clock
        Modul_Global::Warte(100);
        WellenEinstellungenLesen();
        double uhr = WelleUhr();
        bool neustart = false;
        while (!neustart) {  // one pass over the loop
            const std::array<double, 3> grund = WellenGrundfarbe();
            picfarbe.SetBackColor(gfx::RGB(WelleKanal(grund[0]), WelleKanal(grund[1]), WelleKanal(grund[2])));
            MaxR = MaxG = MaxB = 1;
            const double frames = WellenFrameZahl();
            for (Zeit = 0; Zeit <= KGV / 1000; Zeit += 1 / BilderProSekunde) {
                const double ziel = uhr + 1000 / BilderProSekunde;
                SetCaption(" Frame:" + WelleGanz(BilderProSekunde * Zeit) + " / " + WelleGanz(frames));
                lblWarnung.SetVisible(frames > 1000 ? !lblWarnung.Visible() : false);
                WellenRasterLesen();
                const WellenLauf lauf = WellenWerteBerechnen(true);
                if (lauf == WellenLauf::Stopp) {
                    lblWarnung.SetVisible(false);
                    return;
                }
                if (lauf == WellenLauf::Neustart) {
                    neustart = true;
                    break;
                }
                WellenZusammensetzen();
                if (!WelleAn(NormalisiereFarbe)) MaxR = MaxG = MaxB = 255;

                // Rays from the centre to every sample, then the curve through them.
                if (WelleAn(Anzeige)) picSinus.Cls();
                double vorX = 0, vorY = 0;
                for (std::size_t k = 0; k < Positionen.size(); ++k) {
                    if (WelleAn(Anzeige)) picSinus.Line(0, 0, static_cast<float>(WerteX[k]), static_cast<float>(WerteY[k]), WellenFarbe(k));
                    vorX = static_cast<float>(WerteX[k]);
                    vorY = static_cast<float>(WerteY[k]);
                    if (Abbruch == -1) {
                        lblWarnung.SetVisible(false);
                        return;
                    }
                }
                for (std::size_t k = 0; k < Positionen.size(); ++k) {
                    const double x = static_cast<float>(WerteX[k]), y = static_cast<float>(WerteY[k]);
                    if (!WelleAn(Shutter) && k != 0) picSinus.Line(vorX, vorY, x, y, WellenFarbe(k));
                    vorX = x;
                    vorY = y;
                    if (Abbruch == -1) {
                        lblWarnung.SetVisible(false);
                        return;
                    }
                }

                // Pacing on the stopwatch: the window stays responsive while the frame waits;
                // a late frame is not made up.
                for (;;) {
                    uhr = WelleUhr();
                    if (!(uhr < ziel)) break;
                    rt::DoEvents();
                    Label7.SetCaption(MessageTable(Sprache, 1649));
                    gewartet = true;
                    uhr = WelleUhr();
                    if (uhr < ziel) rt::SleepUntilNextEvent(win::Clock::MsToNs(ziel - uhr) + 1);
                }
                if (!gewartet) Label7.SetCaption(MessageTable(Sprache, 1659));
                else gewartet = false;
                // A stop clicked while the frame waited ends here, before the next frame's
                // caption would cover the stopped caption the button just set.
                if (Abbruch == -1) {
                    lblWarnung.SetVisible(false);
                    return;
                }
            }
            if (neustart) break;
            if (WelleAn(Anzeige)) picSinus.SetBackColor(gfx::RGB(255, 0, 0));
            Modul_Global::Warte(10);
            if (WelleAn(Anzeige)) picSinus.SetBackColor(0);
        }
    }
}
