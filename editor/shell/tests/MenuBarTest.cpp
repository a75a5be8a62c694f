// The main window's menu bar: every item answers its click, the view switches, the colour-tool
// guard, the Illustrator import's dialog, the recent files and the Info menu.
#include "platform/forms/PrinterObject.h"
#include "editor/editing/tests/EditingTestSupport.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Modul_Global.h"
#include "editor/effects/frmEffekts.h"
#include "editor/generators/frmLineStrech.h"
#include "editor/generators/frmPfad.h"
#include "editor/import/frmBitmapTrace.h"
#include "editor/import/frmFarbenDurchschieben.h"
#include "editor/import/frmFramedaten.h"
#include "editor/import/frmHSVRotation.h"
#include "editor/import/frmKompatibilitaet.h"
#include "editor/import/frmUmfaerben.h"
#include "editor/library/frmTestbild.h"
#include "editor/live/frmLive.h"
#include "editor/live/frmWiiMote.h"
#include "editor/live/frmZuordnen_TasteDruecken.h"
#include "editor/dmx/frmDMX.h"
#include "editor/text/frmSMS.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/forms/Input.h"
#include "editor/media/frmAutomatik.h"
#include "editor/media/frmBeatCounter.h"
#include "editor/options/formOptionen.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmImpressum.h"
#include "platform/diag/Pending.h"
#include "platform/forms/Dialogs.h"
#include "platform/win/DocumentRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Clicks the main window's menu items and compares what follows: checks, flags, visible windows,
// dialogs and opened addresses. Dialog answers are queued before a click, because the box is
// answered while the click runs, and AllAnswered then shows that the queued answer was used. Where
// a click forwards to another control's event, that event can be swapped for a recorder and put
// back afterwards. RecentFiles and InfoMenu build on the same fixture and add the recent files
// list with its ini section, and the recorder of opened addresses.
class MenuBar : public editingtest::EditingTest {
protected:
    // The message table must be loaded before tests compare box texts with it, and the pending
    // notes are cleared so that Noted sees those of the current test alone.
    void SetUp() override {
        EditingTest::SetUp();
        LoadShippedTexts();
        diag::ResetPending();
    }

    // Matches by substring, so a procedure name is found inside a longer note, and a short name
    // may match more notes than intended.
    static bool Noted(const std::string& procedure) {
        const auto noted = diag::PendingNoted();
        return std::any_of(noted.begin(), noted.end(),
                           [&](const std::string& n) { return n.find(procedure) != std::string::npos; });
    }
    // Counts file dialogs as well as message boxes, since both are recorded in Shown. Tests that
    // click repeatedly compare the count before and after.
    static std::size_t Boxes() { return rt::Dialogs::Shown().size(); }
    // Calling back() on an empty list is undefined, so a run without dialogs gives an empty text
    // instead.
    static std::string LastBox() { return rt::Dialogs::Shown().empty() ? "" : rt::Dialogs::Shown().back().text; }

    // The background and tool state the view switches set.
    struct Ansicht {
        // The tables below fill these six flags by position. As they are all bool, a changed order
        // would still compile and compare the wrong switches.
        bool sichtbar, unsichtbar, editFrame, editBild, bild, werkzeuge;
        bool operator==(const Ansicht&) const = default;
    };
    static Ansicht AnsichtJetzt() {
        FrmHaupt& h = frmHaupt;
        // Ansicht keeps one flag for both tools, read from optPunkt, so this check is what covers
        // the text tool.
        EXPECT_EQ(h.optPunkt.Enabled(), h.optText.Enabled()) << "point and text tools go together";
        return {h.mnuHintergrundbildAktievSchalten.Checked(), h.mnuHintergrundUnsichtbar.Checked(),
                h.mnuEditFramedaten.Checked(), h.mnuEditHintergrundbild.Checked(), h.Bild, h.optPunkt.Enabled()};
    }
    // Writes the switches directly instead of clicking them, since one click can change several of
    // them together. The option group optHintergrundbildAendern is not reset here.
    static void AnsichtZuruecksetzen() {
        FrmHaupt& h = frmHaupt;
        for (rt::Menu* m : {&h.mnuHintergrundbildAktievSchalten, &h.mnuHintergrundUnsichtbar, &h.mnuEditFramedaten,
                            &h.mnuEditHintergrundbild})
            m->SetChecked(false);
        h.Bild = false;
        h.optPunkt.SetEnabled(true);
        h.optText.SetEnabled(true);
    }
};

// Every item of the tree does something when clicked: only separators, submenu heads and
// the two note items are without a handler.
TEST_F(MenuBar, EveryItemOfTheTreeHasItsHandler) {
    int items = 0;
    for (rt::Component* c : frmHaupt.Controls()) {
        auto* m = dynamic_cast<rt::Menu*>(c);
        if (m == nullptr || m->IsSeparator() || m->HasItems()) continue;
        if (m->Name() == "mnuHinweis" || m->Name() == "mnuTrennstrich") continue;
        // The entries of the recent files list share one handler held by the control array, which
        // is checked once after the loop.
        if (m->Array() == &frmHaupt.mnuZuletztGeoeffnete) continue;
        ++items;
        EXPECT_TRUE(static_cast<bool>(m->Click)) << m->Name();
    }
    // A lower limit, so that the loop cannot pass by finding hardly any items.
    EXPECT_GT(items, 90);
    EXPECT_TRUE(static_cast<bool>(frmHaupt.mnuZuletztGeoeffnete.Click));
}

TEST_F(MenuBar, ViewSwitchesForTheBackgroundPicture) {
    FrmHaupt& h = frmHaupt;
    struct Fall {
        const char* was;
        std::vector<rt::Menu*> vorher;
        rt::Menu* item;
        Ansicht danach;
        int optionGewaehlt;  // optHintergrundbildAendern selected afterwards, -1: not looked at
    };
    // The common result of switching the picture off: no picture, frame data being edited and the
    // drawing tools on. Several rows end here although they start from different states.
    const Ansicht frame{false, true, true, false, false, true};
    const std::vector<Fall> faelle = {
        {"visible from the start", {}, &h.mnuHintergrundbildAktievSchalten, {true, false, false, false, true, true}, -1},
        {"invisible from the start", {}, &h.mnuHintergrundUnsichtbar, frame, 0},
        {"invisible after visible", {&h.mnuHintergrundbildAktievSchalten}, &h.mnuHintergrundUnsichtbar, frame, 0},
        {"invisible after editing the picture", {&h.mnuEditHintergrundbild}, &h.mnuHintergrundUnsichtbar, frame, 0},
        {"invisible after editing frames", {&h.mnuEditFramedaten}, &h.mnuHintergrundUnsichtbar, frame, 0},
        {"invisible twice", {&h.mnuHintergrundUnsichtbar}, &h.mnuHintergrundUnsichtbar, frame, 0},
        {"edit picture", {}, &h.mnuEditHintergrundbild, {true, false, false, true, true, false}, 1},
        {"edit picture while invisible", {&h.mnuHintergrundUnsichtbar}, &h.mnuEditHintergrundbild,
         {true, false, false, true, true, false}, 1},
        {"edit frames after the picture keeps visibility", {&h.mnuEditHintergrundbild}, &h.mnuEditFramedaten,
         {true, false, true, false, true, true}, 0},
        {"edit frames while invisible keeps visibility", {&h.mnuHintergrundUnsichtbar}, &h.mnuEditFramedaten, frame, 0},
        {"visible after editing the picture keeps the tools off", {&h.mnuEditHintergrundbild},
         &h.mnuHintergrundbildAktievSchalten, {true, false, false, true, true, false}, 1},
    };
    for (const Fall& f : faelle) {
        AnsichtZuruecksetzen();
        // Selecting option 0 first means that an expected 1 has to come from the click. An
        // expected 0 proves a change back in the rows that edited the picture before, as that had
        // moved the selection to 1.
        h.optHintergrundbildAendern(0).SetValue(true);
        // In "edit picture while invisible", for instance, this click gives the frame state, and
        // the item's own click then turns invisible off, visible on and the tools off.
        for (rt::Menu* m : f.vorher) m->Click();
        f.item->Click();
        EXPECT_EQ(AnsichtJetzt(), f.danach) << f.was;
        if (f.optionGewaehlt >= 0) {
            EXPECT_TRUE(h.optHintergrundbildAendern(f.optionGewaehlt).Value()) << f.was;
        }
    }
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(MenuBar, ToggleSwitchesFlipAndKeepTheirPartners) {
    FrmHaupt& h = frmHaupt;
    // The two grids: at most one on.
    struct Raster {
        bool fuenf, null;
    };
    // A row lists the clicks in order and the state after the last one. In the third row the zero
    // grid comes on, the first click on the other grid replaces it, and the second click switches
    // that one off, leaving none.
    const std::vector<std::pair<std::vector<rt::Menu*>, Raster>> raster = {
        {{&h.RasterAbNullSichtbar}, {false, true}},
        {{&h.RasterAbNullSichtbar, &h.mnuRasterSichtbar}, {true, false}},
        {{&h.RasterAbNullSichtbar, &h.mnuRasterSichtbar, &h.mnuRasterSichtbar}, {false, false}},
        {{&h.mnuRasterSichtbar, &h.RasterAbNullSichtbar}, {false, true}},
    };
    for (std::size_t i = 0; i < raster.size(); ++i) {
        // Both grids go off before each row, as the rows assume an empty start and the previous
        // one may leave a grid on.
        h.mnuRasterSichtbar.SetChecked(false);
        h.RasterAbNullSichtbar.SetChecked(false);
        for (rt::Menu* m : raster[i].first) m->Click();
        EXPECT_EQ(h.mnuRasterSichtbar.Checked(), raster[i].second.fuenf) << i;
        EXPECT_EQ(h.RasterAbNullSichtbar.Checked(), raster[i].second.null) << i;
    }

    // Points: the menu, the flag and the button's caption follow each other.
    h.mnuPointsVisible.SetChecked(true);
    // Check and flag start out equal, so the first click must switch both off. The loop also ends
    // with them off, which is why the button loop below begins with on.
    h.KreiseAn = true;
    for (bool an : {false, true, false}) {
        h.mnuPointsVisible.Click();
        EXPECT_EQ(h.mnuPointsVisible.Checked(), an);
        EXPECT_EQ(h.KreiseAn, an);
        EXPECT_EQ(h.cmdKreise.Caption(), an ? "Punkte An" : "Punkte Aus");
    }
    // The button of the same name toggles them too.
    for (bool an : {true, false}) {
        rt::input::Click(h.cmdKreise);
        EXPECT_EQ(h.mnuPointsVisible.Checked(), an);
        EXPECT_EQ(h.KreiseAn, an);
        EXPECT_EQ(h.cmdKreise.Caption(), an ? "Punkte An" : "Punkte Aus");
    }

    // Blanking and the frame-data grid.
    for (bool an : {true, false}) {
        h.mnuBlankingSichtbar.Click();
        EXPECT_EQ(h.mnuBlankingSichtbar.Checked(), an);
        h.mnuFrameInfos.Click();
        EXPECT_EQ(h.mnuFrameInfos.Checked(), an);
        // The frame-data window follows the menu check, so the second click has to hide it again.
        EXPECT_EQ(frmFramedaten.Visible(), an);
    }
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(MenuBar, TheSpecialFunctionsButtonOpensItsWindowAsTheMenuEntryDoes) {
    // Hidden first, as a window left open by an earlier test would let the check pass without the
    // click.
    if (frmKompatibilitaet.IsLoaded()) frmKompatibilitaet.Hide();
    ASSERT_TRUE(rt::input::Click(frmHaupt.cmdAlteFunktionen));
    EXPECT_TRUE(frmKompatibilitaet.Visible());
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(MenuBar, TestPictureShowsItsHintEachTimeItIsSwitchedOn) {
    FrmHaupt& h = frmHaupt;
    const std::string hinweis = MessageTable(Sprache, 1177);
    ASSERT_FALSE(hinweis.empty());
    // Two rounds, because the hint has to come again the second time the picture is switched on,
    // not once per session.
    for (int runde = 0; runde < 2; ++runde) {
        rt::Dialogs::respond(rt::vbOK, hinweis);
        h.mnuTestbildAnzeigen.Click();
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << runde;
        EXPECT_TRUE(h.mnuTestbildAnzeigen.Checked());
        EXPECT_TRUE(frmTestbild.Visible());
        EXPECT_TRUE(frmTestbild.Topmost());

        // Taken after the hint was answered, so a further box during switching off would raise the
        // count.
        const std::size_t boxen = Boxes();
        h.mnuTestbildAnzeigen.Click();
        EXPECT_EQ(Boxes(), boxen) << "switching off says nothing";
        EXPECT_FALSE(h.mnuTestbildAnzeigen.Checked());
        EXPECT_FALSE(frmTestbild.Visible());
        EXPECT_FALSE(frmTestbild.Topmost());
    }
}

TEST_F(MenuBar, ColourToolsRefuseTheWorkingFigure) {
    FrmHaupt& h = frmHaupt;
    const std::string meldung = MessageTable(Sprache, 1043);
    ASSERT_FALSE(meldung.empty());
    struct Fall {
        rt::Menu* item;
        rt::Form* fenster;
    };
    for (const Fall& f : {Fall{&h.mnuFarbeDurchschieben, &frmFarbenDurchschieben}, Fall{&h.mnuHSVFarbrotation, &frmHSVRotation}}) {
        // Figure 0 is the working figure, which both tools refuse, and figure 2 is one they
        // accept. For 0 one box appears and the window stays hidden; for 2 the box count is
        // unchanged and the window opens.
        for (int figur : {0, 2}) {
            if (f.fenster->IsLoaded()) f.fenster->Hide();
            Tracks(EditorSpur).Figur = figur;
            const std::size_t boxen = Boxes();
            // Queued for figure 0 alone: with figure 2 no box asks, and the unused answer would
            // fail AllAnswered.
            if (figur == 0) rt::Dialogs::respond(rt::vbOK, meldung);
            f.item->Click();
            EXPECT_TRUE(rt::Dialogs::AllAnswered()) << f.item->Name() << " " << figur;
            EXPECT_EQ(Boxes(), boxen + (figur == 0 ? 1 : 0)) << f.item->Name() << " " << figur;
            EXPECT_EQ(f.fenster->IsLoaded() && f.fenster->Visible(), figur != 0) << f.item->Name() << " " << figur;
        }
    }
}

TEST_F(MenuBar, IllustratorImportUnlocksTheCanvasEitherWay) {
    FrmHaupt& h = frmHaupt;
    // Taken before the click to show that cancelling leaves the marks of figure 1 as they were.
    const auto vorher = Marken(1);
    rt::Dialogs::respond(rt::Answer::Cancel(), "Select *.ai file");
    h.mnuImportAIfile.Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    ASSERT_FALSE(rt::Dialogs::Shown().empty());
    EXPECT_EQ(rt::Dialogs::Shown().back().kind, rt::DialogRecord::Kind::File);
    // Checked after the cancel and again after a real import, since both paths have to release the
    // lock.
    EXPECT_FALSE(h.PicFigur_Sperren);
    EXPECT_FALSE(Noted("AIDateiImportieren")) << "a cancelled dialog imports nothing";
    EXPECT_EQ(Marken(1), vorher);
    EXPECT_EQ(h.dlgDatei.Filter(), "Adobe Ilustrator (*.ai)|*.ai");

    // A drawing of one line point: the working figure holds the New command's point and it.
    testing_support::WriteFile(Root() + "/zeichnung.ai", "%%BoundingBox: -100 -100 100 100\r\n10 20 l\r\n");
    rt::Dialogs::respond(rt::Answer::File(Root() + "/zeichnung.ai"), "Select *.ai file");
    h.mnuImportAIfile.Click();
    const auto& punkte = Figures(0).Frames(0).Punkte;
    ASSERT_EQ(punkte.UBound(), 1);
    // The bounding box is centred on zero and both coordinates come out multiplied by 320: 10 *
    // 320 is 3200 and 20 * 320 is 6400.
    EXPECT_EQ(punkte(1).X, 3200);
    EXPECT_EQ(punkte(1).Y, 6400);
    EXPECT_FALSE(h.PicFigur_Sperren);
}

// The printing items print on the program's printer; the ILDA item asks which export and
// "No" runs the main window's plain export button.
TEST_F(MenuBar, PrintAndIldaItemsReachTheirCommands) {
    FrmHaupt& h = frmHaupt;
    // Without assigned keys the key list has nothing to print, which the second check of the
    // document count relies on.
    for (long s = KeyFigur.LBound(); s <= KeyFigur.UBound(); ++s) KeyFigur(s) = 0;
    // The counts below are absolute, so documents printed earlier have to go first.
    rt::Printer().ClearDocuments();
    h.mnuPrint.Click();
    EXPECT_EQ(rt::Printer().Documents().size(), 1u) << "the keyboard sheet";
    h.mnuListeDrucken.Click();
    EXPECT_EQ(rt::Printer().Documents().size(), 1u) << "no assigned keys: an empty list";
    EXPECT_TRUE(rt::Dialogs::Shown().empty());

    Tracks(EditorSpur).Figur = 0;
    bool exportiert = false;
    // The original handler is kept, because the recorder refers to a local variable and must not
    // remain in the global window after this test.
    auto alt = h.cmdExportIlda.Click;
    h.cmdExportIlda.Click = [&exportiert] { exportiert = true; };
    rt::Dialogs::respond(rt::vbNo);
    h.export_ilda.Click();
    h.cmdExportIlda.Click = alt;
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_TRUE(exportiert);
}

// One click per item that forwards or opens a window: what the user sees, or the target's
// mark while it is still to be built.
TEST_F(MenuBar, EachForwardReachesItsTarget) {
    FrmHaupt& h = frmHaupt;
    std::vector<std::string> erreicht;
    struct Fall {
        rt::Menu* item;
        rt::Form* fenster;        // shown afterwards (nullptr: none looked at)
        const char* ausstehend;   // the pending procedure it reaches (nullptr: none)
        std::function<void()>* ereignis;  // an event replaced by a recorder (nullptr: none)
        std::function<bool()> wirkung = {}; // what else the user sees afterwards (empty: nothing)
    };
    // Save All writes the library's figures into its folder.
    h.lstDir.SetPath(ShowFolder);
    // Two figures in the library, so Save All has to leave both Figur1.qdb and Figur2.qdb behind.
    Bibliothek(2);
    // The key prompt waits for a key: it is closed again once seen.
    bool tastenAbfrage = false;
    // Scheduled before the click, because the click does not return while the prompt waits. The
    // callback notes whether the prompt is visible and then closes it, which lets the click end.
    const auto tasteAbfragen = [&] {
        harness.At(100, [&] {
            tastenAbfrage = frmZuordnen_TasteDruecken.Visible();
            rt::input::CloseForm(frmZuordnen_TasteDruecken);
        });
    };
    // Kept for the comparison after the loop, which checks that the save button's own handler is
    // back.
    std::function<void()> speichern = h.cmdSave.Click;
    // Rows with both a window and an event have to show the window and call the event, for example
    // mnuLoadPlaylist with frmPlayList and its cmdLaden. The event is replaced during the click,
    // so no file is loaded.
    const std::vector<Fall> faelle = {
        {&h.mnuOpenLasershow, &frmSequenzer, nullptr, &frmSequenzer.mnuShowLaden.Click},
        {&h.mnuLoadPlaylist, &frmPlayList, nullptr, &frmPlayList.cmdLaden.Click},
        {&h.mnuLoadLiveShow, &frmLive, nullptr, &frmLive.cmdLiveShowOeffnen.Click},
        {&h.mnuSave, nullptr, nullptr, &h.cmdSave.Click},
        {&h.mnuSaveAll, nullptr, nullptr, nullptr,
         [&] { return std::filesystem::exists(Path("Figur1.qdb")) && std::filesystem::exists(Path("Figur2.qdb")); }},
        {&h.mnuBitmapTrace, &frmBitmapTrace, nullptr, nullptr},
        {&h.mnuPfadTool, &frmPfad, nullptr, nullptr},
        {&h.mnuStrechLine, &frmLineStrech, nullptr, nullptr},
        {&h.mnuShowList, &frmLive, nullptr, nullptr},
        {&h.mnuSetKey, nullptr, nullptr, nullptr, [&] { return tastenAbfrage; }},
        {&h.mnuResetFensterpositionen, nullptr, nullptr, &formOptionen.cmdResetFensterpositionen.Click},
        {&h.mnuAlteFunktionen, &frmKompatibilitaet, nullptr, nullptr},
        {&h.mnuLifeFenster, &frmLive, nullptr, nullptr},
        {&h.mnuTimeLine, &frmSequenzer, nullptr, nullptr},
        {&h.mnuEffekts, &frmEffekts, nullptr, nullptr},
        {&h.mnuDMX, &frmDMX, nullptr, nullptr},
        {&h.mnuWiiMote, &frmWiiMote, nullptr, nullptr},
        {&h.CreateNewText, &frmZeichensatz, nullptr, nullptr},
        {&h.EnableSMS, &frmSMS, nullptr, nullptr},
    };
    for (const Fall& f : faelle) {
        const std::string name = f.item->Name();
        diag::ResetPending();
        // Several rows open the same window: frmLive is the target of mnuLoadLiveShow, mnuShowList
        // and mnuLifeFenster. Left open, it would let the later rows pass without their click
        // working.
        if (f.fenster && f.fenster->IsLoaded()) f.fenster->Hide();
        std::function<void()> alt;
        // The recorder captures this variable by reference and the variable ends with this pass,
        // so the original event is restored before the next row.
        bool gerufen = false;
        if (f.ereignis) {
            alt = *f.ereignis;
            *f.ereignis = [&gerufen] { gerufen = true; };
        }
        // Scheduled for this row alone, right before its click. Placed earlier, the callback could
        // run during another row, before the prompt is up, and leave tastenAbfrage false.
        if (f.item == &h.mnuSetKey) tasteAbfragen();
        f.item->Click();
        if (f.ereignis) {
            *f.ereignis = alt;
            EXPECT_TRUE(gerufen) << name;
        }
        if (f.fenster) {
            EXPECT_TRUE(f.fenster->IsLoaded() && f.fenster->Visible()) << name;
        }
        if (f.ausstehend) {
            EXPECT_TRUE(Noted(f.ausstehend)) << name;
        }
        if (f.wirkung) {
            EXPECT_TRUE(f.wirkung()) << name;
        }
    }
    // Two std::function objects cannot be compared with each other, so the type of the stored
    // target is compared instead. A recorder left in place would have another type.
    EXPECT_EQ(h.cmdSave.Click.target_type(), speichern.target_type());

    // "Löschen": the right button on the figure list.
    std::vector<int> knoepfe;
    auto maus = h.lstFiguren.MouseDown;
    // Packs button, shift state and position into one number: button 2 without a shift key at 0, 0
    // gives 2000, while the left button would give 1000.
    h.lstFiguren.MouseDown = [&](int b, int s, float x, float y) { knoepfe.push_back(b * 1000 + s + static_cast<int>(x + y)); };
    h.mnuDelete.Click();
    // Put back right after the click, as the recorder refers to the local knoepfe.
    h.lstFiguren.MouseDown = maus;
    EXPECT_EQ(knoepfe, std::vector<int>{2000});

    // "Speichern Unter" always asks for the file.
    rt::Dialogs::respond(rt::Answer::Cancel());
    h.mnuSaveAs.Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    ASSERT_FALSE(rt::Dialogs::Shown().empty());
    EXPECT_EQ(rt::Dialogs::Shown().back().kind, rt::DialogRecord::Kind::File);

    // "Automatik" switches on rows 2 to 11 of the window's start, beat and speed controls.
    frmAutomatik.Show();
    // Row 1 is switched off with the others, so a control found enabled afterwards was enabled by
    // the click, and row 1 staying off shows that the range starts at 2.
    for (int i = 1; i <= 11; ++i) {
        frmAutomatik.cmdRandom(i).SetEnabled(false);
        frmAutomatik.cmdBPM_Detektor(i).SetEnabled(false);
        frmAutomatik.scrBPM(i).SetEnabled(false);
    }
    frmAutomatik.Hide();
    h.mnuAutomatik.Click();
    EXPECT_TRUE(frmAutomatik.Visible());
    for (int i = 1; i <= 11; ++i) {
        EXPECT_EQ(frmAutomatik.cmdRandom(i).Enabled(), i >= 2) << i;
        EXPECT_EQ(frmAutomatik.cmdBPM_Detektor(i).Enabled(), i >= 2) << i;
        EXPECT_EQ(frmAutomatik.scrBPM(i).Enabled(), i >= 2) << i;
    }

    // The two modal windows: seen modal while up, closed by the test.
    for (std::pair<rt::Menu*, rt::Form*> modal : {std::pair<rt::Menu*, rt::Form*>{&h.mnuUmfaerben, &frmUmfaerben},
                                                  std::pair<rt::Menu*, rt::Form*>{&h.mnuBeatCounter, &frmBeatCounter}}) {
        bool gesehen = false;
        // A modal window keeps the click from returning, so the look has to come from the event
        // loop and is queued before the click. It queues itself again until the window is visible,
        // then notes whether it is modal and hides it, which ends the click. It is a std::function
        // because a lambda cannot name itself.
        std::function<void()> schauen = [&] {
            if (modal.second->IsLoaded() && modal.second->Visible()) {
                gesehen = modal.second->IsModal();
                modal.second->Hide();
            } else {
                harness.AtDoEvents(1, schauen);
            }
        };
        harness.AtDoEvents(1, schauen);
        modal.first->Click();
        EXPECT_TRUE(gesehen) << modal.first->Name();
    }
}

// ---- recent files ---------------------------------------------------------------------------

class RecentFiles : public MenuBar {
protected:
    // The ini file starts without a LastFiles section, so what Abschnitt finds later was written
    // during the test. The timeline's handler is replaced by a recorder, so forwarded indices are
    // noted and no show is loaded.
    void SetUp() override {
        MenuBar::SetUp();
        IniQuellDatei = IniDatei;
        std::ofstream(IniDatei) << "[Allgemein]\r\nSprache=1\r\n";
        sequenzerKlick_ = frmSequenzer.mnuZuletztGeoeffnete.Click;
        frmSequenzer.mnuZuletztGeoeffnete.Click = [this](int i) { sequenzerIndex_.push_back(i); };
    }
    // The recorder captures this fixture, which is destroyed after the test, so the handler of the
    // global window has to go back before that.
    void TearDown() override {
        frmSequenzer.mnuZuletztGeoeffnete.Click = sequenzerKlick_;
        MenuBar::TearDown();
    }
    // Fills all ten places, with a single blank for an unused one, and then calls the update so
    // that the menu matches the list. Entries beyond the tenth are ignored.
    static void Liste(const std::vector<std::string>& l) {
        for (long i = 0; i <= 9; ++i) ZuletztGeoeffneteDateien(i) = i < static_cast<long>(l.size()) ? l[static_cast<std::size_t>(i)] : " ";
        Modul_Global::ZuletztGeoeffneteAktualisieren();
    }
    static std::vector<std::string> Liste() {
        std::vector<std::string> l;
        for (long i = 0; i <= 9; ++i) l.push_back(ZuletztGeoeffneteDateien(i));
        return l;
    }
    // Pads an expected list with the same blank that Liste writes, so a list of one playlist
    // becomes that entry and nine blanks. A longer list would be cut to ten.
    static std::vector<std::string> Aufgefuellt(std::vector<std::string> l) {
        l.resize(10, " ");
        return l;
    }
    // The "LastFiles" section as the file holds it, key by key.
    std::map<std::string, std::string> Abschnitt() const {
        // Reads the raw file, so the check does not go through the program's own ini functions.
        // Binary mode keeps the carriage returns, which are cut off line by line below.
        std::ifstream in(IniDatei, std::ios::binary);
        std::map<std::string, std::string> werte;
        std::string zeile;
        bool drin = false;
        while (std::getline(in, zeile)) {
            if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
            if (!zeile.empty() && zeile.front() == '[') {
                // A section header switches collecting on or off, so keys of other sections, such
                // as Sprache, are skipped.
                drin = zeile == "[LastFiles]";
                continue;
            }
            const auto gleich = zeile.find('=');
            // Splits at the first equals sign, so a path that contains another one stays whole in
            // the value.
            if (drin && gleich != std::string::npos) werte[zeile.substr(0, gleich)] = zeile.substr(gleich + 1);
        }
        return werte;
    }
    std::vector<int> sequenzerIndex_;
    std::function<void(int)> sequenzerKlick_;
};

TEST_F(RecentFiles, AnUnknownEndingIsRemovedAndAllTenKeysWritten) {
    const std::string show = "/shows/party.shw", live = "/live/abend.live", text = "/notes/liste.txt";
    Liste({show, live, text});
    // Nothing may be stored yet; otherwise the ten keys below could not be put down to the click.
    ASSERT_TRUE(Abschnitt().empty());
    frmHaupt.mnuZuletztGeoeffnete.Click(2);
    EXPECT_EQ(Liste(), Aufgefuellt({show, live}));
    const auto werte = Abschnitt();
    // The blank places are written too although two files remain, so an old path cannot stay
    // behind in a key that is now unused.
    ASSERT_EQ(werte.size(), 10u);
    for (int i = 0; i <= 9; ++i) {
        const std::string key = "LastFile(" + std::to_string(i) + ")";
        ASSERT_EQ(werte.count(key), 1u) << key;
        const std::string erwartet = i == 0 ? show : i == 1 ? live : "";
        // A blank place is stored as its blank; some writers trim it, both read back as empty.
        std::string wert = werte.at(key);
        while (!wert.empty() && wert.back() == ' ') wert.pop_back();
        EXPECT_EQ(wert, erwartet) << key;
    }
    EXPECT_TRUE(sequenzerIndex_.empty());
    EXPECT_EQ(frmHaupt.mnuZuletztGeoeffnete.Count(), 2);
    // The caption shows the file name without its folder: "/live/abend.live" reads "abend.live".
    EXPECT_EQ(frmHaupt.mnuZuletztGeoeffnete(1).Caption(), "abend.live");
    EXPECT_EQ(Boxes(), 0u) << "an ending nothing opens gets no message";
}

TEST_F(RecentFiles, EndingsDecideWhatHappens) {
    struct Fall {
        const char* was;
        std::vector<std::string> liste;
        int index;
        std::vector<std::string> danach;  // the list afterwards
        bool zumSequenzer;
    };
    std::vector<std::string> voll;
    for (int i = 0; i <= 9; ++i) voll.push_back("/s/" + std::to_string(i) + ".txt");
    std::vector<std::string> ohneNeun = voll;
    // Behind the last entry of a full list nothing can move up, so place 9 just becomes blank.
    ohneNeun[9] = " ";
    // The first row shows that the ending is compared with its case: ".SHW" is not taken for
    // ".shw", so entry 1 is removed and "/b.pll" moves from place 2 to place 1.
    const std::vector<Fall> faelle = {
        {"a show in capitals is removed, not opened", {"/a.shw", "/s/GROSS.SHW", "/b.pll"}, 1, Aufgefuellt({"/a.shw", "/b.pll"}), false},
        {"a show goes to the timeline with its index", {"/a.txt", "/b.pll", "/c.live", "/s/d.shw"}, 3,
         Aufgefuellt({"/a.txt", "/b.pll", "/c.live", "/s/d.shw"}), true},
        {"a playlist too", {"/b.pll"}, 0, Aufgefuellt({"/b.pll"}), true},
        {"entry 9 of a full list moves nothing", voll, 9, ohneNeun, false},
        {"an entry with a point only at the end is not a show", {"/x.sh", "/y.shwx"}, 1, Aufgefuellt({"/x.sh"}), false},
    };
    for (const Fall& f : faelle) {
        // Emptied for each row, since an index recorded by the row before would spoil the
        // comparison.
        sequenzerIndex_.clear();
        if (frmSequenzer.IsLoaded()) frmSequenzer.Hide();
        Liste(f.liste);
        frmHaupt.mnuZuletztGeoeffnete.Click(f.index);
        EXPECT_EQ(Liste(), f.danach) << f.was;
        // A show or playlist is handed over by its index with the list unchanged: the click on 3
        // in the second row arrives as 3. The other rows drop the entry and write the ten keys.
        if (f.zumSequenzer) {
            EXPECT_EQ(sequenzerIndex_, std::vector<int>{f.index}) << f.was;
            EXPECT_TRUE(frmSequenzer.IsLoaded() && frmSequenzer.Visible()) << f.was;
        } else {
            EXPECT_TRUE(sequenzerIndex_.empty()) << f.was;
            EXPECT_EQ(Abschnitt().size(), 10u) << f.was;
        }
    }
}

TEST_F(RecentFiles, ALiveShowThatFailsToLoadIsRemoved) {
    // The path lies in the test's own folder and the file is not created there, so loading it has
    // to fail.
    const std::string fehlt = Root() + "/live/fehlt.live";
    Liste({"/a.shw", fehlt, "/c.pll"});
    // The loader reports its own failure.
    rt::Dialogs::respond(rt::vbOK);
    frmHaupt.mnuZuletztGeoeffnete.Click(1);
    EXPECT_TRUE(frmLive.Visible());
    // The failed entry leaves the middle of the list and "/c.pll" moves from place 2 to place 1,
    // although the live window stays open.
    EXPECT_EQ(Liste(), Aufgefuellt({"/a.shw", "/c.pll"}));
    EXPECT_EQ(Abschnitt().size(), 10u);
    EXPECT_TRUE(sequenzerIndex_.empty());
}

// ---- Info menu ------------------------------------------------------------------------------

class InfoMenu : public MenuBar {
protected:
    // Opening the stream truncates the file, so a call replaces the earlier site entries
    // completely. The temporary stream is closed at the end of its statement, before the cache is
    // cleared, so the next read finds the new text.
    void Site(const std::string& zeilen) {
        std::ofstream(ProgramFolder() + "/" + kSiteDatei) << "[Identitaet]\r\n" << zeilen;
        win::ClearProfileCache();
    }
    // Collects addresses over several clicks, so a test that compares one click at a time clears
    // it in between.
    win::DocumentRecorder browser;
};

TEST_F(InfoMenu, VersionAndCreditsBoxes) {
    FrmHaupt& h = frmHaupt;
    ProgrammVersion = "KorvandaleV7 Test 7.0.1";
    SupportAdresse = "hilfe@example.invalid";
    rt::Dialogs::respond(rt::vbOK, "Info: ");
    h.mnuVersion.Click();
    EXPECT_EQ(LastBox(), "Info: KorvandaleV7 Test 7.0.1\r hilfe@example.invalid");
    // The low three bits of the value hold the button set; the mask drops an icon or other flags
    // added to it.
    EXPECT_EQ(rt::Dialogs::Shown().back().buttons & 7, rt::vbOKOnly);
    EXPECT_EQ(h.Antwortdbl, rt::vbOK);

    rt::Dialogs::respond(rt::vbOK, "Credits: ");
    h.mnuCredits.Click();
    const std::string credits = LastBox();
    EXPECT_EQ(credits.rfind("Credits: ", 0), 0u);
    std::string erwartet = "Credits: " + MessageTable(Sprache, 1869) + "\r\n \r\n" + MessageTable(Sprache, 1870) +
                           "\r\n \r\n" + MessageTable(Sprache, 1875);
    EXPECT_EQ(credits, erwartet);
    // The expected text is built from the same table as the box, so an empty entry would match
    // itself unnoticed.
    for (int n : {1869, 1870, 1875}) EXPECT_FALSE(MessageTable(Sprache, n).empty()) << n;
    EXPECT_TRUE(browser.Opened().empty());
}

TEST_F(InfoMenu, PagesOpenTheirAddresses) {
    FrmHaupt& h = frmHaupt;
    HomepageAdresse = "https://produkt.example.invalid/start";
    h.mnu_link.SetCaption("hersteller.example.invalid/neu");
    struct Fall {
        std::function<void()> klick;
        std::string adresse;
    };
    const std::vector<Fall> faelle = {
        {[&] { h.mnuUpdateHomepage.Click(); }, HomepageAdresse},
        {[&] { h.imgVantrel.Click(); }, HomepageAdresse},
        {[&] { h.imgBelmora.Click(); }, HomepageAdresse},
        {[&] { h.imgMarvento_QD.Click(); }, HomepageAdresse},
        {[&] { h.mnu_link.Click(); }, "http://hersteller.example.invalid/neu"},
        // Without a site file: our defaults.
        {[&] { h.mnuHistory.Click(); }, "https://example.invalid/history"},
        {[&] { h.mnuHelp.Click(); }, "https://example.invalid/help"},
        {[&] { h.mnu_link_Forum.Click(); }, "https://forum.example.invalid/"},
    };
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        browser.Clear();
        faelle[i].klick();
        EXPECT_EQ(browser.Opened(), std::vector<std::string>{faelle[i].adresse}) << i;
    }
    // The logos carry pictures of their own.
    for (rt::ImageControl* logo : {&h.imgVantrel, &h.imgBelmora, &h.imgMarvento_QD}) {
        EXPECT_GT(logo->Picture().Width(), 0) << logo->Name();
        EXPECT_TRUE(logo->Visible()) << logo->Name();
    }
    browser.Clear();
    // Unlike the three logos above, this image opens nothing.
    h.imgOffline.Click();
    EXPECT_TRUE(browser.Opened().empty());
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(InfoMenu, SiteFileAddressesOpenOnlyAsWebPages) {
    FrmHaupt& h = frmHaupt;
    // Three kinds of address: a web page with its scheme in capitals, a file URL and a program
    // path with arguments.
    Site("HistoryAdresse=HTTPS://neu.example.invalid/historie\r\n"
         "HilfeAdresse=file:///etc/passwd\r\n"
         "ForumAdresse=/usr/bin/xterm -e sh\r\n");
    // The homepage address comes from this global and not from the site file, so it needs its own
    // case. The menu item and the logo both use it.
    HomepageAdresse = "javascript:alert(1)";
    h.mnuHistory.Click();
    h.mnuHelp.Click();
    h.mnu_link_Forum.Click();
    h.mnuUpdateHomepage.Click();
    h.imgBelmora.Click();
    // Five clicks open one page, and its address is passed on unchanged, capitals included.
    EXPECT_EQ(browser.Opened(), std::vector<std::string>{"HTTPS://neu.example.invalid/historie"});
    const auto log = DebugLogLines();
    // A refused address has to appear in the debug log, where a wrong entry can be found, as the
    // click itself opens nothing.
    for (const char* abgelehnt : {"file:///etc/passwd", "/usr/bin/xterm -e sh", "javascript:alert(1)"}) {
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& z) { return z.find(abgelehnt) != std::string::npos; }))
            << abgelehnt;
    }
}

TEST_F(InfoMenu, ImprintWindowShowsTheSiteLines) {
    FrmHaupt& h = frmHaupt;
    h.mnu_Impressumg.Click();
    EXPECT_TRUE(frmImpressum.Visible());
    EXPECT_FALSE(frmImpressum.IsModal());
    EXPECT_EQ(frmImpressum.Caption(), "Impressum");
    EXPECT_EQ(frmImpressum.BorderStyle(), rt::vbFixedToolWindow);
    EXPECT_FALSE(frmImpressum.ShowInTaskbar());
    EXPECT_TRUE(frmImpressum.Text1.MultiLine());
    // Splits at each CR LF and adds the rest after the last one, so 18 breaks give 19 lines and
    // blank lines count too. For "a", a break and "b", the loop stores "a", start moves to 3 and
    // the final step stores "b".
    auto zeilen = [] {
        std::vector<std::string> z;
        const std::string t = frmImpressum.Text1.Text();
        std::size_t start = 0;
        for (std::size_t p; (p = t.find("\r\n", start)) != std::string::npos; start = p + 2) z.push_back(t.substr(start, p - start));
        z.push_back(t.substr(start));
        return z;
    };
    auto z = zeilen();
    ASSERT_EQ(z.size(), 19u);
    // The blank lines separate the groups and have fixed places, which the line numbers checked
    // further down depend on.
    for (std::size_t leer : {10u, 12u, 14u, 16u, 17u}) EXPECT_EQ(z[leer], "") << leer;
    EXPECT_NE(z[0], "");
    EXPECT_NE(z[18].find("example.invalid"), std::string::npos);

    // Hidden before the site file changes, so the second click has to bring the window back and
    // read the lines anew.
    frmImpressum.Hide();
    Site("ImpressumFirma=Eigene Firma\r\nImpressumEMail=post@eigene.example.invalid\r\n");
    h.mnu_Impressumg.Click();
    z = zeilen();
    // Two keys are given here, yet the line count stays at 19, so a line without its own key keeps
    // its place.
    ASSERT_EQ(z.size(), 19u);
    EXPECT_EQ(z[0], "Eigene Firma");
    EXPECT_EQ(z[15], "post@eigene.example.invalid");
    EXPECT_TRUE(frmImpressum.Visible());
    EXPECT_TRUE(browser.Opened().empty());
}

} // namespace
