// The timeline's edit commands on a fixture list with a recording dispatcher, the undo
// history with real snapshot files, the snapping to the time grid, and the grid's tapping,
// commands and file.
#include "TimelineTestSupport.h"

#include "editor/editing/Undo.h"
#include "editor/live/TrackEvents.h"
#include "editor/media/MediaData.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/frmKurve.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "platform/media/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <memory>
#include <vector>

namespace {

struct Ev {
    double start;
    int16_t spur;
    uint8_t art = 143;
    int16_t taste = 5;
    int16_t wert = 0;
};

class TimelineEdit : public timelinetest::TimelineTest {
protected:
    void SetUp() override {
        TimelineTest::SetUp();
        ShowLaenge = 20000;
        ResetTimelineData();
        ResetLiveTrackEvents();
        UndoSequenzZaehler = 0;
        AufnahmeEvents.ReDim(0, 0);
        for (long k = 0; k <= kLetzteTimelineSpur; ++k) RecordSpuren(k) = false;
        frmSequenzer.Load();
        frmSequenzer.mnuAnsichtReset_Click();
        h = frmSequenzer.SpurHoehe;
    }
    void TearDown() override {
        for (long k = 0; k <= kLetzteTimelineSpur; ++k) RecordSpuren(k) = false;
        ResetTimelineData();
        ResetLiveTrackEvents();
        UndoSequenzZaehler = 0;
        LoopAnfang = 0;
        TimelineTest::TearDown();
    }
    static void Liste(const std::vector<Ev>& ev) {
        Sequence.ReDim(0, static_cast<long>(ev.size()));
        for (std::size_t i = 0; i < ev.size(); ++i) {
            SequenceEvent& e = Sequence(static_cast<long>(i) + 1);
            e.StartZeit = ev[i].start;
            e.Spur = ev[i].spur;
            e.Art = ev[i].art;
            e.Taste = ev[i].taste;
            e.Wert = ev[i].wert;
        }
        frmSequenzer.Sequenz_EventOffTime_Ermitteln();
    }
    static void Markiere(const std::vector<long>& idx) {
        MarkierteEvents.ReDim(0, static_cast<long>(idx.size()));
        for (std::size_t k = 0; k < idx.size(); ++k) MarkierteEvents(static_cast<long>(k) + 1) = static_cast<double>(idx[k]);
    }
    // (start, lane, value) of every event after the placeholder.
    static std::vector<std::tuple<double, int, int>> Zustand() {
        std::vector<std::tuple<double, int, int>> z;
        for (long i = 1; i <= Sequence.UBound(); ++i) z.emplace_back(Sequence(i).StartZeit, Sequence(i).Spur, Sequence(i).Wert);
        return z;
    }
    static std::vector<int> MarkierteSpuren() {
        std::vector<int> s;
        for (long k = 1; k <= MarkierteEvents.UBound(); ++k) s.push_back(Sequence(static_cast<long>(MarkierteEvents(k))).Spur);
        return s;
    }
    // The marking rectangle over display rows r1 … r2 (0 at the bottom) and times x1 … x2.
    void Rechteck(double x1, int r1, double x2, int r2) {
        frmSequenzer.SequenzMarkierStartX = x1;
        frmSequenzer.SequenzMarkierEndX = x2;
        frmSequenzer.SequenzMarkierStartY = (r1 + 0.5) * h;
        frmSequenzer.SequenzMarkierEndY = (r2 + 0.5) * h;
    }
    double h = 0;
};

// Cut on lanes 5 and 7, paste to the selected lanes: rebased, same times, the last lane's copy
// marked with the mark range on it, every value back in range.
TEST_F(TimelineEdit, CutAndPasteToSelectedLanes) {
    Liste({{1000, 5, 143, 5, 10}, {1500, 2}, {2000, 7, 175, 1, 127}, {3000, 5, 127, 5, 0}});
    Markiere({1, 3, 4});
    frmSequenzer.EventsBearbeiten(7, 0, 0);
    EXPECT_EQ(Sequence.UBound(), 1);
    EXPECT_EQ(EventZwischenablage.UBound(), 3);
    EXPECT_EQ(MarkierteEvents.UBound(), 0);
    EXPECT_EQ(UndoSequenzZaehler, 1) << "cut writes a snapshot";

    RecordSpuren(20) = true;
    frmSequenzer.EventsBearbeiten(8, 0, 0);
    using Z = std::tuple<double, int, int>;
    EXPECT_EQ(Zustand(), (std::vector<Z>{{1000, 20, 10}, {1500, 2, 0}, {2000, 22, 127}, {3000, 20, 0}}));
    EXPECT_EQ(MarkierteSpuren(), (std::vector<int>{20, 22, 20}));
    EXPECT_EQ(frmSequenzer.SequenzMarkierStartX, 1000);
    EXPECT_EQ(frmSequenzer.SequenzMarkierEndX, 3000);
    EXPECT_EQ(Sequence(1).EndZeit, 3000) << "end times recomputed";
    EXPECT_EQ(UndoSequenzZaehler, 2) << "paste writes one snapshot (undoable)";
    EXPECT_EQ(EventZwischenablage.UBound(), 3) << "the clipboard stays";

    // Two selected lanes: two copies, only the higher lane's marked.
    RecordSpuren(40) = true;
    frmSequenzer.EventsBearbeiten(8, 0, 0);
    EXPECT_EQ(Sequence.UBound(), 4 + 6);
    EXPECT_EQ(MarkierteSpuren(), (std::vector<int>{40, 42, 40}));
    // None selected: nothing.
    RecordSpuren(20) = RecordSpuren(40) = false;
    frmSequenzer.EventsBearbeiten(8, 0, 0);
    EXPECT_EQ(Sequence.UBound(), 10);
    // A paste whose lanes would pass 912 is refused: nothing added, clipboard kept.
    RecordSpuren(911) = true;
    rt::Dialogs::respond(rt::vbOK, Text(1947));
    frmSequenzer.EventsBearbeiten(8, 0, 0);
    EXPECT_EQ(Sequence.UBound(), 10);
    EXPECT_EQ(EventZwischenablage.UBound(), 3);
    for (long i = 1; i <= Sequence.UBound(); ++i) EXPECT_LE(Sequence(i).Wert, 127);
    // Copy with marks past the list copies only the real ones; delete skips them too.
    Markiere({2, 99});
    frmSequenzer.EventsBearbeiten(2, 0, 0);
    EXPECT_EQ(EventZwischenablage.UBound(), 1);
    frmSequenzer.DelEvents();
    EXPECT_EQ(Sequence.UBound(), 9);
}

// The caption counts the events as soon as a command has changed them (no redraw needed):
// each step starts from a caption that says something else.
TEST_F(TimelineEdit, TheCaptionCountsTheEventsAfterEachCommand) {
    Liste({{1000, 5}, {1500, 2}, {2000, 7}, {3000, 5}});
    RecordSpuren(20) = true;
    struct Schritt {
        const char* name;
        std::function<void()> tun;
        long anzahl;
    };
    const std::vector<Schritt> schritte = {
        {"copy two, paste them", [] { Markiere({1, 2}); frmSequenzer.EventsBearbeiten(2, 0, 0); frmSequenzer.EventsBearbeiten(8, 0, 0); }, 6},
        {"cut one", [] { Markiere({1}); frmSequenzer.EventsBearbeiten(7, 0, 0); }, 5},
        {"delete two", [] { Markiere({1, 2}); frmSequenzer.EventsBearbeiten(0, 0, 0); }, 3},
        {"undo", [] { frmSequenzer.EventsBearbeiten(3, 0, 0); }, 5},
        {"redo", [] { frmSequenzer.EventsBearbeiten(9, 0, 0); }, 3},
        {"fade in over lanes 2 and 3",
         [] {
             frmSequenzer.SequenzMarkierStartX = 4000;
             frmSequenzer.SequenzMarkierEndX = 4001;
             frmSequenzer.EventsBearbeiten(10, 2, 3);
         },
         3 + 2 * 128},  // one curve value per value step 0 … 127 on each lane
    };
    for (const Schritt& c : schritte) {
        SCOPED_TRACE(c.name);
        frmSequenzer.SetCaption("vorher");
        c.tun();
        ASSERT_EQ(Sequence.UBound(), c.anzahl);
        EXPECT_EQ(frmSequenzer.Caption(), Text(306) + Text(903) + " = " + std::to_string(c.anzahl));
    }
}

// Deleting goes by the marked positions: a loaded event with key slot -123 stays.
TEST_F(TimelineEdit, DeleteKeepsUnmarkedEventsWhateverTheirSlot) {
    Liste({{1000, 2, 143, -123}, {2000, 3}, {3000, 4, 143, -123}});
    Markiere({2});
    frmSequenzer.EventsBearbeiten(0, 0, 0);
    EXPECT_EQ(Sequence.UBound(), 2);
    EXPECT_EQ(Sequence(1).Taste, -123);
    EXPECT_EQ(Sequence(2).Taste, -123);
}

// Output of the marked lane: only the middle lane's events strictly inside the range play.
TEST_F(TimelineEdit, OutputOfTheMarkedLane) {
    Liste({{1000, 4, 175, 1, 11}, {1500, 3, 175, 1, 12}, {2000, 4, 175, 1, 13}, {2500, 5, 175, 1, 14}, {3000, 4, 175, 1, 15}});
    Rechteck(3000, 4, 1000, 2);  // dragged backwards over lanes 3 … 5
    frmSequenzer.EventsBearbeiten(1, 0, 0);
    using SE = Modul_Global::SpurEvent;
    EXPECT_EQ(Modul_Global::SpurEventsEmpfangen(), (std::vector<SE>{{4, 175, 1, 13}}));
}

// Fades over lanes: one ramp of 128 curve values per lane but the figure key lanes.
TEST_F(TimelineEdit, FadesOverLanes) {
    Liste({{500, 9}});
    frmSequenzer.SequenzMarkierStartX = 1000;
    frmSequenzer.SequenzMarkierEndX = 2270;
    frmSequenzer.EventsBearbeiten(10, 2, 4);
    EXPECT_EQ(Sequence.UBound(), 1 + 3 * 128);
    EXPECT_EQ(MarkierteEvents.UBound(), 3 * 128);
    int art223 = 0;
    for (long i = 1; i <= Sequence.UBound(); ++i) art223 += Sequence(i).Art == 223 ? 1 : 0;
    EXPECT_EQ(art223, 3 * 128);
    EXPECT_EQ(Sequence(2).StartZeit, 1000);
    EXPECT_EQ(Sequence(Sequence.UBound()).StartZeit, 2270);
    EXPECT_EQ(Sequence(Sequence.UBound()).Wert, 127);
    EXPECT_EQ(frmSequenzer.SequenzMarkierStartX, 1000);
    EXPECT_EQ(frmSequenzer.SequenzMarkierEndX, 2270);
    for (long i = 1; i <= Sequence.UBound(); ++i) EXPECT_LE(Sequence(i).Wert, 127);
    // Over lanes 1 … 4 lane 1 gets none; a fade out falls.
    Liste({});
    frmSequenzer.EventsBearbeiten(11, 1, 4);
    EXPECT_EQ(Sequence.UBound(), 3 * 128);
    for (long i = 1; i <= Sequence.UBound(); ++i) EXPECT_NE(Sequence(i).Spur, 1);
    EXPECT_EQ(Sequence(1).Wert, 127);
    // A reversed range: only the snapshot.
    Liste({{500, 9}});
    const long vorher = UndoSequenzZaehler;
    frmSequenzer.EventsBearbeiten(10, 4, 2);
    EXPECT_EQ(Sequence.UBound(), 1);
    EXPECT_EQ(UndoSequenzZaehler, vorher + 1);
}

// The curve mode: on a figure key lane only snapshot and redraw; otherwise the marked events
// come back as curve values on the marked lane (the editor's window returns at once).
TEST_F(TimelineEdit, CurveModeTurnsMarkedEventsIntoCurveValues) {
    Liste({{1000, 2, 175, 1, 30}, {2000, 3, 143, 7, 60}, {3000, 8}});
    Markiere({1, 2});
    Rechteck(500, 0, 2500, 0);  // lane 1
    frmSequenzer.EventsBearbeiten(4, 0, 0);
    EXPECT_EQ(UndoSequenzZaehler, 1);
    EXPECT_EQ(Sequence.UBound(), 3);
    EXPECT_EQ(MarkierteEvents.UBound(), 2) << "nothing else happens on a figure key lane";
    Rechteck(500, 5, 2500, 5);  // lane 6
    KurveMitOkaySchliessen();
    frmSequenzer.EventsBearbeiten(4, 0, 0);
    using Z = std::tuple<double, int, int>;
    EXPECT_EQ(Zustand(), (std::vector<Z>{{1000, 6, 30}, {2000, 6, 60}, {3000, 8, 0}}));
    EXPECT_EQ(Sequence(1).Art, 223);
    EXPECT_EQ(Sequence(2).Art, 223);
    EXPECT_EQ(MarkierteSpuren(), (std::vector<int>{6, 6}));
}

// Releases go, presses stay in order.
TEST_F(TimelineEdit, RemovingReleases) {
    Liste({{1000, 1, 143}, {1500, 1, 127}, {2000, 20, 143}, {2500, 20, 127}, {3000, 1, 143}});
    frmSequenzer.NoteOff_Entfernen();
    using Z = std::tuple<double, int, int>;
    EXPECT_EQ(Zustand(), (std::vector<Z>{{1000, 1, 0}, {2000, 20, 0}, {3000, 1, 0}}));
}

// The two move commands by answer; a move from the cursor that breaks the order sorts.
TEST_F(TimelineEdit, MovingEventsInTime) {
    struct Fall {
        const char* antwort;
        bool abCursor;
        std::vector<double> erwartet;  // the placeholder's start first
    } faelle[] = {
        {"-1000", false, {-1000, 0, 4999.9 - 1000, 4000, 9000}},
        {"abc", false, {0, 1000, 4999.9, 5000, 10000}},
        {"0", false, {0, 1000, 4999.9, 5000, 10000}},
        {"99999999999", false, {0, 1000, 4999.9, 5000, 10000}},
        {"1000", true, {0, 1000, 4999.9, 6000, 11000}},
        {"-4500", true, {0, 500, 1000, 4999.9, 5500}},
    };
    for (const Fall& f : faelle) {
        Liste({{1000, 2}, {4999.9, 3}, {5000, 4}, {10000, 2}});
        LoopAnfang = 5000;
        rt::Dialogs::respond(rt::Answer::Text(f.antwort), Text(584));
        if (f.abCursor)
            frmSequenzer.mnuEventsAbZeitpunktVerschieben_Click();
        else
            frmSequenzer.mnuEventsVerschieben_Click();
        std::vector<double> starts;
        for (long i = 0; i <= Sequence.UBound(); ++i) starts.push_back(Sequence(i).StartZeit);
        EXPECT_EQ(starts, f.erwartet) << f.antwort << (f.abCursor ? " from the cursor" : "");
    }
}

// One busy flag guards the five buttons: a click while one runs returns.
TEST_F(TimelineEdit, SecondButtonClickDuringTheFirstReturns) {
    Liste({{1000, 2}});
    Markiere({1});
    frmSequenzer.ButtonBesetzt[0] = true;
    frmSequenzer.cmdDo_Click(7);
    EXPECT_EQ(Sequence.UBound(), 1);
    frmSequenzer.ButtonBesetzt[0] = false;
    frmSequenzer.Show();
    ASSERT_TRUE(rt::input::Click(frmSequenzer.cmdDo(7)));
    EXPECT_EQ(Sequence.UBound(), 0);
    EXPECT_EQ(frmSequenzer.cmdDo(7).Value(), rt::vbUnchecked);
    EXPECT_FALSE(frmSequenzer.ButtonBesetzt[0]);
}

// The worked sequence with real files: S0, edits A and B, undo twice, redo three times.
TEST_F(TimelineEdit, UndoAndRedoWithSnapshotFiles) {
    frmSequenzer.Undo();
    EXPECT_FALSE(frmSequenzer.cmdDo(3).Enabled()) << "counter 0 only disables";
    EXPECT_EQ(UndoSequenzZaehler, 0);
    using Z = std::tuple<double, int, int>;
    const std::vector<Z> S0{{1000, 2, 0}}, S1{{1000, 2, 0}, {2000, 3, 0}}, S2{{1000, 2, 0}, {2000, 3, 0}, {3000, 4, 0}};
    Liste({{1000, 2}});
    frmSequenzer.WriteUndo();  // edit A
    Liste({{1000, 2}, {2000, 3}});
    frmSequenzer.WriteUndo();  // edit B
    Liste({{1000, 2}, {2000, 3}, {3000, 4}});
    Markiere({1});
    frmSequenzer.EventsBearbeiten(3, 0, 0);
    EXPECT_EQ(Zustand(), S1);
    EXPECT_EQ(UndoSequenzZaehler, 1);
    EXPECT_EQ(MarkierteEvents.UBound(), 0) << "undo clears the marking";
    EXPECT_TRUE(std::filesystem::exists(UndoOrdner() + "UndoSequenz3.000"));
    frmSequenzer.EventsBearbeiten(3, 0, 0);
    EXPECT_EQ(Zustand(), S0);
    EXPECT_EQ(UndoSequenzZaehler, 0);
    EXPECT_FALSE(frmSequenzer.cmdDo(3).Enabled());
    EXPECT_TRUE(frmSequenzer.cmdDo(9).Enabled());
    const std::vector<std::vector<Z>> nachRedo{S1, S2, S2};
    const long zaehler[] = {1, 2, 2};
    for (int k = 0; k < 3; ++k) {
        frmSequenzer.EventsBearbeiten(9, 0, 0);
        EXPECT_EQ(Zustand(), nachRedo[k]) << "redo " << k + 1;
        EXPECT_EQ(UndoSequenzZaehler, zaehler[k]);
        EXPECT_TRUE(frmSequenzer.cmdDo(3).Enabled());
    }
    EXPECT_FALSE(frmSequenzer.cmdDo(9).Enabled()) << "the third redo finds no file 4";

    // An edit after two undos: Redo off and no stale branch.
    frmSequenzer.Undo();
    frmSequenzer.Undo();
    EXPECT_EQ(Zustand(), S0);
    Liste({{7000, 9}});
    frmSequenzer.WriteUndo();
    EXPECT_FALSE(frmSequenzer.cmdDo(9).Enabled());
    frmSequenzer.Redo();
    EXPECT_EQ(Zustand(), (std::vector<Z>{{7000, 9, 0}})) << "redo has nothing to return to";
    EXPECT_FALSE(std::filesystem::exists(UndoOrdner() + "UndoSequenz3.000"));
}

TEST(TimeRasterTable, SnapsToTheNearestMark) {
    struct Fall {
        std::vector<double> marken;
        int32_t zeit, erwartet;
    } faelle[] = {
        {{1000, 2000, 3000}, 1499, 1000}, {{1000, 2000, 3000}, 1500, 2000}, {{1000, 2000, 3000}, 2600, 3000},
        {{1000, 2000, 3000}, 0, 1000},    {{1000, 2000, 3000}, -1, -1},     {{1000, 2000, 3000}, 4000, 3000},
        {{1000, 2000, 3000}, 4001, 4001}, {{1000.6, 2000.4}, 1499, 1001},   {{1000.6, 2000.4}, 1500, 2000},
        {{1000.5, 3001.5}, 900, 1000},    {{1000.5, 3001.5}, 3500, 3002},   {{1000}, 900, 900},
        {{1000}, 1000000, 1000000},       {{}, 5, 5},
    };
    for (const Fall& f : faelle) {
        Zeitraster.ReDim(0, static_cast<long>(f.marken.size()));
        for (std::size_t k = 0; k < f.marken.size(); ++k) Zeitraster(static_cast<long>(k) + 1) = f.marken[k];
        EXPECT_EQ(frmSequenzer.TimeRaster(f.zeit), f.erwartet) << f.zeit << " with " << f.marken.size() << " marks";
    }
    Zeitraster.ReDim(0, 0);
}

// The curve arithmetic the fades use: one point per value step on the line, equal times first
// reduced; the sort orders by time.
TEST(CurveArithmetic, ValueRasterAndSort) {
    KurvenPunkte.ReDim(0, 3);
    KurvenPunkte(1) = {1000, 10};
    KurvenPunkte(2) = {1000, 50};
    KurvenPunkte(3) = {1400, 14};
    frmKurve.WerteRaster();
    std::vector<std::pair<int32_t, int>> p;
    for (long k = 1; k <= KurvenPunkte.UBound(); ++k) p.emplace_back(KurvenPunkte(k).Zeit, KurvenPunkte(k).Wert);
    EXPECT_EQ(p, (std::vector<std::pair<int32_t, int>>{{1000, 10}, {1100, 11}, {1200, 12}, {1300, 13}, {1400, 14}}));
    KurvenPunkte.ReDim(0, 5);
    const int32_t zeiten[] = {500, 100, 400, 100, 0};
    for (int k = 0; k < 5; ++k) KurvenPunkte(k + 1) = {zeiten[k], static_cast<int16_t>(k)};
    frmKurve.KurfeSort(1, 5);
    for (long k = 2; k <= 5; ++k) EXPECT_LE(KurvenPunkte(k - 1).Zeit, KurvenPunkte(k).Zeit);
    KurvenPunkte.ReDim(0, 0);
}

// The grid: tapped marks at the media's positions, the commands, and the file against the layout.
class TimeGrid : public TimelineEdit {
protected:
    std::string Datei(const std::string& name) const { return Root() + "/" + name; }
    static std::string Lesen(const std::string& pfad) {
        std::ifstream f(pfad, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    static void Schreiben(const std::string& pfad, const std::string& bytes) { std::ofstream(pfad, std::ios::binary) << bytes; }
    void Tippen(const std::vector<double>& sekunden) {
        rt::Dialogs::respond(rt::vbOK, Text(183));
        frmSequenzer.EventsBearbeiten(5, 0, 0);
        EXPECT_TRUE(RasterAufnahme);
        EXPECT_FALSE(RasterAn);
        for (double s : sekunden) {
            Medium().SetPositionSeconds(s);
            frmSequenzer.RasterMarkeSetzen();
        }
        frmSequenzer.RasterAufnahmeBeenden();
        EXPECT_FALSE(RasterAufnahme);
    }
};

TEST_F(TimeGrid, TappingSavingLoadingAndDeleting) {
    EXPECT_FALSE(frmSequenzer.mnuRasterAnAus.Enabled());
    Tippen({1.0, 1.5, 2.25});
    EXPECT_TRUE(RasterAn);
    EXPECT_TRUE(frmSequenzer.mnuRasterAnAus.Checked());
    for (rt::Menu* m : {&frmSequenzer.mnuRasterAnAus, &frmSequenzer.mnuRasterSpeichern, &frmSequenzer.mnuRasterLoeschen})
        EXPECT_TRUE(m->Enabled());
    ASSERT_EQ(Zeitraster.UBound(), 3);
    EXPECT_EQ(Zeitraster(3), 2250);

    const std::string pfad = Datei("grid.rst");
    rt::Dialogs::respond(rt::Answer::File(pfad));
    frmSequenzer.mnuRasterSpeichern_Click();
    const std::string erwartet = timelinetest::Bytes{}
                                     .I32(3)
                                     .U8(1)
                                     .I16(0)
                                     .I16(5)
                                     .F64(1000)
                                     .I16(5)
                                     .F64(1500)
                                     .I16(5)
                                     .F64(2250)
                                     .b;
    EXPECT_EQ(Lesen(pfad).size(), 37u);
    EXPECT_EQ(Lesen(pfad), erwartet);

    frmSequenzer.mnuRasterLoeschen_Click();
    EXPECT_EQ(Zeitraster.UBound(), 0);
    EXPECT_FALSE(RasterAn);
    EXPECT_FALSE(frmSequenzer.mnuRasterSpeichern.Enabled());
    rt::Dialogs::respond(rt::Answer::File(pfad));
    frmSequenzer.mnuRasterLaden_Click();
    ASSERT_EQ(Zeitraster.UBound(), 3);
    EXPECT_EQ(Zeitraster(2), 1500);
    EXPECT_TRUE(RasterAn);
    EXPECT_TRUE(frmSequenzer.mnuRasterLoeschen.Enabled());

    // Switching off and on again.
    frmSequenzer.mnuRasterAnAus_Click();
    EXPECT_FALSE(RasterAn);
    frmSequenzer.mnuRasterAnAus_Click();
    EXPECT_TRUE(RasterAn);
}

TEST_F(TimeGrid, NoMarksEmptyFilesAndDamage) {
    // Tapping without a mark: ticked, yet off and disabled.
    Tippen({});
    EXPECT_TRUE(frmSequenzer.mnuRasterAnAus.Checked());
    EXPECT_FALSE(RasterAn);
    EXPECT_FALSE(frmSequenzer.mnuRasterAnAus.Enabled());
    // On without marks unticks.
    frmSequenzer.mnuRasterAnAus.SetChecked(false);
    frmSequenzer.mnuRasterAnAus_Click();
    EXPECT_FALSE(frmSequenzer.mnuRasterAnAus.Checked());
    EXPECT_FALSE(RasterAn);
    // n = 0: the entries enabled, the grid off.
    const std::string leer = Datei("empty.rst");
    Schreiben(leer, timelinetest::Bytes{}.I32(0).U8(1).I16(0).b);
    rt::Dialogs::respond(rt::Answer::File(leer));
    frmSequenzer.mnuRasterLaden_Click();
    EXPECT_TRUE(frmSequenzer.mnuRasterSpeichern.Enabled());
    EXPECT_FALSE(RasterAn);
    EXPECT_FALSE(frmSequenzer.mnuRasterAnAus.Checked());

    // Damaged files: a message naming the file, the grid kept.
    Zeitraster.ReDim(0, 1);
    Zeitraster(1) = 777;
    const std::string damaged[] = {
        timelinetest::Bytes{}.I32(-1).U8(1).b,
        timelinetest::Bytes{}.I32(2).U8(1).I16(0).I16(5).F64(1).b,
        timelinetest::Bytes{}.I32(1).U8(1).I16(0).I16(8).F64(1).b,
        timelinetest::Bytes{}.I32(2000000000).U8(1).I16(0).b,
        timelinetest::Bytes{}.I16(1).b,
    };
    int n = 0;
    for (const std::string& bytes : damaged) {
        const std::string pfad = Datei("bad" + std::to_string(n++) + ".rst");
        Schreiben(pfad, bytes);
        rt::Dialogs::respond(rt::vbOK, pfad);
        EXPECT_FALSE(frmSequenzer.RasterDateiLesen(pfad)) << n;
        ASSERT_EQ(Zeitraster.UBound(), 1);
        EXPECT_EQ(Zeitraster(1), 777);
    }
    rt::Dialogs::respond(rt::vbOK, Datei("missing.rst"));
    EXPECT_FALSE(frmSequenzer.RasterDateiLesen(Datei("missing.rst")));
}

} // namespace
