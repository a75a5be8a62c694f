// The frame advance: positions and shown frames over passes for each run mode, the ends of a
// run, rounding, and the hand-over of a waiting text message.
#include "editor/output/OutputPoints.h"
#include "editor/playback/FrameAdvance.h"
#include "editor/playback/tests/PlaybackTestSupport.h"
#include "editor/options/formOptionen.h"
#include "editor/text/frmSMS.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class FrameAdvanceTest : public playbacktest::PlaybackTest {
protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        FrameTempo = 1;
        AnimationSpeed = 1;
        DurchlaufDauer = 20;
        SMSAusgabeAktiv = false;
        SMSUebergabeAnstehend = false;
        frmHaupt.AktuellFrameBesetzt = false;
    }
    void TearDown() override {
        SMSAusgabeAktiv = false;
        SMSUebergabeAnstehend = false;
        PlaybackTest::TearDown();
    }
    // Track t shows figure 1 (frames, mode, repeat, frame time) from position p0.
    static void Spur(long t, int frames, int modus, bool wiederholen, double frameZeit = 2000, double p0 = 0) {
        Figur(1, frames, {{400, frameZeit}, {396, modus}, {395, wiederholen ? 0 : 1}});
        Tracks(t).Figur = 1;
        Tracks(t).Frame = 0;
        SpurFramePosition(t) = p0;
        EffektFaktoren(t, 13) = modus == 1 ? -1 : 1;
    }
    static std::vector<int> Passe(long t, int n) {
        std::vector<int> frames;
        for (int k = 0; k < n; ++k) {
            AktuelleSpur = static_cast<int16_t>(t);
            frmHaupt.AktuelleFramenummerEinstellen();
            frames.push_back(Tracks(t).Frame);
        }
        return frames;
    }
};

TEST_F(FrameAdvanceTest, RunModesOverPasses) {
    struct Fall {
        const char* name;
        int frames, modus;
        bool wiederholen;
        double dauer;
        std::vector<int> erwartet;
    };
    const std::vector<Fall> faelle = {
        // 25 frames/s at 20 ms passes: half a frame per pass (halves to even).
        {"forward half a frame per pass", 10, 0, true, 20, {0, 1, 2, 2, 2, 3, 4, 4}},
        {"forward repeat wraps", 3, 0, true, 40, {1, 2, 0, 1, 2, 0}},
        {"forward without repeat holds the last", 3, 0, false, 40, {1, 2, 2, 2}},
        {"backward repeat wraps", 3, 1, true, 40, {2, 1, 0, 2}},
        {"backward without repeat holds frame 0", 3, 1, false, 40, {0, 0, 0}},
        // An end is reached once on the way and held once more by the pass that turns round.
        {"ping-pong with repeat bounces", 4, 2, true, 40, {1, 2, 3, 3, 2, 1, 0, 0, 1, 2}},
        {"ping-pong without repeat stops at 0", 3, 2, false, 40, {1, 2, 2, 1, 0, 0, 0, 0}},
        {"single frame does not move", 1, 0, true, 40, {0, 0}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Spur(0, f.frames, f.modus, f.wiederholen);
        DurchlaufDauer = f.dauer;
        EXPECT_EQ(Passe(0, static_cast<int>(f.erwartet.size())), f.erwartet);
        EXPECT_FALSE(frmHaupt.AktuellFrameBesetzt);
    }
}

TEST_F(FrameAdvanceTest, LongPassWrapsSeveralTimesInOneCall) {
    Spur(0, 5, 0, true);
    DurchlaufDauer = 40 * 12;  // twelve frame times: 12 → 7 → 2
    EXPECT_EQ(Passe(0, 1), std::vector<int>{2});
    EXPECT_DOUBLE_EQ(SpurFramePosition(0), 2);
    // A stall of absurd length ends in range and at once.
    DurchlaufDauer = 1e15;
    Passe(0, 1);
    EXPECT_GE(SpurFramePosition(0), -0.5);
    EXPECT_LE(SpurFramePosition(0), 4.5);
}

TEST_F(FrameAdvanceTest, RoundingAndTheLastFrame) {
    struct Fall {
        int frames;
        double p;
        int frame;
    };
    DurchlaufDauer = 0;
    for (const Fall f : {Fall{5, 2.5, 2}, Fall{5, 3.5, 4}, Fall{4, 3.5, 3}, Fall{4, 0.5, 0}}) {
        SCOPED_TRACE(f.p);
        Spur(0, f.frames, 0, false, 2000, f.p);
        EXPECT_EQ(Passe(0, 1), std::vector<int>{f.frame});
    }
}

TEST_F(FrameAdvanceTest, BeatTimeAndAbsoluteModeAndEmptyTrack) {
    // Beat-synchronised frame time 2000: back and forth runs twice as fast.
    Spur(0, 10, 2, true);
    Figures(1).Params(355) = 2000;
    EXPECT_EQ(Passe(0, 2), (std::vector<int>{1, 2}));
    // Absolute frame channel: the frame stays as the loader set it.
    Spur(0, 10, 0, true);
    Figures(1).Params(33) = 1;
    Tracks(0).Frame = 7;
    EXPECT_EQ(Passe(0, 2), (std::vector<int>{7, 7}));
    // Empty track and negative frame are left alone.
    Tracks(1).Figur = -1;
    Tracks(1).Frame = 3;
    SpurFramePosition(1) = 9;
    Passe(1, 1);
    EXPECT_EQ(Tracks(1).Frame, 3);
    EXPECT_EQ(SpurFramePosition(1), 9);
}

TEST_F(FrameAdvanceTest, HandOverResetsThePassClockForLaterTracks) {
    Spur(0, 3, 0, true);
    Tracks(1) = Tracks(0);
    SpurFramePosition(0) = 2.4;
    SpurFramePosition(1) = 1;
    DurchlaufDauer = 40;
    SMSAusgabeAktiv = true;
    SMSUebergabeAnstehend = true;
    Passe(0, 1);
    EXPECT_FALSE(SMSUebergabeAnstehend);
    EXPECT_EQ(Tracks(0).Frame, 0);
    EXPECT_EQ(SpurFramePosition(0), 0);
    EXPECT_EQ(DurchlaufDauer, 0);
    EXPECT_EQ(LetzteDurchlaufZeit, DurchlaufZeit);
    Passe(1, 1);
    EXPECT_EQ(SpurFramePosition(1), 1) << "a later track sees a pass time of 0";

    // A figure that does not advance hands over in the same call.
    Spur(2, 1, 0, true);
    SpurFramePosition(2) = 0.3;
    SMSUebergabeAnstehend = true;
    Passe(2, 1);
    EXPECT_FALSE(SMSUebergabeAnstehend);
    EXPECT_EQ(SpurFramePosition(2), 0);
    // Without text-message output nothing is handed over.
    SMSAusgabeAktiv = false;
    SMSUebergabeAnstehend = true;
    Spur(0, 3, 0, true, 2000, 2.4);
    Passe(0, 1);
    EXPECT_TRUE(SMSUebergabeAnstehend);
}

TEST_F(FrameAdvanceTest, FrameScrollBarFollowsTheEditedTrackUnlessTurbo) {
    frmHaupt.Init = true;  // the track selector only reads its choice
    frmHaupt.ComboDeviceNr.Clear();
    for (const char* t : {"A 0", "A 1"}) frmHaupt.ComboDeviceNr.AddItem(t);
    frmHaupt.ComboDeviceNr.SetListIndex(0);
    frmHaupt.Init = false;
    EditorSpur = 0;
    formOptionen.checkZeigeAktuellenFrameInFigureditor.SetValue(1);
    Spur(0, 10, 0, true);
    frmHaupt.scrFrame.SetMax(0);
    DurchlaufDauer = 80;  // two frames per pass
    Passe(0, 1);
    EXPECT_EQ(frmHaupt.scrFrame.Max(), 9);
    EXPECT_EQ(frmHaupt.scrFrame.Value(), 2);
    EXPECT_EQ(Tracks(0).Frame, 2) << "the scroll bar's change handler wrote the same frame back";
    // Another track's run leaves it alone; so does turbo mode.
    Spur(1, 10, 0, true);
    Passe(1, 1);
    EXPECT_EQ(frmHaupt.scrFrame.Value(), 2);
    TurboModus = true;
    Passe(0, 1);
    EXPECT_EQ(Tracks(0).Frame, 4);
    EXPECT_EQ(frmHaupt.scrFrame.Value(), 2);
    TurboModus = false;
    formOptionen.checkZeigeAktuellenFrameInFigureditor.SetValue(0);
    // Moving the scroll bar sets the edited track's frame.
    frmHaupt.scrFrame.SetValue(7);
    EXPECT_EQ(Tracks(0).Frame, 7);
}

// An error inside the advance: its own box names the track; OK goes on with the frame, Cancel
// leaves; an error of a handler that runs at its window events goes on to the caller. However
// it ends, the guard is free again, so every track keeps advancing in the following passes.
TEST_F(FrameAdvanceTest, AnErrorShowsItsBoxAndNeverKeepsTheGuard) {
    struct Fall {
        const char* name;
        int fehler;       // 9: the track has no row in the frame-direction table; 53: raised by a handler
        int antwort;      // the box's answer (0: no box)
        int frameDanach;  // track 3's frame after the failing call
    };
    const Fall faelle[] = {
        {"OK goes on with the frame", 9, rt::vbOK, 2},
        {"Cancel leaves", 9, rt::vbCancel, 0},
        {"a handler's error at its window events goes to the caller", 53, 0, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::size_t vorher = rt::Dialogs::Shown().size();
        frmHaupt.Antwortdbl = 0;
        Spur(0, 10, 0, true);
        // Track 3 back and forth from position 2, frame still 0.
        Figur(2, 10, {{400, 2000}, {396, f.fehler == 9 ? 2 : 0}, {395, 0}});
        Tracks(3).Figur = 2;
        Tracks(3).Frame = 0;
        SpurFramePosition(3) = 2;
        EffektFaktoren.ReDim(-1, f.fehler == 9 ? 2 : 47, 0, EffektKanal::Obergrenze);
        if (f.fehler == 53)
            harness.AtDoEvents(1, [] { throw vb::VbError(vb::ErrFileNotFound); });
        if (f.antwort != 0)
            rt::Dialogs::respond(f.antwort, "Fehler #  9 wurde ausgeloest in Sub tmrFrame_Timer frmHaupt von ");
        DurchlaufDauer = 0;
        AktuelleSpur = 3;
        if (f.fehler == 53)
            EXPECT_THROW(frmHaupt.AktuelleFramenummerEinstellen(), vb::VbError);
        else
            frmHaupt.AktuelleFramenummerEinstellen();
        EXPECT_FALSE(frmHaupt.AktuellFrameBesetzt);
        EXPECT_EQ(Tracks(3).Frame, f.frameDanach);
        EXPECT_EQ(frmHaupt.Antwortdbl, f.antwort);
        const auto& boxen = rt::Dialogs::Shown();
        if (f.antwort != 0) {
            ASSERT_EQ(boxen.size(), vorher + 1);
            const std::string& text = boxen.back().text;
            EXPECT_EQ(text.substr(text.size() - std::string(" SpurNummer war =3").size()), " SpurNummer war =3");
            EXPECT_NE(text.find("\r"), std::string::npos) << "the description on its own line";
        } else {
            EXPECT_EQ(boxen.size(), vorher);
        }
        // The next pass: track 0 still advances (half a frame per 20 ms).
        DurchlaufDauer = 40;
        EXPECT_EQ(Passe(0, 2), (std::vector<int>{1, 2}));
        EffektFaktoren.ReDim(-1, 47, 0, EffektKanal::Obergrenze);
    }
}

TEST_F(FrameAdvanceTest, FrameScrollBarFocusFlag) {
    frmHaupt.scrFrame_GotFocus();
    EXPECT_TRUE(ScrFrameHatFokus);
    frmHaupt.scrFrame_LostFocus();
    EXPECT_FALSE(ScrFrameHatFokus);
}

} // namespace
