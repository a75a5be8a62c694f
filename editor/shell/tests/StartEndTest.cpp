// The end of the start-up: the start file and the automatic load opened by their timers, the
// last phases, the first-start questions and the rescued-undo notice, and the main window's
// layout over window sizes.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/dmx/frmDMX.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/frmLive.h"
#include "editor/media/frmAutomatik.h"
#include "editor/options/formOptionen.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmAuswahlStartfunktion.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/diag/Pending.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The live show's load ran for `datei`: the files do not exist, so its box names them.
bool LiveShowGeladen(const std::string& datei) {
    // Both the message and the file name must stand in the same box, so a box about another file,
    // or a different message naming this one, does not count as the load having run.
    for (const rt::DialogRecord& d : rt::Dialogs::Shown())
        if (d.text.find(MessageTable(Sprache, 1462)) != std::string::npos && d.text.find(datei) != std::string::npos)
            return true;
    return false;
}

// Fixture for the end of the start-up. The show, playlist and play handlers are swapped for
// recorders, so a test can run the real timers and phases and then read which loader was reached
// and with which name. The live show has no recorder: its real load runs, and LiveShowGeladen
// recognises it by its box.
class StartEnd : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        ResetShowData();
        // The forms are global objects that outlive a single test, so flags, pending file names
        // and the command line are put back to a known start here.
        frmHaupt.StartAbgebrochen = false;
        frmHaupt.UndoDateienGerettet = false;
        frmHaupt.StartDatei.clear();
        frmSequenzer.Dateiname_oeffnen.clear();
        rt::SetCommand("");
        // The loaders record the name they were given and whether playback started.
        frmSequenzer.mnuShowLaden.Click = [this] { showGeladen = frmSequenzer.Dateiname_oeffnen; };
        // The file name is copied while the handler runs, because the callers empty
        // Dateiname_oeffnen afterwards and the tests expect it empty.
        frmPlayList.cmdLaden.Click = [this] {
            listeGeladen = frmSequenzer.Dateiname_oeffnen;
            // Two entries with their lines, as a load leaves them (selecting one shows it).
            PlaylistEntries.ReDim(-1, 1);
            for (long i = 0; i <= 1; ++i) PlaylistEntries(i).PPS.fill(10000);
            frmPlayList.lstPlayList.AddItem("eins");
            frmPlayList.lstPlayList.AddItem("zwei");
        };
        // Records the selection at the moment playback starts, which shows that the entry was
        // selected before the play button was clicked and not after.
        frmPlayList.cmdPlay.Click = [this] { gespielt = frmPlayList.lstPlayList.ListIndex(); };
        // The folder list's change reloads the library, which these tests leave alone.
        frmHaupt.lstDir.Change = [] {};
    }
    void TearDown() override {
        // The recorders hold a pointer to this fixture, so the real handlers must be back before
        // it is destroyed; a later click would otherwise write into a dead object.
        frmSequenzer.mnuShowLaden.Click = [] { frmSequenzer.mnuShowLaden_Click(); };
        frmPlayList.cmdLaden.Click = [] { frmPlayList.cmdLaden_Click(); };
        frmPlayList.cmdPlay.Click = [] { frmPlayList.cmdPlay_Click(); };
        frmHaupt.lstDir.Change = [] { frmHaupt.lstDir_Change(); };
        frmHaupt.UndoDateienGerettet = false;
        // The chooser option is a global setting too. Restoring it here keeps a test that switched
        // it off from changing what the next one sees.
        formOptionen.checkZeigeAuswahlStartfenster.SetValue(1);
        ResetPlaylistData();
        EditorTest::TearDown();
    }
    // Replaces the whole settings file, so afterwards it holds just this one key and whatever an
    // earlier call stored is gone. The cache is cleared so that the next read comes from the new
    // file.
    void Setting(const std::string& section, const std::string& key, const std::string& value) {
        editortest::WriteFile(IniDatei, "[" + section + "]\r\n" + key + "=" + value + "\r\n");
        win::ClearProfileCache();
    }
    std::string ReadSetting(const std::string& section, const std::string& key) {
        win::ClearProfileCache();
        return win::GetPrivateProfileString(section, key, "<none>", 500, IniDatei);
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        // Other kinds of dialog are left out, so the count and order compared in the tests are
        // those of message boxes alone.
        for (const auto& d : rt::Dialogs::Shown())
            if (d.kind == rt::DialogRecord::Kind::MsgBox) out.push_back(d.text);
        return out;
    }
    // The main window loaded with the global show data the last phases work on.
    void HauptfensterMitDaten() {
        // The tests call single phases directly instead of running the whole start-up, so the
        // window and its global data have to exist first, in this order.
        frmHaupt.Load();
        frmHaupt.GlobaleDatenAnlegen();
        // The mouse-cross figure -4, as the test-picture count leaves the figure table.
        Figures.ReDimPreserve(-4, Figures.UBound());
        // The table now begins at -4, and the entries -4 to -2 get a copy of figure -1 so that the
        // phases find filled figures there.
        for (long f = -4; f <= -2; ++f) Figures(f) = Figures(-1);
        ASSERT_FALSE(frmHaupt.StartAbgebrochen);
    }
    std::string showGeladen = "<none>", listeGeladen = "<none>";
    int gespielt = -2; // the selected entry when playback started; -2: not started
};

// ---- the start-file timer ---------------------------------------------------------------------

TEST_F(StartEnd, AStartFileIsOpenedByItsEndingFourSecondsAfterTheStartUp) {
    const std::string figuren = DocumentsDir() + "/Figures";
    const std::string automatik = DocumentsDir() + "/Beat";
    // These two folders must exist because the folder list is expected to move to them. The
    // folders of the show, playlist and live files are not needed: two of those loads are recorded
    // only, and the third is meant to miss its file.
    fs::create_directories(figuren);
    fs::create_directories(automatik);
    // Beat-automation settings that arm the first channel.
    editortest::WriteFile(automatik + "/Takt.aut", "Version 01\r\nStop\r\n2500\r\n");
    // The expected effect of a case. Ordner moves the folder list to the file's folder; Automatik
    // does that as well and also opens the beat window with the file's settings; Nichts leaves
    // loaders and folder list alone.
    enum Wirkung { Show, Liste, Live, Ordner, Automatik, Nichts };
    struct Case {
        std::string datei;
        Wirkung wirkung;
    };
    const Case cases[] = {
        {DocumentsDir() + "/Shows/Party.shw", Show},
        {DocumentsDir() + "/Lists/Evening.pll", Liste},
        {DocumentsDir() + "/Live/Club.live", Live},
        {figuren + "/Star.qdb", Ordner},
        {automatik + "/Takt.aut", Automatik},
        {DocumentsDir() + "/Shows/Party.SHW", Nichts},   // the ending is compared with its case
        {DocumentsDir() + "/Shows/Party.shw.txt", Nichts},
        {"Star.qdb", Nichts},                            // no folder to show
        {DocumentsDir() + "/fehlt/Star.qdb", Nichts},    // a folder that cannot be opened
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.datei);
        diag::ResetPending();
        showGeladen = listeGeladen = "<none>";
        gespielt = -2;
        // Each case starts from the base folder and without the beat window, so a moved folder
        // list or a visible window can only come from the file being tested.
        frmHaupt.lstDir.SetPath(DocumentsDir());
        frmAutomatik.Unload();
        frmStartFenster.Show();
        frmHaupt.StartDatei = c.datei;
        // An answer is queued for the live case alone, since its load is the one expected to show
        // a box.
        if (c.wirkung == Live) rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1462));
        frmHaupt.tmrStartDatei.SetInterval(4000);
        frmHaupt.tmrStartDatei.SetEnabled(true);
        // 3990 ms and then 20 ms more bracket the 4000 ms interval: at 3990 the file must still be
        // pending, at 4010 it must have been handled.
        harness.RunFor(3990);
        EXPECT_EQ(frmHaupt.StartDatei, c.datei); // not yet
        harness.RunFor(20);
        EXPECT_FALSE(frmHaupt.tmrStartDatei.Enabled());
        EXPECT_FALSE(frmStartFenster.Visible()); // the splash ends in every case

        EXPECT_EQ(showGeladen, c.wirkung == Show ? c.datei : "<none>");
        EXPECT_EQ(listeGeladen, c.wirkung == Liste ? c.datei : "<none>");
        EXPECT_EQ(gespielt, -2); // a start file is loaded, never played
        EXPECT_EQ(LiveShowGeladen(c.datei), c.wirkung == Live);
        // A case without a folder effect must leave the list on the base folder, and that includes
        // the Star.qdb whose folder is missing.
        const std::string ordner = c.wirkung == Ordner ? figuren : c.wirkung == Automatik ? automatik : DocumentsDir();
        EXPECT_EQ(frmHaupt.lstDir.Path(), ordner);
        EXPECT_EQ(frmSequenzer.Dateiname_oeffnen, "");
        // The pending name is cleared when the ending led to an action and stays when nothing was
        // done with it.
        EXPECT_EQ(frmHaupt.StartDatei, c.wirkung == Nichts ? c.datei : "");
        if (c.wirkung == Automatik) {
            EXPECT_TRUE(frmAutomatik.Visible());
            EXPECT_TRUE(frmAutomatik.cmdRandom(2).Enabled());
            EXPECT_TRUE(frmAutomatik.scrBPM(11).Enabled());
            // The second line of Takt.aut becomes the caption and the third line, 2500, the slider
            // value, so these two checks show that the file was read and the window not just
            // opened.
            EXPECT_EQ(frmAutomatik.cmdRandom(0).Caption(), "Stop");  // the file's settings
            EXPECT_EQ(frmAutomatik.scrEmpfindlichkeit(0).Value(), 2500);
        }
        // The live show's file does not exist: its load reports that and nothing else.
        EXPECT_EQ(Boxes().size(), c.wirkung == Live ? 1u : 0u);
        // Drops the recorded boxes along with the answers, so the box count of the next case
        // starts at zero.
        rt::Dialogs::ResetResponder();
    }
}

// The folder name PARTY~1 has the form of a DOS short name. Two boxes come in a fixed order, first
// the notice and then the command line with its quotes, and the file is still opened afterwards
// under the name it was given.
TEST_F(StartEnd, AShortPathIsReportedWithTheCommandLineBeforeItOpens) {
    MessageTable.Set(Sprache, 1010, "Kurzer Pfad");
    const std::string datei = DocumentsDir() + "/PARTY~1/Party.shw";
    rt::SetCommand("\"" + datei + "\"");
    rt::Dialogs::respond(rt::vbOK, "Kurzer Pfad");
    rt::Dialogs::respond(rt::vbOK, "Command  ==> ");
    frmHaupt.StartDatei = datei;
    frmHaupt.tmrStartDatei.SetInterval(4000);
    frmHaupt.tmrStartDatei.SetEnabled(true);
    harness.RunFor(4010);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Kurzer Pfad", "Command  ==> " + rt::Command()}));
    EXPECT_EQ(showGeladen, datei);
    EXPECT_EQ(frmHaupt.StartDatei, "");
}

// ---- the automatic-load timer -------------------------------------------------------------------

TEST_F(StartEnd, TheAutomaticLoadLoadsAndOnlyAPlaylistPlays) {
    struct Case {
        std::string wert;
        bool show, liste, live;
    };
    const std::string pfad = DocumentsDir() + "/Lists/Evening";
    const Case cases[] = {
        {pfad + ".pll", false, true, false},
        {pfad + ".shw", true, false, false},
        {pfad + ".live", false, false, true},
        {"xx", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wert);
        diag::ResetPending();
        showGeladen = listeGeladen = "<none>";
        gespielt = -2;
        // The playlist recorder appends its two entries on every call, so the list is emptied to
        // keep entries from piling up across cases.
        frmPlayList.lstPlayList.Clear();
        Setting("AutoFileLoad", "Show_Playlist_LiveShow", c.wert);
        // A stale name is planted on purpose. It must be gone afterwards even for "xx", where no
        // loader runs, so the clearing does not depend on a load.
        frmSequenzer.Dateiname_oeffnen = "alt";
        if (c.live) rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1462));
        frmHaupt.tmrFileAutoload.SetEnabled(true);
        // 1490 ms and then 20 ms more bracket the timer's 1500 ms, in the same way as for the
        // start file.
        harness.RunFor(1490);
        EXPECT_EQ(showGeladen, "<none>");
        harness.RunFor(20);
        EXPECT_FALSE(frmHaupt.tmrFileAutoload.Enabled());
        EXPECT_EQ(showGeladen, c.show ? c.wert : "<none>");
        EXPECT_EQ(listeGeladen, c.liste ? c.wert : "<none>");
        // The playlist starts on its first entry.
        EXPECT_EQ(gespielt, c.liste ? 0 : -2);
        EXPECT_EQ(LiveShowGeladen(c.wert), c.live);
        EXPECT_EQ(frmSequenzer.Dateiname_oeffnen, "");
    }
    // No key at all reads as "xx".
    editortest::WriteFile(IniDatei, "");
    win::ClearProfileCache();
    showGeladen = "<none>";
    frmHaupt.tmrFileAutoload.SetEnabled(true);
    harness.RunFor(1510);
    EXPECT_EQ(showGeladen, "<none>");
    // TempStr keeps the value the timer read, so it shows that the default was used, which the
    // untouched recorder alone could not tell.
    EXPECT_EQ(frmHaupt.TempStr, "xx");
}

// ---- phases 21 to 23 ------------------------------------------------------------------------------

TEST_F(StartEnd, APendingStartFileShowsOnTheSplashAndArmsItsTimer) {
    HauptfensterMitDaten();
    frmHaupt.StartDatei = DocumentsDir() + "/Shows/Party.shw";
    frmHaupt.StartDateiOderStartfenster();
    EXPECT_TRUE(frmStartFenster.Visible());
    EXPECT_TRUE(frmStartFenster.Topmost());
    EXPECT_EQ(frmStartFenster.lblInfo.Caption(), "Loading file: " + frmHaupt.StartDatei);
    EXPECT_TRUE(frmHaupt.tmrStartDatei.Enabled());
    EXPECT_EQ(frmHaupt.tmrStartDatei.Interval(), 4000);
    // A chooser that was never loaded and one that is loaded but hidden both count as not shown.
    EXPECT_FALSE(frmAuswahlStartfunktion.IsLoaded() && frmAuswahlStartfunktion.Visible());
    EXPECT_TRUE(Boxes().empty());

    // An automatic-load file as well: both timers armed.
    Setting("AutoFileLoad", "Show_Playlist_LiveShow", DocumentsDir() + "/Lists/Evening.pll");
    // This phase arms the second timer and must leave the first one running; the two loads are
    // independent of each other.
    frmHaupt.StartAusgabenVorbereiten();
    EXPECT_TRUE(frmHaupt.tmrFileAutoload.Enabled());
    EXPECT_EQ(frmHaupt.tmrFileAutoload.Interval(), 1500);
    EXPECT_TRUE(frmHaupt.tmrStartDatei.Enabled());
}

TEST_F(StartEnd, WithoutAnAutomaticLoadRescuedUndoFilesAreReportedOnce) {
    HauptfensterMitDaten();
    MessageTable.Set(Sprache, 818, "Absturz erkannt.");
    MessageTable.Set(Sprache, 819, "Gerettet nach \\xxx\\ bitte pruefen");
    Setting("AutoFileLoad", "Show_Playlist_LiveShow", "xx");
    frmHaupt.UndoDateienGerettet = true;
    // Minimised beforehand, so that the normal state checked below is the work of this phase.
    frmHaupt.SetWindowState(rt::vbMinimized);
    rt::Dialogs::respond(rt::vbOK, "Absturz");
    frmHaupt.StartAusgabenVorbereiten();
    EXPECT_FALSE(frmHaupt.tmrFileAutoload.Enabled());
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Absturz erkannt.\nGerettet nach ==>" + UserDataPfad +
                                                 "UndoFiles_Restore/\n bitte pruefen"}));
    // Clearing the flag is what limits the notice to one showing. In the second half, where an
    // automatic load is configured, the flag stays set because nothing was reported.
    EXPECT_FALSE(frmHaupt.UndoDateienGerettet);
    EXPECT_EQ(frmHaupt.WindowState(), rt::vbNormal);
    EXPECT_TRUE(frmAuswahlStartfunktion.Visible());

    // An automatic-load file configured: no notice.
    rt::Dialogs::ResetResponder();
    frmHaupt.UndoDateienGerettet = true;
    Setting("AutoFileLoad", "Show_Playlist_LiveShow", DocumentsDir() + "/a.shw");
    frmHaupt.StartAusgabenVorbereiten();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(frmHaupt.UndoDateienGerettet);
}

// UndoHinweisText is static and works on its arguments alone, so no fixture is needed. The marker
// includes both backslashes: "vor\xxx\nach" splits into "vor" and "nach". Without a marker the
// folder goes on a line of its own at the end, with no line break after it.
TEST(UndoNotice, ThePlaceholderTakesTheFolderAndATextWithoutOneKeepsItWhole) {
    EXPECT_EQ(FrmHaupt::UndoHinweisText("A", "vor\\xxx\\nach", "/r/"), "A\nvor==>/r/\nnach");
    EXPECT_EQ(FrmHaupt::UndoHinweisText("A", "\\xxx\\", "/r/"), "A\n==>/r/\n");
    EXPECT_EQ(FrmHaupt::UndoHinweisText("A", "ohne", "/r/"), "A\nohne\n==>/r/");
}

TEST_F(StartEnd, TheLastPhaseEndsTheStartUpAndLeavesTheDmxWindowMinimised) {
    frmHaupt.Load();
    for (int16_t bank : {0, 3}) {
        SCOPED_TRACE(bank);
        FTastenBank = bank;
        // The flag and the offline picture are switched on before each pass, so finding them off
        // afterwards proves that the phase did it.
        ProgrammStartLaeuft = true;
        frmHaupt.imgOffline.SetVisible(true);
        frmHaupt.StartFernsteuerungUndDmx();
        EXPECT_FALSE(ProgrammStartLaeuft);
        EXPECT_FALSE(frmHaupt.imgOffline.Visible());
        EXPECT_FALSE(frmHaupt.WebBrowser2.Visible());
        EXPECT_EQ(frmDMX.WindowState(), rt::vbMinimized);
        EXPECT_EQ(frmDMX.lblFTaste.Caption(), "F-" + std::to_string(bank));
        // The colour moves away from red as the bank number rises: bank 0 gives (255, 0, 0), bank
        // 3 gives 255 - 63 = 192, 30 and 63.
        EXPECT_EQ(frmDMX.lblFTaste.BackColor(), gfx::RGB(255 - 21 * bank, 10 * bank, 21 * bank));
    }
    // The bank is a global value that the fixture does not reset, so it is put back here.
    FTastenBank = 0;
}

// ---- first start ---------------------------------------------------------------------------------

TEST_F(StartEnd, TheFirstStartAsksTwoQuestionsAndStoresTheAnswers) {
    MessageTable.Set(Sprache, 1280, "Figureneditor mit Standardordner?");
    MessageTable.Set(Sprache, 1238, "Standard-LiveShow laden?");
    struct Case {
        int figuren, live;
        const char* figurenWert;
        const char* liveWert;
    };
    // Yes is stored as "10000" and No as "0". The mixed case shows that each answer goes to its
    // own key, which two equal answers could not reveal.
    const Case cases[] = {{rt::vbYes, rt::vbYes, "10000", "10000"},
                          {rt::vbNo, rt::vbNo, "0", "0"},
                          {rt::vbNo, rt::vbYes, "0", "10000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.figurenWert) + "/" + c.liveWert);
        rt::Dialogs::ResetResponder();
        // The chooser is unloaded and the settings file emptied for each case, so neither an open
        // window nor a stored answer from the previous case can satisfy the checks.
        frmAuswahlStartfunktion.Unload();
        frmHaupt.Load();
        frmHaupt.SetWindowState(rt::vbNormal);
        editortest::WriteFile(IniDatei, "");
        win::ClearProfileCache();
        IniDateiVorhanden = false;
        // Answers are matched by a piece of the question's text, so each word used here must occur
        // in only one of the two questions.
        rt::Dialogs::respond(c.figuren, "Figureneditor");
        rt::Dialogs::respond(c.live, "LiveShow");
        frmHaupt.ErsterStartUndStartfenster();
        EXPECT_EQ(Boxes().size(), 2u);
        EXPECT_EQ(ReadSetting("StartFensterAuswahl", "formOptionen.check_LoadDefaultFigureneditor.Value"), c.figurenWert);
        EXPECT_EQ(ReadSetting("StartFensterAuswahl", "formOptionen.check_LoadDefaultLive.Value"), c.liveWert);
        EXPECT_EQ(frmHaupt.WindowState(), rt::vbMinimized);
        EXPECT_TRUE(frmAuswahlStartfunktion.Visible());
        EXPECT_FALSE(frmAuswahlStartfunktion.Topmost());
    }

    // A later start asks nothing; the chooser still opens.
    rt::Dialogs::ResetResponder();
    frmAuswahlStartfunktion.Unload();
    IniDateiVorhanden = true;
    frmHaupt.ErsterStartUndStartfenster();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(frmAuswahlStartfunktion.Visible());
}

TEST_F(StartEnd, WithTheChooserSwitchedOffNothingIsAskedOrShown) {
    frmHaupt.Load();
    frmHaupt.SetWindowState(rt::vbNormal);
    formOptionen.checkZeigeAuswahlStartfenster.SetValue(0);
    // This would be a first start, yet the switched-off chooser takes precedence: no questions,
    // and the main window is not minimised. The splash is closed all the same.
    IniDateiVorhanden = false;
    frmStartFenster.Show();
    frmHaupt.ErsterStartUndStartfenster();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(frmStartFenster.Visible());
    EXPECT_EQ(frmHaupt.WindowState(), rt::vbNormal);
    EXPECT_FALSE(frmAuswahlStartfunktion.IsLoaded() && frmAuswahlStartfunktion.Visible());
    formOptionen.checkZeigeAuswahlStartfenster.SetValue(1);
}

// ---- layout ---------------------------------------------------------------------------------------

TEST_F(StartEnd, TheCanvasIsTheLargerSquareTheWindowLeavesAndTheFrameFollowsIt) {
    frmHaupt.Show();
    frmHaupt.SetWindowState(rt::vbNormal);
    // The design values in the window's own units, which the first resize sets.
    frmHaupt.Move(0, 0, 20000, 12000);
    // Positions are kept in pixels: a unit or two of rounding at 15 twips a pixel.
    constexpr double kTol = 40;
    // The margins and the frame width are read from the laid-out window, so the expected sizes
    // below follow the design instead of fixed numbers.
    const double L = frmHaupt.picFigur.Left(), T = frmHaupt.picFigur.Top();
    const double F = frmHaupt.FrameVerschieberahmen.Width();
    const double infoUnten = frmHaupt.frmHauptInfo.Top() + frmHaupt.frmHauptInfo.Height();
    ASSERT_GT(F, 0);
    struct Case {
        double w, h;          // asked for
        double breite, hoehe; // the window afterwards
    };
    // The narrowest width the layout accepts: left margin, gap, frame and 50 units of canvas.
    const double schmal = L + T + F + 50;
    const Case cases[] = {
        {30000, 12000, 30000, 12000},          // wide and low: the height limits
        {L + T + F + 6000, 16000, L + T + F + 6000, 16000}, // tall and narrow: the width limits
        {L + T + F - 1000, 12000, schmal, 12000},         // narrower than the limit: snaps to + 50
        {L + T + F + 400, 12000, L + T + F + 400, 12000}, // wider than the limit: kept
        {20000, infoUnten - 500, 20000, infoUnten},       // lower than the information line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        frmHaupt.Move(0, 0, c.w, c.h);
        // The window's units are a little larger than twips (its scale spans the outer size).
        // (At the width limit a pass's units shift a little with the size it sets.)
        EXPECT_NEAR(frmHaupt.Width(), c.breite, 100);
        EXPECT_GE(frmHaupt.Height(), c.hoehe - 60);
        EXPECT_LT(frmHaupt.Height(), c.hoehe + 300);
        // A is the width left for the canvas beside the frame, D the height left between equal
        // margins above and below. The canvas is square, so the smaller one sets its side: at L +
        // T + F + 6000 by 16000, A is about 6000 and limits as long as D is larger.
        const double A = frmHaupt.Width() - L - T - F, D = frmHaupt.Height() - 2 * T;
        const double seite = std::min(A, D);
        // A canvas of a few pixels is all rounding; its window's size is what counts there.
        if (seite < 1000) continue;
        EXPECT_NEAR(frmHaupt.picFigur.Width(), seite, kTol);
        EXPECT_NEAR(frmHaupt.picFigur.Height(), seite, kTol);
        EXPECT_NEAR(frmHaupt.imgFigur.Width(), seite, kTol);
        EXPECT_NEAR(frmHaupt.FrameVerschieberahmen.Left(), L + frmHaupt.picFigur.Width() + T, kTol);
        EXPECT_NEAR(frmHaupt.WebBrowser2.Width(), frmHaupt.picFigur.Width(), kTol);
        // When the width limits, there is free height under the square and the browser area fills
        // it. When the height limits, only the margin T remains below, so the area gets a fixed
        // height of 2000 instead.
        if (A < D) {
            EXPECT_NEAR(frmHaupt.WebBrowser2.Top(), T + frmHaupt.picFigur.Height() + 50, kTol);
            EXPECT_NEAR(frmHaupt.WebBrowser2.Height(), frmHaupt.Height() - frmHaupt.picFigur.Height() - 200, kTol);
        } else {
            EXPECT_NEAR(frmHaupt.WebBrowser2.Top(), T + frmHaupt.picFigur.Height() + 10, kTol);
            EXPECT_NEAR(frmHaupt.WebBrowser2.Height(), 2000, kTol);
        }
        // The canvas keeps the signed 16-bit range, -32768 to 32767, at every size, so drawing
        // coordinates do not change when the window does.
        EXPECT_DOUBLE_EQ(frmHaupt.picFigur.ScaleLeft(), -32768);
        EXPECT_DOUBLE_EQ(frmHaupt.picFigur.ScaleWidth(), 65535);
    }
}

TEST_F(StartEnd, AMinimisedWindowKeepsItsLayoutAndAHiddenOfflinePictureKeepsItsPlace) {
    frmHaupt.Show();
    frmHaupt.SetWindowState(rt::vbNormal);
    frmHaupt.imgOffline.SetVisible(false);
    frmHaupt.imgOffline.Move(10, 20, 30, 40);
    frmHaupt.Move(0, 0, 25000, 12000);
    const double seite = frmHaupt.picFigur.Width(), rahmen = frmHaupt.FrameVerschieberahmen.Left();
    // The tolerance of 20 allows for positions being rounded to whole pixels of 15 twips.
    EXPECT_NEAR(frmHaupt.imgOffline.Left(), 10, 20);
    EXPECT_NEAR(frmHaupt.imgOffline.Height(), 40, 20);

    frmHaupt.SetWindowState(rt::vbMinimized);
    // Compared exactly and not within a tolerance, because minimising must not run the layout at
    // all.
    EXPECT_DOUBLE_EQ(frmHaupt.picFigur.Width(), seite);
    EXPECT_DOUBLE_EQ(frmHaupt.FrameVerschieberahmen.Left(), rahmen);

    // Shown, the offline picture takes the browser area's width and a seventh of it as height.
    frmHaupt.SetWindowState(rt::vbNormal);
    // The picture has to be visible before the window is moved, since the resize that follows is
    // what places it.
    frmHaupt.imgOffline.SetVisible(true);
    frmHaupt.Move(0, 0, 24000, 12000);
    EXPECT_NEAR(frmHaupt.imgOffline.Width(), frmHaupt.WebBrowser2.Width(), 40);
    EXPECT_NEAR(frmHaupt.imgOffline.Height(), frmHaupt.WebBrowser2.Width() / 7, 40);
    EXPECT_NEAR(frmHaupt.imgOffline.Top(), frmHaupt.WebBrowser2.Top(), 40);
    frmHaupt.imgOffline.SetVisible(false);
}

} // namespace
