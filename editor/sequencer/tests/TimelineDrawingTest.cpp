// The lane area's drawing read back from picSpur's pixels: the full repaint (press colours,
// the time margin, outputs, DMX and marked drawings, separators, band, icons), the layers of
// the highlight and the recording stroke, and the lane-strip repaint.
#include "TimelineTestSupport.h"

#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/media/MediaData.h"
#include "editor/sequencer/TimelineData.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Constants.h"
#include "platform/gfx/Color.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

constexpr int32_t kPressA = gfx::RGB(180, 10, 0), kPressB = gfx::RGB(220, 50, 0);

class TimelineDrawing : public timelinetest::TimelineTest {
protected:
    void SetUp() override {
        TimelineTest::SetUp();
        ShowLaenge = 10000;
        MarkierteEvents.ReDim(0, 0);
        frmSequenzer.Load();
        frmSequenzer.mnuAnsichtReset_Click();
        h = frmSequenzer.SpurHoehe;
    }
    void TearDown() override {
        MarkierteEvents.ReDim(0, 0);
        Zeitraster.ReDim(0, 0);
        RasterAn = false;
        AufnahmeEvents.ReDim(0, 0);
        TimelineTest::TearDown();
    }
    // Replaces the event list (element 0 stays the placeholder).
    static void Ereignisse(const std::vector<SequenceEvent>& e) {
        Sequence.ReDim(0, static_cast<long>(e.size()));
        for (std::size_t i = 0; i < e.size(); ++i) Sequence(static_cast<long>(i) + 1) = e[i];
    }
    static SequenceEvent E(double start, double ende, int16_t spur, uint8_t art, int16_t taste, int16_t wert = 0) {
        SequenceEvent e;
        e.StartZeit = start;
        e.EndZeit = ende;
        e.Spur = spur;
        e.Art = art;
        e.Taste = taste;
        e.Wert = wert;
        return e;
    }
    static void Ansicht(double xmin, double xmax, double ymin, double ymax) {
        frmSequenzer.ScaleXmin = xmin;
        frmSequenzer.ScaleXmax = xmax;
        frmSequenzer.ScaleYmin = ymin;
        frmSequenzer.ScaleYmax = ymax;
    }
    static int32_t P(double x, double y) { return frmSequenzer.picSpur.Point(x, y); }
    // Height of row r at fraction f of the lane.
    double Y(int r, double f) const { return (r + f) * h; }
    double h = 0;
};

// Press colours alternate per lane and restart with the first press in view.
TEST_F(TimelineDrawing, PressColoursAlternateAndRestartInTheView) {
    Ereignisse({E(1000, 3000, 1, 143, 5), E(5000, 7000, 1, 143, 5), E(8000, 9000, 1, 143, 5), E(5000, 7000, 20, 143, 5)});
    frmSequenzer.TimeLineNeuZeinchen();
    EXPECT_EQ(P(2000, Y(0, 0.25)), kPressA);
    EXPECT_EQ(P(6000, Y(0, 0.25)), kPressB);
    EXPECT_EQ(P(8500, Y(0, 0.25)), kPressA);
    EXPECT_EQ(P(6000, Y(19, 0.25)), kPressA) << "each lane has its own alternation";
    EXPECT_EQ(P(3500, Y(0, 0.75)), P(3500, Y(0, 0.25))) << "between bars the background";
    EXPECT_EQ(P(1000, Y(0, 0.75)), gfx::RGB(100, 100, 100)) << "the press stroke spans the lane";
    EXPECT_FALSE(frmSequenzer.picSpur.AutoRedraw());
    EXPECT_FALSE(TimelineZeichnet);
    Ansicht(4000, 10010, 7238, 0);
    frmSequenzer.TimeLineNeuZeinchen();
    EXPECT_EQ(P(6000, Y(0, 0.25)), kPressA) << "the first press scrolled out: the colours swap";
    EXPECT_EQ(P(8500, Y(0, 0.25)), kPressB);
}

// The time margin of one millisecond; marked events are drawn wherever they lie.
TEST_F(TimelineDrawing, TimeMarginOutputsAndMarkedEvents) {
    struct Fall {
        double ende;
        bool markiert;
        int32_t erwartet;
    } faelle[] = {{999.5, false, gfx::RGB(100, 0, 100)}, {998, false, -1}, {998, true, gfx::RGB(0, 0, 100)}};
    // A wide view: 2 ms are less than half a pixel, so the box's end lands in column 0
    // whenever the box is drawn.
    for (const Fall& f : faelle) {
        Ansicht(1000, 10000, 7238, 0);
        Ereignisse({E(200, f.ende, 2, 175, 1, 0)});
        MarkierteEvents.ReDim(0, f.markiert ? 1 : 0);
        if (f.markiert) MarkierteEvents(1) = 1;
        frmSequenzer.TimeLineNeuZeinchen();
        const int32_t grund = frmSequenzer.picSpur.BackColor();
        EXPECT_EQ(P(1000, Y(1, 0.5)), f.erwartet == -1 ? grund : f.erwartet) << "end " << f.ende << " marked " << f.markiert;
    }
    // Lane 58 is output B's row 0.
    MarkierteEvents.ReDim(0, 0);
    Ansicht(1, 10010, 7238, 0);
    Ereignisse({E(2000, 4000, 58, 143, 5)});
    frmSequenzer.TimeLineNeuZeinchen();
    EXPECT_NE(P(3000, Y(0, 0.25)), kPressA) << "output A shows no lane 58";
    AngezeigteAusgabe = 1;
    frmSequenzer.TimeLineNeuZeinchen();
    EXPECT_EQ(P(3000, Y(0, 0.25)), kPressA);
}

// A DMX lane's key slot 32 is a blue stroke only; marked it is the marked DMX box and stroke.
TEST_F(TimelineDrawing, DmxSpaceSlotAndItsMarkedForm) {
    Ereignisse({E(2000, 4000, 19, 143, 32), E(6000, 8000, 19, 143, 7)});
    frmSequenzer.TimeLineNeuZeinchen();
    const int32_t grund = frmSequenzer.picSpur.BackColor();
    EXPECT_EQ(P(2000, Y(18, 0.8)), gfx::RGB(0, 0, 255));
    EXPECT_EQ(P(3000, Y(18, 0.5)), grund);
    EXPECT_EQ(P(7000, Y(18, 0.5)), gfx::RGB(120, 0, 50)) << "another slot: the macro box";
    EXPECT_EQ(P(6000, Y(18, 0.25)), gfx::RGB(0, 0, 255));
    MarkierteEvents.ReDim(0, 1);
    MarkierteEvents(1) = 1;
    frmSequenzer.TimeLineNeuZeinchen();
    EXPECT_EQ(P(3000, Y(18, 0.5)), gfx::RGB(100, 0, 0));
    EXPECT_EQ(P(2000, Y(18, 0.25)), gfx::RGB(0, 255, 255));
    // Value lanes: the bar is the value high; marked in the marking colours.
    Ansicht(1, 10010, 300, 0);
    Ereignisse({E(2000, 4000, 2, 175, 1, 100)});
    MarkierteEvents.ReDim(0, 0);
    frmSequenzer.TimeLineNeuZeinchen();
    const double base = h;
    EXPECT_EQ(P(3000, base + 50), gfx::RGB(0, 100, 0));
    EXPECT_EQ(P(3000, base + 115), gfx::RGB(100, 0, 100));
    EXPECT_EQ(P(2000, base + 50), gfx::RGB(0, 255, 0));
}

// An empty timeline: 57 separators, the grid lines when on, the black band below row 0.
TEST_F(TimelineDrawing, EmptyTimelineSeparatorsGridAndBand) {
    Ansicht(1, 10010, 7238, -300);
    Zeitraster.ReDim(0, 2);
    Zeitraster(1) = 2500;
    Zeitraster(2) = 7500;
    RasterAn = true;
    frmSequenzer.TimeLineNeuZeinchen();
    const int32_t schwarz = gfx::RGB(0, 0, 0), grund = frmSequenzer.picSpur.BackColor();
    for (int k = 1; k <= 57; ++k) EXPECT_EQ(P(5000, k * h), schwarz) << "separator " << k;
    for (int k = 0; k < 57; ++k) EXPECT_EQ(P(5000, Y(k, 0.5)), grund) << "lane " << k;
    EXPECT_EQ(P(5000, -50), schwarz) << "the band below row 0";
    EXPECT_EQ(P(2500, Y(30, 0.5)), gfx::RGB(80, 80, 80));
    EXPECT_EQ(P(7500, Y(3, 0.5)), gfx::RGB(80, 80, 80));
    RasterAn = false;
    frmSequenzer.TimeLineNeuZeinchen();
    EXPECT_EQ(P(2500, Y(30, 0.5)), grund) << "grid off: no lines";
}

// Icons for library entries 1 … icon count - 1 only, in the upper half of the figure lane.
TEST_F(TimelineDrawing, IconsOnlyForEntriesWithAnIcon) {
    for (int k = 1; k <= 2; ++k) {
        if (!frmIcons.picIcon.Exists(k)) rt::Load(frmIcons.picIcon, k);
        rt::PictureBox& icon = frmIcons.picIcon(k);
        icon.SetAutoRedraw(true);
        icon.SetBackColor(gfx::RGB(10 * k, 200, 30));
        icon.Cls();
    }
    const int zahl = frmIcons.picIcon.Count();
    ASSERT_GE(zahl, 3);
    KeyFigur(5) = 1;
    KeyFigur(6) = 0;
    KeyFigur(7) = static_cast<int16_t>(zahl);
    KeyFigur(8) = static_cast<int16_t>(zahl - 1);
    Ansicht(1, 4000, 300, 0);
    Ereignisse({E(200, 400, 1, 143, 5), E(1200, 1400, 1, 127, 6), E(2200, 2400, 1, 143, 7), E(2600, 2800, 1, 143, 3300),
                E(3200, 3400, 1, 143, 8)});
    frmSequenzer.TimeLineNeuZeinchen();
    const int32_t grund = frmSequenzer.picSpur.BackColor();
    EXPECT_EQ(P(220, h - 10), gfx::RGB(10, 200, 30)) << "entry 1's icon";
    EXPECT_EQ(P(1220, h - 10), grund) << "entry 0: no icon";
    EXPECT_EQ(P(2220, h - 10), grund) << "beyond the icons: none";
    EXPECT_EQ(P(2620, h - 10), grund) << "a slot outside the key table: none, no error";
    EXPECT_EQ(P(300, 20), kPressA) << "the bar below the icon";
    if (zahl - 1 == 2) {
        EXPECT_EQ(P(3220, h - 10), gfx::RGB(20, 200, 30)) << "the last icon";
    }
    for (int k : {5, 6, 7, 8}) KeyFigur(k) = 0;
}

// An error box answered with Cancel ends the repaint with the flag the icon window waits on
// cleared and the persistent image off; OK goes on with the next event.
TEST_F(TimelineDrawing, ErrorBoxLeavesTheFlagsCleared) {
    Ereignisse({E(1000, 2000, 1, 143, 5), E(3000, 4000, 1, 143, 5), E(5000, 6000, 2, 175, 1, 50)});
    const vb::VBArray<int16_t> tasten = KeyFigur;
    KeyFigur = vb::VBArray<int16_t>();  // not dimensioned: reading it raises error 9
    rt::Dialogs::respond(rt::vbCancel, "wurde ausgeloest in Sub TimeLineNeuZeichnen frmSequenzer");
    frmSequenzer.TimeLineNeuZeinchen();
    EXPECT_FALSE(TimelineZeichnet);
    EXPECT_FALSE(frmSequenzer.picSpur.AutoRedraw());
    EXPECT_NE(P(1500, Y(0, 0.25)), kPressA) << "the press whose drawing failed";
    EXPECT_NE(P(5500, Y(1, 0.25)), gfx::RGB(0, 100, 0)) << "Cancel: nothing after it";
    rt::Dialogs::respond(rt::vbOK, "TimeLineNeuZeichnen");
    rt::Dialogs::respond(rt::vbOK, "TimeLineNeuZeichnen");
    frmSequenzer.TimeLineNeuZeinchen();
    EXPECT_EQ(P(5500, Y(1, 0.25)), gfx::RGB(0, 100, 0)) << "OK: the next events are drawn";
    EXPECT_FALSE(TimelineZeichnet);
    KeyFigur = tasten;
}

// The highlight and the recording stroke lie on the screen layer: Cls and a repaint remove them.
TEST_F(TimelineDrawing, HighlightAndRecordingStrokeAreScreenOnly) {
    Ansicht(1, 10010, 300, 0);
    Ereignisse({E(2000, 4000, 2, 175, 1, 0)});
    frmSequenzer.TimeLineNeuZeinchen();
    const int32_t box = P(3000, h + 60);
    frmSequenzer.MarkiereGesetztesEvent(1);
    EXPECT_EQ(P(3000, h + 20), gfx::RGB(255, 255, 0));
    EXPECT_EQ(P(3000, h + 100), gfx::RGB(0, 255, 255));
    AufnahmeEvents.ReDim(0, 1);
    AufnahmeEvents(1) = E(6001, 0, 1, 143, 2 * 250 + 65, 1);
    // Strokes are drawn while recording; the position display they end with leaves them then.
    TimelineAufnahmeAktiv = true;
    frmSequenzer.SpurenAktualisieren();
    EXPECT_EQ(P(6000, 60), kPressA);
    EXPECT_NE(P(6000, 70), kPressA) << "the stroke is 65 units high";
    frmSequenzer.picSpur.Cls();
    EXPECT_EQ(P(3000, h + 60), box);
    EXPECT_NE(P(6000, 60), kPressA);
    frmSequenzer.MarkiereGesetztesEvent(1);
    AufnahmeEvents(1) = E(6001, 0, 1, 143, 36, 100);
    frmSequenzer.SpurenAktualisieren();
    EXPECT_EQ(P(6000, 95), kPressA) << "the value is higher than the key";
    TimelineAufnahmeAktiv = false;
    frmSequenzer.TimeLineNeuZeinchen();
    EXPECT_EQ(P(3000, h + 60), box);
    EXPECT_NE(P(6000, 95), kPressA);
    // An index past the list is an error box, no crash; Cancel ends the highlight.
    rt::Dialogs::respond(rt::vbCancel, "wurde ausgeloest in Sub MarkiereGesetztesEvent frmSequenzer");
    frmSequenzer.MarkiereGesetztesEvent(99);
}

// The strip repaint changes pixels only inside its lane's strip and the separators around it;
// its press colours restart, and an event starting before the view is erased unless marked.
TEST_F(TimelineDrawing, StripRepaintTouchesOnlyItsStrip) {
    Ereignisse({E(1000, 2000, 1, 143, 5), E(3000, 4000, 1, 143, 5), E(6000, 8000, 1, 143, 5), E(1000, 5000, 2, 175, 1, 60),
                E(1000, 5000, 20, 143, 5)});
    frmSequenzer.TimeLineNeuZeinchen();
    EXPECT_EQ(P(3500, Y(0, 0.25)), kPressB);
    // The delete tool removed the first press.
    Sequence(1).Spur = 300;
    const gfx::Image vorher = frmSequenzer.picSpur.Image();
    frmSequenzer.TimeLineTeilweiseNeu(1, 500, 5000);
    const gfx::Image nachher = frmSequenzer.picSpur.Image();
    EXPECT_EQ(P(3500, Y(0, 0.25)), kPressA) << "the colours restart";
    EXPECT_EQ(P(7000, Y(0, 0.25)), kPressA) << "outside the range the last repaint's colour";
    EXPECT_EQ(P(1500, Y(0, 0.25)), frmSequenzer.picSpur.BackColor());
    rt::PictureBox& p = frmSequenzer.picSpur;
    std::set<int> erlaubt;
    for (int k = -1; k <= 2; ++k) erlaubt.insert(p.ToPixelY(k * h));
    const int oben = p.ToPixelY(h), unten = p.ToPixelY(0);
    int geaendert = 0;
    for (int y = 0; y < nachher.Height(); ++y)
        for (int x = 0; x < nachher.Width(); ++x) {
            if (vorher.At(x, y) == nachher.At(x, y)) continue;
            ++geaendert;
            EXPECT_TRUE((y >= oben && y <= unten) || erlaubt.count(y)) << "pixel " << x << "," << y;
        }
    EXPECT_GT(geaendert, 0);
    EXPECT_FALSE(p.AutoRedraw());
    EXPECT_FALSE(TimelineZeichnet);

    // An event starting before the view: erased, unless marked.
    Ereignisse({E(1500, 2600, 1, 143, 5)});
    Ansicht(2000, 10010, 7238, 0);
    frmSequenzer.TimeLineNeuZeinchen();
    EXPECT_EQ(P(2300, Y(0, 0.25)), kPressA);
    frmSequenzer.TimeLineTeilweiseNeu(1, 1000, 3000);
    EXPECT_EQ(P(2300, Y(0, 0.25)), p.BackColor());
    MarkierteEvents.ReDim(0, 1);
    MarkierteEvents(1) = 1;
    frmSequenzer.TimeLineTeilweiseNeu(1, 1000, 3000);
    EXPECT_EQ(P(2300, Y(0, 0.25)), gfx::RGB(255, 255, 0));
}

} // namespace
