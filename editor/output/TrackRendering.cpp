// The first stage of the output pipeline: the three tracks of one side, transformed by their
// effect values and figure parameters, coloured for each output the side feeds and appended
// to those outputs' point lists. Runs 16 times a pass: nothing here allocates per point.
#include "editor/canvas/ColourTable.h"
#include "editor/core/ShowData.h"
#include "editor/import/Modul_HSV_Pango.h"
#include "editor/live/LiveValues.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/EffectState.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double H = 32767;
constexpr double kGradInRad = 0.017453292519943278;
// Copies per axis are counted in a byte.
constexpr double kMaxKopien = 255;
// Dark start and end points beyond what a list can hold are not counted out one by one.
constexpr double kMaxDunkelPunkte = OutputPointTabelle::kObergrenze + 1;

// Rounded to the nearest whole number, halves to even.
inline double Runde(double x) { return std::nearbyint(x); }

// A level converted to a byte: outside 0 … 255 is the overflow error.
inline int16_t Pegel(double x) {
    x = std::nearbyint(x);
    if (!(x >= 0 && x <= 255)) throw vb::VbError(vb::ErrOverflow);
    return static_cast<int16_t>(x);
}

// What one routed output needs per point, read once per call.
struct Ausgabe {
    long o = 0;
    OutputPoint* liste = nullptr;
    double groesseX = 1, groesseY = 1;
    bool alleFarben = false;
    bool vorhanden[3] = {false, false, false};
    bool fehlt[3] = {false, false, false};  // slope exactly 0
    double offset[3] = {0, 0, 0};
    bool hellste = true;
    bool cymGrenze = false;
    double F = 1;
    double startPunkte = 0, endPunkte = 0;
};

// Appends one point to an output's list; beyond the list's bound the point is dropped.
inline void Anhaengen(const Ausgabe& a, const OutputPoint& p) {
    int16_t& anzahl = OutputPointCount(a.o);
    if (anzahl >= OutputPointTabelle::kObergrenze) {
        if (!PunktUeberlaufGemeldet) {
            PunktUeberlaufGemeldet = true;
            diag::Log("AusgabeRoutiene: more than " + std::to_string(OutputPointTabelle::kObergrenze) +
                      " points on output " + std::to_string(a.o) + " in one pass; the rest are dropped");
        }
        return;
    }
    ++anzahl;
    a.liste[anzahl] = p;
}

inline void DunklePunkte(const Ausgabe& a, double anzahl, int32_t x, int32_t y) {
    OutputPoint dunkel;
    dunkel.X = x;
    dunkel.Y = y;
    dunkel.Strecke = true;
    for (double k = 1; k <= anzahl; ++k) Anhaengen(a, dunkel);
}

// Sign and offset of copy i of N along one axis.
inline void KopiePlatz(double N, int i, double& vorzeichen, double& versatz) {
    const bool gerade = std::trunc(Runde(N) / 2) == N / 2;
    if (gerade) {
        vorzeichen = i % 2 == 1 ? -1 : 1;
        versatz = (i + 1) / 2 - 0.5;
    } else {
        vorzeichen = i == 1 ? 0 : (i % 2 == 1 ? -1 : 1);
        versatz = i / 2;
    }
}

rt::ErrorTrap& Fehlerfalle() {
    static rt::ErrorTrap trap = [] {
        rt::ErrorTrap t("AusgabeRoutine", "frmHaupt");
        t.QuietOn({53}).OnAnswer([](int antwort) { frmHaupt.Antwortdbl = antwort; });
        return t;
    }();
    return trap;
}

} // namespace

void FrmHaupt::AusgabeRoutiene(int16_t SpurSeiteOUT) {
    rt::ErrorTrap& trap = Fehlerfalle();
    trap.Run([&] {
        const long s = SpurSeiteOUT;
        if (s < 0 || s > 15) throw vb::VbError(vb::ErrSubscriptOutOfRange);

        Ausgabe ausgaben[16];
        int anzahlAusgaben = 0;
        for (long o = 0; o <= 15; ++o) {
            if (!SideRouting(o, s)) continue;
            Ausgabe& a = ausgaben[anzahlAusgaben++];
            a.o = o;
            a.liste = OutputPoints.Liste(o);
            a.groesseX = Geometriekorrektur(o).ShowGroeseX;
            a.groesseY = Geometriekorrektur(o).ShowGroeseY;
            a.alleFarben = Steigung(o, 0) * Steigung(o, 1) * Steigung(o, 2) > 0;
            for (int c = 0; c <= 2; ++c) {
                a.vorhanden[c] = Steigung(o, c) > 0;
                a.fehlt[c] = Steigung(o, c) == 0;
                a.offset[c] = Offset(o, c);
            }
            a.hellste = IntensitaetGleichHellsteFarbe(o);
            const int16_t M = MaximalCYMPower(o);
            a.cymGrenze = M != 765;
            // Outside 0 … 765 the limit could only brighten beyond a byte: kept within.
            a.F = std::clamp(M == 0 ? 0.0 : 1 / (765.0 / M), 0.0, 1.0);
            a.startPunkte = std::min(MinimumFrameStartPunkte(o), kMaxDunkelPunkte);
            a.endPunkte = std::min(MinimumFrameEndPunkte(o), kMaxDunkelPunkte);
        }
        const auto alleVoll = [&] {
            for (int k = 0; k < anzahlAusgaben; ++k)
                if (OutputPointCount(ausgaben[k].o) < OutputPointTabelle::kObergrenze) return false;
            return true;
        };
        const long farbObergrenze = std::min(Farbtabelle.UBound(1), AusgabeFarbtabelleTabelle::kFarbObergrenze);
        const long farbUntergrenze = std::max(Farbtabelle.LBound(1), AusgabeFarbtabelleTabelle::kFarbUntergrenze);
        const int32_t hsvWinkel = LiveShowHSVWinkel;
        bool verlassen = false;

        for (long t = 3 * s; t <= 3 * s + 2 && !verlassen; ++t) {
            AktuelleSpur = static_cast<int16_t>(t);
            TrackState& spur = Tracks(t);
            if (spur.Figur == -1) continue;
            if (spur.Figur < Figures.LBound() || spur.Figur > Figures.UBound()) continue;
            const Figure& figur = Figures(spur.Figur);
            const auto P = [&](long k) { return figur.Params(k); };
            OptimiceEckpunkte = P(398) != 0;
            Softcolor = P(397) != 0;
            const int16_t n = Funktion_Punktzahl(spur.Figur, spur.Frame);
            if (n <= 0) continue;
            if (anzahlAusgaben == 0) continue;  // nothing would be appended
            const auto& punkte = figur.Frames(spur.Frame).Punkte;

            // Effect values, parameters and angles of this track.
            double V[17];
            for (int k = 0; k <= 16; ++k) V[k] = TrackEffects(t, k);
            const double D = SpurPerspektive(t);
            const double p164 = P(164), p167 = P(167), p180 = P(180), p181 = P(181), p182 = P(182);
            const double p183 = P(183), p184 = P(184), p185 = P(185), p186 = P(186);
            const bool drehen = V[1] != 0;
            const double cosA = std::cos(V[1] * kGradInRad), sinA = std::sin(V[1] * kGradInRad);
            const double drehX = V[9] * H, drehY = V[10] * H;
            const double stauchX = V[7] * H, stauchY = V[8] * H;
            const double schiebX = 2 * H * V[11], schiebY = 2 * H * V[12];
            const double cosZ = std::cos(V[16] * kGradInRad), sinZ = std::sin(V[16] * kGradInRad);
            const double cosX = std::cos(V[14] * kGradInRad), sinX = std::sin(V[14] * kGradInRad);
            const double cosY = std::cos(V[15] * kGradInRad), sinY = std::sin(V[15] * kGradInRad);
            const double w[3] = {(V[4] + 1) / 2, (V[5] + 1) / 2, (V[6] + 1) / 2};
            const bool ungewichtet = w[0] * w[1] * w[2] == 1;
            const double kopienX = std::min(p180, kMaxKopien), kopienY = std::min(p181, kMaxKopien);
            const bool eck = OptimiceEckpunkte, soft = Softcolor;

            int i = 1, j = 1;
            for (;;) {
                double vzX, vsX, vzY, vsY;
                KopiePlatz(p180, i, vzX, vsX);
                KopiePlatz(p181, j, vzY, vsY);
                for (long p = 1; p <= n && !verlassen; ++p) {
                    const bool weiter = trap.Step([&] {
                        const LaserPoint& lp = punkte(p);
                        double X = lp.X, Y = lp.Y, Z = 0;
                        double vis = 1;
                        if (drehen) {
                            const double X0 = X - drehX, Y0 = Y - drehY;
                            X = X0 * cosA + Y0 * sinA + drehX;
                            Y = -X0 * sinA + Y0 * cosA + drehY;
                        }
                        X = (X - stauchX) * V[2] + stauchX;
                        Y = (Y - stauchY) * V[3] + stauchY;
                        X = X * V[0] / 127 + schiebX;
                        Y = Y * V[0] / 127 + schiebY;
                        if (p167 != 0 && lp.Farbe > 0) {
                            if ((p167 == 1 && Y + 32767 > 32767) || (p167 == 2 && Y + 32767 < 32767) ||
                                (p167 == 3 && X + 32767 < 32767) || (p167 == 4 && X + 32767 > 32767))
                                vis = 0;
                        }
                        if (p185 == 1 && vzX == -1) X = -X;
                        if (p186 == 1 && vzY == -1) Y = -Y;
                        X = X * p182 / 100 + vzX * vsX * p183;
                        Y = Y * p182 / 100 + vzY * vsY * p184;
                        double x2 = X * cosZ + Y * sinZ;
                        double y2 = -X * sinZ + Y * cosZ;
                        X = x2;
                        Y = y2;
                        const double z2 = Z * cosX + Y * sinX;
                        Y = -Z * sinX + Y * cosX;
                        Z = z2;
                        x2 = X * cosY - Z * sinY;
                        Z = X * sinY + Z * cosY;
                        X = x2;
                        // A point in the eye's plane cannot be projected: it stays dark.
                        if (Z + D == 0) {
                            vis = 0;
                        } else {
                            X = X * D / (Z + D);
                            Y = Y * D / (Z + D);
                        }
                        // A colour number outside the tables shows dark.
                        const long farbe = lp.Farbe;
                        const bool farbeGueltig = farbe >= farbUntergrenze && farbe <= farbObergrenze;

                        for (int k = 0; k < anzahlAusgaben; ++k) {
                            const Ausgabe& a = ausgaben[k];
                            double Xo = X * a.groesseX, Yo = Y * a.groesseY;
                            // Visibility stays between 0 and 1 whatever factor a figure holds.
                            const auto begrenzt = [&] { vis = std::clamp(Runde(vis * p164), 0.0, 1.0); };
                            if (Xo > 32767) Xo = 32767, begrenzt();
                            if (Xo < -32768) Xo = -32768, begrenzt();
                            if (Yo > 32767) Yo = 32767, begrenzt();
                            if (Yo < -32768) Yo = -32768, begrenzt();

                            int16_t R = 0, G = 0, B = 0;
                            if (farbeGueltig) {
                                if (a.alleFarben) {
                                    const double* zeile = AusgabeFarbtabelle.Zeile(a.o, farbe);
                                    if (ungewichtet) {
                                        R = Pegel(zeile[0]), G = Pegel(zeile[1]), B = Pegel(zeile[2]);
                                    } else {
                                        R = Pegel(w[0] * zeile[0]), G = Pegel(w[1] * zeile[1]), B = Pegel(w[2] * zeile[2]);
                                    }
                                } else {
                                    // The missing channels are mixed into those the laser has.
                                    double summe[3] = {0, 0, 0}, anzahl[3] = {0, 0, 0};
                                    for (int c = 0; c <= 2; ++c) {
                                        const int16_t v = Pegel(w[c] * Farbtabelle(farbe, c));
                                        if (a.vorhanden[c]) {
                                            summe[c] += v;
                                            anzahl[c] += 1;
                                        } else if (v > 0) {
                                            for (int d = 0; d <= 2; ++d)
                                                if (d != c) summe[d] += v, anzahl[d] += 1;
                                        }
                                    }
                                    int16_t pegel[3];
                                    for (int c = 0; c <= 2; ++c) {
                                        pegel[c] = anzahl[c] == 0 ? 0 : Pegel(summe[c] / anzahl[c]);
                                        if (a.fehlt[c] || pegel[c] <= a.offset[c]) pegel[c] = 0;
                                    }
                                    R = pegel[0], G = pegel[1], B = pegel[2];
                                }
                            }
                            R = static_cast<int16_t>(R * vis);
                            G = static_cast<int16_t>(G * vis);
                            B = static_cast<int16_t>(B * vis);

                            int16_t I;
                            if (a.hellste) {
                                I = std::max({R, G, B});
                            } else {
                                I = static_cast<int16_t>(R / 5 + G / 4 + B / 3);
                                if (I > 0) I = static_cast<int16_t>(I + 56);
                            }

                            const int32_t xr = static_cast<int32_t>(Runde(Xo)), yr = static_cast<int32_t>(Runde(Yo));
                            if (p == 1) DunklePunkte(a, a.startPunkte, xr, yr);

                            if (hsvWinkel > 0) {
                                double h, sat, val;
                                uint8_t r8, g8, b8;
                                Modul_HSV_Pango::Bestimme_HSV(static_cast<uint8_t>(R), static_cast<uint8_t>(G),
                                                              static_cast<uint8_t>(B), h, sat, val);
                                Modul_HSV_Pango::HSVnachRGB(hsvWinkel + h, sat, val, r8, g8, b8);
                                R = r8, G = g8, B = b8;
                            }
                            if (a.cymGrenze) {
                                double h, sat, val;
                                Modul_HSV_Pango::Bestimme_HSV(static_cast<uint8_t>(R), static_cast<uint8_t>(G),
                                                              static_cast<uint8_t>(B), h, sat, val);
                                if (sat < 1) {
                                    const double q = (1 - a.F) * sat + a.F;
                                    R = Pegel(R * q), G = Pegel(G * q), B = Pegel(B * q);
                                }
                                const double sektor = std::trunc(Runde(h) / 120);
                                const double anteil = 1 - std::abs(h / 120 - sektor - 0.5) * 2;
                                if (anteil > 0) {
                                    const double q = 1 - (1 - a.F) * anteil;
                                    R = Pegel(R * q), G = Pegel(G * q), B = Pegel(B * q);
                                }
                            }

                            OutputPoint punkt;
                            punkt.X = xr;
                            punkt.Y = yr;
                            punkt.R = R, punkt.G = G, punkt.B = B, punkt.I = I;
                            const int status = lp.Status;
                            punkt.Farbwechsel = !soft && eck && status % 4 > 1;
                            punkt.Strecke = status % 8 <= 3;
                            punkt.Ecke = status % 2 == 1 && eck;
                            punkt.Text = status % 16 > 7;
                            punkt.SoftColor = soft;
                            Anhaengen(a, punkt);

                            if (p == n) DunklePunkte(a, a.endPunkte, xr, yr);
                        }
                    });
                    if (!weiter) verlassen = true;
                }
                if (verlassen || alleVoll()) break;
                // The next copy: along X first, then the next row along Y.
                bool naechste = false;
                if (kopienX > 1 && ++i <= kopienX) {
                    naechste = true;
                } else if (kopienY > 1 && ++j <= kopienY) {
                    i = 1;
                    naechste = true;
                }
                if (!naechste) break;
                // A dark copy-link point: the previous point of each list, unlit.
                for (int k = 0; k < anzahlAusgaben; ++k) {
                    const Ausgabe& a = ausgaben[k];
                    OutputPoint verbindung = a.liste[OutputPointCount(a.o)];
                    verbindung.R = verbindung.G = verbindung.B = verbindung.I = 0;
                    Anhaengen(a, verbindung);
                }
            }
        }
        AktuelleSpur = static_cast<int16_t>(3 * s + 3);
        if (verlassen) return;
        const int32_t maske = vb::CLng(SpurStrahlSchalter(3 * s));
        for (int k = 0; k < anzahlAusgaben; ++k) TtlWunsch(ausgaben[k].o) |= maske;
    });
}
