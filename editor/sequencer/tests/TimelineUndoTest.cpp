// Undo and redo over every kind of edit a user makes on the timeline: each edit leaves one
// snapshot (the delete tool's is taken by its button), so one undo gives back the whole event
// list as it was before the edit and one redo the list the edit made. Edits are made as the
// user makes them (commands, mouse, drop, keys while recording), the lists compared field by
// field.
#include "TimelineTestSupport.h"

#include "editor/core/ShowData.h"
#include "editor/live/TrackEvents.h"
#include "editor/media/MediaData.h"
#include "editor/sequencer/TimelineData.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "platform/testing/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using rt::vbLeftButton;
using rt::vbRightButton;
namespace in = rt::input;

// Every field of an event: start, end, lane, type, key slot, value.
using Feld = std::tuple<double, double, int, int, int, int>;

class TimelineUndo : public timelinetest::TimelineTest {
protected:
    void SetUp() override {
        TimelineTest::SetUp();
        h = ZeitleisteGezeigt(20000);  // 1 … 20010 ms, 57 lanes of output A
        Auswahl({});
    }
    void TearDown() override {
        Auswahl({});
        BearbeitungZuruecksetzen();
        frmSequenzer.checkTimelineAufnahme.SetValue(rt::vbUnchecked);
        TimelineTest::TearDown();
    }
    // Presses (143) on figure lanes, values (175) elsewhere, a release where the type says so.
    static void Liste(const std::vector<std::tuple<double, int, int, int, int>>& ev) {
        EventsSetzen(ev);
        frmSequenzer.TimeLineNeuZeinchen();
    }
    static std::vector<Feld> Zustand() {
        std::vector<Feld> z;
        for (long i = 1; i <= Sequence.UBound(); ++i) {
            const SequenceEvent& e = Sequence(i);
            z.emplace_back(e.StartZeit, e.EndZeit, e.Spur, e.Art, e.Taste, e.Wert);
        }
        return z;
    }
    // The same without the end times, which a reload derives afresh (a delete leaves the old
    // ones standing until the next command that runs the end-time rule).
    static std::vector<Feld> OhneEnde(std::vector<Feld> z) {
        for (Feld& f : z) std::get<1>(f) = 0;
        return z;
    }
    static void Markiere(const std::vector<long>& idx) {
        MarkierteEvents.ReDim(0, static_cast<long>(idx.size()));
        for (std::size_t k = 0; k < idx.size(); ++k) MarkierteEvents(static_cast<long>(k) + 1) = static_cast<double>(idx[k]);
    }
    static void Auswahl(const std::vector<long>& spuren) {
        for (long k = RecordSpuren.LBound(); k <= RecordSpuren.UBound(); ++k) RecordSpuren(k) = false;
        for (long s : spuren) RecordSpuren(s) = true;
    }
    static void Werkzeug(rt::OptionButton& o) { o.SetValue(true); }
    // The middle of display row r (0 is lane band 1, at the bottom).
    float Zeile(double r) const { return static_cast<float>((r + 0.5) * h); }
    static rt::PictureBox& Spur() { return frmSequenzer.picSpur; }
    static void Ziehen(int b, float x1, float y1, float x2, float y2) {
        ASSERT_TRUE(in::MouseDown(Spur(), b, 0, x1, y1));
        ASSERT_TRUE(in::MouseMove(Spur(), 0, (x1 + x2) / 2, (y1 + y2) / 2));
        ASSERT_TRUE(in::MouseMove(Spur(), 0, x2, y2));
        ASSERT_TRUE(in::MouseUp(Spur(), b, 0, x2, y2));
    }
    // The start list of every case: a press and a release on lane 1, values on lanes 2 and 3.
    static void Grundliste() {
        Liste({{1000, 1, 143, 5, 1}, {2000, 2, 175, 1, 40}, {3000, 3, 175, 1, 90}, {4000, 1, 127, 5, 0},
               {5000, 2, 175, 1, 60}, {6000, 2, 175, 1, 70}});
    }
    double h = 0;
};

// Each edit: one undo restores the list before it, one redo the list after it; Undo is enabled
// after the edit whatever the history held before.
TEST_F(TimelineUndo, EveryEditIsUndoneAndRedoneWhole) {
    struct Fall {
        const char* name;
        std::function<void()> edit;
    };
    const std::vector<Fall> faelle = {
        {"paste onto one lane",
         [] {
             Markiere({2, 3});
             frmSequenzer.CopyEvents();
             Auswahl({20});
             frmSequenzer.EventsBearbeiten(8, 0, 0);
         }},
        {"paste onto two lanes is one step",
         [] {
             Markiere({2});
             frmSequenzer.CopyEvents();
             Auswahl({20, 40});
             frmSequenzer.EventsBearbeiten(8, 0, 0);
         }},
        {"delete all events", [] { frmSequenzer.mnuLoescheSequenz_Click(); }},
        {"drop from the icon window",
         [this] {
             KeyFigur(40) = 7;
             frmSequenzer.lblFTaste.SetTag("7");
             frmSequenzer.lblFTaste.Drag(rt::vbBeginDrag);
             ASSERT_TRUE(in::Drop(Spur(), 12345, Zeile(0)));
         }},
        {"keys recorded and merged at the stop",
         [this] {
             Auswahl({1});
             Medium().SetPositionSeconds(7.5);
             TimelineAufnahmeAktiv = true;
             Modul_Global::PC_Keyboard_Message(143, 65, 1, 0, false);
             Medium().SetPositionSeconds(8.25);
             Modul_Global::PC_Keyboard_Message(127, 65, 0, 0, false);
             frmSequenzer.Anhalten__Click();
         }},
        // The tool's button takes the snapshot; its clicks and strokes go back to it.
        {"delete tool click on an event",
         [this] {
             Werkzeug(frmSequenzer.optloeschen);
             ASSERT_TRUE(in::MouseDown(Spur(), vbLeftButton, 0, 2000, Zeile(1)));
             ASSERT_TRUE(in::MouseUp(Spur(), vbLeftButton, 0, 2000, Zeile(1)));
         }},
        {"delete tool stroke over three events",
         [this] {
             Werkzeug(frmSequenzer.optloeschen);
             ASSERT_TRUE(in::MouseDown(Spur(), vbLeftButton, 0, 2000, Zeile(1)));
             ASSERT_TRUE(in::MouseMove(Spur(), 0, 5000, Zeile(1)));
             ASSERT_TRUE(in::MouseMove(Spur(), 0, 6000, Zeile(1)));
             ASSERT_TRUE(in::MouseUp(Spur(), vbLeftButton, 0, 6000, Zeile(1)));
         }},
        {"delete tool button on the marking",
         [] {
             Markiere({1, 4});
             Werkzeug(frmSequenzer.optloeschen);
         }},
        {"hand tool move",
         [this] {
             Werkzeug(frmSequenzer.optHand);
             Ziehen(vbRightButton, 3000, Zeile(2), 9000, Zeile(6));
         }},
        {"cut", [] {
             Markiere({3, 5});
             frmSequenzer.EventsBearbeiten(7, 0, 0);
         }},
        {"fade in over two lanes",
         [] {
             frmSequenzer.SequenzMarkierStartX = 7000;
             frmSequenzer.SequenzMarkierEndX = 8000;
             frmSequenzer.EventsBearbeiten(10, 5, 6);
         }},
        {"move all events",
         [] {
             rt::Dialogs::respond(rt::Answer::Text("500"), Text(584));
             frmSequenzer.mnuEventsVerschieben_Click();
         }},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        ResetLiveTrackEvents();
        UndoSequenzZaehler = 0;
        Auswahl({});
        Werkzeug(frmSequenzer.optHand);
        Grundliste();
        MarkierteEvents.ReDim(0, 0);
        frmSequenzer.cmdDo(3).SetEnabled(false);
        const std::vector<Feld> vorher = Zustand();
        c.edit();
        const std::vector<Feld> nachher = Zustand();
        ASSERT_NE(nachher, vorher) << "the edit changed the list";
        EXPECT_TRUE(frmSequenzer.cmdDo(3).Enabled()) << "Undo offered";

        frmSequenzer.EventsBearbeiten(3, 0, 0);
        EXPECT_EQ(Zustand(), vorher) << "undo";
        frmSequenzer.EventsBearbeiten(9, 0, 0);
        EXPECT_EQ(OhneEnde(Zustand()), OhneEnde(nachher)) << "redo";
        frmSequenzer.EventsBearbeiten(3, 0, 0);
        EXPECT_EQ(Zustand(), vorher) << "undo again";
    }
}

// The reported road: a figure dropped, then all events deleted, then undo: the dropped press is
// back; a second undo goes to the list before the drop.
TEST_F(TimelineUndo, DeleteAllAfterADropComesBackWithTheDrop) {
    Grundliste();
    const std::vector<Feld> vorDrop = Zustand();
    KeyFigur(40) = 7;
    frmSequenzer.lblFTaste.SetTag("7");
    frmSequenzer.lblFTaste.Drag(rt::vbBeginDrag);
    ASSERT_TRUE(in::Drop(Spur(), 12345, Zeile(0)));
    const std::vector<Feld> mitDrop = Zustand();
    ASSERT_EQ(mitDrop.size(), vorDrop.size() + 1);

    frmSequenzer.mnuLoescheSequenz_Click();
    EXPECT_EQ(Sequence.UBound(), 0);
    frmSequenzer.EventsBearbeiten(3, 0, 0);
    EXPECT_EQ(Zustand(), mitDrop);
    frmSequenzer.EventsBearbeiten(3, 0, 0);
    EXPECT_EQ(Zustand(), vorDrop);
    EXPECT_FALSE(frmSequenzer.cmdDo(3).Enabled()) << "nothing older to undo";

    // Deleting all of an empty list is no step.
    Liste({});
    const long zaehler = UndoSequenzZaehler;
    frmSequenzer.mnuLoescheSequenz_Click();
    EXPECT_EQ(UndoSequenzZaehler, zaehler);
}

// A paste with nothing to paste, or with no lane selected, is no step: the history stays.
TEST_F(TimelineUndo, APasteThatAddsNothingTakesNoStep) {
    Grundliste();
    EventZwischenablage.ReDim(0, 0);
    Auswahl({20});
    frmSequenzer.EventsBearbeiten(8, 0, 0);
    EXPECT_EQ(UndoSequenzZaehler, 0) << "empty clipboard";
    Markiere({2});
    frmSequenzer.CopyEvents();
    Auswahl({});
    frmSequenzer.EventsBearbeiten(8, 0, 0);
    EXPECT_EQ(UndoSequenzZaehler, 0) << "no lane selected";
}

// A full temporary folder: no snapshot can be written. The edits go on, told once in the
// session's language; a snapshot that was not written is not counted, so undo goes back to
// the last one written. Undo itself, which keeps the present list before it loads an older
// one, leaves the list alone until there is room, and then redo still returns to it.
TEST_F(TimelineUndo, AFullTemporaryFolderLosesNoTimeline) {
    Sprache = 1;
    const std::string keinPlatz = Text(1467);
    ASSERT_EQ(keinPlatz.rfind("Undo steps", 0), 0u);
    std::optional<testing_support::FileSizeLimit> limit;
    const auto Voll = [&] {
        limit.emplace(64);  // a snapshot of the start list takes 166 bytes
        return limit->Ok();
    };
    const auto Dateien = [] {
        std::vector<long> v;
        for (long k = 1; k <= 6; ++k)
            if (std::filesystem::exists(UndoSequenzDatei(k))) v.push_back(k);
        return v;
    };
    Grundliste();
    const std::vector<Feld> s0 = Zustand();
    Markiere({3, 5});
    frmSequenzer.EventsBearbeiten(7, 0, 0);  // cut: snapshot 1 holds the start list
    ASSERT_EQ(UndoSequenzZaehler, 1);

    if (!Voll()) GTEST_SKIP() << "no file size limit here";
    rt::Dialogs::respond(rt::Answer::Text("500"), Text(584));
    rt::Dialogs::respond(rt::vbOK, keinPlatz);
    frmSequenzer.mnuEventsVerschieben_Click();
    Markiere({1});
    frmSequenzer.EventsBearbeiten(7, 0, 0);
    const std::vector<Feld> s3 = Zustand();
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    ASSERT_EQ(rt::Dialogs::Shown().size(), 2u) << "one box for two failing snapshots (and the move's question)";
    const std::string box = rt::Dialogs::Shown()[1].text;
    EXPECT_NE(box.find(Text(1302)), std::string::npos) << box;
    EXPECT_NE(box.find(Text(1468)), std::string::npos) << box;
    EXPECT_EQ(box.find("Fehler"), std::string::npos) << "no German in the English session: " << box;
    EXPECT_EQ(s3.size(), s0.size() - 3) << "both edits were made";
    EXPECT_EQ(UndoSequenzZaehler, 1) << "only the snapshot written counts";
    EXPECT_EQ(Dateien(), std::vector<long>{1});
    EXPECT_TRUE(frmSequenzer.cmdDo(3).Enabled());
    EXPECT_FALSE(frmSequenzer.cmdDo(9).Enabled());

    // Undo while the present list cannot be kept: refused with a box, nothing changes.
    rt::Dialogs::respond(rt::vbOK, Text(1421));
    frmSequenzer.EventsBearbeiten(3, 0, 0);
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    const std::string nein = rt::Dialogs::Shown().back().text;
    EXPECT_NE(nein.find(Text(1302)), std::string::npos) << nein;
    EXPECT_NE(nein.find(Text(1422)), std::string::npos) << nein;
    EXPECT_EQ(Zustand(), s3);
    EXPECT_EQ(UndoSequenzZaehler, 1);
    EXPECT_TRUE(frmSequenzer.cmdDo(3).Enabled());
    EXPECT_FALSE(frmSequenzer.cmdDo(9).Enabled());
    EXPECT_EQ(Dateien(), std::vector<long>{1});

    // Room again: one undo goes back to the last snapshot written, and redo returns the list
    // the refused undo kept.
    limit.reset();
    frmSequenzer.EventsBearbeiten(3, 0, 0);
    EXPECT_EQ(Zustand(), s0);
    EXPECT_FALSE(frmSequenzer.cmdDo(3).Enabled());
    frmSequenzer.EventsBearbeiten(9, 0, 0);
    EXPECT_EQ(OhneEnde(Zustand()), OhneEnde(s3));
    EXPECT_EQ(UndoSequenzZaehler, 1);

    // Full again after a written snapshot: the next failure is told again.
    ASSERT_TRUE(Voll());
    rt::Dialogs::respond(rt::vbOK, keinPlatz);
    Markiere({1});
    frmSequenzer.EventsBearbeiten(7, 0, 0);
    limit.reset();
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_EQ(rt::Dialogs::Shown().size(), 4u);
}

// A snapshot that has gone (a cleaner of temporary files) is named in a box and loads
// nothing: the list stays, and the present state undo kept is still there for redo.
TEST_F(TimelineUndo, AGoneSnapshotIsToldAndRestoresNothing) {
    Sprache = 1;
    Grundliste();
    Markiere({3, 5});
    frmSequenzer.EventsBearbeiten(7, 0, 0);
    const std::vector<Feld> nachher = Zustand();
    std::filesystem::remove(UndoSequenzDatei(1));
    rt::Dialogs::respond(rt::vbOK, Text(1423));
    frmSequenzer.EventsBearbeiten(3, 0, 0);
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    ASSERT_FALSE(rt::Dialogs::Shown().empty());
    EXPECT_NE(rt::Dialogs::Shown().back().text.find(UndoSequenzDatei(1)), std::string::npos) << "names it";
    EXPECT_EQ(OhneEnde(Zustand()), OhneEnde(nachher));
    EXPECT_EQ(UndoSequenzZaehler, 1) << "the present state is snapshot 2";
    EXPECT_TRUE(std::filesystem::exists(UndoSequenzDatei(2)));
}

// An edit ends the redo chain even where a step of the old branch is still on disk (a file
// that could not be deleted): redo does not load it over the edit.
TEST_F(TimelineUndo, RedoAfterANewEditLoadsNoStepOfTheOldBranch) {
    Grundliste();
    Markiere({3});
    frmSequenzer.EventsBearbeiten(7, 0, 0);
    Markiere({3});
    frmSequenzer.EventsBearbeiten(7, 0, 0);
    frmSequenzer.EventsBearbeiten(3, 0, 0);
    frmSequenzer.EventsBearbeiten(3, 0, 0);  // back at the start; snapshots 2 and 3 are redo steps
    const std::string alt = editortest::ReadFile(UndoSequenzDatei(3));
    Markiere({1});
    frmSequenzer.EventsBearbeiten(7, 0, 0);  // the new edit, snapshot 1
    const std::vector<Feld> neu = Zustand();
    editortest::WriteFile(UndoSequenzDatei(3), alt);
    frmSequenzer.cmdDo(9).SetEnabled(true);
    frmSequenzer.EventsBearbeiten(9, 0, 0);
    EXPECT_EQ(Zustand(), neu);
    EXPECT_FALSE(frmSequenzer.cmdDo(9).Enabled());
}

} // namespace
