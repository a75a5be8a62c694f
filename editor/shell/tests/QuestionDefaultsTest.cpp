// The questions whose Yes or OK ends a running live set or throws away what the user made
// (a DMX fixture, the working figure's points, the DMX and MIDI key mappings) have the answer
// that keeps it as their default button: a Return meant for the window behind answers that.
#include "editor/library/tests/LibraryTestSupport.h"
#include "editor/playback/tests/PlayLoopTestSupport.h"

#include "editor/dmx/DmxFixtures.h"
#include "editor/dmx/frmDMX.h"
#include "editor/generators/frmSinus.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/frmLive.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowGlobals.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using dac::Family;
using playbacktest::kAn;
using playbacktest::kAus;

std::string T(int n) { return MessageTable(Sprache, n); }

// A figure file of one frame of three white points.
std::string Figurdatei() {
    librarytest::TestFigur f;
    f.frames.emplace_back();
    for (int p = 1; p <= 3; ++p)
        f.frames.back().push_back(LaserPoint{static_cast<int16_t>(1000 * p), static_cast<int16_t>(-700 * p), 0xFFFFFF, 0});
    f.params = {{0, 127}, {2, 127}, {3, 127}, {4, 127}, {5, 127}, {6, 127}, {164, 1}, {180, 1},
                {181, 1}, {182, 100}, {190, 654000}, {398, 1}};
    return librarytest::QdbDatei({15, 15, 15}, 15, f);
}

class QuestionDefaults : public playbacktest::PlayLoopTest {
protected:
    void SetUp() override {
        PlayLoopTest::SetUp();
        GelieferteTexteMitTestCaptions();
        frmHaupt.AlterLstDirPfad.clear();
        frmHaupt.AltesVerzeichnis.clear();
        ordner = Root() + "/show";
        anderer = Root() + "/other";
        for (const std::string& o : {ordner, anderer}) {
            fs::create_directories(o);
            editortest::WriteFile(o + "/Kreis.qdb", Figurdatei());
        }
        Geraet(Family::Tivra, DeviceKind::Tivra, {0});
        frmHaupt.lstDir.SetPath(ordner);
        ResetKeyBanks();
        frmHaupt.cmdSaveKeyList.Click = [this] { ++keyListeGespeichert; };
    }
    void TearDown() override {
        frmHaupt.cmdSaveKeyList.Click = [] { frmHaupt.cmdSaveKeyList_Click(); };
        PlayLoopTest::TearDown();
    }

public:
    std::string ordner, anderer;
    int keyListeGespeichert = 0;
};

// One question: how the user comes to it, the prompt it is known by, and what its safe answer
// keeps.
struct Frage {
    const char* name;
    std::vector<std::string> prompts;  // each question the command asks, in order
    int sicher;                        // the answer that keeps everything
    bool imLiveSet;                    // asked while a live set plays (output on, no timeline show)
    std::function<void(QuestionDefaults&)> vorher;
    std::function<void(QuestionDefaults&)> befehl;
    std::function<void(QuestionDefaults&)> pruefen;  // after the safe answer
};

TEST_F(QuestionDefaults, QuestionsThatEndALiveSetOrDiscardWorkDefaultToKeepingIt) {
    const std::string liveSet = T(1432);
    ASSERT_FALSE(liveSet.empty());
    const Frage fragen[] = {
        {"a new show from the timeline", {liveSet}, rt::vbCancel, true,
         [](QuestionDefaults&) {
             SequenceGespeichertMerken();
             frmSequenzer.Show();
         },
         [](QuestionDefaults&) { ASSERT_TRUE(rt::input::ChooseMenu(frmSequenzer.mnuNeueShow)); },
         [](QuestionDefaults&) { EXPECT_EQ(Tracks(0).Figur, 1) << "the set plays its figure on"; }},
        {"another folder in the main window", {liveSet}, rt::vbCancel, true, [](QuestionDefaults&) {},
         [](QuestionDefaults& t) { frmHaupt.lstDir.SetPath(t.anderer); },
         [](QuestionDefaults& t) { EXPECT_EQ(frmHaupt.lstDir.Path(), t.ordner); }},
        {"deleting a DMX fixture from the list", {T(469) + "Zwei"}, rt::vbNo, false,
         [](QuestionDefaults&) {
             DmxGeraete.ReDim(0, 2);
             DmxGeraete(1).GeraeteName = "Eins";
             DmxGeraete(2).GeraeteName = "Zwei";
         },
         [](QuestionDefaults&) { frmDMX.DMXGeraetIcon_MouseDown(2, rt::vbRightButton, 0); },
         [](QuestionDefaults&) {
             ASSERT_EQ(DmxGeraete.UBound(), 2);
             EXPECT_EQ(DmxGeraete(2).GeraeteName, "Zwei");
         }},
        // New's question: Save, whose dialog is then cancelled, keeps the points.
        {"the wave generator over a drawn working figure", {T(1412)}, rt::vbYes, false,
         [](QuestionDefaults&) {
             Figures(0).Frames.ReDim(0, 0);
             Figures(0).Frames(0).Punkte.ReDim(0, 4);
             Tracks(EditorSpur).Figur = 0;
         },
         [](QuestionDefaults&) {
             rt::Dialogs::respond(rt::Answer::Cancel());
             ASSERT_TRUE(rt::input::ChooseMenu(frmHaupt.mnuWellengenerator));
         },
         [](QuestionDefaults&) {
             EXPECT_EQ(Figures(0).Frames(0).Punkte.UBound(), 4) << "the drawn points are kept";
             frmSinus.Unload();
         }},
        {"the automatic key assignment's DMX and MIDI mappings",
         {T(822), "Create also automaticaly Midi Maping?"}, rt::vbNo, false,
         [](QuestionDefaults&) {
             // No key holds a figure yet: the command asks only about the mappings.
             for (long k = KeyFigur.LBound(); k <= KeyFigur.UBound(); ++k) KeyFigur(k) = 0;
             Dmx2Tasten(0, 5) = 7;
             Midi2Tasten(0, 5) = 9;
         },
         [](QuestionDefaults&) { frmHaupt.mnuAlleFigurenZuordnen.Click(); },
         [](QuestionDefaults& t) {
             EXPECT_EQ(Dmx2Tasten(0, 5), 7) << "the DMX mapping is kept";
             EXPECT_EQ(Midi2Tasten(0, 5), 9) << "the MIDI mapping is kept";
             EXPECT_EQ(t.keyListeGespeichert, 1);
         }},
    };
    for (const Frage& f : fragen) {
        SCOPED_TRACE(f.name);
        rt::Dialogs::ResetResponder();
        f.vorher(*this);
        const auto stellen = [&] {
            for (const std::string& p : f.prompts) rt::Dialogs::respond(f.sicher, p);
            f.befehl(*this);
        };
        if (f.imLiveSet) {
            Tracks(0).Figur = 1;
            bool imSet = false, laeuftDanach = false;
            harness.At(200, [&] {
                imSet = frmHaupt.LiveSetLaeuft();
                stellen();
                laeuftDanach = ausgabe::Laeuft();
                Stoppen();
            });
            frmHaupt.LaserAnAus();
            EXPECT_TRUE(imSet);
            EXPECT_TRUE(laeuftDanach) << "the set's output runs on";
        } else {
            stellen();
        }
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        std::size_t gefragt = 0;
        for (const rt::DialogRecord& d : rt::Dialogs::Shown())
            for (const std::string& p : f.prompts)
                if (d.text.find(p) != std::string::npos) {
                    ++gefragt;
                    EXPECT_EQ(rt::DefaultButton(d.buttons), f.sicher) << d.text;
                }
        EXPECT_EQ(gefragt, f.prompts.size());
        f.pruefen(*this);
    }
    frmSequenzer.Hide();
}

} // namespace
