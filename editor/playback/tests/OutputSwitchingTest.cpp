// Switching output on and off through the buttons, with the loop running inside the switch:
// simulation fallback, a Tivra device, stops injected inside a pass, JM on two outputs,
// track clean-up, a second Play click, and the loop's error box.
#include "editor/shows/ShowParts.h"
#include "editor/playback/tests/PlayLoopTestSupport.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/text/frmZeichensatz.h"

#include "platform/dac/JmLaser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using dac::Family;
using playbacktest::kAn;
using playbacktest::kAus;

class OutputSwitching : public playbacktest::PlayLoopTest {
protected:
    // One JM device whose readiness entry is missing (every pass raises an error), found by
    // the device scan and bound to output o.
    static void FehlerhaftesJmGeraetBinden(int o) {
        dac::sim::FamilyConfig c;
        c.devices.resize(1);
        c.missingEntries = {"jmLaserIsDeviceReady"};
        dac::sim::Configure(Family::JmLaser, c);
        frmHaupt.Init_Hardware();
        long d = -1;
        for (long i = 2; i <= Devices.UBound(); ++i)
            if (Devices(i).Kind == DeviceKind::JmLaser) d = i;
        ASSERT_GE(d, 2);
        OutputDevice(o) = static_cast<int16_t>(d);
    }
    // Runs `tun` at the first look, every `alleMs` virtual milliseconds from now on, at which
    // `bedingung` holds.
    void Sobald(double alleMs, std::function<bool()> bedingung, std::function<void()> tun) {
        harness.At(alleMs, [this, alleMs, bedingung, tun] {
            if (bedingung())
                tun();
            else
                Sobald(alleMs, bedingung, tun);
        });
    }
};

TEST_F(OutputSwitching, WithoutARealDevicePlayGoesToTheSimulation) {
    OutputDevice(0) = 1;  // the virtual device
    frmHaupt.DimensionierenA();
    Tracks(0).Figur = 1;
    rt::input::Click(frmHaupt.cmdPlay);
    // The simulation button took over: window shown, output still off, laser-start armed.
    EXPECT_TRUE(frmHaupt.Simulation);
    EXPECT_TRUE(frmSimulationsfenster.Visible());
    EXPECT_TRUE(Beschriftet(kAus));
    EXPECT_TRUE(frmHaupt.tmrLaserausgabeStart.Enabled());
    EXPECT_FALSE(LaserAnAusLaeuft);

    bool ausBei40 = false, anBei300 = false;
    double punkte = -99;
    int64_t bilder = 0;
    harness.At(40, [&] { ausBei40 = Beschriftet(kAus); });
    // A pass resets the buffer's count before it renders and lets events run in between, so
    // one look can fall between the two: the largest count seen over several looks.
    for (int ms = 200; ms < 300; ms += 5) harness.At(ms, [&] { punkte = std::max(punkte, SimulationPunktzahl); });
    harness.At(300, [&] {
        anBei300 = Beschriftet(kAn);
        punkte = std::max(punkte, SimulationPunktzahl);
        bilder = SimulationBilderGezeichnet;
        rt::input::Click(frmHaupt.cmdStop);
    });
    harness.RunFor(1000);
    EXPECT_TRUE(ausBei40);
    EXPECT_TRUE(anBei300) << "the laser-start timer switched output on";
    EXPECT_GE(punkte, 7) << "the simulation buffer holds the pass's points";
    EXPECT_GT(bilder, 0);
    EXPECT_TRUE(Beschriftet(kAus));
    EXPECT_TRUE(frmSimulationsfenster.Visible()) << "switching off leaves the simulation window where it is";
    EXPECT_FALSE(frmHaupt.cmdStop.Visible());
    EXPECT_FALSE(LaserAn);
}

// A simulation window the user has placed stays where it is when output goes off and on
// again: dark while output is off, never hidden and shown again (which would bring it up over
// the main window), and the main window keeps the focus. Only a window not on screen
// (minimised) is brought up, as the simulation button does.
TEST_F(OutputSwitching, OutputOffAndOnAgainLeavesThePlacedSimulationWindowWhereItIs) {
    OutputDevice(0) = 1;  // the virtual device: output goes to the simulation
    frmHaupt.DimensionierenA();
    Tracks(0).Figur = 1;
    // A run of output from a Play click to a Stop click 200 ms after output came on, watched
    // every 5 ms until output is off again.
    struct Beobachtet {
        bool an = false, fertig = false, immerSichtbar = true, hauptfensterVorn = true;
        int64_t bilder = 0;
    };
    Beobachtet b;
    std::function<void()> beobachten = [&] {
        b.immerSichtbar = b.immerSichtbar && frmSimulationsfenster.Visible();
        b.hauptfensterVorn = b.hauptfensterVorn && rt::Screen.ActiveForm() == &frmHaupt;
        if (!b.fertig) harness.At(5, beobachten);
    };
    const auto laufen = [&] {
        b = Beobachtet{};
        const int64_t vorher = SimulationBilderGezeigt;
        harness.At(5, beobachten);
        Sobald(1, [] { return Laeuft(); }, [&] {
            b.an = true;
            harness.At(200, [] { rt::input::Click(frmHaupt.cmdStop); });
        });
        rt::input::Click(frmHaupt.cmdPlay);
        EXPECT_TRUE(harness.RunUntil([&] { return b.an && !Laeuft() && !LaserAnAusLaeuft; }, 3000));
        b.fertig = true;
        harness.RunFor(10);
        b.bilder = SimulationBilderGezeigt - vorher;
        return b;
    };
    // The first Play brings the window up; output off leaves it there, black.
    laufen();
    ASSERT_TRUE(frmSimulationsfenster.Visible());
    ASSERT_TRUE(Beschriftet(kAus));
    const gfx::Image& bild = frmSimulationsfenster.ScreenImage();
    int hell = 0;
    for (int y = 0; y < frmSimulationsfenster.ClientHeightPx(); ++y)
        for (int x = 0; x < frmSimulationsfenster.ClientWidthPx(); ++x) hell += bild.At(x, y) != 0;
    EXPECT_EQ(hell, 0) << "dark while output is off";

    // The user works in the main window; Play again.
    ASSERT_TRUE(rt::input::ActivateForm(frmHaupt));
    const Beobachtet zweiter = laufen();
    EXPECT_TRUE(zweiter.an);
    EXPECT_GT(zweiter.bilder, 0) << "output came on in the simulation window";
    EXPECT_TRUE(zweiter.immerSichtbar) << "never hidden";
    EXPECT_TRUE(zweiter.hauptfensterVorn) << "the simulation window did not take the focus";

    // Minimised, it is brought up again as the simulation button does.
    ASSERT_TRUE(rt::input::SetWindowState(frmSimulationsfenster, rt::vbMinimized));
    ASSERT_TRUE(rt::input::ActivateForm(frmHaupt));
    const Beobachtet dritter = laufen();
    EXPECT_TRUE(dritter.an);
    EXPECT_EQ(frmSimulationsfenster.WindowState(), rt::vbNormal);
    EXPECT_FALSE(dritter.hauptfensterVorn) << "brought up and focused";
}

TEST_F(OutputSwitching, TivraDeviceGetsTheEditedTracksFramesUntilStop) {
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    dac::sim::ClearCalls();
    Tracks(0).Figur = 1;  // the edited track shows figure 1
    bool an = false;
    harness.At(300, [&] {
        an = Beschriftet(kAn) && frmHaupt.cmdStop.Visible() && LaserAn;
        rt::input::Click(frmHaupt.cmdStop);
    });
    rt::input::Click(frmHaupt.cmdPlay);
    EXPECT_TRUE(an);
    const auto st = dac::sim::State(Family::Tivra, 0);
    EXPECT_TRUE(st.open);
    EXPECT_GT(st.framesWritten, 0);
    ASSERT_FALSE(st.frames.empty());
    EXPECT_GE(st.frames.front().points, 3) << "the figure's points, not only a dark picture";
    const auto namen = Namen(Family::Tivra);
    for (const auto& n : namen) EXPECT_EQ(n.find("Start"), std::string::npos) << "the USB family has no start call";
    ASSERT_FALSE(namen.empty());
    EXPECT_EQ(namen.back(), "Tivra_StopFrame");
    EXPECT_TRUE(Beschriftet(kAus));
    EXPECT_FALSE(LaserAnAusLaeuft);
    EXPECT_FALSE(frmHaupt.cmdPlayBesetzt);
}

// A stop at the k-th DoEvents of a pass: nothing reaches the device after its stop call.
TEST_F(OutputSwitching, StopInsideAPassEndsBeforeTheNextDeviceCall) {
    for (int k : {1, 2, 5, 9, 16, 17, 18, 23}) {
        SCOPED_TRACE(k);
        dac::sim::Reset();
        ResetDeviceTable();
        Geraet(Family::Tivra, DeviceKind::Tivra, {0, 3});
        dac::sim::ClearCalls();
        Tracks(0).Figur = 1;
        std::vector<std::string> beschriftungen;
        harness.At(200, [&] {
            harness.AtDoEvents(static_cast<uint64_t>(k), [&] {
                beschriftungen.push_back(frmHaupt.cmdPlay.Caption());
                rt::input::Click(frmHaupt.cmdStop);
                beschriftungen.push_back(frmHaupt.cmdPlay.Caption());
            });
        });
        rt::input::Click(frmHaupt.cmdPlay);
        EXPECT_EQ(beschriftungen, (std::vector<std::string>{kAn, kAus}));
        const auto namen = Namen(Family::Tivra);
        ASSERT_GE(namen.size(), 2u);
        // Outputs A and D share the device: two stop calls end the log.
        EXPECT_EQ(namen[namen.size() - 1], "Tivra_StopFrame");
        EXPECT_EQ(namen[namen.size() - 2], "Tivra_StopFrame");
        EXPECT_EQ(Anzahl(namen, "Tivra_StopFrame"), 2);
        EXPECT_TRUE(Beschriftet(kAus));
    }
}

TEST_F(OutputSwitching, JmOnTwoOutputsOnlyTheEditedTrackKeepsItsFigure) {
    Geraet(Family::JmLaser, DeviceKind::JmLaser, {1, 4});
    dac::sim::ClearCalls();
    Figur(2, 1);
    Tracks(0).Figur = 1;
    Tracks(5).Figur = 2;
    Tracks(9).Figur = 2;
    TrackShowparts(7) = {3, 100};
    ShowpartPosition(7) = 4;
    int startsBeimZweitenKlick = -1;
    bool spurenOk = false;
    harness.At(200, [&] {
        spurenOk = Tracks(0).Figur == 1 && Tracks(5).Figur == -1 && Tracks(9).Figur == -1 &&
                   TrackShowparts(7).Nr == -1 && ShowpartPosition(7) == 0;
        rt::input::Click(frmHaupt.cmdPlay);  // ignored: the first click's handler still runs
        startsBeimZweitenKlick = Anzahl(Namen(Family::JmLaser), "jmLaserStartOutput");
    });
    harness.At(400, [&] { rt::input::Click(frmHaupt.cmdStop); });
    rt::input::Click(frmHaupt.cmdPlay);
    EXPECT_TRUE(spurenOk);
    EXPECT_EQ(startsBeimZweitenKlick, 2);
    const auto namen = Namen(Family::JmLaser);
    EXPECT_EQ(Anzahl(namen, "jmLaserStartOutput"), 2);
    EXPECT_EQ(Anzahl(namen, "jmLaserStopOutput"), 2);
    EXPECT_GT(Anzahl(namen, "jmLaserWriteFrame"), 0);
    EXPECT_EQ(namen.back(), "jmLaserStopOutput");
    EXPECT_EQ(Tracks(0).Figur, 1);
    EXPECT_TRUE(Beschriftet(kAus));
}

TEST_F(OutputSwitching, NoFigureAnywherePrintsTheNoteAndPlaysAnyway) {
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    frmHaupt.lstFiguren.Clear();  // nothing selectable: the edited track stays empty
    frmHaupt.lstFiguren.AddItem("Figur 0");
    Tracks(0).Figur = -1;
    Figures(0).Frames(0).Punkte.ReDim(0, 0);
    const double t0 = harness.NowMs();
    double beginn = 0;
    harness.At(1, [&] {});
    harness.At(700, [&] {
        beginn = harness.NowMs();
        rt::input::Click(frmHaupt.cmdStop);
    });
    rt::input::Click(frmHaupt.cmdPlay);
    EXPECT_GT(beginn - t0, 500);
    EXPECT_GT(dac::sim::State(Family::Tivra, 0).framesWritten, 0) << "the dark picture keeps the device fed";
}

// After the settings load the track table starts at row -1 (the lane set-up); the switch-ons
// work on tracks 0 on, as the first Start laser of a session meets it: no box, and row -1
// is left as it was.
TEST_F(OutputSwitching, SwitchOnsLeaveRowMinusOneOfTheLaneSetUpAlone) {
    struct Fall {
        const char* name;
        std::function<void()> an, aus;
    };
    const Fall faelle[] = {
        {"Play and Stop", [] { rt::input::Click(frmHaupt.cmdPlay); }, [] {}},
        {"single frames",
         [] {
             frmHaupt.LaserAn_Einzelframe();
             int16_t spur = 0, figur = 1;
             int32_t frame = 0;
             uint8_t scans = 1;
             frmHaupt.Abspielen_Einzelframe(spur, figur, frame, scans);
         },
         [] { frmHaupt.LaserAus_Einzelframe(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        dac::sim::Reset();
        ResetDeviceTable();
        SpurAnzahl = 912;  // 48 tracks of 19 lanes, as the settings load sets them
        Modul_Global::SpurenDimensionieren();
        ASSERT_EQ(Tracks.LBound(), -1);
        Geraet(Family::Tivra, DeviceKind::Tivra, {0});
        Tracks(-1).Figur = 7;
        Tracks(0).Figur = 1;
        // Stop once the device has frames (a switch that ended early never gets them).
        bool an = false;
        const double t0 = harness.NowMs();
        Sobald(
            10,
            [&] { return dac::sim::State(Family::Tivra, 0).framesWritten > 0 || harness.NowMs() >= t0 + 2000; },
            [&] {
                an = Laeuft();
                if (an && frmHaupt.cmdStop.Visible()) rt::input::Click(frmHaupt.cmdStop);
            });
        f.an();
        if (Laeuft()) an = true;
        f.aus();
        EXPECT_TRUE(an);
        EXPECT_EQ(Tracks(-1).Figur, 7);
        EXPECT_GT(dac::sim::State(Family::Tivra, 0).framesWritten, 0);
        EXPECT_TRUE(Beschriftet(kAus));
    }
}

// Cancel in the loop's error box leaves the loop and switches output off; an error on output
// E is logged and the loop goes on.
TEST_F(OutputSwitching, LoopErrorBoxCancelSwitchesOff) {
    ASSERT_NO_FATAL_FAILURE(FehlerhaftesJmGeraetBinden(0));
    frmHaupt.DimensionierenA();
    dac::sim::ClearCalls();
    Tracks(0).Figur = 1;
    rt::Dialogs::respond(rt::vbCancel, " wurde ausgeloest in Sub Abspielen frmHaupt von ");
    rt::input::Click(frmHaupt.cmdPlay);
    EXPECT_TRUE(Beschriftet(kAus));
    EXPECT_FALSE(LaserAn);
    EXPECT_EQ(Namen(Family::JmLaser).back(), "jmLaserStopOutput");
    EXPECT_FALSE(LaserAnAusLaeuft);
}

TEST_F(OutputSwitching, ErrorsOnOutputEAreLoggedAndPassedOver) {
    ASSERT_NO_FATAL_FAILURE(FehlerhaftesJmGeraetBinden(4));
    frmHaupt.DimensionierenA();
    Tracks(0).Figur = 1;
    bool laeuft = false;
    harness.At(300, [&] {
        laeuft = Laeuft();
        rt::input::Click(frmHaupt.cmdStop);
    });
    rt::input::Click(frmHaupt.cmdPlay);  // no box: an unanswered one would fail the test
    EXPECT_TRUE(laeuft);
    bool geloggt = false;
    for (const auto& z : LogTexts()) geloggt = geloggt || z.find("auf Ausgabe E") != std::string::npos;
    EXPECT_TRUE(geloggt);
}

// An error on output k (a JM device whose readiness call is missing) while outputs 0 … 15
// play: the box comes once in the pass, and after OK every later output still gets its frame
// in that pass; on output E there is no box and no output loses its frame.
TEST_F(OutputSwitching, AnErrorOnOneOutputLeavesTheLaterOutputsTheirFrames) {
    // Answers the loop's box with OK, notes each USB output's frames at that moment, and stops
    // output at the next window events: the rest of the pass is all that follows the box.
    struct Antworter : rt::MessageBoxOnlyProvider {
        int boxen = 0;
        std::vector<int64_t> beimFehler;
        rt::Harness* h = nullptr;
        int MsgBox(const rt::MsgBoxRequest& r) override {
            EXPECT_NE(r.prompt.find(" wurde ausgeloest in Sub Abspielen frmHaupt von "), std::string::npos) << r.prompt;
            if (++boxen == 1) {
                for (int j = 0; j <= 15; ++j) beimFehler.push_back(dac::sim::State(Family::Tivra, j).framesWritten);
                h->AtDoEvents(1, [] { rt::input::Click(frmHaupt.cmdStop); });
            }
            return rt::vbOK;
        }
    };
    for (int k : {0, 3, 4, 9, 15}) {
        SCOPED_TRACE("error on output " + std::to_string(k));
        dac::sim::Reset();
        ResetDeviceTable();
        dac::sim::FamilyConfig usb;
        usb.devices.resize(16);
        dac::sim::Configure(Family::Tivra, usb);
        FehlerhaftesJmGeraetBinden(k);
        // Entries 2 … 17 are the USB interfaces, 18 the JM device.
        ASSERT_EQ(Devices(18).Kind, DeviceKind::JmLaser);
        for (long o = 0; o <= 15; ++o) {
            OutputDevice(o) = static_cast<int16_t>(o == k ? 18 : 2 + o);
            SideRouting(o, 0) = true;  // every output shows track 0's figure in every pass
            PPS(o) = 10'000'000;        // and its device is ready again by the next pass
        }
        frmHaupt.DimensionierenA();
        Tracks(0).Figur = 1;
        Antworter antworter;
        antworter.h = &harness;
        rt::DialogProvider* vorher = rt::Dialogs::Provider();
        rt::Dialogs::SetProvider(&antworter);
        // On output E no box comes: stop after a few passes.
        if (k == 4)
            Sobald(
                5, [] { return dac::sim::State(Family::Tivra, 0).framesWritten >= 3; },
                [this] { harness.AtDoEvents(1, [] { rt::input::Click(frmHaupt.cmdStop); }); });
        rt::input::Click(frmHaupt.cmdPlay);
        rt::Dialogs::SetProvider(vorher);
        EXPECT_TRUE(Beschriftet(kAus));
        std::vector<int64_t> danach;
        for (int j = 0; j <= 15; ++j) danach.push_back(dac::sim::State(Family::Tivra, j).framesWritten);
        if (k == 4) {
            EXPECT_EQ(antworter.boxen, 0);
            ASSERT_GT(danach[0], 0);
            for (int j = 0; j <= 15; ++j) {
                if (j == k) continue;
                EXPECT_EQ(danach[j], danach[0]) << "output " << j;
            }
            continue;
        }
        ASSERT_EQ(antworter.boxen, 1);
        for (int j = 0; j <= 15; ++j) {
            if (j == k) continue;
            EXPECT_EQ(danach[j] - antworter.beimFehler[j], j > k ? 1 : 0) << "output " << j;
        }
    }
}

// The library disappears while output runs: the loop leaves quietly (error 53), output is
// switched off, and the stop call's own error 53 ends the switch with its flag cleared.
TEST_F(OutputSwitching, AMissingLibraryEndsTheLoopAndTheSwitchQuietly) {
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    Tracks(0).Figur = 1;
    harness.At(200, [] {
        dac::sim::FamilyConfig fehlt;
        fehlt.present = false;
        dac::sim::Configure(Family::Tivra, fehlt);
    });
    harness.At(2000, [&] {
        if (Laeuft()) rt::input::Click(frmHaupt.cmdStop);  // only if the loop went on
    });
    const double t0 = harness.NowMs();
    rt::input::Click(frmHaupt.cmdPlay);
    EXPECT_LT(harness.NowMs() - t0, 1500) << "the loop ended at the error, not at the stop";
    EXPECT_FALSE(LaserAnAusLaeuft);
    EXPECT_FALSE(LaserAn);
    EXPECT_TRUE(Beschriftet(kAus));
}

// The loop sleeps between passes instead of spinning: with a device it makes about one pass
// per frame the device can take, in simulation mode one per reference pass of 20 ms; either
// way the device or the simulation gets every frame it can show.
TEST_F(OutputSwitching, PassesFollowTheDevicesFramesInsteadOfSpinning) {
    struct Fall {
        const char* name;
        bool simulation;
        int pps;  // the frame of 3 points plays 3 / pps seconds
        int vonPassen, bisPassen;  // passes in 300 ms
    };
    const Fall faelle[] = {
        {"USB interface, 10 ms frames", false, 300, 27, 31},
        {"USB interface, 30 ms frames", false, 100, 9, 11},
        {"simulation", true, 300, 14, 16},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        dac::sim::Reset();
        ResetDeviceTable();
        Zuruecksetzen();
        if (f.simulation) {
            OutputDevice(0) = 1;  // the virtual device: Play goes to the simulation
            frmHaupt.DimensionierenA();
        } else {
            Geraet(Family::Tivra, DeviceKind::Tivra, {0});
        }
        PPS(0) = f.pps;
        Tracks(0).Figur = 1;
        dac::sim::ClearCalls();
        // Count from the first frame on for 300 ms, then stop.
        int64_t bilder0 = 0, bilder1 = 0;
        std::size_t fragen0 = 0, fragen1 = 0;
        auto bilder = [&] {
            return f.simulation ? SimulationBilderGezeichnet : dac::sim::State(Family::Tivra, 0).framesWritten;
        };
        auto fragen = [] { return static_cast<std::size_t>(Anzahl(Namen(Family::Tivra), "Tivra_WaitForBuffer")); };
        Sobald(1, [&] { return Laeuft() && bilder() != 0; }, [&] {
            bilder0 = bilder();
            fragen0 = fragen();
            harness.At(300, [&] {
                bilder1 = bilder();
                fragen1 = fragen();
                rt::input::Click(f.simulation ? frmHaupt.cmdSimulation : frmHaupt.cmdStop);
                if (Laeuft()) frmHaupt.LaserAnAus();
            });
        });
        rt::input::Click(frmHaupt.cmdPlay);
        if (f.simulation) harness.RunUntil([&] { return bilder1 > 0; }, 2000);
        const int64_t passe = bilder1 - bilder0;
        EXPECT_GE(passe, f.vonPassen);
        EXPECT_LE(passe, f.bisPassen);
        if (!f.simulation) {
            EXPECT_LE(fragen1 - fragen0, static_cast<std::size_t>(passe) + 1) << "no pass finds the device busy";
            EXPECT_EQ(dac::sim::State(Family::Tivra, 0).overlappedFrames, 0);
        }
        if (Laeuft()) frmHaupt.LaserAnAus();
        frmHaupt.Simulation = false;
        frmSimulationsfenster.Hide();
    }
}

// Window events every 2 ms wake the loop for a pass each time, but the simulation window is
// drawn no more often than its screen refreshes (60 times a second): about 18 frames in
// 300 ms, not one per pass.
TEST_F(OutputSwitching, TheSimulationDrawsNoMoreOftenThanTheScreenRefreshes) {
    OutputDevice(0) = 1;
    frmHaupt.DimensionierenA();
    Tracks(0).Figur = 1;
    int64_t bilder0 = 0, bilder1 = 0;
    int ereignisse = 0;
    std::function<void()> wecken = [&] {
        ++ereignisse;
        if (ereignisse < 150) harness.At(2, wecken);
    };
    Sobald(1, [] { return Laeuft() && SimulationBilderGezeichnet > 0; }, [&] {
        bilder0 = SimulationBilderGezeichnet;
        harness.At(2, wecken);
        harness.At(300, [&] {
            bilder1 = SimulationBilderGezeichnet;
            rt::input::Click(frmHaupt.cmdStop);
        });
    });
    rt::input::Click(frmHaupt.cmdPlay);
    ASSERT_TRUE(harness.RunUntil([&] { return bilder1 > 0 && !Laeuft(); }, 3000));
    EXPECT_GE(ereignisse, 140);
    EXPECT_GE(bilder1 - bilder0, 14) << "the picture still moves with the show";
    EXPECT_LE(bilder1 - bilder0, 19);
}

// A window event ends the pause at once: a Stop click while the device plays a frame of half
// a second ends output within the pass it comes in, not when the frame is over.
TEST_F(OutputSwitching, AWindowEventEndsThePauseAtOnce) {
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    PPS(0) = 6;  // 3 points: half a second a frame
    Tracks(0).Figur = 1;
    double klick = -1;
    Sobald(1, [] { return Laeuft() && dac::sim::State(Family::Tivra, 0).framesWritten != 0; }, [&] {
        harness.At(50, [&] {
            klick = harness.NowMs();
            rt::input::Click(frmHaupt.cmdStop);
        });
    });
    rt::input::Click(frmHaupt.cmdPlay);
    ASSERT_GE(klick, 0);
    EXPECT_LT(harness.NowMs() - klick, 100) << "the loop ended at the click, not at the frame's end";
    EXPECT_EQ(dac::sim::State(Family::Tivra, 0).framesWritten, 1);
    EXPECT_TRUE(Beschriftet(kAus));
}

TEST_F(OutputSwitching, PollIntervalFollowsTheCaptionOfTheMoment) {
    DmxAbfrageIntervall(0) = 20;
    DmxAbfrageIntervall(1) = 5000;
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    int waehrend = 0;
    harness.At(200, [&] {
        waehrend = frmHaupt.tmrDMX_IN.Interval();
        rt::input::Click(frmHaupt.cmdStop);
    });
    rt::input::Click(frmHaupt.cmdPlay);
    EXPECT_EQ(waehrend, 20) << "switching on applies the off caption's value";
    EXPECT_EQ(frmHaupt.tmrDMX_IN.Interval(), 20) << "the loop's end applies the value for the off caption";
}

// ---- simulation mode: where output goes --------------------------------------------------------

class SimulationMode : public OutputSwitching {
protected:
    void SetUp() override {
        OutputSwitching::SetUp();
        GelieferteTexteMitTestCaptions();
        simAus = MessageTable(Sprache, 1402);
        simAn = MessageTable(Sprache, 1403);
        ASSERT_FALSE(simAus.empty());
        ASSERT_FALSE(simAn.empty());
        Geraet(Family::Tivra, DeviceKind::Tivra, {0});
        Tracks(0).Figur = 1;
    }
    void TearDown() override {
        if (ausgabe::Laeuft()) frmHaupt.LaserAnAus();
        frmSequenzer.mnuLaserAutomatik.SetChecked(false);
        frmSequenzer.Hide();
        // The beam view as a test of its own finds it: hidden, simulation mode off, no renderer.
        frmHaupt.Simulation = false;
        SimBereit = false;
        OpenGL::Beenden();  // its refresh pacing kept this test's later clock
        frmSimulationsfenster.Hide();
        OutputSwitching::TearDown();
    }
    static int64_t GeraeteBilder() { return dac::sim::State(Family::Tivra, 0).framesWritten; }
    std::string simAus, simAn;
};

// After the Simulation button output goes to the beam view only: the four Play/Stop buttons
// say the simulation runs, not the lasers, and the Simulation button says the mode is on,
// while the device gets no frame; the loop runs on and Stop stops it. Closing the beam view
// ends the mode: the buttons read as before and the next start sends to the device.
TEST_F(SimulationMode, TheButtonsSayTheSimulationRunsAndCloseBringsTheLasersBack) {
    rt::input::Click(frmHaupt.cmdSimulation);
    EXPECT_TRUE(frmHaupt.Simulation);
    EXPECT_TRUE(Beschriftet(simAus.c_str())) << frmHaupt.cmdPlay.Caption();
    EXPECT_EQ(frmHaupt.cmdSimulation.Caption(), MessageTable(Sprache, 1278));
    bool an300 = false, an600 = false;
    int64_t sim300 = 0, sim600 = 0, geraet = -1;
    const auto lauf = [&] { return Beschriftet(simAn.c_str()) && ausgabe::Laeuft() && !ausgabe::Aus() && LaserAn; };
    harness.At(300, [&] {
        an300 = lauf();
        sim300 = SimulationBilderGezeichnet;
    });
    // A change of language labels the buttons anew, for the mode as it is.
    bool neuBeschriftet = false;
    harness.At(450, [&] {
        frmHaupt.BeschrifteButtons();
        neuBeschriftet = lauf() && frmHaupt.cmdSimulation.Caption() == MessageTable(Sprache, 1278);
    });
    harness.At(600, [&] {
        an600 = lauf();
        sim600 = SimulationBilderGezeichnet;
        geraet = GeraeteBilder();
        // The Play button is the one in sight: the Simulation button shows no Stop button.
        ASSERT_TRUE(rt::input::Click(frmHaupt.cmdPlay));
    });
    harness.At(900, [] { Stoppen(); });  // ends the loop should the click not have
    harness.RunFor(1000);
    EXPECT_TRUE(an300) << frmHaupt.cmdPlay.Caption();
    EXPECT_TRUE(an600) << "the loop runs on";
    EXPECT_TRUE(neuBeschriftet) << frmHaupt.cmdPlay.Caption();
    EXPECT_GT(sim300, 0);
    EXPECT_GT(sim600, sim300) << "the beam view gets the passes";
    EXPECT_EQ(geraet, 0) << "the device gets no frame";
    EXPECT_TRUE(Beschriftet(simAus.c_str())) << "Stop stopped it";
    EXPECT_TRUE(ausgabe::Aus());
    EXPECT_FALSE(LaserAn);
    EXPECT_EQ(frmHaupt.cmdSimulation.Caption(), MessageTable(Sprache, 1278)) << "the mode stays on";

    EXPECT_FALSE(rt::input::CloseForm(frmSimulationsfenster)) << "the window stays loaded";
    EXPECT_FALSE(frmHaupt.Simulation);
    EXPECT_TRUE(Beschriftet(kAus));
    EXPECT_EQ(frmHaupt.cmdSimulation.Caption(), MessageTable(Sprache, 60));
    bool laser = false;
    harness.At(300, [&] {
        laser = Beschriftet(kAn);
        geraet = GeraeteBilder();
        rt::input::Click(frmHaupt.cmdStop);
    });
    rt::input::Click(frmHaupt.cmdPlay);
    EXPECT_TRUE(laser);
    EXPECT_GT(geraet, 0) << "Start laser sends to the device again";
    EXPECT_TRUE(Beschriftet(kAus));
}

// The commands that act on whether output runs see the simulation's captions as running:
// each switches the output off as it does with the lasers.
TEST_F(SimulationMode, CommandsThatStopRunningOutputStopTheSimulationToo) {
    const struct {
        const char* name;
        std::function<void()> befehl;
        bool neustart;  // the laser-start timer is armed to start output again afterwards
    } faelle[] = {
        {"the text window", [] { frmHaupt.cmdText_Click(); }, true},
        {"the timeline's stop with its laser automatic",
         [] {
             frmSequenzer.mnuLaserAutomatik.SetChecked(true);
             frmSequenzer.WiedergabeAnhalten(false);
         },
         false},
        {"the info tool's release with the laser automatic",
         [] {
             frmSequenzer.mnuLaserAutomatik.SetChecked(true);
             frmSequenzer.InfoWerkzeugLoslassen(rt::vbLeftButton, 0, 0, 0);
         },
         false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        frmSequenzer.mnuLaserAutomatik.SetChecked(false);
        rt::input::Click(frmHaupt.cmdSimulation);
        bool lief = false, aus = false, neustart = false;
        int64_t simDanach = -1;
        harness.At(300, [&] {
            lief = Beschriftet(simAn.c_str());
            f.befehl();
            aus = ausgabe::Aus();
            neustart = frmHaupt.tmrLaserausgabeStart.Enabled();
            frmHaupt.tmrLaserausgabeStart.SetEnabled(false);
            // The pass the command came in finishes; nothing is drawn after it.
            harness.At(100, [&] { simDanach = SimulationBilderGezeichnet; });
        });
        harness.At(700, [] { Stoppen(); });  // ends the loop should the command not have
        harness.RunFor(900);
        EXPECT_TRUE(lief) << frmHaupt.cmdPlay.Caption();
        EXPECT_TRUE(aus) << frmHaupt.cmdPlay.Caption();
        EXPECT_EQ(neustart, f.neustart);
        EXPECT_EQ(SimulationBilderGezeichnet, simDanach) << "the loop has ended";
        EXPECT_EQ(GeraeteBilder(), 0);
        if (ausgabe::Laeuft()) frmHaupt.LaserAnAus();
        frmZeichensatz.Hide();
    }
}

} // namespace
