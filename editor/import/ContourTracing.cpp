// The vector side of bitmap tracing: the raster scan for edge pixels, the locating and the
// trace walk over the eight directions, the recursive line simplification, the clean-up of
// the point list (repeats, corners, long segments), the result previews and the run itself.
#include "editor/import/BitmapTrace.h"
#include "editor/import/frmBitmapTrace.h"

#include "editor/core/Globals.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/Winkelfunktionen.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace BitmapTrace {

TraceListe TracePunkte, KonturPunkte;
double MaxKoordinate = 0;
int32_t VerfolgtBreite = 0, VerfolgtHoehe = 0;
int16_t KonturRichtung = 0;
double KonturStartX = 0, KonturStartY = 0;
double BildpixelGroesse = 1;
float EckSchaerfe = 1.0f;
int16_t LinienInterpolation = 600;
bool AbbruchAngefordert = false;

const std::array<std::pair<int, int>, 8> Richtung = {
    {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}}};

void EreignissePassieren() {
    rt::DoEvents();
    if (AbbruchAngefordert) throw TraceAbgebrochen{};
}

namespace {

// An edge pixel's value; outside the picture nothing.
uint8_t KantenB(const Pixelbild& k, int32_t c, int32_t r) { return k.Enthaelt(c, r) ? k.At(c, r).B : 0; }
uint8_t KantenR(const Pixelbild& k, int32_t c, int32_t r) { return k.Enthaelt(c, r) ? k.At(c, r).R : 0; }


void PunktzahlZeigen() {
    // The language file keeps no leading blank: the caption's first one is put in front here.
    std::string text = MessageTable(Sprache, 1650);
    text = vb::Replace(text, "%1", std::to_string(static_cast<long>(TracePunkte.size()) - 1));
    text = vb::Replace(text, "%2", std::to_string(static_cast<long>(KonturPunkte.size()) - 1));
    frmBitmapTrace.SetCaption(" " + text);
}

int32_t LetzterIndex(const TraceListe& l) { return static_cast<int32_t>(l.size()) - 1; }

// Walks from the scan pixel to where the trace should begin: an open line's end, or the scan
// pixel itself when the walk comes back to it. A walk that has made more steps than there
// are (pixel, direction) states repeats one and would circle for ever (a loop with a tail);
// it stops where it stands after that many steps.
void OrtungsWeg(const Pixelbild& kanten, int32_t sx, int32_t sy, long schrittGrenze, int32_t& cx, int32_t& cy) {
    cx = sx;
    cy = sy;
    KonturRichtung = 4;
    for (long schritt = 0; schritt < schrittGrenze; ++schritt) {
        EreignissePassieren();
        int d = KonturRichtung - 4;
        if (d < 0) d += 8;
        bool weiter = false;
        for (int versuch = 0; versuch < 7; ++versuch) {
            if (--d < 0) d += 8;
            const int32_t nx = cx + Richtung[d].first, ny = cy + Richtung[d].second;
            if (nx == sx && ny == sy) {
                KonturRichtung = 0;
                cx = sx;
                cy = sy;
                return;
            }
            if (KantenB(kanten, nx, ny) != 0) {
                KonturRichtung = static_cast<int16_t>(d);
                cx = nx;
                cy = ny;
                weiter = true;
                break;
            }
        }
        if (!weiter) {
            KonturRichtung = static_cast<int16_t>(KonturRichtung - 4 < 0 ? KonturRichtung + 4 : KonturRichtung - 4);
            return;
        }
    }
}

// Traces one contour from the scan pixel (x, y) and appends it to the result.
void KonturAbschreiten(Pixelbild& kanten, TraceListe& Ergebnis, int32_t x, int32_t y, long schrittGrenze) {
    int32_t cx = 0, cy = 0;
    OrtungsWeg(kanten, x, y, schrittGrenze, cx, cy);
    KonturStartX = cx;
    KonturStartY = cy;
    KonturRichtung = static_cast<int16_t>(KonturRichtung + 3 > 7 ? KonturRichtung + 3 - 8 : KonturRichtung + 3);
    KonturPunkte.assign(1, TracePunkt{static_cast<int16_t>(cx), static_cast<int16_t>(cy), 0, 0, 0, 0});

    // Every step erases the pixel it leaves, so the walk ends.
    for (;;) {
        EreignissePassieren();
        int d = KonturRichtung - 4;
        if (d < 0) d += 8;
        bool gefunden = false;
        int32_t nx = 0, ny = 0;
        for (int versuch = 0; versuch < 7; ++versuch) {
            if (++d > 7) d -= 8;
            nx = cx + Richtung[d].first;
            ny = cy + Richtung[d].second;
            if (KantenR(kanten, nx, ny) != 0) {
                const BildPixel f = KonturFarbe(nx, ny);
                PunktHinzufuegen(KonturPunkte, nx, ny, f.R, f.G, f.B);
                KonturRichtung = static_cast<int16_t>(d);
                gefunden = true;
                break;
            }
        }
        if (kanten.Enthaelt(cx, cy)) {
            kanten.At(cx, cy).R = 0;
            kanten.At(cx, cy).B = 0;
        }
        if (!gefunden) break;
        cx = nx;
        cy = ny;
    }
    const int32_t startX = static_cast<int32_t>(KonturStartX), startY = static_cast<int32_t>(KonturStartY);
    const BildPixel f = KonturFarbe(startX, startY);
    PunktHinzufuegen(KonturPunkte, startX, startY, f.R, f.G, f.B);

    const int32_t m = LetzterIndex(KonturPunkte);
    if (m > 2) {
        const TracePunkt& erster = KonturPunkte[0];
        PunktHinzufuegen(Ergebnis, erster.X, erster.Y, erster.R, erster.G, erster.B);
        const int32_t t = m / 2;
        StreckeVereinfachen(Ergebnis, KonturPunkte, 0, t);
        StreckeVereinfachen(Ergebnis, KonturPunkte, t, m - 1);
    }
}

} // namespace

void KonturVerfolgen(Pixelbild& Kanten, TraceListe& Ergebnis) {
    Ergebnis.assign(1, TracePunkt{});
    const int32_t breite = Kanten.Spalten(), hoehe = Kanten.Zeilen() - 1;
    long kantenpixel = 0;
    for (int32_t r = 0; r <= hoehe; ++r)
        for (int32_t c = 0; c < breite; ++c) kantenpixel += Kanten.At(c, r).B != 0;
    const long schrittGrenze = 8 * std::max(kantenpixel, 1L);
    for (int32_t y = 1; y <= hoehe - 1; ++y) {
        Modul_Global::FortschrittAnzeigen(y / 10, hoehe / 10, "");
        EreignissePassieren();
        for (int32_t x = 1; x <= breite - 2; ++x)
            if (Kanten.At(x, y).B != 0) KonturAbschreiten(Kanten, Ergebnis, x, y, schrittGrenze);
    }
}

BildPixel KonturFarbe(int32_t c, int32_t r) {
    if (!Arbeitsbild2.Enthaelt(c, r)) return BildPixel{};
    const int32_t weite = static_cast<int32_t>(std::ceil(std::max(1.0, BildpixelGroesse)));
    // The grey weights of the filter (a scale of them: only the order counts).
    auto hell = [](const BildPixel& p) { return 21 * p.G + 15 * p.R + 35 * p.B; };
    const BildPixel eigen = Arbeitsbild2.At(c, r);
    BildPixel beste = eigen;
    int bestHell = hell(beste);
    for (int32_t y = std::max(0, r - weite); y <= std::min(Arbeitsbild2.Zeilen() - 1, r + weite); ++y)
        for (int32_t x = std::max(0, c - weite); x <= std::min(Arbeitsbild2.Spalten() - 1, c + weite); ++x) {
            const BildPixel& p = Arbeitsbild2.At(x, y);
            if (const int h = hell(p); h > bestHell) {
                beste = p;
                bestHell = h;
            }
        }
    // Under half as bright as the shape beside it, the pixel is more background than shape.
    return 2 * hell(eigen) < bestHell ? beste : eigen;
}

void PunktHinzufuegen(TraceListe& Liste, int32_t X, int32_t Y, uint8_t R, uint8_t G, uint8_t B) {
    if (X > MaxKoordinate) MaxKoordinate = X;
    if (Y > MaxKoordinate) MaxKoordinate = Y;
    Liste.push_back(TracePunkt{static_cast<int16_t>(X), static_cast<int16_t>(Y), R, G, B, 2});
    PunktzahlZeigen();
}

void StreckeVereinfachen(TraceListe& Ergebnis, const TraceListe& P, int32_t Von, int32_t Bis) {
    const double toleranz = frmBitmapTrace.SollMaxDist.value_or(0) * std::max(1.0, BildpixelGroesse);
    // The recursion, kept on a list of its own: a long contour would need as many nested
    // calls as it has points. Each entry splits at its farthest point first (left part, then
    // right part) and appends its end point last, in the order the calls would.
    struct Aufruf {
        int32_t von, bis, teilung;
        int phase; // 0 start, 1 left part done, 2 both parts done
    };
    if (Von < 0 || Bis < 0 || Von >= static_cast<int32_t>(P.size()) || Bis >= static_cast<int32_t>(P.size()))
        throw vb::VbError(vb::ErrSubscriptOutOfRange);
    std::vector<Aufruf> stapel{{Von, Bis, 0, 0}};
    while (!stapel.empty()) {
        Aufruf& a = stapel.back();
        const TracePunkt& A = P[a.von];
        const TracePunkt& E = P[a.bis];
        if (a.phase == 0) {
            const double L = std::sqrt(double(A.Y - E.Y) * (A.Y - E.Y) + double(A.X - E.X) * (A.X - E.X));
            if (L < 0.000001) {
                stapel.pop_back();
                continue;
            }
            const double nx = (E.Y - A.Y) / L, ny = (A.X - E.X) / L;
            if (a.bis - a.von > 2) {
                double weitester = 0;
                int32_t index = a.bis;
                for (int32_t i = a.von + 1; i <= a.bis; ++i) {
                    const double dist = std::fabs((P[i].X - A.X) * nx + (P[i].Y - A.Y) * ny);
                    if (dist >= weitester) {
                        weitester = dist;
                        index = i;
                    }
                }
                if (weitester > toleranz) {
                    a.phase = 1;
                    a.teilung = index;
                    const int32_t von = a.von;
                    stapel.push_back({von, index, 0, 0});
                    continue;
                }
            }
            a.phase = 2;
        }
        if (a.phase == 1) {
            a.phase = 2;
            const int32_t teilung = a.teilung, bis = a.bis;
            stapel.push_back({teilung, bis, 0, 0});
            continue;
        }
        PunktHinzufuegen(Ergebnis, E.X, E.Y, E.R, E.G, E.B);
        stapel.pop_back();
    }
}

namespace {

int KopienAmPunkt(float turn) {
    if (turn < 30) return 1;
    if (turn < 80) return static_cast<int>(vb::Int(EckSchaerfe * 3.0f)) + 1;
    if (turn < 120) return static_cast<int>(vb::Int(EckSchaerfe * 5.0f)) + 1;
    return static_cast<int>(vb::Int(EckSchaerfe * 7.0f)) + 1;
}

// The interpolation step in pixels for the picture area's size.
long InterpolationsSchritt() {
    rt::PictureBox& q = frmBitmapTrace.PicQuelle;
    q.ScaleMode(); // the window loads with its first use
    const double w = q.PixelWidth(), h = q.PixelHeight();
    const double schritt = vb::Round((w * 0.5 + h * 0.5) / 32767 * LinienInterpolation);
    return schritt < 1 ? 1 : static_cast<long>(schritt);
}

} // namespace

void PunkteNachbearbeiten(TraceListe& Q, TraceListe& H) {
    // Repeats (the split points of the simplification come twice).
    if (LetzterIndex(Q) > 1) {
        H.assign(1, Q[0]);
        for (size_t i = 1; i < Q.size(); ++i) {
            const TracePunkt &p = Q[i], &v = Q[i - 1];
            if (!(p.X == v.X && p.Y == v.Y && p.R == v.R && p.G == v.G && p.B == v.B)) H.push_back(p);
        }
        Q = H;
    }
    EreignissePassieren();

    // Corners: a point where the line turns is repeated, more the sharper the turn.
    if (LetzterIndex(Q) > 1) {
        H.assign(1, Q[0]);
        H[0].Art = 3;
        for (int32_t i = 1; i <= LetzterIndex(Q) - 1; ++i) {
            const float a1 = static_cast<float>(Winkelfunktionen::LinienWinkel(0, 0, Q[i].X - Q[i - 1].X, Q[i].Y - Q[i - 1].Y));
            const float a2 = static_cast<float>(Winkelfunktionen::LinienWinkel(0, 0, Q[i + 1].X - Q[i].X, Q[i + 1].Y - Q[i].Y));
            const float t = static_cast<float>(std::abs(vb::Mod(a1 - a2, 180)));
            for (int k = KopienAmPunkt(t); k > 0; --k) H.push_back(Q[i]);
        }
        H.push_back(Q.back());
        Q = H;
    }

    // Long segments are subdivided so that no step is much longer than the interpolation step.
    const long schritt = InterpolationsSchritt();
    H.assign(1, Q[0]);
    H[0].Art = 3;
    for (size_t i = 1; i < Q.size(); ++i) {
        const TracePunkt &a = Q[i - 1], &e = Q[i];
        const double dx = e.X - a.X, dy = e.Y - a.Y;
        const double len = std::sqrt(dx * dx + dy * dy);
        if (len > schritt) {
            const int32_t n = vb::IntDiv(len, static_cast<double>(schritt));
            for (int32_t k = 1; k <= n; ++k)
                H.push_back(TracePunkt{vb::CInt(a.X + dx / n * k), vb::CInt(a.Y + dy / n * k), e.R, e.G, e.B, 0});
        } else {
            H.push_back(e);
        }
    }
    for (TracePunkt& p : H) p.Art = 2;
    H.front().Art = 3;
    H.back().Art = 2;
    EreignissePassieren();
    Q = H;
}

TraceAbbildung Abbildung(double anteil) {
    TraceAbbildung a;
    if (VerfolgtBreite > 1 || VerfolgtHoehe > 1) {
        // Columns 0 .. Breite - 1; the area's rows are 1 .. Hoehe (row 0 lies below it). Scaled
        // by the points' own extent instead, a centred logo would land in the upper right,
        // touching the top edge.
        const double spanne = std::max(VerfolgtBreite - 1, VerfolgtHoehe - 1);
        a.k = anteil * 32767 / (spanne / 2);
        a.mitteX = (VerfolgtBreite - 1) / 2.0;
        a.mitteY = (VerfolgtHoehe + 1) / 2.0;
    } else if (MaxKoordinate != 0) {
        a.k = anteil * 32767 / (MaxKoordinate / 2);
        a.mitteX = a.mitteY = MaxKoordinate / 2;
    }
    return a;
}

void ErgebnisZeigen(const TraceListe& Q) {
    rt::PictureBox& punkte = frmBitmapTrace.PicPunkte;
    rt::PictureBox& linien = frmBitmapTrace.picErgebniss;
    // The traced area fills 90 % of the previews.
    const TraceAbbildung a = Abbildung(0.9);
    rt::ResumeNext([&] { linien.Cls(); });
    rt::ResumeNext([&] { punkte.Cls(); });
    constexpr int32_t kSprung = gfx::RGB(60, 60, 60);
    for (size_t i = 1; i < Q.size(); ++i) {
        const TracePunkt &v = Q[i - 1], &p = Q[i];
        const int32_t farbe = gfx::RGB(p.R, p.G, p.B);
        const double x1 = a.X(v.X), y1 = a.Y(v.Y), x2 = a.X(p.X), y2 = a.Y(p.Y);
        if (farbe != 0) {
            rt::ResumeNext([&] { punkte.PSet(x2, y2, farbe); });
            rt::ResumeNext([&] { linien.Line(x1, y1, x2, y2, farbe); });
        } else {
            // Blank jumps in the preview's own scale, dark grey.
            rt::ResumeNext([&] { linien.Line(x1, y1, x2, y2, kSprung); });
        }
    }
}

void KonturBildErstellen(const BildBytes& BildDaten) {
    auto fortschritt = [](int n) { Modul_Global::FortschrittAnzeigen(n, 15, ""); };
    fortschritt(1);
    frmBitmapTrace.picZwischenbild.Cls();
    frmBitmapTrace.picErgebniss.Cls();
    MaxKoordinate = 0;
    VerfolgtBreite = ErfassterBereich().Breite;
    VerfolgtHoehe = ErfassterBereich().Hoehe;
    BildpixelGroesse = std::max(1.0, frmBitmapTrace.FlaechenpixelProBildpixel());
    BildDatenKopieren(BildDaten, ErfassterBereich().Breite, Arbeitsbild1);
    Arbeitsbild2 = Arbeitsbild1;
    ZwischenbildZeigen(Arbeitsbild2);
    fortschritt(2);
    GrauwertBild(Arbeitsbild2, Arbeitsbild1);
    ZwischenbildZeigen(Arbeitsbild1);
    fortschritt(3);
    Schwellwert(Arbeitsbild1, Arbeitsbild2);
    FleckenEntfernen(Arbeitsbild2, frmBitmapTrace.FleckGroesse());
    ZwischenbildZeigen(Arbeitsbild2);
    fortschritt(4);
    KantenFilter(Arbeitsbild2, Arbeitsbild1);
    // The black bars around a picture that is not square are no part of it.
    if (frmBitmapTrace.GemalteFlaeche) KantenAusserhalbLoeschen(Arbeitsbild1, *frmBitmapTrace.GemalteFlaeche);
    fortschritt(5);
    ZwischenbildZeigen(Arbeitsbild1);
    BildDatenKopieren(BildDaten, ErfassterBereich().Breite, Arbeitsbild2);
    KonturVerfolgen(Arbeitsbild1, TracePunkte);
    fortschritt(6);
    ZwischenbildZeigen(Arbeitsbild1);
    ErgebnisZeigen(TracePunkte);
    fortschritt(7);
    PunkteNachbearbeiten(TracePunkte, KonturPunkte);
    fortschritt(8);
    ZwischenbildZeigen(Arbeitsbild1);
    ErgebnisZeigen(TracePunkte);
    PunktzahlZeigen();
    fortschritt(9);
    ZwischenbildZeigen(Arbeitsbild1);
    ErgebnisZeigen(TracePunkte);
    PunktzahlZeigen();
    Modul_Global::FortschrittAnzeigen(1, 1, "");
}

void ResetBitmapTrace() {
    TracePunkte.clear();
    KonturPunkte.clear();
    MaxKoordinate = 0;
    VerfolgtBreite = VerfolgtHoehe = 0;
    KonturRichtung = 0;
    KonturStartX = KonturStartY = 0;
    BildpixelGroesse = 1;
    EckSchaerfe = 1.0f;
    LinienInterpolation = 600;
    AbbruchAngefordert = false;
    Mittelwert = 0;
    Arbeitsbild1 = Pixelbild{};
    Arbeitsbild2 = Pixelbild{};
    ResetCapture();
}

} // namespace BitmapTrace
