// Lane numbers and the timeline's view: which lanes an output shows, the view reset, the shifts,
// the output choice and the zoom around the anchor.
#include "TimelineTestSupport.h"

#include "editor/sequencer/Lanes.h"

#include <gtest/gtest.h>

namespace {

using timelinetest::TimelineTest;
using TimelineView = TimelineTest;

TEST(Lanes, NumbersTracksPositionsOutputs) {
    struct Row {
        int16_t lane, track, position, output;
    };
    for (const Row& r : {Row{1, 0, 1, 0}, Row{19, 0, 19, 0}, Row{20, 1, 1, 0}, Row{57, 2, 19, 0}, Row{58, 3, 1, 1},
                         Row{912, 47, 19, 15}}) {
        SCOPED_TRACE(r.lane);
        EXPECT_EQ(Lanes::Track(r.lane), r.track);
        EXPECT_EQ(Lanes::Position(r.lane), r.position);
        EXPECT_EQ(Lanes::Ausgabe(r.lane, 57), r.output);
        EXPECT_EQ(Lanes::SpurNummer(r.track, r.position), r.lane);
        // Every lane is shown with its own output and no other.
        for (int16_t o = 0; o < 16; ++o) EXPECT_EQ(Lanes::IstSichtbar(r.lane, o, 57), o == r.output) << "output " << o;
    }
    // Output B: lane 58 is the lowest band, 114 the highest; 57 and 115 are not shown.
    EXPECT_EQ(Lanes::AnzeigeIndex(58, 1, 57), 1);
    EXPECT_EQ(Lanes::AnzeigeIndex(114, 1, 57), 57);
    EXPECT_EQ(Lanes::SpurAusAnzeigeIndex(1, 1, 57), 58);
    EXPECT_FALSE(Lanes::IstSichtbar(57, 1, 57));
    EXPECT_FALSE(Lanes::IstSichtbar(115, 1, 57));
    // Display index and position agree modulo 19.
    for (int16_t d = 1; d <= 57; ++d) EXPECT_EQ(Lanes::PositionAusAnzeigeIndex(d), Lanes::Position(Lanes::SpurAusAnzeigeIndex(d, 1, 57)));
}

// The reset shows the whole show from 1 ms and every lane; a point at 127.5 units is in the
// second band.
TEST_F(TimelineView, ResetShiftsAndOutputChoice) {
    struct Row {
        double laenge, xmin, xmax;
    };
    for (const Row& r : {Row{0, 1, 10}, Row{180000, 1, 180010}}) {
        ShowLaenge = r.laenge;
        frmSequenzer.cmdNeuZeichnen_MouseUp(rt::vbRightButton, 0, 0, 0);
        EXPECT_EQ(frmSequenzer.ScaleXmin, r.xmin);
        EXPECT_EQ(frmSequenzer.ScaleXmax, r.xmax);
        EXPECT_EQ(frmSequenzer.ScaleYmin, 7238);
        EXPECT_EQ(frmSequenzer.ScaleYmax, 0);
    }
    EXPECT_FLOAT_EQ(frmSequenzer.SpurHoehe, 7238.0f / 57);
    EXPECT_EQ(Lanes::AnzeigeIndexBeiY(127.5f, frmSequenzer.SpurHoehe), 2);
    EXPECT_EQ(Lanes::AnzeigeIndexBeiY(126.9f, frmSequenzer.SpurHoehe), 1);
    EXPECT_EQ(frmSequenzer.Caption(), Text(306) + Text(903) + " = 0");

    // Half a width later twice, then earlier twice: back where it started; likewise the lanes.
    frmSequenzer.cmdDarstellungVerschieben_Click(0);
    EXPECT_EQ(frmSequenzer.ScaleXmin, 1 + 90004.5);
    frmSequenzer.cmdDarstellungVerschieben_Click(0);
    frmSequenzer.cmdDarstellungVerschieben_Click(1);
    frmSequenzer.cmdDarstellungVerschieben_Click(1);
    EXPECT_EQ(frmSequenzer.ScaleXmin, 1);
    EXPECT_EQ(frmSequenzer.ScaleXmax, 180010);
    frmSequenzer.cmdVerschieben2_Click(0);
    EXPECT_EQ(frmSequenzer.ScaleYmin, 7238 - 3619);  // towards the lower lanes
    frmSequenzer.cmdVerschieben2_Click(0);
    frmSequenzer.cmdVerschieben2_Click(1);
    frmSequenzer.cmdVerschieben2_Click(1);
    EXPECT_EQ(frmSequenzer.ScaleYmin, 7238);
    EXPECT_EQ(frmSequenzer.ScaleYmax, 0);

    // Another output keeps the spans.
    frmSequenzer.optDeviceNr(1).SetValue(true);
    EXPECT_EQ(AngezeigteAusgabe, 1);
    EXPECT_EQ(frmSequenzer.ScaleXmin, 1);
    EXPECT_EQ(frmSequenzer.ScaleXmax, 180010);
    EXPECT_EQ(frmSequenzer.ScaleYmin, 7238);
}

// Unset edges count 0 in a shift.
TEST_F(TimelineView, ShiftOfUnsetEdgesSetsThemToZero) {
    frmSequenzer.cmdDarstellungVerschieben_Click(0);
    EXPECT_EQ(frmSequenzer.ScaleXmin, 0);
    EXPECT_EQ(frmSequenzer.ScaleXmax, 0);
    EXPECT_FALSE(frmSequenzer.ScaleYmin.has_value());
}

// The wheel zoom: one notch towards the user halves the spans around the anchor, one away
// widens them by 1.5; two or more towards the user change nothing (factor 0 or below).
TEST_F(TimelineView, ZoomAroundTheAnchor) {
    struct Row {
        int notches;
        double xmin, xmax, ymin, ymax;
    };
    const Row rows[] = {
        {-1, 1000, 6000, 5000, 2500},
        {1, 1000, 16000, 9000, 1500},
        {-2, 1000, 11000, 7000, 2000},
        {-3, 1000, 11000, 7000, 2000},
        {-7, 1000, 11000, 7000, 2000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.notches);
        frmSequenzer.ScaleXmin = 1000;
        frmSequenzer.ScaleXmax = 11000;
        frmSequenzer.ScaleYmin = 7000;
        frmSequenzer.ScaleYmax = 2000;
        frmSequenzer.SequenzZoomStartX = 1000;  // the left edge
        frmSequenzer.SequenzZoomStartY = 3000;
        frmSequenzer.ZoomUmAnker(r.notches);
        EXPECT_EQ(frmSequenzer.ScaleXmin, r.xmin);
        EXPECT_EQ(frmSequenzer.ScaleXmax, r.xmax);
        EXPECT_EQ(frmSequenzer.ScaleYmin, r.ymin);
        EXPECT_EQ(frmSequenzer.ScaleYmax, r.ymax);
    }
    // Edges pushed below 0 on the left and the top are set to 0.
    frmSequenzer.ScaleXmin = 100;
    frmSequenzer.ScaleXmax = 1100;
    frmSequenzer.ScaleYmin = 100;
    frmSequenzer.ScaleYmax = 50;
    frmSequenzer.SequenzZoomStartX = 500;
    frmSequenzer.SequenzZoomStartY = 90;
    frmSequenzer.ZoomUmAnker(2);
    EXPECT_EQ(frmSequenzer.ScaleXmin, 0);
    EXPECT_EQ(frmSequenzer.ScaleXmax, 1700);
    EXPECT_EQ(frmSequenzer.ScaleYmin, 110);
    EXPECT_EQ(frmSequenzer.ScaleYmax, 10);
}

} // namespace
