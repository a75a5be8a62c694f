// The second beam renderer: its vertex lists built from the points of a pass (which
// primitives, their colours, positions and counts), its set-up with one retry after 2000 ms,
// a pass seen through its camera and stretched to the window, and the library registration's
// command forms.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/Modul_Global.h"
#include "editor/effects/Direct3DSzene.h"
#include "editor/effects/SimulationRenderers.h"
#include "editor/effects/SimulationView.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "platform/win/Shell.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

// Four points on one projector at (1000, 2000); the second is blanked.
constexpr double kVierPunkte[4][7] = {{30000, 40000, 200, 100, 50, 1000, 2000},
                                      {31000, 41000, 0, 0, 0, 1000, 2000},
                                      {32000, 42000, 100, 0, 255, 1000, 2000},
                                      {33000, 43000, 10, 20, 30, 1000, 2000}};

struct VierPunkte {
    std::vector<double> werte;
    VierPunkte() {
        for (const auto& p : kVierPunkte) werte.insert(werte.end(), p, p + 7);
    }
    SimQuelle Quelle() const { return {werte.data(), static_cast<long>(werte.size()), 21}; }
};

// S = 1, shifted by (2, -3): positions are easy to follow.
SimAnsicht EinfacheAnsicht() {
    SimAnsicht a;
    a.Groesse = 380.0 * 32767;
    a.VerschiebungX = 2;
    a.VerschiebungY = -3;
    return a;
}

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

void ErwartePunkt(const D3DVertex& v, float x, float y, float z, uint32_t farbe) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
    EXPECT_EQ(v.Farbe, farbe);
}

TEST(Direct3DGeometrie, SheetsBeamLinesAndPictureLinesOfFourPointsOneBlanked) {
    const VierPunkte punkte;
    D3DGeometrie g;
    D3DGeometrieBauen(punkte.Quelle(), EinfacheAnsicht(), g);
    ASSERT_EQ(g.DreieckAnzahl(), 2) << "only where the next point is lit";
    ASSERT_EQ(g.LinienAnzahl(), 5) << "three beam lines (the last point too), two picture lines";
    // A vertex is 16 bytes: x, y, z, then alpha, red, green, blue from the top byte.
    uint8_t bytes[16];
    std::memcpy(bytes, &g.Linien[0], 16);
    const float x = -998;
    EXPECT_EQ(std::memcmp(bytes, &x, 4), 0);
    const uint32_t farbe = Argb(150, 60, 30, 15);
    EXPECT_EQ(std::memcmp(bytes + 12, &farbe, 4), 0);

    // Projector (-S PX + Vx, S PY + Vy, -25); beam end (-S (X + PX - 32767) + Vx, ...).
    const auto ende = [](int p) {
        return std::make_pair(static_cast<float>(-(kVierPunkte[p][0] + 1000 - 32767) + 2),
                              static_cast<float>(kVierPunkte[p][1] + 2000 - 32767 - 3));
    };
    // Sheet from point 1 to point 2 in half of point 2's colour.
    ErwartePunkt(g.Dreiecke[0], -998, 1997, -25, Argb(150, 50, 0, 127));
    ErwartePunkt(g.Dreiecke[1], ende(1).first, ende(1).second, 25, Argb(150, 50, 0, 127));
    ErwartePunkt(g.Dreiecke[2], ende(2).first, ende(2).second, 25, Argb(150, 50, 0, 127));
    EXPECT_EQ(g.Dreiecke[3].Farbe, Argb(150, 5, 10, 15));
    // Beam lines of points 0, 2 and 3 in 0.3 of their colour.
    ErwartePunkt(g.Linien[0], -998, 1997, -25, Argb(150, 60, 30, 15));
    ErwartePunkt(g.Linien[1], ende(0).first, ende(0).second, 25, Argb(150, 60, 30, 15));
    EXPECT_EQ(g.Linien[2].Farbe, Argb(150, 30, 0, 76));
    ErwartePunkt(g.Linien[5], ende(3).first, ende(3).second, 25, Argb(150, 3, 6, 9));
    // Picture lines: after the blanked point too (black), then point 2 to point 3.
    ErwartePunkt(g.Linien[6], ende(1).first, ende(1).second, 25, Argb(255, 0, 0, 0));
    ErwartePunkt(g.Linien[7], ende(2).first, ende(2).second, 25, Argb(255, 0, 0, 0));
    ErwartePunkt(g.Linien[8], ende(2).first, ende(2).second, 25, Argb(255, 100, 0, 255));
    ErwartePunkt(g.Linien[9], ende(3).first, ende(3).second, 25, Argb(255, 100, 0, 255));
}

TEST(Direct3DGeometrie, NoLitPointNoPrimitiveAndBrokenSourcesReadNothingBeyond) {
    VierPunkte punkte;
    for (int p = 0; p < 4; ++p)
        for (int k = 2; k <= 4; ++k) punkte.werte[p * 7 + k] = 0;
    D3DGeometrie g;
    D3DGeometrieBauen(VierPunkte().Quelle(), EinfacheAnsicht(), g);
    const auto* speicher = g.Linien.data();
    D3DGeometrieBauen(punkte.Quelle(), EinfacheAnsicht(), g);
    EXPECT_EQ(g.DreieckAnzahl(), 0);
    EXPECT_EQ(g.LinienAnzahl(), 0);
    EXPECT_EQ(g.Linien.data(), speicher) << "the storage is reused";

    // The last record cut short: it is neither a point nor a pair's end.
    const VierPunkte ganz;
    SimQuelle kurz{ganz.werte.data(), 24, 21};
    D3DGeometrieBauen(kurz, EinfacheAnsicht(), g);
    EXPECT_EQ(g.DreieckAnzahl(), 1);
    EXPECT_EQ(g.LinienAnzahl(), 2 + 1);
    D3DGeometrieBauen(SimQuelle{}, EinfacheAnsicht(), g);
    EXPECT_EQ(g.LinienAnzahl(), 0);
    // Beams or picture switched off.
    SimAnsicht nurBild = EinfacheAnsicht();
    nurBild.Beam = false;
    D3DGeometrieBauen(ganz.Quelle(), nurBild, g);
    EXPECT_EQ(g.DreieckAnzahl(), 0);
    EXPECT_EQ(g.LinienAnzahl(), 2);
    EXPECT_EQ(D3DFarbe(300, -5, std::nan(""), 12.9), Argb(255, 0, 0, 12)) << "kept within a byte";
}

class Direct3DRenderer : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        rt::Screen.SetSizePx(1920, 1080);
        SimOpenGL = false;
        SimBereit = false;
        frmHaupt.Simulation = true;
    }
    void TearDown() override {
        DirX8::GeraetFabrik = nullptr;
        OpenGL::Beenden();
        SimBereit = false;
        frmHaupt.Simulation = false;
        win::SetProgramStarter(nullptr);
        // The view state and the points some tests set.
        SimulationStandardwerte();
        SimulationPunktzahl = -7;
        EditorTest::TearDown();
    }
    // A device factory that fails the first `fehler` times.
    void FehlerZuerst(int fehler) {
        DirX8::GeraetFabrik = [this, fehler](rt::Form& f) -> std::unique_ptr<beam::View> {
            if (versuche++ < fehler) return nullptr;
            return beam::CreateSoftware(f);
        };
    }
    int versuche = 0;
};

TEST_F(Direct3DRenderer, ADeviceFailingOnceSucceedsAfter2000Ms) {
    FehlerZuerst(1);
    const double t0 = harness.NowMs();
    DirX8::Initialisieren();
    EXPECT_GE(harness.NowMs() - t0, 2000);
    EXPECT_EQ(versuche, 2);
    EXPECT_TRUE(SimBereit);
    EXPECT_TRUE(frmSimulationsfenster.Visible());
    EXPECT_NE(OpenGL::OpenGLKontext, nullptr);
}

TEST_F(Direct3DRenderer, FailingTwiceHidesTheWindowSilentlyAndThePlayLoopEndsOutput) {
    FehlerZuerst(2);
    DirX8::Initialisieren();
    EXPECT_EQ(versuche, 2);
    EXPECT_FALSE(SimBereit);
    EXPECT_FALSE(frmSimulationsfenster.Visible());
    EXPECT_EQ(OpenGL::OpenGLKontext, nullptr);
    EXPECT_TRUE(rt::Dialogs::Shown().empty()) << "no message";
    const int64_t vorher = SimulationBilderGezeichnet;
    DirX8::BildZeichnen();
    EXPECT_EQ(SimulationBilderGezeichnet, vorher + 1) << "asked, nothing drawn";
    bool geschlossen = false;
    ausgabe::SimulationsbildZeichnen(geschlossen);
    EXPECT_TRUE(geschlossen) << "the hidden window ends output";
}

TEST_F(Direct3DRenderer, APassIsSeenThroughTheCameraAndStretchedToTheWindowAsItIsNow) {
    // One picture line: X 10000 right of the centre, Y from the centre 10000 up, white, no
    // beams, the default size. In world units x = -12.05, y = 0 .. 12.05 on the screen plane
    // z = 25; the camera from (0, 2, 100) to (0, 0, -500) with 45 degrees sees it at 0.694 of
    // the width, from 0.528 up to 0.334 of the height. Turned by 180 degrees about Y (entry 0)
    // it lies at z = -25 and x = 12.05: 0.384 of the width, 0.515 up to 0.399; about X (entry
    // 1) it hangs down behind: 0.616, 0.515 down to 0.632.
    DirX8::Initialisieren();
    ASSERT_TRUE(SimBereit);
    SimulationWerte.ReDim(0, 200);
    const double punkte[2][7] = {{42767, 32767, 255, 255, 255, 0, 0}, {42767, 42767, 255, 255, 255, 0, 0}};
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 7; ++k) SimulationWerte(p * 7 + k) = punkte[p][k];
    SimulationPunktzahl = 7;
    SimGroesse = 15000;
    SimVerschiebungX = 0;
    SimVerschiebungY = 0;
    SimBeam = false;
    SimGrafik = true;
    struct Fall {
        double rotation[3];
        int breite; // the window's outer width in pixels, made square
        double spalte, oben, unten; // fractions of the client area
    };
    for (const Fall& f : {Fall{{0, 0, 0}, 900, 0.694, 0.334, 0.528}, Fall{{0, 0, 0}, 1100, 0.694, 0.334, 0.528},
                          Fall{{180, 0, 0}, 900, 0.384, 0.399, 0.515}, Fall{{0, 180, 0}, 900, 0.616, 0.515, 0.632}}) {
        SCOPED_TRACE(testing::Message() << f.rotation[0] << " " << f.rotation[1] << " " << f.rotation[2] << ", "
                                        << f.breite << " pixels wide");
        ASSERT_TRUE(rt::input::ResizeForm(frmSimulationsfenster, f.breite * 15.0, f.breite * 15.0));
        for (int k = 0; k < 3; ++k) SimRotation(k) = f.rotation[k];
        DirX8::BildZeichnen();
        const gfx::Image& bild = frmSimulationsfenster.ScreenImage();
        const int w = frmSimulationsfenster.ClientWidthPx(), h = frmSimulationsfenster.ClientHeightPx();
        ASSERT_GT(w, 640) << "larger than the target: stretched up";
        double summe = 0;
        int n = 0, oben = h, unten = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (bild.At(x, y) == 0xFFFFFFu) summe += x + 0.5, ++n, oben = std::min(oben, y), unten = std::max(unten, y);
        ASSERT_GT(n, 0);
        EXPECT_NEAR(summe / n / w, f.spalte, 2.0 / w);
        EXPECT_NEAR(static_cast<double>(oben) / h, f.oben, 3.0 / h);
        EXPECT_NEAR(static_cast<double>(unten + 1) / h, f.unten, 3.0 / h);
    }
    // A pass without a lit point: a black frame.
    for (int p = 0; p < 2; ++p)
        for (int k = 2; k <= 4; ++k) SimulationWerte(p * 7 + k) = 0;
    SimBeam = true;
    DirX8::BildZeichnen();
    const gfx::Image& bild = frmSimulationsfenster.ScreenImage();
    int hell = 0;
    for (int y = 0; y < frmSimulationsfenster.ClientHeightPx(); ++y)
        for (int x = 0; x < frmSimulationsfenster.ClientWidthPx(); ++x) hell += bild.At(x, y) != 0;
    EXPECT_EQ(hell, 0);
}

TEST_F(Direct3DRenderer, ASetUpReplacesTheDeviceItHad) {
    int offen = 0;
    struct Gezaehlt : beam::View {
        int& n;
        std::unique_ptr<beam::View> innen;
        Gezaehlt(int& z, std::unique_ptr<beam::View> v) : n(z), innen(std::move(v)) { ++n; }
        ~Gezaehlt() override { --n; }
        void Draw(const beam::Scene& s) override { innen->Draw(s); }
        int Width() const override { return innen->Width(); }
        int Height() const override { return innen->Height(); }
    };
    DirX8::GeraetFabrik = [&](rt::Form& f) -> std::unique_ptr<beam::View> {
        return std::make_unique<Gezaehlt>(offen, beam::CreateSoftware(f));
    };
    DirX8::Initialisieren();
    DirX8::Initialisieren();
    EXPECT_EQ(offen, 1);
    DirX8::Freigeben();
    EXPECT_EQ(offen, 0);
}

TEST_F(Direct3DRenderer, RegistrationStartsTheToolInFourFormsAMissingFileGivesTheBox) {
    std::vector<std::vector<std::string>> gestartet;
    win::SetProgramStarter([&](const std::string& program, const std::vector<std::string>& args) {
        std::vector<std::string> zeile{program};
        zeile.insert(zeile.end(), args.begin(), args.end());
        gestartet.push_back(zeile);
        return true;
    });
    testing_support::TempFolder ordner("dllreg");
    const std::string datei = ordner.String() + "/bib mit blank.dll";
    std::ofstream(datei) << "x";
    Modul_Global::DllRegistrieren(datei, false, false);
    Modul_Global::DllRegistrieren(datei, false, true);
    Modul_Global::DllRegistrieren(datei, true, false);
    Modul_Global::DllRegistrieren(datei, true, true);
    const std::vector<std::vector<std::string>> erwartet{{"regsvr32", datei},
                                                          {"regsvr32", "/s", datei},
                                                          {"regsvr32", "/u", datei},
                                                          {"regsvr32", "/s", "/u", datei}};
    EXPECT_EQ(gestartet, erwartet);

    rt::Dialogs::respond(rt::vbOK, "Unable to locate file \"" + ordner.String() + "/fehlt.dll\"");
    Modul_Global::DllRegistrieren(ordner.String() + "/fehlt.dll", false, true);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(gestartet.size(), 4u) << "nothing started for a missing file";
    ASSERT_FALSE(rt::Dialogs::Shown().empty());
    EXPECT_EQ(rt::Dialogs::Shown().back().buttons, rt::vbCritical);
}

} // namespace
