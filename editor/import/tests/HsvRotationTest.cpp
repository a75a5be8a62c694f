// The HSV colour rotation window: the frames a run builds in both modes, the hue each frame is
// turned by, the labels and hue strips, parameter 400, and the refusal of the working figure.
#include "editor/core/FarbWuerfel.h"
#include "editor/import/Modul_HSV_Pango.h"
#include "editor/import/frmHSVRotation.h"
#include "editor/import/tests/ColourToolsTestSupport.h"

#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace colourtest;

// Pure red turned by `winkel` degrees, as a standard colour number.
int32_t RotGedreht(double winkel) {
    // Full saturation and value leave the hue as the sole variable. The angle may exceed 360
    // because HSVnachRGB wraps it: blue turned by 120 is asked for as 240 + 120 and comes back as
    // red.
    uint8_t r = 0, g = 0, b = 0;
    Modul_HSV_Pango::HSVnachRGB(winkel, 1, 1, r, g, b);
    return Modul_Global::FarbNummerAusBytes(r, g, b);
}

// Builds a source figure in Figures(1), opens the window, sets its controls and clicks the run
// button; the result is read from Figures(0). A finished run unloads the window and points the
// edited track at figure 0, so a test that runs again must set the track back to figure 1 first,
// or the run would be refused. Colours and positions are compared apart, since a run may change
// the former but not the latter.
class HsvRotationTest : public ColourToolsTest {
protected:
    // `frames` frames of three points: red, black, blue; X marks frame and point.
    static Figure Quelle(int frames) {
        // Frame 3, point 2 has X = 302, so a point copied from the wrong frame or place shows up.
        // The black point in the middle has no hue to turn and must stay 0.
        std::vector<std::vector<LaserPoint>> f;
        for (int k = 0; k < frames; ++k)
            f.push_back({LaserPoint{static_cast<int16_t>(100 * k), 1, kRot, 1}, LaserPoint{static_cast<int16_t>(100 * k + 1), 2, 0, 2},
                         LaserPoint{static_cast<int16_t>(100 * k + 2), 3, kBlau, 4}});
        return FigurAus(f);
    }
    void SetUp() override {
        ColourToolsTest::SetUp();
        Tracks(EditorSpur).Figur = 1;
        Tracks(EditorSpur).Frame = 0;
        // The labels' wording checked below is the German one.
        Sprache = 0;
    }
    static FrmHSVRotation& Oeffnen() {
        FrmHSVRotation& w = frmHSVRotation;
        w.Show();
        w.FormRefresh();
        return w;
    }
    // A failed ASSERT_TRUE leaves just this helper, not the calling test.
    static void Ausfuehren() { ASSERT_TRUE(rt::input::Click(frmHSVRotation.cmdAusfuehren)); }
    // X, Y and status of result frame f are those of source frame q.
    static void OrteWie(long f, const Figure& quelle, long q) {
        const auto a = Punkte(Figures(0), f), b = Punkte(quelle, q);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].X, b[i].X) << "frame " << f;
            EXPECT_EQ(a[i].Y, b[i].Y) << "frame " << f;
            EXPECT_EQ(a[i].Status, b[i].Status) << "frame " << f;
        }
    }
    static void LaufBeendet() {
        EXPECT_FALSE(frmHSVRotation.IsLoaded()) << "a run ends by unloading the window";
        EXPECT_EQ(Tracks(EditorSpur).Figur, 0) << "the result is selected";
        EXPECT_FALSE(frmHSVRotation.LaufAktiv);
    }
};

TEST_F(HsvRotationTest, SingleFrameRunsTurnTheHueByTheStepUpTo359Degrees) {
    struct Fall {
        // The count is the whole part of 359 / step, plus one for the unturned frame: step 7 gives
        // 51 + 1 = 52, and step 360 gives 0 + 1 = 1.
        int schritt, frames;
    } faelle[] = {{10, 36}, {360, 1}, {1, 360}, {120, 3}, {7, 52}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE("step " + std::to_string(fall.schritt));
        Figures(1) = Quelle(1);
        Tracks(EditorSpur).Figur = 1;
        FrmHSVRotation& w = Oeffnen();
        w.scrSchiebewinkel.SetValue(fall.schritt);
        EXPECT_EQ(w.lblSchiebewinkel.Caption(), "Winkelschritt = " + std::to_string(fall.schritt) + " , ergibt " +
                                                    std::to_string(fall.frames) + " Frames");
        Ausfuehren();
        ASSERT_EQ(Figures(0).Frames.UBound(), fall.frames - 1);
        for (long f = 0; f < fall.frames; ++f) {
            const double winkel = static_cast<double>(f) * fall.schritt;
            // Red starts at hue 0 and blue at 240; the angle counts from the source frame, so
            // rounding in one result frame must not carry into the next.
            EXPECT_EQ(Farben(Figures(0), f), (std::vector<int32_t>{RotGedreht(winkel), 0, RotGedreht(240 + winkel)}))
                << "frame " << f;
            OrteWie(f, Figures(1), 0);
        }
        LaufBeendet();
    }
    // Red by 120 is green, blue by 120 is red.
    Figures(1) = Quelle(1);
    Tracks(EditorSpur).Figur = 1;
    Oeffnen().scrSchiebewinkel.SetValue(120);
    Ausfuehren();
    EXPECT_EQ(Farben(Figures(0), 1), (std::vector<int32_t>{kGruen, 0, kRot}));
    // 240 turns red into blue, and blue into green: 240 + 240 = 480, which wraps to 120.
    EXPECT_EQ(Farben(Figures(0), 2), (std::vector<int32_t>{kBlau, 0, kGruen}));
}

TEST_F(HsvRotationTest, MultiFrameRunsTurnEachSourceFrameByItsShareOfThePasses) {
    Figures(1) = Quelle(10);
    Tracks(EditorSpur).Frame = 3;
    FrmHSVRotation& w = Oeffnen();
    // The step is passes * 359 / (frames - 1), here 1 * 359 / 9 = 39.89; the last frame thus stops
    // a degree short of the full circle and does not repeat the first hue.
    EXPECT_EQ(w.lblResult.Caption(),
              "Quellfigur hat 10Frames, 1 HSV Farbdurchgänge werden erzeugt ==> Schrittweite im HSV Raum = 39.89 Grad von 360"_cp);
    EXPECT_FALSE(w.frmSingleFrame.Visible());
    EXPECT_TRUE(w.frmMultiFrame.Visible());
    Ausfuehren();
    ASSERT_EQ(Figures(0).Frames.UBound(), 9);
    EXPECT_EQ(Punkte(Figures(0), 0), Punkte(Figures(1), 3)) << "frame 0 is the shown frame, unturned";
    // These are f * 359 / 9 rounded to whole degrees: frame 4 gets 159.56 and so 160, frame 5 gets
    // 199.44 and so 199.
    const int winkel[] = {0, 40, 80, 120, 160, 199, 239, 279, 319, 359};
    for (long f = 1; f <= 9; ++f) {
        EXPECT_EQ(Farben(Figures(0), f), (std::vector<int32_t>{RotGedreht(winkel[f]), 0, RotGedreht(240 + winkel[f])}))
            << "frame " << f;
        // Frames 1 to 9 keep the positions of their own source frame; frame 0 alone took the shown
        // one.
        OrteWie(f, Figures(1), f);
    }
    LaufBeendet();
}

TEST_F(HsvRotationTest, OnlyTheShownFrameWhenAskedAndFiftyPassesOnTwoFrames) {
    Figures(1) = Quelle(10);
    Tracks(EditorSpur).Frame = 4;
    FrmHSVRotation& w = Oeffnen();
    // The check box puts a ten-frame figure into single-frame mode, where the angle step decides
    // the count: 120 gives three frames, all made from frame 4.
    ASSERT_TRUE(rt::input::Click(w.checkNurAktuellenFrameVerwenden));
    EXPECT_TRUE(w.frmSingleFrame.Visible());
    w.scrSchiebewinkel.SetValue(120);
    Ausfuehren();
    ASSERT_EQ(Figures(0).Frames.UBound(), 2);
    for (long f = 0; f <= 2; ++f) OrteWie(f, Figures(1), 4);

    Figures(1) = Quelle(2);
    Tracks(EditorSpur).Figur = 1;
    Tracks(EditorSpur).Frame = 0;
    FrmHSVRotation& v = Oeffnen();
    v.scrAnzahlHSVDurchgaenge.SetValue(50);
    EXPECT_NE(v.lblResult.Caption().find("50 HSV"), std::string::npos);
    EXPECT_NE(v.lblResult.Caption().find("= 17950 Grad von 360"), std::string::npos) << v.lblResult.Caption();
    Ausfuehren();
    ASSERT_EQ(Figures(0).Frames.UBound(), 1);
    // 50 * 359 / 1 = 17950 degrees, or 49 turns and 310 degrees, so the first point has hue 310.
    EXPECT_EQ(Farben(Figures(0), 1)[0], RotGedreht(17950));
}

// Every caption and label of the window is in the language of the session, German as the
// window always showed it, English in an English session; a change of language shows at the
// next opening.
TEST_F(HsvRotationTest, CaptionsAndLabelsFollowTheLanguage) {
    struct Fall {
        int sprache;
        std::vector<std::string> titel;  // window, two frames, label, check box, button
        std::string winkel, ergebnis;
    };
    const Fall faelle[] = {
        {0,
         {"HSV_Rotation", "SingleFrameOptionen", "MultiFrameOptionen", "HSV Farbton\xe4nderung pro Schritt",
          "Nur aktuellen Frame verwenden", "Ausf\xfchren"},
         "Winkelschritt = 10 , ergibt 36 Frames",
         "Quellfigur hat 3Frames, 2 HSV Farbdurchg\xe4nge werden erzeugt ==> Schrittweite im HSV Raum = 359 Grad von 360"},
        {1,
         {"HSV rotation", "Single-frame options", "Multi-frame options", "HSV hue change per step",
          "Use the current frame only", "Run"},
         "Angle step = 10 , gives 36 frames",
         "The source figure has 3 frames, 2 HSV hue passes are made ==> step in HSV space = 359 degrees of 360"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sprache);
        Sprache = f.sprache;
        Figures(1) = Quelle(3);
        Tracks(EditorSpur).Figur = 1;
        FrmHSVRotation& w = Oeffnen();
        w.scrSchiebewinkel.SetValue(10);
        // Two passes over three frames give 2 * 359 / 2 = 359, the step named in both texts.
        w.scrAnzahlHSVDurchgaenge.SetValue(2);
        EXPECT_EQ((std::vector<std::string>{w.Caption(), w.frmSingleFrame.Caption(), w.frmMultiFrame.Caption(),
                                            w.Label1.Caption(), w.checkNurAktuellenFrameVerwenden.Caption(),
                                            w.cmdAusfuehren.Caption()}),
                  f.titel);
        EXPECT_EQ(w.lblSchiebewinkel.Caption(), f.winkel);
        EXPECT_EQ(w.lblResult.Caption(), f.ergebnis);
        // No run closes the window here, so it is unloaded to be opened afresh in the next
        // language.
        ASSERT_TRUE(w.Unload());
    }
}

TEST_F(HsvRotationTest, FrameTimingIsCopiedOrFiftyFramesPerSecond) {
    for (double p400 : {0.0, 2500.0}) {
        Figures(1) = Quelle(1);
        // The parameter is set after the figure is assigned, which would otherwise replace it. A 0
        // becomes 1000 in the result, while 2500 is copied.
        Figures(1).Params(400) = p400;
        Tracks(EditorSpur).Figur = 1;
        Oeffnen().scrSchiebewinkel.SetValue(180);
        Ausfuehren();
        EXPECT_EQ(Figures(0).Params(400), p400 == 0 ? 1000.0 : p400);
    }
}

TEST_F(HsvRotationTest, TheWorkingFigureOnTheEditedTrackIsRefused) {
    Figures(0) = Quelle(2);
    // A run writes its result into Figures(0), so source and target would be the same figure; the
    // copy shows that nothing was written.
    const Figure arbeit = Figures(0);
    Tracks(EditorSpur).Figur = 0;
    FrmHSVRotation& w = Oeffnen();
    Erwarte(1043);
    Ausfuehren();
    EXPECT_TRUE(Gleich(Figures(0), arbeit));
    EXPECT_TRUE(w.Visible()) << "the window stays open";
    // The button goes back to unchecked after the refusal instead of staying pressed.
    EXPECT_EQ(w.cmdAusfuehren.Value(), rt::vbUnchecked);
    EXPECT_FALSE(w.LaufAktiv);
}

TEST_F(HsvRotationTest, HueStripsShowTheCircleAndItsShift) {
    Figures(1) = Quelle(1);
    FrmHSVRotation& w = Oeffnen();
    EXPECT_TRUE(w.frmSingleFrame.Visible());
    EXPECT_FALSE(w.frmMultiFrame.Visible());
    w.scrSchiebewinkel.SetValue(120);
    // A pixel column shows the box of its hue or of a neighbour (boxes are one unit wide).
    auto farbeDesTons = [](double h) {
        uint8_t r = 0, g = 0, b = 0;
        Modul_HSV_Pango::HSVnachRGB(h, 1, 1, r, g, b);
        return rt::RGB(r, g, b);
    };
    auto nahe = [&](int32_t pixel, int h) {
        return pixel == farbeDesTons(h - 1) || pixel == farbeDesTons(h) || pixel == farbeDesTons(h + 1);
    };
    for (int h : {30, 90, 120, 200, 300}) {
        // h + 0.5 aims at the middle of a one-unit box. On the target strip hue 300 shows 420,
        // which HSVnachRGB wraps to 60.
        EXPECT_TRUE(nahe(w.picHSV.Point(h + 0.5, 80), h)) << "hue " << h;
        EXPECT_TRUE(nahe(w.picHSV_Ziel.Point(h + 0.5, 50), h + 120)) << "hue " << h;
        EXPECT_TRUE(nahe(w.picHSV_Ziel.Point(h + 0.5, 5), h + 120)) << "the shifted strip fills the height";
    }
    EXPECT_EQ(w.picHSV.Point(30, 5), 0) << "below the strip: black";
}

} // namespace
