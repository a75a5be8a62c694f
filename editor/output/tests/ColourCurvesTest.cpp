// Routed colour tables, colour curves and their plot in the options window.
#include "OutputTestSupport.h"
#include "editor/import/Spline.h"
#include "editor/options/formOptionen.h"
#include "editor/output/ColourCurves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

using outputtest::OutputTest;

class RoutedTable : public OutputTest {};

TEST_F(RoutedTable, MissingChannelsMoveIntoThoseTheLaserHas) {
    struct Fall {
        std::array<double, 3> steigung;
        std::array<double, 3> farbe;
        std::vector<int> erwartet;
    };
    const std::vector<Fall> faelle = {
        {{1, 1, 1}, {255, 255, 0}, {255, 255, 0}},      // all present: unchanged
        {{0.5, 2, 255}, {17, 34, 51}, {17, 34, 51}},    // any slope above 0 counts as present
        {{1, 0, 1}, {255, 255, 0}, {255, 0, 128}},      // green missing: yellow
        {{1, 0, 0}, {0, 255, 0}, {128, 0, 255}},        // only red: green
        {{1, 0, 0}, {255, 255, 255}, {255, 255, 255}},  // only red: white
        {{1, 1, 0}, {0, 0, 255}, {128, 128, 0}},        // blue missing: blue
        {{0, 1, 1}, {0, 100, 0}, {0, 100, 0}},          // a missing 0 is not shared
        {{0, 0, 0}, {10, 20, 30}, {25, 20, 15}},        // none present: each gets the other two
        {{-1, 1, 1}, {200, 0, 0}, {0, 100, 100}},       // a negative slope is missing too
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.steigung[0] << "," << f.steigung[1] << "," << f.steigung[2] << " / "
                                        << f.farbe[0] << "," << f.farbe[1] << "," << f.farbe[2]);
        for (int c = 0; c <= 2; ++c) Steigung(4, c) = f.steigung[c];
        Farbe(77, f.farbe[0], f.farbe[1], f.farbe[2]);
        frmHaupt.FarbMapping_undUmleitung(4);
        EXPECT_EQ(Zeile(4, 77), f.erwartet);
        EXPECT_EQ(Zeile(4, -1), (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(Zeile(3, 77), (std::vector<int>{0, 0, 0}));  // other outputs untouched
    }
}

class Curves : public OutputTest {
protected:
    void TearDown() override {
        formOptionen.HardwareNr = 0;
        OutputTest::TearDown();
    }
    static void Kanal(long o, int c, double S, double O, uint8_t midX, uint8_t midY) {
        Steigung(o, c) = S;
        Offset(o, c) = O;
        (c == 0 ? R_Mid_Position : c == 1 ? G_Mid_Position : B_Mid_Position)(o) = midX;
        (c == 0 ? R_mid_Farbkorrektur : c == 1 ? G_mid_Farbkorrektur : B_mid_Farbkorrektur)(o) = midY;
    }
};

TEST_F(Curves, SlopeAndMiddlePointShapeEachChannel) {
    Kanal(2, 0, 1, 0, 128, 128);     // straight line
    Kanal(2, 1, 255, 0, 128, 128);   // switched channel
    Kanal(2, 2, 0, 0, 128, 128);     // missing channel
    frmHaupt.Laserkorrektur_SplinesErstellen(2);
    for (long v = 0; v <= 255; ++v) {
        ASSERT_EQ(KennlinieR(2, v), v) << v;
        ASSERT_EQ(KennlinieG(2, v), v == 0 ? 0 : 255) << v;
        ASSERT_EQ(KennlinieB(2, v), 0) << v;
    }
    EXPECT_EQ(KennlinieR(1, 100), 0);  // another output untouched

    Kanal(2, 0, 0.5, 0, 128, 64);  // half height through 64 at 128
    frmHaupt.Laserkorrektur_SplinesErstellen(2);
    EXPECT_EQ(KennlinieR(2, 128), 64);
    EXPECT_EQ(KennlinieR(2, 255), 128);  // 127.5 to the even 128
    for (long v = 1; v <= 255; ++v) EXPECT_GE(KennlinieR(2, v), KennlinieR(2, v - 1));
}

TEST_F(Curves, OvershootIsClampedAndInputZeroIsAlwaysDark) {
    Kanal(0, 0, 1, 0, 32, 250);    // bulges above 255 after the middle point
    Kanal(0, 1, 0.7, 50, 128, 160);
    Kanal(0, 2, 0.2, 30, 200, 60);
    frmHaupt.Laserkorrektur_SplinesErstellen(0);
    int oben = 0;
    for (long v = 32; v <= 255; ++v) {
        EXPECT_GE(KennlinieR(0, v), 240) << v;  // never wraps to a low level
        if (KennlinieR(0, v) == 255) ++oben;
    }
    EXPECT_GT(oben, 20);
    for (long v = 0; v <= 255; ++v) {
        ASSERT_GE(KurvenWerte(v), 0.0f);
        ASSERT_LE(KurvenWerte(v), 255.0f);
    }
    EXPECT_EQ(KennlinieR(0, 0), 0);
    EXPECT_EQ(KennlinieG(0, 0), 0);  // the curve itself starts at the offset 50
    EXPECT_NEAR(KennlinieG(0, 1), 50, 2);
    EXPECT_EQ(KennlinieB(0, 0), 0);
    EXPECT_EQ(KennlinieB(0, 200), 60);
}

TEST_F(Curves, EqualSupportPositionsShowTheSplineMessageAndKeepLaterChannels) {
    for (long v = 0; v <= 255; ++v) {
        KennlinieR(6, v) = 11;
        KennlinieG(6, v) = 22;
        KennlinieB(6, v) = 33;
    }
    Kanal(6, 0, 1, 0, 128, 128);
    Kanal(6, 1, 1, 0, 0, 128);    // middle at 0: two support points at x = 0
    Kanal(6, 2, 1, 0, 128, 128);
    rt::Dialogs::respond(rt::vbOK, "Fehler # Fehler in modul Splines function Splines");
    frmHaupt.Laserkorrektur_SplinesErstellen(6);
    EXPECT_EQ(KennlinieR(6, 0), 0);
    EXPECT_EQ(KennlinieR(6, 100), 100);  // built before the failure
    EXPECT_EQ(KennlinieG(6, 0), 22);     // kept, entry 0 included
    EXPECT_EQ(KennlinieG(6, 100), 22);
    EXPECT_EQ(KennlinieB(6, 100), 33);
    EXPECT_EQ(rt::Dialogs::Shown().size(), 1u);

    Kanal(6, 1, 1, 0, 255, 128);  // middle at 255
    rt::Dialogs::respond(rt::vbOK, "Fehler # Fehler in modul Splines function Splines");
    frmHaupt.Laserkorrektur_SplinesErstellen(6);
    EXPECT_EQ(KennlinieB(6, 100), 33);
}

TEST_F(Curves, EndLevelBeyondAByteIsAnErrorForTheCaller) {
    Kanal(1, 0, 1, 10, 128, 128);  // 255 + 10 does not fit a byte
    try {
        frmHaupt.Laserkorrektur_SplinesErstellen(1);
        ADD_FAILURE() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), 6);
    }
}

TEST_F(Curves, ThePaletteBuildPlotsTheThreeCurves) {
    formOptionen.HardwareNr = 9;     // the colour page shows output J
    formOptionen.Show();             // shown: drawn at once
    Steigung(9, 1) = 0;              // output J lacks green
    Kanal(9, 0, 255, 0, 128, 128);   // red only switches
    Kanal(9, 2, 0.5, 0, 128, 64);
    Farbe(4080, 255, 255, 0);
    frmHaupt.Laserfarbpalette_Erstellen(9);
    EXPECT_EQ(Zeile(9, 4080), (std::vector<int>{255, 0, 128}));

    auto& rot = formOptionen.picKennlinie(0);
    auto& gruen = formOptionen.picKennlinie(1);
    auto& blau = formOptionen.picKennlinie(2);
    EXPECT_EQ(rot.Point(0, 0), 255);
    EXPECT_EQ(rot.Point(1, 255), 255);
    EXPECT_EQ(rot.Point(255, 255), 255);
    EXPECT_EQ(rot.Point(100, 100), 0);  // nothing but the curve
    for (int i = 0; i <= 255; ++i) ASSERT_EQ(gruen.Point(i, 0), 65280) << i;
    EXPECT_EQ(gruen.Point(100, 100), 0);
    EXPECT_EQ(blau.Point(128, 64), 16711680);
    EXPECT_EQ(blau.Point(255, 128), 16711680);
    EXPECT_EQ(blau.Point(128, 128), 0);
    // The scale spans -1 … 256 both ways, y upwards.
    EXPECT_EQ(blau.Point(-1, 0), 0);
    EXPECT_EQ(blau.ScaleWidth(), 257);
    EXPECT_EQ(blau.ScaleHeight(), -257);

    // A second build clears the old curve first.
    Kanal(9, 0, 1, 0, 128, 128);
    frmHaupt.Laserfarbpalette_Erstellen(9);
    EXPECT_EQ(rot.Point(1, 255), 0);
    EXPECT_EQ(rot.Point(100, 100), 255);

    // The build of an output the page does not show leaves its curves alone, alone or as one
    // of all sixteen (a colour table rebuilt), the page's own output not the last of them.
    Kanal(3, 0, 255, 0, 128, 128);
    frmHaupt.Laserfarbpalette_Erstellen(3);
    EXPECT_EQ(rot.Point(100, 100), 255);
    EXPECT_EQ(rot.Point(1, 255), 0);
    {
        const KennlinienSammlung alle;
        for (int16_t o : {9, 3}) frmHaupt.Laserfarbpalette_Erstellen(o);
    }
    EXPECT_EQ(rot.Point(100, 100), 255);
    EXPECT_EQ(rot.Point(1, 255), 0);
}

TEST_F(Curves, AWindowNotShownGetsTheCurvesLastAskedForWhenShown) {
    // Built while the options window is shown, and again while it is hidden (a different
    // build first, then the first one's again, then a curve value changed after the build):
    // shown again, the window shows what the shown build drew.
    auto pixel = [] {
        std::vector<int32_t> p;
        for (int k = 0; k <= 2; ++k)
            for (int x = -1; x <= 256; x += 1)
                for (int y = -1; y <= 256; y += 1) p.push_back(formOptionen.picKennlinie(k).Point(x, y));
        return p;
    };
    Steigung(9, 1) = 0;
    Kanal(9, 0, 255, 0, 128, 128);
    Kanal(9, 2, 0.5, 0, 128, 64);
    formOptionen.HardwareNr = 9;
    formOptionen.Show();
    frmHaupt.Laserfarbpalette_Erstellen(9);
    const std::vector<int32_t> gezeigt = pixel();
    formOptionen.Hide();

    Kanal(9, 0, 1, 0, 128, 128);
    frmHaupt.Laserfarbpalette_Erstellen(9);
    Kanal(9, 0, 255, 0, 128, 128);
    frmHaupt.Laserfarbpalette_Erstellen(9);
    KennlinieB(9, 128) = 7;
    formOptionen.Show();
    EXPECT_EQ(pixel(), gezeigt);

    // While shown, a build draws at once again.
    Kanal(9, 0, 1, 0, 128, 128);
    frmHaupt.Laserfarbpalette_Erstellen(9);
    EXPECT_EQ(formOptionen.picKennlinie(0).Point(100, 100), 255);

    // Asked for while hidden, but the page shows another output when the window comes back:
    // that output's curves stay.
    formOptionen.Hide();
    Kanal(9, 0, 255, 0, 128, 128);
    frmHaupt.Laserfarbpalette_Erstellen(9);
    formOptionen.HardwareNr = 4;
    formOptionen.Show();
    EXPECT_EQ(formOptionen.picKennlinie(0).Point(100, 100), 255);
}

} // namespace

namespace {

// Outputs share mappings and curve sets; whatever they share must be what each output built
// alone gives. The tables below vary the colour table (whole levels, fractions to round,
// values out of a byte's range), the lasers' channels and the curve settings, with outputs
// that repeat another's settings and some that do not.
class SharedCorrection : public OutputTest {
protected:
    struct Stand {
        std::vector<double> ausgaben;
        std::vector<uint8_t> kurven;
        std::vector<float> arbeit;
        std::array<int16_t, 2> anzahl{};
    };
    static Stand Jetzt() {
        Stand s;
        for (int16_t o = 0; o <= LetzteAusgabe; ++o)
            for (long f = AusgabeFarbtabelleTabelle::kFarbUntergrenze; f <= AusgabeFarbtabelleTabelle::kFarbObergrenze; ++f)
                for (long c = 0; c <= 2; ++c) s.ausgaben.push_back(AusgabeFarbtabelle(o, f, c));
        for (const auto* k : {&KennlinieR, &KennlinieG, &KennlinieB}) s.kurven.insert(s.kurven.end(), k->begin(), k->end());
        for (const auto* a : {&StuetzstellenX, &StuetzstellenY, &KurvenX, &KurvenWerte})
            s.arbeit.insert(s.arbeit.end(), a->begin(), a->end());
        s.anzahl = SplineAnzahl;
        return s;
    }
    static void Einstellungen(uint32_t seed) {
        for (int16_t o = 0; o <= LetzteAusgabe; ++o) {
            const int art = (o * 7 + static_cast<int>(seed)) % 5;  // several outputs share each kind
            for (int c = 0; c <= 2; ++c) {
                const double steigungen[5][3] = {{1, 1, 1}, {1, 0, 1}, {0.5, 0.7, 255}, {0, 0, 0}, {1, -1, 0.2}};
                Steigung(o, c) = steigungen[art][c];
                Offset(o, c) = art == 2 ? 10 * c : art == 4 && c == 1 ? 255 : 0;
            }
            R_Mid_Position(o) = static_cast<uint8_t>(100 + art * 10);
            G_Mid_Position(o) = 128;
            B_Mid_Position(o) = static_cast<uint8_t>(60 + art);
            R_mid_Farbkorrektur(o) = static_cast<uint8_t>(90 + art * 20);
            G_mid_Farbkorrektur(o) = 128;
            B_mid_Farbkorrektur(o) = 40;
        }
    }
    static void Tabelle(uint32_t seed, bool ausserhalb) {
        uint32_t x = seed * 2654435761u + 1;
        for (long nr = Farbtabelle.LBound(1); nr <= kFarbtabelleObergrenze; ++nr)
            for (long c = 0; c <= 2; ++c) {
                x = x * 1664525u + 1013904223u;
                const uint32_t r = x >> 8;
                Farbtabelle(nr, c) = r % 7 == 0 ? (r % 511) / 2.0 : static_cast<double>(r % 256);
            }
        if (ausserhalb) Farbtabelle(3000, 1) = 256;  // raises error 6 at colour 3000
    }
    // Curves and work arrays as at start-up, the kept mappings and curve sets still kept.
    static void KurvenLeeren() {
        for (auto* k : {&KennlinieR, &KennlinieG, &KennlinieB}) k->Clear();
        for (auto* a : {&StuetzstellenX, &StuetzstellenY, &KurvenX, &KurvenWerte}) a->Erase();
        SplineAnzahl = {};
    }
    // Every output corrected; the error, if one ended an output, by its number.
    static std::vector<int> AlleKorrigieren(bool einzeln) {
        std::vector<int> fehler;
        for (int16_t o = 0; o <= LetzteAusgabe; ++o) {
            if (einzeln) FarbkorrekturenVergessen();
            try {
                if (einzeln) FarbAbbildungEinzeln(o);
                else frmHaupt.FarbMapping_undUmleitung(o);
                frmHaupt.Laserkorrektur_SplinesErstellen(o);
                fehler.push_back(0);
            } catch (const vb::VbError& e) {
                fehler.push_back(e.Number());
            }
        }
        return fehler;
    }
};

TEST_F(SharedCorrection, GivesWhatEachOutputBuiltAloneGives) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        for (bool ausserhalb : {false, true}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (ausserhalb ? ", a value out of range" : ""));
            Einstellungen(seed);
            Tabelle(seed, ausserhalb);
            // Shared twice (the second time from the kept mappings and curves), then alone.
            ResetAusgabeFarbtabelle();
            KurvenLeeren();
            const std::vector<int> geteilt = AlleKorrigieren(false);
            const Stand erst = Jetzt();
            ResetAusgabeFarbtabelle();
            KurvenLeeren();
            EXPECT_EQ(AlleKorrigieren(false), geteilt);
            const Stand wieder = Jetzt();
            ResetAusgabeFarbtabelle();
            KurvenLeeren();
            const std::vector<int> allein = AlleKorrigieren(true);
            EXPECT_EQ(geteilt, allein);
            const Stand einzeln = Jetzt();
            for (const Stand* s : {&erst, &wieder}) {
                EXPECT_TRUE(s->ausgaben == einzeln.ausgaben);
                EXPECT_EQ(s->kurven, einzeln.kurven);
                EXPECT_EQ(s->arbeit, einzeln.arbeit);
                EXPECT_EQ(s->anzahl, einzeln.anzahl);
            }
            EXPECT_EQ(std::count(allein.begin(), allein.end(), 6), ausserhalb ? 16 : 0);
        }
    }
}

TEST_F(SharedCorrection, AColourChangedBetweenOutputsIsMappedAgain) {
    Einstellungen(0);  // outputs 0 and 5 have the same channels
    Tabelle(9, false);
    frmHaupt.FarbMapping_undUmleitung(0);
    Farbe(77, 255, 0, 0);
    frmHaupt.FarbMapping_undUmleitung(5);
    EXPECT_EQ(Zeile(5, 77), (std::vector<int>{255, 0, 0}));
    Farbe(77, 0, 0, 255);  // and back for an output of the kind mapped first
    frmHaupt.FarbMapping_undUmleitung(0);
    EXPECT_EQ(Zeile(0, 77), (std::vector<int>{0, 0, 255}));
}

} // namespace
