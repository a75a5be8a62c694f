// The play loop against a show clock the test drives: timeline events, show parts, loop end
// and media end, the pass time factor, the count-down and the clock figure.
#include "editor/shows/ShowGlobals.h"
#include "editor/text/frmZeichensatz.h"
#include "editor/shows/ShowParts.h"
#include "editor/playback/tests/PlayLoopTestSupport.h"

#include "editor/canvas/CanvasMouse.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using dac::Family;
using playbacktest::kAn;
using playbacktest::kAus;
using playbacktest::MedienDauer;
using playbacktest::MedienPosition;
using Ev = Modul_Global::SpurEvent;

// Drives the play loop on a virtual clock, with one simulated Tivra device on output 0 and figure
// 1 on track 0. A test first queues its actions with harness.At, then starts output through the
// laser-start timer or the Play button and lets the harness run. What the loop did is read from
// the recorded track events, the button captions, the requested texts and the device's frame
// counter. The sequencer's Prev, PlayHQ and stop clicks are rerouted to members of the fixture, so
// the handing over to the sequencer can be checked too.
class PlayLoop : public playbacktest::PlayLoopTest {
protected:
    void SetUp() override {
        // The base set-up must come first: it empties all tracks and builds figure 1, so an
        // assignment made before it would be lost.
        PlayLoopTest::SetUp();
        Geraet(Family::Tivra, DeviceKind::Tivra, {0});
        Tracks(0).Figur = 1;
        // The clock's texts are built in an installed font (TTF_Umriss reads the third entry).
        frmZeichensatz.Load();
        // Cleared after the load, so that index 2 is this font whatever the load put into the
        // list.
        frmZeichensatz.List1.Clear();
        for (int i = 0; i < 3; ++i) frmZeichensatz.List1.AddItem("DejaVu Sans");
        frmZeichensatz.List1.SetListIndex(2);
        prevKlicks = playHQKlicks = 0;
        // Only counts: the real Prev_Click does not run while a test is active.
        frmSequenzer.Prev.Click = [this] { ++prevKlicks; };
        // The stop clears Restart: what the loop set is seen as the stop is called.
        frmSequenzer.Anhalten_.Click = [this] {
            restartBeimStopp = frmSequenzer.Restart;
            frmSequenzer.Anhalten__Click();
        };
        // The show's media is open: the timeline window's load (the short-list restart loads
        // it) then opens no placeholder over it.
        SoundName = "show.wav";
        // Counts the show start instead of performing it, and keeps its virtual time so that the
        // count-down test can measure the pause before it.
        frmSequenzer.PlayHQ.Click = [this] {
            ++playHQKlicks;
            playHQZeit = harness.NowMs();
        };
    }
    // The controls outlive the fixture while the rerouted handlers capture its this pointer, so
    // the real handlers must be back before the object goes away.
    void TearDown() override {
        frmSequenzer.Prev.Click = [] { frmSequenzer.Prev_Click(); };
        frmSequenzer.PlayHQ.Click = [] { frmSequenzer.PlayHQ_Click(); };
        frmSequenzer.Anhalten_.Click = [] { frmSequenzer.Anhalten__Click(); };
        SoundName.clear();
        PlayLoopTest::TearDown();
    }
    // A timeline show started as the sequencer starts it: the laser-start timer.
    void TimelineStarten(double medienSekunden) {
        // The show state is set before the timer is armed, because the loop reads it once it runs.
        // Index 0 means that nothing has been dispatched yet, so event 1 is the next one.
        TimelineSpielt = true;
        LetzterSequenzIndex = 0;
        MedienDauer(medienSekunden);
        frmHaupt.tmrLaserausgabeStart.SetEnabled(true);
    }
    // The media position (s) at virtual times (ms from now).
    void Positionen(std::initializer_list<std::pair<double, double>> plan) {
        // The position is captured by value, since the queued action runs long after this loop has
        // ended.
        for (auto [ms, s] : plan) harness.At(ms, [s] { MedienPosition(s); });
    }
    // StartZeit is in milliseconds while the media position is in seconds: an event at 500 is due
    // at position 0.5. Wert keeps its default, which the tests expect to arrive as 0.
    static SequenceEvent Event(double start, int16_t spur, int16_t taste) {
        SequenceEvent e;
        e.StartZeit = start;
        e.Spur = spur;
        e.Art = 143;
        e.Taste = taste;
        return e;
    }
    int prevKlicks = 0, playHQKlicks = 0;
    bool restartBeimStopp = false;
    double playHQZeit = 0;
};

// Events 1 and 2 are due at once, event 3 at 500 ms. Position 0.4999 s is 499.9 ms and must not
// release it, 0.5 s must. The later step to 0.7 s shows that nothing is dispatched a second time.
TEST_F(PlayLoop, TimelineEventsAreDispatchedOnceEachInOrder) {
    Sequence.ReDim(0, 12);
    for (long i = 1; i <= 12; ++i) Sequence(i) = Event(100000 + i, 1, 99);  // far later: never due
    Sequence(1) = Event(0, 1, 1);
    Sequence(2) = Event(0, 20, 1);
    Sequence(3) = Event(500, 39, 1);
    std::vector<size_t> bei400;
    MedienPosition(0.010);
    Positionen({{300, 0.2}, {400, 0.4999}, {500, 0.5}, {600, 0.7}});
    // Sampled between the steps at 400 and 500 ms, while the position still stands at 0.4999 s.
    harness.At(450, [&] { bei400.push_back(Modul_Global::SpurEventsEmpfangen().size()); });
    harness.At(800, [] { Stoppen(); });
    TimelineStarten(60);
    harness.RunFor(1000);
    EXPECT_EQ(bei400, std::vector<size_t>{2}) << "event 3 waits for 500 ms";
    EXPECT_EQ(Modul_Global::SpurEventsEmpfangen(), (std::vector<Ev>{{1, 143, 1, 0}, {20, 143, 1, 0}, {39, 143, 1, 0}}));
    EXPECT_EQ(LetzterSequenzIndex, 3);
    EXPECT_TRUE(Beschriftet(kAus));
}

// Checks the effect of the events as well as their dispatch. The lanes of a track start at 1, 20
// and 39 for tracks 0, 1 and 2, so lane 2 is the second lane of track 0 and lane 41 the third of
// track 2. Key 65 stands for figure 1, which tracks 0 and 2 both show, so both lane values end up
// in the parameters of the same figure.
TEST_F(PlayLoop, SixEventsOnThreeTracksReachTheirTracksOnceInOrderWithTheMediaClock) {
    KeyFigur(65) = 1;
    EintragsArt.ReDimPreserve(EintragsArt.LBound(), 1);
    EintragsArt(1) = 0;
    // The fixture put figure 1 on track 0. Without emptying it, the check of track 0 below would
    // pass even if the first event did nothing.
    for (long t = 0; t <= 2; ++t) Tracks(t).Figur = -1;
    const std::vector<Ev> plan{{1, 143, 65, 1},  {20, 143, 65, 1}, {39, 143, 65, 1},
                               {2, 175, 1, 64}, {20, 127, 65, 1}, {41, 175, 1, 127}};
    Sequence.ReDim(0, 7);
    for (long i = 1; i <= 6; ++i) {
        const Ev& e = plan[static_cast<std::size_t>(i - 1)];
        // Due at 100, 200 … 600 ms, well before the stop at 900 ms. Sequence counts from 1 and the
        // plan from 0, hence the i - 1 above.
        Sequence(i) = Event(100.0 * i, static_cast<int16_t>(e.Spur), static_cast<int16_t>(e.Taste));
        Sequence(i).Art = static_cast<uint8_t>(e.Art);
        Sequence(i).Wert = static_cast<int16_t>(e.Wert);
    }
    Sequence(7) = Event(1e9, 1, 99);
    // The media position runs with the virtual clock from 0.
    MedienPosition(0);
    // The scripted position otherwise stays where it is put; here it has to advance by itself to
    // reach the six start times.
    playbacktest::GeskriptetesMedium().FollowClock(true);
    ShowMedienPlayer.DS_Play();
    harness.At(900, [] { Stoppen(); });
    TimelineStarten(60);
    harness.RunFor(1100);
    EXPECT_EQ(Modul_Global::SpurEventsEmpfangen(), plan);
    EXPECT_EQ(Tracks(0).Figur, 1);
    EXPECT_EQ(Tracks(1).Figur, -1) << "released";
    EXPECT_EQ(Tracks(2).Figur, 1);
    EXPECT_EQ(Figures(1).Params(0), 64);    // track 0's size lane
    EXPECT_EQ(Figures(1).Params(1), 179);   // track 2's rotation lane, 127 rescaled
}

// Event times inside a part count from the part's start: with start 5000 the two events are due at
// 5000 and 5100 ms. At positions 4.9, 5.0, 5.05 and 5.1 s the number dispatched must therefore be
// 0, 1, 1 and 2.
TEST_F(PlayLoop, ShowPartStartedAt5000EndsAfterItsLastEvent) {
    Sequence.ReDim(0, 10);
    // The show's own events lie far beyond the media position, so every event recorded comes from
    // the part.
    for (long i = 1; i <= 10; ++i) Sequence(i) = Event(1e9, 1, 99);
    Showparts.ReDim(-1, 3);
    Showparts(3).Events.ReDim(0, 2);
    Showparts(3).Events(1) = Event(0, 77, 5);
    Showparts(3).Events(2) = Event(100, 78, 6);
    TrackShowparts(4) = {3, 5000};
    ShowpartPosition(4) = 0;
    struct Stand {
        size_t events;
        int16_t nr;
        int32_t pos;
    };
    std::vector<Stand> staende;
    auto merke = [&] { staende.push_back({Modul_Global::SpurEventsEmpfangen().size(), TrackShowparts(4).Nr, ShowpartPosition(4)}); };
    MedienPosition(4.9);
    Positionen({{300, 5.0}, {500, 5.05}, {700, 5.1}});
    // The first three samples are taken 10 ms before the next position step, which gives the loop
    // the longest time to act on the current one.
    harness.At(290, merke);
    harness.At(490, merke);
    harness.At(690, merke);
    harness.At(900, merke);
    harness.At(1000, [] { Stoppen(); });
    TimelineStarten(60);
    harness.RunFor(1200);
    ASSERT_EQ(staende.size(), 4u);
    EXPECT_EQ(staende[0].events, 0u);
    EXPECT_EQ(staende[1].events, 1u);
    EXPECT_EQ(staende[1].pos, 1);
    EXPECT_EQ(staende[2].events, 1u);
    EXPECT_EQ(staende[3].events, 2u);
    EXPECT_EQ(staende[3].nr, -1) << "the part ended with its last event";
    EXPECT_EQ(staende[3].pos, 0);
    EXPECT_EQ(TrackShowparts(4).Start, 0);
    EXPECT_EQ(Modul_Global::SpurEventsEmpfangen().back(), (Ev{78, 143, 6, 0}));
}

// The three ways out of the loop differ in what they leave for the sequencer: the loop end sets
// Restart and does not click Prev, the media end and missing media click Prev once and leave
// Restart off.
TEST_F(PlayLoop, LoopEndAndMediaEndLeaveTheLoop) {
    struct Fall {
        const char* name;
        bool loop;
        double medien;                     // media length, s
        std::vector<std::pair<double, double>> plan;
        // Lower bound of the measured time; the check allows 400 ms on top for the loop to notice
        // the end and stop.
        double endeNachMs;                 // the loop must end after this much time
        bool restart;
        int prev;
    };
    const std::vector<Fall> faelle = {
        {"loop end 10000: 9999 plays on, 9999.5 ends", true, 60, {{0, 9.0}, {300, 9.999}, {600, 9.9995}}, 600, true, 0},
        {"media end", false, 1, {{0, 0.5}, {300, 0.999}, {600, 1.0}}, 600, false, 1},
        {"no media: the first pass ends it", false, 0, {{0, 0}}, 0, false, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        prevKlicks = 0;
        frmSequenzer.Restart = false;
        restartBeimStopp = false;
        frmSequenzer.LoopAnfangEndeBekannt = f.loop;
        // In milliseconds, so 9.999 s (9999) plays on and 9.9995 s (9999.5) already counts as the
        // end. The other cases set the same value but leave the loop flag off.
        LoopEnde = 10000;
        Sequence.ReDim(0, 10);
        for (auto [ms, s] : f.plan) {
            // The starting position is set directly, so that the first pass already sees it and
            // not the last position of the previous case.
            if (ms == 0)
                MedienPosition(s);
            else
                harness.At(ms, [s] { MedienPosition(s); });
        }
        const double t0 = harness.NowMs();
        double ende = -1;
        TimelineStarten(f.medien);
        // The captions read "off" before the start as well, so the timer must also have fired;
        // otherwise the wait would end before the loop had begun.
        harness.RunUntil([&] { return Beschriftet(kAus) && !frmHaupt.tmrLaserausgabeStart.Enabled(); }, 3000);
        // The sequencer's stop switched output off when the loop handed over to it.
        ende = harness.NowMs() - t0;
        EXPECT_GE(ende, f.endeNachMs);
        EXPECT_LT(ende, f.endeNachMs + 400);
        EXPECT_EQ(restartBeimStopp, f.restart);
        EXPECT_FALSE(frmSequenzer.Restart) << "the stop cleared it (no auto-loop)";
        EXPECT_EQ(prevKlicks, f.prev);
        EXPECT_FALSE(TimelineSpielt);
        harness.RunFor(700);  // the rest of the plan
    }
}

// One pass is stretched by 40 ms, which must give a factor of 40 / 20 = 2.0.
TEST_F(PlayLoop, PassTimeFactorIsThePassDurationOver20ms) {
    std::vector<double> deltas;
    harness.At(300, [&] {
        // The small step keeps the clock almost still between its readings, so the 40 ms jump
        // makes up nearly all of the measured pass and the result stays within 0.01.
        harness.Clock().SetStep(1);
        harness.AtDoEvents(3, [&] {
            harness.Clock().AdvanceMs(40);
            // The factor is sampled over many event rounds because the jump shows up in one pass
            // only; the largest sample is the one compared. Each action copies n, as the loop
            // variable is gone when it runs.
            for (uint64_t n = 1; n <= 60; ++n)
                harness.AtDoEvents(n, [&, n] {
                    deltas.push_back(frmHaupt.VerzerrungsDelta_T);
                    if (n < 60) return;
                    harness.Clock().SetStep(10'000);
                    rt::input::Click(frmHaupt.cmdStop);
                });
        });
    });
    // Runs the whole loop inside the click: the call returns only after the 60th sample has
    // clicked Stop, so the samples are complete on the next line.
    rt::input::Click(frmHaupt.cmdPlay);
    ASSERT_FALSE(deltas.empty());
    const double groesstes = *std::max_element(deltas.begin(), deltas.end());
    EXPECT_NEAR(groesstes, 2.0, 0.01);
}

// With the clock at 12:00:00 and the target at 12:00:02 the texts run 00:00:02, 00:00:01, Zero!!!,
// after which output goes off and PlayHQ is clicked once.
TEST_F(PlayLoop, CountDownShowsTheRestThenZeroSwitchesOffAndStartsTheShow) {
    Figures.ReDimPreserve(-4, Figures.UBound());
    for (long f = -4; f <= -2; ++f) Figures(f) = LeereFigur();
    CountDownAusgabe(0) = true;
    CountDownLaeuft = true;
    // 46000 is the whole-day part of the date and TimeSerial adds the time of day. The target
    // below is a time of day alone.
    vb::SetNow(46000 + vb::TimeSerial(12, 0, 0));
    CountDownZielZeit = vb::TimeSerial(12, 0, 2);
    double ausZeit = -1;
    bool warAn = false;
    for (int ms = 100; ms <= 6000; ms += 50)
        harness.At(ms, [&] {
            // Output must have been seen on first, because the captions also read "off" before the
            // start. Sampling every 50 ms can note the switch-off up to 50 ms late, which the
            // bounds of 700 and 900 ms around the 800 ms pause absorb.
            warAn = warAn || Laeuft();
            if (warAn && ausZeit < 0 && Beschriftet(kAus)) ausZeit = harness.NowMs();
        });
    frmHaupt.tmrLaserausgabeStart.SetEnabled(true);
    harness.RunFor(6000);
    std::vector<std::string> texte;
    // Repeats of the same text in a row are folded, so only the order of the different texts
    // counts.
    for (const auto& a : frmZeichensatz.TextAuftraege)
        if (texte.empty() || texte.back() != a.Text) texte.push_back(a.Text);
    ASSERT_GE(texte.size(), 3u) << ::testing::PrintToString(texte);
    EXPECT_EQ(texte[0], "00:00:02");
    EXPECT_EQ(texte[1], "00:00:01");
    EXPECT_EQ(texte[2], "Zero!!!");
    EXPECT_EQ(frmZeichensatz.TextAuftraege.front().Spur, "0");
    EXPECT_EQ(playHQKlicks, 1);
    EXPECT_FALSE(CountDownLaeuft);
    ASSERT_GT(ausZeit, 0);
    EXPECT_GE(playHQZeit - ausZeit, 700) << "800 ms between switching off and the show start";
    EXPECT_LE(playHQZeit - ausZeit, 900);
}

// From 08:30:00 to the stop after 2.5 s three seconds begin, so exactly three texts are due.
// Repeats are not folded here: building the same second twice would fail the comparison.
TEST_F(PlayLoop, ClockFigureChangesOncePerSecond) {
    Figures.ReDimPreserve(-4, Figures.UBound());
    for (long f = -4; f <= -2; ++f) Figures(f) = LeereFigur();
    vb::SetNow(46000 + vb::TimeSerial(8, 30, 0));
    Tracks(0).Figur = -2;
    harness.At(2500, [] { Stoppen(); });
    frmHaupt.tmrLaserausgabeStart.SetEnabled(true);  // keeps the tracks as they are
    harness.RunFor(3000);
    std::vector<std::string> texte;
    for (const auto& a : frmZeichensatz.TextAuftraege) texte.push_back(a.Text);
    EXPECT_EQ(texte, (std::vector<std::string>{"08:30:00", "08:30:01", "08:30:02"}));
}

// The edit starts at 400 ms and the position reaches the event's 300 ms only at 450 ms, so the
// event falls due while editing is on.
TEST_F(PlayLoop, WhileEditingEventsStillDispatchButNothingIsSent) {
    Sequence.ReDim(0, 10);
    for (long i = 1; i <= 10; ++i) Sequence(i) = Event(1e9, 1, 99);
    Sequence(1) = Event(0, 1, 1);
    // The switch-on clears the flag; an edit starts while the show plays, before its event.
    MedienPosition(0);
    Sequence(1) = Event(300, 1, 1);
    harness.At(400, [] { EditierenAktiv = true; });
    harness.At(450, [] { MedienPosition(0.3); });
    // Frame counts read at 410 and 590 ms, both within the edit. Equal counts mean that nothing
    // was sent, and a first count above 0 shows that output was running before.
    int64_t bei210 = -1, bei390 = -1;
    harness.At(410, [&] { bei210 = dac::sim::State(Family::Tivra, 0).framesWritten; });
    harness.At(590, [&] { bei390 = dac::sim::State(Family::Tivra, 0).framesWritten; });
    harness.At(600, [] { Stoppen(); });
    TimelineStarten(60);
    harness.RunFor(800);
    EXPECT_EQ(Modul_Global::SpurEventsEmpfangen().size(), 1u) << "the event was dispatched during the edit";
    EXPECT_GT(bei210, 0);
    EXPECT_EQ(bei390, bei210) << "no frame while editing";
    EditierenAktiv = false;
}

// The cross has arms of 1000 around the mouse point. At X = 32000 the right arm would reach 33000,
// beyond the 16-bit limit, and ends at 32767; the left one ends at 31000, the vertical ones at 900
// and -1100.
TEST_F(PlayLoop, MouseCrossFollowsTheCanvasMouse) {
    Figures.ReDimPreserve(-4, Figures.UBound());
    for (long f = -4; f <= -2; ++f) Figures(f) = LeereFigur();
    Tracks(0).Figur = -4;
    MausKreuzNeu = true;
    MausKreuzX = 32000;  // X + 1000 is clamped
    MausKreuzY = -100;
    std::vector<LaserPoint> kreuz;
    bool aktiv = false;
    // The points are copied while the mouse is still on the canvas, because clearing MausKreuzNeu
    // afterwards makes the loop replace the cross by a single dark point.
    harness.At(300, [&] {
        aktiv = MausKreuzAktiv;
        const auto& p = Figures(-4).Frames(0).Punkte;
        for (long k = 1; k <= p.UBound(); ++k) kreuz.push_back(p(k));
        MausKreuzNeu = false;
    });
    harness.At(500, [] { Stoppen(); });
    frmHaupt.tmrLaserausgabeStart.SetEnabled(true);
    harness.RunFor(700);
    EXPECT_TRUE(aktiv);
    // Two dark points at the centre open and close the figure, and each arm returns to the centre
    // before the next begins.
    const std::vector<LaserPoint> soll = {
        {32000, -100, 0, 3},    {32000, -100, 0, 3},    {31000, -100, 4095, 3}, {32000, -100, 4095, 3},
        {32767, -100, 4095, 3}, {32000, -100, 4095, 3}, {32000, 900, 4095, 3},  {32000, -100, 4095, 3},
        {32000, -1100, 4095, 3}, {32000, -100, 0, 3},   {32000, -100, 0, 3}};
    EXPECT_EQ(kreuz, soll);
    // Off the canvas: the single point at the centre, blanked.
    ASSERT_EQ(Figures(-4).Frames(0).Punkte.UBound(), 0);
    EXPECT_EQ(Figures(-4).Frames(0).Punkte(0).X, 0);
    EXPECT_EQ(Figures(-4).Frames(0).Punkte(0).Farbe, 0);
}

// Hiding the window at 300 ms must end the loop without any stop being clicked, before 600 ms have
// passed.
TEST_F(PlayLoop, ClosingTheSimulationWindowEndsTheLoop) {
    // Replaces the Tivra device that the fixture bound to output 0; the buffers are then
    // dimensioned again for the new binding.
    OutputDevice(0) = 1;
    frmHaupt.DimensionierenA();
    frmHaupt.Simulation = true;
    frmSimulationsfenster.Show();
    harness.At(300, [] { frmSimulationsfenster.Hide(); });
    const double t0 = harness.NowMs();
    frmHaupt.tmrLaserausgabeStart.SetEnabled(true);
    // At least one drawn picture is required, since the captions already read "off" before the
    // loop starts.
    harness.RunUntil([] { return Beschriftet(kAus) && SimulationBilderGezeichnet > 0; }, 2000);
    EXPECT_LT(harness.NowMs() - t0, 600);
    EXPECT_TRUE(Beschriftet(kAus)) << "the loop set the four captions to text 61";
}

} // namespace
