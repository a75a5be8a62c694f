// The beam simulation window as a user meets it: switching output into the simulation, the
// two-step close, Beamer Show, Reset, the option panel's guard, projector dragging, keys,
// a renderer that cannot be set up, contexts replaced on resize, and its captions in both
// languages from the shipped texts.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/effects/SimulationRenderers.h"
#include "editor/effects/SimulationView.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/dmx/frmDMX.h"
#include "editor/live/LiveValues.h"
#include "editor/live/frmLive.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/DeviceTable.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/Startup.h"
#include "editor/shell/VollbildFenster_Modul.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "platform/gfx/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <initializer_list>

namespace {

using rt::input::Click;
using rt::input::CloseForm;

class SimulationWindow : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        const std::string folder = editortest::BuiltProgramFolder();
        ASSERT_TRUE(Modul_Global::DateiExistiert(folder + "/1_Language.bin")) << "build the language_files target";
        LoadShippedTexts();
        Sprache = 0;
        StartCoreServices();
        rt::Screen.SetSizePx(1920, 1080);
        Zuruecksetzen();
    }
    void TearDown() override {
        Zuruecksetzen();
        EditorTest::TearDown();
    }
    static void Zuruecksetzen() {
        OpenGL::Beenden();
        SimulationStandardwerte();
        SimOpenGL = false;
        SimBereit = false;
        SimLinienBreite = 1;
        frmHaupt.Simulation = false;
        frmSimulationsfenster.BeamerShow = false;
        frmSimulationsfenster.Aktualisierung = false;
        frmSimulationsfenster.ProjektorWahl = 0;
        VollbildFenster_Modul::ResetVollbild();
        SimulationPunktzahl = -7;
    }
    static std::string T(int n) { return MessageTable(Sprache, n); }
    static std::vector<std::string> LaserKnoepfe() {
        return {frmHaupt.cmdPlay.Caption(), frmHaupt.cmdStop.Caption(), frmLive.cmdPlay.Caption(),
                frmLive.cmdStop.Caption()};
    }
    // Output to the simulation with the built-in view and the renderer chosen.
    static void SimulationEin(bool opengl) {
        SimulationStandardwerte();
        SimOpenGL = opengl;
        frmHaupt.SimulationInitialisieren();
    }
    // Beamer Show left if on, the window unloaded, simulation mode off.
    static void SimulationAus() {
        if (frmSimulationsfenster.BeamerShow) frmSimulationsfenster.SetBeamshowOptionen();
        SimBereit = false;
        EXPECT_TRUE(frmSimulationsfenster.Unload());
        frmHaupt.Simulation = false;
        VollbildFenster_Modul::ResetVollbild();
    }
    // The pass's points (X, Y, R, G, B, projector X and Y each).
    static void Punkte(std::initializer_list<std::array<double, 7>> punkte) {
        SimulationWerte.ReDim(0, 200);
        long i = 0;
        for (const auto& p : punkte)
            for (double w : p) SimulationWerte(i++) = w;
        SimulationPunktzahl = static_cast<double>(i - 7);
    }
    // Output to the simulation with OpenGL chosen, the window brought up as a user does.
    static void SimulationMitOpenGL() {
        SimOpenGL = true;
        frmHaupt.SimulationInitialisieren();
        frmSimulationsfenster.SetWindowState(rt::vbNormal);
    }
};

TEST_F(SimulationWindow, OutputToTheSimulationMakesARendererReadyOnAVisibleSquareWindow) {
    SimulationMitOpenGL();
    EXPECT_TRUE(frmHaupt.Simulation);
    EXPECT_TRUE(SimBereit);
    EXPECT_TRUE(frmSimulationsfenster.Visible());
    ASSERT_NE(OpenGL::OpenGLKontext, nullptr);
    EXPECT_EQ(frmSimulationsfenster.Width(), frmSimulationsfenster.Height()) << "the resize keeps it square";
    EXPECT_EQ(OpenGL::OpenGLKontext->Width(), frmSimulationsfenster.ClientWidthPx());
    // The inverted scale: x from 32767 at the left to -32768 at the right, y from -32768 down.
    EXPECT_EQ(frmSimulationsfenster.ScaleLeft(), 32767);
    EXPECT_EQ(frmSimulationsfenster.ScaleWidth(), -65535);
    EXPECT_EQ(frmSimulationsfenster.ScaleTop(), -32768);
    EXPECT_EQ(frmSimulationsfenster.ScaleHeight(), 65535);
}

TEST_F(SimulationWindow, TheFirstCloseWithAReadyRendererEndsTheSimulationButKeepsTheWindowTheSecondUnloadsIt) {
    SimulationMitOpenGL();
    ausgabe::Beschriften(62); // output running
    EXPECT_FALSE(CloseForm(frmSimulationsfenster)) << "the first close is cancelled";
    EXPECT_TRUE(frmSimulationsfenster.IsLoaded());
    EXPECT_EQ(frmSimulationsfenster.WindowState(), rt::vbMinimized);
    EXPECT_FALSE(frmHaupt.Simulation);
    EXPECT_FALSE(SimBereit);
    EXPECT_EQ(OpenGL::OpenGLKontext, nullptr) << "the context is released";
    EXPECT_EQ(LaserKnoepfe(), std::vector<std::string>(4, T(61))) << "the play loop ends at its next caption test";
    EXPECT_EQ(frmHaupt.cmdSimulation.Caption(), T(60));
    // The placement was saved under the window's name.
    EXPECT_NE(INI_Schreiben_Lesen::IniGetString("Fensterposition", "frmSimulationsfenster.WPM.showCmd", ""), "");
    EXPECT_TRUE(CloseForm(frmSimulationsfenster)) << "no renderer ready: the second close unloads";
    EXPECT_FALSE(frmSimulationsfenster.IsLoaded());
}

TEST_F(SimulationWindow, SimulationSwitchedOnAgainDuringTheCloseShowsTheRunningCaption) {
    SimulationMitOpenGL();
    // During the close's wait something switches the simulation on again.
    harness.At(50, [] { frmHaupt.Simulation = true; });
    CloseForm(frmSimulationsfenster);
    EXPECT_EQ(frmHaupt.cmdSimulation.Caption(), T(1278));
}

TEST_F(SimulationWindow, BeamerShowGoesFullScreenWithoutCloseAndLeavingRestoresTheUsersChoiceAndTheMenu) {
    SimulationMitOpenGL();
    auto& f = frmSimulationsfenster;
    const rt::Form::Rect vorher = f.NormalBounds();
    const int32_t stil = f.WindowStyle();
    ASSERT_TRUE(rt::input::ChooseMenu(f.mnuOptionsOn));
    ASSERT_EQ(f.OptBeam_Graphic(1).Value(), rt::vbChecked);
    ASSERT_TRUE(Click(f.OptBeam_Graphic(0))); // beams off, the picture stays on
    ASSERT_FALSE(SimBeam);
    ASSERT_TRUE(rt::input::ChooseMenu(f.mnuHideMenue));
    EXPECT_FALSE(f.mnuOptionen.Visible());
    // Changed elsewhere meanwhile: leaving must not bring these back.
    SimBeam = true;
    SimGrafik = false;
    ASSERT_TRUE(Click(f.cmdBeamer));
    EXPECT_TRUE(f.BeamerShow);
    EXPECT_FALSE(SimBeam);
    EXPECT_TRUE(SimGrafik);
    EXPECT_EQ(SimLinienBreite, 15.0f);
    EXPECT_EQ(f.Caption(), "");
    EXPECT_FALSE(f.frmOptionen.Visible());
    EXPECT_FALSE(f.VScroll1.Visible());
    EXPECT_FALSE(f.HScroll1.Visible());
    EXPECT_EQ(f.WindowStyle() & (rt::kWsCaption | rt::kWsThickFrame), 0);
    EXPECT_FALSE(f.SystemMenuHas(rt::kScClose));
    EXPECT_EQ(f.Left(), 0);
    EXPECT_EQ(f.Top(), 0);
    EXPECT_EQ(f.Width(), 1920 * 15);
    EXPECT_EQ(f.Height(), 1080 * 15) << "the full screen is not squared";
    EXPECT_EQ(f.ClientWidthPx(), 1920) << "no frame, no menu bar: the view covers the screen";
    EXPECT_EQ(f.ClientHeightPx(), 1080);
    ASSERT_NE(OpenGL::OpenGLKontext, nullptr);
    EXPECT_EQ(OpenGL::OpenGLKontext->Width(), 1920) << "a context of the new size";
    EXPECT_FALSE(CloseForm(f)) << "no close command: no closing";
    EXPECT_TRUE(f.IsLoaded());
    // A double click leaves.
    SimulationPunktzahl = 7 * 41;
    ASSERT_TRUE(rt::input::DblClick(f, rt::vbLeftButton, 0, 0, 20000));
    EXPECT_FALSE(f.BeamerShow);
    EXPECT_FALSE(SimBeam);
    EXPECT_TRUE(SimGrafik);
    EXPECT_EQ(SimLinienBreite, 1.0f);
    EXPECT_TRUE(f.mnuOptionen.Visible());
    EXPECT_EQ(f.Caption(), T(1205) + "41");
    EXPECT_EQ(f.WindowStyle(), stil);
    EXPECT_TRUE(f.SystemMenuHas(rt::kScClose));
    EXPECT_EQ(f.NormalBounds().left, vorher.left);
    EXPECT_EQ(f.NormalBounds().width, vorher.width);
    EXPECT_FALSE(f.frmOptionen.Visible());
}

TEST_F(SimulationWindow, ResetKeepsProjectorsAndRendererAndShowsThePanelAtTheDefaults) {
    SimulationMitOpenGL();
    const beam::View* kontext = OpenGL::OpenGLKontext.get();
    SimProjektorX(3) = 777;
    SimProjektorY(3) = -55;
    SimRotation(0) = 100;
    SimNebel = 0.9;
    SimTransparenz = 0.1;
    SimBeamTransparenz = 0.5;
    SimLeinwand = 0.2;
    SimGroesse = 5;
    SimBeam = false;
    SimVerschiebungX = 7;
    auto& f = frmSimulationsfenster;
    f.cmdreset_Click();
    EXPECT_TRUE(f.frmOptionen.Visible());
    EXPECT_TRUE(f.VScroll1.Visible());
    EXPECT_TRUE(f.HScroll1.Visible());
    EXPECT_EQ((std::vector<int>{f.scrTransparenzNebel.Value(), f.scrTransparenz.Value(), f.scrTransparenzBeam.Value(),
                                f.scrTransparenzLeinwand.Value()}),
              (std::vector<int>{40, 40, 6, 100}));
    EXPECT_EQ(f.scrSimGroesse.Value(), 15000);
    EXPECT_EQ((std::vector<int>{f.scrRotation(0).Value(), f.scrRotation(1).Value(), f.scrRotation(2).Value()}),
              (std::vector<int>{9, 3, -1}));
    EXPECT_EQ(f.HScroll1.Value(), 0);
    EXPECT_EQ(f.OptBeam_Graphic(0).Value(), rt::vbChecked);
    EXPECT_TRUE(f.optOpenGL(0).Value());
    EXPECT_EQ(SimProjektorX(3), 777);
    EXPECT_EQ(SimProjektorY(3), -55);
    EXPECT_TRUE(SimOpenGL);
    EXPECT_TRUE(SimBereit);
    EXPECT_EQ(OpenGL::OpenGLKontext.get(), kontext) << "the renderer is not set up again";
    EXPECT_DOUBLE_EQ(SimBeamTransparenz, 0.06);
}

TEST_F(SimulationWindow, FillingThePanelNeverWritesBackButTheUsersChangesDo) {
    SimulationMitOpenGL();
    auto& f = frmSimulationsfenster;
    // Values the bars can only show rounded: a write-back would round them.
    SimNebel = 0.404;
    SimRotation(1) = 2.6;
    SimVerschiebungY = 1.4;
    ASSERT_TRUE(rt::input::ChooseMenu(f.mnuOptionsOn));
    EXPECT_EQ(f.scrTransparenzNebel.Value(), 40);
    EXPECT_DOUBLE_EQ(SimNebel, 0.404);
    EXPECT_DOUBLE_EQ(SimRotation(1), 2.6);
    EXPECT_DOUBLE_EQ(SimVerschiebungY, 1.4);
    // A value beyond a bar's range is shown at the bar's end and kept as it is.
    SimGroesse = 40000;
    ASSERT_TRUE(rt::input::ChooseMenu(f.mnuOptionsOn));
    EXPECT_EQ(f.scrSimGroesse.Value(), 32766);
    EXPECT_EQ(SimGroesse, 40000);
    // The user's changes.
    ASSERT_TRUE(rt::input::ScrollTo(f.scrTransparenzNebel, 70));
    EXPECT_DOUBLE_EQ(SimNebel, 0.7);
    ASSERT_TRUE(rt::input::ScrollThumb(f.scrRotation(2), 33));
    EXPECT_EQ(SimRotation(2), 33) << "the angle follows the thumb while it is dragged";
    ASSERT_TRUE(rt::input::ScrollLine(f.HScroll1, 1));
    EXPECT_EQ(SimVerschiebungX, -1) << "towards Max (-40, the right)";
    ASSERT_TRUE(rt::input::ScrollTo(f.scrSimGroesse, 8000));
    EXPECT_EQ(SimGroesse, 8000);
    ASSERT_TRUE(rt::input::ScrollTo(f.scrTransparenzLeinwand, 25));
    EXPECT_DOUBLE_EQ(SimLeinwand, 0.25);
}

TEST_F(SimulationWindow, DraggingMovesTheChosenProjectorInTheInvertedScaleOnlyWhileThePanelShows) {
    SimulationMitOpenGL();
    auto& f = frmSimulationsfenster;
    const double x0 = SimProjektorX(0), x5 = SimProjektorX(5), y5 = SimProjektorY(5);
    // Right button: the panel appears.
    ASSERT_TRUE(rt::input::MouseDown(f, rt::vbRightButton, 0, 0, 20000));
    rt::input::MouseUp(f, rt::vbRightButton, 0, 0, 20000);
    ASSERT_TRUE(f.frmOptionen.Visible());
    // No projector chosen yet: a drag moves projector 0.
    rt::input::MouseDown(f, rt::vbLeftButton, 0, 0, 20000);
    rt::input::MouseMove(f, 0, -300, 20000);
    rt::input::MouseUp(f, rt::vbLeftButton, 0, -300, 20000);
    EXPECT_EQ(SimProjektorX(0), x0 + 300);
    ASSERT_TRUE(Click(f.optProjektorVerschieben(5)));
    rt::input::MouseDown(f, rt::vbLeftButton, 0, 1000, 20000);
    rt::input::MouseMove(f, 0, 500, 20000);   // to the right
    rt::input::MouseMove(f, 0, 500, 20600);   // down
    rt::input::MouseUp(f, rt::vbLeftButton, 0, 500, 20600);
    EXPECT_EQ(SimProjektorX(5), x5 + 500) << "dragging right raises X";
    EXPECT_EQ(SimProjektorY(5), y5 - 600) << "dragging down lowers Y";
    EXPECT_EQ(f.Point(1000 + 100, 20000 - 100), gfx::vbRed) << "the box around the pointer";
    // Right button again: the panel goes and the settings are saved.
    rt::input::MouseDown(f, rt::vbRightButton, 0, 0, 20000);
    rt::input::MouseUp(f, rt::vbRightButton, 0, 0, 20000);
    EXPECT_FALSE(f.frmOptionen.Visible());
    EXPECT_EQ(INI_Schreiben_Lesen::IniGetSingle("Optionen_frmSimulationsfenster", "ProjektorVerschiebungX(5)", 0),
              static_cast<float>(x5 + 500));
    rt::input::MouseDown(f, rt::vbLeftButton, 0, 1000, 20000);
    rt::input::MouseMove(f, 0, -2000, 25000);
    rt::input::MouseUp(f, rt::vbLeftButton, 0, -2000, 25000);
    EXPECT_EQ(SimProjektorX(5), x5 + 500) << "no drag while the panel is hidden";
    EXPECT_EQ(SimProjektorY(5), y5 - 600);
}

TEST_F(SimulationWindow, EnterAndTheKeypadZeroAndPointAreDroppedOnlyWhileTheTimelineIsHidden) {
    SimulationMitOpenGL();
    struct Fall {
        int taste;
        bool zeitleiste;
        bool weiter;
    };
    for (const Fall c : {Fall{13, false, false}, Fall{96, false, false}, Fall{110, false, false}, Fall{65, false, true},
                         Fall{13, true, true}, Fall{110, true, true}}) {
        SCOPED_TRACE(testing::Message() << "key " << c.taste << (c.zeitleiste ? " with" : " without") << " the timeline");
        if (c.zeitleiste) frmSequenzer.Show();
        frmSimulationsfenster.SetFocus();
        // While a time grid is tapped every key the global handler gets adds a mark.
        RasterAufnahme = true;
        Zeitraster.ReDim(0, 0);
        rt::input::KeyDown(frmSimulationsfenster, c.taste);
        EXPECT_EQ(Zeitraster.UBound() == 1, c.weiter);
        RasterAufnahme = false;
        // With releases used a held key's own key-up clears the held-key latch.
        TasteLoesenIgnorieren = false;
        TastenMerker = c.taste;
        rt::input::KeyUp(frmSimulationsfenster, c.taste);
        EXPECT_EQ(TastenMerker == 0, c.weiter);
        TasteLoesenIgnorieren = true;
        TastenMerker = 0;
    }
}

TEST_F(SimulationWindow, WithoutAContextTheMessageShowsTheWindowGoesAndTheProgramRunsOn) {
    const beam::Factory vorher = beam::SetFactory([](rt::Form&) { return std::unique_ptr<beam::View>(); });
    SimOpenGL = true;
    rt::Dialogs::respond(rt::vbOK, "Fehler # Fehler! Kann OpenGL nicht initialisieren!");
    EXPECT_NO_THROW(frmHaupt.SimulationInitialisieren());
    beam::SetFactory(vorher);
    EXPECT_FALSE(SimBereit);
    EXPECT_FALSE(frmSimulationsfenster.Visible());
    EXPECT_EQ(OpenGL::OpenGLKontext, nullptr);
    // The play loop's next pass ends output, because the window is hidden.
    ausgabe::Beschriften(62);
    bool geschlossen = false;
    ausgabe::SimulationsbildZeichnen(geschlossen);
    EXPECT_TRUE(geschlossen);
    // Simulation mode stays on (the next start goes to the beam view again): output off, in
    // the simulation's words.
    EXPECT_EQ(LaserKnoepfe(), std::vector<std::string>(4, T(1402)));
}

TEST_F(SimulationWindow, EverySetUpReleasesTheContextItReplaces) {
    int offen = 0, gemacht = 0;
    struct Gezaehlt : beam::View {
        std::unique_ptr<beam::View> innen;
        int& offen;
        Gezaehlt(std::unique_ptr<beam::View> v, int& o) : innen(std::move(v)), offen(o) { ++offen; }
        ~Gezaehlt() override { --offen; }
        void Draw(const beam::Scene& s) override { innen->Draw(s); }
        int Width() const override { return innen->Width(); }
        int Height() const override { return innen->Height(); }
    };
    const beam::Factory vorher = beam::SetFactory([&](rt::Form& f) {
        ++gemacht;
        return std::unique_ptr<beam::View>(new Gezaehlt(beam::CreateSoftware(f), offen));
    });
    SimulationMitOpenGL();
    for (double breite : {9000.0, 7000.0, 11000.0}) {
        ASSERT_TRUE(rt::input::ResizeForm(frmSimulationsfenster, breite, breite * 0.75));
        EXPECT_EQ(frmSimulationsfenster.Width(), frmSimulationsfenster.Height());
        EXPECT_EQ(OpenGL::OpenGLKontext->Width(), frmSimulationsfenster.ClientWidthPx()) << "the new size's viewport";
    }
    ASSERT_TRUE(rt::input::ChooseMenu(frmSimulationsfenster.mnuOptionsOn));
    ASSERT_TRUE(Click(frmSimulationsfenster.optOpenGL(1)));
    EXPECT_FALSE(SimOpenGL);
    ASSERT_TRUE(Click(frmSimulationsfenster.optOpenGL(0)));
    EXPECT_TRUE(SimOpenGL);
    EXPECT_FALSE(EditierenAktiv) << "the output pause ends with the switch";
    EXPECT_GT(gemacht, 4);
    EXPECT_EQ(offen, 1) << "only the newest context lives";
    CloseForm(frmSimulationsfenster);
    EXPECT_EQ(offen, 0);
    beam::SetFactory(vorher);
}

TEST_F(SimulationWindow, TheOtherRendererKeepsItsDeviceThroughAResize) {
    // Its picture is stretched to the window as it is (Direct3DRendererTest looks at it).
    SimOpenGL = false;
    frmHaupt.SimulationInitialisieren();
    EXPECT_TRUE(SimBereit);
    const beam::View* geraet = OpenGL::OpenGLKontext.get();
    ASSERT_NE(geraet, nullptr);
    ASSERT_TRUE(rt::input::ResizeForm(frmSimulationsfenster, 7000, 9000));
    EXPECT_EQ(frmSimulationsfenster.Width(), frmSimulationsfenster.Height());
    EXPECT_EQ(OpenGL::OpenGLKontext.get(), geraet);
    EXPECT_TRUE(SimBereit);
}

TEST_F(SimulationWindow, APlayedPassIsDrawnIntoTheWindow) {
    SimulationMitOpenGL();
    // Two white points on the screen's centre line: a picture line across the middle, and beams.
    SimulationWerte.ReDim(0, 200);
    const double punkte[2][7] = {{22767, 32767, 255, 255, 255, 0, 0}, {42767, 32767, 255, 255, 255, 0, 0}};
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 7; ++k) SimulationWerte(p * 7 + k) = punkte[p][k];
    SimulationPunktzahl = 7;
    SimRotation(0) = 0;
    SimRotation(1) = 0;
    SimRotation(2) = 0;
    SimLeinwand = 1;
    const int64_t vorher = SimulationBilderGezeichnet;
    bool geschlossen = false;
    ausgabe::SimulationsbildZeichnen(geschlossen);
    EXPECT_FALSE(geschlossen);
    EXPECT_EQ(SimulationBilderGezeichnet, vorher + 1);
    EXPECT_EQ(frmSimulationsfenster.Caption(), "Simulation, Punktzahl = 1");
    const gfx::Image& bild = frmSimulationsfenster.ScreenImage();
    const int w = frmSimulationsfenster.ClientWidthPx(), h = frmSimulationsfenster.ClientHeightPx();
    ASSERT_GT(w, 100);
    // The picture line: white, through the centre, one pixel high (10 units above the middle).
    int weiss = 0;
    for (int y = h / 2 - 3; y <= h / 2 + 3; ++y) weiss += bild.At(w / 2, y) == 0xFFFFFFu;
    EXPECT_EQ(weiss, 1);
    EXPECT_EQ(bild.At(2, 2), 0u) << "black where nothing is drawn";
    // Closing first: the frame drawn afterwards leaves the window alone.
    CloseForm(frmSimulationsfenster);
    const int64_t n = SimulationBilderGezeichnet;
    OpenGL::BildZeichnen();
    EXPECT_EQ(SimulationBilderGezeichnet, n + 1);
    EXPECT_TRUE(OpenGL::Listen.picture.size() == 2u) << "the last drawn frame's lists stay";
}

// However the window was left, switching on the simulation shows it where the user can see
// it: designed minimised, saved minimised, or loaded and unloaded unseen by the start-up
// (which must leave no placement of its own behind).
TEST_F(SimulationWindow, SwitchingOnShowsTheWindowNormalHoweverItsPlacementWasLeft) {
    const std::string gespeichertMinimiert =
        "[Fensterposition]\r\nfrmSimulationsfenster.WPM.showCmd=20000\r\n"
        "frmSimulationsfenster.WPM.rcNormalPosition.Left=1000000\r\nfrmSimulationsfenster.WPM.rcNormalPosition.Top=500000\r\n"
        "frmSimulationsfenster.WPM.rcNormalPosition.Right=9000000\r\nfrmSimulationsfenster.WPM.rcNormalPosition.Bottom=8500000\r\n";
    struct Fall {
        const char* name;
        std::string ini;
        bool startUnsichtbar;  // the start-up loads it minimised and hidden, then unloads it
    };
    const Fall faelle[] = {{"never placed", "", false},
                           {"saved minimised", gespeichertMinimiert, false},
                           {"loaded and unloaded unseen at start-up", "", true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        editortest::WriteFile(IniDatei, f.ini);
        if (f.startUnsichtbar) {
            SimulationsfensterVerbergen = true;
            frmSimulationsfenster.SetWindowState(rt::vbMinimized);
            SimulationsfensterVerbergen = false;
            ASSERT_TRUE(frmSimulationsfenster.Unload());
            EXPECT_EQ(INI_Schreiben_Lesen::IniGetString("Fensterposition", "frmSimulationsfenster.WPM.showCmd", "keiner"),
                      "keiner")
                << "an unseen window has no placement to keep";
        }
        SimOpenGL = true;
        frmHaupt.SimulationInitialisieren();
        EXPECT_TRUE(frmSimulationsfenster.Visible());
        EXPECT_EQ(frmSimulationsfenster.WindowState(), rt::vbNormal);
        EXPECT_TRUE(SimBereit);
        SimBereit = false;
        ASSERT_TRUE(frmSimulationsfenster.Unload());
        frmHaupt.Simulation = false;
    }
}

// The second renderer's device draws 640 x 480 and is stretched to the window: the window
// keeps its size (and its option panel in view) and only a smaller one grows to 640.
TEST_F(SimulationWindow, TheSecondRendererNeverShrinksTheWindowBelowItsSizeOrItsPanel) {
    struct Fall {
        int breite, erwartet;  // outer width in pixels before and after
    };
    for (const Fall& f : {Fall{892, 892}, Fall{1000, 1000}, Fall{400, 640}}) {
        SCOPED_TRACE(f.breite);
        editortest::WriteFile(IniDatei, "");
        frmSimulationsfenster.SetWindowState(rt::vbNormal);
        frmSimulationsfenster.Move(0, 0, f.breite * 15.0, f.breite * 15.0);
        SimOpenGL = false;
        frmHaupt.SimulationInitialisieren();
        ASSERT_TRUE(SimBereit);
        EXPECT_EQ(frmSimulationsfenster.Width(), f.erwartet * 15.0);
        EXPECT_EQ(frmSimulationsfenster.Height(), frmSimulationsfenster.Width()) << "square";
        if (f.breite >= 892) {
            EXPECT_GE(frmSimulationsfenster.ClientWidthPx() * 15.0, 120 + 12975) << "the whole option panel";
        }
        SimBereit = false;
        ASSERT_TRUE(frmSimulationsfenster.Unload());
        frmHaupt.Simulation = false;
    }
}

// Beamer Show on a 1920 x 1080 screen: a line across the whole figure at its middle height,
// played on output A (its projector left of the centre, the view turned by the default angles),
// spans the screen's centred 1080 x 1080 square at the screen's middle, in either renderer.
TEST_F(SimulationWindow, BeamerShowFillsTheScreenWithTheFigureCentredInItsAspect) {
    for (bool opengl : {true, false}) {
        SCOPED_TRACE(opengl ? "OpenGL" : "second renderer");
        SimulationEin(opengl);
        ASSERT_TRUE(SimBereit);
        Punkte({{0, 32767, 255, 255, 255, SimProjektorX(0), 0}, {65535, 32767, 255, 255, 255, SimProjektorX(0), 0}});
        ASSERT_TRUE(rt::input::ChooseMenu(frmSimulationsfenster.mnuBeamerShow));
        ASSERT_TRUE(frmSimulationsfenster.BeamerShow);
        bool geschlossen = false;
        ausgabe::SimulationsbildZeichnen(geschlossen);
        ASSERT_FALSE(geschlossen);
        const gfx::Image& bild = frmSimulationsfenster.ScreenImage();
        ASSERT_EQ(frmSimulationsfenster.ClientWidthPx(), 1920);
        ASSERT_EQ(frmSimulationsfenster.ClientHeightPx(), 1080);
        const auto hell = [&](int x, int y) { return bild.At(x, y) != 0u; };
        for (int x : {425, 700, 960, 1220, 1495}) {
            EXPECT_TRUE(hell(x, 540)) << x;
            EXPECT_TRUE(hell(x, 535)) << x << ": 15 pixels wide";
            EXPECT_TRUE(hell(x, 545)) << x;
            EXPECT_FALSE(hell(x, 525)) << x;
            EXPECT_FALSE(hell(x, 555)) << x;
        }
        for (int x : {5, 400, 1520, 1915}) EXPECT_FALSE(hell(x, 540)) << x << ": outside the square";
        SimulationAus();
    }
}

// The view as a fresh start shows it, output A the only output with a device: its projector
// stands in the middle and the beams of a line across the figure reach both sides of the
// window, in either renderer, and both show the projector on the same side of the middle
// under the built-in angles (the beam sheet of a line is a flat wedge, thickest at the
// projector).
TEST_F(SimulationWindow, TheDefaultViewSpreadsOutputAsBeamsAcrossTheWindowAndBothRenderersAgree) {
    ResetDeviceTable();
    OutputDevice(0) = 1;  // the virtual device, on output A only
    struct Gesehen {
        bool links = false, rechts = false;
        double projektor = 0;  // the thickest column, as a fraction of the width
    };
    std::vector<Gesehen> gesehen;
    for (bool opengl : {true, false}) {
        SCOPED_TRACE(opengl ? "OpenGL" : "second renderer");
        SimulationEin(opengl);
        frmSimulationsfenster.SetWindowState(rt::vbNormal);
        ASSERT_TRUE(SimBereit);
        ASSERT_TRUE(rt::input::ResizeForm(frmSimulationsfenster, 900 * 15.0, 900 * 15.0));
        Punkte({{12767, 32767, 255, 255, 255, SimProjektorX(0), 0}, {52767, 32767, 255, 255, 255, SimProjektorX(0), 0}});
        bool geschlossen = false;
        ausgabe::SimulationsbildZeichnen(geschlossen);
        ASSERT_FALSE(geschlossen);
        const gfx::Image& bild = frmSimulationsfenster.ScreenImage();
        const int w = frmSimulationsfenster.ClientWidthPx(), h = frmSimulationsfenster.ClientHeightPx();
        Gesehen g;
        int dicksteSpalte = -1, dicke = 0;
        for (int x = 0; x < w; ++x) {
            int n = 0;
            for (int y = 0; y < h; ++y) n += bild.At(x, y) != 0u;
            if (n > 0 && x < w / 4) g.links = true;
            if (n > 0 && x >= w - w / 4) g.rechts = true;
            if (n > dicke) dicke = n, dicksteSpalte = x;
        }
        ASSERT_GT(dicke, 5) << "a wedge, not a line";
        g.projektor = (dicksteSpalte + 0.5) / w;
        EXPECT_TRUE(g.links) << "beams in the left quarter";
        EXPECT_TRUE(g.rechts) << "beams in the right quarter";
        EXPECT_NEAR(g.projektor, 0.5, 0.15) << "the projector in the middle";
        gesehen.push_back(g);
        SimulationAus();
    }
    ASSERT_EQ(gesehen.size(), 2u);
    EXPECT_GT((gesehen[0].projektor - 0.5) * (gesehen[1].projektor - 0.5), 0)
        << "the projector on the same side in both: " << gesehen[0].projektor << ", " << gesehen[1].projektor;
    ResetDeviceTable();
}

// Beamer Show on a 1920 x 1080 screen shows the figure as large as its beams draw it on the
// wall: a figure drawn to the canvas edges, played at the built-in show size (55 % of the
// output's range), fills the screen's height at the built-in picture size and half of it at
// half that size; a point the laser holds in place (the same spot twice) is a dot as wide
// as the picture lines, in either renderer.
TEST_F(SimulationWindow, BeamerShowDrawsTheFigureAsLargeAsOnTheWallWithItsDots) {
    for (bool opengl : {true, false}) {
        SCOPED_TRACE(opengl ? "OpenGL" : "second renderer");
        SimulationEin(opengl);
        ASSERT_TRUE(SimBereit);
        ASSERT_TRUE(rt::input::ChooseMenu(frmSimulationsfenster.mnuBeamerShow));
        ASSERT_TRUE(frmSimulationsfenster.BeamerShow);
        const double halb = 0.55 * 32767, px = SimProjektorX(0);
        // A vertical line through the middle from the canvas' bottom to its top, a jump
        // (blanked), and a held dot at the upper right.
        Punkte({{32767, 32767 - halb, 255, 255, 255, px, 0},
                {32767, 32767 + halb, 255, 255, 255, px, 0},
                {42767, 42767, 0, 0, 0, px, 0},
                {42767, 42767, 255, 255, 255, px, 0},
                {42767, 42767, 255, 255, 255, px, 0}});
        const gfx::Image& bild = frmSimulationsfenster.ScreenImage();
        const int w = frmSimulationsfenster.ClientWidthPx(), h = frmSimulationsfenster.ClientHeightPx();
        ASSERT_EQ(h, 1080);
        // The rows the line covers in the middle column, as fractions of the height.
        const auto zeilen = [&] {
            int oben = h, unten = -1;
            for (int y = 0; y < h; ++y)
                if (bild.At(w / 2, y) != 0u) oben = std::min(oben, y), unten = std::max(unten, y);
            return std::pair<double, double>{static_cast<double>(oben) / h, static_cast<double>(unten + 1) / h};
        };
        bool geschlossen = false;
        ausgabe::SimulationsbildZeichnen(geschlossen);
        auto [oben, unten] = zeilen();
        EXPECT_LT(oben, 0.03);
        EXPECT_GT(unten, 0.97);
        // The dot: 10000 units right of and above the middle, 1.875 x 10000 / 32767 of the half
        // screen height away, 15 x 15 pixels.
        const int dx = static_cast<int>(std::lround(w / 2.0 + 1.875 * 10000 / 32767 * h / 2.0));
        const int dy = static_cast<int>(std::lround(h / 2.0 - 1.875 * 10000 / 32767 * h / 2.0));
        int punkt = 0;
        for (int y = dy - 12; y <= dy + 12; ++y)
            for (int x = dx - 12; x <= dx + 12; ++x) punkt += bild.At(x, y) != 0u;
        EXPECT_GE(punkt, 14 * 14) << "the held point shows";
        EXPECT_LE(punkt, 16 * 16);
        SimGroesse = 7500;
        harness.Clock().AdvanceMs(20);  // the next pass
        ausgabe::SimulationsbildZeichnen(geschlossen);
        std::tie(oben, unten) = zeilen();
        EXPECT_NEAR(oben, 0.25, 0.02) << "half the size";
        EXPECT_NEAR(unten, 0.75, 0.02);
        SimulationAus();
    }
}

// Rec or Play of a timeline show opens the simulation window: placed for the first time, it
// keeps clear of the timeline's transport buttons, so their clicks do not land in it.
TEST_F(SimulationWindow, FirstOpenedItKeepsClearOfTheTimelinesTransportButtons) {
    frmSequenzer.Show();
    ASSERT_EQ(frmSequenzer.WindowState(), rt::vbNormal);
    SimOpenGL = true;
    frmHaupt.SimulationInitialisieren();
    const rt::Form& s = frmSequenzer;
    const rt::Form& f = frmSimulationsfenster;
    // The timeline's client area on the screen, in twips.
    const double rand = (s.Width() / 15 - s.ClientWidthPx()) / 2;
    const double links = s.Left() + rand * 15, oben = s.Top() + (s.Height() / 15 - s.ClientHeightPx() - rand) * 15;
    for (const rt::Control* knopf : std::initializer_list<const rt::Control*>{
             &frmSequenzer.Play, &frmSequenzer.PlayHQ, &frmSequenzer.Rec, &frmSequenzer.Prev, &frmSequenzer.Anhalten_}) {
        SCOPED_TRACE(knopf->Name());
        const double l = links + knopf->Left(), t = oben + knopf->Top();
        const bool deckt = f.Left() < l + knopf->Width() && l < f.Left() + f.Width() && f.Top() < t + knopf->Height() &&
                           t < f.Top() + f.Height();
        EXPECT_FALSE(deckt);
    }
    EXPECT_GE(f.Left(), 0);
    EXPECT_GE(f.Top(), 0);
    EXPECT_LE(f.Left() + f.Width(), rt::Screen.Width());
    EXPECT_LE(f.Top() + f.Height(), rt::Screen.Height());
}

// The sixteen projector options show their whole caption ("Projektor 16" the longest) beside
// their circle in both languages, and the grid stays inside the option panel.
TEST_F(SimulationWindow, EveryProjectorCaptionFitsItsOptionInsideThePanel) {
    auto& f = frmSimulationsfenster;
    constexpr int kKreis = 20;  // the circle and its gap, pixels
    for (int sprache : {0, 1}) {
        Sprache = sprache;
        f.BeschrifteButtons();
        for (int i = 0; i <= 15; ++i) {
            const rt::OptionButton& o = f.optProjektorVerschieben(i);
            const int text = gfx::Font::Get(o.Font()).TextWidth(o.Caption());
            EXPECT_LE(kKreis + text, o.Width() / 15) << o.Caption() << " in language " << sprache;
            EXPECT_LE(o.Left() + o.Width(), f.fraProjektoren.Width()) << i;
        }
        EXPECT_LE(f.fraProjektoren.Left() + f.fraProjektoren.Width(), f.frmOptionen.Width());
        for (const rt::Label* c : {&f.Label4, &f.Label5, &f.Label6, &f.Label7})
            EXPECT_LE(gfx::Font::Get(c->Font()).TextWidth(c->Caption()), c->Width() / 15) << c->Caption();
        EXPECT_LE(f.scrTransparenz.Left() + f.scrTransparenz.Width(), f.fraProjektoren.Left()) << "no overlap";
    }
}

// Beamer Show entered and left without the option panel ever shown: the beams and the picture
// come back as they were, for the boxes show the view state from the window's load on.
TEST_F(SimulationWindow, LeavingBeamerShowKeepsThePictureAUserNeverSwitchedOff) {
    struct Fall {
        bool beam, grafik;
    };
    for (const Fall& f : {Fall{true, true}, Fall{false, true}, Fall{true, false}}) {
        SCOPED_TRACE(testing::Message() << f.beam << f.grafik);
        SimBeam = f.beam;
        SimGrafik = f.grafik;
        SimulationMitOpenGL();
        ASSERT_FALSE(frmSimulationsfenster.frmOptionen.Visible());
        ASSERT_TRUE(rt::input::ChooseMenu(frmSimulationsfenster.mnuBeamerShow));
        frmSimulationsfenster.SetBeamshowOptionen();
        ASSERT_FALSE(frmSimulationsfenster.BeamerShow);
        EXPECT_EQ(SimBeam, f.beam);
        EXPECT_EQ(SimGrafik, f.grafik);
        SimBereit = false;
        ASSERT_TRUE(frmSimulationsfenster.Unload());
        frmHaupt.Simulation = false;
        VollbildFenster_Modul::ResetVollbild();
    }
}

TEST_F(SimulationWindow, CaptionsComeFromTheShippedTextsInGermanAndEnglish) {
    auto& f = frmSimulationsfenster;
    std::map<int, std::vector<std::string>> je;
    for (int sprache : {0, 1}) {
        Sprache = sprache;
        f.BeschrifteButtons();
        const std::vector<std::pair<std::string, int>> beschriftet = {
            {f.frmOptionen.Caption(), 832}, {f.Label1.Caption(), 833},       {f.Label2.Caption(), 834},
            {f.Label3.Caption(), 835},      {f.Label8.Caption(), 836},       {f.OptBeam_Graphic(0).Caption(), 838},
            {f.OptBeam_Graphic(1).Caption(), 839}, {f.optOpenGL(0).Caption(), 840}, {f.optOpenGL(1).Caption(), 841},
            {f.cmdreset.Caption(), 842},    {f.Label4.Caption(), 843},       {f.Label7.Caption(), 844},
            {f.Label5.Caption(), 845},      {f.Label6.Caption(), 846},       {f.mnuOptionen.Caption(), 832},
            {f.mnuOptionsOn.Caption(), 847}, {f.mnuOptionsOff.Caption(), 848}, {f.mnuHideMenue.Caption(), 849}};
        for (const auto& [caption, nummer] : beschriftet) {
            EXPECT_FALSE(caption.empty()) << nummer << " in language " << sprache;
            EXPECT_EQ(caption, T(nummer));
        }
        EXPECT_EQ(f.optProjektorVerschieben(15).Caption(), T(837) + " 16");
        for (int n : {60, 61, 1205, 1278}) EXPECT_FALSE(T(n).empty()) << n;
        je[sprache] = {T(832), T(842), T(849), T(1278)};
    }
    EXPECT_NE(je[0], je[1]) << "German and English differ";
    EXPECT_EQ(f.cmdBeamer.Caption(), "Beamer Show");
    EXPECT_EQ(f.mnuBeamerShow.Caption(), "Beamer Show");
}

} // namespace

// ---- where it opens, and that it stays where the user put it ------------------------------

namespace {

bool Ueberdeckt(const rt::Form::Rect& a, const rt::Form::Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
}

double Ueberdeckung(const rt::Form::Rect& a, const rt::Form::Rect& b) {
    const double w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const double h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// The main window where a user's was, and the live window, the timeline and the DMX window
// opened from its buttons at their own places.
void HauptfensterMitDreiFenstern() {
    frmHaupt.Show();
    frmHaupt.SetWindowState(rt::vbNormal);
    frmHaupt.Move(150 * 15, 174 * 15, 1296 * 15, 699 * 15);
    frmLive.Show();
    frmSequenzer.Show();
    frmDMX.Show();
    ASSERT_TRUE(rt::input::ActivateForm(frmHaupt));
}

} // namespace

// On the screen a tester used, with three windows open the window cannot open beside the main
// window: it opens smaller, over less than half of it, clear of the main window's Start
// laser, Simulation and figure list and of the timeline's transport buttons. Where there is
// room beside the main window it opens there at its own size.
TEST_F(SimulationWindow, FirstOpenedItCoversTheLeastOfTheMainWindowAndKeepsItsControlsInView) {
    struct Fall {
        const char* name;
        int breitePx, hoehePx;
        bool eigeneGroesse;
    };
    for (const Fall& fall : {Fall{"1600 x 1000", 1600, 1000, false}, Fall{"2560 x 1440", 2560, 1440, true}}) {
        SCOPED_TRACE(fall.name);
        editortest::WriteFile(IniDatei, "");
        rt::Screen.SetSizePx(fall.breitePx, fall.hoehePx);
        HauptfensterMitDreiFenstern();
        SimOpenGL = true;
        frmHaupt.SimulationInitialisieren();
        const rt::Form& f = frmSimulationsfenster;
        const rt::Form::Rect sim = f.ScreenBounds();
        const rt::Form::Rect haupt = frmHaupt.ScreenBounds();
        ASSERT_EQ(f.WindowState(), rt::vbNormal);
        EXPECT_EQ(f.Height(), f.Width()) << "square";
        EXPECT_GE(sim.left, 0);
        EXPECT_GE(sim.top, 0);
        EXPECT_LE(sim.left + sim.width, rt::Screen.Width());
        EXPECT_LE(sim.top + sim.height, rt::Screen.Height());
        if (fall.eigeneGroesse) {
            EXPECT_EQ(f.Width(), 13380) << "its own size";
            EXPECT_FALSE(Ueberdeckt(sim, haupt));
        } else {
            EXPECT_LT(f.Width(), 13380);
            EXPECT_GE(f.Width(), 640 * 15) << "no smaller than its picture";
            EXPECT_LT(Ueberdeckung(sim, haupt), haupt.width * haupt.height / 2) << "less than half the main window";
        }
        EXPECT_FALSE(Ueberdeckt(sim, rt::ScreenRectOf(frmHaupt.FrameVerschieberahmen))) << "Start laser and the figure list";
        for (const rt::Control* knopf : std::initializer_list<const rt::Control*>{
                 &frmSequenzer.Play, &frmSequenzer.PlayHQ, &frmSequenzer.Rec, &frmSequenzer.Prev, &frmSequenzer.Anhalten_})
            EXPECT_FALSE(Ueberdeckt(sim, rt::ScreenRectOf(*knopf))) << knopf->Name();
        EXPECT_TRUE(SimBereit);
        SimBereit = false;
        ASSERT_TRUE(frmSimulationsfenster.Unload());
        frmHaupt.Simulation = false;
        for (rt::Form* w : {static_cast<rt::Form*>(&frmDMX), static_cast<rt::Form*>(&frmSequenzer), static_cast<rt::Form*>(&frmLive)})
            w->Hide();
    }
}

// Wherever the user put the window, switching the simulation on again shows it there: after
// its close, after moving it once it was closed, in a later run from the placement saved when
// it was closed (minimised, as the close leaves it), and saved normal with other windows
// where its first place would be.
TEST_F(SimulationWindow, APlaceTheUserGaveItIsKept) {
    const double links = 300 * 15, oben = 120 * 15;
    const auto gespeichert = [&](int zustand) {
        const auto px = [](double twips) { return std::to_string(static_cast<long>(twips / 15) * 10000); };
        return "[Fensterposition]\r\nfrmSimulationsfenster.WPM.showCmd=" + std::to_string(zustand * 10000) +
               "\r\nfrmSimulationsfenster.WPM.rcNormalPosition.Left=" + px(links) +
               "\r\nfrmSimulationsfenster.WPM.rcNormalPosition.Top=" + px(oben) +
               "\r\nfrmSimulationsfenster.WPM.rcNormalPosition.Right=" + px(links + 700 * 15) +
               "\r\nfrmSimulationsfenster.WPM.rcNormalPosition.Bottom=" + px(oben + 700 * 15) + "\r\n";
    };
    struct Fall {
        const char* name;
        std::string ini;
        std::function<void()> davor;  // what the user did before switching the simulation on again
    };
    const auto einschalten = [] {
        SimOpenGL = true;
        frmHaupt.SimulationInitialisieren();
    };
    const auto verschieben = [&] { ASSERT_TRUE(rt::input::MoveForm(frmSimulationsfenster, links, oben)); };
    const Fall faelle[] = {
        {"moved, closed, switched on", "",
         [&] {
             einschalten();
             verschieben();
             CloseForm(frmSimulationsfenster);
             ASSERT_EQ(frmSimulationsfenster.WindowState(), rt::vbMinimized) << "the first close keeps it loaded";
         }},
        {"closed, brought up and moved, switched on", "",
         [&] {
             einschalten();
             CloseForm(frmSimulationsfenster);
             ASSERT_TRUE(rt::input::SetWindowState(frmSimulationsfenster, rt::vbNormal));
             verschieben();
         }},
        {"a later run, saved minimised", gespeichert(2), [] {}},
        {"a later run, saved normal", gespeichert(1), [] {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        editortest::WriteFile(IniDatei, f.ini);
        win::ClearProfileCache();
        rt::Screen.SetSizePx(1600, 1000);
        HauptfensterMitDreiFenstern();
        f.davor();
        einschalten();
        EXPECT_TRUE(frmSimulationsfenster.Visible());
        EXPECT_EQ(frmSimulationsfenster.WindowState(), rt::vbNormal);
        EXPECT_EQ(frmSimulationsfenster.Left(), links);
        EXPECT_EQ(frmSimulationsfenster.Top(), oben);
        SimBereit = false;
        ASSERT_TRUE(frmSimulationsfenster.Unload());
        frmHaupt.Simulation = false;
    }
}

// Output going on and off, a figure folder read in, the canvas taking the focus, the long jobs
// that lock the windows, and a new size of the window itself: none of them brings the window
// forward, shows it anew or takes the focus from the main window the user works in.
TEST_F(SimulationWindow, NothingDoneElsewhereBringsItForward) {
    struct Beobachter : rt::RuntimeObserver {
        Beobachter() : vorher(rt::SetObserver(this)) {}
        ~Beobachter() override { rt::SetObserver(vorher); }
        void PropertyChanged(rt::Object& o, rt::Prop p) override {
            if (&o == &frmSimulationsfenster && (p == rt::Prop::Visible || p == rt::Prop::WindowState || p == rt::Prop::ZOrder))
                ++nachVorn;
            if (vorher) vorher->PropertyChanged(o, p);
        }
        rt::RuntimeObserver* vorher;
        int nachVorn = 0;
    };
    rt::Screen.SetSizePx(1600, 1000);
    frmHaupt.Show();
    SimulationMitOpenGL();
    const std::string ordner = Root() + "/figuren";
    std::filesystem::create_directories(ordner);
    struct Schritt {
        const char* name;
        std::function<void()> tun;
    };
    const Schritt schritte[] = {
        {"output on and off", [] { ausgabe::Beschriften(62); ausgabe::Beschriften(61); }},
        {"the windows locked for a long job and freed", [] { Modul_Global::DissableForms(); Modul_Global::EnableForms(); }},
        {"a figure folder read in", [&] { frmHaupt.lstDir.SetPath(ordner); }},
        {"the canvas takes the focus", [] { ASSERT_TRUE(rt::input::Focus(frmHaupt.picFigur)); }},
        {"the window's size changes", [] { ASSERT_TRUE(rt::input::ResizeForm(frmSimulationsfenster, 12000, 12000)); }},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(rt::input::ActivateForm(frmHaupt));
        Beobachter b;
        s.tun();
        harness.RunFor(50);
        EXPECT_EQ(b.nachVorn, 0);
        EXPECT_EQ(rt::Screen.ActiveForm(), &frmHaupt);
        EXPECT_TRUE(frmSimulationsfenster.Visible());
    }
}

// A renderer chosen in the option panel draws into the window as it is: maximised it stays
// maximised (and returns to its own normal place), normal it stays square where it is; only a
// minimised window, which has nothing to draw on, is restored. Switched on with a placement
// saved maximised, either renderer opens it maximised.
TEST_F(SimulationWindow, ChoosingARendererKeepsTheWindowsState) {
    struct Fall {
        int renderer;  // the option's index: 0 OpenGL, 1 the second renderer
        int zustand, erwartet;
    };
    for (const Fall& f : {Fall{1, rt::vbMaximized, rt::vbMaximized}, Fall{0, rt::vbMaximized, rt::vbMaximized},
                          Fall{1, rt::vbNormal, rt::vbNormal}, Fall{0, rt::vbNormal, rt::vbNormal},
                          Fall{1, rt::vbMinimized, rt::vbNormal}, Fall{0, rt::vbMinimized, rt::vbNormal}}) {
        SCOPED_TRACE(::testing::Message() << "renderer " << f.renderer << ", state " << f.zustand);
        editortest::WriteFile(IniDatei, "");
        SimulationEin(f.renderer == 1);  // from the other renderer
        frmSimulationsfenster.SetWindowState(rt::vbNormal);
        frmSimulationsfenster.Move(1500, 1200, 13500, 13500);
        const rt::Form::Rect normal = frmSimulationsfenster.NormalBounds();
        frmSimulationsfenster.SetWindowState(f.zustand);
        frmSimulationsfenster.optOpenGL_Click(f.renderer);
        EXPECT_EQ(SimOpenGL, f.renderer == 0);
        EXPECT_TRUE(SimBereit);
        EXPECT_EQ(frmSimulationsfenster.WindowState(), f.erwartet);
        const rt::Form::Rect jetzt = frmSimulationsfenster.NormalBounds();
        EXPECT_EQ(jetzt.left, normal.left);
        EXPECT_EQ(jetzt.top, normal.top);
        EXPECT_EQ(jetzt.width, normal.width) << "its own normal size";
        EXPECT_EQ(jetzt.height, normal.height);
        SimulationAus();
    }
    const std::string maximiert =
        "[Fensterposition]\r\nfrmSimulationsfenster.WPM.showCmd=30000\r\n"
        "frmSimulationsfenster.WPM.rcNormalPosition.Left=1000000\r\nfrmSimulationsfenster.WPM.rcNormalPosition.Top=500000\r\n"
        "frmSimulationsfenster.WPM.rcNormalPosition.Right=9000000\r\nfrmSimulationsfenster.WPM.rcNormalPosition.Bottom=8500000\r\n";
    for (bool opengl : {true, false}) {
        SCOPED_TRACE(opengl ? "switched on with OpenGL" : "switched on with the second renderer");
        editortest::WriteFile(IniDatei, maximiert);
        win::ClearProfileCache();
        SimulationEin(opengl);
        EXPECT_TRUE(SimBereit);
        EXPECT_EQ(frmSimulationsfenster.WindowState(), rt::vbMaximized);
        EXPECT_EQ(frmSimulationsfenster.NormalBounds().left, 100 * 15.0);
        SimulationAus();
    }
}

// However narrow the window, the option panel shows every control: in one row where it fits,
// else the projectors below the other groups; the bars under and beside it follow.
TEST_F(SimulationWindow, ThePanelKeepsEveryControlInViewAtAnyWidth) {
    SimulationMitOpenGL();
    FrmSimulationsfenster& f = frmSimulationsfenster;
    f.mnuOptionsOn_Click();
    for (int breitePx : {640, 760, 892, 1100}) {
        SCOPED_TRACE(breitePx);
        f.Move(0, 0, breitePx * 15.0, breitePx * 15.0);
        const double client = f.ClientWidthPx() * 15.0;
        const rt::Control::Rect panel = f.frmOptionen.BoundsTwips();
        EXPECT_LE(panel.left + panel.width, client) << "the panel inside the window";
        for (rt::Component* c : f.Controls()) {
            auto* k = dynamic_cast<rt::Control*>(c);
            if (!k || k == &f.frmOptionen) continue;
            const rt::Control* in = k->Container();
            if (in != &f.frmOptionen && in != &f.fraProjektoren) continue;
            const rt::Control::Rect r = k->BoundsTwips();
            const rt::Control::Rect um = in->BoundsTwips();
            SCOPED_TRACE(k->Name() + " " + std::to_string(k->Index()));
            EXPECT_LE(r.left + r.width, um.width);
            EXPECT_LE(r.top + r.height, um.height);
        }
        // The projector grid clear of the transparency bars.
        const rt::Control::Rect p = f.fraProjektoren.BoundsTwips(), t = f.scrTransparenzLeinwand.BoundsTwips();
        EXPECT_TRUE(p.left >= t.left + t.width || p.top >= t.top + t.height);
        EXPECT_EQ(f.HScroll1.BoundsTwips().top, panel.top + panel.height) << "the shift bar under the panel";
        EXPECT_GT(f.VScroll1.BoundsTwips().top, panel.top + panel.height);
    }
}
