// The side rendering's bulk path against its per-point path: random passes over every colour
// rule, copies, mirrors, dark halves, clamps, hue shift, limits, perspective, failing points
// and nearly full lists must leave every point, count, box and beam-switch word the same.
#include "OutputTestSupport.h"
#include "editor/output/TrackRendering.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Answers every box OK, except every seventh, which it cancels; keeps what it was shown.
struct Boxen : rt::MessageBoxOnlyProvider {
    std::vector<std::string> texte;
    int MsgBox(const rt::MsgBoxRequest& r) override {
        texte.push_back(r.prompt);
        return texte.size() % 7 == 0 ? rt::vbCancel : rt::vbOK;
    }
};

// What a pass leaves behind.
struct Ergebnis {
    std::vector<std::vector<OutputPoint>> listen;
    std::vector<int32_t> ttl, frames;
    int16_t aktuelleSpur = 0;
    bool eck = false, soft = false, ueberlauf = false;
    double antwort = 0;
    std::vector<std::string> boxen;
};

class RenderPaths : public outputtest::OutputTest {
protected:
    void TearDown() override {
        rt::Dialogs::SetProvider(nullptr);
        SetzeEinzelpunktPfad(false);
        SetzeGeometrieBreite(8);
        OutputTest::TearDown();
    }

    template <class T>
    static T Eins(std::mt19937& z, std::initializer_list<T> werte) {
        return *(werte.begin() + std::uniform_int_distribution<std::size_t>(0, werte.size() - 1)(z));
    }

    // The whole show state of one random pass, the same for the same seed.
    static void Aufbauen(unsigned seed) {
        ResetAll();
        std::mt19937 z(seed);
        const auto zahl = [&](int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(z); };
        const auto selten = [&](int von100) { return zahl(1, 100) <= von100; };
        frmHaupt.Standard_QDL_Palette_erstellen();
        // Levels no byte holds, halves and fractions in both tables.
        for (int k = 0; k < 6; ++k) {
            const long nr = zahl(1, 4368);
            Farbtabelle(nr, zahl(0, 2)) = Eins(z, {300.0, -3.0, 255.5, 127.5, 0.4, std::nan("")});
            AusgabeFarbtabelle(zahl(0, 15), nr, zahl(0, 2)) = Eins(z, {256.0, -0.6, 255.5, 0.5, 2.5});
        }
        for (long o = 0; o <= 15; ++o) {
            for (int c = 0; c <= 2; ++c) {
                Steigung(o, c) = selten(80) ? 1.0 : Eins(z, {0.5, 0.0, -1.0});
                Offset(o, c) = selten(80) ? 0.0 : 60.0;
            }
            IntensitaetGleichHellsteFarbe(o) = selten(60);
            MaximalCYMPower(o) = static_cast<int16_t>(selten(60) ? 765 : Eins(z, {0, 382, 500, 700}));
            MinimumFrameStartPunkte(o) = Eins(z, {0.0, 1.0, 2.5, 7.0});
            MinimumFrameEndPunkte(o) = Eins(z, {0.0, 1.0, 3.0, -1.0});
            Geometriekorrektur(o).ShowGroeseX = Eins(z, {1.0, 1.0, 0.5, 2.0, 3.7});
            Geometriekorrektur(o).ShowGroeseY = Eins(z, {1.0, 1.0, 0.7, 2.5});
            for (long s = 0; s <= 15; ++s) SideRouting(o, s) = selten(12);
            // Some lists start nearly full: the rest of the pass overflows them.
            OutputPointCount(o) = static_cast<int16_t>(selten(8) ? zahl(31000, 32000) : 0);
        }
        LiveShowHSVWinkel = selten(50) ? 0 : Eins(z, {45, 120, -30, 400});

        for (long t = 0; t <= 47; ++t) {
            Tracks(t).Figur = -1;
            if (!selten(70)) continue;
            const int16_t nr = static_cast<int16_t>(t + 1);
            if (Figures.UBound() < nr) Figures.ReDimPreserve(Figures.LBound(), nr);
            Figure f = LeereFigur();
            const long frames = zahl(1, 2);
            f.Frames.ReDim(0, frames - 1);
            for (long fr = 0; fr < frames; ++fr) {
                const long n = selten(10) ? 0 : zahl(1, selten(10) ? 1200 : 300);
                f.Frames(fr).Punkte.ReDim(0, n);
                const bool weit = selten(30);
                for (long k = 1; k <= n; ++k) {
                    LaserPoint& lp = f.Frames(fr).Punkte(k);
                    lp.X = static_cast<int16_t>(weit ? zahl(-32768, 32767) : zahl(-3000, 3000));
                    lp.Y = static_cast<int16_t>(weit ? zahl(-32768, 32767) : zahl(-3000, 3000));
                    lp.Farbe = selten(3) ? zahl(-3, 5000) : zahl(0, 4095);
                    lp.Status = static_cast<uint8_t>(zahl(0, 255));
                }
            }
            f.Params(164) = Eins(z, {1.0, 0.0, 0.4, 0.6, 3.0});
            f.Params(167) = Eins(z, {0.0, 0.0, 1.0, 2.0, 3.0, 4.0, 5.0});
            f.Params(180) = Eins(z, {1.0, 1.0, 0.0, 2.0, 3.0});
            f.Params(181) = Eins(z, {1.0, 1.0, 2.0, 3.0});
            f.Params(182) = Eins(z, {100.0, 50.0, 250.0, 33.0});
            f.Params(183) = zahl(-5000, 5000);
            f.Params(184) = zahl(-5000, 5000);
            f.Params(185) = zahl(0, 1);
            f.Params(186) = zahl(0, 1);
            f.Params(397) = zahl(0, 1);
            f.Params(398) = zahl(0, 1);
            Figures(nr) = std::move(f);
            Tracks(t).Figur = nr;
            Tracks(t).Frame = zahl(0, 3);
            TrackEffects(t, 0) = Eins(z, {127.0, 60.0, 300.0, 127.0});
            TrackEffects(t, 1) = Eins(z, {0.0, 15.0, -90.0, 33.3});
            for (int k : {2, 3}) TrackEffects(t, k) = Eins(z, {1.0, 0.9, -0.5, 1.7});
            // Weights above 1 lift levels beyond a byte: those points fail.
            for (int k : {4, 5, 6}) TrackEffects(t, k) = selten(70) ? 1.0 : Eins(z, {0.0, 0.5, -0.3, 1.4});
            for (int k : {7, 8, 9, 10, 11, 12}) TrackEffects(t, k) = selten(70) ? 0.0 : Eins(z, {0.1, -0.05, 0.3});
            for (int k : {14, 15, 16}) TrackEffects(t, k) = selten(50) ? 0.0 : Eins(z, {5.0, 90.0, 180.0, -37.0});
            SpurPerspektive(t) = Eins(z, {654000.0, 654000.0, 1000.0, 0.0, 30000.0});
            SpurStrahlSchalter(t) = zahl(0, 255);
        }
    }

    static Ergebnis Rendern(unsigned seed, bool einzeln) {
        Aufbauen(seed);
        Boxen boxen;
        rt::Dialogs::SetProvider(&boxen);
        SetzeEinzelpunktPfad(einzeln);
        for (int16_t s = 0; s <= 15; ++s) frmHaupt.AusgabeRoutiene(s);
        SetzeEinzelpunktPfad(false);
        rt::Dialogs::SetProvider(nullptr);
        Ergebnis e;
        for (long o = 0; o <= 15; ++o) {
            e.listen.emplace_back();
            for (long k = 1; k <= OutputPointCount(o); ++k) e.listen.back().push_back(OutputPoints(o, k));
            e.ttl.push_back(frmHaupt.TtlWunsch(o));
        }
        for (long t = 0; t <= 47; ++t) e.frames.push_back(Tracks(t).Frame);
        e.aktuelleSpur = AktuelleSpur;
        e.eck = frmHaupt.OptimiceEckpunkte;
        e.soft = frmHaupt.Softcolor;
        e.ueberlauf = PunktUeberlaufGemeldet;
        e.antwort = frmHaupt.Antwortdbl;
        e.boxen = boxen.texte;
        return e;
    }
};

TEST_F(RenderPaths, BulkAndPerPointPathsGiveTheSameBytes) {
    long punkte = 0, boxen = 0, ueberlaeufe = 0, imLauf = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        const Ergebnis einzeln = Rendern(seed, true);
        // The geometry of the bulk path in every width the processor has, by turns.
        const int breite = SetzeGeometrieBreite(seed % 3 == 0 ? 2 : seed % 3 == 1 ? 4 : 8);
        SCOPED_TRACE(breite);
        const long vorher = PunkteImLauf();
        const Ergebnis lauf = Rendern(seed, false);
        imLauf += PunkteImLauf() - vorher;
        for (long o = 0; o <= 15; ++o) {
            const auto& a = einzeln.listen[o];
            const auto& b = lauf.listen[o];
            ASSERT_EQ(a.size(), b.size()) << "output " << o;
            for (std::size_t k = 0; k < a.size(); ++k)
                ASSERT_EQ(a[k], b[k]) << "output " << o << " point " << k + 1 << ": " << a[k].X << "," << a[k].Y << " "
                                      << a[k].R << "," << a[k].G << "," << a[k].B << "," << a[k].I << " against "
                                      << b[k].X << "," << b[k].Y << " " << b[k].R << "," << b[k].G << "," << b[k].B
                                      << "," << b[k].I;
            punkte += static_cast<long>(a.size());
        }
        EXPECT_EQ(einzeln.ttl, lauf.ttl);
        EXPECT_EQ(einzeln.frames, lauf.frames);
        EXPECT_EQ(einzeln.aktuelleSpur, lauf.aktuelleSpur);
        EXPECT_EQ(einzeln.eck, lauf.eck);
        EXPECT_EQ(einzeln.soft, lauf.soft);
        EXPECT_EQ(einzeln.ueberlauf, lauf.ueberlauf);
        EXPECT_EQ(einzeln.antwort, lauf.antwort);
        ASSERT_EQ(einzeln.boxen, lauf.boxen);
        boxen += static_cast<long>(einzeln.boxen.size());
        ueberlaeufe += einzeln.ueberlauf;
    }
    // The random passes reach what they are meant to: many points, a good share of them
    // through the bulk path, failing points, overflows.
    EXPECT_GT(punkte, 400000);
    EXPECT_GT(imLauf, 80000);
    EXPECT_GT(boxen, 100);
    EXPECT_GT(ueberlaeufe, 3);
}

// The geometry step divides by its fixed divisors 127 and 100 without the divider where it
// can: every quotient must be the division's, bit for bit, over magnitudes from the smallest
// to the largest, values next to multiples and to powers of two, zeros, infinities and NaN.
TEST(RenderDivision, FixedDivisorsGiveTheDivisionsBits) {
    std::mt19937_64 z(7);
    std::vector<double> werte = {0.0, -0.0, 1.0, -1.0, 127.0, 100.0, 32767.0, -32768.0, 0x1p-1074, 0x1p-1022,
                                 0x1p-900, 0x1.fffffffffffffp-901, 0x1p1000, 0x1.fffffffffffffp999, 1.7976931348623157e308,
                                 std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                 std::nan(""), -std::nan("")};
    for (double d : {127.0, 100.0}) {
        // Multiples of the divisor and their neighbours, powers of two and theirs.
        for (int e = -60; e <= 60; ++e)
            for (double m : {1.0, 3.0, 65535.0, 4503599627370495.0}) {
                const double v = std::ldexp(m * d, e);
                const double p = std::ldexp(1.0, e);
                for (double w : {v, p, std::ldexp(d, e)})
                    for (double n : {std::nextafter(w, 0.0), w, std::nextafter(w, INFINITY)}) {
                        werte.push_back(n);
                        werte.push_back(-n);
                    }
            }
    }
    // Random bits over the whole range, and values like the geometry's (whole and fractional
    // positions times factors).
    for (int k = 0; k < 400000; ++k) werte.push_back(std::bit_cast<double>(z()));
    std::uniform_real_distribution<double> lage(-5e6, 5e6);
    for (int k = 0; k < 400000; ++k) werte.push_back(k % 2 ? lage(z) : std::round(lage(z)) * 127);

    std::vector<double> ergebnis(werte.size());
    int breiten = 0;
    for (int breite : {2, 4, 8}) {
        if (!TeilenWieGeometrie(breite, werte.data(), ergebnis.data(), static_cast<long>(werte.size()), 127)) continue;
        ++breiten;
        for (double d : {127.0, 100.0}) {
            ASSERT_TRUE(TeilenWieGeometrie(breite, werte.data(), ergebnis.data(), static_cast<long>(werte.size()), d));
            for (std::size_t k = 0; k < werte.size(); ++k) {
                const double soll = werte[k] / d;
                if (std::isnan(soll)) {
                    ASSERT_TRUE(std::isnan(ergebnis[k])) << werte[k];
                    continue;
                }
                ASSERT_EQ(std::bit_cast<uint64_t>(soll), std::bit_cast<uint64_t>(ergebnis[k]))
                    << "width " << breite << ": " << std::hexfloat << werte[k] << " / " << d << " gave " << ergebnis[k]
                    << " for " << soll;
            }
        }
    }
    EXPECT_GE(breiten, 1);
}

} // namespace
