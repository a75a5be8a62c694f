// "Save Settings" while laser output runs: the save stops a show playing on the timeline, and
// leaves live output, the beam simulation, the tracks and the edited figure alone.
#include "editor/options/formOptionen.h"
#include "editor/playback/tests/PlayLoopTestSupport.h"
#include "editor/sequencer/frmSequenzer.h"

#include "platform/dac/Tivra.h"

#include <gtest/gtest.h>

namespace {

using dac::Family;
using playbacktest::kAn;
using playbacktest::kAus;

class SaveSettingsOutput : public playbacktest::PlayLoopTest {
protected:
    void SetUp() override {
        PlayLoopTest::SetUp();
        StartCoreServices();
        Geraet(Family::Tivra, DeviceKind::Tivra, {0});
        dac::sim::ClearCalls();
        frmSequenzer.mnuLaserAutomatik.SetChecked(true);
        // The user edits figure 1: its list entry is chosen and the edited track shows it.
        frmHaupt.lstFiguren.SetListIndex(1);
        Tracks(EditorSpur).Figur = 1;
        MessageTable.Set(Sprache, 1270, "Save the settings now?");
        MessageTable.Set(Sprache, 1718, "Liveshow File");
        formOptionen.Load();
    }
    void TearDown() override {
        Stoppen();
        TimelineSpielt = false;
        formOptionen.Unload();
        PlayLoopTest::TearDown();
    }

    struct Zustand {
        bool an = false, simulation = false;
        int eintrag = -99;
        int16_t figur = -99, liveSpur = -99;
        int64_t bilder = 0;
    };
    static Zustand Jetzt() {
        return {Laeuft(), frmSimulationsfenster.Visible(), frmHaupt.lstFiguren.ListIndex(),
                Tracks(EditorSpur).Figur, Tracks(4).Figur, SimulationBilderGezeichnet};
    }
};

TEST_F(SaveSettingsOutput, OutputSimulationAndTheEditedFigureOutlastTheSave) {
    // The timeline is not playing: live output from the main window, into the simulation.
    const struct {
        const char* wie;
        std::function<void()> speichern;
    } faelle[] = {
        {"the button", [] { rt::input::Click(formOptionen.cmdClose); }},
        // Other commands of the window end by saving the same way.
        {"the default live show", [this] {
             rt::Dialogs::respond(rt::Answer::File(DocumentsDir() + "/Party.live"), "Liveshow File");
             rt::Dialogs::respond(rt::vbYes, "Save the settings now?");
             formOptionen.cmdOptionen_Click(10);
             rt::input::Click(formOptionen.cmdDefineDefaultLiveShow);
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wie);
        frmHaupt.Simulation = true;
        frmSimulationsfenster.Show();
        Zustand vorher, nachher, spaeter;
        harness.At(harness.NowMs() + 300, [&] {
            Tracks(4).Figur = 1;  // a live track plays the figure too
            vorher = Jetzt();
            formOptionen.Show();
            f.speichern();
            nachher = Jetzt();
            harness.At(harness.NowMs() + 300, [&] {
                spaeter = Jetzt();
                Stoppen();
            });
        });
        frmHaupt.tmrLaserausgabeStart.SetEnabled(true);
        harness.RunUntil([&] { return spaeter.an && Beschriftet(kAus); }, 3000);
        ASSERT_TRUE(vorher.an && vorher.simulation) << "output on and the simulation open before the save";
        EXPECT_EQ(vorher.eintrag, 1);
        EXPECT_FALSE(formOptionen.Visible());
        EXPECT_TRUE(nachher.an) << "laser output still on";
        EXPECT_TRUE(nachher.simulation) << "simulation window still open";
        EXPECT_EQ(nachher.eintrag, 1) << "the same figure is edited";
        EXPECT_EQ(nachher.figur, 1);
        EXPECT_EQ(nachher.liveSpur, 1) << "the live tracks keep their figures";
        EXPECT_TRUE(spaeter.an);
        EXPECT_GT(spaeter.bilder, nachher.bilder) << "the simulation is still drawn after the save";
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        Tracks(EditorSpur).Figur = 1;
    }
}

TEST_F(SaveSettingsOutput, APlayingTimelineIsStoppedAsItsStopButtonDoes) {
    bool an = false;
    harness.At(harness.NowMs() + 300, [&] {
        an = Laeuft();
        TimelineSpielt = true;  // the show plays on the timeline
        formOptionen.Show();
        rt::input::Click(formOptionen.cmdClose);
    });
    harness.At(harness.NowMs() + 1500, [] { Stoppen(); });
    rt::input::Click(frmHaupt.cmdPlay);
    ASSERT_TRUE(an);
    EXPECT_FALSE(TimelineSpielt);
    EXPECT_TRUE(Beschriftet(kAus)) << "with the laser automatic the timeline's stop switches output off";
    EXPECT_EQ(Tracks(4).Figur, -1) << "the stop empties the tracks";
}

} // namespace
