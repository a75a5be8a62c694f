// The desk of the DMX window on a simulated DMX device: the channel slider bank and its
// one-time creation, the master, the step editing commands and the clipboard.
#include "editor/dmx/DmxMacroFile.h"
#include "editor/dmx/tests/DmxFixture.h"
#include "editor/dmx/DmxMacroFile.h"
#include "editor/live/TrackEvents.h"
#include "editor/live/frmZuordnen_TasteDruecken.h"
#include "platform/forms/CommPort.h"
#include "platform/forms/Input.h"
#include "editor/core/INI_Schreiben_Lesen.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <string>
#include <vector>

namespace {

using namespace dmxtest;

class DmxDesk : public DmxPlayback {
protected:
    void SetUp() override {
        DmxPlayback::SetUp();
        MessageTable.Set(0, 1881, "Ein Makro hat h\xF6" "chstens 32768 Schritte.");
        MessageTable.Set(1, 1881, "A macro holds at most 32768 steps.");
        DmxSchrittAblage.Erase();
        frmHaupt.checkTurbo.SetValue(rt::vbUnchecked);
        frmDMX.scrMulti.SetValue(0);
        frmDMX.Show();
        rt::input::SetWindowState(frmDMX, rt::vbNormal);
        ASSERT_EQ(frmDMX.scrDMX.Count(), 50);
        frmDMX.scrMulti.SetMax(11);
    }
    void TearDown() override {
        frmHaupt.checkTurbo.SetValue(rt::vbUnchecked);
        DmxSchrittAblage.Erase();
        DmxPlayback::TearDown();
    }
    // Channel 1 of each step of the current macro (-1 not set).
    static std::vector<int> Kanal1(long p) {
        std::vector<int> v;
        for (long i = 0; i <= DmxMakros(p).Schritte.UBound(); ++i) v.push_back(DmxMakros(p).Schritte(i).Wert(1));
        return v;
    }
    static void Klick(rt::CheckBox& k) { k.SetValue(rt::vbChecked); }
};

// ---- editing --------------------------------------------------------------------------------

TEST_F(DmxDesk, DeleteCutCopyAndPasteKeepTheStepOrder) {
    Makro(4, 5, {0, 1, 2, 3, 4});
    Waehle(4);
    frmDMX.scrStep.SetValue(2);
    ASSERT_EQ(AktuellerSchritt, 2);
    Klick(frmDMX.cmdLoescheFrame);
    EXPECT_EQ(Kanal1(4), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(frmDMX.cmdPlay.Caption(), kLaeuft);

    // Copy step 0 of 0 … 2, paste at step 1: 0, clip, old 1, old 2; the clipboard stays.
    frmDMX.cmdPlay.SetCaption(kGestoppt);
    Makro(5, 3, {10, 11, 12});
    Waehle(5);
    Klick(frmDMX.cmdDo(4));
    DmxMakros(5).Schritte(0).Wert(1) = 99;  // the clipboard holds a copy, not the step
    frmDMX.scrStep.SetValue(1);
    Klick(frmDMX.cmdDo(0));
    EXPECT_EQ(Kanal1(5), (std::vector<int>{99, 10, 11, 12}));
    ASSERT_TRUE(DmxSchrittAblage.IsDimensioned());
    EXPECT_EQ(DmxSchrittAblage(0).Wert(1), 10);

    // Cut = copy + delete: the cut step is in the clipboard, gone from the macro.
    Makro(4, 3, {20, 21, 22});
    Waehle(4);
    frmDMX.scrStep.SetValue(1);
    Klick(frmDMX.cmdDo(1));
    EXPECT_EQ(Kanal1(4), (std::vector<int>{20, 22}));
    EXPECT_EQ(DmxSchrittAblage(0).Wert(1), 21);
}

TEST_F(DmxDesk, DeletingTheOnlyStepChangesNothingButShowsTheRunningCaption) {
    Makro(4, 1, {42});
    Waehle(4);
    Klick(frmDMX.cmdLoescheFrame);
    EXPECT_EQ(Kanal1(4), (std::vector<int>{42}));
    EXPECT_EQ(frmDMX.cmdPlay.Caption(), kLaeuft);
}

TEST_F(DmxDesk, PasteWithoutAClipboardAndGrowthPastTheLimitAreRefused) {
    Makro(4, 2, {1, 2});
    Waehle(4);
    Klick(frmDMX.cmdDo(0));  // nothing copied yet
    EXPECT_EQ(Kanal1(4), (std::vector<int>{1, 2}));

    // A full macro: append, insert and paste are refused with our box, the steps stay.
    DmxMacro& voll = Makro(5, 1, {7});
    voll.Schritte.ReDimPreserve(0, kDmxMaxSchritte - 1);
    Waehle(5);
    Klick(frmDMX.cmdDo(4));
    for (rt::CheckBox* k : {&frmDMX.cmdAddStep, &frmDMX.cmdInsertFrame, &frmDMX.cmdDo(0)}) {
        rt::Dialogs::respond(rt::vbOK, "A macro holds at most 32768 steps.");
        Klick(*k);
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(DmxMakros(5).Schritte.UBound(), kDmxMaxSchritte - 1);
    }
}

TEST_F(DmxDesk, InsertAppendAndNewMacro) {
    // Insert at step 0: the empty step is step 0, the slider keeps its place and shows the
    // values of the step that moved to 1 until the next refresh.
    Makro(4, 2, {30, 31});
    Waehle(4);
    ASSERT_EQ(frmDMX.lblValue(1).Caption(), "30");
    Klick(frmDMX.cmdInsertFrame);
    EXPECT_EQ(Kanal1(4), (std::vector<int>{-1, 30, 31}));
    EXPECT_EQ(frmDMX.scrStep.Value(), 0);
    EXPECT_EQ(frmDMX.lblValue(1).Caption(), "30");

    // Append to a one-step macro while output runs: the new step goes out, the timer stays off.
    Makro(5, 1, {50});
    DmxMakros(5).Einstellungen(1) = 100;
    Starten();
    Waehle(5);
    ASSERT_FALSE(frmDMX.tmrStepTimer.Enabled());
    const int vorher = Schreibzugriffe();
    Klick(frmDMX.cmdAddStep);
    EXPECT_EQ(DmxMakros(5).Schritte.UBound(), 1);
    EXPECT_EQ(AktuellerSchritt, 1);
    EXPECT_EQ(frmDMX.scrStep.Value(), 1);
    EXPECT_GT(Schreibzugriffe(), vorher);
    EXPECT_FALSE(frmDMX.tmrStepTimer.Enabled());
    EXPECT_EQ(frmDMX.lblValue(1).Caption(), "");  // the new step sets nothing

    // New macro: position 0, one empty step, time 0, forward, crossfade from the sliders.
    // The selection of position 0 shows its crossfade settings on the sliders first.
    Makro(0, 3, {1, 2, 3});
    DmxMakros(0).Einstellungen(1) = 500;
    DmxMakros(0).Einstellungen(2) = 2;
    DmxMakros(0).Einstellungen(3) = 7;
    DmxMakros(0).Einstellungen(4) = 25;
    Klick(frmDMX.cmdNeu);
    EXPECT_EQ(frmDMX.scrDMXEffect(0).Value(), 7);
    EXPECT_EQ(frmDMX.lstDMXMakro.ListIndex(), 0);
    EXPECT_EQ(AktuellesMakro, 0);
    EXPECT_EQ(Kanal1(0), (std::vector<int>{-1}));
    EXPECT_EQ(DmxMakros(0).Schritte(0).Gesetzt(300), -1);
    EXPECT_EQ(DmxMakros(0).Schritte(0).Flag(512), 255);
    EXPECT_EQ(DmxMakros(0).Einstellungen(1), 0);
    EXPECT_EQ(DmxMakros(0).Einstellungen(2), 0);
    EXPECT_EQ(DmxMakros(0).Einstellungen(3), 7);
    EXPECT_EQ(DmxMakros(0).Einstellungen(4), 25);
}

TEST_F(DmxDesk, TheMenuEntriesRunTheButtons) {
    Makro(4, 3, {0, 1, 2});
    Waehle(4);
    frmDMX.scrStep.SetValue(1);
    ASSERT_TRUE(rt::input::ChooseMenu(frmDMX.mnuKopieren));
    ASSERT_TRUE(rt::input::ChooseMenu(frmDMX.mnuEinfuegen));
    EXPECT_EQ(Kanal1(4), (std::vector<int>{0, 1, 1, 2}));
    ASSERT_TRUE(rt::input::ChooseMenu(frmDMX.mnuNeuerSchritt));
    EXPECT_EQ(DmxMakros(4).Schritte.UBound(), 4);
    frmDMX.scrStep.SetValue(0);
    ASSERT_TRUE(rt::input::ChooseMenu(frmDMX.mnuSchrittLoeschen));
    EXPECT_EQ(DmxMakros(4).Schritte.UBound(), 3);
    rt::Dialogs::respond(rt::Answer::Text("2"), "Seconds per step:");
    ASSERT_TRUE(rt::input::ChooseMenu(frmDMX.mnuSekundenProSchritt));
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(DmxMakros(4).Einstellungen(1), 2000);
}

// ---- sliders --------------------------------------------------------------------------------

TEST_F(DmxDesk, BanksShowTheirChannelsAndUnsetOnesInRed) {
    DmxKanalzahl = 150;
    DmxMacro& m = Makro(4, 1, {});
    m.Schritte(0).Wert(101) = 77;
    m.Schritte(0).Wert(102) = -1;
    Waehle(4);
    frmDMX.scrDMX(2).SetValue(200);  // a user value left on slider 2 before the bank changes
    frmDMX.scrMulti.SetValue(2);
    EXPECT_EQ(frmDMX.lblNummer(1).Caption(), "101");
    EXPECT_EQ(frmDMX.lblNummer(50).Caption(), "150");
    EXPECT_EQ(frmDMX.scrDMX(1).Value(), 77);
    EXPECT_EQ(frmDMX.lblValue(1).Caption(), "77");
    EXPECT_EQ(frmDMX.lblValue(1).BackColor(), gfx::RGB(0, 255, 0));
    EXPECT_EQ(frmDMX.lblValue(2).Caption(), "");
    EXPECT_EQ(frmDMX.lblValue(2).BackColor(), gfx::RGB(255, 0, 0));
    EXPECT_EQ(frmDMX.scrDMX(2).Value(), 200);  // an unset channel leaves its slider
    EXPECT_EQ(m.Schritte(0).Wert(102), -1);
    frmDMX.scrMulti.SetValue(3);
    for (int s : {1, 25, 50}) {
        EXPECT_FALSE(frmDMX.scrDMX(s).Enabled()) << s;
        EXPECT_EQ(frmDMX.lblValue(s).BackColor(), gfx::RGB(150, 150, 150)) << s;
        EXPECT_EQ(frmDMX.lblValue(s).Caption(), "") << s;
        EXPECT_EQ(frmDMX.lblNummer(s).Caption(), "") << s;
    }
    EXPECT_EQ(DmxReglerSperre, 0);
}

TEST_F(DmxDesk, ARefreshSendsNothingAUserMoveStoresAndCrossfades) {
    DmxMacro& m = Makro(4, 1, {40});
    m.Einstellungen(3) = 4;
    m.Einstellungen(4) = 10;
    Waehle(4);
    harness.RunFor(100);
    const int vorher = Schreibzugriffe();
    frmDMX.UpdateScrDMX();
    frmDMX.scrMulti.SetValue(1);
    frmDMX.scrMulti.SetValue(0);
    harness.RunFor(50);
    EXPECT_EQ(Schreibzugriffe(), vorher);
    EXPECT_EQ(m.Schritte(0).Wert(1), 40);

    ASSERT_TRUE(rt::input::ScrollTo(frmDMX.scrDMX(1), 200));
    EXPECT_EQ(m.Schritte(0).Wert(1), 200);
    EXPECT_EQ(frmDMX.AktuellerSchieberegler, 1);
    EXPECT_GT(DmxUeberblendRest, 0);
    ASSERT_TRUE(harness.RunUntil([] { return DmxOut(1) == 200; }, 200));

    // Turbo: no refresh, but the edit is stored and sent.
    frmHaupt.checkTurbo.SetValue(rt::vbChecked);
    m.Schritte(0).Wert(3) = 9;
    frmDMX.UpdateScrDMX();
    EXPECT_NE(frmDMX.lblValue(3).Caption(), "9");
    ASSERT_TRUE(rt::input::ScrollTo(frmDMX.scrDMX(2), 60));
    EXPECT_EQ(m.Schritte(0).Wert(2), 60);
    ASSERT_TRUE(harness.RunUntil([] { return DmxOut(2) == 60; }, 200));
}

TEST_F(DmxDesk, AValueLabelClickUnsetsAndANumberRightPressSendsZero) {
    DmxMacro& m = Makro(4, 1, {120});
    m.Schritte(0).Wert(2) = 80;
    Waehle(4);
    ASSERT_TRUE(harness.RunUntil([] { return DmxOut(1) == 120 && DmxOut(2) == 80; }, 100));
    const int vorher = Schreibzugriffe();
    ASSERT_TRUE(rt::input::Click(frmDMX.lblValue(1)));
    EXPECT_EQ(m.Schritte(0).Wert(1), -1);
    EXPECT_EQ(frmDMX.lblValue(1).BackColor(), gfx::RGB(255, 0, 0));
    harness.RunFor(50);
    EXPECT_EQ(Schreibzugriffe(), vorher);
    EXPECT_EQ(DmxOut(1), 120);

    ASSERT_TRUE(rt::input::MouseDown(frmDMX.lblNummer(2), rt::vbLeftButton, 0, 10, 10));
    rt::input::MouseUp(frmDMX.lblNummer(2), rt::vbLeftButton, 0, 10, 10);
    EXPECT_EQ(m.Schritte(0).Wert(2), 80);
    ASSERT_TRUE(rt::input::MouseDown(frmDMX.lblNummer(2), rt::vbRightButton, 0, 10, 10));
    rt::input::MouseUp(frmDMX.lblNummer(2), rt::vbRightButton, 0, 10, 10);
    EXPECT_EQ(m.Schritte(0).Wert(2), 0);
    ASSERT_TRUE(harness.RunUntil([] { return DmxOut(2) == 0; }, 200));
}

TEST_F(DmxDesk, TheMasterScalesFlaggedChannelsAndIsSaved) {
    std::filesystem::create_directories(TempDir());
    TempPfad = TempDir() + "/";
    OpenDebugLog();
    const std::string altIni = IniDatei;
    IniDatei = Root() + "/master.ini";
    DmxMacro& m = Makro(4, 1, {200});
    m.Schritte(0).Wert(2) = 200;
    m.Schritte(0).Flag(2) = 0;
    m.Einstellungen(3) = 1;
    Waehle(4);
    ASSERT_TRUE(rt::input::ScrollTo(frmDMX.scrMaster, 50));
    EXPECT_DOUBLE_EQ(DmxMaster, 0.5);
    EXPECT_EQ(frmDMX.picMaster.BackColor(), gfx::RGB(127, 127, 127));
    EXPECT_EQ(INI_Schreiben_Lesen::IniGetString("Allgemein", "DMXMaster", ""), "5000");
    IniDatei = altIni;
    ASSERT_TRUE(harness.RunUntil([] { return DmxOut(1) == 100; }, 100));
    EXPECT_EQ(DmxOut(2), 200);
}

// ---- creation pass --------------------------------------------------------------------------

TEST_F(DmxDesk, TheBankIsBuiltOnceInTheNestedResizeAndPlacedInColumns) {
    // The fixture's Show built it: 50 of each, in columns 302.7 wide.
    EXPECT_EQ(frmDMX.ReglerAnzahl, 50);
    for (int i : {1, 2, 50}) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(frmDMX.scrDMX(i).Left(), 15.135 + (i - 1) * 302.7, 1);
        EXPECT_NEAR(frmDMX.scrDMX(i).Width(), 272.43, 1);
        EXPECT_NEAR(frmDMX.lblValue(i).Left(), frmDMX.scrDMX(i).Left(), 1e-9);
        EXPECT_NEAR(frmDMX.Line1(i).X1(), i * 302.7, 1);
        EXPECT_NEAR(frmDMX.Line2(i).X2(), i * 302.7, 1);
        EXPECT_TRUE(frmDMX.scrDMX(i).Visible());
    }
    EXPECT_EQ(frmDMX.AktuellerSchieberegler, 1);
    // Later resizes move nothing.
    const double links = frmDMX.scrDMX(7).Left();
    ASSERT_TRUE(rt::input::ResizeForm(frmDMX, 9000, 6000));
    rt::input::SetWindowState(frmDMX, rt::vbMaximized);
    rt::input::SetWindowState(frmDMX, rt::vbNormal);
    EXPECT_EQ(frmDMX.scrDMX.Count(), 50);
    EXPECT_EQ(frmDMX.scrDMX(7).Left(), links);
}

// Sees how many sliders exist when the window is asked to minimise.
struct DmxMinimierBeobachter : rt::RuntimeObserver {
    DmxMinimierBeobachter() : vorher(rt::SetObserver(this)) {}
    ~DmxMinimierBeobachter() override { rt::SetObserver(vorher); }
    void PropertyChanged(rt::Object& o, rt::Prop p) override {
        if (&o == &frmDMX && p == rt::Prop::WindowState && frmDMX.WindowState() == rt::vbMinimized)
            beimMinimieren.push_back(frmDMX.scrDMX.Count());
        if (vorher) vorher->PropertyChanged(o, p);
    }
    rt::RuntimeObserver* vorher;
    std::vector<int> beimMinimieren;
};

TEST_F(DmxDesk, AFirstPassCreatesNothingTheNestedOneNumbersFromTheBank) {
    // From the normal window state (a restored window) and from the design's minimised one.
    for (const int zustand : {rt::vbNormal, rt::vbMinimized}) {
        SCOPED_TRACE(zustand);
        frmDMX.Unload();
        frmDMX.ReglerAnzahl = 0;
        frmDMX.Load();
        frmDMX.scrMulti.SetValue(2);
        if (zustand == rt::vbNormal) {
            // Restored with a second slider standing by, so that this resize creates nothing.
            rt::Load(frmDMX.scrDMX, 2);
            frmDMX.SetWindowState(rt::vbNormal);
            rt::Unload(frmDMX.scrDMX, 2);
        }
        ASSERT_EQ(frmDMX.scrDMX.Count(), 1);
        ASSERT_EQ(frmDMX.WindowState(), zustand);
        frmDMX.ReglerAnzahl = 0;
        DmxMinimierBeobachter beobachter;
        // One resize: it only sets the count and minimises; the pass that raises builds.
        frmDMX.Form_Resize();
        EXPECT_EQ(frmDMX.ReglerAnzahl, 50);
        ASSERT_EQ(frmDMX.scrDMX.Count(), 50);
        if (zustand == rt::vbNormal) {
            EXPECT_EQ(beobachter.beimMinimieren, std::vector<int>{1});
        }
        EXPECT_EQ(frmDMX.WindowState(), rt::vbMinimized);
        EXPECT_EQ(frmDMX.lblNummer(1).Caption(), "101");
        EXPECT_EQ(frmDMX.lblNummer(50).Caption(), "150");
    }
}

} // namespace

namespace {

// ---- key list -------------------------------------------------------------------------------

class DmxKeyList : public DmxDesk {
protected:
    void SetUp() override {
        DmxDesk::SetUp();
        Ordner = Root() + "/show";
        std::filesystem::create_directories(Ordner);
        frmHaupt.lstDir.SetPath(Ordner);
        // Positions 4 … 7 after the scan the folder change runs.
        MakroDateien({"F1.dmx", "F2.dmx", "F3.dmx", "F4.dmx"});
        Scannen();
        ASSERT_EQ(frmDMX.lstDMXMakro.ListCount(), 8);
        KeyMakro.ReDim(0, 3000);
        for (int sprache : {0, 1}) {
            MessageTable.Set(sprache, 303, "Space cannot carry a DMX macro");
            MessageTable.Set(sprache, 580, "Replace?");
        }
    }
    void TearDown() override {
        DmxTasteZuordnen = false;
        DmxDesk::TearDown();
    }
    std::string Ord() const { return Ordner + "/DMX.ord"; }
    // Four macro files: list positions 4 … 7 after a scan.
    void MakroDateien(std::initializer_list<const char*> namen) {
        for (const char* n : namen) editortest::WriteFile(Ordner + "/" + n, DmxMakroBytes(DmxMakros(0)));
    }
    static void Scannen() {
        frmHaupt.AlterLstDirPfad.clear();
        frmHaupt.lstDir_Change();
    }
    std::string Ordner;
};

TEST_F(DmxKeyList, ANewFolderGetsEmptyLinesAndAKeyIsStoredByItsListText) {
    frmDMX.cmdSaveKeyList.SetValue(rt::vbChecked);
    std::string leer;
    for (int i = 0; i <= 3000; ++i) leer += "####\r\n";
    EXPECT_EQ(editortest::ReadFile(Ord()), leer);

    // Macro 7 on A (65) in bank 2 through the list's pop-up: slot 565, line 566, read back
    // after a re-sort.
    ASSERT_EQ(frmDMX.lstDMXMakro.List(7), "F4.dmx");
    frmDMX.lstDMXMakro.SetListIndex(7);
    FTastenBank = 2;
    // The key reaches the dispatcher as slot 2 × 250 + 65 (the prompt's own key path is the
    // key handlers' business).
    harness.At(harness.NowMs() + 100, [] { Modul_Global::SpurEventAusfuehren(0, kArtTasteGedrueckt, 565, 0); });
    rt::Dialogs::respond(rt::Answer::Choose(frmDMX.mnuZuordnen));
    ASSERT_TRUE(rt::input::MouseDown(frmDMX.lstDMXMakro, rt::vbRightButton, 0, 10, 10));
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_FALSE(DmxTasteZuordnen);
    EXPECT_EQ(KeyMakro(565), 7);
    EXPECT_EQ(editortest::ReadLines(Ord())[565], "F4.dmx");
    FTastenBank = 0;
    MakroDateien({"A.dmx"});
    Scannen();
    ASSERT_EQ(frmDMX.lstDMXMakro.List(8), "F4.dmx");
    EXPECT_EQ(KeyMakro(565), 8);
    for (long z = 0; z <= 3000; ++z)
        if (z != 565) {
            ASSERT_EQ(KeyMakro(z), 0) << z;
        }
}

TEST_F(DmxKeyList, TheSpaceKeyOfBanksZeroAndOneIsRefused) {
    frmDMX.lstDMXMakro.SetListIndex(4);
    for (int bank : {0, 1}) {
        SCOPED_TRACE(bank);
        FTastenBank = static_cast<int16_t>(bank);
        harness.At(harness.NowMs() + 50, [bank] {
            rt::Dialogs::respond(rt::vbOK, "Space cannot carry a DMX macro");
            Modul_Global::SpurEventAusfuehren(0, kArtTasteGedrueckt, 250 * bank + 32, 0);
        });
        frmDMX.cmdKey.SetValue(rt::vbChecked);
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(KeyMakro(32), 0);
        EXPECT_EQ(KeyMakro(282), 0);
    }
    FTastenBank = 0;
}

TEST_F(DmxKeyList, ClearingOneMacroOrAllAndTheDrawnList) {
    KeyMakro(65) = 2;   // the laser-off macro on A
    KeyMakro(316) = 2;  // and on B+F1
    KeyMakro(66) = 5;
    KeyMakro(3 * 250 + 67) = 4;  // C+F3
    if (!TastenNamen.IsDimensioned()) TastenNamen.ReDim(0, 300);
    TastenNamen(67) = "C";
    TastenNamen(66) = "B";

    gfx::Canvas seite(420, 594);
    seite.SetDrawLog(true);
    frmDMX.DMXListeDrucken(seite);
    std::vector<std::string> zeilen;
    bool bank3 = false;
    for (const auto& c : seite.DrawLog()) {
        if (c.call != "Print") continue;
        zeilen.push_back(c.text);
        if (c.text == "F1.dmx <==> Taste:   C+F3") bank3 = c.fontSize > 9.5 && c.fontSize < 10.5;
    }
    const std::string aus = frmDMX.lstDMXMakro.List(2);
    EXPECT_EQ(zeilen, (std::vector<std::string>{aus + " <==> Taste:   " + TastenNamen(65), "F2.dmx <==> Taste:   B",
                                                aus + " <==> Taste:   B+F1", "F1.dmx <==> Taste:   C+F3"}));
    EXPECT_TRUE(bank3);
    EXPECT_DOUBLE_EQ(seite.ScaleWidth(), 210);
    EXPECT_DOUBLE_EQ(seite.ScaleHeight(), 297);

    frmDMX.lstDMXMakro.SetListIndex(2);
    frmDMX.mnuZuordnungLoeschen.Click();
    EXPECT_EQ(KeyMakro(65), 0);
    EXPECT_EQ(KeyMakro(316), 0);
    EXPECT_EQ(KeyMakro(66), 5);
    EXPECT_EQ(editortest::ReadLines(Ord())[66], "F2.dmx");
    EXPECT_EQ(editortest::ReadLines(Ord())[65], "####");
    ASSERT_TRUE(rt::input::ChooseMenu(frmDMX.mnuAlleLoeschen));
    EXPECT_EQ(KeyMakro(66), 0);
    EXPECT_EQ(KeyMakro(817), 0);
    EXPECT_EQ(editortest::ReadLines(Ord())[66], "####");
}

TEST_F(DmxKeyList, AFailedWriteShowsTheAccessBoxAndKeepsTheOldList) {
    KeyMakro(65) = 4;
    frmDMX.cmdSaveKeyList.SetValue(rt::vbChecked);
    ASSERT_EQ(editortest::ReadLines(Ord())[65], "F1.dmx");
    // The list cannot be replaced (a folder stands in its place; permissions do not stop the
    // test user everywhere).
    std::filesystem::remove(Ord());
    std::filesystem::create_directories(Ord() + "/x");
    KeyMakro(65) = 5;
    rt::Dialogs::respond(rt::vbOK, " 75. frmDMX, Sub cmdSaveKeylist_Click     Fehler bei Zugriff auf Datei: DMX.ord");
    frmDMX.cmdSaveKeyList.SetValue(rt::vbChecked);
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_TRUE(std::filesystem::exists(Ord() + "/x")) << "what stood there is left alone";
}

} // namespace

namespace {

// ---- window: serial port, keys, load and unload ---------------------------------------------

class DmxWindow : public DmxDesk {};

// A pseudo-terminal: the master end stands for the device.
struct Pty {
    Pty() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0) name = ::ptsname(master);
    }
    ~Pty() {
        if (master >= 0) ::close(master);
    }
    int master = -1;
    std::string name;
};

TEST_F(DmxWindow, PortTestAndTheReceiveEventOnAPseudoTerminal) {
    Pty pty;
    ASSERT_FALSE(pty.name.empty());
    rt::SetCommPortDevice(4, pty.name);
    rt::SetCommPortDevice(5, Root() + "/no-such-node");
    EXPECT_TRUE(frmHaupt.PortTest(4));
    EXPECT_FALSE(frmDMX.DMXComm.PortOpen());
    EXPECT_FALSE(frmHaupt.PortTest(5));
    EXPECT_FALSE(frmDMX.DMXComm.PortOpen());

    // What arrives is drained by the receive event during DoEvents.
    frmDMX.DMXComm.SetCommPort(4);
    frmDMX.DMXComm.SetPortOpen(true);
    ASSERT_EQ(::write(pty.master, "hello", 5), 5);
    // The terminal layer hands the bytes over on its own time: wait (real time) until they
    // are there, without running events.
    for (int i = 0; i < 1000 && frmDMX.DMXComm.InBufferCount() < 5; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(frmDMX.DMXComm.InBufferCount(), 5);
    rt::DoEvents();
    EXPECT_EQ(frmDMX.DMXComm.InBufferCount(), 0);
    EXPECT_EQ(frmDMX.DMXComm.Input(), "");
    // The event with nothing waiting reads once and stops.
    frmDMX.DMXComm_OnComm();
    EXPECT_EQ(frmDMX.DMXComm.InBufferCount(), 0);
    frmDMX.DMXComm.SetPortOpen(false);
    rt::SetCommPortDevice(4, "");
    rt::SetCommPortDevice(5, "");
}

TEST_F(DmxWindow, AKeyTypedInATextBoxReachesTheGlobalHandler) {
    // F3 held with Shift: the handler switches to bank 3 (it sees the key with shift 0).
    FTastenBank = 0;
    frmDMX.txtDMXEffect(0).SetFocus();
    ASSERT_TRUE(rt::input::KeyDown(frmDMX, 114, 1));
    EXPECT_EQ(FTastenBank, 3);
    ASSERT_TRUE(rt::input::KeyUp(frmDMX, 114, 1));
    EXPECT_EQ(frmDMX.txtDMXEffect(0).Text(), "1") << "the box itself was not changed";
}

TEST_F(DmxWindow, LoadLogsAndShowsTheSimpleViewUnloadSavesThePlacement) {
    std::filesystem::create_directories(TempDir());
    TempPfad = TempDir() + "/";
    OpenDebugLog();
    const std::string altIni = IniDatei;
    IniDatei = Root() + "/dmx.ini";
    MessageTable.Set(Sprache, 447, "Intelligent DMX control");
    FensterpositionAktiv = false;
    frmDMX.Unload();
    frmDMX.Load();
    EXPECT_TRUE(frmDMX.frameDMXscrS.Visible());
    EXPECT_TRUE(frmDMX.mnuEinfacheDMXRegler.Checked());
    EXPECT_FALSE(frmDMX.mnuIntelligentDMX.Checked());
    EXPECT_EQ(frmDMX.cmdIntelligentDMX.Caption(), "Intelligent DMX control");
    std::vector<std::string> zeilen;
    for (const std::string& z : DebugLogLines())
        if (z.find("frmDMX") != std::string::npos) zeilen.push_back(z.substr(z.find_first_not_of("0123456789")));
    // The unload saved the window restored; restoring that state raises the creation pass,
    // which ends with the same line as the load.
    const std::string ende = std::string(19, ' ') + "frmDMX  " + std::string(61, '-') + " frm_Load Ausgefuehrt";
    EXPECT_EQ(zeilen, (std::vector<std::string>{
                          std::string(19, ' ') + "frmDMX " + std::string(61, '*') + "frm_Load Aufgerufen", ende, ende}));

    std::filesystem::remove(IniDatei);  // the unload before this load saved a placement
    frmHaupt.IniFileReset = true;
    frmDMX.Unload();
    frmHaupt.IniFileReset = false;
    EXPECT_FALSE(std::filesystem::exists(IniDatei) &&
                 editortest::ReadFile(IniDatei).find("frmdmx") != std::string::npos);
    frmDMX.Load();
    frmDMX.Unload();
    EXPECT_NE(editortest::ReadFile(IniDatei).find("frmdmx"), std::string::npos);
    IniDatei = altIni;
}

} // namespace
