// The event-curve editor as the user works it: points drawn with the mouse, the raster,
// smoothing and delete buttons, undo and redo, the interval, and the timeline's curve command
// that opens the editor modally and writes the curve back.
#include "TimelineTestSupport.h"

#include "editor/core/Globals.h"
#include "editor/live/TrackEvents.h"
#include "editor/sequencer/CurveRaster.h"
#include "editor/sequencer/KurvenUndo.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/frmKurve.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "platform/win/ProfileFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace in = rt::input;
using Kurve = std::vector<std::pair<int32_t, int16_t>>;

// Slot 0 of the array stays unused, so UBound is the number of points and an empty curve becomes
// ReDim(0, 0). The points are stored in the order given; sorting and drawing are left to Oeffnen.
void KurveSetzen(const Kurve& k) {
    KurvenPunkte.ReDim(0, static_cast<long>(k.size()));
    for (std::size_t i = 0; i < k.size(); ++i) KurvenPunkte(static_cast<long>(i) + 1) = KurvenPunkt{k[i].first, k[i].second};
}

// Reads slots 1 to UBound, so a list with UBound 0 comes back empty. The default argument is bound
// anew at each call and therefore shows the live point list, in its stored order.
Kurve KurveLesen(const vb::VBArray<KurvenPunkt>& p = KurvenPunkte) {
    Kurve k;
    for (long i = 1; i <= p.UBound(); ++i) k.emplace_back(p(i).Zeit, p(i).Wert);
    return k;
}

// Values at 0, 100, 200, … ms.
Kurve Werte(std::initializer_list<int16_t> w) {
    Kurve k;
    int32_t t = 0;
    // The comma keeps the step inside the one-statement loop body: {5, 0, 9} becomes (0,5),
    // (100,0), (200,9).
    for (int16_t v : w) k.emplace_back(t, v), t += 100;
    return k;
}

// The editor works on global lists and a global form, so each test starts from reset data and a
// fixed range. Because the picture spans 0 to 5000 ms, the tests can pass mouse positions directly
// as time and value.
class CurveEditor : public timelinetest::TimelineTest {
protected:
    void SetUp() override {
        TimelineTest::SetUp();
        ResetTimelineData();
        frmKurve.Intervall = 100;
        frmKurve.KurveXmin = 0;
        frmKurve.KurveXmax = 5000;
        frmKurve.KurveVorbereiten();
        frmKurve.Show();
    }
    // The form object outlives the test, and the interval tests leave other values behind, so the
    // 100 ms the raster cases count on is put back here.
    void TearDown() override {
        ResetTimelineData();
        frmKurve.Intervall = 100;
        TimelineTest::TearDown();
    }
    // The curve as the opening command leaves it: set, sorted, drawn.
    static void Oeffnen(const Kurve& k) {
        // The list has to be filled first, since the refresh sorts and draws whatever it holds.
        KurveSetzen(k);
        frmKurve.RefreshPicKurve();
    }
    // A failed ASSERT returns only from this helper. The calling test is marked as failed but runs
    // on.
    static void Klick(rt::CommandButton& b) { ASSERT_TRUE(in::Click(b)); }
    // The default "-" stands for a key that is absent, which lets a test tell "nothing written"
    // from any number.
    static std::string Ini(const std::string& schluessel) {
        return win::GetPrivateProfileString("Sonstige", schluessel, "-", 256, IniDatei);
    }
};

// ---- rasters, turning points, smoothing -------------------------------------------------------

TEST_F(CurveEditor, RasterButtonsResampleBetweenNeighbours) {
    struct Fall {
        const char* name;
        Kurve vorher;
        rt::CommandButton* knopf;
        Kurve nachher;
    };
    FrmKurve& f = frmKurve;
    // The time raster interpolates and truncates: from (0,0) to (300,10), 100 ms gives 3.3, stored
    // as 3, and 200 ms gives 6.7, stored as 6. The value raster computes a time for each whole
    // value between two points and rounds it: from (0,0) to (5,2), value 1 falls at 2.5 and lands
    // on 2. In the last case (10,11) is dropped first, then 11 and 12 on the way from (0,10) to
    // (20,13) fall at 6.7 and 13.3, hence 7 and 13.
    const std::vector<Fall> faelle = {
        {"time raster fills every 100 ms", {{1000, 20}, {1500, 70}}, &f.cmdTimeLinearisierung,
         {{1000, 20}, {1100, 30}, {1200, 40}, {1300, 50}, {1400, 60}, {1500, 70}}},
        {"time raster: 199 ms apart gets nothing", {{1000, 20}, {1199, 90}}, &f.cmdTimeLinearisierung, {{1000, 20}, {1199, 90}}},
        {"time raster rounds down", {{0, 0}, {300, 10}}, &f.cmdTimeLinearisierung, {{0, 0}, {100, 3}, {200, 6}, {300, 10}}},
        // The sort's steps swap the two equal times; the first after sorting stays.
        {"equal times keep the first after sorting", {{1000, 20}, {1000, 50}, {1300, 80}}, &f.cmdTimeLinearisierung,
         {{1000, 50}, {1100, 60}, {1200, 70}, {1300, 80}}},
        {"value raster rising", {{1000, 10}, {1400, 14}}, &f.cmeWerteRaster, {{1000, 10}, {1100, 11}, {1200, 12}, {1300, 13}, {1400, 14}}},
        {"value raster falling", {{1000, 14}, {1400, 10}}, &f.cmeWerteRaster, {{1000, 14}, {1100, 13}, {1200, 12}, {1300, 11}, {1400, 10}}},
        {"value raster: equal values get nothing", {{1000, 10}, {2000, 10}}, &f.cmeWerteRaster, {{1000, 10}, {2000, 10}}},
        {"value raster rounds times half to even", {{0, 0}, {5, 2}}, &f.cmeWerteRaster, {{0, 0}, {2, 1}, {5, 2}}},
        {"a single point stays", {{700, 5}}, &f.cmeWerteRaster, {{700, 5}}},
        {"turning points, then the time raster", {{0, 0}, {100, 10}, {200, 20}, {300, 30}, {500, 10}}, &f.cmdLinearRaster,
         {{0, 0}, {100, 10}, {200, 20}, {300, 30}, {400, 20}, {500, 10}}},
        {"turning points, then the value raster", {{0, 10}, {10, 11}, {20, 13}, {30, 10}}, &f.cmdWerteRasterLinear,
         {{0, 10}, {7, 11}, {13, 12}, {20, 13}, {23, 12}, {27, 11}, {30, 10}}},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        Oeffnen(c.vorher);
        Klick(*c.knopf);
        EXPECT_EQ(KurveLesen(), c.nachher);
        EXPECT_EQ(KurvenPuffer.UBound(), 0) << "the scratch list is emptied";
        // Checked after every command, whichever button was clicked: none of them may leave these
        // three switched off.
        EXPECT_TRUE(f.cmdRundung.Enabled() && f.cmdLinearRaster.Enabled() && f.cmdTimeLinearisierung.Enabled());
    }
}

TEST_F(CurveEditor, TurningPointsKeepEndsAndTurns) {
    // On a plateau the last point survives: in 10, 20, 20, 20, 5 the points at 100 and 200 go and
    // the one at 300 stays. A curve that is level throughout keeps all its points, because a point
    // is dropped only if it differs from the one before it.
    const std::vector<std::pair<Kurve, Kurve>> faelle = {
        {Werte({0, 10, 20, 30, 20, 10, 10, 0}), {{0, 0}, {300, 30}, {700, 0}}},
        {Werte({10, 20, 20, 20, 5}), {{0, 10}, {300, 20}, {400, 5}}},
        {Werte({5, 0, 0, 5}), {{0, 5}, {200, 0}, {300, 5}}},
        {Werte({7, 7, 7}), {{0, 7}, {100, 7}, {200, 7}}},
        {Werte({1, 9}), {{0, 1}, {100, 9}}},
    };
    for (const auto& [vorher, nachher] : faelle) {
        KurveSetzen(vorher);
        // Called directly rather than through a button, so neither a sort nor a raster takes part
        // in the result.
        kurve::Wendepunkte(KurvenPunkte);
        EXPECT_EQ(KurveLesen(), nachher);
    }
}

// The reduction as stated: rescan from the start after every removal.
Kurve WendepunkteWoertlich(Kurve k) {
    // Each pass removes one point or ends the loop, so it terminates. The repeated scan is slow
    // but simple enough to serve as the yardstick for kurve::Wendepunkte.
    for (bool weg = true; weg;) {
        weg = false;
        // Written as i + 1 < size because size() - 1 would wrap around for an empty curve. The
        // first and last points are never candidates.
        for (std::size_t i = 1; i + 1 < k.size(); ++i) {
            const int p = k[i - 1].second, c = k[i].second, n = k[i + 1].second;
            // Strict towards the previous point, not strict towards the next. That asymmetry drops
            // the front of a plateau and keeps its end.
            if ((p < c && c <= n) || (p > c && c >= n)) {
                k.erase(k.begin() + static_cast<long>(i));
                weg = true;
                // The erase shifts the later points and gives the neighbours a new partner, so the
                // scan starts over instead of going on with i.
                break;
            }
        }
    }
    return k;
}

TEST_F(CurveEditor, TurningPointsMatchTheRescanningReductionOnRandomCurves) {
    // The fixed seed makes the engine deliver the same numbers in every run, so a failing round
    // can be repeated.
    std::mt19937 zufall(84);
    for (int runde = 0; runde < 300; ++runde) {
        // Odd rounds draw values from 0 to 3 only, which makes plateaus frequent; even rounds use
        // the full range up to 127. Length 0 is included, so empty and very short curves are
        // compared too.
        std::uniform_int_distribution<int> laenge(0, 40), wert(0, runde % 2 ? 3 : 127);
        Kurve k;
        const int n = laenge(zufall);
        // Times rise in steps of 10, so the curve is already in order and needs no sort.
        for (int i = 0; i < n; ++i) k.emplace_back(10 * i, static_cast<int16_t>(wert(zufall)));
        KurveSetzen(k);
        kurve::Wendepunkte(KurvenPunkte);
        ASSERT_EQ(KurveLesen(), WendepunkteWoertlich(k)) << "round " << runde;
    }
}

TEST_F(CurveEditor, SmoothingAveragesNeighboursAfterTheTimeRaster) {
    // Each inner value becomes the truncated mean of itself and its two neighbours, taken from the
    // values before smoothing; the ends stay. For 0, 0, 90, 0, 0 all three inner points give 90 /
    // 3 = 30, whereas reusing the fresh 30 would make the middle one 40. In 10, 11, 0 the middle
    // is 21 / 3 = 7.
    const std::vector<std::pair<Kurve, Kurve>> faelle = {
        {Werte({0, 0, 90, 0, 0}), Werte({0, 30, 30, 30, 0})},
        {Werte({127, 127, 127, 127}), Werte({127, 127, 127, 127})},
        {Werte({10, 11, 0}), Werte({10, 7, 0})},
        // The raster first fills (0,0)-(300,90), then every inner value is averaged.
        {{{0, 0}, {300, 90}}, {{0, 0}, {100, 30}, {200, 60}, {300, 90}}},
    };
    for (const auto& [vorher, nachher] : faelle) {
        Oeffnen(vorher);
        Klick(frmKurve.cmdRundung);
        EXPECT_EQ(KurveLesen(), nachher);
    }
}

// ---- the mouse ---------------------------------------------------------------------------------

TEST_F(CurveEditor, MousePointsAreClampedAndTheRightButtonSnapsToSixteens) {
    struct Fall {
        int knopf;
        float y;
        int16_t wert;
    };
    // Halves round to the even neighbour. With the right button 9 / 16 = 0.56 gives 16, 8 / 16 =
    // 0.5 gives 0 and 40 / 16 = 2.5 gives 32; 125 snaps to 128 and is then cut to 127. With the
    // left button 63.5 becomes 64 and 62.5 becomes 62.
    for (const Fall& c : std::vector<Fall>{{rt::vbRightButton, 9, 16},
                                           {rt::vbRightButton, 8, 0},
                                           {rt::vbRightButton, 125, 127},
                                           {rt::vbRightButton, 40, 32},
                                           {rt::vbLeftButton, 63.5f, 64},
                                           {rt::vbLeftButton, 62.5f, 62},
                                           {rt::vbLeftButton, -20, 0},
                                           {rt::vbLeftButton, 300, 127}}) {
        SCOPED_TRACE(c.y);
        KurvenPunkte.ReDim(0, 0);
        ASSERT_TRUE(in::MouseDown(frmKurve.picKurve, c.knopf, 0, 1234.4f, c.y));
        // The release at the same spot must not add a second point; the comparison below expects
        // exactly one, with the time 1234.4 rounded to 1234.
        ASSERT_TRUE(in::MouseUp(frmKurve.picKurve, c.knopf, 0, 1234.4f, c.y));
        EXPECT_EQ(KurveLesen(), (Kurve{{1234, c.wert}}));
    }
}

TEST_F(CurveEditor, ADragAddsAPointPerMoveAndTheReleaseSortsThem) {
    // Drawn from right to left on purpose: in this order the list is unsorted until the release,
    // which makes the sort visible.
    ASSERT_TRUE(in::MouseDown(frmKurve.picKurve, rt::vbLeftButton, 0, 3000, 10));
    ASSERT_TRUE(in::MouseMove(frmKurve.picKurve, 0, 2000, 20));
    ASSERT_TRUE(in::MouseMove(frmKurve.picKurve, 0, 1000, 30));
    EXPECT_EQ(KurveLesen(), (Kurve{{3000, 10}, {2000, 20}, {1000, 30}}));
    ASSERT_TRUE(in::MouseUp(frmKurve.picKurve, rt::vbLeftButton, 0, 1000, 30));
    EXPECT_EQ(KurveLesen(), (Kurve{{1000, 30}, {2000, 20}, {3000, 10}}));
    // One snapshot for the press, none for the moves.
    EXPECT_EQ(KurvenUndoIndex, 1);
    // Moves without a button add nothing.
    ASSERT_TRUE(in::MouseMove(frmKurve.picKurve, 0, 4000, 50));
    EXPECT_EQ(KurvenPunkte.UBound(), 3);
    // Each point is a stroke: the fore colour up to its value, red above.
    EXPECT_EQ(frmKurve.picKurve.Point(2000, 10), frmKurve.picKurve.ForeColor());
    // The point at 2000 has the value 20, so y = 10 lies within its stroke and y = 100 above it.
    EXPECT_EQ(frmKurve.picKurve.Point(2000, 100), gfx::RGB(255, 0, 0));
}

TEST_F(CurveEditor, TheRedrawShowsWhatDrawingEveryStrokeShows) {
    // Many points per pixel column, falling and rising values, a lone point per column too.
    Kurve k;
    // Steps of 3 ms crowd several points into a pixel column, steps of 97 ms from about 4000 on
    // spread them out. Times only rise, so sorting leaves k in the order the reference loop below
    // draws it.
    for (int32_t t = 0; t <= 5000; t += t < 4000 ? 3 : 97) k.emplace_back(t, static_cast<int16_t>((t * 7919) % 128));
    Oeffnen(k);
    // Held by value, because the same picture box is cleared and painted again for the reference.
    const gfx::Image schnell = frmKurve.picKurve.Image();
    rt::PictureBox& p = frmKurve.picKurve;
    p.Cls();
    // The red goes first over the full height and the fore colour covers it up to the value. Where
    // points share a column, the later one wins.
    for (const auto& [t, w] : k) {
        p.Line(t, 0, t, 127, gfx::RGB(255, 0, 0));
        p.Line(t, 0, t, w, p.ForeColor());
    }
    // The scale belongs to the finished picture as well, so the reference needs it on top of the
    // strokes before the two are compared.
    frmKurve.KurveScala();
    EXPECT_TRUE(schnell == p.Image());
}

// ---- undo and redo -----------------------------------------------------------------------------

TEST_F(CurveEditor, UndoRestoresAndRedoNeedsTwoStepsBack) {
    FrmKurve& f = frmKurve;
    const Kurve vorher = {{1000, 10}, {1400, 14}};
    Oeffnen(vorher);
    Klick(f.cmeWerteRaster);
    const Kurve nachher = KurveLesen();
    // Makes sure the raster really changed the curve (values 10 to 14, five points); otherwise the
    // undo check would prove nothing.
    ASSERT_EQ(nachher.size(), 5u);
    EXPECT_TRUE(f.cmdUndo.Enabled());
    EXPECT_FALSE(f.cmdRedo.Enabled());

    Klick(f.cmdUndo);
    EXPECT_EQ(KurveLesen(), vorher);
    EXPECT_FALSE(f.cmdUndo.Enabled());
    // This click leaves the two points as they are, and only the next one brings back the five.
    // Redo must therefore still be enabled after it.
    Klick(f.cmdRedo);
    EXPECT_EQ(KurveLesen(), vorher) << "the first redo returns to the state the undo pushed from";
    Klick(f.cmdRedo);
    EXPECT_EQ(KurveLesen(), nachher);
    EXPECT_FALSE(f.cmdRedo.Enabled());
}

TEST_F(CurveEditor, RedoAfterANewPointBringsBackTheCurveTheUndoReplaced) {
    FrmKurve& f = frmKurve;
    Oeffnen({{1000, 10}, {1400, 14}});
    Klick(f.cmeWerteRaster);
    const Kurve gerastert = KurveLesen();
    Klick(f.cmdUndo);
    // Adding a point after an undo does not discard the redo state. One redo now reaches the
    // rastered curve, where the test above, without the press, needs two.
    ASSERT_TRUE(in::MouseDown(f.picKurve, rt::vbLeftButton, 0, 2000, 50));
    ASSERT_TRUE(in::MouseUp(f.picKurve, rt::vbLeftButton, 0, 2000, 50));
    EXPECT_EQ(KurvenPunkte.UBound(), 3);
    Klick(f.cmdRedo);
    EXPECT_EQ(KurveLesen(), gerastert);
}

TEST_F(CurveEditor, UndoButtonsFollowIndexAndStackTop) {
    struct Fall {
        long oben;
        int32_t index;
        bool undo, redo;
    };
    // Undo is possible while the index is above 0, redo while it is below the top of the stack.
    // With 1 of 3 both hold, with 0 of 0 neither.
    for (const Fall& c : std::vector<Fall>{{3, 3, true, false}, {0, 0, false, false}, {3, 0, false, true}, {3, 1, true, true}}) {
        SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.oben));
        KurvenUndoStapel.ReDim(0, c.oben);
        KurvenUndoIndex = c.index;
        // Both buttons start in the opposite state, so the update has to set each of them; leaving
        // one untouched fails the case.
        frmKurve.cmdUndo.SetEnabled(!c.undo);
        frmKurve.cmdRedo.SetEnabled(!c.redo);
        Modul_Global::KurveUndoButtonsAktualisieren();
        EXPECT_EQ(frmKurve.cmdUndo.Enabled(), c.undo);
        EXPECT_EQ(frmKurve.cmdRedo.Enabled(), c.redo);
    }
}

TEST_F(CurveEditor, DeleteAllEmptiesTheCurveUndoably) {
    Oeffnen(Werte({1, 2, 3}));
    Klick(frmKurve.cmdLoeschen);
    EXPECT_EQ(KurvenPunkte.UBound(), 0);
    Klick(frmKurve.cmdUndo);
    EXPECT_EQ(KurveLesen(), Werte({1, 2, 3}));
}

// ---- the interval ------------------------------------------------------------------------------

TEST_F(CurveEditor, IntervalAnswersAreRaisedToTenAndSavedScaled) {
    struct Fall {
        const char* antwort;
        long intervall;
        std::string gespeichert;  // "-": nothing written
    };
    // Numbers below 10 are raised to 10, even -3, and the saved figure is the interval times
    // 10000: 250 is written as 2500000. An empty answer, text, 0 and 70000 leave the interval at
    // 100 and write nothing.
    for (const Fall& c : std::vector<Fall>{{"5", 10, "100000"},
                                           {"", 100, "-"},
                                           {"250", 250, "2500000"},
                                           {"abc", 100, "-"},
                                           {"0", 100, "-"},
                                           {"70000", 100, "-"},
                                           {"-3", 10, "100000"}}) {
        SCOPED_TRACE(c.antwort);
        frmKurve.Intervall = 100;
        // File and cache both go, or a value saved by the case before could be read back and hide
        // that nothing was written.
        std::remove(IniDatei.c_str());
        win::ClearProfileCache();
        // The answer has to be queued before the click, since the dialog asks for it while the
        // click is being handled.
        rt::Dialogs::respond(rt::Answer::Text(c.antwort), Text(586));
        ASSERT_TRUE(in::Click(frmKurve.lblIntervall));
        EXPECT_EQ(frmKurve.Intervall, c.intervall);
        EXPECT_EQ(Ini("frmKurve.Intervall"), c.gespeichert);
        // Intervall is set directly at the top of the loop, so after a refused answer the label
        // may still show the number of an earlier case.
        if (c.gespeichert != "-") {
            EXPECT_EQ(frmKurve.lblIntervall.Caption(), "Timeraster Intervall = " + std::to_string(c.intervall));
        }
    }
    // A right-button press on a time-raster button asks too; a left click does not.
    rt::Dialogs::respond(rt::Answer::Text("40"), Text(586));
    ASSERT_TRUE(in::MouseDown(frmKurve.cmdTimeLinearisierung, rt::vbRightButton, 0, 10, 10));
    ASSERT_TRUE(in::MouseUp(frmKurve.cmdTimeLinearisierung, rt::vbRightButton, 0, 10, 10));
    EXPECT_EQ(frmKurve.Intervall, 40);
}

TEST_F(CurveEditor, LoadReadsTheIntervalRaisingSmallOnes) {
    struct Fall {
        const char* gespeichert;  // nullptr: none
        long intervall;
    };
    // The stored figure is divided by 10000: 2500000 gives 250, while 90000 gives 9 and is raised
    // to 10. Without an entry the interval is 100. The entry 900000000 ends at 10 too, although it
    // scales to 90000.
    for (const Fall& c : std::vector<Fall>{{nullptr, 100}, {"0", 10}, {"2500000", 250}, {"90000", 10}, {"900000000", 10}}) {
        SCOPED_TRACE(c.gespeichert ? c.gespeichert : "none");
        rt::Unload(frmKurve);
        std::remove(IniDatei.c_str());
        win::ClearProfileCache();
        if (c.gespeichert) win::WritePrivateProfileString("Sonstige", "frmKurve.Intervall", std::string(c.gespeichert), IniDatei);
        // Cleared again after the write so that Load takes the value from the file and not from
        // the cache.
        win::ClearProfileCache();
        frmKurve.Load();
        EXPECT_EQ(frmKurve.Intervall, c.intervall);
        EXPECT_EQ(frmKurve.lblIntervall.Caption(), "Timeraster Intervall = " + std::to_string(c.intervall));
        EXPECT_EQ(frmKurve.Caption(), Text(1206));
        EXPECT_EQ(frmKurve.cmdTimeLinearisierung.Caption(), Text(1214));
        EXPECT_EQ(frmKurve.cmdLoeschen.Caption(), "Delete all Events");
        EXPECT_FALSE(frmKurve.cmdUndo.Enabled());
    }
}

TEST_F(CurveEditor, LoadLogsAroundItsWorkAndStopsAfterTheFirstLineWhilePlacementsAreRestored) {
    struct Fall {
        bool platzierung;
        std::vector<std::string> zeilen;
        long intervall;
        std::string titel;
    };
    const std::string anfang = "frmKurve " + std::string(61, '*') + "frm_Load Aufgerufen";
    const std::string ende = "frmKurve  " + std::string(61, '-') + " frm_Load Ausgefuehrt";
    // With the flag set, Load returns after its first log line: the 77 set beforehand and the
    // form's own title survive. Without it the interval is read as 100, the translated title is
    // set and the closing line is logged.
    for (const Fall& c : std::vector<Fall>{{false, {anfang, ende}, 100, Text(1206)}, {true, {anfang}, 77, "Kurve Erstellen"}}) {
        SCOPED_TRACE(c.platzierung);
        rt::Unload(frmKurve);
        StartCoreServices();  // a fresh debug log
        frmKurve.Intervall = 77;
        FensterpositionAktiv = c.platzierung;
        frmKurve.Load();
        // Reset straight after Load, before any check, so the flag does not reach the next case or
        // another test.
        FensterpositionAktiv = false;
        std::vector<std::string> zeilen;
        // Keeps just the two expected messages, in the order they were logged. Searching for a
        // substring allows for other text around them in the line.
        for (const std::string& z : DebugLogLines())
            for (const std::string* w : {&anfang, &ende})
                if (z.find(*w) != std::string::npos) zeilen.push_back(*w);
        EXPECT_EQ(zeilen, c.zeilen);
        EXPECT_EQ(frmKurve.Intervall, c.intervall);
        EXPECT_EQ(frmKurve.Caption(), c.titel);
    }
}

// ---- the timeline's curve command ------------------------------------------------------------

class CurveCommand : public CurveEditor {
protected:
    void SetUp() override {
        CurveEditor::SetUp();
        // The base fixture has already shown the editor. It is unloaded here because the timeline
        // command is to open it itself.
        rt::Unload(frmKurve);
        ShowLaenge = 20000;
        Medium();
        frmSequenzer.Load();
        frmSequenzer.Show();
        frmSequenzer.mnuAnsichtReset_Click();
    }
};

// Each case marks three events, runs the command, looks at the state while the editor is open,
// closes it in its own way and then reads the events back from the timeline. The close box must
// write the curve back just as Okay does.
TEST_F(CurveCommand, MarkedEventsLeaveWhileOpenAndComeBackAsCurveValues) {
    struct Fall {
        const char* name;
        std::function<void()> schliessen;
        Kurve zurueck;
    };
    const Kurve drei = {{1000, 20}, {2000, 40}, {3000, 20}};
    const std::vector<Fall> faelle = {
        {"Okay", [] { in::Click(frmKurve.cmdFertig); }, drei},
        {"the close box", [] { in::CloseForm(frmKurve); }, drei},
        {"delete all, Okay",
         [] {
             in::Click(frmKurve.cmdLoeschen);
             in::Click(frmKurve.cmdFertig);
         },
         {}},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        ResetTimelineData();
        // Lane 2 of output A, an effect lane, plus one event elsewhere that stays.
        Sequence.ReDim(0, 4);
        for (long i = 1; i <= 3; ++i) {
            Sequence(i).StartZeit = drei[static_cast<std::size_t>(i - 1)].first;
            Sequence(i).Wert = drei[static_cast<std::size_t>(i - 1)].second;
            Sequence(i).Spur = 2;
            Sequence(i).Art = 223;
        }
        // Copied from the third event, so it shares lane and kind and differs only in time; at
        // 9000 it lies outside the marked span.
        Sequence(4) = Sequence(3);
        Sequence(4).StartZeit = 9000;
        frmSequenzer.Sequenz_EventOffTime_Ermitteln();
        MarkierteEvents.ReDim(0, 3);
        for (long i = 1; i <= 3; ++i) MarkierteEvents(i) = i;
        FrmSequenzer& s = frmSequenzer;
        s.SequenzMarkierStartX = 500;
        s.SequenzMarkierEndX = 3500;
        // One and a half lane heights is the middle of the second lane, so start and end of the
        // marking both fall in lane 2.
        s.SequenzMarkierStartY = s.SequenzMarkierEndY = 1.5 * s.SpurHoehe;

        Kurve offen;
        // Starts at -1 so that the check for 1 fails if the callback never runs.
        long ereignisseOffen = -1;
        // Registered before the command, because EventsBearbeiten returns only once the modal
        // editor is closed. The callback takes its readings first and closes last, as closing
        // writes the curve back and changes the event list.
        WennKurveOffen([&] {
            offen = KurveLesen();
            ereignisseOffen = Sequence.UBound();
            c.schliessen();
        });
        s.EventsBearbeiten(4, 0, 0);
        EXPECT_EQ(offen, drei);
        EXPECT_EQ(ereignisseOffen, 1) << "the marked events are gone while the editor is open";
        EXPECT_FALSE(frmKurve.IsLoaded());

        Kurve zurueck;
        // Events before 9000 are those the curve wrote; the bystander is left out. They must carry
        // the lane and kind of the events they replace.
        for (long i = 1; i <= Sequence.UBound(); ++i)
            if (Sequence(i).StartZeit < 9000) {
                EXPECT_EQ(Sequence(i).Art, 223);
                EXPECT_EQ(Sequence(i).Spur, 2);
                zurueck.emplace_back(static_cast<int32_t>(Sequence(i).StartZeit), Sequence(i).Wert);
            }
        EXPECT_EQ(zurueck, c.zurueck);
        EXPECT_EQ(MarkierteEvents.UBound(), static_cast<long>(c.zurueck.size())) << "the new events are marked";
        // The bystander has to remain last, behind the events written back. After "delete all" it
        // is the only one left.
        EXPECT_EQ(Sequence(Sequence.UBound()).StartZeit, 9000);
    }
}

} // namespace
