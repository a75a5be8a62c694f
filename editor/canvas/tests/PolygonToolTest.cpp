// The polygon tool's corner count and its corners.
#include "CanvasTestSupport.h"

#include "editor/canvas/PolygonPoints.h"
#include "editor/shell/Startup.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class PolygonTool : public canvastest::CanvasTest {};

TEST_F(PolygonTool, CornerCountDialog) {
    for (int n : {53, 54, 55, 66}) MessageTable.Set(Sprache, n, "M" + std::to_string(n));
    FrmHaupt& h = frmHaupt;
    h.cmdVieleck.SetValue(true);
    struct Fall {
        const char* antwort;
        int16_t eckzahl;
        const char* meldung;
    };
    for (const Fall& f : {Fall{"1500", 1000, "M54"}, Fall{"1", 2, "M55"}, Fall{"6.5", 6, nullptr}, Fall{"1e12", 1000, "M54"},
                          Fall{"7.5", 8, nullptr}, Fall{"x", 8, "M66 2 - 1000"}, Fall{"", 8, nullptr}}) {
        rt::Dialogs::respond(rt::Answer::Text(f.antwort), "M53");
        if (f.meldung) rt::Dialogs::respond(rt::vbOK, f.meldung);
        h.cmdVieleck_MouseDown(rt::vbRightButton, 0, 0, 0);
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << f.antwort;
        EXPECT_EQ(h.Eckzahl, f.eckzahl) << f.antwort;
        EXPECT_EQ(h.cmdVieleck.Caption(), std::to_string(f.eckzahl)) << f.antwort;
    }
    // The left button, or the tool not chosen: nothing asked.
    const std::size_t gezeigt = rt::Dialogs::Shown().size();
    h.cmdVieleck_MouseDown(rt::vbLeftButton, 0, 0, 0);
    h.cmdVieleck.SetValue(false);
    h.cmdVieleck_MouseDown(rt::vbRightButton, 0, 0, 0);
    EXPECT_EQ(rt::Dialogs::Shown().size(), gezeigt);
}

TEST_F(PolygonTool, ChoosingTheToolChecksThePathEndWritesASnapshotAndShowsTheCornerCount) {
    FrmHaupt& h = frmHaupt;
    h.optHand.SetValue(true);
    h.Eckzahl = 9;
    formOptionen.checkPruefeFigurenPfadEnde.SetValue(rt::vbChecked);
    FixturFrame();  // its last point is lit
    Farbtabelle(7, 1) = 200;
    EndpunktcheckFaellig = true;
    const int32_t vorher = UndoFigurZaehler;
    rt::Dialogs::respond(rt::vbYes, MessageTable(Sprache, 1256));
    h.cmdVieleck.SetValue(true);  // the user's choice raises Click
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_FALSE(EndpunktcheckFaellig);
    const auto& punkte = Figures(1).Frames(0).Punkte;
    ASSERT_EQ(punkte.UBound(), 5);
    EXPECT_EQ(punkte(5), (LaserPoint{20000, -20000, 0, 0}));
    ASSERT_EQ(UndoFigurZaehler, vorher + 1);
    EXPECT_EQ(h.cmdVieleck.Caption(), "9");
    // Not chosen (another tool took over): the caption is emptied; nothing due, nothing asked.
    h.optHand.SetValue(true);
    const std::size_t gezeigt = rt::Dialogs::Shown().size();
    h.cmdVieleck_Click();
    EXPECT_EQ(h.cmdVieleck.Caption(), "");
    EXPECT_EQ(UndoFigurZaehler, vorher + 2);
    EXPECT_EQ(rt::Dialogs::Shown().size(), gezeigt);
}

// The corner count stands on the polygon button only while it is the chosen tool: choosing
// any other tool, by a click or from code, gives the button back its picture alone, and the
// other tool's own handler still runs.
TEST_F(PolygonTool, AnotherToolChosenEmptiesTheCornerCount) {
    FrmHaupt& h = frmHaupt;
    h.Eckzahl = 7;
    EndpunktcheckFaellig = false;
    for (rt::OptionButton* knopf : h.Werkzeugknoepfe()) {
        if (knopf == &h.cmdVieleck) continue;
        SCOPED_TRACE(knopf->Name());
        h.cmdVieleck.SetValue(true);
        ASSERT_EQ(h.cmdVieleck.Caption(), "7");
        knopf->SetValue(true);
        EXPECT_FALSE(h.cmdVieleck.Value());
        EXPECT_EQ(h.cmdVieleck.Caption(), "");
    }
    // The user's clicks, with the chosen tool's own work done as well.
    struct Fall {
        rt::OptionButton* knopf;
        int snapshots;  // undo snapshots the tool's own handler writes
    };
    for (const Fall& f : {Fall{&h.optPunkt, 1}, Fall{&h.optLinie, 1}, Fall{&h.optPolyLine, 1}, Fall{&h.optDrehen, 1}}) {
        SCOPED_TRACE(f.knopf->Name());
        ASSERT_TRUE(rt::input::Click(h.cmdVieleck));
        EXPECT_EQ(h.cmdVieleck.Caption(), "7");
        h.PolyLineErsterPunkt = false;
        const int32_t vorher = UndoFigurZaehler;
        ASSERT_TRUE(rt::input::Click(*f.knopf));
        EXPECT_EQ(h.cmdVieleck.Caption(), "");
        EXPECT_EQ(UndoFigurZaehler, vorher + f.snapshots);
        if (f.knopf == &h.optPolyLine) {
            EXPECT_TRUE(h.PolyLineErsterPunkt);
        }
    }
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(PolygonTool, CornersOfARegularPolygon) {
    FrmHaupt& h = frmHaupt;
    auto ecken = [] {
        std::vector<std::pair<long, long>> e;
        for (long k = 1; k <= static_cast<long>(VieleckEcken(0, 0)); ++k)
            e.emplace_back(std::lround(VieleckEcken(k, 0)), std::lround(VieleckEcken(k, 1)));
        return e;
    };
    using E = std::vector<std::pair<long, long>>;
    h.Eckzahl = 4;
    h.EckStartX = 0, h.EckStartY = 0, h.EckZielX = 1000, h.EckZielY = 0;
    h.ueberlappZahl = 0;
    h.VieleckKoordinaten();
    EXPECT_EQ(ecken(), (E{{1000, 0}, {0, 1000}, {-1000, 0}, {0, -1000}, {1000, 0}}));
    h.ueberlappZahl = 2;
    h.VieleckKoordinaten();
    EXPECT_EQ(ecken(), (E{{1000, 0}, {0, 1000}, {-1000, 0}, {0, -1000}, {1000, 0}, {0, 1000}, {-1000, 0}}));
    // Corner 1 lies on the release point.
    h.EckStartX = -500, h.EckStartY = 0, h.EckZielX = 500, h.EckZielY = 1000;
    h.Eckzahl = 6;
    h.ueberlappZahl = 0;
    h.VieleckKoordinaten();
    EXPECT_NEAR(VieleckEcken(1, 0), 500, 1e-3);
    EXPECT_NEAR(VieleckEcken(1, 1), 1000, 1e-3);
    // An overlap past the store gives 2020 corners; a fraction is cut to a whole number.
    h.ueberlappZahl = 3000;
    h.VieleckKoordinaten();
    EXPECT_EQ(VieleckEcken(0, 0), 2020);
    h.ueberlappZahl = 1.7;
    h.VieleckKoordinaten();
    EXPECT_EQ(VieleckEcken(0, 0), 8);
}

} // namespace
