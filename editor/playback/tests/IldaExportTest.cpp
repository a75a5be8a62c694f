// The ILDA render of a timeline show and the figure export through output A: the files and
// their sections as a reader sees them, the questions and their refusals, stop and errors.
#include "editor/playback/tests/PlayLoopTestSupport.h"

#include "editor/core/frmFortschritt.h"
#include "editor/library/IldaGlobals.h"
#include "editor/library/tests/IldaTestSupport.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/playback/OutputClock.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

namespace {

namespace fs = std::filesystem;
using dac::Family;
using ildatest::Abschnitt;
using playbacktest::kAus;

// Only the start of the closing box; the text that follows it varies and ends in " S".
constexpr const char* kFertig = "Fertig nach ";
// The error number follows with a blank of its own, so the expected text has two: "Fehler #  13".
constexpr const char* kFehler = "Fehler # ";

// Each test queues its dialog answers first, then runs the export in one blocking call and reads
// the written files back. Whatever must happen in the middle of a render, such as a stop, an error
// or an observation, is hooked into the DoEvents calls that the export makes.
class IldaExport : public playbacktest::PlayLoopTest {
protected:
    void SetUp() override {
        PlayLoopTest::SetUp();
        ResetIldaGlobals();
        MessageTable.Set(Sprache, 78, kFertig);
        // Every message text is its own number in brackets, so an expected question is identified
        // without depending on its wording.
        for (int n : {140, 745, 751, 1263, 1281, 1897}) MessageTable.Set(Sprache, n, "<" + std::to_string(n) + ">");
        Geraet(Family::Tivra, DeviceKind::Tivra, {0, 2});
        SideRouting(2, 0) = true;
        frmHaupt.lstFiguren.SetListIndex(1);
        // Replaces the real reset with a counter, which shows whether the render got as far as its
        // end sequence.
        frmSequenzer.cmdReset.Click = [this] { ++resetKlicks; };
        // The show lasts 1000 ms. At 10 frames per second the passes fall at 0, 100, up to 1000
        // ms, which makes 11 frames; at 20 per second there are 21.
        MedienEndeZeit = 1000;
        ordner = Root() + "/ilda";
        fs::create_directories(ordner);
    }
    void TearDown() override {
        // The counting handler captures this fixture and would point to a destroyed object in the
        // next test if it stayed on the form.
        frmSequenzer.cmdReset.Click = [] { frmSequenzer.cmdreset_Click(); };
        ResetIldaGlobals();
        PlayLoopTest::TearDown();
    }

    // The render with the save dialog's, format and frame-rate answers (an empty frame rate:
    // not asked); `ende`: the closing message is expected.
    void Rendern(const std::string& format, const std::string& fps, bool ende = true, const std::string& name = "Gala.ILD") {
        // The answers are queued in the order in which the export asks: file, format, frame rate,
        // closing message.
        editortest::SaveDialogAnswer(ordner + "/" + name, "Ilda Show Export");
        Antwort(format, "<745>");
        if (!fps.empty()) Antwort(fps, "<140>");
        if (ende) rt::Dialogs::respond(rt::vbOK, kFertig);
        frmHaupt.Ilda_Export_Abspielen();
        // Fails when a queued answer was never used, so a question that was skipped is noticed as
        // well.
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    }
    static void Antwort(const std::string& text, const char* frage) {
        // The text "Cancel" stands for pressing Cancel; any other text is typed into the input
        // box.
        rt::Dialogs::respond(text == "Cancel" ? rt::Answer::Cancel() : rt::Answer::Text(text), frage);
    }
    // Directory iteration has no fixed order; the sorted set makes the comparison stable.
    std::set<std::string> Dateien() const {
        std::set<std::string> namen;
        for (const auto& e : fs::directory_iterator(ordner)) namen.insert(e.path().filename().string());
        return namen;
    }
    std::string Bytes(const std::string& name) const { return editortest::ReadFile(ordner + "/" + name); }
    std::vector<Abschnitt> Abschnitte(const std::string& name) const { return ildatest::Abschnitte(Bytes(name)); }
    // The frame sections (formats 0, 1, 5) of a file.
    std::vector<Abschnitt> Frames(const std::string& name) const {
        std::vector<Abschnitt> frames;
        // Leaves out the palettes (format 2) and colour tables (format 3), so the size of the
        // result is the number of frames.
        for (const Abschnitt& a : Abschnitte(name))
            if (a.format == 0 || a.format == 1 || a.format == 5) frames.push_back(a);
        return frames;
    }
    static std::vector<std::string> Boxen() {
        std::vector<std::string> texte;
        // Counts message boxes only; input boxes and file dialogs are in the same record but are
        // skipped here.
        for (const auto& d : rt::Dialogs::Shown())
            if (d.kind == rt::DialogRecord::Kind::MsgBox) texte.push_back(d.text);
        return texte;
    }
    // Runs `aktion` at the first DoEvents that sees IldaFrameNummer reach `frame`.
    void BeiFrame(long frame, std::function<void()> aktion) {
        // A hook fires once, so this one re-arms itself until the frame number matches, then runs
        // the action and stays disarmed. The function is kept in a member because it passes itself
        // on and must outlive this call. The test is for equality: a number that no DoEvents sees
        // would leave the action unrun.
        pruefen = [this, frame, aktion] {
            if (IldaFrameNummer == frame) return aktion();
            harness.AtDoEvents(1, pruefen);
        };
        harness.AtDoEvents(1, pruefen);
    }
    static bool SlotsZu() {
        // Checks one slot beyond the sixteen outputs at either end as well.
        for (long s = -1; s <= 16; ++s)
            if (IldaDateiOffen(s)) return false;
        return true;
    }

    std::string ordner;
    int resetKlicks = 0;
    std::function<void()> pruefen;
};

TEST_F(IldaExport, RenderWritesOneFilePerOutputWithADeviceFrameByFrame) {
    // A file with the chosen name exists beforehand. The render writes one file per output under
    // derived names, and this one must be gone afterwards.
    editortest::WriteFile(ordner + "/Gala.ILD", "alt");
    KeyFigur(65) = 1;
    EintragsArt.ReDimPreserve(EintragsArt.LBound(), 1);
    EintragsArt(1) = 0;
    Sequence.ReDim(0, 2);
    // 250 ms lies between the passes at 200 and 300 ms, so the event must wait for the later one.
    Sequence(1).StartZeit = 250, Sequence(1).Spur = 1, Sequence(1).Art = 143, Sequence(1).Taste = 65;
    // This start time is far beyond the show's end at 1000 ms, so only the first event may be
    // received.
    Sequence(2).StartZeit = 1e9, Sequence(2).Spur = 1, Sequence(2).Art = 143, Sequence(2).Taste = 99;
    // The show time of the DoEvents that follows the event's dispatch.
    double ereignisZeit = -1;
    pruefen = [&] {
        // Re-arms until an event has been received, then notes the show time once.
        if (Modul_Global::SpurEventsEmpfangen().empty()) return harness.AtDoEvents(1, pruefen);
        ereignisZeit = ShowZeit;
    };
    harness.AtDoEvents(1, pruefen);
    Rendern("3", "10");

    EXPECT_EQ(Dateien(), (std::set<std::string>{"Gala0.ild", "Gala2.ild"})) << "the chosen file is deleted";
    for (long o : {0, 2}) {
        const std::string name = "Gala" + std::to_string(o) + ".ild";
        const auto abschnitte = Abschnitte(name);
        // Frames 0 to 10, one per 100 ms, with both ends of the 1000 ms included.
        ASSERT_EQ(abschnitte.size(), 11u) << name;
        for (long k = 0; k <= 10; ++k) {
            const Abschnitt& a = abschnitte[static_cast<std::size_t>(k)];
            EXPECT_EQ(a.format, 1) << name << " " << k;
            EXPECT_EQ(a.frame, k) << name;
            EXPECT_EQ(a.gesamt, 11) << name;
            EXPECT_EQ(a.projektor, o) << name;
            EXPECT_GT(a.anzahl, 0) << name;
        }
    }
    EXPECT_DOUBLE_EQ(frmHaupt.VerzerrungsDelta_T, 5.0);
    EXPECT_DOUBLE_EQ(ereignisZeit, 300) << "the event at 250 ms fires in the pass at 300 ms";
    EXPECT_EQ(Modul_Global::SpurEventsEmpfangen().size(), 1u);
    EXPECT_EQ(resetKlicks, 1);
    ASSERT_FALSE(Boxen().empty());
    EXPECT_EQ(Boxen().back().substr(0, std::string(kFertig).size()), kFertig);
    EXPECT_EQ(Boxen().back().substr(Boxen().back().size() - 2), " S");
    EXPECT_TRUE(Beschriftet(kAus));
    EXPECT_FALSE(IldaShowExportAktiv);
    EXPECT_FALSE(frmHaupt.PicFigur_Sperren);
    EXPECT_TRUE(SlotsZu());
}

TEST_F(IldaExport, EachFormatAnswerWritesItsSections) {
    struct Fall {
        const char* antwort;
        bool palette;       // 797-byte palette at the start of every file
        bool tabellen;      // a format-3 table before each frame
        int format;
    };
    const Fall faelle[] = {{"1", false, true, 1}, {"2", true, true, 1}, {"3", false, false, 1},
                           {"4", true, false, 1}, {"5", false, false, 5}, {"6", false, false, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.antwort);
        // Empties the folder so that files of the previous case do not enter the count.
        for (const auto& e : fs::directory_iterator(ordner)) fs::remove(e.path());
        Rendern(f.antwort, "10");
        // With a palette each of the 16 outputs gets a file, even without a device; otherwise only
        // outputs 0 and 2 do.
        EXPECT_EQ(Dateien().size(), f.palette ? 16u : 2u);
        // The first 8 bytes hold the ILDA signature and the format code, enough to recognise a
        // palette without comparing names or counts.
        const std::string ildaPalette = ildatest::Kopf(2, 255).substr(0, 8);
        if (f.palette) {
            // A 32-byte header and 255 colours of 3 bytes each: 32 + 765 = 797.
            EXPECT_EQ(Bytes("Gala5.ild").size(), 797u) << "a device-less output's file is the palette alone";
            EXPECT_EQ(Bytes("Gala5.ild").substr(0, 8), ildaPalette);
        }
        const auto abschnitte = Abschnitte("Gala0.ild");
        std::size_t i = 0;
        if (f.palette) {
            ASSERT_EQ(Bytes("Gala0.ild").substr(0, 8), ildaPalette);
            EXPECT_EQ(abschnitte.at(0).anzahl, 255);
            i = 1;
        }
        long frame = 0;
        // `frame` counts once per round, while `i` moves on by two sections when a table precedes
        // each frame. A table without a frame after it makes at() throw.
        for (; i < abschnitte.size(); ++i, ++frame) {
            if (f.tabellen) {
                EXPECT_EQ(abschnitte[i].format, 3);
                EXPECT_EQ(abschnitte[i].anzahl, abschnitte.at(i + 1).anzahl) << "one colour per record";
                ++i;
            }
            EXPECT_EQ(abschnitte.at(i).format, f.format);
            EXPECT_EQ(abschnitte.at(i).frame, frame);
        }
        // Also catches a file without frames, for which the loop above would check nothing.
        EXPECT_EQ(frame, 11);
    }
}

TEST_F(IldaExport, AnswersOutsideTheRangeWriteNothing) {
    struct Fall {
        const char* format;
        const char* fps;
        bool fehlerBox;              // the trap's box (answered OK)
        std::size_t paletten;        // files written (palettes only)
    };
    // Formats run from 1 to 6 and frame rates from 1 to 200; numbers outside end the export
    // silently. Text that is no number, and Cancel, end in error 13, type mismatch. In the last
    // case the palettes are written before the frame rate is asked, so 16 files remain.
    const Fall faelle[] = {{"0", "", false, 0}, {"7", "", false, 0}, {"3", "0", false, 0}, {"3", "201", false, 0},
                           {"x", "", true, 0},  {"Cancel", "", true, 0}, {"3", "x", true, 0}, {"3", "Cancel", true, 0},
                           {"2", "201", false, 16}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.format) + " " + f.fps);
        for (const auto& e : fs::directory_iterator(ordner)) fs::remove(e.path());
        // Clears the dialogs recorded for the previous case; otherwise Boxen would count their
        // boxes too.
        rt::Dialogs::ResetResponder();
        rt::Dialogs::respond(rt::Answer::File(ordner + "/Gala.ild"), "Ilda Show Export");
        Antwort(f.format, "<745>");
        if (*f.fps) Antwort(f.fps, "<140>");
        if (f.fehlerBox) rt::Dialogs::respond(rt::vbOK, std::string(kFehler) + " 13");
        frmHaupt.Ilda_Export_Abspielen();
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        EXPECT_EQ(Boxen().size(), f.fehlerBox ? 1u : 0u);
        EXPECT_EQ(Dateien().size(), f.paletten);
        for (const auto& name : Dateien()) EXPECT_EQ(Bytes(name).size(), 797u) << name;
        EXPECT_EQ(resetKlicks, 0);
        EXPECT_FALSE(frmHaupt.PicFigur_Sperren);
        EXPECT_TRUE(SlotsZu());
    }
}

TEST_F(IldaExport, ASecondRenderReplacesTheFirstsFrames) {
    Rendern("3", "20");
    ASSERT_EQ(Frames("Gala0.ild").size(), 21u);
    // The second render is shorter on purpose: appending would give 21 + 11 = 32 frames, and
    // overwriting without truncation would leave some of the first render's behind.
    Rendern("3", "10");
    EXPECT_EQ(Frames("Gala0.ild").size(), 11u);
    EXPECT_EQ(Frames("Gala2.ild").size(), 11u);
}

TEST_F(IldaExport, StopDuringAPassEndsAfterItWithTheClosingMessage) {
    Sequence.ReDim(0, 1);
    // The event at 250 ms is dispatched in the pass at 300 ms, which is frame number 3.
    Sequence(1).StartZeit = 250, Sequence(1).Spur = 1, Sequence(1).Art = 143, Sequence(1).Taste = 99;
    // The event of the fourth pass lets the Stop button run before that pass's frames.
    BeiFrame(3, [] { frmHaupt.cmdStop_Click(); });
    Rendern("3", "10");
    EXPECT_EQ(IldaFrameNummer, 3);
    // Frames 0, 1 and 2 are in the file. The pass that was stopped has number 3 but adds no frame.
    EXPECT_EQ(Frames("Gala0.ild").size(), 3u);
    EXPECT_EQ(Frames("Gala2.ild").size(), 3u);
    EXPECT_TRUE(Beschriftet(kAus));
    EXPECT_FALSE(IldaShowExportAktiv);
}

TEST_F(IldaExport, MoreFramesThanAHeaderHoldsAreRefused) {
    // 600000 ms at 200 frames per second is one frame every 5 ms: 120000 steps and the frame at 0
    // make 120001. The header's 16-bit frame count ends at 65535. The refusal comes before any
    // file is created.
    MedienEndeZeit = 600000;
    rt::Dialogs::respond(rt::Answer::File(ordner + "/Gala.ild"), "Ilda Show Export");
    Antwort("3", "<745>");
    Antwort("200", "<140>");
    rt::Dialogs::respond(rt::vbOK, "<1897> 120001");
    frmHaupt.Ilda_Export_Abspielen();
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_TRUE(Dateien().empty());
    EXPECT_EQ(resetKlicks, 0);
    EXPECT_TRUE(Beschriftet(kAus));
}

TEST_F(IldaExport, CancelInTheTrapRestoresWhatTheEndSequenceWould) {
    // Raises error 5 from within the third pass, as if the render itself had failed there.
    BeiFrame(2, [] { vb::Raise(vb::ErrInvalidCall); });
    rt::Dialogs::respond(rt::Answer::File(ordner + "/Gala.ild"), "Ilda Show Export");
    Antwort("3", "<745>");
    Antwort("10", "<140>");
    // Cancel in the error box leaves the export without its normal end, so the trap itself must
    // restore the state and close the files.
    rt::Dialogs::respond(rt::vbCancel, std::string(kFehler) + " 5");
    frmHaupt.Ilda_Export_Abspielen();
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_FALSE(IldaShowExportAktiv) << "live output must not stay diverted into files";
    EXPECT_TRUE(Beschriftet(kAus));
    EXPECT_FALSE(frmHaupt.PicFigur_Sperren);
    EXPECT_TRUE(SlotsZu());
    // Frames 0 and 1 were complete when the error came in pass 2.
    EXPECT_EQ(Frames("Gala0.ild").size(), 2u) << "the frames before the error are kept";
}

// ---- the figure export ------------------------------------------------------------------------

class FigurExport : public IldaExport {
protected:
    void SetUp() override {
        IldaExport::SetUp();
        // Output A starts without routing, so the export has to switch it on itself and take it
        // back afterwards.
        SideRouting(0, 0) = false;
        // Figure 1 gets five frames, the number that the exported file must contain.
        Figur(1, 5);
        Tracks(EditorSpur).Figur = 1;
    }
};

TEST_F(FigurExport, EveryFrameOnceThroughOutputAAndTheRoutingBackOff) {
    std::vector<std::pair<long, bool>> fortschritt;
    pruefen = [&] {
        // Visible is asked only once the form is loaded; the short circuit keeps this check from
        // touching an unloaded form.
        const bool sichtbar = frmFortschritt.IsLoaded() && frmFortschritt.Visible();
        // Notes each frame number once, at the first DoEvents that sees it, and skips the time
        // before frame 0.
        if (IldaShowExportAktiv && IldaFrameNummer >= 0 && (fortschritt.empty() || fortschritt.back().first != IldaFrameNummer))
            fortschritt.emplace_back(IldaFrameNummer, sichtbar);
        harness.AtDoEvents(1, pruefen);
    };
    harness.AtDoEvents(1, pruefen);
    rt::Dialogs::respond(rt::vbYes, "<1263>");
    rt::Dialogs::respond(rt::Answer::File(ordner + "/Stern"), "Ilda File Export");
    Antwort("3", "<745>");
    rt::Dialogs::respond(rt::vbOK, kFertig);
    frmHaupt.export_ilda.Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();

    EXPECT_EQ(Dateien(), std::set<std::string>{"Stern.ild"}) << "a name without .ild gets it";
    const auto frames = Frames("Stern.ild");
    ASSERT_EQ(frames.size(), 5u);
    for (long k = 0; k < 5; ++k) {
        EXPECT_EQ(frames[static_cast<std::size_t>(k)].frame, k);
        EXPECT_EQ(frames[static_cast<std::size_t>(k)].gesamt, 5);
        EXPECT_EQ(frames[static_cast<std::size_t>(k)].projektor, 0);
    }
    // Shown after frames 0 … 2 (1 … 3 of 4), hidden at 4 of 4 before the last frame.
    EXPECT_EQ(fortschritt, (std::vector<std::pair<long, bool>>{{0, false}, {1, true}, {2, true}, {3, true}, {4, false}}));
    EXPECT_FALSE(SideRouting(0, 0)) << "the routing the export switched on is off again";
    EXPECT_FALSE(IldaShowExportAktiv);
    EXPECT_TRUE(SlotsZu());

    // In the second run the routing is on beforehand: the export may undo only what it switched on
    // itself.
    SideRouting(0, 0) = true;
    Tracks(EditorSpur).Figur = 1;
    rt::Dialogs::respond(rt::vbYes, "<1263>");
    editortest::SaveDialogAnswer(ordner + "/Stern.ild", "Ilda File Export");
    Antwort("5", "<745>");
    rt::Dialogs::respond(rt::vbOK, kFertig);
    frmHaupt.export_ilda.Click();
    EXPECT_TRUE(SideRouting(0, 0)) << "an existing routing stays on";
    // Five and not ten: the second export replaces the file of the first.
    EXPECT_EQ(Frames("Stern.ild").size(), 5u);
    EXPECT_EQ(Frames("Stern.ild").at(0).format, 5);
}

TEST_F(FigurExport, NoFigureOnTheEditedTrackIsToldAndNothingAsked) {
    Tracks(EditorSpur).Figur = -1;
    rt::Dialogs::respond(rt::vbOK, "<1281>");
    frmHaupt.export_ilda.Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    // The message is the only dialog: neither the confirmation nor the file and format questions
    // follow.
    EXPECT_EQ(rt::Dialogs::Shown().size(), 1u);
}

TEST_F(FigurExport, TheBatchWritesOneFilePerEntrySkippingShowParts) {
    frmHaupt.lstFiguren.Clear();
    for (const char* e : {"***Figur 0***", "Stern.qdb", "Kreis.qdb", "Show.shp", "Welle.qdb"}) frmHaupt.lstFiguren.AddItem(e);
    // Figure f gets f frames, so a file's frame count tells which figure went into it: Stern 1,
    // Kreis 2, Welle 4.
    for (int16_t f = 1; f <= 4; ++f) Figur(f, f);
    EintragsArt.ReDimPreserve(EintragsArt.LBound(), 4);
    // Entry 3, Show.shp, is marked with 1 as a show part and must be passed over.
    for (long i = 1; i <= 4; ++i) EintragsArt(i) = i == 3 ? 1 : 0;
    ExportAlleFigurenFiles = true;
    rt::Dialogs::respond(rt::vbYes, "<1263>");
    // The batch asks for the format before the file dialog, the other way round from a single
    // export.
    Antwort("3", "<745>");
    rt::Dialogs::respond(rt::Answer::File(ordner + "/egal.ild"), "Ilda File Export");
    frmHaupt.export_ilda.Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_EQ(Boxen(), std::vector<std::string>{"<1263>"}) << "no closing message in the batch";
    // The chosen name "egal" appears nowhere: the dialog supplies the folder, the list entries
    // supply the names.
    EXPECT_EQ(Dateien(), (std::set<std::string>{"Stern.ild", "Kreis.ild", "Welle.ild"}));
    EXPECT_EQ(Frames("Stern.ild").size(), 1u);
    EXPECT_EQ(Frames("Kreis.ild").size(), 2u);
    EXPECT_EQ(Frames("Welle.ild").size(), 4u);
    // The caption counts list entries including the skipped one, hence 4 of 4 with three files
    // written.
    EXPECT_EQ(frmHaupt.Caption(), "figur 4 von 4");
    EXPECT_FALSE(frmHaupt.PicFigur_Sperren);

    // An answer that is no number ends the batch before its dialog.
    rt::Dialogs::ResetResponder();
    Tracks(EditorSpur).Figur = 1;
    rt::Dialogs::respond(rt::vbYes, "<1263>");
    Antwort("x", "<745>");
    frmHaupt.export_ilda.Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    // Just the confirmation and the format question; neither a file dialog nor an error box
    // follows.
    EXPECT_EQ(rt::Dialogs::Shown().size(), 2u);
}

} // namespace
