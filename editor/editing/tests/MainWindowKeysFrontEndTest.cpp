// Keys typed into the main window through the Qt front-end while one of its buttons has the
// focus: the editing shortcuts and the banks reach the global key handler, and the space bar
// held on "Frame loeschen" deletes one frame per key-down.
#include "MainWindowFrontEndSupport.h"

#include "editor/core/tests/FrontEndTestApp.h"
#include "editor/canvas/CanvasView.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/LiveValues.h"
#include "editor/live/TrackEvents.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "frontend/qt/Binder.h"
#include "frontend/qt/FrontEnd.h"
#include "frontend/qt/QtDialogs.h"
#include "platform/forms/Input.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class MainWindowKeysFrontEnd : public editingtest::MainWindowFrontEnd {
protected:
    void SetUp() override {
        MainWindowFrontEnd::SetUp();
        if (HasFatalFailure()) return;
        // As the start-up leaves it: live keys go to the figure lane of track 0, the edited one.
        if (RecordSpuren.UBound() < kLetzteTimelineSpur) RecordSpuren.ReDim(0, kLetzteTimelineSpur);
        RecordSpuren.Clear();
        RecordSpuren(1) = true;
        ResetLiveTrackEvents();
    }
    void TearDown() override {
        RecordSpuren.Clear();
        ResetLiveTrackEvents();
        MainWindowFrontEnd::TearDown();
    }
    // The button's widget, with the focus in the model and on the screen.
    QWidget* Fokus(rt::Control& knopf) {
        EXPECT_TRUE(rt::input::Focus(knopf));
        frontEnd->binder().Flush();
        QWidget* w = frontEnd->binder().WidgetOf(knopf);
        EXPECT_NE(w, nullptr);
        return w;
    }
    static void Runter(QWidget* w, int taste, Qt::KeyboardModifiers mods = {}, const QString& text = {}, bool wiederholt = false) {
        QKeyEvent e(QEvent::KeyPress, taste, mods, text, wiederholt);
        QApplication::sendEvent(w, &e);
    }
    static void Hoch(QWidget* w, int taste, Qt::KeyboardModifiers mods = {}, const QString& text = {}) {
        QKeyEvent e(QEvent::KeyRelease, taste, mods, text);
        QApplication::sendEvent(w, &e);
    }
    // Frame `frame` of figure 1 on the edited track, points `markiert` marked.
    static void Markieren(int32_t frame, const std::vector<int>& markiert) {
        Tracks(EditorSpur).Frame = frame;
        MarkiertePunkte.ReDim(0, static_cast<long>(markiert.size()));
        MarkiertePunkte(0) = static_cast<int16_t>(markiert.size());
        for (std::size_t i = 0; i < markiert.size(); ++i) MarkiertePunkte(static_cast<long>(i + 1)) = static_cast<int16_t>(markiert[i]);
    }
    static long Punktzahl(int32_t frame) { return Figures(1).Frames(frame).Punkte.UBound(); }
    // The live triggers that reached the lanes as (kind, slot).
    static std::vector<std::pair<int, int>> Gespielt() {
        std::vector<std::pair<int, int>> r;
        for (const auto& e : Modul_Global::SpurEventsEmpfangen()) r.emplace_back(e.Art, e.Taste);
        return r;
    }

};

// The focused button is "Neuer Frame"; every key goes through the window's key preview to the
// global handler and on to the editing commands.
TEST_F(MainWindowKeysFrontEnd, EditingShortcutsAndBanksReachTheGlobalHandlerWhileAButtonHasTheFocus) {
    struct Fall {
        const char* was;
        bool hand; // the hand tool selected
        std::vector<int> markiert;
        std::function<void(QWidget*)> tasten;
        std::function<void()> pruefen;
    };
    const Fall faelle[] = {
        {"Delete removes the marked points", false, {2, 3},
         [](QWidget* w) {
             Runter(w, Qt::Key_Delete, {}, QStringLiteral("\x7f"));
             Hoch(w, Qt::Key_Delete, {}, QStringLiteral("\x7f"));
         },
         [] { EXPECT_EQ(Punktzahl(4), 3); }},
        {"Ctrl+A marks every point", false, {},
         [](QWidget* w) {
             Runter(w, Qt::Key_Control, Qt::ControlModifier);
             Runter(w, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
             Hoch(w, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
             Hoch(w, Qt::Key_Control, {});
         },
         [] {
             EXPECT_EQ(MarkiertePunkte(0), 5);
             EXPECT_EQ(Punktzahl(4), 5) << "the button's own key is not the figure's";
         }},
        {"Ctrl+Right with the hand tool moves the marked points", true, {1},
         [](QWidget* w) {
             Runter(w, Qt::Key_Control, Qt::ControlModifier);
             Runter(w, Qt::Key_Right, Qt::ControlModifier);
             Hoch(w, Qt::Key_Right, Qt::ControlModifier);
             Hoch(w, Qt::Key_Control, {});
         },
         [] { EXPECT_EQ(Figures(1).Frames(4).Punkte(1).X, 1004 + 100); }},
        {"F3 held selects bank 3, its release bank 0", false, {},
         [](QWidget* w) {
             Runter(w, Qt::Key_F3);
             EXPECT_EQ(FTastenBank, 3);
             Runter(w, Qt::Key_F3, {}, {}, true);
             EXPECT_EQ(FTastenBank, 3);
             Hoch(w, Qt::Key_F3);
         },
         [] { EXPECT_EQ(FTastenBank, 0); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Figures(1) = MarkierteFigur(5);
        frmHaupt.optHand.SetValue(f.hand);
        RasterWert = 1;
        Markieren(4, f.markiert);
        TasteLoesenIgnorieren = false;
        FTastenBank = 0;
        QWidget* knopf = Fokus(frmHaupt.cmdFrameNeu);
        ASSERT_EQ(frmHaupt.ActiveControl(), &frmHaupt.cmdFrameNeu);
        f.tasten(knopf);
        f.pruefen();
        EXPECT_FALSE(StrgGedrueckt);
    }
}

// Holding the space bar on the focused "Frame loeschen": the press and two repeats delete three
// frames, the release none; another press deletes the next, and the last frame stays.
TEST_F(MainWindowKeysFrontEnd, HeldSpaceOnFrameLoeschenDeletesOneFramePerKeyDown) {
    frmHaupt.scrFrame.SetValue(1);
    Tracks(EditorSpur).Frame = 0;
    QWidget* knopf = Fokus(frmHaupt.cmdLoescheFrame);
    const QString leer = QStringLiteral(" ");
    Runter(knopf, Qt::Key_Space, {}, leer);
    Runter(knopf, Qt::Key_Space, {}, leer, true);
    Runter(knopf, Qt::Key_Space, {}, leer, true);
    EXPECT_EQ(Marken(1), (std::vector<int>{1003, 1004}));
    Hoch(knopf, Qt::Key_Space, {}, leer);
    EXPECT_EQ(Marken(1), (std::vector<int>{1003, 1004})) << "the release deletes nothing";
    Runter(knopf, Qt::Key_Space, {}, leer);
    Hoch(knopf, Qt::Key_Space, {}, leer);
    Runter(knopf, Qt::Key_Space, {}, leer);
    Hoch(knopf, Qt::Key_Space, {}, leer);
    EXPECT_EQ(Marken(1), std::vector<int>{1004});
    EXPECT_EQ(frmHaupt.cmdLoescheFrame.Value(), rt::vbUnchecked);
    EXPECT_EQ(UndoFigurZaehler, 5) << "one snapshot per key-down";
    EXPECT_EQ(Tracks(EditorSpur).Figur, 1) << "the space bar is the button's: no live key replaced the figure";
    EXPECT_TRUE(Gespielt().empty());
}

// Keys the focused control takes as its own stay its own: digits and Delete typed into the
// grid box edit the box, not the figure, and play nothing; on a button a letter is a live key.
// With the figure list focused, an arrow steps it once.
TEST_F(MainWindowKeysFrontEnd, KeysTypedIntoABoxAreTheBoxsAndTheFigureListStepsOnce) {
    Markieren(4, {2});
    QWidget* raster = Fokus(frmHaupt.txtRaster);
    ASSERT_EQ(frmHaupt.txtRaster.SelLength(), static_cast<long>(frmHaupt.txtRaster.Text().size())) << "selected on focus";
    for (QString z : {"2", "5"}) {
        Runter(raster, z.at(0).unicode(), {}, z);
        Hoch(raster, z.at(0).unicode(), {}, z);
    }
    Runter(raster, Qt::Key_Backspace, {}, QStringLiteral("\b"));
    Hoch(raster, Qt::Key_Backspace, {}, QStringLiteral("\b"));
    Runter(raster, Qt::Key_Delete, {}, QStringLiteral("\x7f"));
    Hoch(raster, Qt::Key_Delete, {}, QStringLiteral("\x7f"));
    EXPECT_EQ(frmHaupt.txtRaster.Text(), "2");
    EXPECT_EQ(MarkiertePunkte(0), 1) << "Delete in the box deletes no marked point";
    EXPECT_EQ(Punktzahl(4), 5);
    EXPECT_EQ(Tracks(EditorSpur).Figur, 1);
    EXPECT_TRUE(Gespielt().empty()) << "typing into the box plays no live key";

    QWidget* knopf = Fokus(frmHaupt.cmdFrameNeu);
    Runter(knopf, Qt::Key_B, {}, QStringLiteral("b"));
    Hoch(knopf, Qt::Key_B, {}, QStringLiteral("b"));
    EXPECT_EQ(Gespielt(), (std::vector<std::pair<int, int>>{{143, 66}, {127, 66}})) << "a live key on the selected lane";

    Figures(1) = MarkierteFigur(5);
    Tracks(EditorSpur).Figur = 1;
    frmHaupt.lstFiguren.SetListIndex(0);
    QWidget* liste = Fokus(frmHaupt.lstFiguren);
    Runter(liste, Qt::Key_Right);
    Hoch(liste, Qt::Key_Right);
    EXPECT_EQ(frmHaupt.lstFiguren.ListIndex(), 1);
    Runter(liste, Qt::Key_Left);
    Hoch(liste, Qt::Key_Left);
    EXPECT_EQ(frmHaupt.lstFiguren.ListIndex(), 0);
}

// The grid value typed into the Grid box and confirmed with Enter: the box keeps it and hands
// the focus on to the canvas; the Enter starts no timeline show and no laser output, with or
// without Ctrl. The Grid combo box takes Ctrl+A and two digits in their order, and its Enter
// starts nothing either. On the figure list, where no control takes it, Enter is the timeline's
// Play.
TEST_F(MainWindowKeysFrontEnd, EnterConfirmsTheGridBoxesAndNeverStartsTheShow) {
    LoadShippedTexts();  // the run states are captions
    ASSERT_FALSE(HasFatalFailure());
    frmHaupt.cmdPlay.SetCaption(MessageTable(Sprache, 61));
    // Output is off, told apart from on: Play then arms the laser start, which the checks see.
    ASSERT_TRUE(ausgabe::Aus());
    ASSERT_FALSE(ausgabe::Laeuft());
    frmSequenzer.mnuLaserAutomatik.SetChecked(true);
    const auto nichtsGestartet = [] {
        EXPECT_FALSE(TimelineSpielt) << "no timeline show";
        EXPECT_FALSE(frmHaupt.tmrLaserausgabeStart.Enabled()) << "no laser start armed";
        EXPECT_TRUE(ausgabe::Aus());
    };
    const QString enter = QStringLiteral("\r");
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ControlModifier}}) {
        SCOPED_TRACE(mods == Qt::ControlModifier ? "Ctrl+Enter" : "Enter");
        QWidget* raster = Fokus(frmHaupt.txtRaster);
        for (QString z : {"2", "5"}) {
            Runter(raster, z.at(0).unicode(), {}, z);
            Hoch(raster, z.at(0).unicode(), {}, z);
        }
        if (mods) Runter(raster, Qt::Key_Control, Qt::ControlModifier);
        Runter(raster, Qt::Key_Return, mods, enter);
        Hoch(raster, Qt::Key_Return, mods, enter);
        if (mods) Hoch(raster, Qt::Key_Control, {});
        EXPECT_EQ(frmHaupt.txtRaster.Text(), "25");
        EXPECT_EQ(RasterWert, 25.0f);
        if (!mods) {
            EXPECT_EQ(frmHaupt.ActiveControl(), &frmHaupt.picFigur) << "the box's own Enter moved on to the canvas";
        }
        nichtsGestartet();
    }

    // The presets as the start-up lists them; "50" is one of them, "2" is none.
    frmHaupt.ComboRaster.Clear();
    for (const char* r : {"0.01", "0.1", "1", "5", "10", "20", "25", "50", "75", "100", "250"}) frmHaupt.ComboRaster.AddItem(r);
    frmHaupt.ComboRaster.SetText("50");
    ASSERT_EQ(frmHaupt.ComboRaster.ListIndex(), 7);
    QWidget* combo = Fokus(frmHaupt.ComboRaster);
    Runter(combo, Qt::Key_Control, Qt::ControlModifier);
    Runter(combo, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    Hoch(combo, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    Hoch(combo, Qt::Key_Control, {});
    EXPECT_EQ(frmHaupt.ComboRaster.SelLength(), 2) << "Ctrl+A selects the whole text";
    for (QString z : {"2", "5"}) {
        Runter(combo, z.at(0).unicode(), {}, z);
        Hoch(combo, z.at(0).unicode(), {}, z);
        frontEnd->binder().Flush();  // the widget shows each digit before the next comes
    }
    EXPECT_EQ(frmHaupt.ComboRaster.Text(), "25") << "the digits in the order typed";
    Runter(combo, Qt::Key_Return, {}, enter);
    Hoch(combo, Qt::Key_Return, {}, enter);
    nichtsGestartet();
    EXPECT_TRUE(Gespielt().empty()) << "nothing typed played a live key";

    frmHaupt.lstFiguren.SetListIndex(0);
    QWidget* liste = Fokus(frmHaupt.lstFiguren);
    Runter(liste, Qt::Key_Return, {}, enter);
    Hoch(liste, Qt::Key_Return, {}, enter);
    EXPECT_TRUE(TimelineSpielt) << "Enter on the figure list is the timeline's Play";
    EXPECT_TRUE(frmHaupt.tmrLaserausgabeStart.Enabled()) << "with the laser automatic, the laser start";
    frmSequenzer.Anhalten__Click();
    EXPECT_FALSE(TimelineSpielt);
}

} // namespace
