// The game-controller window driven by a test joystick on the virtual clock: quantised and
// smoothed positions, the button table with its ready flag, figure stepping with the wrap
// through the library, emptying tracks, calibration and the six controller messages.
#include "editor/live/tests/LiveTestSupport.h"

#include "editor/live/frmWiiMote.h"
#include "platform/joystick/Joystick.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Ev = Modul_Global::SpurEvent;

// Replaces the joystick with a test pad and the timer with direct calls of its handler, so one
// Tick is exactly one poll. What the window does is then read back from its labels and lamps and
// from the list of received track events.
class WiiMote : public livetest::LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        joystick::SetSource(&pad);
        // The window's state is kept when it closes, so it is reset before and after each test;
        // otherwise a calibration would leak into the next one.
        ResetWiiMote();
        Bibliothek(10);
        // Tracks start empty, so a test that steps figures has to put its own start figure on the
        // track.
        for (long t = Tracks.LBound(); t <= Tracks.UBound(); ++t) Tracks(t).Figur = -1;
        frmWiiMote.Show();
        // Ticks come from the test; the timer's own cadence has a test of its own.
        frmWiiMote.Timer1.SetEnabled(false);
        // Drops whatever opening the window may have sent, so the lists compared later hold only
        // events of the ticks.
        ResetLiveTrackEvents();
    }
    void TearDown() override {
        // The window goes first and the source last: a window still open could poll the pad, which
        // is destroyed along with the fixture.
        if (frmWiiMote.IsLoaded()) rt::Unload(frmWiiMote);
        ResetWiiMote();
        joystick::SetSource(nullptr);
        LiveTest::TearDown();
    }
    // The figure list with entries 0 … n-1 (entry 0 the working figure).
    static void Bibliothek(int n) {
        // With 10 entries the figures that can be stepped to are 1 to 9; the wrap numbers in the
        // step table rest on that.
        frmHaupt.lstFiguren.Clear();
        for (int e = 0; e < n; ++e) frmHaupt.lstFiguren.AddItem("Eintrag " + std::to_string(e));
    }
    void Tick(uint32_t knoepfe) {
        pad.state.buttons = knoepfe;
        frmWiiMote.Timer1_Timer();
    }
    // Reading also empties the list. Each call returns only the events since the previous one, so
    // store the result if it is needed twice.
    static std::vector<Ev> Empfangen() {
        std::vector<Ev> r = Modul_Global::SpurEventsEmpfangen();
        ResetLiveTrackEvents();
        return r;
    }
    // Compares one pixel with the "on" picture instead of the whole image. The test for an empty
    // picture must come first, since an empty one has no pixel to read.
    static bool Leuchtet(int i) {
        const gfx::Image& bild = frmWiiMote.Image1(i).Picture();
        return !bild.Empty() && bild.At(8, 8) == frmWiiMote.imgOn.Picture().At(8, 8);
    }
    static std::vector<int> Lampen() {
        std::vector<int> an;
        for (int i = 0; i <= 12; ++i)
            if (Leuchtet(i)) an.push_back(i);
        return an;
    }

    joystick::TestJoystickSource pad;
};

TEST_F(WiiMote, UncalibratedPositionsAreQuantisedTheTwistAxesRounded) {
    struct Fall {
        std::array<uint32_t, 6> roh;
        const char* x0;
        const char* y0;
        const char* z0;
        const char* x1;
        const char* y1;
        const char* z1;
    };
    // Position axes are cut down to a multiple of 300: 299 becomes 0, 599 becomes 300 and 65534
    // becomes 65400. Twist axes go to the nearest multiple, with halves going to the even one: 150
    // (0.5) gives 0, 450 (1.5) gives 600 and 750 (2.5) gives 600 as well.
    const Fall faelle[] = {
        {{450, 299, 450, 900, 65534, 150}, "X-Achse1: 300", "Y-Achse1: 0", "Drehung1 = 600", "X-Achse1: 900",
         "Y-Achse1: 65400", "Drehung2 = 0"},
        {{599, 600, 750, 0, 301, 451}, "X-Achse1: 300", "Y-Achse1: 600", "Drehung1 = 600", "X-Achse1: 0", "Y-Achse1: 300",
         "Drehung2 = 600"},
    };
    for (const Fall& f : faelle) {
        pad.state.axes = f.roh;
        Tick(0);
        EXPECT_EQ(frmWiiMote.lblX(0).Caption(), f.x0);
        EXPECT_EQ(frmWiiMote.lblY(0).Caption(), f.y0);
        EXPECT_EQ(frmWiiMote.lblSteigung(0).Caption(), f.z0);
        EXPECT_EQ(frmWiiMote.lblX(1).Caption(), f.x1);
        EXPECT_EQ(frmWiiMote.lblY(1).Caption(), f.y1);
        EXPECT_EQ(frmWiiMote.lblSteigung(1).Caption(), f.z1);
    }
    EXPECT_TRUE(Empfangen().empty()) << "no controller messages before calibration";
}

TEST_F(WiiMote, CalibratedPositionsAreSmoothedByTheFactorInTheBox) {
    // Must precede the loop, as the smoothing belongs to the calibrated state.
    frmWiiMote.cmdOffsetErledigt_Click();
    struct Fall {
        const char* faktor;
        double vorher;
        uint32_t roh;
        double danach;
    };
    // The results agree with (factor * old + raw) / (factor + 1), cut to a multiple of 300. With
    // factor 10, raw 35999 gives 32999.9 and stays at 32700, while 36000 gives exactly 33000. Text
    // that is no number and -1, which would make the divisor 0, both act like factor 0: the raw
    // value counts at once.
    const Fall faelle[] = {
        {"10", 32700, 32700, 32700}, {"10", 32700, 35999, 32700}, {"10", 32700, 36000, 33000},
        {"10", 32700, 32699, 32400}, {"abc", 32700, 12345, 12300}, {"-1", 32700, 12345, 12300},
        {"1", 0, 1200, 600},
    };
    for (const Fall& f : faelle) {
        frmWiiMote.Text1.SetText(f.faktor);
        // The previous position is state left by the last tick, so it is set directly to keep the
        // cases independent.
        frmWiiMote.Position[joystick::X] = f.vorher;
        pad.state.axes[joystick::X] = f.roh;
        Tick(0);
        EXPECT_EQ(frmWiiMote.Position[joystick::X], f.danach) << f.faktor << " from " << f.vorher << " raw " << f.roh;
    }
}

TEST_F(WiiMote, CrossStepsWrapThroughTheLibraryAndPressTheKeyHoldingTheFigure) {
    KeyFigur(70) = 4;
    KeyFigur(71) = 6;
    KeyFigur(72) = 9;
    KeyFigur(300) = 4;  // a later slot with the same figure is not chosen
    struct Fall {
        int spur;
        int16_t figur;
        uint32_t knoepfe;
        int16_t ziel;
        std::vector<Ev> gesendet;
    };
    // For track 0, buttons 1 and 2 step by -5 and +5, 4 and 8 by -1 and +1. Results outside 1 to 9
    // are shifted by 9: 8 + 5 = 13 becomes 4, and 2 - 5 = -3 becomes 6. Adding 2048 (Z) moves
    // track 3 instead, with the directions of 4 and 8 exchanged. Lanes 1 and 58 are the figure
    // lanes of tracks 0 and 3.
    const Fall faelle[] = {
        {0, 8, 2, 4, {{1, 143, 70, 1}}},       // 13 wraps to 4
        {0, 2, 1, 6, {{1, 143, 71, 1}}},       // -3 wraps to 6
        {0, -1, 8, 9, {{1, 143, 72, 1}}},      // an empty track: 0 wraps to 9
        {0, 5, 4, 4, {{1, 143, 70, 1}}},
        {0, 3, 8, 4, {{1, 143, 70, 1}}},
        {0, 4, 8, 5, {}},                      // no key holds figure 5: nothing sent
        {3, 5, 2052, 6, {{58, 143, 71, 1}}},   // with Z, value 4 steps track 3 up
        {3, 7, 2056, 6, {{58, 143, 71, 1}}},   // and value 8 down
        {3, 1, 2049, 5, {}},
    };
    for (const Fall& f : faelle) {
        Tracks(f.spur).Figur = f.figur;
        // Without a tick with no button in between, the window is not ready and would ignore the
        // next press.
        Tick(0);  // released: ready
        Tick(f.knoepfe);
        EXPECT_EQ(Empfangen(), f.gesendet) << "track " << f.spur << " figure " << f.figur << " buttons " << f.knoepfe;
        EXPECT_EQ(f.spur == 0 ? frmWiiMote.AktuelleFigur0 : frmWiiMote.AktuelleFigur3, f.ziel);
    }
    // C with the cross steps both tracks.
    Tracks(0).Figur = 3;
    Tracks(3).Figur = 5;
    Tick(0);
    // 4096 + 4 steps both tracks up, 3 to 4 and 5 to 6, although value 4 alone steps track 0 down.
    Tick(4100);
    EXPECT_EQ(Empfangen(), (std::vector<Ev>{{1, 143, 70, 1}, {58, 143, 71, 1}}));
}

TEST_F(WiiMote, AHeldButtonActsOnceAndLampsFollowTheTable) {
    KeyFigur(70) = 4;
    KeyFigur(71) = 5;
    Tracks(0).Figur = 3;
    Tick(0);
    // Five polls with the button down stand for a held key; only the first finds the window ready.
    for (int i = 0; i < 5; ++i) Tick(8);
    EXPECT_EQ(Empfangen(), (std::vector<Ev>{{1, 143, 70, 1}})) << "held: one step";
    EXPECT_EQ(Lampen(), std::vector<int>{3});
    Tracks(0).Figur = 4;
    Tick(0);
    EXPECT_TRUE(Lampen().empty()) << "no button: every lamp off";
    Tick(8);
    EXPECT_EQ(Empfangen(), (std::vector<Ev>{{1, 143, 71, 1}})) << "released and pressed again: another step";

    // Buttons without an action light their lamp and leave the ready flag as it was; Z and C
    // alone make ready.
    struct Fall {
        uint32_t knoepfe;
        std::vector<int> lampen;
    };
    const Fall nurLampen[] = {{16, {4}}, {64, {5}}, {128, {6}}, {256, {7}}, {512, {8}}, {1024, {9}}, {2304, {7, 12}}};
    for (bool bereit : {false, true}) {
        for (const Fall& f : nurLampen) {
            Tick(0);
            // Has to follow the empty tick, which switches the lamps off but also sets the flag to
            // true.
            frmWiiMote.Bereit = bereit;
            Tick(f.knoepfe);
            EXPECT_EQ(Lampen(), f.lampen) << f.knoepfe;
            EXPECT_EQ(frmWiiMote.Bereit, bereit) << f.knoepfe;
        }
    }
    for (uint32_t zc : {2048u, 4096u}) {
        frmWiiMote.Bereit = false;
        Tick(zc);
        EXPECT_TRUE(frmWiiMote.Bereit) << zc;
    }
    // A lamp stays lit until a row switches it off: only "no button" does.
    Tick(0);
    // 16 lights lamp 4 and the following 2048 adds lamp 12 without clearing the first.
    Tick(16);
    Tick(2048);
    EXPECT_EQ(Lampen(), (std::vector<int>{4, 12}));
    EXPECT_TRUE(Empfangen().empty());
}

TEST_F(WiiMote, BEmptiesTracksWithAReleaseOnTheirFigureLane) {
    struct Fall {
        uint32_t knoepfe;
        std::vector<Ev> gesendet;
        std::vector<int> lampen;
    };
    // 32 alone empties track 0, with 2048 (Z) track 3, and with 4096 (C) both. Each event is a
    // release (127) with slot 0, sent to lane 1 or 58.
    const Fall faelle[] = {
        {32, {{1, 127, 0, 1}}, {10}},
        {2080, {{58, 127, 0, 1}}, {10, 12}},
        {4128, {{1, 127, 0, 1}, {58, 127, 0, 1}}, {10, 11}},
    };
    for (const Fall& f : faelle) {
        Tick(0);
        Tick(f.knoepfe);
        EXPECT_EQ(Empfangen(), f.gesendet) << f.knoepfe;
        EXPECT_EQ(Lampen(), f.lampen) << f.knoepfe;
    }
    EXPECT_EQ(frmWiiMote.AktuelleFigur0, -1);
    EXPECT_EQ(frmWiiMote.ZielFigur3, -1);
}

TEST_F(WiiMote, WithoutALibraryFigureNothingIsSteppedAndTheTickReturns) {
    // One entry is just the working figure and zero entries is an empty list; either way there is
    // no figure from 1 upwards to land on.
    for (int n : {1, 0}) {
        Bibliothek(n);
        Tracks(0).Figur = 3;
        Tick(0);
        Tick(2);  // would loop for ever looking for a figure in 1 … N-1
        EXPECT_TRUE(Empfangen().empty()) << n;
        EXPECT_EQ(frmWiiMote.ZielFigur0, frmWiiMote.AktuelleFigur0) << "no step left pending";
    }
}

TEST_F(WiiMote, CalibrationWithoutAJoystickAndTheSixMessagesPerTick) {
    pad.present = false;  // the record keeps its zeros
    Tick(0);
    EXPECT_TRUE(frmWiiMote.lblOffsetWarning.Visible());
    // Pressing the button through its value runs the click handler, as the hidden warning and
    // button show.
    frmWiiMote.cmdOffsetErledigt.SetValue(true);
    EXPECT_FALSE(frmWiiMote.lblOffsetWarning.Visible());
    EXPECT_FALSE(frmWiiMote.cmdOffsetErledigt.Visible());
    // All readings were 0, yet each range is 120 wide: X begins at its reading, while the twist
    // axes lie evenly around theirs, from -60 to 60.
    EXPECT_EQ(frmWiiMote.Minimum[joystick::X], 0);
    EXPECT_EQ(frmWiiMote.Maximum[joystick::X], 120);
    EXPECT_EQ(frmWiiMote.Minimum[joystick::Z], -60);
    EXPECT_EQ(frmWiiMote.Maximum[joystick::V], 60);
    for (int tick = 0; tick < 2; ++tick) {
        Tick(0);
        // A reading at the lower end gives 0, one in the middle of -60 to 60 gives 63, half of 127
        // cut down. Lanes 13, 14 and 3 belong to track 0, and 70, 71 and 60 are the same positions
        // on track 3 (57 higher).
        EXPECT_EQ(Empfangen(), (std::vector<Ev>{{13, 175, 1, 0}, {14, 175, 1, 0}, {3, 175, 1, 63},
                                                {70, 175, 1, 0}, {71, 175, 1, 0}, {60, 175, 1, 63}}))
            << "every tick, changed or not";
    }

    // Far beyond the calibrated span the value is held at the 16-bit limits.
    frmWiiMote.Text1.SetText("0");
    pad.present = true;
    pad.state.axes = {65534, 0, 0, 0, 0, 0};
    frmWiiMote.Offset[joystick::Y] = -1e9;
    Tick(0);
    const std::vector<Ev> r = Empfangen();
    // Asserted and not merely expected, because the lines below index into the list.
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].Wert, 32767);
    EXPECT_EQ(r[1].Wert, -32768);
}

TEST_F(WiiMote, TheStateOutlivesTheWindowAndTheTimerPollsOnlyWhileItIsOpen) {
    pad.state.axes = {600, 0, 0, 0, 0, 0};
    // SetUp switched the timer off; this test is about its own polling.
    frmWiiMote.Timer1.SetEnabled(true);
    const int vorher = pad.polls;
    harness.RunFor(105);
    // 105 ms at 10 ms per poll makes about ten; the bound of nine leaves room for where the first
    // interval begins.
    EXPECT_GE(pad.polls - vorher, 9) << "every 10 ms";
    EXPECT_EQ(frmWiiMote.lblX(0).Caption(), "X-Achse1: 600");
    frmWiiMote.cmdOffsetErledigt_Click();
    const double steigung = frmWiiMote.Steigung[joystick::X];
    rt::Unload(frmWiiMote);
    const int geschlossen = pad.polls;
    harness.RunFor(50);
    EXPECT_EQ(pad.polls, geschlossen) << "closed: no polls";

    frmWiiMote.Show();
    EXPECT_TRUE(frmWiiMote.Kalibriert);
    EXPECT_FALSE(frmWiiMote.lblOffsetWarning.Visible()) << "the prompt stays hidden";
    EXPECT_EQ(frmWiiMote.Steigung[joystick::X], steigung);
    // Calibrated at X = 600 before closing, and still 600 after the window is opened again.
    EXPECT_EQ(frmWiiMote.Maximum[joystick::X], 600) << "the limits are not set back";
}

} // namespace
