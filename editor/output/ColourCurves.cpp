// The per-output routed colour tables and colour curves, and the spline they are built with.
#include "editor/output/ColourCurves.h"

#include "editor/canvas/ColourTable.h"
#include "editor/core/ShowData.h"
#include "editor/import/Spline.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <utility>
#include <vector>

vb::VBArray2<uint8_t> KennlinieR(0, 15, 0, 255);
vb::VBArray2<uint8_t> KennlinieG(0, 15, 0, 255);
vb::VBArray2<uint8_t> KennlinieB(0, 15, 0, 255);
vb::VBArray<float> StuetzstellenX;
vb::VBArray<float> StuetzstellenY;
vb::VBArray<float> KurvenX;
vb::VBArray<float> KurvenWerte;

void ResetColourCurves() {
    KennlinieR.Clear();
    KennlinieG.Clear();
    KennlinieB.Clear();
    StuetzstellenX.Erase();
    StuetzstellenY.Erase();
    KurvenX.Erase();
    KurvenWerte.Erase();
    FarbkorrekturenVergessen();
}

namespace {

// Divisions of the spline raise the language's error instead of giving infinities.
float Teile(float a, float b) {
    if (b == 0) throw vb::VbError(a == 0 ? vb::ErrOverflow : vb::ErrDivisionByZero);
    return a / b;
}

} // namespace

namespace Spline {

bool Splines(const vb::VBArray<float>& x, const vb::VBArray<float>& y) {
    bool ergebnis = false;
    auto fehler = rt::Guard([&] {
        const long n = x.UBound();
        vb::VBArray<float> a(1, n), b(1, n), c(1, n), d(1, n), h(1, n), alpha(1, n), l(1, n), mu(1, n), z(1, n);
        for (long j = 1; j <= n; ++j) a(j) = y(j);
        for (long j = 1; j <= n - 1; ++j) h(j) = x(j + 1) - x(j);
        for (long j = 2; j <= n - 1; ++j)
            alpha(j) = Teile(3 * (a(j + 1) * h(j - 1) - a(j) * (x(j + 1) - x(j - 1)) + a(j - 1) * h(j)),
                             h(j - 1) * h(j));
        l(1) = 1;
        mu(1) = 0;
        z(1) = 0;
        for (long j = 2; j <= n - 1; ++j) {
            l(j) = 2 * (x(j + 1) - x(j - 1)) - h(j - 1) * mu(j - 1);
            mu(j) = Teile(h(j), l(j));
            z(j) = Teile(alpha(j) - h(j - 1) * z(j - 1), l(j));
        }
        l(n) = 1;
        z(n) = 0;
        c(n) = 0;
        for (long k = n - 1; k >= 1; --k) {
            c(k) = z(k) - mu(k) * c(k + 1);
            b(k) = Teile(a(k + 1) - a(k), h(k)) - h(k) * (c(k + 1) + 2 * c(k)) / 3;
            d(k) = Teile(c(k + 1) - c(k), 3 * h(k));
        }
        SplineAnzahl[0] = static_cast<int16_t>(n);
        SplineAnzahl[1] = static_cast<int16_t>(KurvenX.UBound());
        ergebnis = Ausgabe(x, a, b, c, d, SplineAnzahl);
    });
    if (!fehler) return ergebnis;
    rt::Err().Set(*fehler);
    frmStartFenster.HideForMessage();
    rt::MsgBox("Fehler # Fehler in modul Splines function Splines");
    return false;
}

} // namespace Spline

namespace {

// The three pictures belong to the colour page, which shows one output (HardwareNr): a build
// of any other output leaves them alone. A page that showed the curves of whichever output was
// corrected last drew the straight lines of output P over output A's stored curves after every
// correction of all sixteen (a main window resize rebuilds the colour table).
bool SeitenAusgabe(int16_t HardwareNummer) { return HardwareNummer == formOptionen.HardwareNr; }

// While a KennlinienSammlung is alive, the curves are drawn once, at its end: each drawing
// starts with Cls on the same three pictures, so only the last one's is left anyway, and a
// correction of all sixteen outputs spent most of its time clearing and plotting pictures
// nobody saw.
int sammlungen = 0;
int16_t gesammelteAusgabe = -1;

// What the three pictures are to show: cleared, then the first `punkte` points (level i of
// red, green, blue in turn) of the curves as they stood when the drawing was asked for.
struct Kennlinienbild {
    int16_t ausgabe = -1;
    int punkte = 0;
    uint8_t wert[256 * 3];
};

void Malen(const Kennlinienbild& bild) {
    constexpr int32_t farben[3] = {255, 65280, 16711680};
    for (int k = 0; k <= 2; ++k) formOptionen.picKennlinie(k).Cls();
    for (int p = 0; p < bild.punkte; ++p) formOptionen.picKennlinie(p % 3).PSet(p / 3, bild.wert[p], farben[p % 3]);
}

// While the options window is not shown, the pictures are drawn when it next is (its
// Activate): a palette or an ILDA load corrects every output, and clearing and plotting
// three pictures nobody sees cost more than the correction. The values are taken when the
// drawing is asked for, so the window shows what it would have shown.
bool bildOffen = false;
Kennlinienbild offenesBild;

void KennlinienZeichnen(int16_t HardwareNummer) {
    const vb::VBArray2<uint8_t>* kurven[3] = {&KennlinieR, &KennlinieG, &KennlinieB};
    Kennlinienbild bild{};
    bild.ausgabe = HardwareNummer;
    // A curve that cannot be read (an output outside the tables) raises after the points
    // before it, as it did when each point was read as it was plotted.
    std::exception_ptr fehler;
    try {
        for (int i = 0; i <= 255; ++i)
            for (int k = 0; k <= 2; ++k) {
                bild.wert[bild.punkte] = (*kurven[k])(HardwareNummer, i);
                ++bild.punkte;
            }
    } catch (...) {
        fehler = std::current_exception();
    }
    if (formOptionen.IsShown()) {
        bildOffen = false;
        Malen(bild);
    } else {
        offenesBild = bild;
        bildOffen = true;
    }
    if (fehler) std::rethrow_exception(fehler);
}

} // namespace

void KennlinienNachholen() {
    if (!bildOffen) return;
    bildOffen = false;
    // The page may show another output by now; it drew that one's curves when it chose it.
    if (SeitenAusgabe(offenesBild.ausgabe)) Malen(offenesBild);
}

KennlinienSammlung::KennlinienSammlung() {
    if (sammlungen++ == 0) gesammelteAusgabe = -1;
}

KennlinienSammlung::~KennlinienSammlung() noexcept(false) {
    if (--sammlungen > 0 || gesammelteAusgabe < 0) return;
    const int16_t ausgabe = gesammelteAusgabe;
    gesammelteAusgabe = -1;
    // Also when a correction failed part way: the pictures show the last output whose curves
    // were built, as they did when each output drew its own.
    try {
        KennlinienZeichnen(ausgabe);
    } catch (...) {
        if (std::uncaught_exceptions() == 0) throw;
    }
}

void FrmHaupt::Laserfarbpalette_Erstellen(int16_t HardwareNummer) {
    FarbMapping_undUmleitung(HardwareNummer);
    Laserkorrektur_SplinesErstellen(HardwareNummer);
    rt::DoEvents();
    if (!SeitenAusgabe(HardwareNummer)) return;
    if (sammlungen > 0) gesammelteAusgabe = HardwareNummer;
    else KennlinienZeichnen(HardwareNummer);
}

namespace {

// A level of the colour table as a byte: whole levels 0 … 255 directly, anything else
// through CByte (which rounds or raises error 6, as it did for every value).
inline uint8_t AlsByte(double w) {
    if (w >= 0 && w <= 255 && w == static_cast<double>(static_cast<int>(w))) return static_cast<uint8_t>(w);
    return vb::CByte(w);
}

// One colour of one output: its levels with the missing channels moved into those present.
inline void Abbilden(const bool vorhanden[3], const double quelle[3], double zeile[3]) {
    const uint8_t v[3] = {AlsByte(quelle[0]), AlsByte(quelle[1]), AlsByte(quelle[2])};
    if (vorhanden[0] && vorhanden[1] && vorhanden[2]) {
        // Every channel is its own mean: the levels as they are.
        for (int c = 0; c <= 2; ++c) zeile[c] = v[c];
        return;
    }
    float summe[3] = {0, 0, 0}, anzahl[3] = {0, 0, 0};
    for (int c = 0; c <= 2; ++c) {
        if (vorhanden[c]) {
            summe[c] += v[c];
            anzahl[c] += 1;
        } else if (v[c] > 0) {
            // A missing channel's colour goes to both others.
            for (int andere = 0; andere <= 2; ++andere) {
                if (andere == c) continue;
                summe[andere] += v[c];
                anzahl[andere] += 1;
            }
        }
    }
    for (int c = 0; c <= 2; ++c) zeile[c] = anzahl[c] == 0 ? 0 : vb::CByte(summe[c] / anzahl[c]);
}

// The mapping depends only on the colour table and on which channels an output's laser has
// (eight kinds), so outputs of one kind share it: the last mapping of each kind is kept with
// the table it came from, and an output of that kind whose table is unchanged copies it.
// Correcting all sixteen outputs after a palette change maps the table once, not sixteen times.
struct Abbildung {
    bool gueltig = false;
    long erste = 0;
    long anzahl = 0;
    std::vector<double> quelle;    // the three channel columns of colours erste … mapped from
    std::vector<double> ergebnis;  // three levels for each colour
};
std::array<Abbildung, 8> abbildungen;

// The spline curves depend only on the output's slope, offset and middle point of each
// channel: a built set is kept with the work arrays as it left them, and an output with the
// same settings takes it over. Only builds that ended without an error are kept.
struct Kurvensatz {
    double S[3], O[3];
    uint8_t mitteX[3], mitteY[3];
    uint8_t kurve[3][256];
    std::vector<float> stuetzX, stuetzY, kurvenX, kurvenWerte;
    std::array<int16_t, 2> anzahl;
    bool gekruemmt;  // a channel was a spline: only then did the build set SplineAnzahl
    bool Gleich(const double s[3], const double o[3], const uint8_t mx[3], const uint8_t my[3]) const {
        return std::memcmp(S, s, sizeof S) == 0 && std::memcmp(O, o, sizeof O) == 0 &&
               std::memcmp(mitteX, mx, sizeof mitteX) == 0 && std::memcmp(mitteY, my, sizeof mitteY) == 0;
    }
};
std::vector<Kurvensatz> kurvensaetze;
constexpr std::size_t kKurvensaetze = 16;

void Werte(std::vector<float>& ziel, const vb::VBArray<float>& a) { ziel.assign(a.begin(), a.end()); }
void Werte(vb::VBArray<float>& ziel, const std::vector<float>& w) { std::copy(w.begin(), w.end(), ziel.begin()); }

} // namespace

void FrmHaupt::FarbMapping_undUmleitung(int16_t DeviceNr_AA) {
    bool vorhanden[3];
    for (int c = 0; c <= 2; ++c) vorhanden[c] = Steigung(DeviceNr_AA, c) > 0;
    // Anything but the usual table shape (colours from -1 on, channels 0 … 2) takes the
    // straightforward path, which raises where the shape does not fit.
    const bool ueblich = DeviceNr_AA >= 0 && DeviceNr_AA <= LetzteAusgabe && Farbtabelle.IsDimensioned() &&
                         Farbtabelle.LBound(2) == 0 && Farbtabelle.UBound(2) >= 2 &&
                         Farbtabelle.LBound(1) >= AusgabeFarbtabelleTabelle::kFarbUntergrenze;
    if (!ueblich) return FarbAbbildungEinzeln(DeviceNr_AA);

    const long erste = Farbtabelle.LBound(1);
    const long letzte = std::min(Farbtabelle.UBound(1), AusgabeFarbtabelleTabelle::kFarbObergrenze);
    if (letzte < erste) return;
    const long anzahl = letzte - erste + 1;
    const std::size_t spalte = Farbtabelle.Count(1);
    const double* kanal[3];
    for (int c = 0; c <= 2; ++c) kanal[c] = Farbtabelle.data() + static_cast<std::size_t>(c) * spalte;

    Abbildung& a = abbildungen[(vorhanden[0] ? 1 : 0) | (vorhanden[1] ? 2 : 0) | (vorhanden[2] ? 4 : 0)];
    const std::size_t werte = static_cast<std::size_t>(anzahl) * sizeof(double);
    bool gleich = a.gueltig && a.erste == erste && a.anzahl == anzahl;
    for (int c = 0; c <= 2 && gleich; ++c)
        gleich = std::memcmp(kanal[c], a.quelle.data() + static_cast<std::size_t>(c) * anzahl, werte) == 0;
    double* ziel = AusgabeFarbtabelle.ZeileZumSchreiben(DeviceNr_AA, erste);
    if (!gleich) {
        a.gueltig = false;
        a.ergebnis.resize(static_cast<std::size_t>(anzahl) * 3);
        long f = 0;
        try {
            for (; f < anzahl; ++f) {
                const double q[3] = {kanal[0][f], kanal[1][f], kanal[2][f]};
                Abbilden(vorhanden, q, &a.ergebnis[static_cast<std::size_t>(f) * 3]);
            }
        } catch (...) {
            // The colours before the one that failed are mapped, as one by one they were.
            std::memcpy(ziel, a.ergebnis.data(), static_cast<std::size_t>(f) * 3 * sizeof(double));
            throw;
        }
        a.quelle.resize(static_cast<std::size_t>(anzahl) * 3);
        for (int c = 0; c <= 2; ++c) std::memcpy(a.quelle.data() + static_cast<std::size_t>(c) * anzahl, kanal[c], werte);
        a.erste = erste;
        a.anzahl = anzahl;
        a.gueltig = true;
    }
    std::memcpy(ziel, a.ergebnis.data(), static_cast<std::size_t>(anzahl) * 3 * sizeof(double));
}

void FarbAbbildungEinzeln(int16_t DeviceNr_AA) {
    bool vorhanden[3];
    for (int c = 0; c <= 2; ++c) vorhanden[c] = Steigung(DeviceNr_AA, c) > 0;
    const long letzte = std::min(Farbtabelle.UBound(1), AusgabeFarbtabelleTabelle::kFarbObergrenze);
    for (long f = Farbtabelle.LBound(1); f <= letzte; ++f) {
        const double q[3] = {static_cast<double>(vb::CByte(Farbtabelle(f, 0))), static_cast<double>(vb::CByte(Farbtabelle(f, 1))),
                             static_cast<double>(vb::CByte(Farbtabelle(f, 2)))};
        double zeile[3];
        Abbilden(vorhanden, q, zeile);
        double* z = &AusgabeFarbtabelle(DeviceNr_AA, f, 0);
        for (int c = 0; c <= 2; ++c) z[c] = zeile[c];
    }
}

void FrmHaupt::Laserkorrektur_SplinesErstellen(int16_t DeviceNr_ABC) {
    const long n = DeviceNr_ABC;
    StuetzstellenX.ReDim(1, 3);
    StuetzstellenY.ReDim(1, 3);
    KurvenX.ReDim(0, 255);
    KurvenWerte.ReDim(0, 255);
    vb::VBArray2<uint8_t>* kurven[3] = {&KennlinieR, &KennlinieG, &KennlinieB};
    const uint8_t mitteX[3] = {R_Mid_Position(n), G_Mid_Position(n), B_Mid_Position(n)};
    const uint8_t mitteY[3] = {R_mid_Farbkorrektur(n), G_mid_Farbkorrektur(n), B_mid_Farbkorrektur(n)};

    // The settings up front, for the kept sets; an output whose settings cannot all be read
    // (or whose curves lie outside the tables) is built channel by channel and raises there.
    double S[3] = {}, O[3] = {};
    bool merkbar = true;
    for (const vb::VBArray2<uint8_t>* k : kurven)
        merkbar = merkbar && k->IsDimensioned() && n >= k->LBound(1) && n <= k->UBound(1) && k->LBound(2) == 0 &&
                  k->UBound(2) >= 255;
    if (merkbar) {
        try {
            for (int c = 0; c <= 2; ++c) {
                S[c] = Steigung(n, c);
                O[c] = Offset(n, c);
            }
        } catch (const vb::VbError&) {
            merkbar = false;
        }
    }
    if (merkbar) {
        for (const Kurvensatz& k : kurvensaetze) {
            if (!k.Gleich(S, O, mitteX, mitteY)) continue;
            Werte(StuetzstellenX, k.stuetzX);
            Werte(StuetzstellenY, k.stuetzY);
            Werte(KurvenX, k.kurvenX);
            Werte(KurvenWerte, k.kurvenWerte);
            if (k.gekruemmt) SplineAnzahl = k.anzahl;
            // The output's levels 0 … 255 lie one column apart (bounds checked above).
            for (int c = 0; c <= 2; ++c) {
                uint8_t* ziel = &(*kurven[c])(n, 0);
                const std::size_t spalte = kurven[c]->Count(1);
                for (std::size_t v = 0; v <= 255; ++v) ziel[v * spalte] = k.kurve[c][v];
            }
            return;
        }
    }

    for (int c = 0; c <= 2; ++c) {
        const double S = Steigung(n, c);
        const double O = Offset(n, c);
        const bool kurve = S != 0 && S != 255;
        if (kurve) {
            StuetzstellenX(1) = 0;
            StuetzstellenY(1) = vb::CByte(O);
            StuetzstellenX(2) = mitteX[c];
            StuetzstellenY(2) = mitteY[c];
            StuetzstellenX(3) = 255;
            StuetzstellenY(3) = vb::CByte(S * 255 + O);
            // A failed build keeps this channel's and the later channels' curves.
            if (!Spline::Splines(StuetzstellenX, StuetzstellenY)) return;
        }
        auto& k = *kurven[c];
        for (long v = 0; v <= 255; ++v) {
            if (S == 0) {
                k(n, v) = 0;
            } else if (S == 255) {
                k(n, v) = v == 0 ? 0 : 255;
            } else {
                KurvenWerte(v) = std::clamp(KurvenWerte(v), 0.0f, 255.0f);
                k(n, v) = vb::CByte(KurvenWerte(v));
            }
        }
    }
    KennlinieR(n, 0) = 0;
    KennlinieG(n, 0) = 0;
    KennlinieB(n, 0) = 0;

    if (!merkbar) return;
    if (kurvensaetze.size() >= kKurvensaetze) kurvensaetze.erase(kurvensaetze.begin());
    Kurvensatz& k = kurvensaetze.emplace_back();
    std::memcpy(k.S, S, sizeof S);
    std::memcpy(k.O, O, sizeof O);
    std::memcpy(k.mitteX, mitteX, sizeof mitteX);
    std::memcpy(k.mitteY, mitteY, sizeof mitteY);
    for (int c = 0; c <= 2; ++c) {
        const uint8_t* quelle = &std::as_const(*kurven[c])(n, 0);
        const std::size_t spalte = kurven[c]->Count(1);
        for (std::size_t v = 0; v <= 255; ++v) k.kurve[c][v] = quelle[v * spalte];
    }
    Werte(k.stuetzX, StuetzstellenX);
    Werte(k.stuetzY, StuetzstellenY);
    Werte(k.kurvenX, KurvenX);
    Werte(k.kurvenWerte, KurvenWerte);
    k.anzahl = SplineAnzahl;
    k.gekruemmt = false;
    for (int c = 0; c <= 2; ++c) k.gekruemmt = k.gekruemmt || (S[c] != 0 && S[c] != 255);
}

void FarbkorrekturenVergessen() {
    for (Abbildung& a : abbildungen) a = Abbildung{};
    kurvensaetze.clear();
}
