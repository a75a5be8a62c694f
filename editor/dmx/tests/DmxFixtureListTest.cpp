// The fixture list on the DMX window: the display column, selecting with plain, Ctrl and Shift
// clicks, adding from a file, deleting, scrolling.
#include "editor/dmx/tests/DmxGeraeteFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace dmxtest;

class DmxGeraeteliste : public DmxGeraeteFenster {
protected:
    void SetUp() override {
        DmxGeraeteFenster::SetUp();
        PanelZeigen();
    }
    // A right press on icon i; the release goes to icon 1, since a deletion rebuilds the column
    // and icon i is then another control.
    static void Loeschklick(int i) {
        ASSERT_TRUE(rt::input::MouseDown(frmDMX.DMXGeraetIcon(i), rt::vbRightButton, 0, 5, 5));
        ASSERT_TRUE(rt::input::MouseUp(frmDMX.DMXGeraetIcon(1), rt::vbRightButton, 0, 5, 5));
    }
    static std::vector<bool> Fett() {
        std::vector<bool> v;
        for (int i = 1; i <= frmDMX.lblName2.UBound(); ++i) v.push_back(frmDMX.lblName2(i).FontBold());
        return v;
    }
};

TEST_F(DmxGeraeteliste, EntriesFormOneColumnWithTheirIconsAndNames) {
    DmxGeraet a = Geraet("A", 1), b = Geraet("B", 2);
    b.Icon(3, 4) = gfx::RGB(10, 20, 30);
    Liste({a, b});
    ASSERT_EQ(frmDMX.DMXGeraetIcon.UBound(), 2);
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const auto& oben = frmDMX.DMXGeraetIcon(i - 1);
        EXPECT_EQ(frmDMX.DMXGeraetIcon(i).Left(), oben.Left());
        EXPECT_EQ(frmDMX.DMXGeraetIcon(i).Top(), oben.Top() + oben.Height());
        EXPECT_EQ(frmDMX.lblName2(i).Top(), frmDMX.DMXGeraetIcon(i).Top());
        EXPECT_TRUE(frmDMX.DMXGeraetIcon(i).Visible());
        EXPECT_TRUE(frmDMX.lblName2(i).Visible());
    }
    EXPECT_EQ(frmDMX.DMXGeraetIcon(2).Point(3, 4), gfx::RGB(10, 20, 30));
    EXPECT_EQ(frmDMX.DMXGeraetIcon(1).Point(3, 4), 0);
    EXPECT_FALSE(frmDMX.DMXGeraetIcon(0).Visible());

    ASSERT_TRUE(rt::input::ScrollTo(frmDMX.scrFrameScroll, 1000));
    EXPECT_NEAR(frmDMX.Frame4.Top(), -1000, 1e-6);
}

// A list longer than the column's design height: the bar's end shows its last entry. A shorter
// list gives the column its design height back, and the bar its design steps.
TEST_F(DmxGeraeteliste, TheBarsEndShowsTheLastEntryOfALongList) {
    for (int anzahl : {46, 60, 150}) {
        SCOPED_TRACE(anzahl);
        std::vector<DmxGeraet> geraete;
        for (int i = 1; i <= anzahl; ++i) geraete.push_back(Geraet("G" + std::to_string(i), i));
        Liste(geraete);
        ASSERT_TRUE(rt::input::ScrollTo(frmDMX.scrFrameScroll, 32767));
        const rt::PictureBox& letztes = frmDMX.DMXGeraetIcon(anzahl);
        const double oben = frmDMX.Frame4.Top() + letztes.Top();
        EXPECT_GE(oben, 0);
        EXPECT_LE(oben + letztes.Height(), frmDMX.Frame6.Height());
    }
    Liste({Geraet("A", 1)});
    EXPECT_EQ(frmDMX.Frame4.Height(), kGeraeteSpalteHoehe);
    ASSERT_TRUE(rt::input::ScrollTo(frmDMX.scrFrameScroll, 1000));
    EXPECT_NEAR(frmDMX.Frame4.Top(), -1000, 1e-6);
}

// Click 1, Ctrl 3, Ctrl 1: entries 1, 3, 1, names 1 and 3 bold, the panel laid out for the last
// one selected.
TEST_F(DmxGeraeteliste, PlainAndCtrlClicksBuildTheSelectionInOrder) {
    Liste({Geraet("Eins", 1, 1), Geraet("Zwei", 5, 2), Geraet("Drei", 9, 3), Geraet("Vier", 13)});
    Klick(1);
    Klick(3, rt::vbCtrlMask);
    EXPECT_EQ(frmDMX.lblName.Caption(), "Drei");
    Klick(1, rt::vbCtrlMask);
    EXPECT_EQ(Auswahl(), std::vector<int>({1, 3, 1}));
    EXPECT_EQ(Fett(), std::vector<bool>({true, false, true, false}));
    EXPECT_EQ(frmDMX.lblName.Caption(), "Eins");
    EXPECT_TRUE(frmDMX.scrIntelligentDMXWert(0).Visible());
    EXPECT_FALSE(frmDMX.scrIntelligentDMXWert(1).Visible());

    // A plain click starts again.
    Klick(2);
    EXPECT_EQ(Auswahl(), std::vector<int>({2}));
    EXPECT_EQ(Fett(), std::vector<bool>({false, true, false, false}));
}

TEST_F(DmxGeraeteliste, ACtrlClickRightAfterTheLoadKeepsEntryZero) {
    Liste({Geraet("Eins", 1), Geraet("Zwei", 5)});
    Klick(2, rt::vbCtrlMask);
    EXPECT_EQ(Auswahl(), std::vector<int>({0, 2}));
}

// Shift (or Alt) keeps the selection but lays the panel out again.
TEST_F(DmxGeraeteliste, OtherModifiersKeepTheSelectionAndRefill) {
    Liste({Geraet("Eins", 1), Geraet("Zwei", 5)});
    Klick(1);
    DmxGeraete(1).GeraeteName = "Umbenannt";
    for (int shift : {rt::vbShiftMask, 4, rt::vbShiftMask | rt::vbCtrlMask}) {
        SCOPED_TRACE(shift);
        frmDMX.lblName.SetCaption("");
        Klick(2, shift);
        EXPECT_EQ(Auswahl(), std::vector<int>({1}));
        EXPECT_EQ(frmDMX.lblName.Caption(), "Umbenannt");
    }
}

TEST_F(DmxGeraeteliste, AHundredSelectedTakeNoMore) {
    Liste({Geraet("Eins", 1), Geraet("Zwei", 5)});
    Klick(1);
    for (int k = 2; k <= 100; ++k) Klick(2, rt::vbCtrlMask);
    ASSERT_EQ(GeraeteAuswahlAnzahl, 100);
    Klick(1, rt::vbCtrlMask);
    EXPECT_EQ(GeraeteAuswahlAnzahl, 100);
    EXPECT_EQ(GeraeteAuswahl(100), 2);
}

// Added to three fixtures: index 4, below the third entry, the only one selected.
TEST_F(DmxGeraeteliste, AFixtureAddedFromAFileBecomesTheLastEntryAndTheSelection) {
    Liste({Geraet("Eins", 1), Geraet("Zwei", 5), Geraet("Drei", 9)});
    Klick(1);
    Klick(2, rt::vbCtrlMask);
    DmxGeraet neu = Geraet("Neu", 20, 2);
    neu.Icon(0, 0) = gfx::RGB(255, 0, 0);
    Schreiben(Datei("neu.ger"), DmxGeraetBytes(neu));
    rt::Dialogs::respond(rt::Answer::File(Datei("neu.ger")));
    Knopf(frmDMX.cmdAdDmxGeraet);
    ASSERT_EQ(DmxGeraete.UBound(), 4);
    EXPECT_EQ(DmxGeraetBytes(DmxGeraete(4)), DmxGeraetBytes(neu));
    EXPECT_EQ(Auswahl(), std::vector<int>({4}));
    EXPECT_EQ(Angezeigt(), std::vector<std::string>({"Eins", "Zwei", "Drei", "Neu"}));
    EXPECT_EQ(frmDMX.DMXGeraetIcon(4).Top(), frmDMX.DMXGeraetIcon(3).Top() + frmDMX.DMXGeraetIcon(3).Height());
    EXPECT_EQ(frmDMX.DMXGeraetIcon(4).Point(0, 0), gfx::RGB(255, 0, 0));
    const auto& dialog = rt::Dialogs::Shown().back();
    EXPECT_EQ(dialog.defaultText, "");

    // A cancelled dialog adds nothing; a damaged file adds nothing and keeps the selection.
    rt::Dialogs::respond(rt::Answer::Cancel());
    Knopf(frmDMX.cmdAdDmxGeraet);
    Schreiben(Datei("kaputt.ger"), DmxGeraetBytes(neu).substr(0, 11670));
    rt::Dialogs::respond(rt::Answer::File(Datei("kaputt.ger")));
    rt::Dialogs::respond(rt::vbOK, Text(1862));
    Knopf(frmDMX.cmdAdDmxGeraet);
    EXPECT_EQ(DmxGeraete.UBound(), 4);
    EXPECT_EQ(Angezeigt().size(), 4u);
    EXPECT_EQ(Auswahl(), std::vector<int>({4}));
}

// Deleting 2 of 4: 3 and 4 become 2 and 3; No changes nothing; the selection is kept, and the
// uses of an entry past the end skip it.
TEST_F(DmxGeraeteliste, ARightClickDeletesAfterYesAndTheStaleSelectionIsSkipped) {
    Liste({Geraet("Eins", 1, 1), Geraet("Zwei", 5), Geraet("Drei", 9), Geraet("Vier", 13, 2)});
    Klick(4);
    rt::Dialogs::respond(rt::vbNo, Text(469) + "Zwei");
    Loeschklick(2);
    EXPECT_EQ(Angezeigt(), std::vector<std::string>({"Eins", "Zwei", "Drei", "Vier"}));

    rt::Dialogs::respond(rt::vbYes, Text(469) + "Zwei");
    Loeschklick(2);
    ASSERT_EQ(DmxGeraete.UBound(), 3);
    EXPECT_EQ(DmxGeraete(2).GeraeteName, "Drei");
    EXPECT_EQ(DmxGeraete(3).GeraeteName, "Vier");
    EXPECT_EQ(Angezeigt(), std::vector<std::string>({"Eins", "Drei", "Vier"}));
    EXPECT_EQ(frmDMX.DMXGeraetIcon.UBound(), 3);
    EXPECT_EQ(Auswahl(), std::vector<int>({4}));

    // Entry 4 no longer exists: refilling, a label click and a slider skip it.
    Klick(1, rt::vbCtrlMask);
    EXPECT_EQ(Auswahl(), std::vector<int>({4, 1}));
    EXPECT_EQ(frmDMX.lblName.Caption(), "Eins");
    Schritt().Wert(1) = 50;
    Druck(frmDMX.lblBeschriftung(0), rt::vbLeftButton);
    EXPECT_EQ(Schritt().Wert(1), -1);
    ASSERT_TRUE(rt::input::ScrollTo(frmDMX.scrIntelligentDMXWert(0), 9));
    EXPECT_EQ(Schritt().Wert(1), 9);
}

TEST_F(DmxGeraeteliste, ClearingEmptiesListDisplayAndWorkingCopyButNotTheSelection) {
    Liste({Geraet("Eins", 1), Geraet("Zwei", 5)});
    DmxGeraete(0).GeraeteName = "Arbeitskopie";
    Klick(2);
    Knopf(frmDMX.cmdClearGeraeteliste);
    EXPECT_EQ(DmxGeraete.UBound(), 0);
    EXPECT_EQ(DmxGeraete(0).GeraeteName, "");
    EXPECT_EQ(frmDMX.DMXGeraetIcon.UBound(), 0);
    EXPECT_EQ(frmDMX.lblName2.UBound(), 0);
    EXPECT_EQ(Auswahl(), std::vector<int>({2}));
}

} // namespace
