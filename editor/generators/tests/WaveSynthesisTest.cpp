// The wave model, the live preview and the apply step, on the virtual clock; the working
// figure is read back point by point.
#include "GeneratorsTestSupport.h"

#include "editor/core/Modul_Global.h"
#include "editor/effects/frmEffekts.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Color.h"

#include <cmath>
#include <functional>
#include <memory>
#include <set>

namespace {

// Drives the wave window through its controls and checks the wave formulas, the frames an apply
// writes to Figures(0), and the running preview. A click on cmdUebernehmen or cmdBerechne runs its
// whole loop before it returns, so whatever a test wants to see or do during a run must be queued
// beforehand, with harness.At for a time or with Wenn for a condition. A preview goes on until
// cmdBerechne is clicked again, so these tests queue that second click inside the run. Results are
// read afterwards from the figure through P, or from the window's own fields.
class WaveSynthesis : public generatorstest::WaveWindowTest {
protected:
    // Runs `action` inside the first event pass in which `condition` holds (checked in every
    // pass from the next one on).
    void Wenn(std::function<bool()> condition, std::function<void()> action) {
        // Held on the heap because the check runs after Wenn has returned and has to queue itself
        // again for the next pass.
        auto pruefe = std::make_shared<std::function<void()>>();
        *pruefe = [this, condition, action, pruefe] {
            // Once the condition holds, nothing is queued again, so the action runs a single time.
            // It may call Wenn itself, which then starts looking in a later pass; the preview
            // tests chain their steps this way.
            if (condition()) action();
            else harness.AtDoEvents(1, *pruefe);
        };
        harness.AtDoEvents(1, *pruefe);
    }
};

int32_t Nummer(int r, int g, int b) { return static_cast<int32_t>(Modul_Global::FarbNummerAusRGB(r, g, b)); }

using generatorstest::Grundfarbe;

// Points count from 1. Points 1 and 2 are the lead-in, so position m of the travel range is point
// 3 + m, or starts at 3 + 3 * m with the shutter on.
const LaserPoint& P(long frame, long punkt) { return Figures(0).Frames(frame).Punkte(punkt); }

TEST_F(WaveSynthesis, ShapeFormulasAgainstHandComputedValues) {
    const double A = 32767;
    struct Fall {
        const char* was;
        int art;
        double zeit, periode, w, phase, r, x, erwartet;
    };
    // Time is in seconds but the period in milliseconds: 0.25 at 1000 and 0.5 at 2000 are both a
    // quarter period. With the amplitude at 32767 the results run from -1 to 1.
    const Fall faelle[] = {
        // -135 + 360·0 → 225 → 45 after -180 → 45/90
        {"triangle -135, position term 0", 1, 0, 1000, 1, -135, -1, 32767, 0.5},
        {"triangle 90 at the left end", 1, 0, 1000, 1, 90, +1, -32767, -1},
        // φ = 0 + 360·(32767·0.5)/32767 = 180 → 0
        {"triangle 0 at the centre", 1, 0, 1000, 1, 0, -1, 0, 0},
        // a quarter period later the triangle has moved 90 degrees: 270 → 90
        {"triangle a quarter period on", 1, 0.25, 1000, 1, 0, -1, 0, 1},
        {"sine phase 90", 0, 0, 1000, 1, 90, -1, 0, 1},
        {"sine a quarter period on", 0, 0.5, 2000, 1, 0, -1, 0, 1},
        // θ = 2π·(-1)·(-16383.5·0.5/32767) = π/2
        {"sine position term", 0, 0, 1000, 1, 0, -1, -16383.5, 1},
        {"square phase -90", 2, 0, 1000, 1, -90, -1, 0, -1},
        {"square at a zero", 2, 0, 1000, 1, 0, -1, 0, 0},
        {"square phase 30", 2, 0, 1000, 1, 30, -1, 0, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_NEAR(FrmSinus::WellenWert(f.art, f.zeit, f.periode, f.w, A, f.phase, f.r, f.x), f.erwartet, 1e-9);
    }
    // Half the amplitude gives half the value.
    EXPECT_NEAR(FrmSinus::WellenWert(0, 0, 1000, 1, 16383.5, 90, -1, 0), 0.5, 1e-9);

    // Display colours: unscaled halves go to even, scaled the brightest so far is 255.
    FrmSinus& s = frmSinus;
    // With the maxima at 255 the scale factor is 1 and only the rounding shows: 127.5 and 128.5
    // both become 128, the even neighbour.
    s.WerteR = {127.5, 127.4, 128.5};
    s.WerteG = {0, 0, 0};
    s.WerteB = {0, 0, 10};
    s.MaxR = s.MaxG = s.MaxB = 255;
    EXPECT_EQ(s.WellenFarbe(0), gfx::RGB(128, 0, 0));
    EXPECT_EQ(s.WellenFarbe(1), gfx::RGB(127, 0, 0));
    EXPECT_EQ(s.WellenFarbe(2), gfx::RGB(128, 0, 10));
    // Red becomes 128.5 * 255 / 128.5 = 255 and blue 10 * 255 / 10 = 255, each by its own maximum;
    // green stays 0.
    s.MaxR = 128.5;
    s.MaxB = 10;
    EXPECT_EQ(s.WellenFarbe(2), gfx::RGB(255, 0, 255));
}

TEST_F(WaveSynthesis, ApplyWithDefaultsAlongXAndWithTheShutter) {
    FrmSinus& s = frmSinus;
    Grundfarbe(17, 34, 51);
    const int32_t grund = Nummer(17, 34, 51);
    ASSERT_NE(grund, 0);
    // A value no apply would leave, so the later 1250 (50000 / 40 fps) proves that the run wrote
    // it.
    Figures(0).Params(400) = 7;
    for (const char* fall : {"defaults", "optX_Ort", "Shutter"}) {
        SCOPED_TRACE(fall);
        const bool ort = std::string(fall) == "optX_Ort", shutter = std::string(fall) == "Shutter";
        s.optX_Ort.SetValue(ort ? rt::vbChecked : rt::vbUnchecked);
        s.Shutter.SetValue(shutter ? rt::vbChecked : rt::vbUnchecked);
        std::set<std::string> waehrend;
        // The title is sampled at three moments of the virtual clock, and it is enough if one of
        // them falls into the applying phase.
        for (double ms : {110.0, 130.0, 200.0}) harness.At(ms, [&] { waehrend.insert(s.Caption()); });
        ASSERT_TRUE(rt::input::Click(s.cmdUebernehmen));
        EXPECT_TRUE(waehrend.count(T(292))) << "the title says the run is applying while it runs";
        EXPECT_EQ(s.KGV, 1000);
        ASSERT_EQ(Figures(0).Frames.UBound(), 39);
        EXPECT_EQ(Figures(0).Params(400), 1250);
        // The apply button then unticks real-time corners of the edited figure (figure 0).
        EXPECT_EQ(Figures(0).Params(398), 0);
        EXPECT_EQ(frmHaupt.scrFrame.Max(), 39);
        EXPECT_EQ(s.cmdUebernehmen.Caption(), T(278));
        EXPECT_EQ(s.Caption(), T(899)) << "a finished run's title no longer says it is applying";
        EXPECT_EQ(s.Abbruch, -1);
        for (long f : {0L, 17L, 39L}) {
            SCOPED_TRACE(f);
            // 61 positions and four lead points make 65; the shutter turns each position into
            // three points, 3 * 61 + 4 = 187.
            ASSERT_EQ(Figures(0).Frames(f).Punkte.UBound(), shutter ? 187 : 65);
            // The step is 65536 / 60 cut to 1092, so position 60 lies at -32768 + 65520 = 32752,
            // short of the right edge. The lead-out waits at that same x.
            const auto xBei = [&](int m) { return ort ? -32768 + 1092 * m : 0; };
            // Lead-in and lead-out: black, status 1 then 0 / 0 then 1.
            const long n = Figures(0).Frames(f).Punkte.UBound();
            const int stati[4] = {1, 0, 0, 1};
            const long wo[4] = {1, 2, n - 1, n};
            for (int e = 0; e < 4; ++e) {
                const LaserPoint& p = P(f, wo[e]);
                EXPECT_EQ(p.Farbe, 0);
                EXPECT_EQ(p.Status, stati[e]);
                EXPECT_EQ(p.X, e < 2 ? -32768 * ort : 32752 * ort);
                EXPECT_EQ(p.Y, 0);
            }
            for (int m = 0; m <= 60; ++m) {
                SCOPED_TRACE(m);
                // With the shutter a position is a dark, a lit and a dark point at one place, all
                // with status 2.
                if (shutter) {
                    for (int t = 0; t < 3; ++t) {
                        const LaserPoint& p = P(f, 3 + 3 * m + t);
                        EXPECT_EQ(p.Status, 2);
                        EXPECT_EQ(p.Farbe, t == 1 ? grund : 0);
                        EXPECT_EQ(p.X, 0);
                    }
                } else {
                    const LaserPoint& p = P(f, 3 + m);
                    EXPECT_EQ(p.X, xBei(m));
                    EXPECT_EQ(p.Y, 0);
                    EXPECT_EQ(p.Farbe, grund);
                    EXPECT_EQ(p.Status, 0);
                }
            }
        }
    }
}

TEST_F(WaveSynthesis, FrameCountsFromTheRepeatedAdditionAndTheLongRunQuestion) {
    FrmSinus& s = frmSinus;
    struct Fall {
        int periode0, fps;
        double kgv;
        long frames;
        double param400;
    };
    // The frame count is not simply duration times rate. At 1 fps a 1000 ms loop has 2 frames, at
    // 0 and 1 s, and at 30 fps it has 31, but at 40 fps only 40: rounding in the repeated addition
    // decides whether the end still counts. The loop length is the least common multiple with the
    // other oscillators' 1000 ms, so 1500 gives 3000; 1009, however, is expected to stay 1009.
    const Fall faelle[] = {
        {1000, 40, 1000, 40, 1250}, {1000, 30, 1000, 31, 50000.0 / 30}, {2000, 40, 2000, 81, 1250},
        {1000, 1, 1000, 2, 50000},  {1500, 40, 3000, 121, 1250},        {1009, 40, 1009, 41, 1250},
    };
    s.scrPunktDichte.SetValue(2);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.periode0);
        SCOPED_TRACE(f.fps);
        s.scrSchwingungszeit(0).SetValue(f.periode0);
        s.scrfps.SetValue(f.fps);
        ASSERT_TRUE(rt::input::Click(s.cmdUebernehmen));
        EXPECT_EQ(s.KGV, f.kgv);
        EXPECT_EQ(Figures(0).Frames.UBound() + 1, f.frames);
        EXPECT_DOUBLE_EQ(Figures(0).Params(400), f.param400);
    }
    // 997 ms: a loop of 997 s, 39880 frames: the question; Cancel leaves one empty frame and
    // the button on its stop caption, so the next press stops.
    s.scrSchwingungszeit(0).SetValue(997);
    s.scrfps.SetValue(40);
    // The answer has to be queued first, because the question appears inside the click.
    rt::Dialogs::respond(rt::vbCancel, " Framecount >> 1000 frames");
    ASSERT_TRUE(rt::input::Click(s.cmdUebernehmen));
    EXPECT_EQ(s.WellenFrameZahl(), 39880);
    EXPECT_EQ(Figures(0).Frames.UBound(), 0);
    EXPECT_EQ(Figures(0).Frames(0).Punkte.UBound(), 0);
    EXPECT_EQ(s.cmdUebernehmen.Caption(), T(290));
    EXPECT_EQ(s.cmdBerechne.Caption(), T(279));
    // 0 marks a run as active, -1 as stopped. After Cancel the window still counts as running, so
    // the next click takes the stop branch and asks no question.
    EXPECT_EQ(s.Abbruch, 0);
    ASSERT_TRUE(rt::input::Click(s.cmdUebernehmen));
    EXPECT_EQ(s.cmdUebernehmen.Caption(), T(278));
    EXPECT_EQ(s.Abbruch, -1);
}

TEST_F(WaveSynthesis, SquareOnYBlanksItsJumpsAndApplyReadsShapeAndReverseWithoutAPreview) {
    FrmSinus& s = frmSinus;
    Grundfarbe(0, 200, 0);
    s.optArtRechteck(0).SetValue(true);
    s.scrAmplitude(0).SetValue(10000);
    s.optY(0).SetValue(rt::vbChecked);
    // Forward (reverse unticked) the sign is -1 at the first position (θ just past π), +1 up
    // to the centre, -1 after it: jumps at positions 1 and 31 (x = -8 → 1084).
    for (bool rueck : {false, true}) {
        SCOPED_TRACE(rueck);
        // No preview runs between this change and the apply, so the apply has to read the check
        // box itself.
        s.rueckwaerts(0).SetValue(rueck ? rt::vbChecked : rt::vbUnchecked);
        ASSERT_TRUE(rt::input::Click(s.cmdUebernehmen));
        std::set<int> dunkel;
        for (int m = 0; m <= 60; ++m) {
            const LaserPoint& p = P(0, 3 + m);
            if (p.Farbe == 0) dunkel.insert(m);
            else EXPECT_EQ(p.Farbe, Nummer(0, 200, 0));
            // A square wave is +1 or -1 at these positions, so even the blanked points keep the
            // full deflection; only their colour goes dark.
            EXPECT_EQ(std::abs(p.Y), 10000) << m;
        }
        EXPECT_EQ(dunkel, (std::set<int>{1, 31}));
        // Reversing negates the angle and with it the sign of the wave, so the heights swap while
        // the jumps stay at 1 and 31.
        EXPECT_EQ(P(0, 3 + 2).Y, rueck ? -10000 : 10000);
        EXPECT_EQ(P(0, 3 + 0).Y, rueck ? 10000 : -10000);
    }
    // A later oscillator that adds red lights the jumps again.
    s.optArtRechteck(1).SetValue(true);
    // 1 on the wave-length bar is a hundredth of a wave, about 3.6 degrees over the whole range.
    // Around phase 90 the square therefore stays at +1 and adds full red at every position of
    // frame 0.
    s.scrPhase(1).SetValue(90);
    s.scrWellenLaenge(1).SetValue(1);
    s.scrAmplitude(1).SetValue(32767);
    s.optR(1).SetValue(rt::vbChecked);
    ASSERT_TRUE(rt::input::Click(s.cmdUebernehmen));
    EXPECT_EQ(P(0, 3 + 1).Farbe, Nummer(255, 0, 0));
    EXPECT_EQ(P(0, 3 + 31).Farbe, Nummer(255, 0, 0));
    EXPECT_EQ(P(0, 3 + 2).Farbe, Nummer(255, 200, 0));

    // Normalisation on: each channel's brightest so far becomes 255.
    s.optR(1).SetValue(rt::vbUnchecked);
    s.optY(0).SetValue(rt::vbUnchecked);
    Grundfarbe(100, 50, 0);
    s.NormalisiereFarbe.SetValue(rt::vbChecked);
    ASSERT_TRUE(rt::input::Click(s.cmdUebernehmen));
    EXPECT_EQ(P(5, 3).Farbe, Nummer(255, 255, 0));
}

TEST_F(WaveSynthesis, BothRangeBarsAt100With2000PointsEndInApplyAndPreview) {
    FrmSinus& s = frmSinus;
    s.scrVon.SetValue(100);
    s.scrBis.SetValue(100);
    s.scrPunktDichte.SetValue(2000);
    s.scrfps.SetValue(10);
    s.optX_Ort.SetValue(rt::vbChecked);
    ASSERT_TRUE(rt::input::Click(s.cmdUebernehmen));
    // 655.36 units over 2000 points would be a step of about 0.33; the step does not go below 1
    // here, which limits the number of positions.
    EXPECT_EQ(s.Schrittweite, 1);
    // -327.68, -326.68, … 327.32: 656 positions.
    EXPECT_EQ(Figures(0).Frames.UBound(), 10);
    EXPECT_EQ(Figures(0).Frames(3).Punkte.UBound(), 4 + 656);
    // Stored coordinates are rounded to the nearest integer: -327.68 becomes -328 and 327.32
    // becomes 327.
    EXPECT_EQ(P(3, 3).X, -328);
    EXPECT_EQ(P(3, 3 + 655).X, 327);

    // Queued before the click that starts the preview, which returns only once this one has
    // stopped it.
    harness.At(400, [&] { ASSERT_TRUE(rt::input::Click(s.cmdBerechne)); });
    ASSERT_TRUE(rt::input::Click(s.cmdBerechne));
    EXPECT_EQ(s.cmdBerechne.Caption(), T(279));
    EXPECT_EQ(s.Positionen.size(), 656u);
}

TEST_F(WaveSynthesis, PreviewCaptionRestartTimingAndTheBlinkingWarning) {
    FrmSinus& s = frmSinus;
    // The returned check keeps the bare pointer, so pass string literals; a temporary string would
    // be gone when the check runs.
    auto zeigt = [&](const char* text) { return [&s, text] { return s.Caption() == text; }; };
    std::string label7;
    // The starting values differ from the expected ones, so a watcher that never fires fails the
    // test.
    double zeitNachNeustart = -1, maxNachNeustart = -1;
    int16_t neuNachNeustart = 1;
    bool erstesBild = false;
    s.NormalisiereFarbe.SetValue(rt::vbChecked);
    Wenn(zeigt(" Frame:0 / 40"), [&] {
        erstesBild = true;
        // Frame 2: frame 1 waited for its time; a change now restarts at the next oscillator.
        Wenn(zeigt(" Frame:2 / 40"), [&] {
            label7 = s.Label7.Caption();
            // Moving any wave control asks for a recalculation. The preview then starts over at
            // frame 0 with its time at 0, the request cleared and the colour maxima back at their
            // start.
            s.scrAmplitude(3).SetValue(77);
            Wenn(zeigt(" Frame:0 / 40"), [&] {
                zeitNachNeustart = s.Zeit;
                neuNachNeustart = s.Neuberechnung;
                maxNachNeustart = s.MaxR;
                ASSERT_TRUE(rt::input::Click(s.cmdBerechne));
            });
        });
    });
    ASSERT_TRUE(rt::input::Click(s.cmdBerechne));
    EXPECT_TRUE(erstesBild);
    EXPECT_EQ(label7, "Timing ist korrekt");
    EXPECT_EQ(zeitNachNeustart, 0);
    EXPECT_EQ(neuNachNeustart, 0);
    EXPECT_EQ(maxNachNeustart, 1);  // base colour black: the maxima stay at their start
    EXPECT_EQ(s.Caption(), T(291));

    // Periods 1000 and 1500: 120 frames; 997: 39880, and the warning blinks once per frame.
    for (int periode : {1500, 997}) {
        SCOPED_TRACE(periode);
        s.scrSchwingungszeit(0).SetValue(periode);
        // The title shows duration times rate, 3000 ms at 40 fps = 120, although an apply with the
        // same settings makes 121 frames.
        const std::string n = periode == 1500 ? "120" : "39880";
        const std::string bild0 = " Frame:0 / " + n, bild1 = " Frame:1 / " + n;
        // sichtbar1 starts as true, so the later check for false passes only if frame 1 was really
        // seen with the warning off.
        bool sichtbar0 = false, sichtbar1 = true, gesehen = false;
        Wenn([&] { return s.Caption() == bild0; }, [&] {
            sichtbar0 = s.lblWarnung.Visible();
            Wenn([&] { return s.Caption() == bild1; }, [&] {
                gesehen = true;
                sichtbar1 = s.lblWarnung.Visible();
                ASSERT_TRUE(rt::input::Click(s.cmdBerechne));
            });
        });
        ASSERT_TRUE(rt::input::Click(s.cmdBerechne));
        EXPECT_TRUE(gesehen);
        EXPECT_EQ(sichtbar0, periode == 997);
        EXPECT_FALSE(sichtbar1);
        EXPECT_FALSE(s.lblWarnung.Visible());
    }
}

TEST_F(WaveSynthesis, AStopInASineSamplesEventPassReturnsBeforeTheNextSample) {
    FrmSinus& s = frmSinus;
    s.optX(0).SetValue(rt::vbChecked);
    s.scrPhase(0).SetValue(90);
    s.scrWellenLaenge(0).SetValue(1);  // nearly flat: every value close to 5000 / 32767
    // Watches every event pass from 150 ms on and stops in the one after sample 5 of frame 0.
    std::function<void()> wache = [&] {
        // The size is tested first because the samples may not be allocated yet in the early
        // passes. A sample not yet computed is 0, so a value in slot 5 means the loop has just
        // finished that one.
        if (s.WellenWerte[0].size() > 6 && s.WellenWerte[0][5] != 0) {
            // Shown by hand, so that finding it hidden after the click proves the stop hides it.
            s.lblWarnung.SetVisible(true);
            ASSERT_TRUE(rt::input::Click(s.cmdBerechne));
            return;
        }
        harness.AtDoEvents(1, wache);
    };
    harness.At(150, wache);
    ASSERT_TRUE(rt::input::Click(s.cmdBerechne));
    ASSERT_GT(s.WellenWerte[0].size(), 6u);
    // Phase 90 puts the sine at its peak, so the value is the default amplitude 5000 over full
    // scale.
    EXPECT_NEAR(s.WellenWerte[0][5], 5000.0 / 32767, 1e-3);
    // Still 0: the loop left right after the event pass, without computing one more sample.
    EXPECT_EQ(s.WellenWerte[0][6], 0);
    EXPECT_FALSE(s.lblWarnung.Visible());
    EXPECT_EQ(s.Caption(), T(291));
    EXPECT_EQ(s.cmdBerechne.Caption(), T(279));
}

TEST_F(WaveSynthesis, ThePreviewButtonDoesNothingWhileAnApplyRuns) {
    FrmSinus& s = frmSinus;
    bool geklickt = false;
    // A fourth frame exists only once the apply is under way, so the click lands in the middle of
    // the run.
    Wenn([] { return Figures(0).Frames.UBound() >= 3; }, [&] {
        ASSERT_TRUE(rt::input::Click(s.cmdBerechne));
        geklickt = true;
    });
    ASSERT_TRUE(rt::input::Click(s.cmdUebernehmen));
    EXPECT_TRUE(geklickt);
    // All 40 frames are there, so the ignored click neither stopped nor restarted the apply.
    EXPECT_EQ(Figures(0).Frames.UBound(), 39);
    EXPECT_EQ(s.cmdBerechne.Caption(), T(279));
}

} // namespace
