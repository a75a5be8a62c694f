// The marked-point commands: cut, copy, paste, erase, colour change and the rotate caption.
#include "EditingTestSupport.h"

#include "editor/shell/Startup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PointEdit : public editingtest::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // The edited frame: points 1 … 5 at X = 100·i with colour i and status i; element 0 apart.
        Frame(5);
        formOptionen.checkPruefeFigurenPfadEnde.SetValue(rt::vbChecked);
        formOptionen.checkWriteUndos.SetValue(rt::vbChecked);
        FrameZwischenablage.Erase();
        frmHaupt.optHand.SetBackColor(rt::vbWhite);
    }
    static void Frame(long n) {
        auto& p = Figures(1).Frames(0).Punkte;
        p.ReDim(0, n);
        p(0) = LaserPoint{-1, -1, 9, 9};
        for (long i = 1; i <= n; ++i)
            p(i) = LaserPoint{static_cast<int16_t>(100 * i), static_cast<int16_t>(i), static_cast<int32_t>(i), static_cast<uint8_t>(i)};
    }
    static vb::VBArray<LaserPoint>& Punkte() { return Figures(1).Frames(0).Punkte; }
    // Point X / 100 of points 1 … n of a point list.
    static std::vector<int> Xe(const vb::VBArray<LaserPoint>& p) {
        std::vector<int> x;
        for (long i = 1; i <= p.UBound(); ++i) x.push_back(p(i).X / 100);
        return x;
    }
    // A scripted click on the command's box (the unticking's own Click included).
    static void Klick(int index) { frmHaupt.cmdDo(index).SetValue(rt::vbChecked); }
};

TEST_F(PointEdit, CutTakesTheMarkedPointsInMarkingOrderAndRemovesEachOnce) {
    struct Fall {
        std::vector<int16_t> markiert;
        std::vector<int> bleibt, ablage;
    };
    for (const Fall& f : {Fall{{4, 2}, {1, 3, 5}, {4, 2}}, Fall{{3, 3}, {1, 2, 4, 5}, {3, 3}}}) {
        Frame(5);
        Markieren(f.markiert);
        const int32_t vorher = UndoFigurZaehler;
        Klick(1);
        EXPECT_EQ(UndoFigurZaehler, vorher + 1) << "one snapshot: the unticking's Click does nothing";
        EXPECT_EQ(frmHaupt.cmdDo(1).Value(), rt::vbUnchecked);
        EXPECT_EQ(Xe(Punkte()), f.bleibt);
        EXPECT_EQ(Punkte()(0), (LaserPoint{-1, -1, 9, 9})) << "element 0 stays";
        ASSERT_EQ(FrameZwischenablage.UBound(), 0);
        EXPECT_EQ(Xe(FrameZwischenablage(0).Punkte), f.ablage);
        EXPECT_EQ(FrameZwischenablage(0).Punkte(1).Status, f.ablage[0]) << "whole points are copied";
        EXPECT_EQ(Markiert(), std::vector<int>{});
        EXPECT_TRUE(frmHaupt.cmdDo(0).Enabled());
    }
    // A point that carries -2 of its own is no deletion mark.
    Frame(5);
    Punkte()(5).Farbe = -2;
    Markieren({1});
    Klick(1);
    EXPECT_EQ(Xe(Punkte()), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(Punkte()(4).Farbe, -2);
    // Erasing removes the marks in the same way and writes no snapshot.
    Markieren({2, 4});
    const int32_t vorher = UndoFigurZaehler;
    Klick(100);
    EXPECT_EQ(Xe(Punkte()), (std::vector<int>{2, 4}));
    EXPECT_EQ(UndoFigurZaehler, vorher);
}

TEST_F(PointEdit, PasteAppendsTheClipboardMarkedWithTheHandRed) {
    Frame(10);
    Markieren({2, 5, 7});
    Klick(4);
    EXPECT_EQ(Markiert(), std::vector<int>{}) << "copy clears the marks";
    EXPECT_EQ(Xe(FrameZwischenablage(0).Punkte), (std::vector<int>{2, 5, 7}));
    EXPECT_EQ(Punkte().UBound(), 10);
    for (int runde = 0; runde < 2; ++runde) {
        const int32_t vorher = UndoFigurZaehler;
        Klick(0);
        EXPECT_EQ(UndoFigurZaehler, vorher + 1);
        const long erste = 11 + 3 * runde;
        ASSERT_EQ(Punkte().UBound(), erste + 2);
        for (long k = 0; k < 3; ++k) EXPECT_EQ(Punkte()(erste + k), FrameZwischenablage(0).Punkte(k + 1));
        EXPECT_EQ(Markiert(), (std::vector<int>{static_cast<int>(erste), static_cast<int>(erste + 1), static_cast<int>(erste + 2)}));
        EXPECT_EQ(frmHaupt.optHand.BackColor(), 255);
    }
    // After a frame copy the points of its first frame are pasted.
    FrameBereichA = 2;
    FrameBereichB = 3;
    Figures(1).Frames(2).Punkte(1).X = 4200;
    frmHaupt.FramesKopieren();
    Klick(0);
    EXPECT_EQ(Punkte()(17).X, 4200);
    EXPECT_EQ(Punkte().UBound(), 19) << "frame 2 holds three points";
}

TEST_F(PointEdit, CutWithNothingMarkedEmptiesTheClipboardAndCopyAndEraseDoNothing) {
    Markieren({3});
    Klick(4);
    ASSERT_TRUE(frmHaupt.cmdDo(0).Enabled());
    // Copy and erase without marks: nothing at all.
    Klick(4);
    Klick(100);
    EXPECT_EQ(Xe(FrameZwischenablage(0).Punkte), (std::vector<int>{3}));
    EXPECT_EQ(Punkte().UBound(), 5);
    EXPECT_EQ(UndoFigurZaehler, 0);
    // Cut without marks: a snapshot, an empty clipboard, the paste controls off.
    Klick(1);
    EXPECT_EQ(UndoFigurZaehler, 1);
    ASSERT_EQ(FrameZwischenablage.UBound(), 0);
    EXPECT_EQ(FrameZwischenablage(0).Punkte.UBound(), 0);
    EXPECT_EQ(Punkte().UBound(), 5);
    for (bool an : {frmHaupt.cmdDo(0).Enabled(), frmHaupt.mnuFramesEinfuegen.Enabled(), frmHaupt.mnuFramesDazuAddieren.Enabled()})
        EXPECT_FALSE(an);
    // Pasting the empty clipboard changes no point and marks none.
    Klick(0);
    EXPECT_EQ(Punkte().UBound(), 5);
    EXPECT_EQ(Markiert(), std::vector<int>{});
}

TEST_F(PointEdit, APastePastThePointLimitIsRefusedBeforeAnythingChanges) {
    Markieren({1, 2});
    Klick(4);
    Frame(32766);
    Markieren({7});
    rt::Dialogs::respond(rt::vbOK, "M1952");
    Klick(0);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(Punkte().UBound(), 32766);
    EXPECT_EQ(Markiert(), std::vector<int>{7});
    EXPECT_FALSE(EditierenAktiv);
}

TEST_F(PointEdit, ColourChangeRecoloursBlankedPointsOnlyWithAlsoBlank) {
    FrmHaupt& h = frmHaupt;
    for (long farbe = 0; farbe <= 8; ++farbe) Farbtabelle(farbe, 0) = farbe == 0 ? 0 : 255;
    Punkte()(2).Farbe = 0;
    Punkte()(5).Farbe = 0;  // the path already ends dark
    h.Farbe = 7.5;          // halves to the even number
    Markieren({1, 2});
    h.AlsoBlank = false;
    Klick(2);
    EXPECT_EQ(Punkte()(1).Farbe, 8);
    EXPECT_EQ(Punkte()(2).Farbe, 0);
    EXPECT_EQ(Markiert(), (std::vector<int>{1, 2})) << "the marks stay";
    EXPECT_EQ(UndoFigurZaehler, 0);
    // With AlsoBlank every marked point takes the colour and the path-end check runs: the
    // last point is lit now, so it asks.
    Markieren({2, 5});
    h.AlsoBlank = true;
    rt::Dialogs::respond(rt::vbNo, MessageTable(Sprache, 1256));
    Klick(2);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(Punkte()(2).Farbe, 8);
    EXPECT_EQ(Punkte()(5).Farbe, 8);
    EXPECT_EQ(Punkte().UBound(), 5);
}

TEST_F(PointEdit, TheRotateCaptionTogglesAndPrintsItsHintOnce) {
    FrmHaupt& h = frmHaupt;
    for (int n : {13, 14, 35}) MessageTable.Set(Sprache, n, "T" + std::to_string(n));
    h.cmdDo(3).SetCaption("T13");
    h.picFigur.Cls();
    auto weisse = [&] {
        const gfx::Image& bild = h.picFigur.ScreenImage();
        int n = 0;
        for (int y = 0; y < bild.Height(); ++y)
            for (int x = 0; x < bild.Width(); ++x) n += gfx::FromPixel(bild.At(x, y)) == 0xFFFFFF;
        return n;
    };
    const int vorher = weisse();
    Klick(3);
    EXPECT_EQ(h.cmdDo(3).Caption(), "T14");
    EXPECT_GT(weisse(), vorher) << "text 35 printed in white";
    Klick(3);
    EXPECT_EQ(h.cmdDo(3).Caption(), "T13");
}

} // namespace
