// The main window's face: captions in the current language, the skin, the drawing-tool
// buttons, window placements, the captioning phase of the start-up and the shutdown.
#include "editor/canvas/CanvasView.h"
#include "editor/canvas/PointSelection.h"
#include "editor/editing/Undo.h"
#include "editor/core/EditorTestSupport.h"
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/ShowData.h"
#include "editor/core/frmFortschritt.h"
#include "editor/dmx/frmDMX.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/effects/frmEffekts.h"
#include "editor/library/frmTestbild.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/frmLive.h"
#include "editor/live/MIDISetupForm.h"
#include "editor/live/frmMidi.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/Bilder.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/canvas/CanvasMouse.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/shows/ShowInfo.h"
#include "editor/shows/frmShowInfo.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Records.h"
#include "platform/forms/Input.h"
#include "platform/forms/Runtime.h"
#include "platform/midi/TestMidi.h"
#include "platform/vb/VbError.h"
#include "editor/core/DebugLog.h"
#include "editor/core/Modul_Global.h"
#include "editor/shell/frmAuswahlStartfunktion.h"

#include <filesystem>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Builds a tag such as "de 95" that holds both language and text number. With every message
// replaced by its tag, a single caption comparison shows which number a row used and in which
// language it was set.
std::string Kennung(int sprache, int nummer) { return (sprache == 0 ? "de " : "en ") + std::to_string(nummer); }

// The windows and most of the state under test are globals that outlive a single test. SetUp
// therefore puts back the values the tests change, and each test then drives frmHaupt directly and
// reads the effect from captions, colours, the settings file, the debug log or the noted entries.
class MainWindow : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        // Covers numbers 0 to 2000 in both languages. Tests that need the real wording load the
        // shipped texts afterwards, which replaces these tags.
        for (int l = 0; l <= 1; ++l)
            for (int n = 0; n <= 2000; ++n) MessageTable.Set(l, n, Kennung(l, n));
        Sprache = 0;
        frmHaupt.StartAbgebrochen = false;
        frmHaupt.GlobaleDatenAnlegen();
        frmHaupt.IniFileReset = false;
        frmHaupt.EinzelbeamPunktzahl = 3;
        frmHaupt.EllipsenVorschub = 15;
        frmHaupt.StatusChangeType = 0;
        frmHaupt.Besetzt = false;
        frmHaupt.BeschriftungsBeobachter = nullptr;
    }
    void TearDown() override {
        // The observer set by a test is a lambda holding references to that test's locals. If the
        // test ends early, leaving it installed would let a later captioning call into dead
        // variables.
        frmHaupt.BeschriftungsBeobachter = nullptr;
        frmHaupt.StartAbgebrochen = false;
        EditorTest::TearDown();
    }

    // Every caption of the main window's components, and the shared controls of other windows.
    static std::map<std::string, std::string> AlleBeschriftungen() {
        std::map<std::string, std::string> out;
        for (rt::Component* c : frmHaupt.Components()) {
            // Members of a control array share one name, so the index is part of the key. A single
            // control has index -1, which gives keys like "mnuEnd(-1)".
            const std::string key = c->Name() + "(" + std::to_string(c->Index()) + ")";
            // A component that is none of the four kinds tested here gets no entry in the map.
            if (auto* m = dynamic_cast<rt::Menu*>(c)) out[key] = m->Caption();
            if (auto* b = dynamic_cast<rt::ButtonBase*>(c)) out[key] = b->Caption();
            if (auto* f = dynamic_cast<rt::Frame*>(c)) out[key] = f->Caption();
            if (auto* l = dynamic_cast<rt::Label*>(c)) out[key] = l->Caption();
        }
        out["live.cmdPlay"] = frmLive.cmdPlay.Caption();
        out["live.cmdStop"] = frmLive.cmdStop.Caption();
        for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10}) out["opt.page" + std::to_string(i)] = formOptionen.cmdOptionen(i).Caption();
        out["opt.Frame8"] = formOptionen.Frame8.Caption();
        out["fortschritt"] = frmFortschritt.lblAbbruch.Caption();
        out["testbild"] = frmTestbild.Caption();
        return out;
    }

    // The play and stop buttons of the main and the live window are expected to carry the same
    // text at all times: number 62 while output runs, 61 otherwise.
    static std::vector<std::string> LaserKnoepfe() {
        return {frmHaupt.cmdPlay.Caption(), frmHaupt.cmdStop.Caption(), frmLive.cmdPlay.Caption(),
                frmLive.cmdStop.Caption()};
    }

    static bool Vermerkt(const std::string& teil) {
        for (const std::string& p : diag::PendingNoted())
            if (p.find(teil) != std::string::npos) return true;
        return false;
    }
    // Returns the position of the first note containing the text, or the number of notes when
    // there is none. Comparing the result with PendingNoted().size() therefore asks whether it is
    // absent.
    static std::size_t VermerktAn(const std::string& teil) {
        const auto noted = diag::PendingNoted();
        for (std::size_t i = 0; i < noted.size(); ++i)
            if (noted[i].find(teil) != std::string::npos) return i;
        return noted.size();
    }

    // The default "fehlt" tells a missing key apart from a stored value, including a stored 0.
    std::string IniWert(const std::string& abschnitt, const std::string& schluessel) {
        return INI_Schreiben_Lesen::IniGetString(abschnitt, schluessel, "fehlt");
    }
};

// ---- captions ----------------------------------------------------------------------------

TEST_F(MainWindow, CaptionRowsTakeTheirTextNumbersAndTheCompositeRowsJoinTwo) {
    frmHaupt.BeschrifteButtons();
    // The pairs copy the captions as strings when the array is built, so BeschrifteButtons has to
    // run before it.
    const std::pair<std::string, int> zeilen[] = {
        {frmHaupt.mnuFile.Caption(), 95},          {frmHaupt.mnuUmfaerben.Caption(), 753},
        {frmHaupt.mnuLinienzugMarkieren.Caption(), 1269}, {frmHaupt.mnuHelp.Caption(), 713},
        {frmHaupt.cmdDo(2).Caption(), 12},         {frmHaupt.cmdOpt(4).Caption(), 44},
        {frmHaupt.cmdUndo.Caption(), 800},         {frmHaupt.cmdSaveKeyList.Caption(), 32},
        {frmHaupt.Frame5.Caption(), 114},          {frmHaupt.Label2.Caption(), 64},
        {frmHaupt.FigurenOnTop.Caption(), 63},     {formOptionen.cmdOptionen(6).Caption(), 106},
        {formOptionen.RahmenOptionen(5).Caption(), 107}, {formOptionen.Frame8.Caption(), 523},
        {frmFortschritt.lblAbbruch.Caption(), 263}, {frmTestbild.Caption(), 310},
    };
    for (const auto& [caption, nummer] : zeilen) EXPECT_EQ(caption, Kennung(0, nummer));
    EXPECT_EQ(frmHaupt.mnuLoadPlaylist.Caption(), "de 348 de 351");
    // Option pages 4 and 10 share text 105 and are told apart by the appended number, on the page
    // button and on the frame alike.
    for (auto [seite, zusatz] : {std::pair<int, std::string>{4, " 1"}, {10, " 2"}}) {
        EXPECT_EQ(formOptionen.cmdOptionen(seite).Caption(), "de 105" + zusatz);
        EXPECT_EQ(formOptionen.RahmenOptionen(seite).Caption(), "de 105" + zusatz);
    }
    EXPECT_EQ(frmHaupt.cmdVieleck.Caption(), "");
    // Design captions without a text number of the system get numbers of ours.
    EXPECT_EQ(frmHaupt.cmdTestbildSpeichern.Caption(), Kennung(0, 1960));
    EXPECT_EQ(frmHaupt.frmFarbe.Caption(), Kennung(0, 1964));

    // An empty first text does not remove the separator, so the joined caption begins with a
    // blank.
    MessageTable.Set(0, 348, "");
    frmHaupt.BeschrifteButtons();
    EXPECT_EQ(frmHaupt.mnuLoadPlaylist.Caption(), " de 351");
}

// The frame-run options read in the session's language, from the shipped texts.
TEST_F(MainWindow, TheFrameRunOptionsReadInTheSessionsLanguage) {
    LoadShippedTexts();
    // The expected text uses the single byte FC for the umlaut. The literal is split after it
    // because a hex escape takes all following hex digits, and the "c" of "ck" is one.
    const std::vector<std::string> deutsch = {"Vor", "Zur\xFC" "ck", "Hin/Her"};
    const std::vector<std::string> englisch = {"Forward", "Backward", "Ping-pong"};
    // Starting in English and returning to it checks the switch in both directions, so a caption
    // that is set only once would be noticed.
    for (int sprache : {1, 0, 1}) {
        Sprache = sprache;
        frmHaupt.BeschrifteButtons();
        std::vector<std::string> gezeigt;
        for (int i = 0; i <= 2; ++i) gezeigt.push_back(frmHaupt.optFrameLauf(i).Caption());
        EXPECT_EQ(gezeigt, sprache == 0 ? deutsch : englisch) << sprache;
    }
}

TEST_F(MainWindow, LaserButtonsFollowTheOutputStateInTheNewLanguage) {
    // The flag is set directly, without starting output. Captioning has to choose text 62 or 61
    // from it, and a change of language must leave the flag itself alone.
    LaserAn = true;
    frmHaupt.BeschrifteButtons();
    EXPECT_EQ(LaserKnoepfe(), std::vector<std::string>(4, "de 62"));
    Sprache = 1;
    frmHaupt.BeschrifteButtons();
    EXPECT_EQ(LaserKnoepfe(), std::vector<std::string>(4, "en 62"));
    EXPECT_TRUE(LaserAn);
    // The play loop's test: output runs while the play caption is text 62 of the language.
    EXPECT_EQ(frmHaupt.cmdPlay.Caption(), MessageTable(Sprache, 62));

    LaserAn = false;
    frmHaupt.BeschrifteButtons();
    EXPECT_EQ(LaserKnoepfe(), std::vector<std::string>(4, "en 61"));
}

TEST_F(MainWindow, CaptioningTwiceEqualsCaptioningOnce) {
    frmHaupt.BeschrifteButtons();
    const auto einmal = AlleBeschriftungen();
    frmHaupt.BeschrifteButtons();
    // A row that appended to its old caption instead of rebuilding it would differ on the second
    // run; the joined playlist row and the numbered option pages are the likely places.
    EXPECT_EQ(AlleBeschriftungen(), einmal);
    // Using at() makes the test fail if the key is missing, so two maps lacking the menu entries
    // could not pass as equal.
    EXPECT_EQ(einmal.at("mnuEnd(-1)"), "de 50");
}

TEST_F(MainWindow, AnErrorInARowLeavesTheRemainingRowsOrOnlyThatRowInTheOldLanguage) {
    // The second row (mnuOpenLasershow) fails while captioning in German over English.
    struct Fall {
        int fehler;
        int antwort;  // 0: no box expected
        bool weiter;  // the rows after it are set
    };
    // Three outcomes of a failing row: error 53 ends the captioning without a box, error 5
    // answered with Cancel ends it after a box, and error 5 answered with OK skips just the failed
    // row and goes on.
    for (const Fall& fall : {Fall{53, 0, false}, Fall{5, rt::vbCancel, false}, Fall{5, rt::vbOK, true}}) {
        SCOPED_TRACE(std::to_string(fall.fehler) + "/" + std::to_string(fall.antwort));
        // The English pass first gives each row a known old text, so an "en" caption after the
        // German pass marks a row that was not reached or failed.
        Sprache = 1;
        frmHaupt.BeschrifteButtons();
        Sprache = 0;
        // The observer receives the row's index, counted from 0, before the row sets its caption.
        // Throwing at index 1 leaves mnuOpenLasershow at "en 529" in all three cases, while
        // mnuFile at index 0 is already German.
        frmHaupt.BeschriftungsBeobachter = [&](int zeile) {
            if (zeile == 1) throw vb::VbError(fall.fehler);
        };
        if (fall.antwort) rt::Dialogs::respond(fall.antwort, "wurde ausgeloest in Sub BeschrifteButtons frmHaupt von ");
        frmHaupt.BeschrifteButtons();
        frmHaupt.BeschriftungsBeobachter = nullptr;
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(frmHaupt.mnuFile.Caption(), "de 95");
        EXPECT_EQ(frmHaupt.mnuOpenLasershow.Caption(), "en 529");
        const std::string spaeter = fall.weiter ? "de " : "en ";
        EXPECT_EQ(frmHaupt.mnuEnd.Caption(), spaeter + "50");
        EXPECT_EQ(frmHaupt.cmdRedo.Caption(), spaeter + "801");
        EXPECT_EQ(frmLive.cmdStop.Caption(), spaeter + "61");
        EXPECT_EQ(frmTestbild.Caption(), spaeter + "310");
    }
}

// ---- skin -------------------------------------------------------------------------------

std::vector<rt::CheckBox*> AlleKnoepfe() {
    // Adds stop, undo and redo to the colour buttons. In the grey skin all of them look the same,
    // but with colourful buttons those three follow rules of their own, so FarbKnoepfe alone would
    // not cover them.
    const auto k = frmHaupt.FarbKnoepfe();
    std::vector<rt::CheckBox*> v(k.begin(), k.end());
    v.push_back(&frmHaupt.cmdStop);
    v.push_back(&frmHaupt.cmdUndo);
    v.push_back(&frmHaupt.cmdRedo);
    return v;
}

TEST_F(MainWindow, DefaultSkinIsDarkGreyWithGreyButtons) {
    frmHaupt.SkinnAktualisieren();
    const int32_t fenster = rt::RGB(80, 80, 80), knopf = rt::RGB(50, 50, 50), knopfSchrift = rt::RGB(200, 200, 200);
    EXPECT_EQ(frmHaupt.BackColor(), fenster);
    EXPECT_EQ(frmHaupt.ForeColor(), rt::RGB(220, 220, 220));
    for (rt::Frame* f : {&frmHaupt.Frame1, &frmHaupt.Frame5, &frmHaupt.FrameVerschieberahmen, &frmHaupt.frmColor})
        EXPECT_EQ(f->BackColor(), fenster) << f->Name();
    for (rt::Frame* f : {&frmHaupt.Frame1, &frmHaupt.Frame3, &frmHaupt.Frame5, &frmHaupt.FrameSonstiges})
        EXPECT_EQ(f->BorderStyle(), 0) << f->Name();
    EXPECT_EQ(frmHaupt.lstDir.BackColor(), fenster);
    EXPECT_EQ(frmHaupt.lstDir.ForeColor(), knopfSchrift);
    for (rt::CheckBox* k : AlleKnoepfe()) {
        EXPECT_EQ(k->BackColor(), knopf) << k->Name();
        EXPECT_EQ(k->ForeColor(), knopfSchrift) << k->Name();
    }
    EXPECT_EQ(frmHaupt.cmdNeu.BackColor(), knopf);
    // The colour-axis buttons show their background only.
    EXPECT_EQ(frmHaupt.OptFarbAchse(1).ForeColor(), frmHaupt.OptFarbAchse(1).BackColor());
}

TEST_F(MainWindow, ColourfulButtonsFromTheSettingsFileTakeTheirDesignColours) {
    editortest::WriteFile(IniDatei, "[Skinn]\r\nSkinn.CmdBuntAn=1\r\nSkinn.FrameBorderstyle=1\r\n");
    // The file's values reach the controls in two steps: SkinnLesen fills SkinnFarben, then
    // SkinnAktualisieren paints from it. In the opposite order the old colours would still show.
    SkinnLesen();
    // The file holds 1, but the value in memory is -1, the number Visual Basic uses for True. Code
    // comparing the field with 1 would miss it.
    ASSERT_EQ(SkinnFarben.SkinnCmdBuntAn, -1);
    frmHaupt.SkinnAktualisieren();
    const auto knoepfe = frmHaupt.FarbKnoepfe();
    for (std::size_t i = 0; i < knoepfe.size(); ++i) {
        // ButtonFarben is indexed in the same order as FarbKnoepfe, so a button inserted in one
        // list has to be inserted at the same place in the other.
        EXPECT_EQ(knoepfe[i]->BackColor(), frmHaupt.ButtonFarben(static_cast<long>(i))) << knoepfe[i]->Name();
        // Guards against a design colour that happens to equal the plain button colour, which
        // would let the check above pass without the colourful setting having worked.
        EXPECT_NE(knoepfe[i]->BackColor(), SkinnFarben.SkinnCmdSonstigeHintergrund) << knoepfe[i]->Name();
        EXPECT_EQ(knoepfe[i]->ForeColor(), rt::vbBlack);
    }
    // The stop button is not in the colour table and takes over the colour of the play button.
    EXPECT_EQ(frmHaupt.cmdStop.BackColor(), frmHaupt.cmdPlay.BackColor());
    for (rt::Styled* k : std::vector<rt::Styled*>{&frmHaupt.cmdNeu, &frmHaupt.cmdUndo, &frmHaupt.cmdRedo})
        EXPECT_EQ(k->BackColor(), rt::vbWhite) << k->Name();
    EXPECT_EQ(frmHaupt.Frame1.BorderStyle(), 1);
    // frmColor and frmFarbkreisColor never have a border.
    EXPECT_EQ(frmHaupt.frmColor.BorderStyle(), 0);
}

TEST_F(MainWindow, SkinOfAllWindowsReachesEveryWindow) {
    // A nearly black colour unlike the default RGB(80, 80, 80) is put straight into the shared
    // skin record. A window showing exactly this value must have been painted by the call below.
    SkinnFarben.SkinnFensterHintergrund = rt::RGB(1, 2, 3);
    Modul_Global::SkinnAlleAktualisieren();
    EXPECT_EQ(frmHaupt.BackColor(), rt::RGB(1, 2, 3));
    // Every window's own skin procedure is built: none is left to note.
    EXPECT_EQ(VermerktAn("SkinnAktualisieren"), diag::PendingNoted().size());
    // Each window took its skin.
    EXPECT_TRUE(frmAuswahlStartfunktion.IsLoaded());
    EXPECT_EQ(frmAuswahlStartfunktion.ForeColor(), SkinnFarben.SkinnFensterSchrift);
    EXPECT_EQ(frmEffekts.BackColor(), rt::RGB(1, 2, 3));
    EXPECT_EQ(formOptionen.BackColor(), rt::RGB(1, 2, 3)) << "the options window takes its skin";
    EXPECT_EQ(frmSequenzer.BackColor(), rt::RGB(1, 2, 3)) << "the timeline window takes its skin";
    EXPECT_EQ(frmDMX.BackColor(), rt::RGB(1, 2, 3)) << "the DMX window takes its skin";
    EXPECT_EQ(frmDMX.frmDMXmap.BackColor(), rt::RGB(1, 2, 3));
    EXPECT_EQ(frmLive.frmTastenOptionen.BackColor(), rt::RGB(1, 2, 3)) << "the live window takes its skin";
    EXPECT_EQ(frmPlayList.BackColor(), rt::RGB(1, 2, 3)) << "the playlist window takes its skin";
    EXPECT_EQ(frmPlayList.frameShowRouting.BackColor(), rt::RGB(1, 2, 3));
}

// ---- tool buttons -------------------------------------------------------------------------

TEST_F(MainWindow, SingleBeamCountKeepsZeroToTenThousand) {
    struct Fall {
        const char* antwort;
        int16_t gespeichert;  // -1: unchanged
        bool warnung;
    };
    // Both ends of the range are included: 0 and 10000 are stored, -1 and 10001 are refused. 1001
    // and 10000 are stored too, but only after an extra warning. Text that is no number and an
    // empty answer leave the old count.
    const Fall faelle[] = {{"0", 0, false},     {"10000", 10000, true}, {"-1", -1, false}, {"10001", -1, false},
                           {"1001", 1001, true}, {"abc", -1, false},     {"", -1, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.antwort);
        frmHaupt.EinzelbeamPunktzahl = 3;
        // Removes what the previous case stored. Otherwise a refused input would read that old
        // value from the file instead of "fehlt".
        INI_Schreiben_Lesen::IniDeleteSection("Einzelstrahl_Punktzhal");
        // The answers are queued in the order the boxes come: the input, then the warning if one
        // is due, then the confirmation that a value was stored. A refused input gets no
        // confirmation.
        rt::Dialogs::respond(rt::Answer::Text(f.antwort), MessageTable(0, 1056));
        if (f.warnung) rt::Dialogs::respond(rt::vbOK, "hardly makes sense");
        if (f.gespeichert >= 0)
            rt::Dialogs::respond(rt::vbOK, "Value " + std::to_string(f.gespeichert) + " hase been stored");
        frmHaupt.optPunkt_MouseDown(rt::vbRightButton, 0, 0, 0);
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        const std::string datei = IniWert("Einzelstrahl_Punktzhal", "EinzelbeamPunktzahl");
        if (f.gespeichert >= 0) {
            EXPECT_EQ(frmHaupt.EinzelbeamPunktzahl, f.gespeichert);
            // The settings file keeps numbers multiplied by 10000, so a count of 1001 is written
            // as "10010000".
            EXPECT_EQ(datei, std::to_string(f.gespeichert * 10000));
        } else {
            EXPECT_EQ(frmHaupt.EinzelbeamPunktzahl, 3);
            EXPECT_EQ(datei, "fehlt");
        }
    }
    // The left button asks nothing.
    frmHaupt.optPunkt_MouseDown(rt::vbLeftButton, 0, 0, 0);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

TEST_F(MainWindow, EllipseStepIsClampedAndAskedAgain) {
    struct Fall {
        std::vector<std::string> antworten;
        std::vector<std::string> vorgaben;  // the default each box showed
        double ergebnis;
    };
    // An answer outside 7 to 40 is pulled to the nearer limit and asked again with that limit as
    // the default: 3 leads to 7, 50 to 40. The empty second answer keeps the limit. A valid 20 is
    // taken at once, and "x" or an empty first answer keeps 15.
    const Fall faelle[] = {
        {{"3", ""}, {"15", "7"}, 7},
        {{"50", ""}, {"15", "40"}, 40},
        {{"20"}, {"15"}, 20},
        {{"x"}, {"15"}, 15},
        {{""}, {"15"}, 15},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.antworten.front());
        frmHaupt.EllipsenVorschub = 15;
        // Starts each case with an empty record, so that Shown() below lists the boxes of this
        // case alone.
        rt::Dialogs::ResetResponder();
        for (const std::string& a : f.antworten) rt::Dialogs::respond(rt::Answer::Text(a), MessageTable(0, 307));
        frmHaupt.optElipse_MouseDown(rt::vbRightButton, 0, 0, 0);
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        std::vector<std::string> vorgaben;
        for (const auto& r : rt::Dialogs::Shown()) vorgaben.push_back(r.defaultText);
        EXPECT_EQ(vorgaben, f.vorgaben);
        EXPECT_EQ(frmHaupt.EllipsenVorschub, f.ergebnis);
    }
}

TEST_F(MainWindow, PointTypesWriteTheirStatusBitsToTheMarkedPoints) {
    auto& punkte = Figures(0).Frames(0).Punkte;
    punkte.ReDim(0, 3);
    // Status 9 is not produced by any of the eight types, so a point still holding 9 was not
    // touched.
    for (int i = 0; i <= 3; ++i) punkte(i).Status = 9;
    MarkiertePunkte.ReDim(0, 2);
    // Element 0 is no marked point: it holds 2, and yet point 2 must keep its status. The marks
    // start at element 1, here points 1 and 3.
    MarkiertePunkte(0) = 2;
    MarkiertePunkte(1) = 1;
    MarkiertePunkte(2) = 3;
    // The first four types map to the status in reverse, type 0 to status 3 and type 3 to status
    // 0. Types 4 to 7 are written unchanged.
    const uint8_t erwartet[8] = {3, 2, 1, 0, 4, 5, 6, 7};
    for (uint8_t typ = 0; typ <= 7; ++typ) {
        frmHaupt.StatusChangeType = typ;
        // The right button applies the last choice without the dialog.
        frmHaupt.optStatus_MouseUp(rt::vbRightButton, 0, 0, 0);
        EXPECT_EQ(punkte(1).Status, erwartet[typ]);
        EXPECT_EQ(punkte(3).Status, erwartet[typ]);
        EXPECT_EQ(punkte(0).Status, 9);
        EXPECT_EQ(punkte(2).Status, 9);
    }
    // A cancelled dialog changes nothing and is forgotten.
    punkte(1).Status = 9;
    // The cancel flag works for one call: the handler sees it, leaves the points alone and resets
    // it. If it stayed set, the next choice of a type would be lost as well.
    StatusAbbruch = true;
    frmHaupt.optStatus_MouseUp(rt::vbRightButton, 0, 0, 0);
    EXPECT_EQ(punkte(1).Status, 9);
    EXPECT_FALSE(StatusAbbruch);
}

TEST_F(MainWindow, PointTypesAndFrameRunFindTheEditedFrameFirst) {
    auto& punkte = Figures(0).Frames(0).Punkte;
    punkte.ReDim(0, 3);
    for (int i = 0; i <= 3; ++i) punkte(i).Status = 9;
    MarkiertePunkte.ReDim(0, 1);
    MarkiertePunkte(0) = 1;
    MarkiertePunkte(1) = 2;
    frmHaupt.StatusChangeType = 3;  // status 0
    // A frame number beyond the figure's one frame: pulled back, the type goes to frame 0.
    Tracks(EditorSpur).Figur = 0;
    Tracks(EditorSpur).Frame = 5;
    const int32_t schnappschuesse = UndoFigurZaehler;
    EXPECT_NO_THROW(frmHaupt.optStatus_MouseUp(rt::vbRightButton, 0, 0, 0));
    EXPECT_EQ(Tracks(EditorSpur).Frame, 0);
    EXPECT_EQ(punkte(2).Status, 0);
    // One application of a type writes exactly one undo snapshot, even when the frame number had
    // to be corrected first.
    EXPECT_EQ(UndoFigurZaehler, schnappschuesse + 1);

    // A show part on the track: no figure to change, no snapshot, no box.
    punkte(2).Status = 9;
    Tracks(EditorSpur).Figur = -1;
    // The figures are serialised as a whole, so the comparison at the end finds a change in any
    // figure, frame or parameter and not just in the points set here.
    const std::string vorher = vb::ToBytes(Figures);
    EXPECT_NO_THROW(frmHaupt.optStatus_MouseUp(rt::vbRightButton, 0, 0, 0));
    frmHaupt.optFrameLauf_Click(1);
    // The box is switched off and on again, so whatever value it had before, at least one of the
    // two calls is a real change.
    EXPECT_NO_THROW(frmHaupt.CheckFrameRepeat.SetValue(rt::vbUnchecked));
    EXPECT_NO_THROW(frmHaupt.CheckFrameRepeat.SetValue(rt::vbChecked));
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(rt::Dialogs::Shown().size(), 0u);
    EXPECT_EQ(UndoFigurZaehler, schnappschuesse + 1);
    EXPECT_EQ(vb::ToBytes(Figures), vorher);
    // The track is a global; pointing it back at figure 0 removes the special value -1 before the
    // test ends.
    Tracks(EditorSpur).Figur = 0;
}

TEST_F(MainWindow, PathEndCheckOffLetsTheToolGoOn) {
    formOptionen.checkPruefeFigurenPfadEnde.SetValue(rt::vbUnchecked);
    auto& punkte = Figures(0).Frames(0).Punkte;
    // Bounds 0 to 1 make a frame with one point, because element 0 does not count as a point.
    punkte.ReDim(0, 1);
    punkte(1) = LaserPoint{100, -200, 1, 3};
    // Gives colour 1 a non-zero component. The path end check depends on whether the last point is
    // visible, and without this line that would rest on whatever the colour table holds.
    Farbtabelle(1, 0) = 255;
    EndpunktcheckFaellig = true;
    const int32_t schnappschuesse = UndoFigurZaehler;
    frmHaupt.optLinie_Click();
    // The pending check is used up even though the option is off, so it will not come back on a
    // later tool change.
    EXPECT_FALSE(EndpunktcheckFaellig);
    EXPECT_EQ(punkte.UBound(), 1) << "nothing asked, nothing added";
    EXPECT_EQ(UndoFigurZaehler, schnappschuesse + 1) << "the tool writes its snapshot";
    EXPECT_TRUE(Modul_Global::DateiExistiert(UndoFigurPfad(UndoFigurZaehler)));
}

TEST_F(MainWindow, PathEndCheckOffersADarkCopyOfAVisibleLastPoint) {
    formOptionen.checkPruefeFigurenPfadEnde.SetValue(rt::vbChecked);
    auto& punkte = Figures(0).Frames(0).Punkte;
    punkte.ReDim(0, 1);
    punkte(1) = LaserPoint{100, -200, 1, 3};
    Farbtabelle(1, 0) = 255;
    EndpunktcheckFaellig = true;
    const int32_t schnappschuesse = UndoFigurZaehler;
    rt::Dialogs::respond(rt::vbYes, MessageTable(0, 1256));
    frmHaupt.optPolyLine_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    // Stops here if no point was added, since the next line reads element 2.
    ASSERT_EQ(punkte.UBound(), 2);
    // The added point repeats the position of the last one but has zero in both remaining fields.
    // The path therefore ends dark on the same spot.
    EXPECT_EQ(punkte(2), (LaserPoint{100, -200, 0, 0}));
    EXPECT_TRUE(frmHaupt.PolyLineErsterPunkt);
    // Adding the dark point and choosing the tool share one snapshot, so the counter rises by one
    // and not by two.
    EXPECT_EQ(UndoFigurZaehler, schnappschuesse + 1);
    // Now the last point is dark: no question.
    EXPECT_TRUE(frmHaupt.PolyLineEndpunktcheck());
    EXPECT_EQ(punkte.UBound(), 2);
    // No adds nothing; an empty frame asks nothing (element 0 is no point).
    punkte(2).Farbe = 1;
    rt::Dialogs::respond(rt::vbNo, MessageTable(0, 1256));
    EXPECT_TRUE(frmHaupt.PolyLineEndpunktcheck());
    EXPECT_EQ(punkte.UBound(), 2);
    punkte.ReDim(0, 0);
    // Element 0 gets the visible colour on purpose. A check that looked only at the colour of the
    // upper bound element would ask here, although the frame has no points.
    punkte(0) = LaserPoint{1, 1, 1, 0};
    EXPECT_TRUE(frmHaupt.PolyLineEndpunktcheck());
    EXPECT_EQ(punkte.UBound(), 0);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

// The drawing tools show icons of their own, each different and drawn (not blank); their names
// come as tool tips from the shipped texts, in German and English, each tool its own.
TEST_F(MainWindow, DrawingToolsShowIconsAndTheirNamesAsToolTipsInBothLanguages) {
    const std::string folder = editortest::BuiltProgramFolder();
    ASSERT_TRUE(Modul_Global::DateiExistiert(folder + "/1_Language.bin")) << "build the language_files target";
    // The messages are loaded relative to the program path, so it must point to the built
    // program's folder before LoadMessages replaces the tags from SetUp.
    rt::App.SetPath(folder);
    Modul_Global::LoadMessages();
    const std::vector<rt::OptionButton*> knoepfe = frmHaupt.Werkzeugknoepfe();
    ASSERT_EQ(knoepfe.size(), static_cast<std::size_t>(Bilder::kWerkzeuge));
    for (std::size_t i = 0; i < knoepfe.size(); ++i) {
        const gfx::Image& bild = knoepfe[i]->Picture();
        SCOPED_TRACE(knoepfe[i]->Name());
        EXPECT_EQ(knoepfe[i]->Caption(), "");
        EXPECT_EQ(knoepfe[i]->Style(), rt::vbButtonGraphical);
        ASSERT_EQ(bild.Width(), Bilder::kSymbolSeite);
        ASSERT_EQ(bild.Height(), Bilder::kSymbolSeite);
        int gezeichnet = 0;
        // The corner pixel stands for the background, and each pixel that differs from it adds
        // one. A blank or single-coloured icon counts 0 and fails the minimum of 4.
        for (int y = 0; y < bild.Height(); ++y)
            for (int x = 0; x < bild.Width(); ++x) gezeichnet += bild.At(x, y) != bild.At(0, 0);
        EXPECT_GE(gezeichnet, 4);
        // Comparing with the earlier buttons alone is enough, since each pair comes up once as i
        // advances.
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(bild == knoepfe[j]->Picture()) << knoepfe[j]->Name();
    }
    for (int sprache : {0, 1}) {
        Sprache = static_cast<uint8_t>(sprache);
        frmHaupt.BeschrifteButtons();
        // The set drops duplicates, so it matches the number of buttons only when no two tools
        // share a tip.
        std::set<std::string> tipps;
        for (rt::OptionButton* k : knoepfe) {
            EXPECT_NE(k->ToolTipText(), "") << k->Name() << " language " << sprache;
            tipps.insert(k->ToolTipText());
        }
        EXPECT_EQ(tipps.size(), knoepfe.size()) << "language " << sprache;
    }
    const std::string englisch = frmHaupt.optRadier.ToolTipText();
    Sprache = 0;
    frmHaupt.BeschrifteButtons();
    EXPECT_NE(frmHaupt.optRadier.ToolTipText(), englisch);
}

// However the user sizes the window, the information line keeps its height and stays inside
// the client area.
TEST_F(MainWindow, TheInformationLineStaysWholeAtEverySize) {
    frmHaupt.Show();
    frmHaupt.SetWindowState(rt::vbNormal);
    // The reference height is taken before the first resize. Reading it inside the loop would let
    // the line shrink a little with each size unnoticed.
    const rt::Control::Rect design = frmHaupt.frmHauptInfo.BoundsTwips();
    struct Row {
        double width, height; // outer size in twips the user gives
    } rows[] = {{15000, 10500}, {15000, 3000}, {9000, 6000}, {18000, 12000}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.width) + " x " + std::to_string(r.height));
        ASSERT_TRUE(rt::input::ResizeForm(frmHaupt, r.width, r.height));
        const rt::Control::Rect info = frmHaupt.frmHauptInfo.BoundsTwips();
        EXPECT_DOUBLE_EQ(info.height, design.height);
        // Twips become pixels at 15 to one, and the sum is rounded before the comparison, so a
        // fraction of a pixel does not decide it.
        EXPECT_LE(std::lround((info.top + info.height) / 15.0), frmHaupt.ClientHeightPx());
    }
}

// A resize of the main window hands the focus back to the MIDI device dialog while it is open.
TEST_F(MainWindow, ResizeGivesTheFocusBackToTheOpenMidiDialog) {
    frmHaupt.Show();
    frmHaupt.SetWindowState(rt::vbNormal);
    // The first pass is the counter-check: the dialog has been shown but is hidden again, and the
    // main window must keep the focus. In the second pass the dialog is open and must receive it.
    for (bool offen : {false, true}) {
        MIDISetupForm.Show();
        if (!offen) MIDISetupForm.Hide();
        frmHaupt.SetFocus();
        ASSERT_EQ(rt::Screen.ActiveForm(), &frmHaupt);
        // The second pass asks for 500 twips more height. With equal sizes the second call might
        // be no resize at all.
        ASSERT_TRUE(rt::input::ResizeForm(frmHaupt, 15000, 10000 + (offen ? 500 : 0)));
        EXPECT_EQ(rt::Screen.ActiveForm() == &MIDISetupForm, offen);
    }
    MIDISetupForm.Hide();
}

TEST_F(MainWindow, MagnifierLeftClickReturnsToTheFullView) {
    FigurScaleXmin = -100;
    FigurScaleXmax = 100;
    FigurScaleYmin = -50;
    FigurScaleYmax = 50;
    // The right button selects the magnifier and applies the section already chosen to the
    // picture, leaving the limits as they are. The left button below throws the section away.
    frmHaupt.optLupe_MouseUp(rt::vbRightButton, 0, 0, 0);
    EXPECT_TRUE(frmHaupt.optLupe.Value());
    EXPECT_EQ(frmHaupt.picFigur.ScaleLeft(), -100);
    EXPECT_EQ(FigurScaleXmax, 100);
    frmHaupt.optLupe_MouseUp(rt::vbLeftButton, 0, 0, 0);
    EXPECT_EQ(FigurScaleXmin, -32768);
    EXPECT_EQ(FigurScaleXmax, 32767);
    EXPECT_EQ(FigurScaleYmin, -32768);
    EXPECT_EQ(FigurScaleYmax, 32767);
    EXPECT_EQ(frmHaupt.picFigur.ScaleLeft(), -32768);
    // The full view spans the signed 16-bit range. The top edge of the picture carries the largest
    // y value, so y grows upwards and the minimum belongs to the bottom.
    EXPECT_EQ(frmHaupt.picFigur.ScaleTop(), 32767);
}

TEST_F(MainWindow, FrameRunOptionSetsParameter396UnlessBusy) {
    frmHaupt.optFrameLauf_Click(2);
    EXPECT_EQ(Figures(0).Params(396), 2);
    // While Besetzt is set the click is ignored completely, so the parameter still holds the 2
    // from before.
    frmHaupt.Besetzt = true;
    frmHaupt.optFrameLauf_Click(1);
    EXPECT_EQ(Figures(0).Params(396), 2);
}

// ---- placement ------------------------------------------------------------------------------

class PlatzFenster : public rt::Form {
public:
    PlatzFenster() : Form("frmPlatz") {}
    int geladen = 0;
    void Form_Load() override {
        // A load that happens while a placement is being restored is not counted. This makes
        // geladen an indicator for a flag left behind: it stays 0 if FensterpositionAktiv is still
        // set.
        if (FensterpositionAktiv) return;
        ++geladen;
    }

protected:
    // The design rectangle differs from the one the tests store, so it is clear whether a window
    // was restored or kept its own placement.
    void Design() override { Move(300, 450, 6000, 4500); }
};

TEST_F(MainWindow, PlacementStoresPixelsTimesTenThousand) {
    PlatzFenster f;
    // Form coordinates are twips, 15 to the pixel, so this is a window of 400 by 300 pixels at
    // 120, 80.
    f.Move(120 * 15, 80 * 15, 400 * 15, 300 * 15);
    Fensterposition_Setzen::FensterpositionSpeichern(f, "frmPlatz");
    EXPECT_FALSE(FensterpositionAktiv);
    EXPECT_EQ(IniWert("Fensterposition", "frmPlatz.WPM.showCmd"), "10000");
    EXPECT_EQ(IniWert("Fensterposition", "frmPlatz.WPM.rcNormalPosition.Left"), "1200000");
    EXPECT_EQ(IniWert("Fensterposition", "frmPlatz.WPM.rcNormalPosition.Top"), "800000");
    // The right and bottom edges are stored, not width and height: 120 + 400 = 520 pixels gives
    // 5200000, and 80 + 300 = 380 gives 3800000.
    EXPECT_EQ(IniWert("Fensterposition", "frmPlatz.WPM.rcNormalPosition.Right"), "5200000");
    EXPECT_EQ(IniWert("Fensterposition", "frmPlatz.WPM.rcNormalPosition.Bottom"), "3800000");
    f.Unload();
}

TEST_F(MainWindow, AMaximisedWindowComesBackMaximisedOverItsNormalRectangle) {
    {
        PlatzFenster f;
        f.Move(120 * 15, 80 * 15, 400 * 15, 300 * 15);
        f.SetWindowState(rt::vbMaximized);
        Fensterposition_Setzen::FensterpositionSpeichern(f, "frmPlatz");
        f.Unload();
    }
    // The show command is scaled like the coordinates: 3, which Windows uses for maximised,
    // becomes 30000, and 1 for a normal window becomes 10000.
    EXPECT_EQ(IniWert("Fensterposition", "frmPlatz.WPM.showCmd"), "30000");
    PlatzFenster g;
    // The name is given in lower case although it was saved as "frmPlatz", so finding the
    // placement must not depend on case.
    Fensterposition_Setzen::FensterpositionLaden(g, "frmplatz");
    EXPECT_EQ(g.WindowState(), rt::vbMaximized);
    // The stored rectangle is that of the normal state, not of the full screen: 120 * 15 = 1800
    // and 80 * 15 = 1200. Returning to normal below has to bring the window back there.
    const auto r = g.NormalBounds();
    EXPECT_EQ(r.left, 1800);
    EXPECT_EQ(r.top, 1200);
    EXPECT_EQ(r.width, 6000);
    EXPECT_EQ(r.height, 4500);
    g.SetWindowState(rt::vbNormal);
    EXPECT_EQ(g.Left(), 1800);
    g.Unload();
}

TEST_F(MainWindow, AllZeroKeysKeepTheDesignPlacement) {
    // Only the show command is present; the four coordinates are missing. The command must then be
    // ignored too, otherwise the window would open maximised without a usable normal rectangle.
    editortest::WriteFile(IniDatei, "[Fensterposition]\r\nfrmPlatz.WPM.showCmd=30000\r\n");
    PlatzFenster f;
    Fensterposition_Setzen::FensterpositionLaden(f, "frmPlatz");
    EXPECT_EQ(f.WindowState(), rt::vbNormal);
    EXPECT_EQ(f.Left(), 300);
    EXPECT_EQ(f.Width(), 6000);
    f.Unload();
}

TEST_F(MainWindow, AFailedRestoreClearsTheFlagSoTheNextWindowLoads) {
    // Right of left: the move fails with error 380.
    editortest::WriteFile(IniDatei,
                          "[Fensterposition]\r\nfrmPlatz.WPM.showCmd=10000\r\nfrmPlatz.WPM.rcNormalPosition.Left=1000000\r\n"
                          "frmPlatz.WPM.rcNormalPosition.Right=500000\r\nfrmPlatz.WPM.rcNormalPosition.Top=100000\r\n"
                          "frmPlatz.WPM.rcNormalPosition.Bottom=900000\r\n");
    PlatzFenster f;
    f.Load();
    // The error is passed on to the caller, but the flag must be cleared on the way out. The
    // second window shows why: its Form_Load returns early while the flag is set.
    EXPECT_THROW(Fensterposition_Setzen::FensterpositionLaden(f, "frmPlatz"), vb::VbError);
    EXPECT_FALSE(FensterpositionAktiv);
    PlatzFenster g;
    g.Load();
    EXPECT_EQ(g.geladen, 1);
    f.Unload();
    g.Unload();
}

// ---- phase 20 -------------------------------------------------------------------------------

TEST_F(MainWindow, CaptioningPhaseLabelsFKeyReadsShowInfoAndClosesTheLog) {
    ShowInfo standard;
    ShowInfoLeeren(standard);
    standard.Lasershow.Programmierer = "Standard";
    // The default sheet has to exist before the phase runs, because that phase reads it from the
    // program data folder. The programmer's name set here serves as the mark that the file was
    // really used.
    editortest::WriteFile(ProgrammDataPfad + "Standard.info", ShowInfoBytes(standard));
    FTastenBank = 0;
    ASSERT_TRUE(frmHaupt.IsLoaded());
    frmHaupt.StartBeschriftenUndPlatzieren();
    EXPECT_FALSE(frmHaupt.StartAbgebrochen);
    // The label shows the number of the current F-key bank, and its colour changes with the bank:
    // red for 0, while the next test expects blue for 12.
    EXPECT_EQ(frmSequenzer.lblFTaste.Caption(), "F-0");
    EXPECT_EQ(frmSequenzer.lblFTaste.BackColor(), rt::RGB(255, 0, 0));
    EXPECT_EQ(ShowInfos.Lasershow.Kartenzahl, 1) << "the whole default sheet is read";
    EXPECT_EQ(ShowInfos.Lasershow.Programmierer, "Standard") << "the default sheet is read at start-up";
    EXPECT_FALSE(frmShowInfo.IsLoaded());
    EXPECT_EQ(formOptionen.lblSpurSeite(0).Caption(), HardwareBezeichnung(0) + " =");
    EXPECT_EQ(frmHaupt.cmdMorph.Caption(), "de 57");
    EXPECT_EQ(frmHaupt.BackColor(), SkinnFarben.SkinnFensterHintergrund);
    const auto zeilen = DebugLogLines();
    const std::string sterne(67, '*');
    // The closing block is searched for by its text, not by a fixed position, because the lines
    // logged before it can vary in number.
    auto it = std::find_if(zeilen.begin(), zeilen.end(), [](const std::string& z) {
        return z.find("frmHaupt  ---") != std::string::npos && z.find("frm_Load Ausgefuehrt") != std::string::npos;
    });
    ASSERT_NE(it, zeilen.end());
    EXPECT_NE(it->find(std::string(19, ' ') + "frmHaupt  ---"), std::string::npos);
    // The checks below read up to six lines after the match, so at least seven must remain from
    // there to the end.
    ASSERT_GE(zeilen.end() - it, 7);
    EXPECT_EQ(*(it + 1), "");
    EXPECT_EQ(*(it + 3), "");
    EXPECT_EQ(*(it + 4), sterne);
    EXPECT_NE((it + 5)->find(std::string(19, ' ') + "Programm Lauuft"), std::string::npos);
    EXPECT_EQ(*(it + 6), sterne);
}

TEST_F(MainWindow, WithoutShowInfoNothingIsReadAndABusyPlacementEndsThePhase) {
    ResetShowInfos();
    FTastenBank = 12;
    // Pretends that another window is just being placed. The phase then stops at the placement
    // step: the F-key label is already set, StartAbgebrochen is true and the skin is not reached.
    FensterpositionAktiv = true;
    frmHaupt.StartBeschriftenUndPlatzieren();
    EXPECT_EQ(ShowInfos.Lasershow.Kartenzahl, 0) << "no sheet read, not even cleared";
    EXPECT_EQ(frmSequenzer.lblFTaste.Caption(), "F-12");
    EXPECT_EQ(frmSequenzer.lblFTaste.BackColor(), rt::RGB(3, 120, 252));
    EXPECT_TRUE(frmHaupt.StartAbgebrochen);
    // The skin step was not reached.
    EXPECT_FALSE(Vermerkt("SkinnAktualisieren"));
    // The flag is global, and leaving it set would make later windows believe that a placement is
    // still running.
    FensterpositionAktiv = false;
}

// ---- shutdown -------------------------------------------------------------------------------

// Records the splash window's step texts (the exit routine unloads the window afterwards).
class SplashTexte : public rt::RuntimeObserver {
public:
    // Installing the observer returns the one before it, which the destructor puts back. That also
    // works when Unload leaves the test expression by exception, so nothing keeps pointing at this
    // object after its scope ends.
    SplashTexte() { vorher_ = rt::SetObserver(this); }
    ~SplashTexte() override { rt::SetObserver(vorher_); }
    void PropertyChanged(rt::Object& o, rt::Prop p) override {
        // Texts are copied at the moment they change. Afterwards they could not be read from the
        // label, since the shutdown shows several steps one after the other and then unloads the
        // window.
        if (p == rt::Prop::Caption && &o == &frmStartFenster.lblInfo) texte.push_back(frmStartFenster.lblInfo.Caption());
    }
    std::vector<std::string> texte;

private:
    rt::RuntimeObserver* vorher_ = nullptr;
};

TEST_F(MainWindow, ShutdownWithOutputRunningStopsItBeforeSavingAndEnds) {
    LaserAn = true;
    frmHaupt.BeschrifteButtons();
    ASSERT_EQ(frmHaupt.cmdPlay.Caption(), "de 62");
    // Both MIDI ports open on the pad controller.
    midi::TestBackend midiPorts;
    midiPorts.inputs = midiPorts.outputs = {"APC MINI"};
    midi::SetBackend(&midiPorts);
    MidiOutName = "APC MINI";
    ASSERT_EQ(frmMidi.MIDIInput1.DeviceCount(), 1);
    ASSERT_EQ(frmMidi.MIDIOutput1.DeviceCount(), 1);
    frmMidi.MIDIInput1.SetDeviceID(0);
    frmMidi.MIDIInput1.Action(1);
    frmMidi.MIDIOutput1.SetDeviceID(0);
    frmMidi.MIDIOutput1.Action(1);
    // Drops the entries made by opening the ports, so the log compared below holds just what the
    // shutdown does.
    midiPorts.log.clear();
    const double start = harness.NowMs();
    SplashTexte splash;
    // The shutdown does not return normally but ends in ProgramEnded. All checks therefore look at
    // what was left behind: flags, captions, the MIDI log and the files.
    EXPECT_THROW(frmHaupt.Unload(), rt::ProgramEnded);
    EXPECT_TRUE(ProgrammWirdBeendet);
    EXPECT_NE(std::find(splash.texte.begin(), splash.texte.end(), "Stoping laser output......"), splash.texte.end());
    // The order matters in this comparison: the input closes before the output.
    EXPECT_EQ(midiPorts.log, (std::vector<std::string>{"close in APC MINI", "close out APC MINI"}));
    EXPECT_EQ(midiPorts.sent.size(), 720u) << "the farewell before the output closed";
    // Both controls are reset before the backend is removed. The backend is a local object, so
    // neither the controls nor the global pointer may refer to it once the test ends.
    frmMidi.MIDIInput1.Reset();
    frmMidi.MIDIOutput1.Reset();
    midi::SetBackend(nullptr);
    MidiOutName.clear();
    EXPECT_FALSE(LaserAn);
    EXPECT_TRUE(AllgemeineEinstellungenGespeichert);
    EXPECT_EQ(frmHaupt.cmdPlay.Caption(), "de 61");
    // The general save ran: the file holds its keys.
    EXPECT_NE(editortest::ReadFile(IniDatei).find("\r\nVersion=300000\r\n"), std::string::npos);
    EXPECT_NE(editortest::ReadFile(IniDatei).find("\r\nKreiseAn="), std::string::npos);
    // With output running the shutdown takes at least 1500 ms; the test after this one expects a
    // lower bound of 1000 ms without it.
    EXPECT_GE(harness.NowMs() - start, 1500);
    EXPECT_NE(editortest::ReadFile(IniDatei).find("frmHaupt.WPM.showCmd=10000"), std::string::npos);
    const auto zeilen = editortest::ReadLines(TempPfad + kDebugLogName);
    // Accepts a line that ends with the given text and has something in front of it, so the
    // varying start of a log line does not matter. A line consisting of the text alone does not
    // count.
    const auto hat = [&](const std::string& t) {
        return std::any_of(zeilen.begin(), zeilen.end(), [&](const std::string& z) {
            return z.size() > t.size() && z.compare(z.size() - t.size(), t.size(), t) == 0;
        });
    };
    EXPECT_TRUE(hat(std::string(19, ' ') + "Alltemeine Einstellung Speichern"));
    EXPECT_TRUE(hat(std::string(19, ' ') + "Alltemeine Einstellung Speichern beendet"));
}

TEST_F(MainWindow, ShutdownAfterASettingsResetWritesNoSettingsFile) {
    frmHaupt.BeschrifteButtons();
    frmHaupt.IniFileReset = true;
    // Makes sure that no settings file exists beforehand; otherwise its absence after the shutdown
    // would say nothing about the reset.
    ASSERT_FALSE(std::filesystem::exists(IniDatei));
    const double start = harness.NowMs();
    SplashTexte splash;
    EXPECT_THROW(frmHaupt.Unload(), rt::ProgramEnded);
    EXPECT_FALSE(std::filesystem::exists(IniDatei));
    EXPECT_FALSE(Vermerkt("FrmHaupt::LaserAnAus"));
    EXPECT_FALSE(Vermerkt("Speichere_AllgemeineEinstellungen"));
    // Output was not running, so the step that stops the laser must not appear on the splash
    // window either.
    EXPECT_EQ(std::find(splash.texte.begin(), splash.texte.end(), "Stoping laser output......"), splash.texte.end());
    // Output stopped: only the 1000 ms wait.
    EXPECT_GE(harness.NowMs() - start, 1000);
}

TEST_F(MainWindow, MouseOverTheBareWindowHidesTheMouseCross) {
    MausKreuzNeu = true;
    MausKreuzX = 5;
    // The cross is not active yet, so this move must leave its state alone. After MausKreuzAktiv
    // is set, the same call clears the flag and puts the x position back to 0.
    frmHaupt.Form_MouseMove(0, 0, 0, 0);
    EXPECT_TRUE(MausKreuzNeu);
    MausKreuzAktiv = true;
    frmHaupt.Form_MouseMove(0, 0, 0, 0);
    EXPECT_FALSE(MausKreuzNeu);
    EXPECT_EQ(MausKreuzX, 0);
}

// ---- the face -------------------------------------------------------------------------------

TEST_F(MainWindow, MenuBarFollowsTheMenuOrder) {
    std::vector<std::string> oben;
    // A null parent yields the top level of the menu, and a menu yields its direct children. The
    // lists are compared in order, so moving an entry fails the test just as removing one does.
    for (rt::Menu* m : frmHaupt.MenuItems(nullptr)) oben.push_back(m->Name());
    EXPECT_EQ(oben, (std::vector<std::string>{"mnuFile", "mnuHintergrundbild", "mnuBearbeiten", "mnuZuordnung", "mnuFrames",
                                               "mnuFenster", "Colors", "Text", "mnuTestbild", "Info", "mnuHelp"}));
    std::vector<std::string> farben;
    for (rt::Menu* m : frmHaupt.MenuItems(&frmHaupt.Colors)) farben.push_back(m->Name());
    EXPECT_EQ(farben, (std::vector<std::string>{"NewColorTable", "SaveColorTable", "LoadColortable", "www",
                                                 "mnuPangolinFarbtabelleLaden"}));
    const auto datei = frmHaupt.MenuItems(&frmHaupt.mnuFile);
    ASSERT_GE(datei.size(), 3u);
    EXPECT_EQ(datei[9]->Name(), "export_ilda");
    EXPECT_EQ(datei[10]->Name(), "import_ilda");
    EXPECT_EQ(datei.back()->Name(), "mnuZuletztGeoeffnete");
    EXPECT_EQ(frmHaupt.MenuItems(&frmHaupt.mnuMarkieren).size(), 7u);
    // The canvas is left of the right-hand frame, which follows its right edge.
    EXPECT_EQ(frmHaupt.FrameVerschieberahmen.Left(),
              frmHaupt.picFigur.Left() + frmHaupt.picFigur.Width() + frmHaupt.picFigur.Top());
    EXPECT_EQ(frmHaupt.lstDir.Container(), &frmHaupt.FrameVerschieberahmen);
}

} // namespace
